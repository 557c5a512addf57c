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
        QCOMPARE(statistics::educationIndex(code) >= 0, !education.isEmpty());
    }
    void counts()
    {
        QVERIFY(statistics::neverMarried(""));
        QVERIFY(!statistics::neverMarried("0")); // a typed 0 is an answer
        QVERIFY(statistics::noChildren(""));
        QVERIFY(!statistics::noChildren("0"));
    }
};

QTEST_GUILESS_MAIN(TestStatistics)
#include "tst_statistics.moc"
