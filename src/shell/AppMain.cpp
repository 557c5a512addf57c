/*
 * Runs the program's startup from the command line. It takes a single-instance lock keyed by the
 * absolute settings path, then builds AppCore and runs IBASEAC, VERKONT and TANIMOKU in that
 * order. It shows a readiness message and ends with closeSteps(). The exit code is 1 when another
 * copy holds the lock, 2 when the database connection fails, and 0 otherwise.
 */
#include "AppMain.h"
#include "AppCore.h"
#include "ExportPdf.h"
#include "Messages.h"
#include "SingleInstance.h"
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>

namespace evl {

namespace {
class BoxMessages : public Messages {
public:
    void show(const QString &text, const QString &title = QString()) override
    {
        QMessageBox::information(nullptr, title.isEmpty() ? QStringLiteral("Evlendirme") : title, text);
    }
    bool ask(const QString &text, const QString &title = QString()) override
    {
        // No is the default, so Enter alone answers no.
        return QMessageBox::question(nullptr, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               == QMessageBox::Yes;
    }
};
} // namespace

int runProgram(QApplication &app, const CommandLine &cmd)
{
    BoxMessages messages;
    // With no settings file the key is an empty string.
    SingleInstance single(cmd.settingsFile.isEmpty() ? QString() : QFileInfo(cmd.settingsFile).absoluteFilePath());
    if (!single.tryAcquire()) {
        messages.show(QString::fromUtf8(kAlreadyRunning));
        return 1;
    }
    AppCore core(Settings(cmd.settingsFile), messages);
    core.IBASEAC();
    if (core.session.ConnectFailed) {
        messages.show(QStringLiteral("Veritabanına bağlanılamadı:\n%1").arg(core.db.lastError()));
        return 2;
    }
    core.VERKONT();
    // If the schema was not checked, the program closes without reading definitions and still
    // returns 0.
    if (!core.session.SchemaChecked) {
        core.closeSteps();
        return 0;
    }
    core.TANIMOKU();
    messages.show(QStringLiteral("%1\nVeritabanı hazır: %2").arg(core.session.KURUM, core.db.path()));
    core.closeSteps();
    Q_UNUSED(app);
    return 0;
}

int runExportPdf(const CommandLine &cmd)
{
    return exportPdfCommand(cmd);
}

} // namespace evl
