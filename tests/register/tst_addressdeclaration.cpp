// The address declaration's rules without a window: defaults of a first
// opening, the persons' numbers, all-or-nothing writing, the remarks
// column in both of its types, another record's declaration.
#include "AddressDeclaration.h"
#include "Cp1254.h"
#include "Schema.h"
#include "TestSupport.h"
#include <QSqlQuery>
#include <QtTest>

using namespace evl;
using namespace evl::test;

namespace {

// Binds kn to the first marker and returns the first column of the first row as text. A failure or
// an empty result returns "<error text>", so a comparison prints the driver's reason in place of a
// value.
QString scalar(Database &db, const QString &sql, int kn)
{
    QSqlQuery q(db.db());
    q.prepare(sql);
    q.bindValue(0, kn);
    if (!q.exec() || !q.next())
        return QStringLiteral("<%1>").arg(errorText(q.lastError()));
    return q.value(0).toString();
}

// HARNO of each stored person in the order of their names.
QStringList numbers(Database &db, int kn)
{
    // Sorted by name, so the list does not depend on the order rows were stored. The exec result
    // is not checked; a failed query yields an empty list.
    QSqlQuery q(db.db());
    q.prepare("SELECT ADI, HARNO FROM KISI WHERE KAYNO=? ORDER BY ADI");
    q.bindValue(0, kn);
    q.exec();
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + u'=' + q.value(1).toString();
    return out;
}

// Only sets three columns of the current person row; nothing is stored. It always returns true.
bool typePerson(AddressDeclaration &a, const QString &tck, const QString &name, const QString &surname)
{
    a.IBKISI.setValue("TCKNO", tck);
    a.IBKISI.setValue("ADI", name);
    a.IBKISI.setValue("SOYADI", surname);
    return true;
}

} // namespace

class TestAddressDeclaration : public QObject {
    Q_OBJECT
    TempDatabase *m_t = nullptr;
    // A fixed date, so the BEYTAR default of a first opening can be compared exactly.
    const QDate today{2024, 5, 17};

private slots:
    void initTestCase() { Database::prepareEnvironment(); }
    void init()
    {
        // Each test gets its own temporary database, deleted in cleanup, so no test sees another's
        // rows.
        m_t = new TempDatabase;
        QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    }
    void cleanup() { delete m_t; }

    void firstOpeningDefaultsAndDiscard()
    {
        // Record 7 has no declaration yet: the header opens in Insert with its defaults, and one
        // empty person row opens in Insert too.
        AddressDeclaration a(m_t->db());
        QVERIFY2(a.open(7, today), qPrintable(a.lastError()));
        QCOMPARE(a.IBADRES.state(), Dataset::State::Insert);
        QCOMPARE(a.IBADRES.value("KAYNO").toInt(), 7);
        QCOMPARE(a.IBADRES.value("BEYTAR").toDate(), today);
        QCOMPARE(a.IBADRES.value("BBUL").toString(), "E");
        QCOMPARE(a.IBADRES.value("BBUL1").toString(), "E");
        QCOMPARE(a.IBADRES.value("TSEK").toString(), "B");
        QCOMPARE(a.IBKISI.rowCount(), 1);
        QCOMPARE(a.IBKISI.state(), Dataset::State::Insert);
        QCOMPARE(a.personCounter(), 0);
        a.discard();
        a.close();
        // Discard and close after a first opening leave no ADRES or KISI row behind.
        QCOMPARE(scalar(m_t->db(), "SELECT COUNT(*) FROM ADRES WHERE KAYNO=?", 7), "0");
        QCOMPARE(scalar(m_t->db(), "SELECT COUNT(*) FROM KISI WHERE KAYNO=?", 7), "0");
    }

    void choices_data()
    {
        // An empty text means the code has no choice in that column; "E" is valid for BBUL but not
        // for TSEK.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("groom") << "BBUL" << "E" << "Erkek";
        QTest::newRow("bride") << "BBUL1" << "K" << "Kadın";
        QTest::newRow("empty home") << "TSEK" << "B" << "Boş Konuta";
        QTest::newRow("home with residents") << "TSEK" << "M" << "Mevcut Konuta";
        QTest::newRow("unknown code") << "BBUL" << "X" << "";
        QTest::newRow("moving code is not a person") << "TSEK" << "E" << "";
    }
    void choices()
    {
        QFETCH(QString, column);
        QFETCH(QString, code);
        QFETCH(QString, text);
        QCOMPARE(AddressDeclaration::choiceText(column, code), text);
        // The reverse mapping is checked only for codes that have a text.
        if (!text.isEmpty())
            QCOMPARE(AddressDeclaration::choiceCode(column, text), code);
    }

    // 1, 2, 3; changing person 1 gives it 4; the next new person gets 5.
    void personNumbers()
    {
        AddressDeclaration a(m_t->db());
        QVERIFY(a.open(7, today));
        typePerson(a, "11111111110", "AHMET", "KAYA");
        QVERIFY2(a.addPerson(), qPrintable(a.lastError()));
        typePerson(a, "22222222220", "BERNA", "KAYA");
        QVERIFY(a.addPerson());
        typePerson(a, "33333333330", "CEM", "KAYA");
        // Persons get numbers in the order they were added: 1, 2, 3.
        QVERIFY2(a.save(), qPrintable(a.lastError()));
        QCOMPARE(numbers(m_t->db(), 7), (QStringList{"AHMET=1", "BERNA=2", "CEM=3"}));
        a.close();

        QVERIFY(a.open(7, today));
        QCOMPARE(a.IBADRES.state(), Dataset::State::Edit);
        // On reopening, the counter is the highest stored number, 3.
        QCOMPARE(a.personCounter(), 3);
        // A changed person takes the next number instead of keeping its own: AHMET goes from 1 to
        // 3 + 1 = 4.
        QVERIFY(a.IBKISI.locate("ADI", "AHMET"));
        a.IBKISI.setValue("SOYADI", "KAYA YILMAZ");
        // Moving to another row stores the changed one at once.
        QVERIFY(a.movePerson(a.IBKISI.currentRow() == 0 ? 1 : 0));
        QCOMPARE(numbers(m_t->db(), 7), (QStringList{"AHMET=4", "BERNA=2", "CEM=3"}));
        // The counter now stands at 4, so the next new person gets 5.
        QVERIFY(a.addPerson());
        typePerson(a, "44444444440", "DENİZ", "KAYA");
        QVERIFY(a.save());
        QCOMPARE(numbers(m_t->db(), 7), (QStringList{"AHMET=4", "BERNA=2", "CEM=3", "DENİZ=5"}));

        // A row edited back to what it was is not written again.
        QVERIFY(a.open(7, today));
        QVERIFY(a.IBKISI.locate("ADI", "BERNA"));
        // The value is set back to what was stored, so the save writes nothing and no number
        // changes.
        a.IBKISI.setValue("ADI", "BERNA");
        QVERIFY(a.save());
        QCOMPARE(numbers(m_t->db(), 7), (QStringList{"AHMET=4", "BERNA=2", "CEM=3", "DENİZ=5"}));
    }

    void newDeclarationWithoutPersonsStoresOneEmptyRow()
    {
        AddressDeclaration a(m_t->db());
        QVERIFY(a.open(7, today));
        int persons = -1;
        // persons starts at -1, so the check proves it was set: one empty person row is stored
        // with HARNO 1.
        QVERIFY2(a.writeForPrint(&persons), qPrintable(a.lastError()));
        QCOMPARE(persons, 1);
        QCOMPARE(scalar(m_t->db(), "SELECT COUNT(*) FROM ADRES WHERE KAYNO=?", 7), "1");
        QCOMPARE(scalar(m_t->db(), "SELECT HARNO FROM KISI WHERE KAYNO=? AND ADI IS NULL", 7), "1");
        // The three defaults concatenated: "E", "E", "B".
        QCOMPARE(scalar(m_t->db(), "SELECT BBUL||BBUL1||TSEK FROM ADRES WHERE KAYNO=?", 7), "EEB");
    }

    void untouchedRowLeftInTheGridIsDropped()
    {
        AddressDeclaration a(m_t->db());
        QVERIFY(a.open(7, today));
        typePerson(a, "11111111110", "AHMET", "KAYA");
        QVERIFY(a.addPerson());
        QCOMPARE(a.IBKISI.rowCount(), 2);
        // The second row from addPerson was never typed into, so moving away drops it and only
        // AHMET is stored.
        QVERIFY(a.movePerson(0)); // away from the empty new row
        QCOMPARE(a.IBKISI.rowCount(), 1);
        QVERIFY(a.save());
        QCOMPARE(scalar(m_t->db(), "SELECT COUNT(*) FROM KISI WHERE KAYNO=?", 7), "1");
    }

    void deletionRemovesTheRowAtOnce()
    {
        AddressDeclaration a(m_t->db());
        QVERIFY(a.open(7, today));
        typePerson(a, "11111111110", "AHMET", "KAYA");
        QVERIFY(a.addPerson());
        typePerson(a, "22222222220", "BERNA", "KAYA");
        QVERIFY(a.save());
        QVERIFY(a.open(7, today));
        QVERIFY(a.IBKISI.locate("ADI", "AHMET"));
        // The deletion reaches the database at once; BERNA keeps her number 2.
        QVERIFY2(a.deletePerson(a.IBKISI.currentRow()), qPrintable(a.lastError()));
        QCOMPARE(numbers(m_t->db(), 7), (QStringList{"BERNA=2"}));
        QCOMPARE(a.IBKISI.rowCount(), 1);
        a.discard(); // leaving without saving does not bring it back
        QCOMPARE(numbers(m_t->db(), 7), (QStringList{"BERNA=2"}));
    }

    // A row that cannot be stored stores nothing of the action: neither
    // the other row nor a number.
    void failedWriteStoresNothing_data()
    {
        QTest::addColumn<bool>("personFails");
        QTest::newRow("person too wide") << true;
        QTest::newRow("declaration too wide, after the person") << false;
    }
    void failedWriteStoresNothing()
    {
        // Either the person's SOYADI (30 characters) or the header's FNO (11 digits) exceeds its
        // column.
        QFETCH(bool, personFails);
        AddressDeclaration a(m_t->db());
        QVERIFY(a.open(7, today));
        a.IBADRES.setValue("MAH", "ÇAMLICA");
        a.IBKISI.setValue("ADI", "AYŞE");
        if (personFails)
            a.IBKISI.setValue("SOYADI", QString(30, u'A')); // wider than the column
        else
            a.IBADRES.setValue("FNO", QString(11, u'9'));
        int persons = -1;
        QVERIFY(!a.writeForPrint(&persons));
        QVERIFY(!a.lastError().isEmpty());
        // The failed write leaves the counter at 0, and neither table holds a row for record 7.
        QCOMPARE(a.personCounter(), 0);
        QCOMPARE(scalar(m_t->db(), "SELECT COUNT(*) FROM ADRES WHERE KAYNO=?", 7), "0");
        QCOMPARE(scalar(m_t->db(), "SELECT COUNT(*) FROM KISI WHERE KAYNO=?", 7), "0");
        // What was typed is still there; corrected, it stores with number 1.
        QCOMPARE(a.IBADRES.value("MAH").toString(), "ÇAMLICA");
        // Both datasets still count as modified, so the corrected save writes both of them. AYŞE
        // gets number 1 because the failed write used none.
        QVERIFY(a.IBKISI.isModified() && a.IBADRES.isModified());
        a.IBKISI.setValue("SOYADI", "KAYA");
        a.IBADRES.setValue("FNO", "9");
        QVERIFY2(a.save(), qPrintable(a.lastError()));
        QCOMPARE(numbers(m_t->db(), 7), (QStringList{"AYŞE=1"}));
        QCOMPARE(scalar(m_t->db(), "SELECT MAH FROM ADRES WHERE KAYNO=?", 7), "ÇAMLICA");
    }

    // Two desks on one server: the second desk's new person continues
    // from the first desk's numbers instead of colliding with them.
    void twoDesksThroughAServer()
    {
        FirebirdServer server;
        QVERIFY2(server.ok(), qPrintable(server.error()));
        const QString dir = server.dataDir() + "/DATA";
        QCOMPARE(createDatabase(dir), QString());
        // Two separate connections to the same server database.
        Database deskA("adres-a"), deskB("adres-b");
        QVERIFY2(deskA.openFirebird(server.srv(), dir), qPrintable(deskA.lastError()));
        QVERIFY2(deskB.openFirebird(server.srv(), dir), qPrintable(deskB.lastError()));
        AddressDeclaration a(deskA), b(deskB);
        QVERIFY(a.open(7, today));
        typePerson(a, "11111111110", "AHMET", "KAYA");
        QVERIFY2(a.save(), qPrintable(a.lastError()));
        QVERIFY(a.open(7, today));
        // b opens after AHMET is stored, so it sees him, but it opens before a stores BERNA.
        QVERIFY(b.open(7, today));
        QCOMPARE(b.IBKISI.value("ADI").toString(), "AHMET");
        QVERIFY(a.addPerson());
        typePerson(a, "22222222220", "BERNA", "KAYA");
        QVERIFY(a.save());
        QVERIFY(b.addPerson());
        typePerson(b, "33333333330", "CEM", "KAYA");
        // b's new person gets 3, after BERNA's 2, not the 2 it would take from what it read at
        // opening.
        QVERIFY2(b.save(), qPrintable(b.lastError()));
        QCOMPARE(numbers(deskA, 7), (QStringList{"AHMET=1", "BERNA=2", "CEM=3"}));
        a.close();
        b.close();
    }

    // Another record's declaration opens with its own persons, or none.
    void anotherRecord()
    {
        AddressDeclaration a(m_t->db());
        QVERIFY(a.open(7, today));
        typePerson(a, "11111111110", "AHMET", "KAYA");
        QVERIFY(a.save());
        // Record 8 opens as a first opening with one empty person row, and its numbering starts at
        // 1 on its own.
        QVERIFY(a.open(8, today));
        QCOMPARE(a.IBADRES.state(), Dataset::State::Insert);
        QCOMPARE(a.IBKISI.rowCount(), 1);
        QVERIFY(a.IBKISI.value("ADI").isNull());
        QCOMPARE(a.personCounter(), 0);
        typePerson(a, "55555555550", "ELİF", "TAŞ");
        QVERIFY(a.save());
        QCOMPARE(numbers(m_t->db(), 8), (QStringList{"ELİF=1"}));
        QVERIFY(a.open(7, today));
        QCOMPARE(a.IBKISI.rowCount(), 1);
        // Reopening record 7 shows only its own person.
        QCOMPARE(a.IBKISI.value("ADI").toString(), "AHMET");
        QVERIFY(!AddressDeclaration::exists(m_t->db(), 9));
        QVERIFY(AddressDeclaration::exists(m_t->db(), 8));
        QVERIFY(!a.openStored(9));
        // openStored fails for a record without a declaration, with kNoAddressDeclaration filled
        // with that record number.
        QCOMPARE(a.lastError(), QString::fromUtf8(kNoAddressDeclaration).arg(9));
    }

    void districtTexts()
    {
        AddressDeclaration a(m_t->db());
        QVERIFY(a.open(7, today));
        // Columns without the 1 suffix are read by provinceText(false) and districtText(false);
        // the 1 columns are read by the true variants.
        a.IBADRES.setValue("ILKD", "06");
        a.IBADRES.setValue("ILCEKD", "0607");
        a.IBADRES.setValue("ILKD1", "34");
        a.IBADRES.setValue("ILCEKD1", "3401");
        QCOMPARE(a.provinceText(false), "ANKARA");
        QCOMPARE(a.districtText(false), "ÇANKAYA");
        QCOMPARE(a.provinceText(true), "İSTANBUL");
        QCOMPARE(a.districtText(true), "ADALAR");
        // The residence's district list holds only that province's districts.
        for (int r = 0; r < a.QRILCE.rowCount(); ++r)
            QCOMPARE(a.QRILCE.value(r, "ILKOD").toString(), "06");
        // CADSOK joins CAD and SOK with one space.
        a.IBADRES.setValue("CAD", "ATATÜRK BLV.");
        a.IBADRES.setValue("SOK", "5. SOKAK");
        QCOMPARE(a.IBADRES.value("CADSOK").toString(), "ATATÜRK BLV. 5. SOKAK");
    }

    // DACIK is a text BLOB in a new database and a binary one, holding
    // Windows-1254 text, in a database brought up by the upgrade chain.
    void remarksColumn_data()
    {
        QTest::addColumn<bool>("upgraded");
        QTest::newRow("new database") << false;
        QTest::newRow("upgraded database") << true;
    }
    void remarksColumn()
    {
        QFETCH(bool, upgraded);
        // The upgraded case drops DACIK and adds it again as SUB_TYPE -1, the binary form named in
        // the comment above.
        if (upgraded)
            QCOMPARE(m_t->exec({"ALTER TABLE ADRES DROP DACIK", "ALTER TABLE ADRES\nADD\tDACIK BLOB SUB_TYPE -1 SEGMENT SIZE 80"}),
                     QString());
        // A fresh attach reads the changed column.
        m_t->db().close();
        QVERIFY2(m_t->db().openPath(m_t->file()), qPrintable(m_t->db().lastError()));
        // The check reports a text column only for the new-database form.
        QCOMPARE(AddressDeclaration::remarksColumnIsText(m_t->db()), !upgraded);

        // Turkish letters in both cases, plus a line break, must come back unchanged in either
        // column type.
        const QString text = QStringLiteral("Çiğdem ŞÜKRÜ ığüşöç İİ\nikinci satır");
        AddressDeclaration a(m_t->db());
        QVERIFY(a.open(7, today));
        QCOMPARE(a.remarksAreText(), !upgraded);
        a.IBADRES.setValue("DACIK", text);
        QVERIFY2(a.save(), qPrintable(a.lastError()));
        a.close();
        QVERIFY(a.open(7, today));
        QCOMPARE(a.IBADRES.value("DACIK").toString(), text);
        a.close();

        QSqlQuery q(m_t->db().db());
        QVERIFY(q.exec("SELECT DACIK FROM ADRES WHERE KAYNO=7") && q.next());
        // Raw bytes: the upgraded column holds cp1254::encode(text), the new one holds UTF-8.
        if (upgraded) // the bytes the other desks' programs read
            QCOMPARE(q.value(0).toByteArray(), cp1254::encode(text));
        else
            QCOMPARE(QString::fromUtf8(q.value(0).toByteArray()), text);
    }
};

QTEST_MAIN(TestAddressDeclaration)
#include "tst_addressdeclaration.moc"
