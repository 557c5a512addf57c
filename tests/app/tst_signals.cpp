/*
 * Creates a database with the program, starts the program on it with a fresh settings file, and
 * sends it SIGTERM, SIGINT or SIGHUP once it is up. It must end normally with exit code 0 and must
 * have written BFORM back to the settings. The test reads that value as proof that the exit steps
 * ran, since BFORM is checked empty just before the signal. The row named for an open login window
 * first sets UDUR to '1' in the TANIM table through isql.
 */
#include "Database.h"
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <csignal>

// What a logout or a shutdown does to a running program: a signal. The
// program must end as its exit entry does, with a window open or not.
class TestSignals : public QObject {
    Q_OBJECT

    static QString isql(const QString &db, const QByteArray &sql)
    {
        // Feeds the SQL to isql-fb on standard input as SYSDBA; returns an empty string on exit
        // code 0, else the tool's standard error.
        QProcess p;
        p.start("isql-fb", {"-q", "-user", "SYSDBA", db});
        p.write(sql);
        p.closeWriteChannel();
        p.waitForFinished(30000);
        return p.exitCode() == 0 ? QString() : QString::fromLocal8Bit(p.readAllStandardError());
    }

private slots:
    void initTestCase() { evl::Database::prepareEnvironment(); }

    void signalEndsLikeTheExitEntry_data()
    {
        QTest::addColumn<int>("sig");
        QTest::addColumn<bool>("loginOpen");
        // Each row pairs a signal with whether UDUR is set beforehand; only SIGTERM is also tried
        // with the login window.
        QTest::newRow("SIGTERM, main window") << int(SIGTERM) << false;
        QTest::newRow("SIGINT, main window") << int(SIGINT) << false;
        QTest::newRow("SIGHUP, main window") << int(SIGHUP) << false;
        QTest::newRow("SIGTERM, login window open") << int(SIGTERM) << true;
    }
    void signalEndsLikeTheExitEntry()
    {
        QFETCH(int, sig);
        QFETCH(bool, loginOpen);
        QTemporaryDir dir;
        {
            QProcess make;
            make.start(EVL_PROGRAM, {"--create-database", dir.path()});
            QVERIFY(make.waitForFinished(60000));
            QCOMPARE(make.exitCode(), 0);
        }
        // The UPDATE is committed so the program sees it when it connects.
        if (loginOpen)
            QCOMPARE(isql(dir.filePath("EVLENME.GDB"), "UPDATE TANIM SET UDUR='1';\ncommit;\n"), QString());
        const QString ini = dir.filePath("desk.ini");
        {
            QSettings s(ini, QSettings::IniFormat);
            s.setValue("YOL", dir.path());
            s.setValue("VT", "1");
            // The year is fixed so the run does not depend on the date.
            s.setValue("YIL", "2024");
        }
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(EVL_PROGRAM, {"--settings", ini});
        QVERIFY(p.waitForStarted(10000));
        // Up once it has written its settings at connecting, and a moment
        // later its window (and the login window) is shown.
        QElapsedTimer t;
        t.start();
        // Polls every 100 ms for up to 30 s; a new QSettings object each pass re-reads the file
        // the child writes.
        while (t.elapsed() < 30000 && QSettings(ini, QSettings::IniFormat).value("USR").toString().isEmpty())
            QThread::msleep(100);
        QVERIFY(p.state() == QProcess::Running);
        QThread::msleep(1500);
        // BFORM must still be empty here, so a value found after the signal can only come from the
        // exit steps.
        QVERIFY(QSettings(ini, QSettings::IniFormat).value("BFORM").toString().isEmpty());
        ::kill(pid_t(p.processId()), sig);
        // If the program ignores the signal for 20 s it is killed, so the test does not leave it
        // running.
        const bool ended = p.waitForFinished(20000);
        if (!ended) {
            p.kill();
            p.waitForFinished(5000);
        }
        QVERIFY2(ended, "the program kept running after the signal");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        // Only the exit steps write the window state back.
        QVERIFY(!QSettings(ini, QSettings::IniFormat).value("BFORM").toString().isEmpty());
        // Standard error must not report an invalid database handle while the program shuts down.
        QVERIFY2(!p.readAllStandardError().contains("invalid database handle"), "");
    }
};

QTEST_GUILESS_MAIN(TestSignals)
#include "tst_signals.moc"
