/*
 * Turns the program's arguments into a CommandLine and runs the windowless database commands:
 * create, with optional demo records, schema upgrade, backup and restore. parse stops at the first
 * faulty argument and leaves its text in error. Each run function returns the process exit code,
 * writes failures to stderr and writes results to stdout.
 */
#include "CommandLine.h"
#include "Backup.h"
#include "Database.h"
#include "DemoData.h"
#include <QDate>
#include <QSqlQuery>
#include "Messages.h"
#include "Schema.h"
#include "SchemaUpgrade.h"
#include "Settings.h"
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace evl {

// Starts at index 1 because args[0] is the program name. A repeated option keeps its last value,
// and the loop breaks on the first error, so only that error is reported.
CommandLine CommandLine::parse(const QStringList &args)
{
    CommandLine c;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        // Advances i past the value, so the value is never read as an option itself.
        auto take = [&](QString &into) {
            if (i + 1 >= args.size()) {
                c.error = QStringLiteral("%1 bir değer ister.").arg(a);
                return;
            }
            into = args[++i];
            // An empty value names no file, folder or record: never a
            // silent fall-back to the desk's own settings or the window.
            if (into.trimmed().isEmpty())
                c.error = QStringLiteral("%1 boş bir değer alamaz.").arg(a);
        };
        if (a == u"--settings") take(c.settingsFile);
        else if (a == u"--create-database") take(c.createDatabase);
        else if (a == u"--upgrade-database") take(c.upgradeDatabase);
        else if (a == u"--export-pdf") take(c.exportPdf);
        else if (a == u"--export-layout") take(c.exportLayout);
        else if (a == u"--kayno") take(c.kayno);
        else if (a == u"--year") take(c.year);
        else if (a == u"--type") take(c.type);
        else if (a == u"--out") take(c.out);
        else if (a == u"--backup") take(c.backup);
        else if (a == u"--restore") {
            take(c.restore);
            // The folder is read only when the backup file was read, because take would otherwise
            // overwrite the first error message with its own.
            if (c.error.isEmpty())
                take(c.restoreDir);
        }
        else if (a == u"--demo-records") {
            QString n;
            take(n);
            bool ok = false;
            c.demoRecords = n.toInt(&ok);
            // The range check runs only when take succeeded, so a missing value keeps take's
            // message. For example, "--demo-records 40000" parses but falls outside 0..30000 and
            // sets the error.
            if (c.error.isEmpty() && (!ok || c.demoRecords < 0 || c.demoRecords > 30000))
                c.error = QStringLiteral("--demo-records 0 ile 30000 arasında bir sayı ister.");
        }
        else if (a == u"--blank") c.blank = true;
        else if (a == u"--help" || a == u"-h") c.help = true;
        else if (!a.startsWith(u"-platform") && !a.startsWith(u"-style")) // Qt's own options
            c.error = QStringLiteral("Bilinmeyen seçenek: %1").arg(a);
        if (!c.error.isEmpty())
            break;
    }
    // Checked after the loop, so "--blank" may come before or after "--export-pdf".
    if (c.error.isEmpty() && c.blank && c.exportPdf.isEmpty())
        c.error = QStringLiteral("--blank yalnızca --export-pdf ile kullanılır.");
    return c;
}

QString CommandLine::usage()
{
    return QStringLiteral(
        "Kullanım: evlendirme [--settings DOSYA]\n"
        "          evlendirme --create-database KLASÖR [--demo-records N]\n"
        "          evlendirme --upgrade-database KLASÖR\n"
        "          evlendirme [--settings DOSYA] --export-pdf BELGE --kayno N --out DOSYA.pdf\n"
        "          evlendirme [--settings DOSYA] --export-pdf BELGE --blank --out DOSYA.pdf\n"
        "          evlendirme [--settings DOSYA] --export-pdf EVTURLST --year YIL|TÜMÜ [--type 17..21] --out DOSYA.pdf\n"
        "          evlendirme --export-layout BELGE --out DOSYA.json\n"
        "          evlendirme [--settings DOSYA] --backup YEDEK.fbk\n"
        "          evlendirme --restore YEDEK.fbk KLASÖR\n");
}

// The database is created first. Demo records go in only when that succeeded and demoRecords is
// above zero.
int runCreateDatabase(const QString &dir, int demoRecords)
{
    QString err = createDatabase(dir);
    ConsoleMessages out;
    if (err.isEmpty() && demoRecords > 0) {
        Database db(QStringLiteral("evl-demo"));
        if (!db.openFirebird(QString(), QDir(dir).absolutePath()))
            err = db.lastError();
        else
            err = addDemoRecords(db, demoRecords, QDate::currentDate().year());
        if (err.isEmpty()) {
            // A few weddings today, so that the list has something to count.
            QSqlQuery q(db.db());
            // Moves the last few records to today. With 10 demo records, rows whose SIRANO exceeds
            // 7 get today's date.
            q.prepare(QStringLiteral("UPDATE EVLENME SET NTARIH=:T WHERE SIRANO>:S"));
            q.bindValue(QStringLiteral(":T"), QDate::currentDate());
            q.bindValue(QStringLiteral(":S"), demoRecords - 3);
            if (!q.exec())
                err = errorText(q.lastError());
        }
        // Closes the connection whether or not the demo records or the update failed.
        db.close();
    }
    if (!err.isEmpty()) {
        std::fprintf(stderr, "%s\n", err.toUtf8().constData());
        return 1;
    }
    out.show(QStringLiteral("Veritabanı oluşturuldu: %1")
                 .arg(QDir(dir).absoluteFilePath(QLatin1String(kDatabaseFileName))));
    return 0;
}

// Exit codes: 2 when the database cannot be opened, 0 when it is current or upgraded, 3 when it is
// too new, 4 when it is unreadable or cannot be read.
int runUpgradeDatabase(const QString &dir)
{
    ConsoleMessages out;
    Database db(QStringLiteral("evl-upgrade"));
    if (!db.openFirebird(QString(), QDir(dir).absolutePath())) {
        std::fprintf(stderr, "Veritabanı açılamadı: %s\n", db.lastError().toUtf8().constData());
        return 2;
    }
    SchemaUpgrader up(db, out);
    const auto outcome = up.VERKONT();
    db.close();
    switch (outcome) {
    case SchemaUpgrader::Outcome::Current:
    case SchemaUpgrader::Outcome::Upgraded:
        return 0;
    case SchemaUpgrader::Outcome::TooNew:
        return 3;
    case SchemaUpgrader::Outcome::Unreadable:
    case SchemaUpgrader::Outcome::ReadFailed:
        return 4;
    }
    // Reached only for an outcome value outside the listed enumerators.
    return 4;
}

namespace {
void printProgress(int percent, const QString &line)
{
    // Progress calls with an empty line print nothing.
    if (line.isEmpty())
        return;
    std::printf("[%3d%%] %s\n", percent, line.toUtf8().constData());
    // Flushes each line so progress shows while the backup runs, even when stdout is a pipe or
    // file.
    std::fflush(stdout);
}
} // namespace

int runBackup(const CommandLine &cmd)
{
    const Settings settings(cmd.settingsFile);
    SettingsValues v = settings.load();
    // Returns 2 and takes no backup for any database type other than VT=1.
    if (v.VT != u"1") {
        std::fprintf(stderr, "%s\n", "Yedek yalnızca Firebird veritabanından alınır (VT=1).");
        return 2;
    }
    Backup b;
    b.setProgress(printProgress);
    if (!b.backup(v.SRV, v.YOL, cmd.backup)) {
        std::fprintf(stderr, "%s\n", QStringLiteral("Yedek alınamadı: %1").arg(b.error()).toUtf8().constData());
        return 1;
    }
    for (const QString &t : Backup::recordTables())
        std::printf("%s\n", QStringLiteral("%1: %2 kayıt").arg(t).arg(b.writtenCounts().value(t)).toUtf8().constData());
    // Only YEDEKTAR is passed for writing. Failing to store the date is reported, but the command
    // still returns 0 because the backup itself succeeded.
    v.YEDEKTAR = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (!settings.write(v, {QStringLiteral("YEDEKTAR")}))
        std::fprintf(stderr, "%s\n", "Yedeğin tarihi ayarlara yazılamadı.");
    return 0;
}

int runRestore(const QString &backupFile, const QString &dir)
{
    Backup b;
    b.setProgress(printProgress);
    // Returns 1 with the reason on stderr. On success it prints one restored count per record
    // table.
    if (!b.restore(backupFile, dir)) {
        std::fprintf(stderr, "%s\n", QStringLiteral("Geri yüklenemedi: %1").arg(b.error()).toUtf8().constData());
        return 1;
    }
    for (const QString &t : Backup::recordTables())
        std::printf("%s\n", QStringLiteral("%1: %2 kayıt").arg(t).arg(b.restoredCounts().value(t)).toUtf8().constData());
    return 0;
}

} // namespace evl
