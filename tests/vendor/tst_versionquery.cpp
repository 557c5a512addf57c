// The version window against a version server on loopback: the request it
// sends, the answer lines it shows, and every way the exchange can end.
#include "AppCore.h"
#include "LoopbackServers.h"
#include "Messages.h"
#include "TFRMVERBILGI.h"
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <memory>

using namespace evl;
using namespace evl::test;

namespace {

// Reads the four request lines, then answers with `answer` and either
// closes (closeAfter) or waits for the client to close.
class VersionServer : public QObject {
public:
    // Bytes sent back, unchanged, once the request holds four line ends; an empty answer sends
    // nothing.
    QByteArray answer;
    // When set, the server disconnects right after writing the answer; when clear, the connection
    // stays open until the client closes it.
    bool closeAfter = false;
    // A silent server still collects the request but never answers, so the client can stop only at
    // its own limit or by being aborted.
    bool silent = false;
    // Holds only the latest connection's bytes, because each new connection clears it; after a
    // second showing it therefore shows just the second request.
    QByteArray request;
    // Set by the socket's disconnected signal, which fires whichever side ends the connection; it
    // is reset for each new connection.
    bool clientClosed = false;
    // Counts every accepted connection over the server's life and is never reset.
    int connections = 0;

    // Port 0 lets the system choose a free loopback port, which address() reads back after
    // listening.
    bool listen() { return server.listen(QHostAddress::LocalHost, 0); }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }

    VersionServer()
    {
        // Each accepted connection gets its own handlers; the shared fields describe only the most
        // recent one.
        connect(&server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *s = server.nextPendingConnection();
            ++connections;
            request.clear();
            clientClosed = false;
            // deleteLater keeps the socket alive until its own signal handler has returned.
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                clientClosed = true;
                s->deleteLater();
            });
            // The request may arrive in several pieces, so bytes accumulate and the check runs on
            // the whole.
            connect(s, &QTcpSocket::readyRead, this, [this, s] {
                request += s->readAll();
                // For example, "VER\r\n\r\nEVL\r\n22.001\r\n" holds four line ends, one after an
                // empty second line, so it triggers the answer.
                if (silent || request.count("\r\n") < 4)
                    return;
                s->write(answer);
                // Flushing pushes the answer out before a possible disconnect.
                s->flush();
                if (closeAfter)
                    s->disconnectFromHost();
            });
        });
    }

private:
    QTcpServer server;
};

// A version window on a fresh core whose server address and limit are set before the window is
// built.
struct Desk {
    RecordingMessages msg;
    QTemporaryDir dir;
    std::unique_ptr<AppCore> core;
    std::unique_ptr<TFRMVERBILGI> w;

    Desk(const QString &server, int limit = 10)
    {
        // The settings file sits in the desk's temporary folder, which is removed along with the
        // desk.
        core = std::make_unique<AppCore>(Settings(dir.filePath(QStringLiteral("s.ini"))), msg);
        core->session.settings.VERSRV = server;
        // The tests treat this limit as seconds when they bound the waits.
        core->session.settings.NETSURE = QString::number(limit);
        w = std::make_unique<TFRMVERBILGI>(*core);
        // This version becomes the fourth request line.
        w->setVersion(QStringLiteral("22.001"));
    }
    bool waitDone(int ms = 10000)
    {
        // True once the query stops running; false if it is still running after ms milliseconds.
        return QTest::qWaitFor([this] { return !w->query()->running(); }, ms);
    }
    QStringList shown() const
    {
        const QString t = w->MEMO->toPlainText();
        // Splitting an empty text would give one empty line, so an empty memo with at most one
        // block is reported as no lines.
        return t.isEmpty() && w->MEMO->document()->blockCount() <= 1 ? QStringList() : t.split(u'\n');
    }
};

} // namespace

class TestVersionQuery : public QObject {
    Q_OBJECT
private slots:
    void exchange_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("serverCloses");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("result");
        using R = VersionQuery::Result;
        // A lone "@" line ends the answer; the lines before it are shown and the result is Ended.
        QTest::newRow("lines then the end line")
            << QByteArray("Yeni s\xfcr\xfcm: 22.002\r\n\xdd" "ndirmek i\xe7in G\xfcncelle\r\n@\r\n") << false
            << QStringList{"Yeni sürüm: 22.002", "İndirmek için Güncelle"} << int(R::Ended);
        QTest::newRow("end line at once") << QByteArray("@\r\n") << false << QStringList{} << int(R::Ended);
        QTest::newRow("closed without the end line") << QByteArray("bir\r\niki\r\n") << true << QStringList{"bir", "iki"}
                                                     << int(R::Closed);
        QTest::newRow("closed at once") << QByteArray() << true << QStringList{} << int(R::Closed);
        // A trailing fragment with no line end is not shown, even though the server closed.
        QTest::newRow("a last line without its line end") << QByteArray("bir\r\nyar\xfdm") << true << QStringList{"bir"}
                                                          << int(R::Closed);
        // Lines after the "@" line are ignored.
        QTest::newRow("lines after the end are not shown") << QByteArray("a\r\n@\r\nb\r\n") << false << QStringList{"a"}
                                                           << int(R::Ended);
    }
    void exchange()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, serverCloses);
        QFETCH(QStringList, lines);
        QFETCH(int, result);
        VersionServer server;
        QVERIFY(server.listen());
        server.answer = answer;
        server.closeAfter = serverCloses;
        Desk d(server.address());
        // Old text in the memo checks that showing the window clears it first.
        d.w->MEMO->setPlainText(QStringLiteral("önceki gösterimden"));
        d.w->show();
        QVERIFY(d.waitDone());
        QCOMPARE(int(d.w->query()->result()), result);
        // The exact request: "VER", an empty line, "EVL" and the version, each ending in CRLF.
        QCOMPARE(server.request, QByteArray("VER\r\n\r\nEVL\r\n22.001\r\n"));
        QCOMPARE(d.shown(), lines);
        QCOMPARE(d.w->LBLVER->text(), QStringLiteral("22.001"));
        // The client closes the connection in every case.
        QTRY_VERIFY_WITH_TIMEOUT(server.clientClosed, 5000);
        QVERIFY(d.msg.all().isEmpty());
    }

    // No server, an unset server, a server that never answers: the window
    // stays empty and says nothing; the wait ends at the limit.
    void silentFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("nobody listens") << "closed";
        QTest::newRow("not configured") << "unset";
        QTest::newRow("never answers") << "silent";
        QTest::newRow("answers half a line and stops") << "half";
    }
    void silentFailures()
    {
        QFETCH(QString, kind);
        VersionServer server;
        QVERIFY(server.listen());
        server.silent = kind == u"silent";
        // One whole line, then a fragment; only the half row lets it through, since the silent row
        // never answers.
        server.answer = "bekleyin\r\nyar";
        QString address = server.address();
        if (kind == u"closed")
            address = QStringLiteral("127.0.0.1:%1").arg(freePort());
        else if (kind == u"unset")
            address.clear();
        // With a limit of 1, the wait allows 5000 ms, the query must end before 4000 ms, and the
        // silent and half rows must take at least 900 ms.
        const int limit = 1;
        Desk d(address, limit);
        QElapsedTimer t;
        t.start();
        d.w->show();
        QVERIFY(d.waitDone((limit + 4) * 1000));
        const qint64 took = t.elapsed();
        QVERIFY2(took < (limit + 3) * 1000, qPrintable(QString::number(took)));
        if (kind == u"half") {
            QCOMPARE(d.shown(), QStringList{"bekleyin"});
            QCOMPARE(d.w->query()->result(), VersionQuery::Result::TimedOut);
        } else {
            QCOMPARE(d.shown(), QStringList());
        }
        if (kind == u"silent" || kind == u"half") {
            // The 100 ms margin allows for the timer firing slightly early.
            QVERIFY2(took >= limit * 1000 - 100, qPrintable(QString::number(took)));
            QTRY_VERIFY_WITH_TIMEOUT(server.clientClosed, 5000);
        }
        QVERIFY(d.w->isVisible());
        QVERIFY(d.msg.all().isEmpty());
    }

    // Esc leaves the window while the server keeps silent, and the
    // connection is closed with it.
    void escapeDuringTheWait()
    {
        VersionServer server;
        QVERIFY(server.listen());
        server.silent = true;
        Desk d(server.address(), 30);
        d.w->show();
        // Waiting for the whole request ensures the query is in flight when Esc arrives.
        QTRY_VERIFY_WITH_TIMEOUT(server.request.count("\r\n") == 4, 5000);
        QVERIFY(d.w->query()->running());
        QElapsedTimer t;
        t.start();
        QTest::keyClick(d.w.get(), Qt::Key_Escape);
        QVERIFY(!d.w->isVisible());
        // Esc has to end the window far sooner than the 30-second limit.
        QVERIFY(t.elapsed() < 1000);
        QCOMPARE(d.w->query()->result(), VersionQuery::Result::Aborted);
        QTRY_VERIFY_WITH_TIMEOUT(server.clientClosed, 5000);
    }

    // Each showing asks again and starts with an empty text area.
    void everyShowingAsksAgain()
    {
        VersionServer server;
        QVERIFY(server.listen());
        server.answer = "ilk\r\n@\r\n";
        Desk d(server.address());
        d.w->show();
        QVERIFY(d.waitDone());
        QCOMPARE(d.shown(), QStringList{"ilk"});
        d.w->BTNCIKIS->click();
        QVERIFY(!d.w->isVisible());
        server.answer = "ikinci\r\n@\r\n";
        d.w->setVersion(QStringLiteral("22.002"));
        d.w->show();
        QVERIFY(d.waitDone());
        QCOMPARE(d.shown(), QStringList{"ikinci"});
        // Two connections show that the second showing opened a new exchange instead of reusing
        // the first.
        QCOMPARE(server.connections, 2);
        QCOMPARE(server.request, QByteArray("VER\r\n\r\nEVL\r\n22.002\r\n"));
    }

    // "Güncelle" runs the update and closes the window.
    void updateButton()
    {
        VersionServer server;
        QVERIFY(server.listen());
        server.silent = true;
        Desk d(server.address(), 30);
        int updates = 0;
        d.w->onUpdate = [&] {
            ++updates;
            // This check runs inside the callback, so it shows the update runs before the window
            // hides.
            QVERIFY(d.w->isVisible());
        };
        d.w->show();
        d.w->BTNGUNCELLE->click();
        QCOMPARE(updates, 1);
        QVERIFY(!d.w->isVisible());
        // Closing through the button also stops the pending query on the silent server.
        QVERIFY(!d.w->query()->running());
    }
};

// Runs the test slots under a full application object, as the window needs.
QTEST_MAIN(TestVersionQuery)
#include "tst_versionquery.moc"
