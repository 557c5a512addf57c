#include "AppMain.h"
#include "AddressPrint.h"
#include "AppCore.h"
#include "BoxMessages.h"
#include "DocumentCatalog.h"
#include "DocumentService.h"
#include "EndOnSignal.h"
#include "ExportPdf.h"
#include "SPLASH.h"
#include "TFRMMENU.h"
#include "Messages.h"
#include "SingleInstance.h"
#include "TFRMADRES.h"
#include "TFRMEVLARA.h"
#include "TFRMEVLENME.h"
#include "TFRMEVLST.h"
#include "ProgramUpdate.h"
#include "SidePanel.h"
#include "TFRMMAIL.h"
#include "TFRMVERBILGI.h"
#include <QTimer>
#include "TFRMPASDEG.h"
#include "TFRMUSERSTAN.h"
#include "CodeTableWindow.h"
#include "SummaryLists.h"
#include "TFRMGENTAN.h"
#include "TFRMMEMTAN.h"
#include "TQREVTURLST.h"
#include <QApplication>
#include <QProxyStyle>
#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <vector>

namespace evl {

namespace {
class OfficeStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

void useOfficeStyle(QApplication &app)
{
    app.setStyle(new OfficeStyle);
}

int runProgram(QApplication &app, const CommandLine &cmd)
{
    BoxMessages messages;
    return runProgram(app, cmd, messages);
}

int runProgram(QApplication &app, const CommandLine &cmd, Messages &messages)
{
    // A second copy says so and ends before it touches settings or data.
    SingleInstance single(cmd.settingsFile.isEmpty() ? QString() : QFileInfo(cmd.settingsFile).absoluteFilePath());
    if (!single.tryAcquire()) {
        messages.show(QString::fromUtf8(kAlreadyRunning));
        return 1;
    }

    useOfficeStyle(app);
    auto splash = std::make_unique<SPLASH>();
    splash->show();
    app.processEvents();

    AppCore core(Settings(cmd.settingsFile), messages);
    // A database newer than the program offers the update; the program
    // ends in any case.
    core.offerProgramUpdate = [&core] { programUpdate(core); };
    splash->setVersion(QString::fromUtf8(kProgramVersion), QString::fromUtf8(kBuildTag));
    app.processEvents();
    prepareSession(core);
    if (core.session.StopRequested == u"1") {
        // The database is newer than this program: nothing is written back.
        core.db.close();
        return 3;
    }

    TFRMMENU menu(core);
    endOnSignals(menu);
    // The working windows are made once and reused; the marriage list is the
    // only door to the entry screen, and the entry screen to the documents.
    TFRMEVLENME entry(core, &menu);
    TFRMEVLARA search(core, &menu);
    DocumentService documents(core.dm, entry.record(), messages, &entry);
    documents.formFolder = [&core] { return core.session.settings.FORMYOL; };
    QObject::connect(&entry, &TFRMEVLENME::printRequested, &documents, &DocumentService::open);
    // A print button acts only when its form is in the catalogue.
    entry.documentAvailable = [](const QString &cls) { return doc::documentClasses().contains(cls); };
    // "Adres Beyanı Yazdır": the record is written; its address declaration opens.
    TFRMADRES address(core.db, messages, &entry);
    AddressPrint addressPrint(core.dm, messages, &address);
    addressPrint.formFolder = [&core] { return core.session.settings.FORMYOL; };
    address.printForm = [&addressPrint](AddressDeclaration &decl, int persons) { addressPrint.print(decl, persons); };
    QObject::connect(&entry, &TFRMEVLENME::addressRequested, &address, [&address](int kayno) {
        address.recordNo = kayno;
        address.exec();
    });
    menu.createMarriageList = [&](QWidget *parent) -> QWidget * { return new TFRMEVLST(core, entry, search, parent); };
    wireVendorServices(core, menu);
    wireUserWindows(menu, core);

    // Reference data and the summary lists, each made once and shown modally.
    TFRMGENTAN generalDefinitions(core, &menu);
    TFRMMEMTAN officers(core, &menu);
    std::vector<std::unique_ptr<CodeTableWindow>> codeTables;
    for (const codetables::Spec &spec : codetables::members()) {
        codeTables.push_back(std::make_unique<CodeTableWindow>(core, spec, &menu));
        CodeTableWindow *w = codeTables.back().get();
        menu.entryActions.insert(spec.menuEntry, [w] { w->exec(); });
    }
    TFRMEVTURLST typeList(core, &menu);
    TFRMEVIZLST permissionList(core, &menu);
    menu.entryActions.insert(QStringLiteral("Genel Tanımlar"), [&] { generalDefinitions.exec(); });
    menu.entryActions.insert(QStringLiteral("Memur Tanımları"), [&] { officers.exec(); });
    menu.entryActions.insert(QStringLiteral("Evlenme Türü İcmali"), [&] { typeList.exec(); });
    typeList.print = [&](const QVector<lists::SummaryRow> &rows) {
        auto *d = dynamic_cast<doc::TQREVTURLST *>(documents.document(QStringLiteral("EVTURLST")));
        if (!d)
            return;
        d->setRows(typeListRows(rows));
        documents.open(QStringLiteral("EVTURLST"));
    };
    menu.entryActions.insert(QStringLiteral("Evlenme İzin İcmali"), [&] { permissionList.exec(); });
    splash->hide();
    splash.reset();
    menu.show();
    const int rc = app.exec();
    return menu.exitCode() != 0 ? menu.exitCode() : rc;
}

bool programUpdate(AppCore &core)
{
    const SettingsValues &s = core.session.settings;
    ProgramUpdate update(core.messages, s.UPDURL, s.netTimeoutSeconds());
    const ProgramUpdate::Result r = update.PRGGUNCELLE();
    // The clerk sees no failure; the reason goes to the error output.
    if (!update.lastError().isEmpty())
        qWarning("Program güncellemesi yapılamadı: %s", qPrintable(update.lastError()));
    return r == ProgramUpdate::Result::Started;
}

VendorWindows wireVendorServices(AppCore &core, TFRMMENU &menu)
{
    VendorWindows w;
    w.mail = new TFRMMAIL(core, &menu);
    QObject::connect(menu.GRPMAIL, &MenuGroup::headerClicked, w.mail, [mail = w.mail] { mail->exec(); });
    w.version = new TFRMVERBILGI(core, &menu);
    w.version->onUpdate = [&core, &menu] {
        // The program ends through its close steps once the version
        // window has closed.
        if (programUpdate(core))
            QTimer::singleShot(0, &menu, &TFRMMENU::exitProgram);
    };
    menu.onVersionClicked = [&menu, version = w.version] {
        version->setVersion(menu.LVER->text());
        version->exec();
    };
    return w;
}

void wireUserWindows(TFRMMENU &menu, AppCore &core)
{
    auto *users = new TFRMUSERSTAN(core, &menu);
    auto *password = new TFRMPASDEG(core, &menu);
    menu.openUserDefinitions = [users] { users->execScreen(); };
    menu.openPasswordChange = [password](const QString &user) { password->execFor(user); };
}

int runExportPdf(const CommandLine &cmd)
{
    return exportPdfCommand(cmd);
}

} // namespace evl
