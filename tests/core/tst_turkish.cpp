/*
 * Checks the tr:: helpers: Turkish case mapping with dotted and dotless i, prefix matching that
 * ignores case but not letters, search keys, and date and time text.
 */
#include "Turkish.h"
#include <QtTest>

using namespace evl;

class TestTurkish : public QObject {
    Q_OBJECT
private slots:
    void caseRules_data()
    {
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::newRow("dotted i") << "istanbul" << "İSTANBUL";
        QTest::newRow("dotless i") << "ılgaz" << "ILGAZ";
        QTest::newRow("both") << "ışık" << "IŞIK";
        QTest::newRow("others") << "çğöşü" << "ÇĞÖŞÜ";
        QTest::newRow("plain") << "ankara" << "ANKARA";
    }
    // Each pair must map both ways, and startsWith must match across case; "İSTANBUL" starts with
    // "ist" and "istanbul" starts with "İS".
    void caseRules()
    {
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QCOMPARE(tr::upper(lower), upper);
        QCOMPARE(tr::lower(upper), lower);
        QVERIFY(tr::startsWith(upper, lower.left(3)));
        QVERIFY(tr::startsWith(lower, upper.left(2)));
    }

    void prefixIsNotLooser()
    {
        QVERIFY(!tr::startsWith("ISIK", "ış")); // I/ı and S/ş differ
        QVERIFY(!tr::startsWith("İNCE", "ı"));
        QVERIFY(!tr::startsWith("AB", "ABC"));
        // An empty prefix matches any string.
        QVERIFY(tr::startsWith("ABC", ""));
    }

    // Keys agree across Turkish case pairs but keep s/ş and o/ö apart.
    void searchKeys()
    {
        QCOMPARE(tr::searchKey("işık"), tr::searchKey("IŞIK"));
        QCOMPARE(tr::searchKey("ılgaz"), tr::searchKey("ILGAZ"));
        QCOMPARE(tr::searchKey("istanbul"), tr::searchKey("İSTANBUL"));
        QVERIFY(tr::searchKey("isik") != tr::searchKey("IŞIK"));
        QVERIFY(tr::searchKey("öz") != tr::searchKey("OZ"));
    }

    void dates()
    {
        QCOMPARE(tr::date(QDate(2026, 3, 5)), QStringLiteral("05.03.2026"));
        QCOMPARE(tr::date(QDate()), QString());
        // parseDate accepts "/" separators and one-digit day and month; it rejects an impossible
        // date and the blank input mask.
        QCOMPARE(tr::parseDate("05/03/2026"), QDate(2026, 3, 5));
        QCOMPARE(tr::parseDate("5.3.2026"), QDate(2026, 3, 5));
        QVERIFY(!tr::parseDate("31.02.2026").isValid());
        QVERIFY(!tr::parseDate("  .  .    ").isValid());
        QCOMPARE(tr::time(QTime(9, 5)), QStringLiteral("09:05"));
    }
};

QTEST_GUILESS_MAIN(TestTurkish)
#include "tst_turkish.moc"
