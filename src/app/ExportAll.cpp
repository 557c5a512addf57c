#include "AppCore.h"
#include "DocumentCatalog.h"
#include "ExportPdf.h"
#include "Layout.h"
#include "MarriageRecord.h"
#include "Messages.h"
#include "Renderer.h"
#include <QSqlQuery>
#include <cstdio>

namespace evl {

namespace {
int fail(int code, const QString &message)
{
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    return code;
}
} // namespace

int exportAllCommand(const CommandLine &cmd)
{
    bool ok = false;
    const int kayno = cmd.kayno.toInt(&ok);
    if (!ok || kayno <= 0)
        return fail(64, QStringLiteral("--kayno bir kayıt numarası ister: '%1'").arg(cmd.kayno));
    if (cmd.out.isEmpty())
        return fail(64, QStringLiteral("--out bir dosya adı ister."));
    RecordingMessages messages;
    AppCore core(Settings(cmd.settingsFile), messages);
    core.IBASEAC();
    if (core.session.ConnectFailed || !core.db.isOpen())
        return fail(3, QStringLiteral("Veritabanına bağlanılamadı: %1").arg(core.db.lastError()));
    core.TANIMOKU();
    if (!core.dm.openLookups())
        return fail(3, core.dm.error());
    if (!core.dm.QRTANIM.open())
        return fail(3, core.dm.QRTANIM.lastError());
    MarriageRecord record(core.dm, core.session, messages);
    if (!record.openExisting(kayno))
        return fail(4, record.lastError().isEmpty() ? messages.shown.value(0) : record.lastError());

    // The address declaration belongs to the file only when the couple made one.
    QSqlQuery q(core.db.db());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM ADRES WHERE KAYNO=:K"));
    q.bindValue(QStringLiteral(":K"), kayno);
    if (!q.exec() || !q.next())
        return fail(3, errorText(q.lastError()));
    const bool hasAddress = q.value(0).toInt() > 0;
    q.finish();

    const QStringList classes = doc::marriageFileClasses(core.dm.QRTANIM.text("TUR"), core.dm.QRTANIM.text("ABFORM"),
                                                         hasAddress);
    std::vector<std::unique_ptr<doc::Document>> docs;
    std::vector<const doc::Document *> pages;
    for (const QString &cls : classes) {
        auto d = doc::createDocument(cls);
        const QString problem = doc::layout::prepare(*d, core.session.settings.FORMYOL);
        if (!problem.isEmpty())
            std::fprintf(stderr, "%s\n", problem.toUtf8().constData());
        doc::FillContext ctx{core.dm, record.groomAge(), record.brideAge()};
        ctx.workingYear = core.session.settings.YIL;
        d->fill(ctx);
        pages.push_back(d.get());
        docs.push_back(std::move(d));
    }
    QString error;
    const bool written = doc::renderToPdf(pages, cmd.out, &error);
    record.close();
    core.dm.closeLookups();
    core.dm.QRTANIM.close();
    if (!written)
        return fail(5, error);
    std::printf("%s: %s\n", qPrintable(cmd.out), qPrintable(classes.join(QStringLiteral(", "))));
    return 0;
}

} // namespace evl
