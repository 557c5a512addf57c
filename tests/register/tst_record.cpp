/*
 * Tests the marriage record's opening, saving, deleting and age warnings against a temporary
 * database, with a fresh Desk in each test. Desk builds the session, the data module of datasets
 * and the MarriageRecord on top of them, and the tests set dataset values the way the entry screen
 * would, then count rows per table through scalar(). A record spans five tables keyed by KAYNO
 * (EVLENME, BEYAN, IKAMET, MERNIS and ISTAT), and most tests check that they move together: either
 * all written or none. Messages go to RecordingMessages so that the shown texts can be compared
 * exactly.
 */
#include "AgeText.h"
#include "DataModule.h"
#include "MarriageRecord.h"
#include "Messages.h"
#include "Session.h"
#include "TestSupport.h"
#include <QSqlQuery>
#include <QtTest>

using namespace evl;

namespace {
// Returns the first column of the first row as an int; -1 stands for a failed query or a missing
// row, a value no COUNT can give.
int scalar(Database &db, const QString &sql)
{
    QSqlQuery q(db.db());
    // Both a failed exec and an empty result end here before any value is read.
    if (!q.exec(sql) || !q.next())
        return -1;
    return q.value(0).toInt();
}

// Members are built in declaration order: the database, then the session and messages, then the
// data module on the database and the record on top of all three.
struct Desk {
    test::TempDatabase t;
    Session session;
    RecordingMessages msg;
    // The module and the record are held by pointer so they are made after the session is filled;
    // being declared last, they are destroyed before what they refer to.
    std::unique_ptr<TFRMDM1> dm;
    std::unique_ptr<MarriageRecord> rec;

    // The working year defaults to the calendar year; runningNumberFollowsTheWorkingYear passes
    // its own year instead.
    explicit Desk(const QString &year = QString::number(QDate::currentDate().year()))
    {
        session.settings.YIL = year;
        // openNew copies these two codes into MERNIS.ILKOD and ILCEKOD.
        session.ILKOD = "06";
        session.ILCEKOD = "0607";
        dm = std::make_unique<TFRMDM1>(t.db());
        dm->openLookups();
        rec = std::make_unique<MarriageRecord>(*dm, session, msg);
    }
    Database &db() { return t.db(); }
    Dataset &e() { return dm->IBEVLENME; }
    void names(const QString &es, const QString &ea, const QString &ks, const QString &ka)
    {
        e().setValue("ESOYADI", es);
        e().setValue("EADI", ea);
        e().setValue("KSOYADI", ks);
        e().setValue("KADI", ka);
    }
    int rows(const QString &table, int kayno)
    {
        // The number is formatted into the SQL text; callers pass only ints, negative ones
        // included, such as -25535.
        return scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KAYNO=%2").arg(table).arg(kayno));
    }
};
} // namespace

class TestRecord : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Database::prepareEnvironment(); }

    void newRecordDefaults()
    {
        Desk d;
        // TANIM holds the officers and the unit that openNew copies into MERNIS; the empty string
        // returned means every statement succeeded.
        QCOMPARE(d.t.exec({"UPDATE TANIM SET ADI='ALİ',SOY='VELİ',GOR='EVLENDİRME MEMURU',MEMTCK='12345678901',"
                           "DADI='AYŞE',DSOY='KAYA',DGOR='MEMUR',OADI='ONUR',OSOY='ÖZ',OGOR='MÜDÜR',BIRIM='EVLENDİRME BİRİMİ'"}),
                 QString());
        QVERIFY(d.rec->openNew());
        const QDate today = QDate::currentDate();
        Dataset &e = d.e();
        Dataset &m = d.dm->IBMERNIS;
        // openNew puts EVLENME into Insert with a new KAYNO, SIRANO 1 in an empty year and today's
        // dates, leaving NSAAT and the names null.
        QCOMPARE(e.state(), Dataset::State::Insert);
        QCOMPARE(e.value("SIRANO").toInt(), 1);
        QVERIFY(e.value("KAYNO").toInt() > 0);
        QCOMPARE(e.value("KAYTAR").toDate(), today);
        QCOMPARE(e.value("NTARIH").toDate(), today);
        for (const char *c : {"EMHKD", "KMHKD"}) QCOMPARE(e.value(c).toString(), QStringLiteral("1"));
        for (const char *c : {"EDINKD", "KDINKD"}) QCOMPARE(e.value(c).toString(), QStringLiteral("11"));
        for (const char *c : {"EUYKD", "KUYKD"}) QCOMPARE(e.value(c).toString(), QStringLiteral("9980"));
        QVERIFY(e.isNull("NSAAT"));
        QVERIFY(e.isNull("ESOYADI"));
        QCOMPARE(m.value("ILKOD").toString(), QStringLiteral("06"));
        QCOMPARE(m.value("ILCEKOD").toString(), QStringLiteral("0607"));
        QCOMPARE(m.value("EVYTUR").toString(), QStringLiteral("22"));
        QCOMPARE(m.value("ESSOY").toString(), QStringLiteral("H"));
        QCOMPARE(m.value("EVTUR").toString(), QStringLiteral("17"));
        for (const char *c : {"EVTAR", "CKAYTAR", "ONTAR", "DUZTAR"}) QCOMPARE(m.value(c).toDate(), today);
        QCOMPARE(m.value("EMAKAM").toString(), QStringLiteral("EVLENDİRME BİRİMİ"));
        QCOMPARE(m.value("MEMAD").toString(), QStringLiteral("ALİ"));
        QCOMPARE(m.value("MEMSOYAD").toString(), QStringLiteral("VELİ"));
        QCOMPARE(m.value("MEMGOR").toString(), QStringLiteral("EVLENDİRME MEMURU"));
        QCOMPARE(m.value("MEMTCK").toString(), QStringLiteral("12345678901"));
        QCOMPARE(m.value("DUZAD").toString(), QStringLiteral("AYŞE"));
        QCOMPARE(m.value("ONAD").toString(), QStringLiteral("ONUR"));
        QCOMPARE(m.value("ONUNV").toString(), QStringLiteral("MÜDÜR"));
        // Every dependent dataset is in Insert as well, so a save would write a new row in each of
        // their tables.
        for (Dataset *x : d.dm->dependents())
            QCOMPARE(x->state(), Dataset::State::Insert);
        // The record is closed before TANIM changes, and the next openNew reads the new values.
        d.rec->close();

        // A village text makes it rural; kind "K" leaves the officers empty.
        QCOMPARE(d.t.exec({"UPDATE TANIM SET KOY='KARAKÖY', TUR='K'"}), QString());
        QVERIFY(d.rec->openNew());
        // With KOY set, EVYTUR changes from 22 to 23.
        QCOMPARE(m.value("EVYTUR").toString(), QStringLiteral("23"));
        for (const char *c : {"MEMAD", "MEMSOYAD", "DUZAD", "ONAD", "DUZTAR"})
            QVERIFY2(m.isNull(c), c);
        // ONTAR is still today even though the officers are left empty.
        QCOMPARE(m.value("ONTAR").toDate(), today);
        d.rec->close();
    }

    // Numbers run within the working year, whatever the calendar says.
    void runningNumberFollowsTheWorkingYear()
    {
        Desk d("2019");
        // Only the 2019 row counts: its SIRANO 7 gives 8, while the 2020 row with 40 is ignored,
        // even though KAYTAR itself is set to today.
        QCOMPARE(d.t.exec({"INSERT INTO EVLENME (KAYNO,SIRANO,KAYTAR) VALUES (900,7,'2019-05-01')",
                           "INSERT INTO EVLENME (KAYNO,SIRANO,KAYTAR) VALUES (901,40,'2020-01-02')"}),
                 QString());
        QVERIFY(d.rec->openNew());
        QCOMPARE(d.e().value("SIRANO").toInt(), 8);
        QCOMPARE(d.e().value("KAYTAR").toDate(), QDate::currentDate());
        d.rec->close();
        // A new database whose year has no rows starts again at 1.
        Desk fresh("2031");
        QVERIFY(fresh.rec->openNew());
        QCOMPARE(fresh.e().value("SIRANO").toInt(), 1);
        fresh.rec->close();
    }

    void nameChecks_data()
    {
        QTest::addColumn<QStringList>("names"); // ESOYADI EADI KSOYADI KADI
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("column");
        // The first row leaves everything empty and gets the groom's surname message, and the
        // second gets the groom's name before any bride field, so ESOYADI is checked first and
        // EADI next.
        QTest::newRow("groom surname") << QStringList{"", "", "", ""} << kGroomSurnameMissing << kGroomPage << "ESOYADI";
        QTest::newRow("groom name") << QStringList{"A", "", "", ""} << kGroomNameMissing << kGroomPage << "EADI";
        // KADI is filled here, so the bride's surname message is not caused by the bride's name
        // being empty.
        QTest::newRow("bride surname") << QStringList{"A", "B", "", "D"} << kBrideSurnameMissing << kBridePage << "KSOYADI";
        QTest::newRow("bride name") << QStringList{"A", "B", "C", ""} << kBrideNameMissing << kBridePage << "KADI";
    }

    void nameChecks()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, message);
        QFETCH(QString, page);
        QFETCH(QString, column);
        Desk d;
        QVERIFY(d.rec->openNew());
        const int kn = d.rec->kayno();
        d.names(names[0], names[1], names[2], names[3]);
        // A refused save shows exactly one message and reports through failedCheck the page and
        // column that hold the missing field.
        QVERIFY(!d.rec->save());
        QCOMPARE(d.msg.shown, QStringList{message});
        QVERIFY(d.rec->failedCheck().has_value());
        QCOMPARE(d.rec->failedCheck()->page, page);
        QCOMPARE(d.rec->failedCheck()->column, column);
        // Nothing is written in any of the five tables, and EVLENME stays in Insert with what was
        // typed.
        for (const char *t : {"EVLENME", "BEYAN", "IKAMET", "MERNIS", "ISTAT"})
            QCOMPARE(d.rows(t, kn), 0);
        QCOMPARE(d.e().state(), Dataset::State::Insert);
    }

    void saveWritesAllFiveRows()
    {
        Desk d;
        QVERIFY(d.rec->openNew());
        const int kn = d.rec->kayno();
        d.names("   ", "AHMET", "IŞIK", "İPEK"); // blanks count as a name
        d.dm->IBBEYAN.setValue("IZIN", "E");
        d.dm->QRISTAT.setValue("EODKOD", "4");
        // A save that passes the checks shows no message at all.
        QVERIFY(d.rec->save());
        QVERIFY(d.msg.all().isEmpty());
        for (const char *t : {"EVLENME", "BEYAN", "IKAMET", "MERNIS", "ISTAT"})
            QVERIFY2(d.rows(t, kn) == 1, t);
        QCOMPARE(scalar(d.db(), QStringLiteral("SELECT COUNT(*) FROM BEYAN WHERE IZIN='E' AND KAYNO=%1").arg(kn)), 1);
        QCOMPARE(scalar(d.db(), QStringLiteral("SELECT COUNT(*) FROM ISTAT WHERE EODKOD='4' AND KAYNO=%1").arg(kn)), 1);
        // After the save every record dataset is back in Browse.
        for (Dataset *x : d.dm->recordDatasets())
            QCOMPARE(x->state(), Dataset::State::Browse);
    }

    void printPathStoresWithoutNames()
    {
        Desk d;
        QVERIFY(d.rec->openNew());
        const int kn = d.rec->kayno();
        // writePending stores the open record without the name checks of save, and no message is
        // shown.
        QVERIFY(d.rec->writePending());
        QVERIFY(d.msg.all().isEmpty());
        for (const char *t : {"EVLENME", "BEYAN", "IKAMET", "MERNIS", "ISTAT"})
            QCOMPARE(d.rows(t, kn), 1);
        // Typing after a print edits the stored rows.
        d.e().setValue("ESOYADI", "DOĞAN");
        // The second call updates the rows written by the first instead of inserting again, so
        // EVLENME still holds a single row for the number.
        QVERIFY(d.rec->writePending());
        QCOMPARE(scalar(d.db(), QStringLiteral("SELECT COUNT(*) FROM EVLENME WHERE ESOYADI='DOĞAN' AND KAYNO=%1").arg(kn)), 1);
        QCOMPARE(d.rows("EVLENME", kn), 1);
    }

    // A failure in the middle of a save stores nothing and keeps the changes.
    void failedSaveStoresNothing()
    {
        Desk d;
        QVERIFY(d.rec->openNew());
        const int kn = d.rec->kayno();
        d.names("A", "B", "C", "D");
        d.dm->IBMERNIS.setValue("KSOYAD", QString(16, u'Ş')); // one too long
        // The too-long MERNIS value must keep the other four tables empty as well.
        QVERIFY(!d.rec->save());
        QCOMPARE(d.msg.shown.size(), 1);
        QVERIFY(!d.msg.shown.first().isEmpty());
        for (const char *t : {"EVLENME", "BEYAN", "IKAMET", "MERNIS", "ISTAT"})
            QVERIFY2(d.rows(t, kn) == 0, t);
        // The typed values survive the failure: EVLENME is still in Insert and ESOYADI still holds
        // A.
        QCOMPARE(d.e().state(), Dataset::State::Insert);
        QCOMPARE(d.e().value("ESOYADI").toString(), QStringLiteral("A"));
        // After the correction, the same save writes all five rows under the same number.
        d.dm->IBMERNIS.setValue("KSOYAD", "ŞEN");
        QVERIFY(d.rec->save());
        for (const char *t : {"EVLENME", "BEYAN", "IKAMET", "MERNIS", "ISTAT"})
            QVERIFY2(d.rows(t, kn) == 1, t);
    }

    // Old databases hold residence rows with a 16-bit number: a record above
    // 32767 fails whole instead of being stored without its residence.
    void numberBeyondOldResidenceColumn()
    {
        Desk d;
        QCOMPARE(d.t.exec({"DROP TABLE IKAMET"}), QString());
        // IKAMET is rebuilt with a SMALLINT key, and the generator is set to 40000 so that the
        // next number, 40001, does not fit.
        QCOMPARE(d.t.exec({"CREATE TABLE IKAMET (KAYNO SMALLINT NOT NULL, EILKD VARCHAR(2), KILKD VARCHAR(2), "
                           "EILCEKD VARCHAR(4), KILCEKD VARCHAR(4), EMAH VARCHAR(35), KMAH VARCHAR(35), ECAD VARCHAR(50), "
                           "KCAD VARCHAR(50), EKAPI1 VARCHAR(5), KKAPI1 VARCHAR(5), EKAPI2 VARCHAR(5), KKAPI2 VARCHAR(5), "
                           "EADRES VARCHAR(100), KADRES VARCHAR(100), PRIMARY KEY (KAYNO))",
                           "SET GENERATOR GEN_KAYNO TO 40000"}),
                 QString());
        QVERIFY(d.rec->openNew());
        QCOMPARE(d.rec->kayno(), 40001);
        d.names("A", "B", "C", "D");
        d.dm->IBIKAMET.setValue("EMAH", "KIZILAY");
        // The save fails with one message, and EVLENME and BEYAN stay empty too.
        QVERIFY(!d.rec->save());
        QCOMPARE(d.msg.shown.size(), 1);
        QCOMPARE(d.rows("EVLENME", 40001), 0);
        QCOMPARE(d.rows("BEYAN", 40001), 0);
        // 40001 − 65536 gives −25535, the number a 16-bit column would hold if the value wrapped.
        QCOMPARE(d.rows("IKAMET", -25535), 0); // not stored under a wrapped number either
        d.rec->close();
        // Deleting such a record leaves the row of the wrapped number alone.
        QCOMPARE(d.t.exec({"INSERT INTO IKAMET (KAYNO,EMAH) VALUES (-25535,'BAŞKA')",
                           "INSERT INTO EVLENME (KAYNO,SIRANO) VALUES (40001,1)"}),
                 QString());
        QString err;
        // deleteRecord is static and works on the database by number alone, with no record open;
        // err receives the failure text.
        QVERIFY2(MarriageRecord::deleteRecord(d.db(), 40001, &err), qPrintable(err));
        // Deleting 40001 must leave the row under −25535 in place.
        QCOMPARE(d.rows("IKAMET", -25535), 1);
        QCOMPARE(d.rows("EVLENME", 40001), 0);
    }

    // With the normal IKAMET table the same number 40001 is stored.
    void largeNumbersInNewDatabases()
    {
        Desk d;
        QCOMPARE(d.t.exec({"SET GENERATOR GEN_KAYNO TO 40000"}), QString());
        QVERIFY(d.rec->openNew());
        d.names("A", "B", "C", "D");
        QVERIFY(d.rec->save());
        QCOMPARE(d.rows("IKAMET", 40001), 1);
    }

    // A record opened and closed without a save writes nothing, yet its KAYNO is used up.
    void abandonedNewRecordSpendsItsNumber()
    {
        Desk d;
        QVERIFY(d.rec->openNew());
        d.names("A", "B", "C", "D");
        QVERIFY(d.rec->save());
        const int last = d.rec->kayno();
        QVERIFY(d.rec->openNew());
        d.e().setValue("ESOYADI", "VAZGEÇİLDİ");
        d.rec->close();
        QCOMPARE(scalar(d.db(), "SELECT COUNT(*) FROM EVLENME"), 1);
        QVERIFY(d.rec->openNew());
        // The abandoned record took last + 1, so the next one gets last + 2.
        QCOMPARE(d.rec->kayno(), last + 2);
        // SIRANO comes from the stored rows, so the abandoned record's 2 is issued again.
        QCOMPARE(d.e().value("SIRANO").toInt(), 2); // the per-year number is issued again
        d.rec->close();
    }

    void openingRepairsMissingRows()
    {
        Desk d;
        // Record 77 has only its EVLENME and BEYAN rows.
        QCOMPARE(d.t.exec({"INSERT INTO EVLENME (KAYNO,SIRANO,ESOYADI,EMHKD,KMHKD,EDTAR) VALUES (77,1,'ESKİ','B','1','1990-01-01')",
                           "INSERT INTO BEYAN (KAYNO,IZIN) VALUES (77,'E')"}),
                 QString());
        // Opening it puts EVLENME into Edit and shows BEYAN as stored, while the three missing
        // tables go into Insert with KAYNO 77, so that writePending creates them.
        QVERIFY(d.rec->openExisting(77));
        QCOMPARE(d.e().state(), Dataset::State::Edit);
        QCOMPARE(d.dm->IBBEYAN.state(), Dataset::State::Browse);
        QCOMPARE(d.dm->IBBEYAN.value("IZIN").toString(), QStringLiteral("E"));
        for (Dataset *x : {&d.dm->IBIKAMET, &d.dm->IBMERNIS, &d.dm->QRISTAT}) {
            QCOMPARE(x->state(), Dataset::State::Insert);
            QCOMPARE(x->value("KAYNO").toInt(), 77);
        }
        // With EMHKD 'B' and KMHKD '1', only the bride's EVLSAY is enabled.
        QVERIFY(!d.rec->groomEvlsayEnabled());
        QVERIFY(d.rec->brideEvlsayEnabled());
        // EDTAR is set, so the groom's age text is filled on opening.
        QVERIFY(!d.rec->groomAge().isEmpty());
        QVERIFY(d.dm->QRISTAT.isNull("EODKOD"));
        QVERIFY(d.rec->writePending());
        QCOMPARE(d.rows("ISTAT", 77), 1);
        QCOMPARE(d.rows("MERNIS", 77), 1);
        QCOMPARE(d.rows("IKAMET", 77), 1);
        QCOMPARE(d.rows("BEYAN", 77), 1);
    }

    // After the first opening the five rows come in one joined statement:
    // the same values, missing dependent rows made again, a record that is
    // not there still not found, and a table that gained a column read
    // one by one again.
    void laterOpeningsReadTheSameRows()
    {
        Desk d;
        // Record 10 has all five rows with Turkish text and a time; record 11 has only EVLENME and
        // BEYAN.
        QCOMPARE(d.t.exec({"INSERT INTO EVLENME (KAYNO,SIRANO,ESOYADI,EADI,EDTAR,NSAAT) VALUES (10,1,'ŞAHİN','İLKER','1990-02-03','14:30:00')",
                           "INSERT INTO BEYAN (KAYNO,IZIN) VALUES (10,'E')",
                           "INSERT INTO IKAMET (KAYNO,EMAH,KILKD) VALUES (10,'ÇAMLIK','06')",
                           "INSERT INTO MERNIS (KAYNO,ACIK,ILKOD) VALUES (10,'Açıklama ğüşiöç','06')",
                           "INSERT INTO ISTAT (KAYNO) VALUES (10)",
                           "INSERT INTO EVLENME (KAYNO,SIRANO,ESOYADI) VALUES (11,2,'YALNIZ')",
                           "INSERT INTO BEYAN (KAYNO,IZIN) VALUES (11,'H')"}),
                 QString());
        // Lists every column of every record dataset as table.column=value, with NULL in front of
        // nulls, so that the joined read and the single reads can be compared whole.
        auto snapshot = [&d] {
            QStringList out;
            for (Dataset *x : d.dm->recordDatasets())
                for (const QString &c : x->columns())
                    out << QStringLiteral("%1.%2=%3%4").arg(x->table(), c, x->isNull(c) ? "NULL" : "", x->value(c).toString());
            return out;
        };
        QVERIFY(d.rec->openExisting(10));
        // The first opening reads table by table, and lastRecordReadJoined reports which way was
        // taken.
        QVERIFY(!d.dm->lastRecordReadJoined());
        const QStringList first = snapshot();
        QVERIFY(first.contains(QStringLiteral("MERNIS.ACIK=Açıklama ğüşiöç")));
        d.rec->close();

        QVERIFY(d.rec->openExisting(11));
        // Through the join the missing dependent rows of record 11 are again made in Insert with
        // its number.
        QVERIFY(d.dm->lastRecordReadJoined());
        QCOMPARE(d.dm->IBBEYAN.state(), Dataset::State::Browse);
        QCOMPARE(d.dm->IBBEYAN.value("IZIN").toString(), QStringLiteral("H"));
        for (Dataset *x : {&d.dm->IBIKAMET, &d.dm->IBMERNIS, &d.dm->QRISTAT}) {
            QCOMPARE(x->state(), Dataset::State::Insert);
            QCOMPARE(x->value("KAYNO").toInt(), 11);
        }
        d.rec->close();

        QVERIFY(d.rec->openExisting(10));
        QVERIFY(d.dm->lastRecordReadJoined());
        // Reading record 10 through the join gives exactly the values the single reads gave.
        QCOMPARE(snapshot(), first);
        QCOMPARE(d.dm->QREILCE.rowCount(), 0); // the groom's register province is empty
        QVERIFY(d.dm->QRIKKILCE.rowCount() > 0); // the bride's residence is in 06
        d.rec->close();

        // A missing number is still not found through the join: the message names it, and the
        // dependent datasets stay closed.
        QVERIFY(!d.rec->openExisting(4242));
        QVERIFY(d.dm->lastRecordReadJoined());
        QVERIFY(d.msg.shown.value(0).contains("4242"));
        QVERIFY(!d.dm->IBBEYAN.isOpen());

        // Once BEYAN gains a column, the next opening falls back to single reads so YENI is seen,
        // and the opening after that returns to the join with YENI included.
        QCOMPARE(d.t.exec({"ALTER TABLE BEYAN ADD YENI VARCHAR(5)", "UPDATE BEYAN SET YENI='ÖZEL' WHERE KAYNO=10"}), QString());
        QVERIFY(d.rec->openExisting(10));
        QVERIFY(!d.dm->lastRecordReadJoined());
        QCOMPARE(d.dm->IBBEYAN.value("YENI").toString(), QStringLiteral("ÖZEL"));
        d.rec->close();
        QVERIFY(d.rec->openExisting(10));
        QVERIFY(d.dm->lastRecordReadJoined());
        QCOMPARE(d.dm->IBBEYAN.value("YENI").toString(), QStringLiteral("ÖZEL"));
    }

    void unknownRecordOpensNothing()
    {
        Desk d;
        QVERIFY(!d.rec->openExisting(4242));
        QCOMPARE(d.msg.shown.size(), 1);
        QVERIFY(d.msg.shown.first().contains("4242"));
        QVERIFY(!d.rec->isOpen());
        QVERIFY(!d.dm->IBBEYAN.isOpen());
    }

    // A dependent row takes the number of the marriage row it is written with.
    void dependentRowTakesTheCurrentNumber()
    {
        Desk d;
        QCOMPARE(d.t.exec({"INSERT INTO EVLENME (KAYNO,SIRANO) VALUES (10,1)", "INSERT INTO EVLENME (KAYNO,SIRANO) VALUES (11,2)"}),
                 QString());
        Dataset &b = d.dm->IBBEYAN;
        // BEYAN is appended with KAYNO 10 before EVLENME is opened on 11.
        b.setParam("KAYNO", 10);
        QVERIFY(b.open());
        QVERIFY(b.append());
        b.setValue("KAYNO", 10);
        b.setValue("IZIN", "H");
        d.e().setParam("KAYNO", 11);
        QVERIFY(d.e().open());
        // post stores the row under 11, the number of the marriage row open at that moment, and
        // not under the 10 set on it.
        QVERIFY(b.post());
        QCOMPARE(d.rows("BEYAN", 11), 1);
        QCOMPARE(d.rows("BEYAN", 10), 0);
    }

    void deleteRemovesEveryTable()
    {
        Desk d;
        QVERIFY(d.rec->openNew());
        d.names("A", "B", "C", "D");
        QVERIFY(d.rec->save());
        const int kn = d.rec->kayno();
        // ADRES and two KISI rows are added under the same number, along with an unrelated record
        // 5000.
        QCOMPARE(d.t.exec({QStringLiteral("INSERT INTO ADRES (KAYNO) VALUES (%1)").arg(kn),
                           QStringLiteral("INSERT INTO KISI (KAYNO,HARNO,ADI) VALUES (%1,1,'X')").arg(kn),
                           QStringLiteral("INSERT INTO KISI (KAYNO,HARNO,ADI) VALUES (%1,2,'Y')").arg(kn),
                           "INSERT INTO EVLENME (KAYNO,SIRANO) VALUES (5000,9)"}),
                 QString());
        d.rec->close();
        QString err;
        // deleteRecord removes the number from the five record tables and from ADRES and KISI, all
        // KISI rows included, while record 5000 remains.
        QVERIFY2(MarriageRecord::deleteRecord(d.db(), kn, &err), qPrintable(err));
        for (const char *t : {"EVLENME", "BEYAN", "IKAMET", "MERNIS", "ISTAT", "ADRES", "KISI"})
            QVERIFY2(d.rows(t, kn) == 0, t);
        QCOMPARE(d.rows("EVLENME", 5000), 1);
        QVERIFY(MarriageRecord::deleteRecord(d.db(), 0, &err)); // nothing to remove is no error
    }

    void brideWarningOnEveryChange()
    {
        Desk d;
        QVERIFY(d.rec->openNew());
        const QDateTime now = QDateTime::currentDateTime();
        // Each change to KDTAR reruns the age check: 17 years and 40 days, then 17 years and 80
        // days, each show kBrideUnderage again, and 25 years shows nothing.
        d.e().setValue("KDTAR", now.date().addYears(-17).addDays(-40));
        QCOMPARE(d.msg.shown, QStringList{QString::fromUtf8(kBrideUnderage)});
        // The bride's age text starts with the whole years followed by ' Yıl -'.
        QVERIFY(d.rec->brideAge().startsWith("17 Yıl -"));
        d.e().setValue("KDTAR", now.date().addYears(-17).addDays(-80));
        QCOMPARE(d.msg.shown.size(), 2);
        d.e().setValue("KDTAR", now.date().addYears(-25));
        QCOMPARE(d.msg.shown.size(), 2);
        // An emptied date leaves the bride's text as it was, empties the groom's.
        const QString before = d.rec->brideAge();
        d.e().setValue("KDTAR", QVariant());
        QCOMPARE(d.rec->brideAge(), before);
        d.e().setValue("EDTAR", QDate(1990, 1, 1));
        QVERIFY(!d.rec->groomAge().isEmpty());
        d.e().setValue("EDTAR", QVariant());
        // An emptied EDTAR makes the groom's age text empty.
        QCOMPARE(d.rec->groomAge(), QString());
        d.rec->close();
    }
};

// Runs without a window system, since the record is driven only through its datasets.
QTEST_GUILESS_MAIN(TestRecord)
#include "tst_record.moc"
