// PRGGUNCELLE against a web server on loopback: the question, the
// download, the file already present, and the files never started.
#include "LoopbackServers.h"
#include "Messages.h"
#include "ProgramUpdate.h"
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <sys/stat.h>

using namespace evl;
using namespace evl::test;

namespace {

// Returns only the nine permission bits of the path itself. lstat reports a symlink's own mode,
// not its target's. If lstat fails, the zero-initialised struct makes the result 0.
mode_t modeOf(const QString &path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

// An updater that writes the command line it was given next to a marker.
QByteArray updaterScript(const QString &marker, const QString &tag)
{
    // The script prints $0 and then each argument, one per line, into marker.tmp, and then renames
    // that file to the marker, so a test that sees the marker always sees it complete. The tag
    // sits only in the comment line, which makes the served and kept scripts differ byte for byte,
    // so the test can tell which file is in the folder.
    return QStringLiteral("#!/bin/sh\n# %1\nprintf '%s\\n' \"$0\" \"$@\" > '%2.tmp' && mv '%2.tmp' '%2'\n")
        .arg(tag, marker)
        .toUtf8();
}

// A file that cannot be opened reads as an empty array, so a missing file compares unequal to any
// script.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fails on an open error or a short write. The chmod runs after closing, so the final mode is
// exactly the one asked for, whatever the umask.
bool writeFile(const QString &path, const QByteArray &data, mode_t mode)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        return false;
    f.close();
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

class TestProgramUpdate : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the answer to the question, the updater already in the folder, how the
    // download address behaves, the expected Result, whether the updater ran, and how many GET
    // lines the web server must have logged.
    void run_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("present");   // "", "good" (0700) or "open" (0777)
        QTest::addColumn<QString>("server");    // "file", "404", "closed", "silent", "unset"
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("gets");
        using R = ProgramUpdate::Result;
        QTest::newRow("download and start") << true << "" << "file" << int(R::Started) << true << 1;
        // An owner-only updater already present is started as it is, so the web server sees no GET
        // at all.
        QTest::newRow("present: no download") << true << "good" << "file" << int(R::Started) << true << 0;
        // An updater that group or others may write is refused: it is neither run nor replaced,
        // and nothing is downloaded.
        QTest::newRow("present but others may write") << true << "open" << "file" << int(R::Refused) << false << 0;
        QTest::newRow("answer No") << false << "" << "file" << int(R::Declined) << false << 0;
        QTest::newRow("answer No, updater present") << false << "good" << "file" << int(R::Declined) << false << 0;
        // The server answers 404 but still logs the request, hence one GET.
        QTest::newRow("not on the server") << true << "" << "404" << int(R::DownloadFailed) << false << 1;
        // The download goes to a port taken from freePort, whose listener is already closed, so
        // the web server itself sees nothing.
        QTest::newRow("server unreachable") << true << "" << "closed" << int(R::DownloadFailed) << false << 0;
        QTest::newRow("server never answers") << true << "" << "silent" << int(R::DownloadFailed) << false << 0;
        QTest::newRow("no download address") << true << "" << "unset" << int(R::NotConfigured) << false << 0;
    }
    void run()
    {
        QFETCH(bool, answer);
        QFETCH(QString, present);
        QFETCH(QString, server);
        QFETCH(int, result);
        QFETCH(bool, started);
        QFETCH(int, gets);

        QTemporaryDir work;
        const QString marker = work.filePath(QStringLiteral("started.txt"));
        const QString folder = work.filePath(QStringLiteral("home/GUNCELLE"));
        const QString path = folder + u'/' + QLatin1String(updater::kFileName);

        WebServer web;
        QVERIFY(web.start());
        const QByteArray served = updaterScript(marker, QStringLiteral("served"));
        QVERIFY(writeFile(web.dir.filePath(QStringLiteral("DURVGUNCELLE")), served, 0644));
        // Declared before the branches so the listener and its held sockets outlive PRGGUNCELLE.
        // The lambda captures them by reference.
        QTcpServer silent;
        QList<QTcpSocket *> held;
        // "404" asks for YOK, which is absent from the served folder. Every other row starts from
        // the real script's address.
        QString url = web.url(server == u"404" ? QStringLiteral("YOK") : QStringLiteral("DURVGUNCELLE"));
        if (server == u"closed") {
            url = QStringLiteral("http://127.0.0.1:%1/DURVGUNCELLE").arg(freePort());
        } else if (server == u"silent") {
            QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
            // Connections are accepted and kept open without any reply, so the download can only
            // end through the time limit.
            connect(&silent, &QTcpServer::newConnection, this, [&] { held << silent.nextPendingConnection(); });
            url = QStringLiteral("http://127.0.0.1:%1/DURVGUNCELLE").arg(silent.serverPort());
        } else if (server == u"unset") {
            // An empty address must give NotConfigured before any network use.
            url.clear();
        }

        const QByteArray kept = updaterScript(marker, QStringLiteral("kept"));
        if (!present.isEmpty()) {
            // The folder is made owner-only first, so the good and open rows differ only in the
            // file's own mode.
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
            QVERIFY(writeFile(path, kept, present == u"good" ? 0700 : 0777));
        }

        RecordingMessages msg;
        msg.answers = {answer};
        // The limit is in seconds. The check below allows limit + 4 s, here 5000 ms, which also
        // covers the silent row.
        const int limit = 1;
        ProgramUpdate up(msg, url, limit);
        up.folder = folder;
        // Given without a trailing slash. The marker expects "/opt/evlendirme/", so one slash must
        // be added on the way to the updater.
        up.programFolder = QStringLiteral("/opt/evlendirme");
        QElapsedTimer t;
        t.start();
        const auto r = up.PRGGUNCELLE();
        QVERIFY2(t.elapsed() < (limit + 4) * 1000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(int(r), result);

        // Only the question is ever shown, with No preselected.
        QCOMPARE(msg.asked, QStringList{QString::fromUtf8(kUpdateQuestion)});
        // No row, failing or not, may show a message besides the question.
        QVERIFY(msg.shown.isEmpty());

        if (started) {
            // The updater runs on its own after PRGGUNCELLE returns, so the marker is polled for
            // up to 5 s.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 5000);
            QCOMPARE(QString::fromUtf8(readAll(marker)).split(u'\n', Qt::SkipEmptyParts),
                     (QStringList{path, "EVL", "/opt/evlendirme/"}));
        } else {
            // Gives an updater that was wrongly started time to write the marker before its
            // absence is asserted.
            QTest::qWait(300);
            QVERIFY(!QFile::exists(marker));
        }
        // What is in the folder: the kept file untouched, a downloaded one
        // complete and for its owner only, nothing half-written.
        if (!present.isEmpty()) {
            QCOMPARE(readAll(path), kept);
        } else if (r == ProgramUpdate::Result::Started) {
            QCOMPARE(readAll(path), served);
            QCOMPARE(int(modeOf(path)), 0700);
            QVERIFY(up.downloaded());
        } else {
            QVERIFY(!QFile::exists(path));
        }
        // Whenever the folder exists it must be 0700. It may hold only the updater itself or
        // nothing, so no temporary or partial download is left behind.
        if (QDir(folder).exists()) {
            QCOMPARE(int(modeOf(folder)), 0700);
            const QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            QCOMPARE(left, QFile::exists(path) ? QStringList{QLatin1String(updater::kFileName)} : QStringList{});
        }
        // Lets the web server's stderr log lines arrive before the GETs are counted.
        QTest::qWait(100);
        QCOMPARE(web.requests().size(), gets);
        // Deletes the sockets held by the silent listener, which closes them.
        qDeleteAll(held);
    }
};

QTEST_GUILESS_MAIN(TestProgramUpdate)
#include "tst_programupdate.moc"
