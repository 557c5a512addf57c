/*
 * Tests SchemaUpgrader: how it turns version strings into numbers, and how VERKONT runs its steps
 * on databases built as they stood before each step. schemaBefore takes the current schema and
 * undoes, from the newest back, every step down to the one asked for. OldDatabase creates a file
 * with that schema, seed rows and a stamped VER. Each test opens the file, runs VERKONT, and
 * compares the outcome, the shown messages, the stored version and the columns read from
 * Firebird's system tables against a new database. The command-line tests run the same upgrade
 * through the program with --upgrade-database.
 */
#include "Database.h"
#include "Messages.h"
#include "Schema.h"
#include "SchemaUpgrade.h"
#include "Session.h"
#include "TestSupport.h"
#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

using namespace evl;

namespace {

// The tables as they stood before the step of the given number ran: every
// later step's change taken back.
std::vector<TableDef> schemaBefore(int step)
{
    // auto makes s a vector of its own, which the lambdas below edit in place.
    auto s = currentSchema();
    // Finds a table by name; qFatal ends the run on a name not in the schema, so a misspelt table
    // cannot pass silently.
    auto t = [&](const char *name) -> TableDef & {
        for (auto &x : s)
            if (x.name == QLatin1String(name))
                return x;
        qFatal("no table %s", name);
    };
    // Replaces the declared type text of each named column in the table.
    auto type = [&](const char *table, std::initializer_list<const char *> cols, const char *ty) {
        for (const char *c : cols)
            t(table).column(QLatin1String(c))->type = QLatin1String(ty);
    };
    auto drop = [&](const char *table, std::initializer_list<const char *> cols) {
        for (const char *c : cols)
            t(table).removeColumn(QLatin1String(c));
    };
    // Applied whatever the step, so even OldDatabase(99999, …) differs from a new database in
    // IKAMET.KAYNO.
    type("IKAMET", {"KAYNO"}, "SMALLINT"); // the first databases' width
    // Each test is <=, so a step undoes itself and every later step: step 20001 takes back 21001,
    // 20002 and 20001 but keeps 19001's widths.
    if (step <= 21001) drop("EVLENME", {"EGECTAR", "KGECTAR"});
    if (step <= 20002) { drop("EVLENME", {"ETEL", "KTEL", "EEPOS", "KEPOS"}); drop("TANIM", {"ABFORM"}); }
    if (step <= 20001) type("IKAMET", {"ECAD", "KCAD"}, "VARCHAR(30)");
    if (step <= 19001) {
        type("MEMUR", {"MEMAD", "MEMSOYAD"}, "VARCHAR(15)");
        type("TANIM", {"ADI", "SOY", "DADI", "DSOY", "OADI", "OSOY"}, "VARCHAR(15)");
        type("MERNIS", {"MEMAD", "MEMSOYAD", "DUZAD", "DUZSOYAD", "ONAD", "ONSOYAD"}, "VARCHAR(15)");
    }
    if (step <= 18002) type("EVLENME", {"ENCVYER", "KNCVYER"}, "VARCHAR(30)");
    if (step <= 18001) type("TNM", {"ACK"}, "VARCHAR(20)");
    if (step <= 17002) drop("ADRES", {"SITE1", "SITE2", "BLOK1", "BLOK2"});
    if (step <= 17001) drop("ADRES", {"PKOD", "PKOD1"});
    if (step <= 15002) {
        type("EVLENME", {"ENKNO", "KNKNO"}, "VARCHAR(10)");
        drop("IKAMET", {"KADRES", "EADRES"});
        drop("TANIM", {"TUR"});
        drop("EVLENME", {"YIL"});
        drop("MERNIS", {"MEMAD", "MEMSOYAD", "MEMGOR", "DUZAD", "DUZSOYAD", "DUZGOR", "DUZTAR", "ONAD", "ONSOYAD",
                        "ONUNV", "ONTAR", "MEMTCK", "DUZTCK", "ONTCK", "EVATAN", "KVATAN"});
        // The officer table was one row per record then.
        TableDef &m = t("MEMUR");
        // MEMUR is rebuilt from the strings below as one row per record, keyed by KAYNO.
        m.columns.clear();
        m.primaryKey = QStringList{"KAYNO"};
        for (const char *c : {"KAYNO INTEGER NOT NULL", "MEMAD VARCHAR(15)", "MEMSOYAD VARCHAR(15)", "MEMGOR VARCHAR(20)",
                              "MEMTCK VARCHAR(11)", "DUZAD VARCHAR(15)", "DUZSOYAD VARCHAR(15)", "DUZGOR VARCHAR(20)",
                              "DUZTCK VARCHAR(11)", "ONAD VARCHAR(15)", "ONSOYAD VARCHAR(15)", "ONUNV VARCHAR(20)",
                              "ONTCK VARCHAR(11)"}) {
            const QString d = QLatin1String(c);
            const int sp = d.indexOf(u' ');
            // Each string is split at its first space: "KAYNO INTEGER NOT NULL" gives name KAYNO,
            // type INTEGER, not null; "MEMAD VARCHAR(15)" gives MEMAD, VARCHAR(15), nullable.
            m.columns.push_back({d.left(sp), d.mid(sp + 1).remove(" NOT NULL"), d.contains("NOT NULL")});
        }
    }
    if (step <= 15001) {
        drop("TANIM", {"MEMTCK", "DUZTCK", "ONTCK"});
        // For steps up to 15001 the 15002 block above has already rebuilt MEMUR with the TCK
        // columns, so the order of these blocks matters: this one removes them again.
        drop("MEMUR", {"MEMTCK", "DUZTCK", "ONTCK"});
    }
    if (step <= 12002) {
        // The KISI table did not exist before 12.002, so it is taken out of the list entirely.
        std::erase_if(s, [](const TableDef &x) { return x.name == u"KISI"; });
        drop("ADRES", {"DACIK"});
    }
    return s;
}

// A database file at the version before `step`, with VER stamped as given.
struct OldDatabase {
    // The file lives in this temporary directory and is removed with the fixture.
    QTemporaryDir dir;
    // Empty when the file was built; otherwise the reason the build stopped.
    QString error;
    QString path() const { return QDir(dir.path()).filePath("EVLENME.GDB"); }

    // tweak lets a test change the old schema before any table is created.
    OldDatabase(int step, const QString &ver, std::function<void(std::vector<TableDef> &)> tweak = {})
    {
        Database::prepareEnvironment();
        error = createEmptyDatabaseFile(path());
        if (!error.isEmpty())
            return;
        auto schema = schemaBefore(step);
        if (tweak)
            tweak(schema);
        Database db("old-fixture");
        if (!db.openPath(path())) {
            error = db.lastError();
            return;
        }
        QStringList seed = {
            "INSERT INTO TNM (TKOD,TUR,KY,ACK) VALUES (17,6,'1','Normal Evlilik')",
            "INSERT INTO TNM (TKOD,TUR,KY,ACK) VALUES (18,6,'2','YABANCI ERKEK')",
            "INSERT INTO TNM (TKOD,TUR,KY,ACK) VALUES (19,6,'3','YABANCI KADIN')",
            "INSERT INTO TNM (TKOD,TUR,KY,ACK) VALUES (21,6,'5','AF YASASI')",
            "INSERT INTO EVLENME (KAYNO,SIRANO,ESOYADI,KSOYADI) VALUES (1,1,'ŞAHİN','IŞIK')",
            "INSERT INTO MERNIS (KAYNO) VALUES (1)",
            "INSERT INTO MERNIS (KAYNO) VALUES (2)",
        };
        // A null ver leaves VER out of the insert, as in a database never stamped; QString() is
        // null, while an empty string would be stamped as ''.
        seed << (ver.isNull() ? QStringLiteral("INSERT INTO TANIM (KURUM) VALUES ('K')")
                              : QStringLiteral("INSERT INTO TANIM (KURUM,VER) VALUES ('K','%1')").arg(ver));
        // MEMUR rows exist only while MEMUR is still the per-record table. Record 1 has officers,
        // KAYNO 0 has no MERNIS row, and record 2's empty MEMAD is expected to reach MERNIS as
        // NULL.
        if (step <= 15002)
            seed << "INSERT INTO MEMUR (KAYNO,MEMAD,MEMSOYAD,MEMGOR,DUZAD,ONAD) VALUES (1,'ÖMER','GÜNEŞ','MEMUR','İLKER','ÇAĞRI')"
                 << "INSERT INTO MEMUR (KAYNO,MEMAD) VALUES (0,'SIFIR')"
                 << "INSERT INTO MEMUR (KAYNO,MEMAD) VALUES (2,'')";
        // Table creation and seed rows go through one call, whose error text becomes the fixture's
        // error.
        error = runStatements(db, createStatements(schema) + seed);
        db.close();
    }
};

QStringList columnsOf(Database &db, const QString &table)
{
    QSqlQuery q(db.db());
    // RDB$FIELD_NAME is a space-padded CHAR, hence TRIM. Ordering by name makes the list
    // comparable with the TableDef overload; a failed query gives an empty list.
    q.prepare("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME=? ORDER BY RDB$FIELD_NAME");
    q.addBindValue(table);
    q.exec();
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// The column names a new database gives the table, sorted as columnsOf reads them.
QStringList columnsOf(const TableDef &td)
{
    QStringList want;
    for (const ColumnDef &c : td.columns)
        want << c.name;
    want.sort();
    return want;
}

// Follows the column to its domain through RDB$FIELD_SOURCE and returns the declared length in
// characters, so VARCHAR(25) gives 25; a missing column or a failed query gives -1.
int charLength(Database &db, const QString &table, const QString &column)
{
    QSqlQuery q(db.db());
    q.prepare("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME=R.RDB$FIELD_SOURCE "
              "WHERE R.RDB$RELATION_NAME=? AND R.RDB$FIELD_NAME=?");
    q.addBindValue(table);
    q.addBindValue(column);
    if (q.exec() && q.next())
        return q.value(0).toInt();
    return -1;
}

// The exact texts the upgrader shows after each step succeeds or fails; the tests compare them
// character for character.
QString success(const char *v) { return QStringLiteral("Veritabanı(%1) Güncellemeleri Başarıyla Yapıldı...").arg(v); }
QString failure(const char *v)
{
    return QStringLiteral("Veritabanı(%1) Güncellemeleri Yapılamadı.\n Program çalışmasında hatalarla karşılaşabilirsiniz..").arg(v);
}
// The step versions in the order they run; versionNumber turns them into 12002 … 21001, the
// numbers schemaBefore compares against.
const QStringList allSteps = {"12.002", "15.001", "15.002", "17.001", "17.002", "18.001", "18.002", "19.001", "20.001", "20.002", "21.001"};

} // namespace

class TestUpgrade : public QObject {
    Q_OBJECT
private slots:
    void versionNumbers_data()
    {
        QTest::addColumn<QString>("ver");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("ok");
        // The rows expect the first two dot parts joined as digits: "15.2" gives 152, not 15002; a
        // third part is ignored; letters give no value.
        QTest::newRow("21.001") << "21.001" << 21001 << true;
        QTest::newRow("15.2") << "15.2" << 152 << true;
        QTest::newRow("0000") << "0000" << 0 << true;
        QTest::newRow("three parts") << "12.002.7" << 12002 << true;
        QTest::newRow("letters") << "abc" << 0 << false;
    }
    void versionNumbers()
    {
        QFETCH(QString, ver);
        QFETCH(int, number);
        QFETCH(bool, ok);
        const auto n = SchemaUpgrader::versionNumber(ver);
        QCOMPARE(n.has_value(), ok);
        if (ok)
            QCOMPARE(*n, number);
    }

    void kodcoz()
    {
        QString a, b, c, d;
        // KODCOZ splits at dots into four parts, the fourth keeping the remainder: "1.2.3.4.5"
        // gives 1, 2, 3, "4.5". Parts with nothing to fill are left empty.
        SchemaUpgrader::KODCOZ("1.2.3.4.5", a, b, c, d);
        QCOMPARE(QStringList({a, b, c, d}), QStringList({"1", "2", "3", "4.5"}));
        SchemaUpgrader::KODCOZ("21.001", a, b, c, d);
        QCOMPARE(QStringList({a, b, c, d}), QStringList({"21", "001", "", ""}));
        SchemaUpgrader::KODCOZ("0000", a, b, c, d);
        QCOMPARE(QStringList({a, b, c, d}), QStringList({"0000", "", "", ""}));
    }

    void currentDatabaseRunsNothing()
    {
        // A freshly built database is current: the outcome is Current, SchemaChecked is set, and
        // nothing is shown.
        test::TempDatabase t;
        QVERIFY(t.ok());
        RecordingMessages msg;
        Session s;
        QCOMPARE(SchemaUpgrader(t.db(), msg).VERKONT(&s), SchemaUpgrader::Outcome::Current);
        QVERIFY(s.SchemaChecked);
        QVERIFY(msg.all().isEmpty());
    }

    void onlyTheLastStep()
    {
        // The schema from before 21001, stamped 20.002, so only the 21.001 step should run.
        OldDatabase old(21001, "20.002");
        QVERIFY2(old.error.isEmpty(), qPrintable(old.error));
        Database db("u1");
        QVERIFY(db.openPath(old.path()));
        RecordingMessages msg;
        Session s;
        QCOMPARE(SchemaUpgrader(db, msg).VERKONT(&s), SchemaUpgrader::Outcome::Upgraded);
        QCOMPARE(msg.all(), QStringList({success("21.001"), QString::fromUtf8(kRestartMessage)}));
        // After an upgrade SchemaChecked stays false, and the restart message follows the step's
        // success.
        QVERIFY(!s.SchemaChecked);
        QVERIFY(columnsOf(db, "EVLENME").contains("EGECTAR"));
        QCOMPARE(SchemaUpgrader(db, msg).readVersion(), QStringLiteral("21.001"));
    }

    void newerDatabaseStops()
    {
        // Step 99999 undoes nothing. The stamp 22.001 is newer than every step, so the result is
        // TooNew, StopRequested is "1" and the stored version is left untouched.
        OldDatabase old(99999, "22.001");
        QVERIFY2(old.error.isEmpty(), qPrintable(old.error));
        Database db("u2");
        QVERIFY(db.openPath(old.path()));
        RecordingMessages msg;
        Session s;
        QCOMPARE(SchemaUpgrader(db, msg).VERKONT(&s), SchemaUpgrader::Outcome::TooNew);
        QCOMPARE(msg.all(), QStringList({QString::fromUtf8(kProgramTooOld)}));
        QCOMPARE(s.StopRequested, QStringLiteral("1"));
        QVERIFY(!s.SchemaChecked);
        QCOMPARE(SchemaUpgrader(db, msg).readVersion(), QStringLiteral("22.001"));
    }

    // With no version every step runs, in order, and the result is the schema
    // a new database has; the officers of the old per-record table move into
    // the notification rows.
    void emptyVersionRunsEveryStep()
    {
        // The oldest schema, with no VER stamped at all.
        OldDatabase old(12002, QString());
        QVERIFY2(old.error.isEmpty(), qPrintable(old.error));
        Database db("u3");
        QVERIFY(db.openPath(old.path()));
        RecordingMessages msg;
        Session s;
        QCOMPARE(SchemaUpgrader(db, msg).VERKONT(&s), SchemaUpgrader::Outcome::Upgraded);
        QStringList expected;
        for (const QString &v : allSteps)
            expected << success(v.toLatin1().constData());
        expected << QString::fromUtf8(kRestartMessage);
        QCOMPARE(msg.all(), expected);

        // The connection may be closed after the upgrade, so it is reopened on the same file
        // before the checks.
        if (!db.isOpen())
            QVERIFY(db.openPath(old.path()));
        for (const TableDef &td : currentSchema())
            QCOMPARE(columnsOf(db, td.name), columnsOf(td));
        // Widths the steps widened: MERNIS.MEMAD from 15 to 25, EVLENME.ENKNO from 10 to 20,
        // TNM.ACK from 20 to 30.
        QCOMPARE(charLength(db, "MERNIS", "MEMAD"), 25);
        QCOMPARE(charLength(db, "EVLENME", "ENKNO"), 20);
        QCOMPARE(charLength(db, "TNM", "ACK"), 30);
        QSqlQuery q(db.db());
        // The officers of MEMUR row 1 end up on MERNIS row 1, and DUZTAR is filled with the day
        // the upgrade ran.
        QVERIFY_SQL(q, exec("SELECT MEMAD, MEMSOYAD, MEMGOR, DUZAD, ONAD, DUZTAR FROM MERNIS WHERE KAYNO=1"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ÖMER"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("GÜNEŞ"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("MEMUR"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("İLKER"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("ÇAĞRI"));
        QCOMPARE(q.value(5).toDate(), QDate::currentDate());
        QVERIFY_SQL(q, exec("SELECT MEMAD FROM MERNIS WHERE KAYNO=2"));
        QVERIFY(q.next());
        QVERIFY(q.value(0).isNull());
        // MEMUR ends up empty, including the KAYNO 0 row that had no MERNIS row to move into.
        QVERIFY_SQL(q, exec("SELECT COUNT(*) FROM MEMUR"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        QVERIFY_SQL(q, exec("SELECT ACK FROM TNM WHERE TKOD=18"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("YABANCI ERKEK İLE EVLİLİK"));
        // Text with Turkish letters in record 1 passes through every step unchanged.
        QVERIFY_SQL(q, exec("SELECT ESOYADI, KSOYADI FROM EVLENME WHERE KAYNO=1"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ŞAHİN"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("IŞIK"));

        db.close();
        // Reopened so that the second VERKONT reads what was stored and must find it Current, with
        // no messages.
        QVERIFY(db.openPath(old.path()));
        msg.clear();
        QCOMPARE(SchemaUpgrader(db, msg).VERKONT(&s), SchemaUpgrader::Outcome::Current);
        QVERIFY(msg.all().isEmpty());
    }

    // From the schema as it stood before any one step, the chain runs that
    // step and every later one, and ends at the schema of a new database.
    void fromEachVersion_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("ver");
        const QStringList before = {"11.001", "12.002", "15.001", "15.002", "17.001", "17.002",
                                    "18.001", "18.002", "19.001", "20.001", "20.002"};
        const int numbers[] = {12002, 15001, 15002, 17001, 17002, 18001, 18002, 19001, 20001, 20002, 21001};
        for (int i = 0; i < 11; ++i)
            QTest::newRow(qPrintable(allSteps[i])) << numbers[i] << before[i];
    }

    void fromEachVersion()
    {
        QFETCH(int, step);
        QFETCH(QString, ver);
        OldDatabase old(step, ver);
        QVERIFY2(old.error.isEmpty(), qPrintable(old.error));
        Database db("each");
        QVERIFY(db.openPath(old.path()));
        RecordingMessages msg;
        // Called here without a Session, since only the outcome and the messages are checked.
        QCOMPARE(SchemaUpgrader(db, msg).VERKONT(), SchemaUpgrader::Outcome::Upgraded);
        QStringList expected;
        for (const QString &v : allSteps)
            if (SchemaUpgrader::versionNumber(v).value() >= step)
                expected << success(v.toLatin1().constData());
        expected << QString::fromUtf8(kRestartMessage);
        QCOMPARE(msg.all(), expected);
        if (!db.isOpen())
            QVERIFY(db.openPath(old.path()));
        QCOMPARE(SchemaUpgrader(db, msg).readVersion(), QStringLiteral("21.001"));
        for (const TableDef &td : currentSchema())
            QCOMPARE(columnsOf(db, td.name), columnsOf(td));
    }

    // A failing step is reported, the chain goes on, and it is not tried
    // again once a later step has stamped its version.
    void failingStepIsSkippedLater()
    {
        // MEMUR.MEMAD gets VARCHAR(30) in place of the VARCHAR(15) that step 19.001 changes, and
        // the expected messages show 19.001 failing.
        OldDatabase old(18001, "17.002", [](std::vector<TableDef> &s) {
            for (auto &t : s)
                if (t.name == u"MEMUR")
                    t.column("MEMAD")->type = "VARCHAR(30)";
        });
        QVERIFY2(old.error.isEmpty(), qPrintable(old.error));
        Database db("u4");
        QVERIFY(db.openPath(old.path()));
        RecordingMessages msg;
        Session s;
        QCOMPARE(SchemaUpgrader(db, msg).VERKONT(&s), SchemaUpgrader::Outcome::Upgraded);
        QCOMPARE(msg.all(), QStringList({success("18.001"), success("18.002"), failure("19.001"), success("20.001"), success("20.002"),
                                         success("21.001"), QString::fromUtf8(kRestartMessage)}));
        if (!db.isOpen())
            QVERIFY(db.openPath(old.path()));
        // 19.001 was rolled back whole: not even its other tables changed.
        QCOMPARE(charLength(db, "TANIM", "ADI"), 15);
        QCOMPARE(charLength(db, "IKAMET", "ECAD"), 50);
        msg.clear();
        // Current on the next run: the 21.001 stamp covers the failed step, so it is not retried.
        QCOMPARE(SchemaUpgrader(db, msg).VERKONT(&s), SchemaUpgrader::Outcome::Current);
        QVERIFY(msg.all().isEmpty());
    }

    void unreadableVersion()
    {
        // "abc" gives no version number, so the result is Unreadable with exactly one message.
        OldDatabase old(99999, "abc");
        QVERIFY2(old.error.isEmpty(), qPrintable(old.error));
        Database db("u5");
        QVERIFY(db.openPath(old.path()));
        RecordingMessages msg;
        Session s;
        QCOMPARE(SchemaUpgrader(db, msg).VERKONT(&s), SchemaUpgrader::Outcome::Unreadable);
        QVERIFY(!s.SchemaChecked);
        QCOMPARE(msg.all().size(), 1);
    }

    void commandLine_data()
    {
        QTest::addColumn<QString>("ver");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("current") << "21.001" << 0 << QStringList();
        QTest::newRow("older") << "20.002" << 0 << QStringList({success("21.001"), QString::fromUtf8(kRestartMessage)});
        // Exit code 0 when the database is current or was upgraded, 3 when it is newer than the
        // program.
        QTest::newRow("newer") << "22.001" << 3 << QStringList({QString::fromUtf8(kProgramTooOld)});
    }

    void commandLine()
    {
        QFETCH(QString, ver);
        QFETCH(int, exitCode);
        QFETCH(QStringList, lines);
        // 20.002 needs the schema from before 21001 for its step to run; the other versions keep
        // the current schema.
        OldDatabase old(ver == "20.002" ? 21001 : 99999, ver);
        QVERIFY2(old.error.isEmpty(), qPrintable(old.error));
        QProcess p;
        // The program is given the directory, not the file.
        p.start(EVL_PROGRAM, {"--upgrade-database", old.dir.path()});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), exitCode);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        QStringList got = out.split('\n');
        // Trailing empty lines are dropped before the comparison.
        while (!got.isEmpty() && got.last().isEmpty())
            got.removeLast();
        // Multi-line messages keep their own line breaks.
        QCOMPARE(got, lines.join('\n').split('\n', Qt::SkipEmptyParts));
    }

    void commandLineMissingDatabase()
    {
        // An empty directory holds no database, so the program must fail and say something on
        // stderr.
        QTemporaryDir dir;
        QProcess p;
        p.start(EVL_PROGRAM, {"--upgrade-database", dir.path()});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY(p.exitCode() != 0);
        QVERIFY(!p.readAllStandardError().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
