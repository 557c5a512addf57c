// The three address declaration forms as printed: exported through the
// command's own function, read back with pdftotext, each filled element
// where the form wants it; nine persons run onto a continuation page.
#include "AddressFixture.h"
#include "CommandLine.h"
#include "ExportPdf.h"
#include "PdfChecks.h"
#include <QtTest>

using namespace evl;
using namespace evl::test;

namespace {

// Allowed deviation in mm, applied across and down by every placement check here. checkCentred
// uses it as a straight-line distance between centres.
constexpr double Tolerance = 0.5;

using Page = QList<PdfWord>;

// Margins (left, top) of each form.
QPointF marginOf(const QString &form)
{
    // readPdfWords subtracts these margins, so word boxes come back in the coordinates the tables
    // below use. A margin that is wrong by 5 mm shifts every measured point by 5 mm, ten times the
    // tolerance.
    return form == u"TQRADRES2" ? QPointF(5, 5) : QPointF(10, 10);
}

} // namespace

// initTestCase exports record 7 once per form and keeps its pages. Every slot after it only reads
// the stored words, so the slots do not depend on each other's order.
class TestAddressPdf : public QObject {
    Q_OBJECT

    TempDatabase *m_db = nullptr;
    QString m_settings;
    // The key is the form name. Each value holds one word list per page, the first page first.
    QHash<QString, QList<Page>> m_pages; // form -> pages of record 7

    // A left-aligned text whose first word starts at (left, top).
    static void checkText(const Page &page, const QString &text, double left, double top)
    {
        // Without a width, Spot::of gives a left-aligned spot, so the first word's left edge and
        // its top are compared with (left, top).
        checkPlaced(page, text, Spot::of(left, top), Tolerance);
    }
    // A character centred in its box: its middle within the tolerance of
    // the box's in any direction, and narrower than the box.
    void checkCentred(const Page &page, const QString &ch, QRectF box)
    {
        // With a width and a height, the spot is centred both ways, so the print nearest the box's
        // middle is taken. For "X" in box (121.3, 26.5, 5.7, 4.2), the point wanted is (124.15,
        // 28.6).
        const auto found = nearestText(page, ch, Spot::of(box.left(), box.top(), box.width(), box.height()));
        QVERIFY2(found, qPrintable(QStringLiteral("'%1' is not on the page").arg(ch)));
        const QRectF w = found->first;
        // Unlike checkRun, this takes the word box's centre rather than its top. The width test
        // catches a character that fills or overflows its box.
        QVERIFY2(QLineF(w.center(), box.center()).length() <= Tolerance && w.width() < box.width(),
                 qPrintable(QStringLiteral("'%1' centred at %2, %3 mm (%4 wide); its box's centre is %5, %6")
                                .arg(ch).arg(w.center().x(), 0, 'f', 2).arg(w.center().y(), 0, 'f', 2)
                                .arg(w.width(), 0, 'f', 2).arg(box.center().x()).arg(box.center().y())));
    }
    // Every character of a text in its own box of a group.
    void checkBoxes(const Page &page, const QString &value, QRectF group, int boxes)
    {
        // The group is split into equal boxes. The declarant number's 46.5 mm over 11 boxes gives
        // about 4.227 mm each, so the third digit's box starts near 36.8 + 2 × 4.227 ≈ 45.25.
        const double bw = group.width() / boxes;
        // Characters past the box count are not checked. "ATATÜRK BLV. 5. SOKAK" has 21
        // characters, so only the first 20 are. Spaces are skipped because they print no glyph.
        for (int i = 0; i < qMin<int>(value.size(), boxes); ++i) {
            if (value.at(i).isSpace())
                continue;
            checkCentred(page, QString(value.at(i)), QRectF(group.left() + i * bw, group.top(), bw, group.height()));
            // A failed QVERIFY2 returns only from checkCentred, so this stops the loop, and a
            // misplaced value gives one message instead of one per character.
            if (QTest::currentTestFailed())
                return;
        }
    }

private slots:
    void initTestCase()
    {
        // Every check reads the PDF back, so without the tool the whole test case is skipped.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext is not installed");
        m_db = new TempDatabase;
        QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
        QCOMPARE(prepareInstitution(*m_db), QString());
        QCOMPARE(addRecord(m_db->db(), 7, addressRecord()), QString());
        QCOMPARE(addDeclaration(m_db->db(), 7, fullDeclaration(), 9), QString());
        // Record 9 has no declaration. recordWithoutDeclaration exports it to see the export
        // refused.
        QCOMPARE(addRecord(m_db->db(), 9, addressRecord()), QString()); // no declaration
        m_settings = m_db->writeSettings();
        // Each form goes through the command's own export function with the settings written
        // above. It is then read back page by page, using that form's margins.
        for (const QString form : {"TQRADRES", "TQRADRES1", "TQRADRES2"}) {
            const QString pdf = QDir(m_db->dir()).filePath(form + ".pdf");
            QCOMPARE(exportPdfCommand(exportRecordCommand(form, "7", pdf, m_settings)), 0);
            QString err;
            const QPointF margin = marginOf(form);
            m_pages[form] = readPdfPages(pdf, margin.x(), margin.y(), &err);
            QVERIFY2(!m_pages[form].isEmpty(), qPrintable(err));
            // When EVL_KEEP_PDF is set, it names a directory that receives a copy of each PDF.
            // QFile::copy does not overwrite an existing file there.
            if (qEnvironmentVariableIsSet("EVL_KEEP_PDF"))
                QFile::copy(pdf, qEnvironmentVariable("EVL_KEEP_PDF") + u'/' + form + ".pdf");
        }
    }
    void cleanupTestCase() { delete m_db; }

    void formA_data()
    {
        // Every row has width 0, so each text is checked left-aligned: its first word's left edge
        // and top against the given left and top.
        addTextRows({
            {"form number", "F-2024/17", 166.7, 5.5},
            {"registration year", "2024", 166.7, 15.7},
            {"declarant number", "98765432109", 36.2, 26.9},
            {"declarant name", "ÖMER", 36.2, 31.8},
            {"declarant surname", "IŞIKLI", 36.2, 36.2},
            {"declaration date", "20.05.2024", 100.1, 36.2},
            {"person 1 number", "10000000001", 5.7, 50.7},
            {"person 1 name", "AYŞE", 66.1, 50.7},
            {"person 1 surname", "AKSOY", 127.0, 50.7},
            {"person 2", "BALCI", 127.0, 55.1},
            {"person 3", "CANDAN", 127.0, 59.5},
            {"person 4", "DEMİR", 127.0, 64.2},
            {"person 5", "ERDEM", 127.0, 68.4},
            {"person 6", "FIRAT", 127.0, 72.8},
            {"person 7 number", "10000000007", 5.7, 77.2},
            {"person 7 name", "GÜL", 66.1, 77.2},
            {"person 7 surname", "GÜNEY", 127.0, 77.2},
            {"residence province", "ANKARA", 46.3, 92.2},
            {"other province", "İSTANBUL", 112.9, 92.2},
            {"residence district", "ÇANKAYA", 46.3, 96.9},
            {"other district", "ADALAR", 112.9, 96.9},
            {"residence outer door", "12", 47.0, 125.2},
            {"residence inner door", "3", 69.9, 125.2},
            {"residence moving date", "01.05.2024", 46.7, 130.1},
            {"other moving date", "01.06.2023", 112.4, 130.1},
            {"institution name", "ÇANKAYA", 40.8, 140.2},
            {"remarks", "AÇIKLAMA", 9.0, 174.8},
            {"receipt residence", "KARAKUYU", 5.7, 210.3},
            {"receipt declarant number", "98765432109", 34.2, 232.4},
            {"receipt declarant name", "ÖMER", 34.2, 236.8},
            {"receipt institution", "ÇANKAYA", 129.0, 232.4},
            {"receipt registration date", "21.05.2024", 129.0, 251.8},
        });
    }
    // Runs once per row of formA_data, on the first page only. Persons 8 and 9 are left to
    // ninePersons.
    void formA() { checkTextRow(m_pages["TQRADRES"].first(), Tolerance); }

    void formAMarks()
    {
        const Page &p = m_pages["TQRADRES"].first();
        checkCentred(p, "X", QRectF(121.3, 26.5, 5.7, 4.2));   // "Boş Bir Konuta"
        checkCentred(p, "9", QRectF(121.3, 31.5, 5.7, 4.0));   // persons living at the address
        // The other moving type's box stays empty.
        const QStringList inBox = wordsIn(p, QRectF(178.6, 26.5, 5.5, 4.2));
        QVERIFY2(inBox.isEmpty(), qPrintable(inBox.join(u' ') + " in the other moving type's box"));
    }

    void form2_data()
    {
        addTextRows({
            {"declarant number", "98765432109", 61.3, 34.2},
            {"declarant name", "ÖMER", 26.0, 39.5},
            {"declarant surname", "IŞIKLI", 76.3, 39.2},
            {"phone", "05321112233", 25.4, 49.6},
            {"e-mail", "omer@ornek.com.tr", 80.5, 49.6},
            {"declaration date", "20.05.2024", 165.6, 49.6},
            {"cohabitation number", "12345678901", 6.6, 65.5},
            {"cohabitation name", "GÜLŞEN", 60.9, 65.5},
            {"cohabitation surname", "ÇİLİNGİR", 93.9, 65.5},
            {"person 1 number", "10000000001", 5.7, 80.7},
            {"person 1 name", "AYŞE", 66.1, 80.7},
            {"person 1 surname", "AKSOY", 127.0, 80.7},
            {"person 7 number", "10000000007", 5.7, 107.2},
            {"person 7 surname", "GÜNEY", 127.0, 107.2},
            {"residence moving date", "01.05.2024", 47.0, 126.8},
            {"other moving date", "01.06.2023", 115.5, 126.8},
            {"residence province", "ANKARA", 47.0, 131.9},
            {"other province", "İSTANBUL", 112.9, 131.9},
            {"residence outer door", "12", 47.0, 175.3},
            {"residence inner door", "3", 91.7, 175.3},
            {"institution name", "ÇANKAYA", 40.8, 189.2},
            {"remarks", "AÇIKLAMA", 22.9, 218.7},
            {"receipt residence", "KARAKUYU", 5.7, 244.5},
            {"receipt number", "98765432109", 34.2, 260.6},
            {"receipt name", "ÖMER", 34.2, 265.5},
            {"receipt surname", "IŞIKLI", 34.2, 270.3},
        });
    }
    void form2() { checkTextRow(m_pages["TQRADRES2"].first(), Tolerance); }

    void form2Marks()
    {
        // Same centring check as formAMarks, for the single mark this form carries.
        checkCentred(m_pages["TQRADRES2"].first(), "X", QRectF(48.1, 44.5, 5.7, 4.2));
    }

    void form1Boxes_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QRectF>("group");
        QTest::addColumn<int>("boxes");
        // Each row gives a value, its group's rectangle in mm and its number of boxes. The
        // postcode "06100" is checked digit by digit, so its leading zero must print in the first
        // box.
        const struct { const char *row, *value; double l, t, w, h; int n; } rows[] = {
            {"declarant number", "98765432109", 36.8, 27.3, 46.5, 5.1, 11},
            {"declarant name", "ÖMER", 28.2, 35.5, 57.3, 5.1, 15},
            {"declarant surname", "IŞIKLI", 88.2, 35.5, 57.3, 5.1, 15},
            {"declaration day", "20", 99.7, 41.0, 7.7, 4.6, 2},
            {"declaration month", "05", 110.9, 41.0, 7.3, 4.6, 2},
            {"declaration year", "2024", 121.9, 41.0, 14.6, 4.6, 4},
            {"person 1 number", "10000000001", 5.3, 56.7, 46.5, 4.6, 11},
            {"person 1 name", "AYŞE", 58.4, 56.7, 60.0, 4.6, 15},
            {"person 1 surname", "AKSOY", 125.0, 56.7, 60.0, 4.6, 15},
            {"person 2 surname", "BALCI", 125.0, 61.7, 60.0, 4.6, 15},
            {"person 3 surname", "CANDAN", 125.0, 66.8, 60.0, 4.6, 15},
            {"person 4 surname", "DEMİR", 125.0, 71.9, 60.0, 4.6, 15},
            {"person 5 surname", "ERDEM", 125.0, 76.9, 60.0, 4.6, 15},
            {"person 6 surname", "FIRAT", 125.0, 82.0, 60.0, 4.6, 15},
            {"person 7 number", "10000000007", 5.3, 87.1, 46.5, 4.6, 11},
            {"person 7 surname", "GÜNEY", 125.0, 87.1, 60.0, 4.6, 15},
            {"residence province", "ANKARA", 43.4, 105.2, 71.9, 4.6, 20},
            {"other province", "İSTANBUL", 116.4, 105.2, 71.9, 4.6, 20},
            {"residence district", "ÇANKAYA", 43.4, 110.0, 71.9, 4.6, 20},
            {"residence village", "GÖLBAŞI", 43.4, 114.9, 71.9, 4.6, 20},
            {"residence hamlet", "KARAKUYU", 43.4, 119.9, 71.9, 4.6, 20},
            {"residence quarter", "KIZILAY", 43.4, 124.8, 71.9, 4.6, 20},
            {"residence street, cut at 20", "ATATÜRK BLV. 5. SOKAK", 43.4, 129.6, 71.9, 4.6, 20},
            {"other street", "ÇANKAYA CAD. LALE SK.", 116.4, 129.6, 71.9, 4.6, 20},
            {"residence estate", "GÜNEŞ SİTESİ", 43.4, 136.3, 71.9, 4.6, 20},
            {"other block", "B", 116.4, 141.1, 71.9, 4.6, 20},
            {"residence outer door", "12", 43.4, 146.0, 15.0, 4.6, 4},
            {"residence inner door", "3", 64.8, 146.0, 14.6, 4.6, 4},
            {"other outer door", "7", 116.4, 146.0, 15.0, 4.6, 4},
            {"other inner door", "2", 137.8, 146.0, 14.6, 4.6, 4},
            {"residence postcode with its zero", "06100", 43.4, 151.0, 18.1, 4.6, 5},
            {"other postcode", "35210", 116.4, 151.0, 18.3, 4.6, 5},
            {"moving day", "01", 43.4, 155.9, 7.7, 4.6, 2},
            {"moving month", "05", 54.2, 155.9, 7.3, 4.6, 2},
            {"moving year", "2024", 64.8, 155.9, 14.6, 4.6, 4},
        };
        for (const auto &r : rows)
            QTest::newRow(r.row) << QString::fromUtf8(r.value) << QRectF(r.l, r.t, r.w, r.h) << r.n;
    }
    void form1Boxes()
    {
        QFETCH(QString, value);
        QFETCH(QRectF, group);
        QFETCH(int, boxes);
        // Checks only the first page; the continuation page's boxes are checked in ninePersons.
        checkBoxes(m_pages["TQRADRES1"].first(), value, group, boxes);
    }

    void form1Texts()
    {
        const Page &p = m_pages["TQRADRES1"].first();
        checkText(p, "ÇANKAYA", 43.2, 167.3);   // institution name
        checkText(p, "SEVGİ", 43.2, 172.0);     // the record's preparer
        checkText(p, "AÇIKLAMA", 7.7, 202.6);   // remarks
        // The person count boxes stay empty: nothing but the caption's words there.
        const QStringList inBoxes = wordsIn(p, QRectF(58.4, 41.0, 7.7, 4.6));
        QVERIFY2(inBoxes.isEmpty(), qPrintable(inBoxes.join(u' ') + " in the person count boxes"));
    }

    // Nine persons: seven on the first page, the eighth and ninth in the
    // first rows of a continuation page that repeats the header only.
    void ninePersons_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<double>("row1");
        QTest::addColumn<double>("row2");
        QTest::addColumn<double>("surnameLeft");
        QTest::newRow("form A") << "TQRADRES" << 50.7 << 55.1 << 127.0;
        QTest::newRow("character boxes") << "TQRADRES1" << 56.7 << 61.7 << 125.0;
        QTest::newRow("form 2") << "TQRADRES2" << 80.7 << 85.1 << 127.0;
    }
    void ninePersons()
    {
        QFETCH(QString, form);
        QFETCH(double, row1);
        QFETCH(double, row2);
        QFETCH(double, surnameLeft);
        const QList<Page> &pages = m_pages[form];
        // The nine persons must fill exactly two pages on every form.
        QCOMPARE(pages.size(), 2);
        const bool boxes = form == u"TQRADRES1";
        for (int i = 0; i < 9; ++i) {
            const QString tck = personTckno(i);
            // Persons with index 0 to 6 belong on the first page, and persons 7 and 8 on the
            // second.
            const int page = i < 7 ? 0 : 1;
            if (boxes) {
                // The last digits tell the persons apart.
                const double top = page == 0 ? QList<double>{56.7, 61.7, 66.8, 71.9, 76.9, 82.0, 87.1}[i]
                                             : (i == 7 ? row1 : row2);
                checkBoxes(pages[page], tck, QRectF(5.3, top, 46.5, 4.6), 11);
            } else {
                // The other forms print the number as one word, so it is checked on its own page
                // and must be absent from the other.
                QVERIFY2(hasWord(pages[page], tck), qPrintable(tck));
                QVERIFY2(!hasWord(pages[1 - page], tck), qPrintable(tck + " on the wrong page"));
            }
        }
        if (!boxes) {
            checkText(pages[1], "10000000008", 5.7, row1);
            checkText(pages[1], "HÜR", surnameLeft, row1);
            checkText(pages[1], "10000000009", 5.7, row2);
            checkText(pages[1], "IŞIK", surnameLeft, row2);
        }
        // The continuation page: the header and the persons, nothing of the rest.
        QVERIFY(hasWord(pages[1], "FORMU"));
        QVERIFY(hasWord(pages[1], "KİŞİLERİN"));
        QVERIFY(hasWord(pages[0], "Sayfa") && hasWord(pages[1], "Sayfa"));
        // Words from the body, the address and the receipt must not reach the continuation page.
        for (const char *absent : {"ALINDI", "AÇIKLAMA", "ANKARA", "ÖMER", "KURUM", "Kurum"})
            QVERIFY2(!hasWord(pages[1], QString::fromUtf8(absent)), absent);
        // The character-box form is exempt because form1Boxes expects ANKARA there as separate
        // letters, not as one word.
        QVERIFY(hasWord(pages[0], "ANKARA") || form == u"TQRADRES1");
    }

    void recordWithoutDeclaration_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("form A") << "TQRADRES";
        QTest::newRow("character boxes") << "TQRADRES1";
        QTest::newRow("form 2") << "TQRADRES2";
    }
    void recordWithoutDeclaration()
    {
        QFETCH(QString, form);
        QTemporaryDir dir;
        const QString out = dir.filePath("x.pdf");
        // Exporting record 9 must end with exit code 4 and leave no file behind. The temporary
        // directory is removed when the slot returns.
        QCOMPARE(exportPdfCommand(exportRecordCommand(form, "9", out, m_settings)), 4);
        QVERIFY(!QFile::exists(out));
    }
};

// QTEST_MAIN supplies main, which runs the private slots in order. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestAddressPdf)
#include "tst_address_pdf.moc"
