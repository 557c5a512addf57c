// The declaration as printed: exported through the command's own function,
// read back with pdftotext, each filled element where the form wants it.
#include "CommandLine.h"
#include "ExportPdf.h"
#include "PdfChecks.h"
#include "RecordFixture.h"
#include <QtTest>

using namespace evl;
using namespace evl::test;

namespace {

// LeftMargin and TopMargin go to readPdfWords with each exported file. Tolerance is the largest
// difference, in millimetres, allowed between an expected position and the one read back; it is
// the same for every check.
constexpr double LeftMargin = 10.0, TopMargin = 5.0, Tolerance = 0.5;

// Builds on declarationRecord. It adds two photos of different sizes and sets both KEVIZ and EEVIZ
// to "E". KADRES and EADRES hold texts that differ from the street parts, so a check can tell
// which source reached the page. On the ordinary page the KADRES spot shows "BAHÇELİEVLER"; on the
// kind "K" page the same spot shows "KADIN-ADRESİ".
RecordRows printedRecord()
{
    RecordRows r = declarationRecord();
    r.evlenme["KRESIM"] = photo(240, 300);
    r.evlenme["ERESIM"] = photo(600, 800);
    r.beyan["KEVIZ"] = "E";
    r.beyan["EEVIZ"] = "E";
    // The whole ikamet map is replaced, so no address value from declarationRecord survives.
    r.ikamet = {{"KMAH", "BAHÇELİEVLER"}, {"KCAD", "ATATÜRK"}, {"KKAPI2", "12"}, {"KKAPI1", "3"},
                {"KILKD", "06"}, {"KILCEKD", "0607"}, {"EMAH", "ESENTEPE"}, {"ECAD", "GAZİ"},
                {"EKAPI2", "7"}, {"EKAPI1", "2"}, {"EILKD", "34"}, {"EILCEKD", "3401"},
                {"KADRES", "KADIN-ADRESİ"}, {"EADRES", "ERKEK-ADRESİ"}};
    return r;
}

} // namespace

// Exports one record twice in initTestCase, once before and once after the office kind changes.
// Every other slot only reads the two word lists, so the PDFs are made once for all data rows.
class TestDeclarationPdf : public QObject {
    Q_OBJECT

    TempDatabase *m_db = nullptr;
    QString m_settings;
    QList<PdfWord> m_words;     // the ordinary institution's page
    QList<PdfWord> m_wordsK;    // the page of an institution of kind "K"

private slots:
    void initTestCase()
    {
        // Without pdftotext the whole class is skipped before any database is made, so m_db stays
        // nullptr and cleanupTestCase deletes a null pointer.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext is not installed");
        m_db = new TempDatabase;
        QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
        // Record number 7 is the one both exports and most commandErrors rows ask for.
        QVERIFY(addRecord(m_db->db(), 7, printedRecord()).isEmpty());
        QVERIFY(m_db->exec({kOfficeDefinitions}).isEmpty());
        m_settings = m_db->writeSettings();

        QString err;
        const QString pdf = QDir(m_db->dir()).filePath("beyan.pdf");
        // 0 is the success code; commandErrors expects other codes for each failure.
        QCOMPARE(exportPdfCommand(exportRecordCommand("TQRYEVBEY", "7", pdf, m_settings)), 0);
        m_words = readPdfWords(pdf, LeftMargin, TopMargin, &err);
        QVERIFY2(!m_words.isEmpty(), qPrintable(err));
        // Kept for a look at the page: pdftoppm -png -r 80 beyan.pdf
        if (qEnvironmentVariableIsSet("EVL_KEEP_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("EVL_KEEP_PDF"));

        // The update changes every TANIM row. It comes after the first export has been read, so
        // m_words keeps the ordinary page and only m_wordsK shows kind "K".
        QVERIFY(m_db->exec({"UPDATE TANIM SET TUR='K'"}).isEmpty());
        const QString pdfK = QDir(m_db->dir()).filePath("beyan-k.pdf");
        QCOMPARE(exportPdfCommand(exportRecordCommand("TQRYEVBEY", "7", pdfK, m_settings)), 0);
        m_wordsK = readPdfWords(pdfK, LeftMargin, TopMargin, &err);
        QVERIFY2(!m_wordsK.isEmpty(), qPrintable(err));
    }
    void cleanupTestCase() { delete m_db; }

    void filledElements_data()
    {
        // Each row gives an element, the text expected, its left and top, and a fifth number that
        // is 0 except for TUNV and the three "X" marks. TUNV's 66.1 equals the width of the TADSOY
        // line that centredLines checks at the same left.
        addTextRows({
            {"QRLabel110", "ÇANKAYA", 13.2, 24.9, 0},
            {"KUY", "TÜRKİYE", 64.6, 49.5, 0},
            {"KSOYADI", "ÇİLİNGİR", 64.6, 55.3, 0},
            {"KADI", "GÜLŞEN", 64.6, 61.7, 0},
            {"KBABA", "İSMAİL", 64.6, 68.5, 0},
            {"KANA", "ŞÜKRAN", 64.6, 75.2, 0},
            {"KDYER", "ÜSKÜDAR", 64.6, 81.8, 0},
            {"KDYIL", "12.04.1999", 64.6, 88.4, 0},
            {"KMHALI", "BEKAR", 64.6, 94.6, 0},
            {"KDIN", "İSLAM", 64.6, 101.1, 0},
            {"KNKIL", "İSTANBUL", 64.6, 108.1, 0},
            {"KMAHKOY", "KINALIADA", 64.6, 114.3, 0},
            {"EUY", "TÜRKİYE", 123.5, 49.5, 0},
            {"ESOYADI", "IŞIKLI", 123.5, 55.3, 0},
            {"EADI", "ÖMER", 123.5, 61.7, 0},
            {"EBABA", "ĞANİ", 123.5, 68.5, 0},
            {"EANA", "ÜLKÜ", 123.5, 75.2, 0},
            {"EDYER", "ÇORUM", 123.5, 81.8, 0},
            {"EDYIL", "30.08.1995", 123.5, 88.4, 0},
            {"EMHALI", "DUL", 123.5, 94.6, 0},
            {"ENKIL", "ANKARA", 123.5, 108.1, 0},
            {"EMAHKOY", "KIZILAY", 123.5, 114.3, 0},
            {"KNCVYER", "ADALAR", 64.6, 134.5, 0},
            {"KNDN", "KAYIP", 103.8, 134.5, 0},
            {"ENCVYER", "ÇANKAYA", 123.5, 134.5, 0},
            {"KVTAR", "03.02.2015", 64.6, 140.6, 0},
            {"KNKNO", "4711", 90.1, 140.6, 0},
            {"EVTAR", "08.07.2016", 123.5, 140.6, 0},
            {"KIANA", "ŞÜKRAN", 19.4, 168.5, 0},
            {"KIBABA", "İSMAİL", 19.4, 179.7, 0},
            {"KIVASI", "HASAN", 19.2, 190.7, 0},
            {"EIANA", "ÜLKÜ", 100.8, 168.5, 0},
            {"EIBABA", "ĞANİ", 100.8, 179.7, 0},
            {"EIVASI", "İLYAS", 100.8, 190.7, 0},
            {"MAHKEME", "ANKARA", 29.8, 199.8, 0},
            {"TARSAY", "12.01.2024/55", 146.3, 200.0, 0},
            {"DUZTAR", "17.05.2024", 104.7, 205.3, 0},
            {"TUNV", "MÜDÜR", 117.5, 217.4, 66.1},
            {"KADRES", "BAHÇELİEVLER", 13.0, 221.8, 0},
            {"EADRES", "ESENTEPE", 63.9, 221.8, 0},
            {"EVMEMUR", "ÇANKAYA", 56.4, 257.3, 0},
            {"DTAR", "17.05.2024", 56.7, 261.1, 0},
            {"DUZ", "SEVGİ", 56.7, 265.5, 0},
            {"IZBEL1", "X", 123.5, 154.6, 6.8},
            {"QRLabel10", "X", 90.4, 147.4, 6.8},
            {"QRLabel35", "X", 149.5, 147.5, 6.8},
        });
    }
    // Checks only the ordinary page; the kind "K" page is covered by footerOnlyForInstitutionK.
    void filledElements() { checkTextRow(m_words, Tolerance); }

    // Centred texts of several words: the whole line's middle.
    void centredLines_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("width");
        QTest::newRow("title") << QStringList{"EVLENME", "BEYANNAMESİ"} << 13.2 << 7.3 << 73.9;
        QTest::newRow("TADSOY") << QStringList{"KEMAL", "ARSLAN"} << 117.5 << 213.0 << 66.1;
        QTest::newRow("DADSOY") << QStringList{"NURAN", "ŞAHİN"} << 118.2 << 244.7 << 64.8;
    }
    void centredLines()
    {
        QFETCH(QStringList, words);
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(double, width);
        // The expected middle is that of the whole line. For "title" that is 13.2 + 73.9 / 2 =
        // 50.15.
        checkCentredLine(m_words, words, Spot::of(left, top, width), Tolerance);
    }

    void characterBoxes_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("firstLeft");
        QTest::addColumn<double>("lastLeft");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("boxWidth");
        // Each row gives the value, the left of its first and last box, the top, and the box
        // width. The lefts in between are spread evenly by characterBoxes.
        QTest::newRow("KTCKNO") << "12345678901" << 65.2 << 110.0 << 42.0 << 4.2;
        QTest::newRow("ETCKNO") << "98765432109" << 123.3 << 168.2 << 41.9 << 4.2;
        QTest::newRow("KNCSN") << "A12345678" << 68.1 << 104.1 << 127.7 << 3.7;
        QTest::newRow("ENCSN") << "B87654321" << 127.7 << 163.6 << 127.7 << 3.7;
        QTest::newRow("KCILT") << "12" << 64.6 << 68.6 << 121.0 << 3.3;
        QTest::newRow("KASIRA") << "345" << 81.4 << 89.4 << 121.0 << 3.3;
        QTest::newRow("KBSN") << "67" << 102.3 << 106.3 << 121.0 << 3.3;
        QTest::newRow("ECILT") << "1234" << 123.9 << 135.9 << 121.0 << 3.3;
        QTest::newRow("EASIRA") << "56789" << 140.7 << 156.7 << 121.0 << 3.3;
        QTest::newRow("EBSN") << "4321" << 162.1 << 174.1 << 121.0 << 3.3;
    }
    void characterBoxes()
    {
        QFETCH(QString, value);
        QFETCH(double, firstLeft);
        QFETCH(double, lastLeft);
        QFETCH(double, top);
        QFETCH(double, boxWidth);
        // The pitch spreads the characters evenly between the first and last box. KTCKNO has 11
        // digits: (110.0 − 65.2) / 10 = 4.48, so its third digit is expected at 65.2 + 2 × 4.48 =
        // 74.16. A one-character value gets pitch 0, so there is no division by zero.
        const double pitch = value.size() > 1 ? (lastLeft - firstLeft) / (value.size() - 1) : 0;
        for (int i = 0; i < value.size(); ++i) {
            const double left = firstLeft + i * pitch;
            // Each character is looked for on its own in a box whose height is fixed at 4.2.
            checkPlaced(m_words, QString(value.at(i)), Spot::of(left, top, boxWidth, 4.2), Tolerance);
        }
    }

    // On the kind "K" page the date and name sit at 271.6, and the address spots show the KADRES
    // and EADRES texts. The loop checks that the ordinary page has no word whose top is below
    // 270.8. The gap is 0.8, more than Tolerance.
    void footerOnlyForInstitutionK()
    {
        checkPlaced(m_wordsK, "17.05.2024", Spot::of(11.9, 271.6), Tolerance);
        checkPlaced(m_wordsK, "SEVGİ", Spot::of(59.8, 271.6), Tolerance);
        checkPlaced(m_wordsK, "KADIN-ADRESİ", Spot::of(13.0, 221.8), Tolerance);
        checkPlaced(m_wordsK, "ERKEK-ADRESİ", Spot::of(63.9, 221.8), Tolerance);
        for (const PdfWord &w : m_words)
            QVERIFY2(w.mm.top() < 270.8, qPrintable(w.text + " below the certificate"));
    }

    // Every Turkish letter reaches the page as text.
    void turkishLetters()
    {
        // The words are joined into one text. The list mixes record values with fixed form labels
        // such as "Doğum", so both sources are tested.
        const QString page = pageText(m_words);
        for (const char *s : {"ÇİLİNGİR", "GÜLŞEN", "IŞIKLI", "ĞANİ", "ÜLKÜ", "ÖMER", "KADININ", "ERKEĞİN",
                              "Doğum", "Hayır", "Veriyorum", "verdiğimizden", "işlemin", "Ünvanı"})
            QVERIFY2(page.contains(QString::fromUtf8(s)), s);
    }

    void commandErrors_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("kayno");
        QTest::addColumn<bool>("connect");
        QTest::addColumn<int>("code");
        // "yedi" is not a number. The no-connection row is the only one that swaps in its own
        // settings file.
        QTest::newRow("unknown document") << "TQRYBILMEM" << "7" << true << 2;
        QTest::newRow("unknown record") << "TQRYEVBEY" << "999" << true << 4;
        QTest::newRow("no record number") << "TQRYEVBEY" << "yedi" << true << 64;
        QTest::newRow("no connection") << "TQRYEVBEY" << "7" << false << 3;
    }
    void commandErrors()
    {
        QFETCH(QString, document);
        QFETCH(QString, kayno);
        QFETCH(bool, connect);
        QFETCH(int, code);
        // The temporary folder holds the output path and, for the no-connection row, the settings
        // file; both go away when the slot returns.
        QTemporaryDir empty;
        QString settings = m_settings;
        if (!connect) {
            settings = empty.filePath("settings.ini");
            QSettings s(settings, QSettings::IniFormat);
            // VT is written as given; only YOL is chosen to point at a folder with no database.
            s.setValue("YOL", empty.path()); // no database in this folder
            s.setValue("VT", "1");
            s.sync();
        }
        const QString out = empty.filePath("out.pdf");
        QCOMPARE(exportPdfCommand(exportRecordCommand(document, kayno, out, settings)), code);
        // A failed command must leave no output file behind, whatever code it returns.
        QVERIFY(!QFile::exists(out));
    }
};

QTEST_MAIN(TestDeclarationPdf)
#include "tst_declaration_pdf.moc"
