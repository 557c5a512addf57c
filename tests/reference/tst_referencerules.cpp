/*
 * Checks the reference-table rules of reference::, codetables:: and gentan:: directly. The pure
 * helpers are tested through data-driven rows, and the numbering of stored rows on a
 * test::TempDatabase. Each numbering test opens a Dataset on the member's SQL, appends or edits a
 * row, and calls prepareRow or prepareOfficerRow before post. It then reads the stored row back by
 * the code it should have received. A non-empty string from these preparers is a refusal, and the
 * test stops before posting.
 */
#include "CodeTables.h"
#include "Dataset.h"
#include "Passwords.h"
#include "GeneralDefinitions.h"
#include "Passwords.h"
#include "ReferenceRules.h"
#include "Schema.h"
#include "TestSupport.h"
#include <QSqlQuery>
#include <QtTest>

using namespace evl;

// The numbering and checks of the reference tables, on a real database and
// without a window.
class TestReferenceRules : public QObject {
    Q_OBJECT

    QVariant one(test::TempDatabase &t, const QString &sql)
    {
        // Returns the first column of the first row, or an invalid QVariant when the statement
        // fails or yields no row; toString and toInt on that give empty text and 0.
        QSqlQuery q(t.db().db());
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }

private slots:
    void initTestCase() { Database::prepareEnvironment(); }

    void codeReadsAsZero_data()
    {
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<bool>("zero");
        // Null, empty, blank-only text and all-zero numbers or text read as zero; "07" does not,
        // though it starts with a zero, and neither do letters.
        QTest::newRow("null") << QVariant() << true;
        QTest::newRow("empty text") << QVariant(QString()) << true;
        QTest::newRow("blanks") << QVariant(QStringLiteral("  ")) << true;
        QTest::newRow("0") << QVariant(0) << true;
        QTest::newRow("00") << QVariant(QStringLiteral("00")) << true;
        QTest::newRow("7") << QVariant(7) << false;
        QTest::newRow("07") << QVariant(QStringLiteral("07")) << false;
        QTest::newRow("letters") << QVariant(QStringLiteral("AB")) << false;
    }
    void codeReadsAsZero()
    {
        QFETCH(QVariant, code);
        QFETCH(bool, zero);
        QCOMPARE(reference::codeReadsAsZero(code), zero);
    }

    void provinceCodeRule_data()
    {
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<int>("rule");
        // Null and empty are refused here, although codeReadsAsZero counts them as zero; only a
        // typed "0" or "00" renumbers, and any other text is kept.
        QTest::newRow("null is refused") << QVariant() << int(reference::ProvinceCode::Refuse);
        QTest::newRow("empty is refused") << QVariant(QString()) << int(reference::ProvinceCode::Refuse);
        QTest::newRow("0 renumbers") << QVariant(QStringLiteral("0")) << int(reference::ProvinceCode::Renumber);
        QTest::newRow("00 renumbers") << QVariant(QStringLiteral("00")) << int(reference::ProvinceCode::Renumber);
        QTest::newRow("typed stays") << QVariant(QStringLiteral("35")) << int(reference::ProvinceCode::Keep);
        QTest::newRow("text stays") << QVariant(QStringLiteral("K1")) << int(reference::ProvinceCode::Keep);
    }
    void provinceCodeRule()
    {
        QFETCH(QVariant, code);
        QFETCH(int, rule);
        QCOMPARE(int(reference::provinceCodeRule(code)), rule);
    }

    void provinceCodeText_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        // Province codes are two characters: one digit gets a leading zero, 100 cannot fit, and 0
        // gives no text at all.
        QTest::newRow("one digit padded") << 7 << "07";
        QTest::newRow("two digits") << 82 << "82";
        QTest::newRow("does not fit") << 100 << "";
        QTest::newRow("zero") << 0 << "";
    }
    void provinceCodeText()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        QCOMPARE(reference::provinceCodeText(number), text);
    }

    void storeErrorMessage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("key taken") << "-803" << QString::fromUtf8(reference::kCodeTaken);
        QTest::newRow("too long") << "-802" << QString::fromUtf8(reference::kValueTooLong);
        QTest::newRow("required") << "-625" << QString::fromUtf8(reference::kValueRequired);
        QTest::newRow("anything else") << "-901" << QString::fromUtf8(reference::kNotStored);
    }
    void storeErrorMessage()
    {
        QFETCH(QString, code);
        QFETCH(QString, sentence);
        // The sentence depends on the code alone: -803, -802 and -625 each have their own, and any
        // other code falls back to kNotStored.
        const QString m = reference::storeErrorMessage(code, "violation of PRIMARY or UNIQUE KEY constraint");
        // Turkish first, the database's own words after a line break.
        QCOMPARE(m.section(u'\r', 0, 0), sentence);
        // section from index 1 keeps everything after the first carriage return, so the database's
        // text is compared whole.
        QCOMPARE(m.section(u'\r', 1), QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint"));
    }

    // Each member's rule on a stored row: new or changed, code left empty,
    // typed as 0 or typed as a number.
    void memberNumbering_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QVariant>("changeCode"); // the code of the row to change; invalid: a new row
        QTest::addColumn<QVariant>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");      // the code the row is stored with
        QTest::addColumn<QString>("refused");     // or the refusal

        // SOSGUV holds codes 1, 2 and 9, so a generated code is the maximum plus one, 10; the gaps
        // 3 to 8 are not filled.
        const QStringList gaps{"DELETE FROM SOSGUV", "INSERT INTO SOSGUV (SGKOD,SOSGUV) VALUES (1,'A')",
                               "INSERT INTO SOSGUV (SGKOD,SOSGUV) VALUES (2,'B')",
                               "INSERT INTO SOSGUV (SGKOD,SOSGUV) VALUES (9,'C')"};
        const QVariant none;
        QTest::newRow("social security, empty code: above the maximum, gaps kept")
            << "TFRMSOSGUV" << gaps << none << QVariant() << "YENİ" << "10" << "";
        QTest::newRow("social security, typed 0") << "TFRMSOSGUV" << gaps << none << QVariant(0) << "YENİ" << "10" << "";
        QTest::newRow("social security, typed code stays")
            << "TFRMSOSGUV" << gaps << none << QVariant(4) << "YENİ" << "4" << "";
        QTest::newRow("social security, empty table gives 1")
            << "TFRMSOSGUV" << QStringList{"DELETE FROM SOSGUV"} << none << QVariant() << "İLK" << "1" << "";
        // Changing row 2 to 0 renumbers it to 10, so the row being edited gets the same
        // maximum-plus-one rule; its name B is then found under 10.
        QTest::newRow("social security, a row changed to 0 is renumbered")
            << "TFRMSOSGUV" << gaps << QVariant(2) << QVariant(0) << "B" << "10" << "";
        QTest::newRow("nationality, empty code")
            << "TFRMUYRUK" << QStringList{"DELETE FROM UY", "INSERT INTO UY (UYKOD,UY) VALUES (5,'X')"} << none
            << QVariant() << "YENİ UYRUK" << "6" << "";
        QTest::newRow("profession, typed 0")
            << "TFRMMESLEK" << QStringList{"DELETE FROM MESLEK", "INSERT INTO MESLEK (MESKOD,MESLEK) VALUES (3,'X')"}
            << none << QVariant(0) << "YENİ MESLEK" << "4" << "";
        // Religion codes are never generated: a row without a code is refused, as is one without a
        // name.
        QTest::newRow("religion without a code is refused")
            << "TFRMDIN" << QStringList{} << none << QVariant() << "YENİ" << ""
            << QString::fromUtf8(reference::kReligionCodeEmpty);
        QTest::newRow("religion without a name is refused")
            << "TFRMDIN" << QStringList{} << none << QVariant(50) << "" << ""
            << QString::fromUtf8(reference::kReligionNameEmpty);
        QTest::newRow("religion typed code stays") << "TFRMDIN" << QStringList{} << none << QVariant(50) << "YENİ"
                                                   << "50" << "";
        // With the database's default IL rows the next text code is 82. After emptying IL and
        // inserting only '03', it becomes '04', padded to two characters.
        QTest::newRow("province 0 takes the next text code")
            << "TFRMIL" << QStringList{} << none << QVariant("0") << "YENİ İL" << "82" << "";
        QTest::newRow("province 00 takes the next text code")
            << "TFRMIL" << QStringList{} << none << QVariant("00") << "YENİ İL" << "82" << "";
        QTest::newRow("province padded to two characters")
            << "TFRMIL" << QStringList{"DELETE FROM ILCE", "DELETE FROM IL", "INSERT INTO IL (ILKOD,ILADI) VALUES ('03','A')"}
            << none << QVariant("0") << "YENİ İL" << "04" << "";
        QTest::newRow("province typed code stays") << "TFRMIL" << QStringList{} << none << QVariant("90") << "YENİ İL"
                                                   << "90" << "";
        QTest::newRow("province with an empty code is refused")
            << "TFRMIL" << QStringList{} << none << QVariant() << "YENİ İL" << ""
            << QString::fromUtf8(reference::kProvinceCodeEmpty);
    }
    void memberNumbering()
    {
        QFETCH(QString, member);
        QFETCH(QStringList, setup);
        QFETCH(QVariant, changeCode);
        QFETCH(QVariant, typed);
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QFETCH(QString, refused);

        test::TempDatabase t;
        QVERIFY2(t.ok(), qPrintable(t.error()));
        // An empty setup leaves the database's default rows in place.
        if (!setup.isEmpty())
            QCOMPARE(t.exec(setup), QString());
        const codetables::Spec spec = codetables::member(member);
        QCOMPARE(spec.objectName, member);
        Dataset ds(t.db(), "DS");
        ds.setSql(spec.sql);
        ds.setTable(spec.table, {spec.codeColumn});
        QVERIFY(ds.open());
        if (changeCode.isValid()) {
            QVERIFY(ds.locate(spec.codeColumn, changeCode));
            QVERIFY(ds.edit());
        } else {
            QVERIFY(ds.append());
        }
        ds.setValue(spec.codeColumn, typed);
        ds.setValue(spec.nameColumn, name);
        // prepareRow runs before post against the open connection; in the renumbering cases it has
        // to change the row's code, otherwise it returns the refusal text.
        const QString refusal = codetables::prepareRow(spec, ds, t.db().db());
        QCOMPARE(refusal, refused);
        if (!refused.isEmpty())
            return;
        QVERIFY2(ds.post(), qPrintable(ds.lastError()));
        QSqlQuery q(t.db().db());
        // The row is read back by the expected code, bound as text, and its name compared; a row
        // stored under any other code fails at next().
        QVERIFY(q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?").arg(spec.nameColumn, spec.table, spec.codeColumn)));
        q.addBindValue(stored);
        QVERIFY_SQL(q, exec());
        QVERIFY2(q.next(), qPrintable(stored));
        QCOMPARE(q.value(0).toString(), name);
    }

    // A district always belongs to the province beside it; without a code,
    // or before its province has one, it is refused.
    void districtRow_data()
    {
        QTest::addColumn<QVariant>("province");
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QString>("refused");
        QTest::newRow("belongs to the current province") << QVariant("35") << QVariant("3599") << "";
        QTest::newRow("no code") << QVariant("35") << QVariant() << QString::fromUtf8(reference::kDistrictCodeEmpty);
        QTest::newRow("province not stored yet")
            << QVariant() << QVariant("3599") << QString::fromUtf8(reference::kDistrictNoProvince);
    }
    void districtRow()
    {
        QFETCH(QVariant, province);
        QFETCH(QVariant, code);
        QFETCH(QString, refused);
        test::TempDatabase t;
        QVERIFY(t.ok());
        const codetables::Spec spec = codetables::districtSpec();
        Dataset ds(t.db(), "ILCE");
        ds.setSql(spec.sql);
        ds.setParam("IK", "06");
        ds.setTable("ILCE", {"ILKOD", "ILCEKOD"});
        QVERIFY(ds.open());
        QVERIFY(ds.append());
        ds.setValue("ILKOD", "06"); // whatever the row held, the province beside it wins
        ds.setValue("ILCEKOD", code);
        ds.setValue("ILCE", "YENİ İLÇE");
        // The province argument decides, not the row's ILKOD: a given province is written over the
        // 06, and a null one refuses the row even when a district code is present.
        QCOMPARE(codetables::prepareRow(spec, ds, t.db().db(), province), refused);
        if (!refused.isEmpty())
            return;
        QVERIFY2(ds.post(), qPrintable(ds.lastError()));
        // The stored district's ILKOD must equal the province passed to prepareRow, 35, not the 06
        // set on the row.
        QCOMPARE(one(t, "SELECT ILKOD FROM ILCE WHERE ILCEKOD='3599'").toString(), province.toString());
    }

    // Officers: the first is 1; after 1, 2 and 5 the next is 6; a changed
    // officer keeps the number.
    void officerNumbering_data()
    {
        QTest::addColumn<QList<int>>("existing");
        QTest::addColumn<int>("changed");  // number of the officer to change, 0 for a new one
        QTest::addColumn<int>("expected");
        QTest::newRow("empty table") << QList<int>{} << 0 << 1;
        QTest::newRow("after 1, 2, 5") << QList<int>{1, 2, 5} << 0 << 6;
        QTest::newRow("changed keeps its number") << QList<int>{1, 2, 5} << 2 << 2;
    }
    void officerNumbering()
    {
        QFETCH(QList<int>, existing);
        QFETCH(int, changed);
        QFETCH(int, expected);
        test::TempDatabase t;
        QVERIFY(t.ok());
        // MEMUR is emptied and refilled with the given MKAYNO values, each named M followed by its
        // number.
        QStringList setup{"DELETE FROM MEMUR"};
        for (int n : existing)
            setup << QStringLiteral("INSERT INTO MEMUR (MKAYNO,MEMAD) VALUES (%1,'M%1')").arg(n);
        QCOMPARE(t.exec(setup), QString());
        Dataset ds(t.db(), "MEMUR");
        ds.setSql("SELECT * FROM MEMUR");
        ds.setTable("MEMUR", {"MKAYNO"});
        QVERIFY(ds.open());
        if (changed) {
            QVERIFY(ds.locate("MKAYNO", changed));
            QVERIFY(ds.edit());
        } else {
            QVERIFY(ds.append());
        }
        ds.setValue("MEMAD", "YENİ AD");
        // No officer row here is refused. A new one gets the maximum plus one (1 on an empty
        // table, 6 after 1, 2 and 5), and a changed one keeps its MKAYNO.
        QCOMPARE(codetables::prepareOfficerRow(ds, t.db().db()), QString());
        QVERIFY2(ds.post(), qPrintable(ds.lastError()));
        QCOMPARE(one(t, QStringLiteral("SELECT MEMAD FROM MEMUR WHERE MKAYNO=%1").arg(expected)).toString(),
                 QStringLiteral("YENİ AD"));
        // The count rises by one only for a new officer, so an edit that inserted a row would fail
        // here.
        QCOMPARE(one(t, "SELECT COUNT(*) FROM MEMUR").toInt(), int(existing.size()) + (changed ? 0 : 1));
    }

    void workingYear_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<bool>("valid");
        // Only exactly four digits pass; three digits, an empty text and letters are all rejected.
        QTest::newRow("four digits") << "2027" << true;
        QTest::newRow("three digits") << "202" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters") << "20a7" << false;
    }
    void workingYear()
    {
        QFETCH(QString, year);
        QFETCH(bool, valid);
        QCOMPARE(gentan::workingYearValid(year), valid);
    }

    // The built-in administrator's password: default in a new database,
    // no longer once changed; passwords the column cannot hold are refused
    // and nothing is stored.
    void adminPassword_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<bool>("stillDefault");
        QTest::newRow("changed") << "9x7" << "" << false;
        // Six characters are already too long. Both refusals must leave the default password in
        // place, so nothing was stored.
        QTest::newRow("too long") << "123456" << QString::fromUtf8(kPasswordTooLong) << true;
        QTest::newRow("empty") << "" << QString::fromUtf8(gentan::kPasswordEmpty) << true;
    }
    void adminPassword()
    {
        QFETCH(QString, password);
        QFETCH(QString, problem);
        QFETCH(bool, stillDefault);
        test::TempDatabase t;
        QVERIFY(t.ok());
        QString error;
        // A fresh database reports the default password and leaves the error text empty.
        QVERIFY(gentan::adminHasDefaultPassword(t.db().db(), &error));
        QCOMPARE(error, QString());
        QCOMPARE(gentan::changePassword(t.db().db(), "DURV", password), problem);
        QCOMPARE(gentan::adminHasDefaultPassword(t.db().db(), &error), stillDefault);
        if (problem.isEmpty())
            QCOMPARE(SIFRELE("2", one(t, "SELECT PSSWD FROM USERS WHERE USR='DURV'").toString()), password);
    }

    void changePasswordOfMissingUser()
    {
        test::TempDatabase t;
        QVERIFY(t.ok());
        // An unknown user name yields kNoAdminUser rather than an empty result.
        QCOMPARE(gentan::changePassword(t.db().db(), "YOK", "1"), QString::fromUtf8(gentan::kNoAdminUser));
    }
};

// QTEST_GUILESS_MAIN suffices because no test here creates a window.
QTEST_GUILESS_MAIN(TestReferenceRules)
#include "tst_referencerules.moc"
