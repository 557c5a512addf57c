#pragma once
#include <functional>
#include "Settings.h"
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

class QSqlQuery;

namespace evl {

// The program's one database connection. Firebird through Qt's QIBASE
// driver: the embedded engine for a local file, a server when SRV is set.
class Database {
public:
    explicit Database(QString connectionName = QStringLiteral("evlendirme"));
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Must run before the first Firebird call of the process: gives the
    // embedded engine a lock folder this user may write.
    static void prepareEnvironment();

    // SYSDBA's password: EVLENME_DB_PASSWORD when set, else the office default.
    static QString password();

    // VT "1": opens SRV:YOL/EVLENME.GDB. Returns false with lastError().
    bool openFirebird(const QString &srv, const QString &yol);
    // Opens a full Firebird path ("host/port:/dir/EVLENME.GDB" or a file).
    bool openPath(const QString &fullPath);
    // VT "2": the Oracle parameter list, tried through Qt's OCI driver.
    bool openOracle(const QString &srv);
    static QStringList oracleParameters(const QString &srv);

    // Opens the same database again after its connection was lost.
    bool reconnect();
    // When the database stays away: the desk's way of correcting where it
    // is (the settings screen), connecting there without closing what the
    // screens hold. True when connected. Set by the main window.
    std::function<bool()> chooseServer;
    void close();
    bool isOpen() const;
    QSqlDatabase db() const;
    QString connectionName() const { return m_name; }
    QString lastError() const { return m_error; }
    QString path() const { return m_path; }
    bool isOracle() const { return m_oracle; }
    // Grows with every successful open: what was read under an older
    // number belongs to a connection (perhaps another database) that is gone.
    quint64 generation() const { return m_generation; }

    // Explicit transactions for actions of several statements.
    bool begin();
    bool commit();
    bool rollback();
    bool inTransaction() const { return m_inTransaction; }

private:
    QString m_name;
    QString m_error;
    QString m_path;
    bool m_oracle = false;
    bool m_inTransaction = false;
    quint64 m_generation = 0;
};

// The useful text of a database error for the clerk: the database's own
// message, or one Turkish sentence when the connection itself is gone.
QString errorText(const QSqlError &e);

// Whether the error means the server or the connection went away (rather
// than a refused statement): the clerk may connect again and retry.
bool isConnectionLost(const QSqlError &e);

// True when a read stopped on an error rather than at the end of its rows.
// QIBASE reports a failed fetch (a character set the server lacks, a lost
// connection) only through lastError() after next() returned false; without
// this check a failed read looks like an empty answer.
bool readFailed(const QSqlQuery &q);

inline const char *kConnectionLost =
    "DİKKAT! Veritabanı bağlantısı koptu. Sunucuya ulaşılamıyor veya sunucu durduruldu.";
inline const char *kAskReconnect = "Yeniden bağlanılıp kayıt tekrar denensin mi?";
inline const char *kAskSettings =
    "Veritabanına yine ulaşılamıyor. Sunucu ve veritabanı yolu ayarları açılsın mı?";
inline const char *kReconnectFailed =
    "DİKKAT! Veritabanına yeniden bağlanılamadı. Yazdıklarınız ekranda duruyor; sunucu açılınca tekrar kaydediniz.";

class Messages;

// A write of several rows, all or nothing, that survives a lost connection:
// the clerk is offered to connect again and, when the server stays away,
// the desk's settings screen (Database::chooseServer); then the write runs
// again, so each row is stored once. `belongsHere` says, after connecting
// somewhere else, why the rows may not be written there (empty: they may).
enum class WriteOutcome { Written, Failed, Declined };
WriteOutcome writeWithReconnect(Database &db, Messages &messages, const std::function<bool(QString *error)> &write,
                                const std::function<QString()> &belongsHere, QString *error);

// Commits on commit(), rolls back when left without one.
class Transaction {
public:
    explicit Transaction(Database &db) : m_db(db) { m_active = m_db.begin(); }
    ~Transaction() { if (m_active) m_db.rollback(); }
    bool active() const { return m_active; }
    bool commit() { if (!m_active) return false; m_active = false; return m_db.commit(); }
    void rollback() { if (m_active) { m_active = false; m_db.rollback(); } }
private:
    Database &m_db;
    bool m_active = false;
};

} // namespace evl
