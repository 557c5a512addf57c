#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace evl {

// Backs the register up with Firebird's own backup engine (gbak) and
// restores it: a consistent snapshot taken while other desks keep working,
// which is trusted only after it has been restored into a temporary folder
// and its record counts match what the backup wrote.
//
// A local file is backed up inside this process through the embedded
// engine's service manager, because the embedded engine opens the file for
// one process only; a database on a server goes through gbak as a client of
// that server, so the backup file is written on this desk. Restores always
// run in a gbak of their own into a new file.
class Backup {
public:
    // Called with each line the backup engine reports and the share of the
    // work done (0-100); while gbak is quiet (a long table), every fifth of a
    // second with an empty line, so that a window stays alive.
    using Progress = std::function<void(int percent, const QString &line)>;

    // The tables of the register whose record counts must survive a backup.
    static const QStringList &recordTables();

    void setProgress(Progress p) { m_progress = std::move(p); }

    // Backs up srv:yol/EVLENME.GDB (a local file when srv is empty) into
    // outFile. The file is first written beside the target and takes its
    // name only once it has been restored and counted, so an older backup
    // of that name survives a failed run.
    bool backup(const QString &srv, const QString &yol, const QString &outFile);

    // Restores backupFile into a new dir/EVLENME.GDB; never overwrites, and
    // leaves no half-restored file behind.
    bool restore(const QString &backupFile, const QString &dir);

    // A Turkish sentence that names what went wrong.
    QString error() const { return m_error; }
    // Records per table as the last backup wrote them, and as the last
    // restore (the check after a backup, or --restore) put them back.
    QMap<QString, qint64> writtenCounts() const { return m_written; }
    QMap<QString, qint64> restoredCounts() const { return m_restored; }

    // Record counts of the record tables from a backup engine's report:
    // each "N records written/restored" line belongs to the table named
    // in the "writing/restoring data for table" line before it.
    static QMap<QString, qint64> countsFromReport(const QStringList &lines);
    // The Turkish message for a failed backup or restore from the
    // engine's own words; empty when they name nothing known.
    static QString explainFailure(const QStringList &lines);
    // The error for a backup whose restore does not hold what it wrote;
    // empty when every record table agrees.
    static QString countMismatch(const QMap<QString, qint64> &written, const QMap<QString, qint64> &restored);

private:
    bool restoreInto(const QString &backupFile, const QString &target, int from, int to);
    bool runEmbeddedService(const QByteArray &request, int from, int to, int expectedTables);
    bool runGbak(const QStringList &args, int from, int to, int expectedTables);
    void report(int percent, const QString &line);
    bool fail(const QString &message);

    Progress m_progress;
    QString m_error;
    QStringList m_lines;
    QMap<QString, qint64> m_written, m_restored;
};

// The target of a restore into dir: dir/EVLENME.GDB.
QString restoreTarget(const QString &dir);

} // namespace evl
