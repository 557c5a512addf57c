/*
 * Checks the groom's and the bride's age texts and the bride's underage flag against one fixed
 * noon, covering the birthday itself, the days after it, the eighteen-year limit, birth dates
 * after that noon and dates that are not valid.
 */
#include "AgeText.h"
#include <QtTest>

using namespace evl;

class TestAgeText : public QObject {
    Q_OBJECT
private slots:
    void ages_data()
    {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QDateTime>("now");
        // The groom's form writes each unit with no space before it and a dot after the day
        // number, while the bride's form puts a space before every unit and no dot.
        QTest::addColumn<QString>("groom");
        QTest::addColumn<QString>("bride");
        QTest::addColumn<bool>("underage");
        const QDateTime noon(QDate(2026, 6, 15), QTime(12, 0));
        // 20 years hold 7305 days: day 7305 of the scale is 31.12.1919, so on
        // the birthday the year still reads 19.
        QTest::newRow("birthday") << QDate(2006, 6, 15) << noon << "19Yıl -12Ay -31.Gün" << "19 Yıl -12 Ay -31 Gün" << false;
        // One day past the birthday the year turns to 20 and the month and day parts restart at
        // 01.
        QTest::newRow("one day after") << QDate(2006, 6, 14) << noon << "20Yıl -01Ay -01.Gün" << "20 Yıl -01 Ay -01 Gün" << false;
        QTest::newRow("two days after") << QDate(2006, 6, 13) << noon << "20Yıl -01Ay -02.Gün" << "20 Yıl -01 Ay -02 Gün" << false;
        // Seventeen full years sets the underage flag, and eighteen years in the next row clears
        // it, so the limit lies between them.
        QTest::newRow("seventeen") << QDate(2009, 1, 1) << noon << "17Yıl -06Ay -13.Gün" << "17 Yıl -06 Ay -13 Gün" << true;
        QTest::newRow("eighteen") << QDate(2008, 1, 1) << noon << "18Yıl -06Ay -14.Gün" << "18 Yıl -06 Ay -14 Gün" << false;
        // Less than a year ahead: a date in 1899, year 99, no warning.
        QTest::newRow("future") << QDate(2026, 9, 1) << noon << "99Yıl -10Ay -14.Gün" << "99 Yıl -10 Ay -14 Gün" << false;
        // A birth on the day itself also lands in the year 99, like the birth date after noon in
        // the row above, and shows no warning.
        QTest::newRow("born today") << QDate(2026, 6, 15) << noon << "99Yıl -12Ay -30.Gün" << "99 Yıl -12 Ay -30 Gün" << false;
    }

    void ages()
    {
        QFETCH(QDate, birth);
        QFETCH(QDateTime, now);
        QFETCH(QString, groom);
        QFETCH(QString, bride);
        QFETCH(bool, underage);
        QCOMPARE(groomAgeText(birth, now), groom);
        QCOMPARE(brideAgeText(birth, now), bride);
        QCOMPARE(brideUnderage(birth, now), underage);
    }

    void noDateNoText()
    {
        QCOMPARE(groomAgeText(QDate(), QDateTime::currentDateTime()), QString());
        // 30 February is not a valid QDate, so it is treated like a missing date and gives an
        // empty text.
        QCOMPARE(brideAgeText(QDate(2026, 2, 30), QDateTime::currentDateTime()), QString());
        QVERIFY(!brideUnderage(QDate(), QDateTime::currentDateTime()));
    }
};

// No widgets are created, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestAgeText)
#include "tst_agetext.moc"
