/*
 * Holds the program's one named Qt SQL connection, plus helpers that turn its errors into text for
 * the clerk. openFirebird, openPath and openOracle each set up the named connection again and
 * record the path for reconnect(). Only a successful open raises the generation number. close()
 * rolls back an open transaction first. begin, commit and rollback keep an m_inTransaction flag,
 * so a begin inside a running transaction adds no second one. writeWithReconnect repeats a write
 * through lost-connection errors: it asks the clerk before each reconnect and, when the server
 * stays away, offers chooseServer.
 */
#include "Database.h"
#include "Messages.h"
#include "EndSignals.h"
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSqlQuery>
#include <unistd.h>

namespace evl {

Database::Database(QString connectionName) : m_name(std::move(connectionName)) {}

Database::~Database()
{
    // The connection is closed, rolling back any transaction begun through begin(), before its
    // name is removed from Qt's registry.
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

void Database::prepareEnvironment()
{
    // A lock folder already set in the environment is kept as it is.
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return;
    // The system lock folder belongs to the firebird group; a clerk's
    // account is usually not in it, so the embedded engine would fail.
    const QFileInfo sys(QStringLiteral("/tmp/firebird"));
    if (sys.exists() && sys.isWritable())
        return;
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QFileInfo(dir).isWritable())
        dir = QDir::tempPath() + QStringLiteral("/evlendirme-") + QString::number(getuid());
    dir += QStringLiteral("/firebird");
    QDir().mkpath(dir);
    // Setting the variable only helps if the engine has not yet read it, which is why
    // prepareEnvironment must run before the first Firebird call.
    qputenv("FIREBIRD_LOCK", QFile::encodeName(dir));
}

QString Database::password()
{
    const QString env = qEnvironmentVariable("EVLENME_DB_PASSWORD");
    return env.isEmpty() ? QStringLiteral("ZUKA") : env;
}

bool Database::openFirebird(const QString &srv, const QString &yol)
{
    const QString full = databasePath(srv, yol);
    // Only a local path is checked here, giving a distinct message for a missing folder or file;
    // for a server path, the server reports what it cannot find.
    if (srv.isEmpty()) {
        const QFileInfo dir(yol);
        if (!dir.isDir()) {
            m_error = QStringLiteral("Veritabanı klasörü bulunamadı: %1").arg(yol);
            close();
            return false;
        }
        if (!QFileInfo::exists(full)) {
            m_error = QStringLiteral("Veritabanı dosyası bulunamadı: %1").arg(full);
            close();
            return false;
        }
    }
    return openPath(full);
}

bool Database::openPath(const QString &fullPath)
{
    close();
    m_oracle = false;
    // A connection of another driver under this name, as openOracle leaves it, is replaced by a
    // QIBASE one.
    QSqlDatabase d = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                    : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
    if (d.driverName() != u"QIBASE") {
        QSqlDatabase::removeDatabase(m_name);
        d = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
    }
    if (!d.isValid()) {
        m_error = QStringLiteral("Firebird sürücüsü (QIBASE) yüklenemedi.");
        return false;
    }
    // The whole path goes into the database name: QIBASE joins host and
    // name itself, and SRV may carry a port ("host/3051").
    d.setHostName(QString());
    d.setDatabaseName(fullPath);
    d.setUserName(QStringLiteral("SYSDBA"));
    d.setPassword(password());
    m_path = fullPath;
    if (!d.open()) {
        m_error = errorText(d.lastError());
        return false;
    }
    // The number rises only after a successful open, so data tied to an older number can be told
    // apart as belonging to a closed connection.
    ++m_generation;
    // The client library claims the end signals when its engine starts.
    EndSignals::reinstall();
    m_error.clear();
    return true;
}

QStringList Database::oracleParameters(const QString &srv)
{
    return {QStringLiteral("DriverID=ORA"),
            QStringLiteral("Database=DURVDATA"),
            QStringLiteral("Server=") + srv,
            QStringLiteral("Protocol=TCPIP"),
            QStringLiteral("User_Name=SYSTEM"),
            QStringLiteral("Password=421"),
            QStringLiteral("OracleAdvanced=CURRENT_SCHEMA = EVLENME"),
            QStringLiteral("CharacterSet=UTF8")};
}

bool Database::openOracle(const QString &srv)
{
    close();
    m_oracle = true;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QOCI"))) {
        m_error = QStringLiteral("Oracle bağlantısı kurulamadı: Oracle sürücüsü (QOCI) bu bilgisayarda kurulu değil.");
        return false;
    }
    QString user, pass, database = QStringLiteral("DURVDATA");
    // The user and password come back out of the parameter list by prefix: mid(10) skips the 10
    // characters of "User_Name=" and mid(9) the 9 of "Password=".
    for (const QString &p : oracleParameters(srv)) {
        if (p.startsWith(u"User_Name=")) user = p.mid(10);
        else if (p.startsWith(u"Password=")) pass = p.mid(9);
    }
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QOCI"), m_name);
    d.setHostName(srv);
    d.setDatabaseName(database);
    d.setUserName(user);
    d.setPassword(pass);
    m_path = srv;
    if (!d.open()) {
        m_error = QStringLiteral("Oracle bağlantısı kurulamadı: ") + errorText(d.lastError());
        return false;
    }
    QSqlQuery(d).exec(QStringLiteral("ALTER SESSION SET CURRENT_SCHEMA = EVLENME"));
    ++m_generation;
    // The client library claims the end signals when its engine starts.
    EndSignals::reinstall();
    m_error.clear();
    return true;
}

bool Database::reconnect()
{
    // Without a previous path there is nothing to reopen. Otherwise the same driver as last time
    // is used, and the open call closes the old connection first.
    if (m_path.isEmpty())
        return false;
    return m_oracle ? openOracle(m_path) : openPath(m_path);
}

void Database::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    QSqlDatabase d = QSqlDatabase::database(m_name, false);
    // Only a transaction begun through begin() is rolled back here.
    if (m_inTransaction && d.isOpen())
        d.rollback();
    m_inTransaction = false;
    if (d.isOpen())
        d.close();
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase Database::db() const
{
    return QSqlDatabase::database(m_name, false);
}

bool Database::begin()
{
    // A second begin within one transaction succeeds without starting another; the first commit()
    // or rollback() then ends the one transaction for every caller.
    if (m_inTransaction)
        return true;
    QSqlDatabase d = db();
    if (!d.transaction()) {
        m_error = errorText(d.lastError());
        return false;
    }
    m_inTransaction = true;
    return true;
}

bool Database::commit()
{
    if (!m_inTransaction)
        return true;
    QSqlDatabase d = db();
    // The flag is cleared before committing, so after a failed commit the rollback below leaves no
    // transaction marked as open.
    m_inTransaction = false;
    if (!d.commit()) {
        m_error = errorText(d.lastError());
        d.rollback();
        return false;
    }
    return true;
}

bool Database::rollback()
{
    if (!m_inTransaction)
        return true;
    m_inTransaction = false;
    return db().rollback();
}

bool isConnectionLost(const QSqlError &e)
{
    if (e.type() == QSqlError::NoError)
        return false;
    // Firebird's status texts for a connection that broke under a statement
    // or a server that no longer answers; the SQLCODE alone (-901/-902) also
    // covers refusals that are not about the connection.
    static const char *const lost[] = {"Error reading data from the connection", "Error writing data to the connection",
                                       "connection shutdown", "connection lost", "invalid database handle",
                                       "Unable to complete network request", "connection rejected by remote interface"};
    // Both texts are searched, because the phrase may appear in either the database message or the
    // driver message.
    const QString t = e.databaseText() + u' ' + e.driverText();
    for (const char *l : lost)
        if (t.contains(QLatin1String(l), Qt::CaseInsensitive))
            return true;
    return false;
}

bool readFailed(const QSqlQuery &q)
{
    return q.lastError().type() != QSqlError::NoError;
}

QString errorText(const QSqlError &e)
{
    // A lost connection always gives kConnectionLost, the sentence writeWithReconnect looks for
    // before offering to reconnect.
    if (isConnectionLost(e))
        return QString::fromUtf8(kConnectionLost);
    // Takes the first non-empty text after trimming: the database text, then the driver text, then
    // the combined text.
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.driverText().trimmed();
    if (t.isEmpty())
        t = e.text().trimmed();
    return t;
}

WriteOutcome writeWithReconnect(Database &db, Messages &messages, const std::function<bool(QString *error)> &write,
                                const std::function<QString()> &belongsHere, QString *error)
{
    const QString lost = QString::fromUtf8(kConnectionLost);
    // The whole write runs again after each reconnect, so write must be all or nothing. The loop
    // ends only with Written, Failed or Declined.
    for (;;) {
        error->clear();
        if (write(error))
            return WriteOutcome::Written;
        // Only errors carrying the lost-connection sentence are retried; any other failure returns
        // at once with its text.
        if (!error->contains(lost))
            return WriteOutcome::Failed;
        if (!messages.ask(*error + u'\n' + QString::fromUtf8(kAskReconnect)))
            return WriteOutcome::Declined;
        // After a successful reconnect the write is tried again without asking about settings.
        if (db.reconnect())
            continue;
        // The server stays away: perhaps it moved. The clerk may say where
        // it is now; the rows must then belong to that database.
        if (!db.chooseServer || !messages.ask(QString::fromUtf8(kAskSettings)) || !db.chooseServer()) {
            *error = QString::fromUtf8(kReconnectFailed);
            return WriteOutcome::Failed;
        }
        // After moving to another database, a non-empty text from belongsHere stops the write, and
        // that text becomes the error.
        if (belongsHere) {
            *error = belongsHere();
            if (!error->isEmpty())
                return WriteOutcome::Failed;
        }
    }
}

} // namespace evl
