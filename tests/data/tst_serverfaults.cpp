/*
 * Tests that, on a server that attaches but cannot read text, every failed read is reported with
 * the database's own reason and never as a missing record or an empty version. initTestCase
 * creates the database and seeds one record over a direct connection with no server name, then
 * writes the settings file that the AppCore tests and the exported program read. storedVersion
 * stops the server, reads VER with a separate isql-fb process and starts the server again, so a
 * test must close its own connection before calling it. Each test expects WIN1254, the character
 * set named in the failure, in the text shown.
 */
#include "AppCore.h"
#include "Database.h"
#include "MarriageRecord.h"
#include "Messages.h"
#include "Schema.h"
#include "SchemaUpgrade.h"
#include "Session.h"
#include "TestSupport.h"
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>

using namespace evl;

// A server that attaches but cannot read the database's text (its root lacks
// the character sets): every read fails, and no failed read may pass for an
// empty answer.
class TestServerFaults : public QObject {
    Q_OBJECT
    std::unique_ptr<test::FirebirdServer> server;
    QString dir;
    QString ini;
    // Kept as a member so the settings file and the export target stay on disk for every test, not
    // only during initTestCase.
    QTemporaryDir tmp;

    // The stored version, read by a separate embedded reader after the
    // server has been stopped (the two engines never share an open file,
    // and this process's own engine would keep the file after its read).
    QString storedVersion()
    {
        server->stop();
        QProcess isql;
        // -q keeps isql quiet, and the bare file path with no server name is the embedded reader.
        isql.start("isql-fb", {"-q", "-user", "SYSDBA", dir + "/EVLENME.GDB"});
        // The 'VER=' prefix marks the value so it can be found among isql's headers and spacing.
        isql.write("SELECT 'VER=' || VER FROM TANIM;\n");
        isql.closeWriteChannel();
        isql.waitForFinished(30000);
        const QString out = QString::fromLatin1(isql.readAllStandardOutput());
        // The server is restarted before parsing, so later tests find it running whatever the read
        // returned.
        server->start();
        const int at = out.indexOf("VER=");
        // With no marker, the whole output is returned and shows up in the failed comparison.
        // Otherwise the text after the marker is cut at the first whitespace: "VER=21.001   \n"
        // gives "21.001".
        return at < 0 ? out : out.mid(at + 4).section(QRegularExpression("\\s"), 0, 0);
    }

private slots:
    void initTestCase()
    {
        Database::prepareEnvironment();
        server = std::make_unique<test::FirebirdServer>(false);
        QVERIFY2(server->ok(), qPrintable(server->error()));
        dir = server->dataDir() + "/DATA";
        QCOMPARE(createDatabase(dir), QString());
        {
            Database db("faults-seed");
            // An empty server name opens the file directly, not through srv(); through the server
            // every read fails.
            QVERIFY(db.openFirebird(QString(), dir));
            QCOMPARE(test::addRecords(db, 1, QDate::currentDate().year()), QString());
            db.close();
        }
        ini = server->writeSettings(tmp.filePath("desk.ini"), dir);
    }
    void cleanupTestCase() { server.reset(); }

    void versionReadFailureRunsNoUpgradeStep()
    {
        Database db("faults-ver");
        QVERIFY2(db.openFirebird(server->srv(), dir), qPrintable(db.lastError()));
        RecordingMessages msg;
        Session session;
        SchemaUpgrader up(db, msg);
        // A version read that fails must give ReadFailed, leave SchemaChecked false and show
        // exactly one message.
        QCOMPARE(up.VERKONT(&session), SchemaUpgrader::Outcome::ReadFailed);
        QVERIFY(!session.SchemaChecked);
        QCOMPARE(msg.shown.size(), 1);
        QVERIFY2(msg.shown[0].startsWith(QString::fromUtf8(kVersionUnreadable)), qPrintable(msg.shown[0]));
        // The database's own reason is named.
        QVERIFY2(msg.shown[0].contains("WIN1254"), qPrintable(msg.shown[0]));
        // Closed before storedVersion stops the server.
        db.close();
        // The stored version is still 21.001, so no upgrade step ran after the failed read.
        QCOMPARE(storedVersion(), QStringLiteral("21.001"));
    }

    void recordReadFailureIsNotNotFound()
    {
        RecordingMessages msg;
        AppCore core(Settings(ini), msg);
        core.IBASEAC();
        QVERIFY2(!core.session.ConnectFailed, qPrintable(core.db.lastError()));
        MarriageRecord rec(core.dm, core.session, msg);
        // Record 1 was seeded, so the failed open must show the read error, not the not-found text
        // that contains "Bulunamadı".
        QVERIFY(!rec.openExisting(1));
        QCOMPARE(msg.shown.size(), 1);
        QVERIFY2(!msg.shown[0].contains(QString::fromUtf8("Bulunamadı")), qPrintable(msg.shown[0]));
        QVERIFY2(msg.shown[0].contains("WIN1254"), qPrintable(msg.shown[0]));
    }

    void definitionsReadFailureIsReported()
    {
        RecordingMessages msg;
        AppCore core(Settings(ini), msg);
        core.IBASEAC();
        QVERIFY(!core.session.ConnectFailed);
        QVERIFY(!core.TANIMOKU());
        // QRTANIM's own open fails as well, and its lastError keeps the database's reason.
        QVERIFY(!core.dm.QRTANIM.open());
        QVERIFY2(core.dm.QRTANIM.lastError().contains("WIN1254"), qPrintable(core.dm.QRTANIM.lastError()));
    }

    void exportSaysTheDatabaseErrorNotNotFound()
    {
        QProcess p;
        p.start(EVL_PROGRAM, {"--settings", ini, "--export-pdf", "TQRYEVBEY", "--kayno", "1", "--out",
                              tmp.filePath("out.pdf")});
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        // Besides a nonzero exit and the database reason on stderr, no PDF may be left behind.
        QVERIFY(p.exitCode() != 0);
        QVERIFY2(!err.contains(QString::fromUtf8("Bulunamadı")), qPrintable(err));
        QVERIFY2(err.contains("WIN1254"), qPrintable(err));
        QVERIFY(!QFile::exists(tmp.filePath("out.pdf")));
    }
};

QTEST_GUILESS_MAIN(TestServerFaults)
#include "tst_serverfaults.moc"
