#pragma once
#include "Database.h"
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Fails the test with the database's own message.
#define QVERIFY_SQL(q, stmt) QVERIFY2((q).stmt, qPrintable(evl::errorText((q).lastError())))

namespace evl::test {

// A fresh database of the current schema with its starting data, in a
// temporary folder that is removed with the object.
class TempDatabase {
public:
    TempDatabase();
    ~TempDatabase();
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QString dir() const { return m_dir.path(); }
    QString file() const;
    // Writes a settings INI file pointing at this database; returns its path.
    QString writeSettings(const QString &year = QString(), const QString &extra = QString()) const;
    // An open connection of its own (closed with the object).
    Database &db();
    // Runs statements one by one; empty string on success.
    QString exec(const QStringList &statements);

private:
    QTemporaryDir m_dir;
    QString m_error;
    std::unique_ptr<Database> m_db;
};

// A private Firebird SuperServer on a free loopback port, with SYSDBA's
// password "ZUKA", for as long as the object lives.
class FirebirdServer {
public:
    // Without `withIntl` the server's root lacks its character sets, as on a
    // server installed without them: attaching works, reading text fails.
    explicit FirebirdServer(bool withIntl = true);
    ~FirebirdServer();
    // Stops the server process (as a crash or a shutdown would) and starts
    // it again on the same port and files.
    void stop();
    bool start();
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    int port() const { return m_port; }
    // "127.0.0.1/PORT": the SRV setting that reaches this server.
    QString srv() const { return QStringLiteral("127.0.0.1/%1").arg(m_port); }
    QString dataDir() const { return m_data.path(); }
    // A desk's settings file that reaches this server: SRV, the database
    // folder YOL on it, Firebird, the working year (the current one when
    // empty). Returns `file`.
    QString writeSettings(const QString &file, const QString &yol, const QString &year = QString()) const;

private:
    QTemporaryDir m_root;
    QTemporaryDir m_data;
    QString m_error;
    int m_port = 0;
    qint64 m_pid = 0;
};

// Adds n complete records (all five rows) straight through SQL; photos of
// `photoBytes` bytes when not 0. Numbers from GEN_KAYNO, SIRANO per year.
QString addRecords(Database &db, int n, int year, int photoBytes = 0, int firstSirano = 1);

} // namespace evl::test
