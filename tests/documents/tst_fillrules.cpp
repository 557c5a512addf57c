/*
 * Checks the fill helpers in rules, photoRectMm's photo placement in a box, and how a Document
 * refills. The rules cover number-to-words, name and register joins, the dative endings, the
 * officer choice, codes and age parsing. Each *_data slot feeds rows that its matching slot reads
 * with QFETCH. Only freshFillAndBoxes builds a Document, from a JSON layout read into a local
 * subclass, and it fills it twice to see what the second fill resets.
 */
#include "DataModule.h"
#include "Database.h"
#include "Document.h"
#include "FillRules.h"
#include "Renderer.h"
#include "Layout.h"
#include <QtTest>

using namespace evl::doc;

class TestFillRules : public QObject {
    Q_OBJECT
private slots:
    void sayiyaz_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("words");
        // The words run together with each part capitalised. A thousand is "Bin" but a million is
        // "BirMilyon", and zero gives "". Twelve digits are accepted while thirteen, letters or a
        // sign all give "".
        const struct { const char *d, *w; } cases[] = {
            {"15", "OnBeş"}, {"6", "Altı"}, {"1000", "Bin"}, {"1999", "BinDokuzyüzDoksanDokuz"},
            {"2023", "İkiBinYirmiÜç"}, {"100000", "YüzBin"}, {"1000000", "BirMilyon"}, {"0", ""},
            {"11000", "OnBirBin"}, {"1001000", "BirMilyonBirBin"}, {"10", "On"}, {"1", "Bir"},
            {"2000", "İkiBin"}, {"1000000000", "BirMilyar"}, {"30", "Otuz"}, {"06", "Altı"},
            {"1453", "BinDörtyüzElliÜç"}, {"999999999999", "DokuzyüzDoksanDokuzMilyarDokuzyüzDoksanDokuzMilyon"
                                                         "DokuzyüzDoksanDokuzBinDokuzyüzDoksanDokuz"},
            {"2000000", "İkiMilyon"}, {"1000001", "BirMilyonBir"}, {"21000", "YirmiBirBin"},
            // Not numbers the routine accepts
            {"", ""}, {"1234567890123", ""}, {"12a", ""}, {"-5", ""},
        };
        // Rows are named by their digits; the empty input is named "empty".
        for (const auto &c : cases)
            QTest::newRow(c.d[0] ? c.d : "empty") << QString::fromUtf8(c.d) << QString::fromUtf8(c.w);
    }
    void sayiyaz()
    {
        QFETCH(QString, digits);
        QFETCH(QString, words);
        QCOMPARE(rules::SAYIYAZ(digits), words);
    }

    void joins()
    {
        // personName always inserts one space, even when both parts are empty. registerEntry keeps
        // empty parts, so separators stay in place: "12", "", "56" with "-" gives "12--56".
        QCOMPARE(rules::personName("AYŞE", "YILMAZ"), QStringLiteral("AYŞE YILMAZ"));
        QCOMPARE(rules::personName("AYŞE", ""), QStringLiteral("AYŞE "));
        QCOMPARE(rules::personName("", ""), QStringLiteral(" "));
        QCOMPARE(rules::registerEntry("12", "34", "56", " - "), QStringLiteral("12 - 34 - 56"));
        QCOMPARE(rules::registerEntry("12", "", "56", "-"), QStringLiteral("12--56"));
        QCOMPARE(rules::registerEntry("", "", "", " - "), QStringLiteral(" -  - "));
        QCOMPARE(rules::provinceHead("ANKARA"), QStringLiteral("ANKARA İLİ"));
        QCOMPARE(rules::dative("ÇANKAYA İLÇE NÜFUS MÜDÜRLÜĞÜ"), QStringLiteral("ÇANKAYA İLÇE NÜFUS MÜDÜRLÜĞÜ'NE"));
        // Dates print as dd.MM.yyyy. An invalid QVariant and one holding a null QDate both give an
        // empty string.
        QCOMPARE(rules::columnText(QVariant(QDate(2023, 6, 15))), QStringLiteral("15.06.2023"));
        QCOMPARE(rules::columnText(QVariant()), QString());
        QCOMPARE(rules::columnText(QVariant(QMetaType(QMetaType::QDate))), QString());
    }

    void healthCentre_data()
    {
        // A suffix is added only after a capital I ("NA") or İ ("NE"). "OCAĞI" becomes "OCAĞINA",
        // while lowercase endings, other letters, digits and empty names stay unchanged.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("printed");
        QTest::newRow("I") << "ÇANKAYA SAĞLIK OCAĞI" << "ÇANKAYA SAĞLIK OCAĞINA";
        QTest::newRow("İ") << "TOPLUM SAĞLIĞI MERKEZİ" << "TOPLUM SAĞLIĞI MERKEZİNE";
        QTest::newRow("other") << "AİLE HEKİMLİĞİ BİRİMİ 5" << "AİLE HEKİMLİĞİ BİRİMİ 5";
        QTest::newRow("U") << "SAĞLIK KURULU" << "SAĞLIK KURULU";
        QTest::newRow("lower ı") << "sağlık ocağı" << "sağlık ocağı";
        QTest::newRow("lower i") << "merkezi" << "merkezi";
        QTest::newRow("empty") << "" << "";
    }
    void healthCentre()
    {
        QFETCH(QString, name);
        QFETCH(QString, printed);
        QCOMPARE(rules::healthCentreDative(name), printed);
    }

    void officer_data()
    {
        QTest::addColumn<QStringList>("mernis");
        QTest::addColumn<QStringList>("tanim");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        // The three rows show the MERNIS triple used whenever its given name is set, even with an
        // empty title. Without a given name both name and title come from the TANIM triple.
        QTest::newRow("recorded") << QStringList{"ALİ", "KAYA", "EVLENDİRME MEMURU"}
                                  << QStringList{"VELİ", "DEMİR", "BAŞKAN"} << "ALİ KAYA" << "EVLENDİRME MEMURU";
        QTest::newRow("no given name") << QStringList{"", "KAYA", "MEMUR"} << QStringList{"VELİ", "DEMİR", "BAŞKAN"}
                                       << "VELİ DEMİR" << "BAŞKAN";
        QTest::newRow("given name only") << QStringList{"ALİ", "", ""} << QStringList{"VELİ", "DEMİR", "BAŞKAN"}
                                         << "ALİ " << "";
    }
    void officer()
    {
        QFETCH(QStringList, mernis);
        QFETCH(QStringList, tanim);
        QFETCH(QString, name);
        QFETCH(QString, title);
        const auto o = rules::marriageOfficer(mernis[0], mernis[1], mernis[2], tanim[0], tanim[1], tanim[2]);
        QCOMPARE(o.name, name);
        QCOMPARE(o.title, title);
    }

    void codes()
    {
        // The codes are case-sensitive: "e" gives an empty string, not "Evet".
        QCOMPARE(rules::yesNo("E"), QStringLiteral("Evet"));
        QCOMPARE(rules::yesNo("H"), QStringLiteral("Hayır"));
        QCOMPARE(rules::yesNo(""), QString());
        QCOMPARE(rules::yesNo("e"), QString());
        QCOMPARE(rules::boxMark(true), QStringLiteral("X"));
        QCOMPARE(rules::boxMark(false), QString());
    }

    void ageYears_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("years");
        // Only the leading digits are read, with or without a space before "Yıl". "05" gives 5,
        // and text without leading digits gives 0.
        QTest::newRow("bride 17") << "17 Yıl -03 Ay -11 Gün" << 17;
        QTest::newRow("groom 26") << "26Yıl -03Ay -11.Gün" << 26;
        QTest::newRow("leading zero") << "05 Yıl -01 Ay -01 Gün" << 5;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("not a number") << "Yıl" << 0;
        QTest::newRow("one digit then text") << "7 Yıl" << 7;
    }
    void ageYears()
    {
        QFETCH(QString, text);
        QFETCH(int, years);
        QCOMPARE(rules::ageYears(text), years);
    }

    // Photos keep their own size in the box; only larger ones shrink.
    void photoPlacement_data()
    {
        QTest::addColumn<QSizeF>("photoMm");
        QTest::addColumn<QRectF>("expected");
        // The box is 26.0 by 32.6. A 20 by 25 photo keeps its size and is centred: (26 - 20) / 2 =
        // 3.0 across and (32.6 - 25) / 2 = 3.8 down.
        const QRectF box(131.0, 0.9, 26.0, 32.6);
        QTest::newRow("smaller: centred, own size")
            << QSizeF(20.0, 25.0) << QRectF(131.0 + 3.0, 0.9 + 3.8, 20.0, 25.0);
        QTest::newRow("exact") << QSizeF(26.0, 32.6) << box;
        QTest::newRow("twice as large: halved")
            << QSizeF(52.0, 65.2) << box;
        // 52 by 32.6 is scaled by 0.5 to 26 by 16.3, then moved down by (32.6 - 16.3) / 2 = 8.15.
        QTest::newRow("too wide: width fits, centred vertically")
            << QSizeF(52.0, 32.6) << QRectF(131.0, 0.9 + (32.6 - 16.3) / 2, 26.0, 16.3);
    }
    void photoPlacement()
    {
        QFETCH(QSizeF, photoMm);
        QFETCH(QRectF, expected);
        const QRectF r = photoRectMm(QRectF(131.0, 0.9, 26.0, 32.6), photoMm);
        // Each edge is compared within 1e-6, since the expected values come from floating-point
        // sums.
        QVERIFY2(qAbs(r.left() - expected.left()) < 1e-6 && qAbs(r.top() - expected.top()) < 1e-6
                     && qAbs(r.width() - expected.width()) < 1e-6 && qAbs(r.height() - expected.height()) < 1e-6,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height())));
    }

    // The document model: fill blanks what it set last time, restores
    // visibility, and names boxes of a group one by one.
    void freshFillAndBoxes()
    {
        // The layout read's error is kept in layoutProblem so the test can assert it is empty.
        // fillStep sets A, B and HID only on the first fill, so the second fill shows what fill
        // resets by itself.
        struct Doc : Document {
            Doc() : Document("T", Layout::Empty)
            {
                QString error;
                layout::read(*this, R"({"class": "T", "size": 8, "elements": [
                    {"kind": "label", "name": "A", "rect": [0, 0, 10, 4], "fill": true},
                    {"kind": "label", "name": "FIXED", "rect": [0, 5, 10, 4], "text": "Sabit"},
                    {"kind": "boxes", "name": "B", "rect": [10, 10, 4, 4], "boxes": 5, "pitch": 4, "bold": true},
                    {"kind": "label", "name": "HID", "rect": [0, 20, 10, 4], "text": "Gizli", "visible": false}]})",
                             &error);
                layoutProblem = error;
            }
            QString layoutProblem;
            bool first = true;
            void fillStep(const FillContext &) override
            {
                if (first) {
                    set("A", "değer");
                    set("B", "123");
                    setVisible("HID", true);
                }
                first = false;
            }
        } d;
        QCOMPARE(d.layoutProblem, QString());
        QCOMPARE(d.find("B")->pitch, 4.0);
        // boxRect(4) lies four pitches right of the rect's left edge: 10 + 4 × 4 = 26.0.
        QCOMPARE(d.find("B")->boxRect(4).left(), 26.0);
        // A fill context needs a data module only for data texts; none here.
        evl::Database db("unused");
        evl::TFRMDM1 dm(db);
        d.fill(FillContext{dm, {}, {}});
        QCOMPARE(d.text("A"), QStringLiteral("değer"));
        // "123" goes one character per box, B1 to B3. B4 is empty because the text has only three
        // characters, and B6 is past the five boxes.
        QCOMPARE(d.text("B1"), QStringLiteral("1"));
        QCOMPARE(d.text("B3"), QStringLiteral("3"));
        QCOMPARE(d.text("B4"), QString());
        QCOMPARE(d.text("B6"), QString());
        QVERIFY(d.isVisible("HID"));
        // On the second fill fillStep sets nothing. A and B come back empty, FIXED keeps its
        // layout text and HID is hidden again, as the layout says.
        d.fill(FillContext{dm, {}, {}});
        QCOMPARE(d.text("A"), QString());
        QCOMPARE(d.text("B1"), QString());
        QCOMPARE(d.text("FIXED"), QStringLiteral("Sabit"));
        QVERIFY(!d.isVisible("HID"));
    }
};

QTEST_MAIN(TestFillRules)
#include "tst_fillrules.moc"
