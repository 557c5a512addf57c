/*
 * Entry point. It parses the command line and prepares the locale and database environment before
 * QApplication exists. It then runs the first command-line mode requested, or the windowed program
 * when none is.
 */
#include "CommandLine.h"
#include "Database.h"
#include "Turkish.h"
#include "AppMain.h"
#include "ExportPdf.h"
#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QStringList args;
    // Arguments are decoded with the local 8-bit encoding.
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const evl::CommandLine cmd = evl::CommandLine::parse(args);
    if (!cmd.error.isEmpty() || cmd.help) {
        // Help goes to stdout with exit code 0. A parse error goes to stderr, its own line before
        // the usage text, with exit code 64.
        std::fprintf(cmd.help ? stdout : stderr, "%s%s", cmd.error.isEmpty() ? "" : (cmd.error + u'\n').toUtf8().constData(),
                     evl::CommandLine::usage().toUtf8().constData());
        return cmd.help ? 0 : 64;
    }
    evl::tr::installLocale();
    evl::Database::prepareEnvironment();

    // Windowless work needs no display.
    if (cmd.windowless() && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("DURV"));
    QApplication::setApplicationName(QStringLiteral("EVLENME"));
    // The first non-empty mode in this order wins, and any later ones are ignored.
    if (!cmd.createDatabase.isEmpty())
        return evl::runCreateDatabase(cmd.createDatabase, cmd.demoRecords);
    if (!cmd.upgradeDatabase.isEmpty())
        return evl::runUpgradeDatabase(cmd.upgradeDatabase);
    if (!cmd.backup.isEmpty())
        return evl::runBackup(cmd);
    if (!cmd.restore.isEmpty())
        return evl::runRestore(cmd.restore, cmd.restoreDir);
    if (!cmd.exportPdf.isEmpty())
        return evl::runExportPdf(cmd);
    if (!cmd.exportLayout.isEmpty())
        return evl::exportLayoutCommand(cmd);
    return evl::runProgram(app, cmd);
}
