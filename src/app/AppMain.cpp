#include "AppMain.h"
#include "AppCore.h"
#include "BoxMessages.h"
#include "DocumentService.h"
#include "ExportPdf.h"
#include "SPLASH.h"
#include "TFRMMENU.h"
#include "Messages.h"
#include "SingleInstance.h"
#include "TFRMEVLARA.h"
#include "TFRMEVLENME.h"
#include "TFRMEVLST.h"
#include "TFRMPASDEG.h"
#include "TFRMUSERSTAN.h"
#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <memory>

namespace evl {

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

    auto splash = std::make_unique<SPLASH>();
    splash->show();
    app.processEvents();

    AppCore core(Settings(cmd.settingsFile), messages);
    splash->setVersion(QString::fromUtf8(kProgramVersion), QString::fromUtf8(kBuildTag));
    app.processEvents();
    prepareSession(core);
    if (core.session.StopRequested == u"1") {
        // The database is newer than this program: nothing is written back.
        core.db.close();
        return 3;
    }

    TFRMMENU menu(core);
    // The working windows are made once and reused; the marriage list is the
    // only door to the entry screen, and the entry screen to the documents.
    TFRMEVLENME entry(core, &menu);
    TFRMEVLARA search(core, &menu);
    DocumentService documents(core.dm, entry.record(), messages, &entry);
    documents.formFolder = [&core] { return core.session.settings.FORMYOL; };
    QObject::connect(&entry, &TFRMEVLENME::printRequested, &documents, &DocumentService::open);
    menu.createMarriageList = [&](QWidget *parent) -> QWidget * { return new TFRMEVLST(core, entry, search, parent); };
    wireUserWindows(menu, core);
    splash->hide();
    splash.reset();
    menu.show();
    const int rc = app.exec();
    return menu.exitCode() != 0 ? menu.exitCode() : rc;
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
