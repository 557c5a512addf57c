#pragma once
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

// Real servers on 127.0.0.1 that a test starts and stops: a mail server
// that stores what it receives, a web server over a folder.
namespace evl::test {

// The Debian interpreter, where python3-aiosmtpd is installed.
inline QString python()
{
    const QString system = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return system.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : system;
}

// A loopback port that nothing listens on right now.
inline quint16 freePort()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 0;
    return s.serverPort();
}

// Waits up to ms for a connection to succeed on the port.
inline bool waitForPort(quint16 port, int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port);
        if (s.waitForConnected(200))
            return true;
        QTest::qWait(50);
    }
    return false;
}

class ServerProcess {
public:
    ~ServerProcess() { stop(); }
    void stop()
    {
        if (p.state() != QProcess::NotRunning) {
            p.terminate();
            if (!p.waitForFinished(5000)) {
                p.kill();
                p.waitForFinished(2000);
            }
        }
    }
    QProcess p;
};

// aiosmtpd storing each message as NNN.eml and NNN.json (as Python's mail
// parser reads it) in its folder.
class SmtpSink : public ServerProcess {
public:
    // With a certificate the server requires STARTTLS.
    bool start(const QString &cert = QString(), const QString &key = QString())
    {
        port = freePort();
        QStringList args{QStringLiteral(EVL_SMTP_SINK), QStringLiteral("--port"), QString::number(port),
                         QStringLiteral("--out"), dir.path()};
        if (!cert.isEmpty())
            args << QStringLiteral("--cert") << cert << QStringLiteral("--key") << key;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(python(), args);
        if (!p.waitForStarted(5000))
            return false;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 15000 && p.state() == QProcess::Running) {
            if (p.waitForReadyRead(200) && p.readAll().contains("ready"))
                return true;
        }
        return false;
    }
    QString url() const { return QStringLiteral("smtp://127.0.0.1:%1").arg(port); }
    QStringList stored() const { return QDir(dir.path()).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name); }
    QJsonObject message(int i) const
    {
        const QStringList files = stored();
        if (i >= files.size())
            return {};
        QFile f(dir.filePath(files.at(i)));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    quint16 port = 0;
    QTemporaryDir dir;
};

// python3 -m http.server over a folder, on loopback only.
class WebServer : public ServerProcess {
public:
    bool start()
    {
        port = freePort();
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(python(), {QStringLiteral("-m"), QStringLiteral("http.server"), QString::number(port),
                           QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), dir.path()});
        return p.waitForStarted(5000) && waitForPort(port, 15000);
    }
    QString url(const QString &file) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(file); }
    // The request lines the server has logged so far ("GET /name ...").
    QStringList requests()
    {
        log += QString::fromUtf8(p.readAllStandardError());
        QStringList out;
        for (const QString &l : log.split(u'\n'))
            if (l.contains(QStringLiteral("\"GET ")))
                out << l;
        return out;
    }
    QString log;
    quint16 port = 0;
    QTemporaryDir dir;
};

} // namespace evl::test
