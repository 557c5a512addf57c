/*
 * Drives the record_saver helper (RECORD_SAVER) as separate processes against a Firebird database,
 * then inspects the database directly. killedDuringSaves starts a saver again and again, waits for
 * its first printed record, kills it with SIGKILL at a random moment, and gathers the "KAYNO
 * SIRANO" lines it printed; afterwards every reported record must be stored and the record tables
 * must be consistent. twoDesksOnOneServer runs two savers at once through a test Firebird server
 * and expects both to finish cleanly with every record stored exactly once. The helpers in the
 * anonymous namespace parse saver output and query the database for integrity and stored keys.
 */
#include "Database.h"
#include "Schema.h"
#include "TestSupport.h"
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSettings>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>
#include <csignal>

using namespace evl;

namespace {
// Committed records as the saver printed them: KAYNO -> SIRANO.
void readCommitted(const QByteArray &out, QHash<int, int> &into, bool lastLineMayBeCut)
{
    // With output ending in a newline the last piece is empty and is skipped by the two-field
    // check. For "5 12\n6 1" with lastLineMayBeCut, only 5 -> 12 is kept.
    QList<QByteArray> lines = out.split('\n');
    if (!out.endsWith('\n') && lastLineMayBeCut && !lines.isEmpty())
        lines.removeLast(); // a line cut by the kill says nothing
    for (const QByteArray &l : lines) {
        // trimmed() also drops a CR. Any line without exactly two fields is ignored, and a later
        // line with the same KAYNO replaces the earlier SIRANO.
        const QList<QByteArray> p = l.trimmed().split(' ');
        if (p.size() == 2)
            into.insert(p[0].toInt(), p[1].toInt());
    }
}

// Whole records only: every marriage row with its four dependent rows, and
// no dependent row without its marriage row.
QString checkIntegrity(Database &db, int *marriages)
{
    // Returns an empty string when consistent, else the first problem found; *marriages is set
    // only once the first count succeeds.
    QSqlQuery q(db.db());
    if (!q.exec("SELECT COUNT(*) FROM EVLENME") || !q.next())
        return errorText(q.lastError());
    *marriages = q.value(0).toInt();
    // Each dependent table is checked both ways with NOT EXISTS. This tests presence only, so a
    // marriage row with more than one dependent row in a table still passes.
    for (const char *t : {"BEYAN", "IKAMET", "MERNIS", "ISTAT"}) {
        QSqlQuery m(db.db());
        if (!m.exec(QStringLiteral("SELECT COUNT(*) FROM EVLENME E WHERE NOT EXISTS "
                                   "(SELECT 1 FROM %1 D WHERE D.KAYNO=E.KAYNO)").arg(QLatin1String(t)))
            || !m.next())
            return errorText(m.lastError());
        if (m.value(0).toInt() != 0)
            return QStringLiteral("%1 marriage rows lack their %2 row").arg(m.value(0).toInt()).arg(QLatin1String(t));
        QSqlQuery o(db.db());
        if (!o.exec(QStringLiteral("SELECT COUNT(*) FROM %1 D WHERE NOT EXISTS "
                                   "(SELECT 1 FROM EVLENME E WHERE E.KAYNO=D.KAYNO)").arg(QLatin1String(t)))
            || !o.next())
            return errorText(o.lastError());
        if (o.value(0).toInt() != 0)
            return QStringLiteral("%1 %2 rows lack their marriage row").arg(o.value(0).toInt()).arg(QLatin1String(t));
    }
    return {};
}

// A failed query leaves the set empty.
QSet<int> storedKaynos(Database &db)
{
    QSet<int> s;
    QSqlQuery q(db.db());
    q.exec("SELECT KAYNO FROM EVLENME");
    while (q.next())
        s.insert(q.value(0).toInt());
    return s;
}
} // namespace

// Records survive what offices do to programs: a kill in the middle of a
// save, and two desks saving at once on one server.
class TestReliability : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any Database is opened in this test.
    void initTestCase() { Database::prepareEnvironment(); }

    void killedDuringSaves()
    {
        // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so only
        // a positive value replaces the 200 kills.
        const int kills = qEnvironmentVariableIntValue("EVL_CRASH_KILLS") > 0
                              ? qEnvironmentVariableIntValue("EVL_CRASH_KILLS") : 200;
        QTemporaryDir dir;
        QCOMPARE(createDatabase(dir.path()), QString());
        const QString ini = dir.filePath("desk.ini");
        {
            QSettings s(ini, QSettings::IniFormat);
            s.setValue("YOL", dir.path());
            s.setValue("VT", "1");
            s.setValue("YIL", QString::number(QDate::currentDate().year()));
        }
        QHash<int, int> committed;
        int killedMidWay = 0, runsWithSaves = 0;
        // A fixed seed makes the sequence of kill delays repeat from run to run.
        QRandomGenerator rnd(20261212);
        for (int i = 0; i < kills; ++i) {
            QProcess p;
            // A count of "0" makes the saver keep saving until it is killed.
            p.start(RECORD_SAVER, {ini, "0"});
            QVERIFY(p.waitForStarted(10000));
            // Wait for the first save, then kill at a random moment after it.
            QByteArray out;
            QElapsedTimer t;
            t.start();
            // Waits up to 30 s for the first newline, that is one committed record, and stops
            // early if the saver exits by itself.
            while (!out.contains('\n') && t.elapsed() < 30000 && p.state() == QProcess::Running) {
                p.waitForReadyRead(50);
                out += p.readAllStandardOutput();
            }
            // A saver that has died hands its standard error to the failure message.
            QVERIFY2(p.state() == QProcess::Running, p.readAllStandardError().constData());
            // A delay from 1 µs to just under 0.15 s, so the kill lands at varying points inside
            // or between saves.
            QThread::usleep(rnd.bounded(1, 150000));
            ::kill(pid_t(p.processId()), SIGKILL);
            QVERIFY(p.waitForFinished(10000));
            // CrashExit confirms the process died from the signal and did not exit on its own.
            QCOMPARE(p.exitStatus(), QProcess::CrashExit);
            ++killedMidWay;
            // Picks up output that was already written before the process died.
            out += p.readAllStandardOutput();
            const int before = committed.size();
            readCommitted(out, committed, true);
            // The bool converts to 1 when this run added new KAYNO keys, so this counts the runs
            // that reported at least one save.
            runsWithSaves += committed.size() > before;
        }
        // Opened locally (empty server) after every saver has died, so nothing else writes during
        // the checks.
        Database db("crash-check");
        QVERIFY2(db.openFirebird(QString(), dir.path()), qPrintable(db.lastError()));
        int marriages = 0;
        const QString bad = checkIntegrity(db, &marriages);
        QVERIFY2(bad.isEmpty(), qPrintable(bad));
        const QSet<int> stored = storedKaynos(db);
        int lost = 0;
        // A record the saver printed as committed but missing from EVLENME counts as lost.
        for (auto it = committed.cbegin(); it != committed.cend(); ++it)
            lost += !stored.contains(it.key());
        qInfo("crash: %d kills, %d records reported committed, %d stored, %d complete, %d committed records lost",
              killedMidWay, int(committed.size()), marriages, marriages, lost);
        QCOMPARE(killedMidWay, kills);
        QCOMPARE(lost, 0);
        // There can be more stored than reported, since a save can commit before its line is
        // printed and the kill can fall between the two.
        QVERIFY(marriages >= committed.size());
        db.close();
    }

    void twoDesksOnOneServer()
    {
        // EVL_DESK_RECORDS replaces the 500 records per desk only when positive, as with
        // EVL_CRASH_KILLS.
        const int perDesk = qEnvironmentVariableIntValue("EVL_DESK_RECORDS") > 0
                                ? qEnvironmentVariableIntValue("EVL_DESK_RECORDS") : 500;
        test::FirebirdServer server;
        QVERIFY2(server.ok(), qPrintable(server.error()));
        const QString dir = server.dataDir() + "/DATA";
        QCOMPARE(createDatabase(dir), QString());
        QTemporaryDir tmp;
        // Both savers read this one settings file, so both reach the same database through the
        // server.
        const QString ini = server.writeSettings(tmp.filePath("desk.ini"), dir);
        QProcess a, b;
        // Both are started before either is awaited, so their saves overlap.
        a.start(RECORD_SAVER, {ini, QString::number(perDesk)});
        b.start(RECORD_SAVER, {ini, QString::number(perDesk)});
        QVERIFY(a.waitForFinished(600000));
        QVERIFY(b.waitForFinished(600000));
        const QByteArray errors = a.readAllStandardError() + b.readAllStandardError();
        QHash<int, int> ka, kb;
        // false: both savers ended normally, so no last line was cut.
        readCommitted(a.readAllStandardOutput(), ka, false);
        readCommitted(b.readAllStandardOutput(), kb, false);
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);

        // Entries from b replace those of a with the same KAYNO, so all.size() falls below 2 *
        // perDesk when the two desks share a key.
        QHash<int, int> all = ka;
        for (auto it = kb.cbegin(); it != kb.cend(); ++it)
            all.insert(it.key(), it.value());
        // Counts how often each SIRANO was used; three records sharing SIRANO 7 add 2 repeats.
        // This figure is only logged.
        QHash<int, int> siranoUses;
        for (int s : all)
            ++siranoUses[s];
        int repeatedSirano = 0;
        for (int n : siranoUses)
            repeatedSirano += n > 1 ? n - 1 : 0;

        Database db("desks-check");
        // This time through the server, where both desks wrote.
        QVERIFY(db.openFirebird(server.srv(), dir));
        int marriages = 0;
        const QString bad = checkIntegrity(db, &marriages);
        QVERIFY2(bad.isEmpty(), qPrintable(bad));
        qInfo("two desks: %d + %d saves, %d distinct KAYNO, %d records stored complete, %d errors, "
              "%d SIRANO repeated",
              int(ka.size()), int(kb.size()), int(all.size()), marriages, int(!errors.trimmed().isEmpty()),
              repeatedSirano);
        QVERIFY2(errors.trimmed().isEmpty(), errors.constData());
        QCOMPARE(int(all.size()), 2 * perDesk);
        QCOMPARE(marriages, 2 * perDesk);
        // The stored keys must be exactly the reported ones: no extra rows and none missing.
        QCOMPARE(storedKaynos(db), QSet<int>(all.keyBegin(), all.keyEnd()));
        db.close();
    }
};

QTEST_GUILESS_MAIN(TestReliability)
#include "tst_reliability.moc"
