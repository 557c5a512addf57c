#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace evl {

class Database;
class Messages;
struct Session;

// Brings an older database up to the schema version the program expects,
// one step at a time; each step stamps its own version into TANIM.VER.
class SchemaUpgrader {
public:
    enum class Outcome {
        Current,    // nothing to do; the start continues
        Upgraded,   // steps ran; the program must be started again
        TooNew,     // the database is newer than the program
        Unreadable, // TANIM.VER gives no number
        ReadFailed  // the database did not answer the version query
    };

    SchemaUpgrader(Database &db, Messages &messages);

    // Sets SchemaChecked (and StopRequested for a newer database) on the
    // session when one is given.
    Outcome VERKONT(Session *session = nullptr);

    static void KODCOZ(const QString &KOD, QString &K1, QString &K2, QString &K3, QString &K4);
    static std::optional<int> versionNumber(const QString &ver);
    // TANIM.VER, or "0000" for a database that has none (no row, no
    // column). Empty with `error` set when the database did not answer.
    QString readVersion(QString *error = nullptr);

    void GUNCELLE12002();
    void GUNCELLE15001();
    void GUNCELLE15002();
    void GUNCELLE17001();
    void GUNCELLE17002();
    void GUNCELLE18001();
    void GUNCELLE18002();
    void GUNCELLE19001();
    void GUNCELLE20001();
    void GUNCELLE20002();
    void GUNCELLE21001();

    QString lastError() const { return m_lastError; }

private:
    bool ensureOpen();
    bool exec(const QStringList &lines);
    bool commit();
    void rollbackToLastCommit();
    bool fail(const QString &version);
    void succeed(const QString &version);

    Database &m_db;
    Messages &m_msg;
    QString m_lastError;
};

inline const char *kVersionUnreadable = "DİKKAT! Veritabanı sürümü okunamadı:";
inline const char *kRestartMessage = "Program yeniden başlayacak";
inline const char *kProgramTooOld = "DİKKAT! Program Versiyonu Eski Olduğundan Çalışamazsınız..";

} // namespace evl
