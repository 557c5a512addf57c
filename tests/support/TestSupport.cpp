/*
 * Test fixtures for database work: TempDatabase keeps a database and a settings file inside a
 * temporary folder, and FirebirdServer runs a private Firebird server from its own temporary root
 * on a free loopback port. TempDatabase opens its connection lazily on the first db() or exec()
 * call and closes it on destruction. FirebirdServer's constructor builds the configuration,
 * security database and SYSDBA user through isql-fb, then calls start(), which launches the server
 * detached and waits until the port accepts connections. stop() (also run by the destructor) ends
 * that process. Failures are recorded as text in m_error rather than thrown.
 */
#include "TestSupport.h"
#include "DemoData.h"
#include "Schema.h"
#include "Settings.h"
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <csignal>

namespace evl::test {

TempDatabase::TempDatabase()
{
    // Called before the temporary folder is checked, so it runs even when the constructor then
    // fails.
    Database::prepareEnvironment();
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    // Whatever text createDatabase returns becomes the fixture's error.
    m_error = createDatabase(m_dir.path());
}

TempDatabase::~TempDatabase()
{
    // m_db exists only if db() was called, so a fixture that never connected has nothing to close.
    if (m_db)
        m_db->close();
}

QString TempDatabase::file() const
{
    return QDir(m_dir.path()).filePath(QLatin1String(kDatabaseFileName));
}

QString FirebirdServer::writeSettings(const QString &file, const QString &yol, const QString &year) const
{
    QSettings s(file, QSettings::IniFormat);
    s.setValue("SRV", srv());
    s.setValue("YOL", yol);
    s.setValue("VT", "1");
    // An empty year falls back to the current calendar year.
    s.setValue("YIL", year.isEmpty() ? QString::number(QDate::currentDate().year()) : year);
    s.sync();
    return file;
}

QString TempDatabase::writeSettings(const QString &year, const QString &extra) const
{
    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("settings.ini"));
    QSettings s(path, QSettings::IniFormat);
    // Clearing first drops keys left by an earlier call, so the file holds only what this call
    // writes.
    s.clear();
    s.setValue("YOL", m_dir.path());
    s.setValue("YIL", year.isEmpty() ? QString::number(QDate::currentDate().year()) : year);
    s.setValue("VT", "1");
    // Extra pairs are written after the defaults, so they can override YOL, YIL or VT. For "A=1;B"
    // the result is A=1 and, since indexOf gives -1, left(-1) and mid(0) both return "B", so B=B.
    for (const QString &kv : extra.split(u';', Qt::SkipEmptyParts)) {
        const int eq = kv.indexOf(u'=');
        s.setValue(kv.left(eq), kv.mid(eq + 1));
    }
    s.sync();
    return path;
}

Database &TempDatabase::db()
{
    if (!m_db) {
        // The counter is shared by every TempDatabase, giving each connection a distinct name such
        // as test-1, test-2.
        static int n = 0;
        m_db = std::make_unique<Database>(QStringLiteral("test-%1").arg(++n));
        // A failed open only logs a warning; m_db is still kept, so later calls do not retry.
        if (!m_db->openPath(file()))
            qWarning() << "cannot open test database:" << m_db->lastError();
    }
    return *m_db;
}

QString TempDatabase::exec(const QStringList &statements)
{
    return runStatements(db(), statements);
}

namespace {
int freePort()
{
    QTcpServer s;
    // Port 0 lets the system pick an unused port; 0 is returned when listening fails.
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 0;
    const int p = s.serverPort();
    // Closing releases the port so the server can bind it.
    s.close();
    return p;
}

QString run(const QString &program, const QStringList &args, const QProcessEnvironment &env, const QByteArray &input)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return program + QStringLiteral(" did not start");
    p.write(input);
    // Closing stdin tells the program its input has ended.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000))
        return program + QStringLiteral(" did not finish");
    if (p.exitCode() != 0)
        return QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput());
    return {};
}
} // namespace

FirebirdServer::FirebirdServer(bool withIntl)
{
    const QString d = m_root.path();
    QDir().mkpath(d + QStringLiteral("/lock"));
    m_port = freePort();
    if (!m_port) {
        m_error = QStringLiteral("no free port");
        return;
    }
    {
        // The configuration pins the server to the chosen port on loopback and keeps its security
        // database inside the root.
        QFile conf(d + QStringLiteral("/firebird.conf"));
        conf.open(QIODevice::WriteOnly);
        conf.write(QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nSecurityDatabase = %2/security3.fdb\n")
                       .arg(m_port).arg(d).toUtf8());
    }
    // The server's root folder also holds its character sets, messages and
    // plugins: borrow the installed ones, keep the configuration our own.
    for (const QString &root : QDir("/usr/lib").entryList({"*"}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Only the first /usr/lib subfolder that holds firebird/3.0 is used; the break below stops
        // the search.
        const QDir fb(QStringLiteral("/usr/lib/%1/firebird/3.0").arg(root));
        if (!fb.exists())
            continue;
        for (const QString &e : fb.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (e == u"firebird.conf" || e == u"databases.conf")
                continue;
            if (e == u"intl") {
                if (!withIntl)
                    continue;
                // The engine will not load character sets through a linked folder.
                QDir().mkpath(d + QStringLiteral("/intl"));
                const QDir intl(fb.filePath(e));
                for (const QString &f : intl.entryList(QDir::Files))
                    QFile::copy(intl.filePath(f), d + QStringLiteral("/intl/") + f);
                continue;
            }
            QFile::link(fb.filePath(e), d + u'/' + e);
        }
        break;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), d);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), d + QStringLiteral("/lock"));
    const QString sec = d + QStringLiteral("/security3.fdb");
    // Create the security database, load its schema, then set the SYSDBA password with the Srp
    // plugin; each step needs the one before, and the first failure stops the sequence.
    if (QString e = run("isql-fb", {"-q"}, env, QStringLiteral("create database '%1';\n").arg(sec).toUtf8()); !e.isEmpty()) {
        m_error = e;
        return;
    }
    if (QString e = run("isql-fb", {"-q", "-user", "SYSDBA", "-i", "/usr/share/firebird/3.0/security.sql", sec}, env, {});
        !e.isEmpty()) {
        m_error = e;
        return;
    }
    if (QString e = run("isql-fb", {"-q", "-user", "SYSDBA", sec}, env,
                        "create or alter user SYSDBA password 'ZUKA' using plugin Srp;\ncommit;\n");
        !e.isEmpty()) {
        m_error = e;
        return;
    }
    // The result is not checked here; start() leaves its own error in m_error.
    start();
}

bool FirebirdServer::start()
{
    const QString d = m_root.path();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), d);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), d + QStringLiteral("/lock"));
    QProcess server;
    server.setProcessEnvironment(env);
    server.setProgram(QStringLiteral("/usr/sbin/firebird"));
    server.setStandardOutputFile(d + QStringLiteral("/server.log"), QIODevice::Append);
    server.setStandardErrorFile(d + QStringLiteral("/server.log"), QIODevice::Append);
    // Detached, the server outlives this QProcess object; m_pid is what stop() later signals.
    if (!server.startDetached(&m_pid)) {
        m_error = QStringLiteral("cannot start /usr/sbin/firebird");
        return false;
    }
    QElapsedTimer t;
    t.start();
    // Each attempt waits up to 200 ms then sleeps 100 ms, for at most 15 seconds in total.
    while (t.elapsed() < 15000) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        if (s.waitForConnected(200)) {
            m_error.clear();
            return true;
        }
        QThread::msleep(100);
    }
    m_error = QStringLiteral("the server did not listen on port %1").arg(m_port);
    return false;
}

void FirebirdServer::stop()
{
    if (m_pid <= 0)
        return;
    ::kill(pid_t(m_pid), SIGTERM);
    // Signal 0 only tests whether the process still exists; up to 50 checks at 100 ms give it
    // about 5 seconds to exit before SIGKILL.
    for (int i = 0; i < 50 && ::kill(pid_t(m_pid), 0) == 0; ++i)
        QThread::msleep(100);
    if (::kill(pid_t(m_pid), 0) == 0)
        ::kill(pid_t(m_pid), SIGKILL);
    // Resetting the pid makes a second stop(), as from the destructor after an explicit stop, do
    // nothing.
    m_pid = 0;
}

FirebirdServer::~FirebirdServer()
{
    stop();
}

QString addRecords(Database &db, int n, int year, int photoBytes, int firstSirano)
{
    return addDemoRecords(db, n, year, photoBytes, firstSirano);
}

} // namespace evl::test
