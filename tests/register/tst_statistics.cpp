/*
 * Table-driven checks of the statistics helpers: how a code maps to education and residence box
 * texts and to a marital box index, how empty and typed-zero counts are read, and how a completed
 * age in whole years comes from a birth date and a reference day. Each _data slot fills rows that
 * QtTest feeds one at a time to the slot of the same name, which reads the columns back with
 * QFETCH.
 */
#include "Statistics.h"
#include <QtTest>

using namespace evl;

class TestStatistics : public QObject {
    Q_OBJECT
private slots:
    void boxes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("education");
        QTest::addColumn<QString>("residence");
        QTest::newRow("0") << "0" << "Okuma Yazma Bilmiyor" << "";
        QTest::newRow("1") << "1" << "Okuma Yazma Biliyor, Fakat bir okuldan mezun değil" << "İl merkezi";
        QTest::newRow("3") << "3" << "Ortaokul ve Dengi" << "Bucak veya köy";
        QTest::newRow("5") << "5" << "Yüksekokul ve Üniversite" << "";
        QTest::newRow("outside") << "6" << "" << "";
        QTest::newRow("empty") << "" << "" << "";
    }
    void boxes()
    {
        QFETCH(QString, code);
        QFETCH(QString, education);
        QFETCH(QString, residence);
        QCOMPARE(statistics::educationBox(code), education);
        QCOMPARE(statistics::residenceBox(code), residence);
        // An index of zero or more goes with exactly the rows that have an education text, so
        // codes "6" and "" must give a negative index as well as empty texts.
        QCOMPARE(statistics::educationIndex(code) >= 0, !education.isEmpty());
    }
    void counts()
    {
        // Empty text reads as never married and as no children.
        QVERIFY(statistics::neverMarried(""));
        QVERIFY(!statistics::neverMarried("0")); // a typed 0 is an answer
        QVERIFY(statistics::noChildren(""));
        QVERIFY(!statistics::noChildren("0"));
    }

    // Question 6 against the seeded marital-status list (1 BEKAR, 2 EVLİ,
    // 3 BOŞANMIŞ, 4 DUL).
    void maritalBoxes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("box");
        // Box order is not code order: code 4 lands in box 1 ahead of code 3 in box 2, while
        // married, the letter code and empty all get -1.
        QTest::newRow("single") << "1" << 0;
        QTest::newRow("widowed") << "4" << 1;
        QTest::newRow("divorced") << "3" << 2;
        QTest::newRow("married") << "2" << -1;
        QTest::newRow("old letter code") << "B" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void maritalBoxes()
    {
        QFETCH(QString, code);
        QFETCH(int, box);
        QCOMPARE(statistics::maritalIndex(code), box);
    }

    void completedAge_data()
    {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QDate>("on");
        QTest::addColumn<int>("age");
        QTest::newRow("day before birthday") << QDate(1990, 6, 15) << QDate(2024, 6, 14) << 33;
        QTest::newRow("on birthday") << QDate(1990, 6, 15) << QDate(2024, 6, 15) << 34;
        QTest::newRow("day after birthday") << QDate(1990, 6, 15) << QDate(2024, 6, 16) << 34;
        QTest::newRow("earlier month") << QDate(1990, 6, 15) << QDate(2024, 5, 30) << 33;
        QTest::newRow("new year's eve") << QDate(1990, 12, 31) << QDate(2024, 12, 30) << 33;
        // A 29 February birth completes its year on 1 March in a common year: 2000-02-29 is still
        // 22 on 2023-02-28, 23 on 2023-03-01, and 24 on 2024-02-29 itself.
        QTest::newRow("29 February, 28th") << QDate(2000, 2, 29) << QDate(2023, 2, 28) << 22;
        QTest::newRow("29 February, 1 March") << QDate(2000, 2, 29) << QDate(2023, 3, 1) << 23;
        QTest::newRow("29 February, leap year") << QDate(2000, 2, 29) << QDate(2024, 2, 29) << 24;
        QTest::newRow("born that day") << QDate(2024, 6, 15) << QDate(2024, 6, 15) << 0;
        // Either date invalid, or a birth after the reference day, gives -1 instead of an age.
        QTest::newRow("no birth date") << QDate() << QDate(2024, 6, 15) << -1;
        QTest::newRow("no day") << QDate(1990, 6, 15) << QDate() << -1;
        QTest::newRow("birth after the day") << QDate(2025, 1, 1) << QDate(2024, 6, 15) << -1;
    }
    void completedAge()
    {
        QFETCH(QDate, birth);
        QFETCH(QDate, on);
        QFETCH(int, age);
        QCOMPARE(statistics::completedAge(birth, on), age);
    }
};

QTEST_GUILESS_MAIN(TestStatistics)
#include "tst_statistics.moc"
