/*
 * Qt Test cases for Dataset editing and for the TFRMDM1 data module, all run against one temporary
 * register. initTestCase creates that register and inserts one EVLENME row and one MERNIS row with
 * KAYNO 5, whose codes the lookup and list cases resolve. Cases change data through Dataset or the
 * module and then read it back, either from the dataset itself or with plain QSqlQuery. Posted
 * changes stay for the cases that follow. The lookup and district cases cancel their pending edits
 * instead of posting them.
 */
#include "DataModule.h"
#include "Dataset.h"
#include "TestSupport.h"
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

using namespace evl;

class TestDataset : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TempDatabase> t;

private slots:
    void initTestCase()
    {
        // One register serves every case, so rows posted by one case remain for the ones after it.
        t = std::make_unique<test::TempDatabase>();
        QVERIFY2(t->ok(), qPrintable(t->error()));
        // These codes are the ones lookupsShowTexts expects to turn into names, for example EILKD
        // '34' to İSTANBUL and EDINKD '11' to İSLAM.
        QCOMPARE(t->exec({"INSERT INTO EVLENME (KAYNO,SIRANO,EILKD,EILCEKD,EDINKD,EUYKD,EMHKD,EVNED) "
                          "VALUES (5,1,'34','3402','11','9980','1','3')",
                          "INSERT INTO MERNIS (KAYNO,EMESKOD,EVTUR,EVYTUR,ILKOD,ILCEKOD) VALUES (5,3,'18','23','06','0607')"}),
                 QString());
    }

    void editPostCancelByKey()
    {
        Dataset d(t->db(), "D");
        // setParam binds the :KAYNO placeholder, and setTable names KAYNO as the key by which post
        // writes the row back.
        d.setSql("SELECT * FROM EVLENME\nWHERE KAYNO=:KAYNO");
        d.setTable("EVLENME", {"KAYNO"});
        d.setParam("KAYNO", 5);
        QVERIFY2(d.open(), qPrintable(d.lastError()));
        QCOMPARE(d.rowCount(), 1);
        QCOMPARE(d.state(), Dataset::State::Browse);
        // The spy counts fieldChanged emissions; each one carries the field name as its first
        // argument.
        QSignalSpy changed(&d, &Dataset::fieldChanged);
        d.setValue("ESOYADI", "KILIÇ");
        QCOMPARE(d.state(), Dataset::State::Edit);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toString(), QStringLiteral("ESOYADI"));
        d.setValue("ESOYADI", "KILIÇ"); // no change, no signal
        QCOMPARE(changed.count(), 1);
        // cancel drops the pending edit, so the field reads its stored null again.
        d.cancel();
        QVERIFY(d.isNull("ESOYADI"));
        d.setValue("ESOYADI", "KILIÇ");
        d.setValue("EDTAR", QDate(1990, 3, 5));
        QVERIFY2(d.post(), qPrintable(d.lastError()));
        QCOMPARE(d.state(), Dataset::State::Browse);
        // text shows a date as day.month.year with two-digit day and month: 1990-03-05 becomes
        // "05.03.1990".
        QCOMPARE(d.text("EDTAR"), QStringLiteral("05.03.1990"));
        QSqlQuery q(t->db().db());
        QVERIFY_SQL(q, exec("SELECT ESOYADI, EDTAR, SIRANO FROM EVLENME WHERE KAYNO=5"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("KILIÇ"));
        QCOMPARE(q.value(1).toDate(), QDate(1990, 3, 5));
        QCOMPARE(q.value(2).toInt(), 1); // untouched columns stay
        // An emptied text means no value.
        d.setValue("ESOYADI", "");
        // Posting the emptied text must store NULL, not an empty string.
        QVERIFY(d.post());
        QVERIFY_SQL(q, exec("SELECT ESOYADI FROM EVLENME WHERE KAYNO=5"));
        QVERIFY(q.next());
        QVERIFY(q.value(0).isNull());
    }

    void failedWriteKeepsTheRowPending()
    {
        Dataset d(t->db(), "B");
        d.setSql("SELECT * FROM BEYAN\nWHERE KAYNO=:KAYNO");
        d.setTable("BEYAN", {"KAYNO"});
        d.setParam("KAYNO", 6);
        QVERIFY(d.open());
        QVERIFY(d.append());
        d.setValue("KAYNO", 6);
        d.setValue("MAHKEME", QString(31, u'Ç')); // one longer than the column
        // A rejected post keeps the Insert state and the entered values, so one field can be
        // corrected and the row posted again.
        QVERIFY(!d.post());
        QVERIFY(!d.lastError().isEmpty());
        QCOMPARE(d.state(), Dataset::State::Insert);
        d.setValue("MAHKEME", "ANKARA 3. AİLE MAHKEMESİ");
        QVERIFY2(d.post(), qPrintable(d.lastError()));
        // refresh reads the row from the database again, so the check sees what was actually
        // stored.
        QVERIFY(d.refresh());
        QCOMPARE(d.value("MAHKEME").toString(), QStringLiteral("ANKARA 3. AİLE MAHKEMESİ"));
    }

    void lookupsShowTexts()
    {
        TFRMDM1 dm(t->db());
        QVERIFY2(dm.openLookups(), qPrintable(dm.error()));
        // The record datasets are pointed at the KAYNO 5 row inserted by initTestCase.
        dm.setRecordKey(5);
        QVERIFY(dm.IBEVLENME.open());
        QVERIFY(dm.IBMERNIS.open());
        // Each case pairs a calculated field with the text its stored code must show; an empty
        // expected text checks that a field with nothing to resolve reads as empty.
        struct L { Dataset *ds; const char *name; const char *text; };
        const L cases[] = {
            {&dm.IBEVLENME, "EIL", "İSTANBUL"},
            {&dm.IBEVLENME, "EILCE", "ARNAVUTKÖY"},
            {&dm.IBEVLENME, "EDIN", "İSLAM"},
            {&dm.IBEVLENME, "EUYRUK", "TÜRKİYE CUMHURİYETİ"},
            {&dm.IBEVLENME, "EMHAL", "BEKAR"},
            {&dm.IBEVLENME, "EVERNED", "KAYIP"},
            {&dm.IBEVLENME, "KIL", ""},
            {&dm.IBMERNIS, "EMESLEK", "SERBEST MESLEK"},
            {&dm.IBMERNIS, "EVLTUR", "YABANCI ERKEK İLE EVLİLİK"},
            {&dm.IBMERNIS, "EVYERTUR", "Kırsal"},
        };
        for (const L &c : cases)
            QVERIFY2(c.ds->value(QLatin1String(c.name)).toString() == QString::fromUtf8(c.text), c.name);
        // A stored code the list does not have shows nothing and stays stored.
        dm.IBEVLENME.setValue("EDINKD", "99");
        QCOMPARE(dm.IBEVLENME.value("EDIN").toString(), QString());
        QCOMPARE(dm.IBEVLENME.value("EDINKD").toString(), QStringLiteral("99"));
        // The unknown code is cancelled, so the seeded row keeps its stored value.
        dm.IBEVLENME.cancel();
    }

    void districtListsFollowTheirProvinces()
    {
        TFRMDM1 dm(t->db());
        QVERIFY(dm.openLookups());
        dm.setRecordKey(5);
        // All record datasets are opened before IBIKAMET appends a row, so its province fields can
        // drive their district lists.
        for (Dataset *d : dm.recordDatasets())
            QVERIFY(d->open());
        QVERIFY(dm.IBIKAMET.append());
        dm.IBEVLENME.setValue("EILKD", "35");
        // Changing EILKD refilters QREILCE to province 35 and leaves its current row on the last
        // row.
        QVERIFY(dm.QREILCE.rowCount() > 20);
        QCOMPARE(dm.QREILCE.currentRow(), dm.QREILCE.rowCount() - 1);
        for (int r = 0; r < dm.QREILCE.rowCount(); ++r)
            QCOMPARE(dm.QREILCE.value(r, "ILKOD").toString(), QStringLiteral("35"));
        QVERIFY(!dm.QRKILCE.isOpen()); // the bride's list is not touched
        // An empty register province empties the groom's list.
        dm.IBEVLENME.setValue("EILKD", QVariant());
        QCOMPARE(dm.QREILCE.rowCount(), 0);

        dm.IBIKAMET.setValue("EILKD", "06");
        // The Ankara count is kept to show that the following empty province leaves this filter in
        // place.
        const int ankara = dm.QRIKEILCE.rowCount();
        QVERIFY(ankara > 20);
        // An empty residence province keeps the previous filter.
        dm.IBIKAMET.setValue("EILKD", QVariant());
        QCOMPARE(dm.QRIKEILCE.rowCount(), ankara);
        QCOMPARE(dm.QRIKEILCE.value(0, "ILKOD").toString(), QStringLiteral("06"));

        // The common residence list follows MERNIS.ILKOD when the district changes.
        dm.IBMERNIS.setValue("ILKOD", "01");
        // Setting the district after the province refilters QRILCE to province 01, and the
        // calculated ILCE then shows that district's name.
        dm.IBMERNIS.setValue("ILCEKOD", "0101");
        QCOMPARE(dm.QRILCE.value(0, "ILKOD").toString(), QStringLiteral("01"));
        QCOMPARE(dm.IBMERNIS.value("ILCE").toString(), QStringLiteral("ALADAĞ"));
        // Every record dataset is cancelled, so the shared row and the appended residence row are
        // not posted.
        for (Dataset *d : dm.recordDatasets())
            d->cancel();
    }

    void definitionsCalculatedNames()
    {
        TFRMDM1 dm(t->db());
        // TANIM is changed before QRTANIM opens, so the calculated names come from codes 06 and
        // 0607.
        QCOMPARE(t->exec({"UPDATE TANIM SET ILKOD='06', ILCEKOD='0607'"}), QString());
        QVERIFY(dm.QRTANIM.open());
        QCOMPARE(dm.QRTANIM.value("ILADI").toString(), QStringLiteral("ANKARA"));
        QCOMPARE(dm.QRTANIM.value("ILCE").toString(), QStringLiteral("ÇANKAYA"));
        // A province code without a province row shows an empty name.
        QCOMPARE(t->exec({"INSERT INTO TANIM (KURUM,ILKOD) VALUES ('İKİNCİ','99')"}), QString());
        QVERIFY(dm.QRTANIM.open());
        // locate moves to the added row, whose province code has no province row.
        QVERIFY(dm.QRTANIM.locate("ILKOD", "99"));
        QCOMPARE(dm.QRTANIM.value("ILADI").toString(), QString());
        // The extra definitions row is removed so later cases see only the seeded one.
        QCOMPARE(t->exec({"DELETE FROM TANIM WHERE ILKOD='99'"}), QString());
    }

    void codeListsHoldTheirCodes()
    {
        TFRMDM1 dm(t->db());
        QVERIFY(dm.openLookups());
        // Each code list must hold a fixed number of entries from the seed; the province list has
        // all 81.
        QCOMPARE(dm.QRMHAL.rowCount(), 4);
        QCOMPARE(dm.QRSAGOLU.rowCount(), 2);
        // locate finds the entry keyed by a single Turkish letter, and its text must come back
        // intact.
        QVERIFY(dm.QRSAGOLU.locate("KY", QString::fromUtf8("Ö")));
        QCOMPARE(dm.QRSAGOLU.value("ACK").toString(), QString::fromUtf8("ÖLÜ"));
        QCOMPARE(dm.QREVLTUR.rowCount(), 5);
        QCOMPARE(dm.QREVYERTUR.rowCount(), 2);
        QCOMPARE(dm.QROGRDUR.rowCount(), 6);
        QCOMPARE(dm.QRIKM.rowCount(), 3);
        QCOMPARE(dm.QRIL.rowCount(), 81);
    }
};

QTEST_GUILESS_MAIN(TestDataset)
#include "tst_dataset.moc"
