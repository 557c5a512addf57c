#pragma once
#include <QString>

namespace evl {

// The per-user settings of one desk: where the database is, the working
// year and the last user. Kept with QSettings (organisation DURV,
// application EVLENME, INI format), or in the file given by --settings.
struct SettingsValues {
    QString YIL;   // working year, four digits
    QString YOL;   // folder of the database file (on the server when SRV is set)
    QString SRV;   // server host name; empty means the local embedded engine
    QString NYOL;  // identity-query exchange folder
    QString VT;    // "1" InterBase-compatible (Firebird), "2" Oracle
    QString USR;   // last user
    QString BFORM; // main window state at exit: "1" maximised, "2" normal
    QString FORMYOL; // folder of the office's own form layouts; empty: the built-in forms

    // The vendor's services; empty means the service is not configured.
    QString MAILSRV; // mail relay: smtp://host:port or smtps://host:port
    QString MAILUSR; // optional login at the relay
    QString MAILPSW;
    QString MAILTO;  // the vendor's support address
    QString VERSRV;  // version server: host or host:port
    QString UPDURL;  // where the updater program is downloaded from
    QString NETSURE; // time limit of each network wait, in seconds

    // NETSURE as a number of seconds: 10 when unset or not a number, and
    // never more than 300, so a wait always ends.
    int netTimeoutSeconds() const;
    QString YEDEKTAR; // date of the last backup taken from this desk, dd.MM.yyyy
};

class Settings {
public:
    // An empty file name means the per-user default store.
    explicit Settings(QString file = QString());

    QString fileName() const { return m_file; }

    // Reads the stored values and applies the defaults and widths. Read
    // errors leave the defaults in force.
    SettingsValues load() const;
    // Writes the given keys; returns false when the store cannot be written.
    bool write(const SettingsValues &v, const QStringList &keys) const;

    static SettingsValues applyRules(SettingsValues v);
    static QString defaultYol();
    static QString currentYear();

    // Where the identity client exchanges NVI.TXT when NYOL is empty.
    static QString defaultExchangeDir();

private:
    QString m_file;
};

// Database path from the settings: SRV:YOL<sep>EVLENME.GDB, the separator
// being a backslash when YOL is a Windows path.
QString databasePath(const QString &srv, const QString &yol);
bool isWindowsPath(const QString &path);
inline const char *kDatabaseFileName = "EVLENME.GDB";

} // namespace evl
