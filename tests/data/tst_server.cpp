/*
 * Tests several desks sharing one database through a Firebird server that the test starts itself.
 * initTestCase starts the server and creates the database in its data directory before any test
 * connects. Every later test opens its own connections with srv() and dir, and cleanupTestCase
 * releases the server after the last test. The tests cover a plain connection, a refused password,
 * generator numbers taken from two threads at once, a save seen by a second connection, and a
 * record's whole life, including a PDF made by the program in its own process.
 */
#include "AppCore.h"
#include "Database.h"
#include "MarriageRecord.h"
#include "Messages.h"
#include "Schema.h"
#include "TestSupport.h"
#include <QDir>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

using namespace evl;

// Several desks on one shared database: a private Firebird server on a
// loopback port, reached with SRV set.
class TestServer : public QObject {
    Q_OBJECT
    std::unique_ptr<test::FirebirdServer> server;
    // The directory in the server's data area that holds the database; every openFirebird call
    // pairs it with srv().
    QString dir;

private slots:
    void initTestCase()
    {
        Database::prepareEnvironment();
        server = std::make_unique<test::FirebirdServer>();
        // A failed initTestCase makes QtTest skip every other slot, so the tests below can rely on
        // a running server.
        QVERIFY2(server->ok(), qPrintable(server->error()));
        dir = server->dataDir() + "/DATA";
        // Made locally, then served: the server alone has it open from here on.
        QCOMPARE(createDatabase(dir), QString());
    }
    // Each test's Database and AppCore objects are locals and are already gone by the time the
    // server object is released here.
    void cleanupTestCase() { server.reset(); }

    void connectsThroughTheServer()
    {
        Database db("srv-a");
        QVERIFY2(db.openFirebird(server->srv(), dir), qPrintable(db.lastError()));
        // The expected path is srv(), a colon, then dir and the file name EVLENME.GDB: the
        // server:path form Firebird uses for a remote database.
        QCOMPARE(db.path(), server->srv() + ":" + dir + "/EVLENME.GDB");
        QSqlQuery q(db.db());
        QVERIFY_SQL(q, exec("SELECT ILADI FROM IL WHERE ILKOD='35'"));
        QVERIFY(q.next());
        // Comparing text with Turkish capitals shows that characters come through the server
        // unchanged, not just that a row exists.
        QCOMPARE(q.value(0).toString(), QStringLiteral("İZMİR"));
    }

    void wrongPasswordIsRefused()
    {
        // The variable is removed right after the attempt and before any QVERIFY that could return
        // early, so later tests connect with the normal password.
        qputenv("EVLENME_DB_PASSWORD", "YANLIS");
        Database db("srv-bad");
        const bool opened = db.openFirebird(server->srv(), dir);
        qunsetenv("EVLENME_DB_PASSWORD");
        QVERIFY(!opened);
        // A refusal must give a reason in lastError, not just false.
        QVERIFY(!db.lastError().isEmpty());
    }

    // Two desks taking record numbers at the same moment never get the same one.
    void generatorNumbersAreUniqueAcrossDesks()
    {
        // With two desks the set at the end must hold exactly 2 × 400 = 800 distinct numbers.
        const int perDesk = 400;
        QVector<qlonglong> got[2];
        QString errors[2];
        // Each thread makes its own Database with its own connection name, because Qt lets a SQL
        // connection be used only in the thread that created it. Each thread writes only to its
        // own slot in errors and got.
        auto desk = [&](int i) {
            Database db(QStringLiteral("desk-%1").arg(i));
            if (!db.openFirebird(server->srv(), dir)) {
                errors[i] = db.lastError();
                return;
            }
            for (int n = 0; n < perDesk; ++n) {
                QSqlQuery q(db.db());
                // GEN_ID(GEN_KAYNO,1) advances the generator and returns the new value in one
                // statement, and RDB$DATABASE has exactly one row, so each pass yields one number.
                if (!q.exec("SELECT GEN_ID(GEN_KAYNO,1) YENINO FROM RDB$DATABASE ") || !q.next()) {
                    errors[i] = errorText(q.lastError());
                    return;
                }
                got[i] << q.value(0).toLongLong();
            }
            db.close();
        };
        // QThread::create runs the lambda in a new thread with the index given here.
        QThread *a = QThread::create(desk, 0);
        QThread *b = QThread::create(desk, 1);
        a->start();
        b->start();
        // Each thread gets up to two minutes; a timeout fails the test.
        QVERIFY(a->wait(120000));
        QVERIFY(b->wait(120000));
        delete a;
        delete b;
        // Errors are checked before the count, so a failed connection shows its message instead of
        // a short set.
        QVERIFY2(errors[0].isEmpty() && errors[1].isEmpty(), qPrintable(errors[0] + errors[1]));
        QSet<qlonglong> all;
        for (auto &v : got)
            for (qlonglong k : v)
                all.insert(k);
        // The QSet drops duplicates, so the size reaches 800 only if no number was handed out
        // twice, neither across desks nor within one.
        QCOMPARE(all.size(), 2 * perDesk);
    }

    // A record saved at one desk is seen by another at its next refresh,
    // without either program ending.
    void savedRecordIsSeenByAnotherDesk()
    {
        QTemporaryDir tmp;
        const QString ini = tmp.filePath("desk.ini");
        {
            // The QSettings object is scoped so that it writes the file when it is destroyed,
            // before AppCore reads it.
            QSettings s(ini, QSettings::IniFormat);
            s.setValue("SRV", server->srv());
            s.setValue("YOL", dir);
        }
        RecordingMessages msg;
        AppCore deskA(Settings(ini), msg);
        // After IBASEAC the test reads session.ConnectFailed to know the desk really connected.
        deskA.IBASEAC();
        QVERIFY2(!deskA.session.ConnectFailed, qPrintable(deskA.db.lastError()));
        // deskB is a plain second connection, separate from the AppCore's, so it sees only what
        // has been committed.
        Database deskB("desk-b");
        QVERIFY(deskB.openFirebird(server->srv(), dir));
        auto count = [&] {
            QSqlQuery q(deskB.db());
            q.exec("SELECT COUNT(*) FROM EVLENME WHERE ESOYADI='ÖZTÜRK'");
            // A failed query gives -1 instead of 0, so an error cannot pass for "no record yet".
            return q.next() ? q.value(0).toInt() : -1;
        };
        // Zero before the save, so the 1 afterwards can only come from this save.
        QCOMPARE(count(), 0);
        MarriageRecord rec(deskA.dm, deskA.session, msg);
        QVERIFY(rec.openNew());
        deskA.dm.IBEVLENME.setValue("ESOYADI", "ÖZTÜRK");
        deskA.dm.IBEVLENME.setValue("EADI", "İSMAİL");
        deskA.dm.IBEVLENME.setValue("KSOYADI", "ÇELİK");
        deskA.dm.IBEVLENME.setValue("KADI", "ŞULE");
        QVERIFY(rec.save());
        // deskB sees the row without reconnecting, so save() must have committed it.
        QCOMPARE(count(), 1);
        QVERIFY(msg.all().isEmpty());
    }

    // A record's whole life through the server: made, changed, saved,
    // printed by the program, deleted with every row that carries its number.
    void recordLifecycleThroughTheServer()
    {
        QTemporaryDir tmp;
        // writeSettings writes the SRV and YOL settings for this server and returns the file's
        // path.
        const QString ini = server->writeSettings(tmp.filePath("desk.ini"), dir);
        RecordingMessages msg;
        AppCore desk(Settings(ini), msg);
        desk.IBASEAC();
        QVERIFY2(!desk.session.ConnectFailed, qPrintable(desk.db.lastError()));
        QVERIFY(desk.TANIMOKU());
        MarriageRecord rec(desk.dm, desk.session, msg);
        QVERIFY(rec.openNew());
        // The number is fixed at openNew, before any save, and every later reopen, count and
        // delete uses it.
        const int kayno = rec.kayno();
        desk.dm.IBEVLENME.setValue("ESOYADI", "KARAGÖZ");
        desk.dm.IBEVLENME.setValue("EADI", "ĞÜRŞAT");
        desk.dm.IBEVLENME.setValue("KSOYADI", "IŞIK");
        desk.dm.IBEVLENME.setValue("KADI", "İPEK");
        QVERIFY(rec.save());
        rec.close();

        // Reopening after close() reads the row back from the database, so KADI proves the first
        // save reached it.
        QVERIFY(rec.openExisting(kayno));
        QCOMPARE(desk.dm.IBEVLENME.value("KADI").toString(), QStringLiteral("İPEK"));
        desk.dm.IBEVLENME.setValue("KSOYADI", "ÇAĞLAR");
        // A field on IBBEYAN is changed as well, so the second save writes to more than one table.
        desk.dm.IBBEYAN.setValue("AKDER", "E");
        QVERIFY(rec.save());
        rec.close();

        Database other("lifecycle-other");
        QVERIFY(other.openFirebird(server->srv(), dir));
        // A table name cannot be a bound parameter, so it is formatted into the SQL while KAYNO is
        // bound. A failure gives -1, so it can never pass the zero checks after the delete.
        auto rows = [&](const char *table) {
            QSqlQuery q(other.db());
            q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KAYNO=:K").arg(QLatin1String(table)));
            q.bindValue(":K", kayno);
            return q.exec() && q.next() ? q.value(0).toInt() : -1;
        };
        {
            QSqlQuery q(other.db());
            q.prepare("SELECT KSOYADI FROM EVLENME WHERE KAYNO=:K");
            q.bindValue(":K", kayno);
            QVERIFY_SQL(q, exec());
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("ÇAĞLAR"));
        }
        // After the two saves, each of these five tables holds exactly one row with the record's
        // number.
        for (const char *t : {"EVLENME", "BEYAN", "IKAMET", "MERNIS", "ISTAT"})
            QCOMPARE(rows(t), 1);

        // The declaration, printed by the program itself through the server.
        const QString pdf = tmp.filePath("beyan.pdf");
        QProcess p;
        // The program binary runs with the same settings file, so it reaches the record through
        // the server as a second process, independent of this desk's connection.
        p.start(EVL_PROGRAM, {"--settings", ini, "--export-pdf", "TQRYEVBEY", "--kayno", QString::number(kayno),
                              "--out", pdf});
        QVERIFY(p.waitForFinished(60000));
        // On a nonzero exit, the program's stderr becomes the failure text.
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Every PDF file starts with "%PDF", so the first bytes show a real PDF was written.
        QVERIFY(f.read(5).startsWith("%PDF"));

        QString error;
        QVERIFY2(MarriageRecord::deleteRecord(desk.db, kayno, &error), qPrintable(error));
        // ADRES and KISI are never written in this test but are counted too, so the zero check
        // covers every table keyed by the record's number.
        for (const char *t : {"EVLENME", "BEYAN", "IKAMET", "MERNIS", "ISTAT", "ADRES", "KISI"})
            QCOMPARE(rows(t), 0);
        QVERIFY(!rec.openExisting(kayno));
        // The failed reopen's last shown message is the not-found text carrying the deleted
        // number.
        QCOMPARE(msg.shown.last(), QStringLiteral("DİKKAT! %1 Numaralı Evlenme Kaydı Bulunamadı..").arg(kayno));
    }
};

// QTEST_GUILESS_MAIN gives a main with a QCoreApplication and no GUI. The moc include that follows
// is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestServer)
#include "tst_server.moc"
