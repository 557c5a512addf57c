#pragma once
#include <QString>
#include <QStringList>

namespace evl {

// What the program was asked to do on its command line.
struct CommandLine {
    QString settingsFile;     // --settings FILE
    QString createDatabase;   // --create-database DIR
    QString upgradeDatabase;  // --upgrade-database DIR
    QString exportPdf;        // --export-pdf DOCUMENT
    QString exportLayout;     // --export-layout DOCUMENT
    QString kayno;            // --kayno N
    QString year;             // --year YYYY or TÜMÜ (the marriage-type list)
    QString type;             // --type 17..21 (the marriage-type list)
    QString out;              // --out FILE
    QString backup;           // --backup OUT.fbk
    QString restore;          // --restore IN.fbk DIR: the backup file
    QString restoreDir;       //                       and the new database's folder
    int demoRecords = 0;      // --demo-records N, with --create-database
    bool blank = false;       // --blank: the form empty, for filling in by hand
    bool help = false;
    QString error;

    static CommandLine parse(const QStringList &args);
    bool windowless() const
    {
        return !createDatabase.isEmpty() || !upgradeDatabase.isEmpty() || !exportPdf.isEmpty()
               || !exportLayout.isEmpty() || !backup.isEmpty() || !restore.isEmpty();
    }
    static QString usage();
};

// --create-database DIR: 0 on success.
int runCreateDatabase(const QString &dir, int demoRecords = 0);
// --upgrade-database DIR: every message on its own line; 0 when current or upgraded.
int runUpgradeDatabase(const QString &dir);
// --backup OUT.fbk: the desk's database (from the settings) into a tested
// backup; progress on stdout, 0 on success. The date goes into YEDEKTAR.
int runBackup(const CommandLine &cmd);
// --restore IN.fbk DIR: a new DIR/EVLENME.GDB; 0 on success.
int runRestore(const QString &backupFile, const QString &dir);

} // namespace evl
