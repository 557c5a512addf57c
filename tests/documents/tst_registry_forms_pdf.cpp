// The registry paperwork as printed: each form exported through the
// command's own function, read back with pdftotext and pdfinfo; every
// placed text where the form wants it, on one page of the right size.
#include "CommandLine.h"
#include "ExportPdf.h"
#include "PdfChecks.h"
#include "RegistryRecord.h"
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace evl;
using namespace evl::test;

namespace {

// Allowed deviation between where a text lands and the box its data row gives, in the same units
// as the boxes; every placed() row passes it unchanged to checkPlaced.
constexpr double Tolerance = 0.5;

// One exported PDF as read back: the words found on its printable area, the first page's size in
// points from pdfinfo, the page count and any read-back error.
struct Page {
    QList<PdfWord> words; // on the printable area
    QSizeF sizePt;
    // Stays 0 when pdfinfo fails or prints no "Pages:" line, so a bad read fails the one-page
    // check instead of passing it.
    int pages = 0;
    QString error;
    // Joined page text, used by the substring checks (Turkish letters, addressee line, blank
    // report).
    QString all() const { return pageText(words); }
};

// Runs a tool and returns its standard output as UTF-8. On a timeout, a failed start or a nonzero
// exit it writes the program name and its stderr to *error and returns an empty string, so the
// caller's parsing simply finds nothing. error must not be null.
QString run(const QString &program, const QStringList &args, QString *error)
{
    QProcess p;
    p.start(program, args);
    // Waits at most 30000 ms; exitCode() is consulted only after the process has finished.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        *error = program + u' ' + QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// `left`/`top` are the form's margins in mm.
Page readPdf(const QString &pdf, double left, double top)
{
    Page page;
    page.words = readPdfWords(pdf, left, top, &page.error);
    // pdfinfo runs even when reading the words failed; if pdfinfo also fails, its message replaces
    // the earlier one in page.error.
    const QString info = run("pdfinfo", {pdf}, &page.error);
    // Static so both patterns are compiled once for all exports. For a line such as "Page size:
    // 595.28 x 841.89 pts" the captures give 595.28 and 841.89; with no match captured() is empty
    // and converts to 0.
    static const QRegularExpression pages(R"(Pages:\s+(\d+))"), size(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)");
    page.pages = pages.match(info).captured(1).toInt();
    const auto s = size.match(info);
    page.sizePt = QSizeF(s.captured(1).toDouble(), s.captured(2).toDouble());
    return page;
}

// One placed text: its words, the element's box on the printable area and
// how it is aligned ('l', 'c' or 'r').
struct Placed {
    // Matched against the page text by checkPlaced.
    const char *text;
    // In the data, width 0 appears only with left-aligned rows, which give just the left edge.
    double left, top, width;
    char align;
};

// Export settings for one form class: its margins, which readPdf uses to put word positions on the
// printable area, and whether its page is expected to be landscape.
struct Form {
    const char *cls;
    double marginLeft, marginTop;
    bool landscape;
};

// Asks for record "7", the record initTestCase adds, or for no record when a blank form is wanted,
// then sets the blank flag on the built command.
CommandLine exportCommand(const QString &doc, const QString &out, const QString &settings, bool blank = false)
{
    CommandLine c = exportRecordCommand(doc, blank ? QString() : QStringLiteral("7"), out, settings);
    c.blank = blank;
    return c;
}

} // namespace

// initTestCase exports every form once and caches each read-back in m_pages; every other slot only
// reads that cache, so it relies on initTestCase having run first.
class TestRegistryFormsPdf : public QObject {
    Q_OBJECT

    TempDatabase *m_db = nullptr;
    QString m_settings;
    // Keyed by the output file name including ".pdf". operator[] inserts an empty Page for an
    // unknown name, so a missing export shows up as no words and zero pages rather than a crash.
    QHash<QString, Page> m_pages;

    // Exports one form into the database's folder and caches the read-back. Returns an empty
    // string on success, "cls: exit N" when the export command fails (nothing is cached then), or
    // the read-back error.
    QString exportTo(const QString &cls, const QString &file, bool blank = false)
    {
        const QString pdf = QDir(m_db->dir()).filePath(file);
        const int code = exportPdfCommand(exportCommand(cls, pdf, m_settings, blank));
        if (code != 0)
            return QStringLiteral("%1: exit %2").arg(cls).arg(code);
        // Margins are looked up per class so each form's words are measured from its own printable
        // area.
        m_pages.insert(file, readPdf(pdf, form(cls).marginLeft, form(cls).marginTop));
        // Kept for a look at the page: EVL_KEEP_PDF=folder
        if (qEnvironmentVariableIsSet("EVL_KEEP_PDF"))
            QFile::copy(pdf, QDir(qEnvironmentVariable("EVL_KEEP_PDF")).filePath(file));
        // Empty only when reading the file back reported no error.
        return m_pages[file].error;
    }

    // Linear lookup in a fixed table. An unknown class falls back to the first entry (margins 8
    // and 10, portrait); TQRYMERNIS, for example, gets margins 10 and 5.
    static const Form &form(const QString &cls)
    {
        static const Form forms[] = {{"TQRYEHLIYET", 8, 10, false}, {"TQRYEHLIYET1", 8, 10, true},
                                     {"TQRYEHLIYET2", 8, 10, false}, {"TQRSAGRAP1", 10, 10, false},
                                     {"TQRYMERNIS", 10, 5, false},   {"TQRYMERNIS1", 10, 5, false}};
        for (const Form &f : forms)
            if (cls == QLatin1String(f.cls))
                return f;
        return forms[0];
    }

private slots:
    // Builds one database with record 7 (SIRANO 412) and exports all PDFs the slots read. Kind "K"
    // is set before the six forms and the blank report are exported; kind "1" is set only for the
    // second copy of the letter, which letterAddressee compares against the first.
    void initTestCase()
    {
        // A QSKIP here skips the whole test case, since no PDF could be read back.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty() || QStandardPaths::findExecutable("pdfinfo").isEmpty())
            QSKIP("pdftotext or pdfinfo is not installed");
        m_db = new TempDatabase;
        QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
        QVERIFY(m_db->exec({kOfficeDefinitions}).isEmpty());
        RecordRows r = registryRecord();
        r.evlenme["SIRANO"] = 412;
        QVERIFY(addRecord(m_db->db(), 7, r).isEmpty());
        // Settings are written before the kind changes; "2024" also appears as printed text on
        // both notification forms.
        m_settings = m_db->writeSettings("2024");
        // Every form whatever the institution's kind; the letter of kind
        // "K" hides its addressee.
        QVERIFY(m_db->exec({"UPDATE TANIM SET TUR='K'"}).isEmpty());
        for (const char *cls : {"TQRYEHLIYET", "TQRYEHLIYET1", "TQRYEHLIYET2", "TQRSAGRAP1", "TQRYMERNIS", "TQRYMERNIS1"}) {
            const QString err = exportTo(cls, QString::fromLatin1(cls) + ".pdf");
            QVERIFY2(err.isEmpty(), qPrintable(err));
        }
        // The blank health report takes no record number; see exportCommand.
        QString err = exportTo("TQRSAGRAP1", "TQRSAGRAP1-blank.pdf", true);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        QVERIFY(m_db->exec({"UPDATE TANIM SET TUR='1'"}).isEmpty());
        // Written under a different file name so both letter versions stay side by side in
        // m_pages.
        err = exportTo("TQRYEHLIYET2", "TQRYEHLIYET2-1.pdf");
        QVERIFY2(err.isEmpty(), qPrintable(err));
    }
    // Also reached after a skip, when m_db is still nullptr; deleting a null pointer does nothing.
    void cleanupTestCase() { delete m_db; }

    void onePageOfTheRightSize_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("landscape");
        // Orientation comes from the form table; the blank report is checked as portrait, and the
        // kind-"1" letter is not checked here.
        for (const char *cls : {"TQRYEHLIYET", "TQRYEHLIYET1", "TQRYEHLIYET2", "TQRSAGRAP1", "TQRYMERNIS", "TQRYMERNIS1"})
            QTest::newRow(cls) << QString::fromLatin1(cls) + ".pdf" << form(cls).landscape;
        QTest::newRow("blank health report") << "TQRSAGRAP1-blank.pdf" << false;
    }
    void onePageOfTheRightSize()
    {
        QFETCH(QString, file);
        QFETCH(bool, landscape);
        const Page &p = m_pages[file];
        QCOMPARE(p.pages, 1);
        // A4 in points: 210 mm × 72 / 25.4 ≈ 595.28 and 297 mm ≈ 841.89, with the sides swapped
        // for landscape; each side may differ by less than 1 pt.
        const QSizeF a4 = landscape ? QSizeF(841.89, 595.28) : QSizeF(595.28, 841.89);
        QVERIFY2(qAbs(p.sizePt.width() - a4.width()) < 1 && qAbs(p.sizePt.height() - a4.height()) < 1,
                 qPrintable(QStringLiteral("%1 x %2 pt").arg(p.sizePt.width()).arg(p.sizePt.height())));
    }

    // Nothing printed over anything else, filled or blank.
    void noTextOverText_data()
    {
        QTest::addColumn<QString>("file");
        // Unlike the size check, this also covers the kind-"1" letter and the blank report.
        for (const char *f : {"TQRYEHLIYET", "TQRYEHLIYET1", "TQRYEHLIYET2", "TQRYEHLIYET2-1", "TQRSAGRAP1",
                              "TQRSAGRAP1-blank", "TQRYMERNIS", "TQRYMERNIS1"})
            QTest::newRow(f) << QString::fromLatin1(f) + ".pdf";
    }
    void noTextOverText()
    {
        QFETCH(QString, file);
        // Each entry describes one overlap; all are joined into the failure message.
        const QStringList overlaps = overlappingWords(m_pages[file].words);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join("; ")));
    }

    void placed_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("width");
        QTest::addColumn<QChar>("align");
        // Adds one data row per placed text, named from class, text and top, e.g. "TQRSAGRAP1 412
        // @142.9", so repeated texts such as "ÇANKAYA" at different heights get distinct rows.
        auto add = [](const char *cls, std::initializer_list<Placed> rows) {
            for (const Placed &p : rows)
                QTest::addRow("%s %s @%.1f", cls, p.text, p.top)
                    << QString::fromLatin1(cls) << QString::fromUtf8(p.text) << p.left << p.top << p.width
                    << QChar::fromLatin1(p.align);
        };
        // Capacity certificate, portrait
        add("TQRYEHLIYET",
            {{"T.C.", 81.8, 5.7, 26.9, 'c'}, {"ANKARA İLİ", 67.2, 10.1, 55.6, 'c'},
             {"ÇANKAYA BELEDİYESİ", 28.7, 15.0, 129.9, 'c'}, {"17.05.2024", 140.7, 20.5, 24.9, 'c'},
             {"ÇANKAYA İLÇE NÜFUS MÜDÜRLÜĞÜ'NE", 48.1, 26.9, 93.7, 'c'}, {"ÇANKAYA", 106.3, 32.5, 33.0, 'c'},
             {"NURAN ŞAHİN", 133.5, 46.9, 48.1, 'c'}, {"EVLENDİRME MEMURU", 133.5, 52.2, 48.1, 'c'},
             {"EVLENME EHLİYET BELGESİ", 59.3, 64.6, 0, 'l'},
             {"12345678901", 3.3, 79.6, 62.8, 'c'}, {"T.C. KİMLİK NO", 67.5, 79.6, 57.5, 'c'},
             {"98765432109", 126.1, 79.6, 61.7, 'c'}, {"UYRUĞU", 67.5, 85.3, 57.5, 'c'},
             {"İLİ - İLÇESİ", 67.5, 90.8, 57.5, 'c'}, {"KINALIADA", 3.3, 95.9, 62.8, 'c'},
             {"KIZILAY", 126.1, 95.9, 61.7, 'c'}, {"CİLT NO / ASN / BSN", 67.5, 101.6, 57.5, 'c'},
             {"GÜLŞEN", 3.3, 106.9, 0, 'l'}, {"ÖMER", 126.1, 106.9, 0, 'l'}, {"ÇİLİNGİR", 3.3, 112.7, 0, 'l'},
             {"IŞIKLI", 126.1, 112.7, 0, 'l'}, {"GÜNDOĞDU", 3.3, 118.0, 0, 'l'}, {"ÖNCEKİ SOYADI", 67.5, 118.0, 57.5, 'c'},
             {"İSMAİL ÇELİK", 3.3, 123.3, 0, 'l'}, {"ĞANİ IŞIKLI", 126.1, 123.3, 0, 'l'},
             {"ŞÜKRAN ÖZ", 3.3, 128.5, 0, 'l'}, {"ÜLKÜ GÜNEŞ", 126.1, 128.5, 0, 'l'},
             {"ÜSKÜDAR", 3.3, 133.8, 62.8, 'c'}, {"ÇORUM", 126.1, 133.8, 61.7, 'c'},
             {"DOĞUM TARİHİ - DİNİ", 67.5, 138.7, 57.5, 'c'}, {"BEKAR", 3.3, 143.8, 62.8, 'c'},
             {"DUL", 126.1, 143.8, 61.7, 'c'}, {"MEDENİ DURUMU", 67.5, 143.8, 57.5, 'c'},
             {"KÜTÜĞE KAYIT TARİHİ", 67.5, 154.6, 57.5, 'c'}, {"SEVGİ ÖZTÜRK", 35.7, 174.4, 0, 'l'},
             {"KEMAL ARSLAN", 129.6, 174.4, 0, 'l'}, {"ÇANKAYA", 23.8, 202.6, 54.7, 'c'},
             {"ÇANKAYA İLÇE NÜFUS MÜDÜRLÜĞÜ", 5.3, 208.8, 86.2, 'c'}, {"ÇANKAYA BELEDİYESİ'NE", 41.5, 218.1, 99.0, 'c'},
             {"ÇANKAYA", 108.3, 223.8, 32.4, 'c'}, {"İLÇE NÜFUS MÜDÜRÜ", 120.8, 242.8, 57.5, 'c'}});
        // Capacity certificate, landscape table
        const double step = (97.5 - 21.6) / 13;
        // step = (97.5 − 21.6) / 13 ≈ 5.838, the table's row pitch between its first row at 21.6
        // and the record-date row at 97.5; row 5 lies at ≈ 50.79 and row 11 at ≈ 85.82.
        add("TQRYEHLIYET1",
            {{"EVLENME EHLİYET BELGESİ", 100.5, 6.6, 77.8, 'c'}, {"12345678901", 10.4, 21.6, 97.0, 'c'},
             {"T.C. KİMLİK NO", 108.7, 21.6, 57.5, 'c'}, {"98765432109", 167.1, 21.6, 97.5, 'c'},
             {"CİNSİYETİ", 108.7, 21.6 + 5 * step, 57.5, 'c'}, {"GÜLŞEN", 10.4, 21.6 + 6 * step, 0, 'l'},
             {"ÖMER", 167.1, 21.6 + 6 * step, 0, 'l'}, {"GÜNDOĞDU", 10.4, 21.6 + 8 * step, 0, 'l'},
             {"ÜSKÜDAR", 10.4, 21.6 + 11 * step, 97.0, 'c'}, {"KÜTÜĞE KAYIT TARİHİ", 108.7, 97.5, 57.5, 'c'},
             {"20.05.2024", 39.0, 111.1, 0, 'l'}, {"İmza..........................:", 33.1, 125.0, 0, 'l'},
             {"İmza..........................:", 179.0, 125.0, 0, 'l'}});
        // Covering letter
        add("TQRYEHLIYET2",
            {{"ÇANKAYA BELEDİYESİ", 30.9, 21.4, 129.9, 'c'}, {"ÇANKAYA", 109.8, 33.3, 32.9, 'c'},
             {"Kimlikleri ön tarafta", 12.6, 44.3, 0, 'l'}, {"17.05.2024", 76.9, 53.1, 17.2, 'c'},
             {"NURAN ŞAHİN", 124.1, 62.6, 55.1, 'c'}, {"EVLENDİRME MEMURU", 124.1, 67.9, 55.1, 'c'},
             {"ÇANKAYA İLÇE NÜFUS MÜDÜRLÜĞÜ", 52.7, 117.5, 86.2, 'c'}, {"SAYI:", 5.3, 140.0, 0, 'l'},
             {"Söz konusu", 19.4, 148.2, 0, 'l'}, {"MERKEZ İLÇE NÜFUS MÜDÜRLÜĞÜ", 121.3, 167.3, 57.5, 'c'}});
        // Health report
        add("TQRSAGRAP1",
            {{"EVLENME", 56.6, 15.5, 41.7, 'c'}, {"KADIN", 136.9, 19.5, 21.5, 'c'}, {"ERKEK", 163.0, 19.5, 21.5, 'c'},
             {"BAYAN", 56.6, 39.7, 63.5, 'c'}, {"ERKEK", 121.4, 39.7, 63.5, 'c'},
             {"GÜLŞEN ÇİLİNGİR", 56.4, 57.8, 0, 'l'}, {"ÖMER IŞIKLI", 121.3, 57.8, 0, 'l'},
             {"ÇANKAYA TOPLUM SAĞLIĞI MERKEZİNE", 40.7, 114.8, 109.1, 'c'},
             {"Yukarıda açık", 13.9, 126.7, 0, 'l'}, {"Maddelerinde", 7.3, 132.3, 0, 'l'},
             {"17.05.2024", 32.6, 138.0, 0, 'l'}, {"412", 32.6, 142.9, 0, 'l'},
             {"NURAN ŞAHİN", 115.1, 138.0, 65.3, 'c'}, {"R A P O R", 25.8, 153.5, 44.8, 'c'},
             {"Yukarıda adı", 6.0, 161.6, 0, 'l'}, {"Doktorun", 7.3, 228.0, 0, 'l'}, {"İmza,", 134.5, 228.0, 0, 'l'},
             {"Dikkat !", 7.3, 238.6, 0, 'l'}});
        // Health report: the twelve rows, caption, bride and groom
        const double tops[] = {47.2, 52.5, 57.8, 62.6, 67.9, 73.2, 78.5, 83.8, 89.1, 94.6, 100.1, 105.8};
        // Indexed in parallel with tops: row i puts caps[i] at 4.9, bride[i] at 56.4 and groom[i]
        // at 121.3, all at tops[i]; the last row sits at 105.8.
        const char *caps[] = {"T.C. KİMLİK NUMARASI", "UYRUĞU", "ADI SOYADI", "BABA ADI", "ANNE ADI", "DOĞUM YERİ",
                              "DOĞUM TARİHİ", "DİNİ", "İLİ", "İLÇESİ", "MAHALLE / KÖYÜ", "CİLT NO - HANE NO - SIRA NO"};
        const char *bride[] = {"12345678901", "TÜRKİYE CUMHURİYETİ", "GÜLŞEN", "İSMAİL", "ŞÜKRAN", "ÜSKÜDAR",
                               "12.04.1999", "İSLAM", "İSTANBUL", "ADALAR", "KINALIADA", "12 - 345 - 67"};
        const char *groom[] = {"98765432109", "TÜRKİYE CUMHURİYETİ", "ÖMER", "ĞANİ", "ÜLKÜ", "ÇORUM",
                               "30.08.1995", "İSLAM", "ANKARA", "ÇANKAYA", "KIZILAY", "1234 - 56789 - 4321"};
        for (int i = 0; i < 12; ++i)
            add("TQRSAGRAP1", {{caps[i], 4.9, tops[i], 0, 'l'}, {bride[i], 56.4, tops[i], 0, 'l'},
                               {groom[i], 121.3, tops[i], 0, 'l'}});
        // Notification, fields 1-57
        add("TQRYMERNIS",
            {{"MERNİS", 65.5, 6.2, 55.1, 'c'}, {"EVLENME BİLDİRİMİ", 65.1, 13.8, 58.2, 'c'}, {"2024", 156.9, 16.3, 0, 'l'},
             {"1", 5.5, 25.7, 3.6, 'r'}, {"21", 95.0, 25.7, 3.6, 'r'}, {"98765432109", 55.0, 25.7, 0, 'l'},
             {"12345678901", 145.3, 25.7, 0, 'l'}, {"Uyruğu", 9.8, 29.7, 0, 'l'}, {"Kodu", 99.6, 33.7, 0, 'l'},
             {"9980", 55.0, 33.7, 0, 'l'}, {"Aile S.N", 99.6, 49.7, 0, 'l'}, {"30.08.1995", 55.0, 85.7, 0, 'l'},
             {"20", 5.5, 101.7, 3.6, 'r'}, {"MEMUR", 55.0, 101.7, 0, 'l'}, {"42", 95.0, 109.7, 3.6, 'r'},
             {"SERBEST MESLEK", 145.3, 109.7, 0, 'l'}, {"Normal Evlilik", 55.0, 109.7, 0, 'l'},
             {"Evet", 145.3, 105.7, 0, 'l'}, {"ÇANKAYA", 55.0, 117.7, 0, 'l'}, {"15.06.2023", 145.3, 117.7, 0, 'l'},
             {"OnBeş Altı İkiBinYirmiÜç", 123.0, 121.7, 0, 'l'}, {"46", 5.5, 121.7, 3.6, 'r'},
             {"53", 5.5, 146.1, 3.6, 'r'}, {"GÜL APT.", 55.0, 146.1, 0, 'l'}, {"Düğün salonunda", 40.6, 151.4, 0, 'l'},
             {"ÇANKAYA İLÇE NÜFUS MÜDÜRLÜĞÜ", 6.6, 227.5, 0, 'l'}});
        // Notification, fields 1-35
        const double g = (77.2 - 36.4) / 7;
        // g = (77.2 − 36.4) / 7 ≈ 5.829, the row pitch of the groom's block, so "Uyruğu" lands at
        // ≈ 42.23 and the birth date at ≈ 71.37; the bride's surname instead uses a fixed 5.9
        // pitch, 81.8 + 6 × 5.9 = 117.2.
        add("TQRYMERNIS1",
            {{"EVLENME BİLDİRİM FORMU", 74.2, 15.9, 50.7, 'c'}, {"A-1203", 157.3, 15.7, 0, 'l'},
             {"2024", 157.3, 21.3, 0, 'l'}, {"1", 2.6, 27.6, 5.4, 'c'}, {"Olay Türü", 9.1, 27.6, 0, 'l'},
             {"Normal Evlilik", 37.0, 27.6, 0, 'l'}, {"ERKEĞE AİT BİLGİLER", 4.8, 32.0, 180.8, 'c'},
             {"98765432109", 37.0, 36.4, 0, 'l'}, {"9", 99.7, 36.4, 5.4, 'c'}, {"Birey Sıra No", 106.2, 36.4, 0, 'l'},
             {"4321", 141.2, 36.4, 0, 'l'}, {"Uyruğu", 9.1, 36.4 + g, 0, 'l'}, {"30.08.1995", 141.2, 36.4 + 6 * g, 0, 'l'},
             {"KADINA AİT BİLGİLER", 3.7, 77.2, 180.8, 'c'}, {"12345678901", 37.0, 81.8, 0, 'l'},
             {"ÇİLİNGİR", 141.2, 81.8 + 6 * 5.9, 0, 'l'}, {"ORTAK BİLGİLER", 4.3, 129.7, 180.8, 'c'},
             {"ÇANKAYA EVLENDİRME MEMURLUĞU", 37.0, 134.8, 0, 'l'}, {"35", 99.7, 139.9, 5.4, 'c'},
             {"TR-998877", 141.2, 139.9, 0, 'l'}, {"Düğün salonunda", 18.9, 146.5, 0, 'l'},
             {"ÇANKAYA BELEDİYESİ", 35.2, 165.8, 0, 'l'}, {"11122233344", 37.0, 180.4, 0, 'l'},
             {"55566677788", 141.2, 180.4, 0, 'l'}, {"16.06.2024", 37.0, 201.9, 0, 'l'},
             {"16.06.2024", 141.2, 201.9, 0, 'l'}, {"ÇANKAYA İLÇE NÜFUS MÜDÜRLÜĞÜ", 55.1, 221.8, 0, 'l'}});
    }
    void placed()
    {
        QFETCH(QString, cls);
        QFETCH(QString, text);
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(double, width);
        QFETCH(QChar, align);
        // Any code other than 'l' or 'c' is treated as right alignment.
        const Align a = align == u'l' ? Align::Left : align == u'c' ? Align::Centre : Align::Right;
        // Reads the filled export of the class; the fourth Spot field is always 0 here.
        checkPlaced(m_pages[cls + ".pdf"].words, text, Spot{left, top, width, 0, a}, Tolerance);
    }

    // Every Turkish letter reaches each page as text.
    void turkishLetters_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("TQRYEHLIYET") << "TQRYEHLIYET.pdf"
                                     << QStringList{"ÇİLİNGİR", "GÜLŞEN", "IŞIKLI", "ĞANİ", "ÖMER", "kütüğüne", "şahısların"};
        QTest::newRow("TQRYEHLIYET1") << "TQRYEHLIYET1.pdf" << QStringList{"ÜSKÜDAR", "ŞÜKRAN", "açıkca", "CİNSİYETİ"};
        QTest::newRow("TQRYEHLIYET2") << "TQRYEHLIYET2.pdf" << QStringList{"künyelerinin", "farklılıkların", "MÜDÜRLÜĞÜ"};
        QTest::newRow("TQRSAGRAP1") << "TQRSAGRAP1.pdf" << QStringList{"Hıfsısıhha", "SAĞLIĞI", "ĞANİ", "İmza,", "Kaşe"};
        QTest::newRow("TQRYMERNIS") << "TQRYMERNIS.pdf" << QStringList{"İÇİŞLERİ", "Düğün", "kıyıldı.", "İkiBinYirmiÜç", "Dışkapı"};
        QTest::newRow("TQRYMERNIS1") << "TQRYMERNIS1.pdf" << QStringList{"ERKEĞE", "ÇAĞ", "Müdürlüğü", "Düşünceler", "Ünvanı"};
    }
    void turkishLetters()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, words);
        // Substring checks on the joined text, so a word that is printed but lost in extraction
        // fails with that word as the message.
        const QString page = m_pages[file].all();
        for (const QString &w : words)
            QVERIFY2(page.contains(w), qPrintable(w));
    }

    // The letter of a "K" institution has no addressee line; others have.
    void letterAddressee()
    {
        // Exported under kind "K", which hides the addressee; the -1 copy was exported under kind
        // "1".
        QVERIFY(!m_pages["TQRYEHLIYET2.pdf"].all().contains(QStringLiteral("MÜDÜRLÜĞÜ'NE")));
        QVERIFY(m_pages["TQRYEHLIYET2-1.pdf"].all().contains(QStringLiteral("MÜDÜRLÜĞÜ'NE")));
    }

    // The blank health report: the fixed texts and nothing of the record.
    void blankHealthReport()
    {
        const QString page = m_pages["TQRSAGRAP1-blank.pdf"].all();
        // Fixed captions must survive a blank export.
        for (const char *fixed : {"SAĞLIK", "BAYAN", "DOĞUM", "Kayıt", "R A P O R", "Dikkat"})
            QVERIFY2(page.contains(QString::fromUtf8(fixed)), fixed);
        // None of record 7's values may appear; "412" is its SIRANO and "1234" also catches the
        // groom's register numbers.
        for (const char *value : {"GÜLŞEN", "ÖMER", "12345678901", "ÇANKAYA", "17.05.2024", "412", "NURAN", "1234"})
            QVERIFY2(!page.contains(QString::fromUtf8(value)), value);
    }

    void commandErrors_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("kayno");
        QTest::addColumn<bool>("blank");
        QTest::addColumn<int>("code");
        // Expected exit codes: 2 for an unknown document or a blank of a form that has none, 4 for
        // a record number that does not exist.
        QTest::newRow("unknown document") << "TQRYEHLIYET9" << "7" << false << 2;
        QTest::newRow("unknown record") << "TQRYMERNIS1" << "999" << false << 4;
        QTest::newRow("blank of a form without one") << "TQRYEHLIYET" << "" << true << 2;
        QTest::newRow("blank of an unknown document") << "TQRSAGRAP9" << "" << true << 2;
    }
    void commandErrors()
    {
        QFETCH(QString, document);
        QFETCH(QString, kayno);
        QFETCH(bool, blank);
        QFETCH(int, code);
        QTemporaryDir dir;
        const QString out = dir.filePath("out.pdf");
        CommandLine c = exportCommand(document, out, m_settings, blank);
        // Set after exportCommand so each row's record number applies exactly, including 999 and
        // the empty value for blank rows.
        c.kayno = kayno;
        QCOMPARE(exportPdfCommand(c), code);
        // A failed export must leave no output file behind.
        QVERIFY(!QFile::exists(out));
    }

    void blankOnlyWithExport()
    {
        // --blank is accepted together with --export-pdf and sets the blank flag on the parsed
        // command.
        QVERIFY(CommandLine::parse({"evlendirme", "--export-pdf", "TQRSAGRAP1", "--blank", "--out", "x.pdf"}).error.isEmpty());
        QVERIFY(CommandLine::parse({"evlendirme", "--export-pdf", "TQRSAGRAP1", "--blank", "--out", "x.pdf"}).blank);
        // Alone, --blank is rejected with the message that it is only used with --export-pdf.
        QCOMPARE(CommandLine::parse({"evlendirme", "--blank"}).error,
                 QStringLiteral("--blank yalnızca --export-pdf ile kullanılır."));
    }
};

QTEST_MAIN(TestRegistryFormsPdf)
#include "tst_registry_forms_pdf.moc"
