/*
 * Tests Backup, which takes a Firebird backup of the register and trusts it only after a trial
 * restore, and restores a backup into a new folder only. The data-driven slots feed engine report
 * lines to the static parsers countsFromReport, countMismatch and explainFailure. The other slots
 * build registers with test::TempDatabase or test::FirebirdServer, call backup(server, folder,
 * file) with a progress callback and compare writtenCounts and restoredCounts with live table
 * counts. goodBackup is set by localBackupWhileOpen and read by later slots, which relies on
 * QtTest running slots in declaration order. commandLine drives the same work through EVL_PROGRAM.
 */
#include "Backup.h"
#include "Database.h"
#include "Messages.h"
#include "Schema.h"
#include "SchemaUpgrade.h"
#include "Settings.h"
#include "TestSupport.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <QtTest>

using namespace evl;

namespace {

// One address row and two persons for each of the first n records, so that
// every record table has rows to count.
QString addAddressesAndPersons(Database &db, int n)
{
    // Takes the first n KAYNO in ascending order and adds one ADRES row and two KISI rows to each:
    // n=4 gives 4 ADRES and 8 KISI rows. With fewer records, fewer rows are added.
    QStringList sql;
    QSqlQuery q(db.db());
    if (!q.exec("SELECT FIRST " + QString::number(n) + " KAYNO FROM EVLENME ORDER BY KAYNO"))
        return errorText(q.lastError());
    QList<qlonglong> keys;
    while (q.next())
        keys << q.value(0).toLongLong();
    // Releases the SELECT before runStatements runs the inserts on the same connection.
    q.finish();
    for (qlonglong k : keys) {
        sql << QStringLiteral("INSERT INTO ADRES (KAYNO,MAH,CAD) VALUES (%1,'KIZILAY','ATATÜRK')").arg(k)
            << QStringLiteral("INSERT INTO KISI (KAYNO,HARNO,ADI,SOYADI) VALUES (%1,1,'ŞULE','IŞIK')").arg(k)
            << QStringLiteral("INSERT INTO KISI (KAYNO,HARNO,ADI,SOYADI) VALUES (%1,2,'İLKER','ÖZ')").arg(k);
    }
    return runStatements(db, sql);
}

// A table whose count fails is left out of the map rather than set to 0, which changes comparisons
// against writtenCounts.
QMap<QString, qint64> countsOf(Database &db)
{
    QMap<QString, qint64> counts;
    for (const QString &t : Backup::recordTables()) {
        QSqlQuery q(db.db());
        if (q.exec("SELECT COUNT(*) FROM " + t) && q.next())
            counts[t] = q.value(0).toLongLong();
    }
    return counts;
}

// Forward-only, since the rows are read once. A failed query gives an empty set.
QSet<qlonglong> keysOf(Database &db, const QString &table)
{
    QSet<qlonglong> keys;
    QSqlQuery q(db.db());
    q.setForwardOnly(true);
    if (q.exec("SELECT KAYNO FROM " + table))
        while (q.next())
            keys.insert(q.value(0).toLongLong());
    return keys;
}

// A missing file gives an empty array, so two missing files compare equal.
QByteArray digest(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

// Another desk: saves one complete record after the other through the
// server, on a connection of its own thread, until told to stop.
class DeskWriter : public QThread {
public:
    // stop and written are atomic because the test thread reads and sets them while run() loops;
    // error is a plain QString and is read only after wait().
    DeskWriter(QString srv, QString dir) : m_srv(std::move(srv)), m_dir(std::move(dir)) {}
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    QString error; // read after the thread has ended

protected:
    void run() override
    {
        // The connection is opened inside run(), so it belongs to this thread and not to the test
        // thread's desk.
        Database desk(QStringLiteral("backup-writer"));
        if (!desk.openFirebird(m_srv, m_dir)) {
            error = desk.lastError();
            return;
        }
        // Each pass adds one complete record for 2024 with the next SIRANO from 1001 on; written
        // grows only after a success, and the first error ends the loop.
        for (int sirano = 1001; !stop; ++sirano) {
            error = test::addRecords(desk, 1, 2024, 0, sirano);
            if (!error.isEmpty())
                break;
            ++written;
        }
        desk.close();
    }

private:
    QString m_srv, m_dir;
};

} // namespace

// Backups of the register with Firebird's own engine: taken while desks
// write, restored into a new file only, and trusted only after a restore.
class TestBackup : public QObject {
    Q_OBJECT
    QTemporaryDir work;
    // Empty until localBackupWhileOpen succeeds; the slots that reuse it verify that first.
    QString goodBackup; // a backup of a small register, made once

    QString path(const QString &name) const { return QDir(work.path()).filePath(name); }

private slots:
    void initTestCase()
    {
        Database::prepareEnvironment();
        QVERIFY(work.isValid());
    }

    // A count belongs to the last table named before it; spaces around the name and the number are
    // allowed.
    void countsFromReport_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("table");
        QTest::addColumn<qint64>("count");
        QTest::newRow("client gbak") << QStringList{"gbak:writing data for table EVLENME", "gbak:40 records written"}
                                     << "EVLENME" << qint64(40);
        QTest::newRow("service restore")
            << QStringList{"gbak:restoring data for table KISI ", "gbak:   7 records restored "} << "KISI" << qint64(7);
        QTest::newRow("empty table") << QStringList{"gbak:writing data for table ADRES", "gbak:0 records written"}
                                     << "ADRES" << qint64(0);
        // A count belongs to the table named just before it, not to a later one.
        QTest::newRow("count before its table")
            << QStringList{"gbak:12 records written", "gbak:writing data for table BEYAN", "gbak:3 records written"}
            << "BEYAN" << qint64(3);
        // IL is not among recordTables, so no count is kept for it.
        QTest::newRow("not a record table")
            << QStringList{"gbak:writing data for table IL", "gbak:81 records written"} << "IL" << qint64(-1);
    }
    void countsFromReport()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, table);
        QFETCH(qint64, count);
        const auto counts = Backup::countsFromReport(lines);
        // -1 stands for a table absent from the result.
        QCOMPARE(counts.value(table, -1), count);
    }

    // A backup is kept only when its restore holds what it wrote, table by
    // table.
    void countMismatch_data()
    {
        QTest::addColumn<QString>("changedTable");
        QTest::addColumn<qint64>("restored"); // -1: the table is missing from the restore
        QTest::addColumn<QString>("message");
        QTest::newRow("all agree") << "" << qint64(0) << QString();
        QTest::newRow("one record lost") << "KISI" << qint64(6) << QStringLiteral("KISI tablosunda yedeğe 7 kayıt yazıldı, geri yüklenende 6");
        QTest::newRow("one record too many") << "EVLENME" << qint64(41) << QStringLiteral("EVLENME tablosunda yedeğe 40 kayıt yazıldı, geri yüklenende 41");
        QTest::newRow("table missing") << "ADRES" << qint64(-1) << QStringLiteral("ADRES tablosunun kayıt sayısı bilinmiyor");
    }
    void countMismatch()
    {
        QFETCH(QString, changedTable);
        QFETCH(qint64, restored);
        QFETCH(QString, message);
        // KISI gets 7 and every other table a value counting down from 40; EVLENME is then set to
        // 40 whatever its place in recordTables, matching the expected messages.
        QMap<QString, qint64> written;
        qint64 n = 40;
        for (const QString &t : Backup::recordTables())
            written[t] = t == "KISI" ? 7 : n--;
        written["EVLENME"] = 40;
        QMap<QString, qint64> back = written;
        // An empty changedTable leaves both maps equal; a negative restored count removes the
        // table to stand for one missing from the restore.
        if (!changedTable.isEmpty()) {
            if (restored < 0)
                back.remove(changedTable);
            else
                back[changedTable] = restored;
        }
        const QString got = Backup::countMismatch(written, back);
        // Only a fragment of the message is required, so surrounding text may vary.
        if (message.isEmpty())
            QCOMPARE(got, QString());
        else
            QVERIFY2(got.contains(message), qPrintable(got));
    }

    // The engine's own words, as seen from the embedded service and from
    // gbak, become one Turkish sentence each.
    void explainFailure_data()
    {
        // Lines as reported by the embedded service and by gbak; report text matching no known
        // failure must give an empty string.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("message");
        QTest::newRow("full disk, service") << QStringList{"free disk space exhausted", "Exiting before completion due to errors"}
                                            << QStringLiteral("Diskte yer kalmadı");
        QTest::newRow("full disk, gbak") << QStringList{"gbak: ERROR:I/O error during \"write\" operation for file \"/m/x.fbk\"",
                                                        "gbak: ERROR:    Error while trying to write to file",
                                                        "gbak: ERROR:    No space left on device"}
                                         << QStringLiteral("Diskte yer kalmadı");
        QTest::newRow("not a backup") << QStringList{"gbak:opened file /tmp/a.fbk", "expected backup description record"}
                                      << QStringLiteral("yedek dosyası değil");
        QTest::newRow("cut short") << QStringList{"gbak: ERROR:Backup incomplete", "gbak:Exiting before completion due to errors"}
                                   << QStringLiteral("yarıda kesilmiş");
        QTest::newRow("file open elsewhere")
            << QStringList{"I/O error during \"lock\" operation for file \"/d/EVLENME.GDB\"",
                           "-Database already opened with engine instance, incompatible with current"}
            << QStringLiteral("başka bir programda açık");
        QTest::newRow("server away") << QStringList{"gbak: ERROR:Unable to complete network request to host \"127.0.0.1\"."}
                                     << QStringLiteral("sunucusuna ulaşılamadı");
        QTest::newRow("unknown words") << QStringList{"gbak: ERROR:something new"} << QString();
    }
    void explainFailure()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        const QString got = Backup::explainFailure(lines);
        if (message.isEmpty())
            QCOMPARE(got, QString());
        else
            QVERIFY2(got.contains(message), qPrintable(got));
    }

    // Another program holding a local file keeps the embedded engine out:
    // said plainly, with where the backup can be taken instead.
    void localFileOpenElsewhere()
    {
        test::TempDatabase t;
        QVERIFY2(t.ok(), qPrintable(t.error()));
        QProcess isql;
        // A separate isql-fb process opens the same local file and keeps it open while its
        // standard input stays open.
        isql.start("isql-fb", {"-q", "-user", "SYSDBA", t.file()});
        QVERIFY(isql.waitForStarted(10000));
        isql.write("SELECT 'ACIK' FROM RDB$DATABASE;\n");
        // Waits until isql echoes ACIK, so its connection is up before the backup starts; peek
        // leaves the output unread.
        QVERIFY(QTest::qWaitFor([&] { isql.waitForReadyRead(100); return isql.peek(4096).contains("ACIK"); }, 20000));
        Backup b;
        // An empty server string means the local engine on the file itself.
        const bool ok = b.backup(QString(), t.dir(), path("elsewhere.fbk"));
        // Closing isql's input ends it once the backup attempt has returned.
        isql.closeWriteChannel();
        QVERIFY(isql.waitForFinished(20000));
        QVERIFY(!ok);
        QVERIFY2(b.error().contains(QStringLiteral("başka bir programda açık")), qPrintable(b.error()));
        // A refused backup leaves no file behind.
        QVERIFY(!QFileInfo::exists(path("elsewhere.fbk")));
    }

    // A desk's own local file, open in this process, backs up through the
    // same engine; the restore holds every record.
    void localBackupWhileOpen()
    {
        test::TempDatabase t;
        QVERIFY2(t.ok(), qPrintable(t.error()));
        // 30 records, 4 of them with addresses and persons, give 30 EVLENME and 8 KISI rows.
        QCOMPARE(test::addRecords(t.db(), 30, 2024), QString());
        QCOMPARE(addAddressesAndPersons(t.db(), 4), QString());
        const auto before = countsOf(t.db());
        QCOMPARE(before.value("EVLENME"), 30);
        QCOMPARE(before.value("KISI"), 8);

        goodBackup = path("local.fbk");
        QList<int> percents;
        Backup b;
        // Every reported percent is kept; they must never fall and must end at 100.
        b.setProgress([&](int percent, const QString &) { percents << percent; });
        QVERIFY2(b.backup(QString(), t.dir(), goodBackup), qPrintable(b.error()));
        QVERIFY(QFileInfo(goodBackup).size() > 0);
        // No leftover .part file beside the finished backup.
        QVERIFY(!QFileInfo::exists(goodBackup + ".part"));
        // The counts from writing and from the trial restore must both equal the live table
        // counts.
        QCOMPARE(b.writtenCounts(), before);
        QCOMPARE(b.restoredCounts(), before);
        QVERIFY(!percents.isEmpty());
        QCOMPARE(percents.last(), 100);
        QVERIFY(std::is_sorted(percents.begin(), percents.end()));
        // The desk's connection still works after the backup.
        QSqlQuery q(t.db().db());
        QVERIFY_SQL(q, exec("SELECT COUNT(*) FROM EVLENME"));

        Backup r;
        const QString dir = path("restored-local");
        QVERIFY2(r.restore(goodBackup, dir), qPrintable(r.error()));
        QCOMPARE(r.restoredCounts(), before);
        Database db("restored-local");
        QVERIFY2(db.openFirebird(QString(), dir), qPrintable(db.lastError()));
        RecordingMessages m;
        // The restored file passes the schema check with nothing to upgrade.
        QCOMPARE(SchemaUpgrader(db, m).VERKONT(), SchemaUpgrader::Outcome::Current);
        QCOMPARE(countsOf(db), before);
    }

    // Another desk keeps saving records through the server, in a thread
    // of its own, while the backup runs: the restore passes the schema
    // check, holds every record committed before the backup started, and no
    // record comes back in part.
    void serverBackupWhileAnotherDeskWrites()
    {
        test::FirebirdServer server;
        QVERIFY2(server.ok(), qPrintable(server.error()));
        const QString dir = server.dataDir() + "/DATA";
        QCOMPARE(createDatabase(dir), QString());
        Database desk("backup-reader");
        QVERIFY2(desk.openFirebird(server.srv(), dir), qPrintable(desk.lastError()));
        QCOMPARE(test::addRecords(desk, 200, 2024), QString());
        // 10 records with addresses give 20 KISI rows, checked after the restore.
        QCOMPARE(addAddressesAndPersons(desk, 10), QString());

        DeskWriter writer(server.srv(), dir);
        writer.start();
        // Waits until the writer has saved 3 records or stopped; if it stopped, its error is shown
        // next.
        QVERIFY(QTest::qWaitFor([&] { return writer.written >= 3 || writer.isFinished(); }, 20000));
        QVERIFY2(!writer.isFinished(), qPrintable(writer.error));

        QSet<qlonglong> committedBefore;
        int writtenAtStart = -1, writtenAtEnd = -1;
        Backup b;
        // Runs on this thread inside backup(); committedBefore is read on the desk connection
        // while the writer keeps adding records.
        b.setProgress([&](int percent, const QString &) {
            if (writtenAtStart < 0) {
                // Before gbak starts: what is committed now must come back.
                writtenAtStart = writer.written;
                committedBefore = keysOf(desk, "EVLENME");
            }
            if (percent >= 60 && writtenAtEnd < 0)
                writtenAtEnd = writer.written; // gbak has ended; the trial restore begins
        });
        const QString out = path("server.fbk");
        const bool ok = b.backup(server.srv(), dir, out);
        // The writer is stopped only after backup() returns, so it wrote through the whole backup
        // and the trial restore.
        writer.stop = true;
        QVERIFY(writer.wait(30000));
        QVERIFY2(ok, qPrintable(b.error()));
        QCOMPARE(writer.error, QString());
        // The 200 records plus at least the 3 the writer had saved before the backup.
        QVERIFY(committedBefore.size() >= 203);
        // The other desk really wrote while gbak read.
        QVERIFY2(writtenAtEnd > writtenAtStart, qPrintable(QString("%1 %2").arg(writtenAtStart).arg(writtenAtEnd)));
        const QSet<qlonglong> committedAfter = keysOf(desk, "EVLENME");
        // With the writer stopped, every record it counted is committed: 200 plus written.
        QCOMPARE(committedAfter.size(), 200 + int(writer.written));

        Backup r;
        const QString restored = path("restored-server");
        QVERIFY2(r.restore(out, restored), qPrintable(r.error()));
        Database db("restored-server");
        QVERIFY2(db.openFirebird(QString(), restored), qPrintable(db.lastError()));
        RecordingMessages m;
        QCOMPARE(SchemaUpgrader(db, m).VERKONT(), SchemaUpgrader::Outcome::Current);
        const QSet<qlonglong> got = keysOf(db, "EVLENME");
        // The restore must hold every record committed before the backup and none that was never
        // committed: the snapshot lies between those two moments.
        QVERIFY(got.contains(committedBefore));
        QVERIFY(committedAfter.contains(got));
        // A record is its five rows: all of them or none.
        for (const char *t : {"BEYAN", "IKAMET", "MERNIS", "ISTAT"})
            QCOMPARE(keysOf(db, t), got);
        // The restored tables must hold what gbak reported writing, table by table.
        QCOMPARE(countsOf(db), b.writtenCounts());
        QCOMPARE(countsOf(db).value("KISI"), 20);
    }

    void restoreRefusesAnExistingFile()
    {
        QVERIFY(!goodBackup.isEmpty());
        test::TempDatabase t;
        QVERIFY2(t.ok(), qPrintable(t.error()));
        const QByteArray before = digest(t.file());
        Backup r;
        // The target folder already holds a database, so the restore must refuse, and the file's
        // hash must stay as it was.
        QVERIFY(!r.restore(goodBackup, t.dir()));
        QVERIFY2(r.error().contains(QStringLiteral("zaten var")), qPrintable(r.error()));
        QCOMPARE(digest(t.file()), before);
    }

    // Each kind of broken backup file, with the fragment its message must contain.
    void brokenBackupFails_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("truncated") << "truncated" << QStringLiteral("eksik");
        QTest::newRow("not a backup") << "text" << QStringLiteral("yedek dosyası değil");
        QTest::newRow("empty") << "empty" << QStringLiteral("yedek dosyası değil");
        QTest::newRow("missing") << "missing" << QStringLiteral("bulunamadı");
    }
    void brokenBackupFails()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QVERIFY(!goodBackup.isEmpty());
        const QString file = path("broken-" + kind + ".fbk");
        if (kind != "missing") {
            QByteArray bytes;
            if (kind == "truncated") {
                QFile f(goodBackup);
                QVERIFY(f.open(QIODevice::ReadOnly));
                // Half of a valid backup, so the file starts correctly and ends early.
                bytes = f.readAll().left(int(f.size() / 2));
            } else if (kind == "text") {
                // 200 copies of a short semicolon-separated text, not a backup at all.
                bytes = QByteArray("KAYNO;SIRANO\n1;1\n").repeated(200);
            }
            // For "empty" no branch sets bytes, so a zero-length file is written.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        const QString dir = path("restored-" + kind);
        Backup r;
        QVERIFY(!r.restore(file, dir));
        // The fragment is matched without regard to case.
        QVERIFY2(r.error().contains(message, Qt::CaseInsensitive), qPrintable(r.error()));
        // Nothing half-restored is left to be mistaken for a database.
        QVERIFY(!QFileInfo::exists(restoreTarget(dir)));
    }

    void backupOfWhatIsNotThere_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("message");
        // "nowhere" names a folder that does not exist; the second row uses a real database with
        // an output path inside folders that do not exist.
        QTest::newRow("no database") << "nowhere" << "a.fbk" << QStringLiteral("Veritabanı dosyası bulunamadı");
        QTest::newRow("no target folder") << "" << "no/such/folder/a.fbk" << QStringLiteral("Yedek klasörü bulunamadı");
    }
    void backupOfWhatIsNotThere()
    {
        QFETCH(QString, yol);
        QFETCH(QString, out);
        QFETCH(QString, message);
        test::TempDatabase t;
        QVERIFY2(t.ok(), qPrintable(t.error()));
        Backup b;
        // An empty yol stands for the temporary database's own folder.
        QVERIFY(!b.backup(QString(), yol.isEmpty() ? t.dir() : path(yol), path(out)));
        QVERIFY2(b.error().contains(message), qPrintable(b.error()));
        QVERIFY(!QFileInfo::exists(path(out)));
    }

    // A failed backup leaves an older backup of the same name as it was.
    void failedBackupKeepsTheOlderFile()
    {
        QVERIFY(!goodBackup.isEmpty());
        const QString out = path("kept.fbk");
        // A copy of a valid backup stands in the way, so a failed backup must not touch it.
        QVERIFY(QFile::copy(goodBackup, out));
        const QByteArray before = digest(out);
        Backup b;
        // A server address the backup cannot reach, so backup() fails before writing anything.
        QVERIFY(!b.backup(QStringLiteral("127.0.0.1/1"), work.path(), out));
        QVERIFY(!b.error().isEmpty());
        QCOMPARE(digest(out), before);
        // No .part file is left behind after the failure.
        QVERIFY(!QFileInfo::exists(out + ".part"));
    }

    // The command line: progress on the terminal, a Turkish message and a
    // non-zero exit on failure, the date of the backup kept in the settings.
    void commandLine()
    {
        test::TempDatabase t;
        QVERIFY2(t.ok(), qPrintable(t.error()));
        QCOMPARE(test::addRecords(t.db(), 3, 2024), QString());
        // Closed so the program opens the file by itself without sharing it with this process.
        t.db().close();
        const QString settings = t.writeSettings();
        const QString out = path("cli.fbk");
        QProcess p;
        p.start(EVL_PROGRAM, {"--settings", settings, "--backup", out});
        QVERIFY(p.waitForFinished(120000));
        const QString said = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        QVERIFY2(p.exitCode() == 0, qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("Yedek alındı")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("EVLENME")), qPrintable(said));
        // YEDEKTAR holds today's date as dd.MM.yyyy after a successful command-line backup.
        QCOMPARE(QSettings(settings, QSettings::IniFormat).value("YEDEKTAR").toString(),
                 QDate::currentDate().toString("dd.MM.yyyy"));

        const QString dir = path("cli-restored");
        // The same QProcess is reused; each start follows a finished run.
        p.start(EVL_PROGRAM, {"--restore", out, dir});
        QVERIFY(p.waitForFinished(120000));
        QVERIFY2(p.exitCode() == 0, qPrintable(QString::fromUtf8(p.readAllStandardError())));
        QVERIFY(QFileInfo::exists(restoreTarget(dir)));

        // Again into the same folder: refused, and the file stays.
        const QByteArray before = digest(restoreTarget(dir));
        // The same restore again, into a folder that now holds the restored database.
        p.start(EVL_PROGRAM, {"--restore", out, dir});
        QVERIFY(p.waitForFinished(120000));
        QVERIFY(p.exitCode() != 0);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(err.contains(QStringLiteral("zaten var")), qPrintable(err));
        QCOMPARE(digest(restoreTarget(dir)), before);

        // A backup file that does not exist must be refused with a message.
        p.start(EVL_PROGRAM, {"--restore", path("yok.fbk"), path("cli-none")});
        QVERIFY(p.waitForFinished(120000));
        QVERIFY(p.exitCode() != 0);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("bulunamadı")));
    }
};

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
