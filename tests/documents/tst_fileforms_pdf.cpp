// The rest of the marriage file as printed: each form exported through the
// command's own function, read back with pdftotext, every filled text
// where the form wants it and no text printed over another.
#include "CommandLine.h"
#include "ExportPdf.h"
#include "PdfChecks.h"
#include "RecordFixture.h"
#include <QtTest>
#include <map>

using namespace evl;
using namespace evl::test;

namespace {

// Shared by every placement check in this file, and also compared directly against a word's top
// edge in previousSurnameAfterTheLine.
constexpr double Tolerance = 0.5;

// Record 20 is exported for the three single forms. The statistics forms use records
// kFirstStatistics to kFirstStatistics + kStatisticsRecords - 1, i.e. 11 to 16, so they never
// reuse 20.
constexpr int kFileRecord = 20, kFirstStatistics = 11, kStatisticsRecords = 6;

// Form i takes code [i % 3] from each array. The bride's array is the groom's rotated by one
// place, so in any three consecutive forms each code appears once for each person. For example,
// form 1 gives the groom "4" and the bride "1".
const char *const kMaritalGroom[] = {"1", "4", "3"};
const char *const kMaritalBride[] = {"3", "1", "4"};
// Maps "1" to box 0 and "4" to box 1; any other code, "3" here, falls to box 2. The result indexes
// kMhGroom and kMhBride.
int maritalBox(const char *code) { return QString::fromLatin1(code) == u"1" ? 0 : QString::fromLatin1(code) == u"4" ? 1 : 2; }
// The six education box positions. Form i marks groom box i (EODKOD = i) and bride box 5 - i
// (KODKOD = 5 - i), so across the six forms every box is marked once for each person.
const double kEduGroom[] = {41.8, 54.8, 67.5, 78.6, 91.5, 101.9};
const double kEduBride[] = {113.3, 126.1, 138.9, 149.9, 162.9, 173.3};
// These are the three-box groups. The Mh boxes are picked through maritalBox, and the Ikm boxes by
// EIKAM - 1 = i % 3 and KIKAM - 1 = (i + 1) % 3.
const double kMhGroom[] = {45.2, 70.6, 92.6}, kMhBride[] = {118.8, 144.2, 166.2};
const double kIkmGroom[] = {46.6, 71.2, 94.4}, kIkmBride[] = {120.2, 144.9, 168.0};

// Starts from declarationRecord and adds what the file forms print. The cover checks show NTARIH
// as "20.06.2024", NSAAT as "14:30", OKSNO as "777" and SIRANO as "42". The petition expects
// OSOYAD, "KARAKAYA", after its first line.
RecordRows fileRecord()
{
    RecordRows r = declarationRecord();
    r.evlenme["NTARIH"] = QDate(2024, 6, 20);
    r.evlenme["NSAAT"] = QTime(14, 30);
    r.evlenme["SIRANO"] = 42;
    r.evlenme["ERESIM"] = photo(600, 800);
    r.mernis["OKSNO"] = "777";
    r.mernis["OSOYAD"] = "KARAKAYA";
    r.mernis["ONTAR"] = QDate(2024, 5, 20);
    r.mernis["EMESKOD"] = 1;
    r.mernis["KMESKOD"] = 2;
    return r;
}

// Updates the ISTAT row with KAYNO = kayno, one "column=?" per map key. It returns an empty string
// on success and the database error text otherwise.
QString setAnswers(Database &db, int kayno, const QVariantMap &cols)
{
    QStringList sets;
    for (auto it = cols.begin(); it != cols.end(); ++it)
        sets << it.key() + QStringLiteral("=?");
    QSqlQuery q(db.db());
    // Column names are pasted into the SQL text while values are bound by position. Both loops
    // walk the same QVariantMap in its key order, so placeholder i and binding i always refer to
    // the same column.
    q.prepare(QStringLiteral("UPDATE ISTAT SET %1 WHERE KAYNO=?").arg(sets.join(u',')));
    int i = 0;
    for (auto it = cols.begin(); it != cols.end(); ++it)
        q.bindValue(i++, it.value());
    // KAYNO's placeholder comes after all the SET ones, so it takes the next index.
    q.bindValue(i, kayno);
    return q.exec() ? QString() : errorText(q.lastError());
}

} // namespace

// Every form is exported once in initTestCase and its words are cached in m_pages. The test slots
// only read that cache, so a failed export in initTestCase leaves them nothing to check.
class TestFileFormsPdf : public QObject {
    Q_OBJECT

    TempDatabase *m_db = nullptr;
    // The slots read this with operator[], so an absent key yields an empty list and the check
    // fails rather than crashing.
    std::map<QString, QList<PdfWord>> m_pages; // "TQRNFCORN", "TQRISTAT0".. "TQRISTAT5"

    // Writes <key>.pdf into the database's temporary directory through the same exportPdfCommand
    // the command line runs. It returns an empty string on success. A non-zero exit or an empty
    // word list returns a message instead.
    QString exportPage(const QString &cls, int kayno, const QString &key, QString *error)
    {
        const QString pdf = QDir(m_db->dir()).filePath(key + ".pdf");
        if (exportPdfCommand(exportRecordCommand(cls, QString::number(kayno), pdf, m_db->writeSettings())) != 0)
            return QStringLiteral("export of %1 failed").arg(key);
        // Setting EVL_KEEP_PDF to a directory keeps a copy of each exported file for inspection.
        // QFile::copy does not overwrite, so an older copy with the same name stays in place.
        if (qEnvironmentVariableIsSet("EVL_KEEP_PDF"))
            QFile::copy(pdf, QDir(qEnvironmentVariable("EVL_KEEP_PDF")).filePath(key + ".pdf"));
        // An empty word list counts as failure and returns whatever readPdfWords put into *error.
        m_pages[key] = readPdfWords(pdf, 10.0, 10.0, error);
        return m_pages[key].isEmpty() ? *error : QString();
    }

    void check(const QString &page, const QString &text, const Spot &spot)
    {
        checkPlaced(m_pages[page], text, spot, Tolerance, page);
    }

private slots:
    // The whole fixture depends on pdftotext, so its absence skips every test instead of failing
    // them.
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext is not installed");
        m_db = new TempDatabase;
        QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
        // KOY is set to 'GÖLBAŞI' here; the statistics counterfoil check expects exactly that
        // village.
        QVERIFY(m_db->exec({kOfficeDefinitions, "UPDATE TANIM SET KOY='GÖLBAŞI'"}).isEmpty());
        QVERIFY(addRecord(m_db->db(), kFileRecord, fileRecord()).isEmpty());
        QString err;
        for (const char *cls : {"TQRNFCORN", "TQRKIZSOY", "TQRKAPAK"}) {
            // err serves both as the out-parameter and as the receiver of the returned message.
            // Only the return value decides the verify.
            err = exportPage(cls, kFileRecord, cls, &err);
            QVERIFY2(err.isEmpty(), qPrintable(err));
        }
        // Six statistics forms between them mark every answer box.
        for (int i = 0; i < kStatisticsRecords; ++i) {
            // Each statistics record is a fresh copy of the file record, so only the marital codes
            // and the answers below differ between forms.
            RecordRows r = fileRecord();
            r.evlenme["EMHKD"] = kMaritalGroom[i % 3];
            r.evlenme["KMHKD"] = kMaritalBride[i % 3];
            const int kayno = kFirstStatistics + i;
            QVERIFY(addRecord(m_db->db(), kayno, r).isEmpty());
            // These are the answers for form i. For example, i = 4 gives EODKOD "4", KODKOD "1",
            // EIKAM "2" and KIKAM "3". BELKOY, KOY and KSNO are the same on every form, which is
            // why statisticsTexts looks only at form 0.
            QVariantMap a{{"EODKOD", QString::number(i)}, {"KODKOD", QString::number(5 - i)},
                          {"EIKAM", QString::number(i % 3 + 1)}, {"KIKAM", QString::number((i + 1) % 3 + 1)},
                          {"BELKOY", "KIZILCAHAMAM"}, {"KOY", "YENİKÖY"}, {"KSNO", "123456"}};
            // Only odd forms (1, 3, 5) get counts. Even forms leave them unset, and
            // statisticsMarks expects box marks there instead of digits.
            if (i % 2) {
                a.insert({{"EEVLSAY", "2"}, {"ECOC", "3"}, {"KEVLSAY", "1"}, {"KCOC", "4"}});
            }
            QVERIFY(setAnswers(m_db->db(), kayno, a).isEmpty());
            err = exportPage("TQRISTAT", kayno, QStringLiteral("TQRISTAT%1").arg(i), &err);
            QVERIFY2(err.isEmpty(), qPrintable(err));
        }
    }
    void cleanupTestCase() { delete m_db; }

    void identityCardCopies_data()
    {
        // The bride's copy repeats the groom's layout about 147 to the right, e.g. 13.1 → 160.1
        // and 68.7 → 215.6.
        addTextRows({
            // values: caption cell + 1 mm, + 4.8 mm
            {"QRENCSN (left column, first)", "B87654321", 13.1, 39.9, 0},
            {"QRKNCSN", "A12345678", 160.1, 39.9, 0},
            {"QRETCKN (right column, first)", "98765432109", 68.7, 50.7, 0},
            {"QRKTCKN", "12345678901", 215.6, 50.7, 0},
            {"QRECINS", "ERKEK", 13.1, 50.7, 0},
            {"QRKCINS", "KADIN", 160.1, 50.7, 0},
            {"QRKOSOY", "ÇİLİNGİR", 160.1, 102.7, 0},
            {"QREVTAR (right column, last)", "08.07.2016", 68.7, 160.2, 0},
            {"QRKVTAR", "03.02.2015", 215.6, 160.2, 0},
            {"QREADSOY (left column, last)", "KEMAL", 13.1, 176.4, 0},
            {"QRKADSOY", "KEMAL", 160.1, 176.4, 0},
            {"MÜHÜR groom", "MÜHÜR", 86.7, 165.7, 0},
            {"MÜHÜR bride", "MÜHÜR", 233.5, 165.7, 0},
            {"foot note groom", "Nüfus", 1.7, 182.4, 0},
            {"foot note bride", "Nüfus", 148.5, 182.4, 0},
            {"caption left column", "Cinsiyeti", 12.1 + 0.9, 45.9, 0},
            {"caption right column", "Türkiye", 67.7, 45.9, 0},
            {"caption bride right column last", "Veriliş", 214.6 + 0.9, 155.4, 0},
        });
    }
    // Reads the current row added by identityCardCopies_data and looks for it among the cached
    // TQRNFCORN words.
    void identityCardCopies() { checkTextRow(m_pages["TQRNFCORN"], Tolerance, "TQRNFCORN"); }

    void centredLines_data()
    {
        // Each row gives a line's first and last word and the span (left, width) it must be
        // centred in. The addressee is centred across 0.0 to 190.0.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("line");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("width");
        QTest::newRow("card title groom") << "TQRNFCORN" << QStringList{"NÜFUS", "CÜZDAN"} << 12.9 << 15.5 << 52.7;
        QTest::newRow("card title bride") << "TQRNFCORN" << QStringList{"NÜFUS", "CÜZDAN"} << 159.7 << 17.2 << 52.7;
        QTest::newRow("petition addressee") << "TQRKIZSOY" << QStringList{"ÇANKAYA", "MÜDÜRLÜĞÜ'NE"} << 0.0 << 36.7 << 190.0;
        QTest::newRow("petition line 1") << "TQRKIZSOY" << QStringList{"4721", "olan"} << 17.2 << 46.3 << 129.0;
        QTest::newRow("petition line 2") << "TQRKIZSOY" << QStringList{"soyadını", "istiyorum."} << 12.2 << 52.6 << 151.8;
        QTest::newRow("cover title") << "TQRKAPAK" << QStringList{"EVLENME", "DOSYASI"} << 60.9 << 11.6 << 65.2;
        QTest::newRow("statistics counterfoil") << "TQRISTAT0" << QStringList{"EVLENME", "KOÇAN)"} << 2.9 << 42.0 << 184.2;
    }
    void centredLines()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, line);
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(double, width);
        checkCentredLine(m_pages[page], line, Spot::of(left, top, width), Tolerance, page);
    }

    // Petition and cover rows share one table. On the petition the bride's column (70.1) comes
    // before the groom's (122.4); on the cover the person column is at 57.5 and the groom's at
    // 116.8.
    void petitionAndCover_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        const struct { const char *row, *page, *text; double left, top; } rows[] = {
            {"KADRES", "TQRKIZSOY", "BAHÇELİEVLER", 18.5, 89.3},
            {"caption TCKNO", "TQRKIZSOY", "T.C.KİMLİK", 18.5, 125.3},
            {"bride TCKNO", "TQRKIZSOY", "12345678901", 70.1, 125.3},
            {"groom TCKNO", "TQRKIZSOY", "98765432109", 122.4, 125.3},
            {"bride name", "TQRKIZSOY", "GÜLŞEN", 70.1, 132.3},
            {"groom name", "TQRKIZSOY", "ÖMER", 122.4, 132.3},
            {"bride father", "TQRKIZSOY", "İSMAİL", 70.1, 138.6},
            {"groom father", "TQRKIZSOY", "ĞANİ", 122.4, 138.6},
            {"caption İL / İLÇE", "TQRKIZSOY", "İL", 18.5, 165.0},
            {"bride register", "TQRKIZSOY", "İSTANBUL/ADALAR", 70.1, 165.0},
            {"groom register", "TQRKIZSOY", "ANKARA/ÇANKAYA", 122.4, 165.0},
            {"caption CİLT-HANE-BSN", "TQRKIZSOY", "CİLT-HANE-BSN", 18.5, 172.3},
            {"bride entry", "TQRKIZSOY", "12-345-67", 70.1, 172.3},
            {"groom entry", "TQRKIZSOY", "1234-56789-4321", 122.4, 172.3},
            {"cover EVLENME TARİHİ", "TQRKAPAK", "EVLENME", 16.2, 35.1},
            {"cover NTARIH", "TQRKAPAK", "20.06.2024", 51.9, 35.1},
            {"cover EVLENME SAATİ", "TQRKAPAK", "SAATİ", 94.3 + 17.6, 35.1},
            {"cover NSAAT", "TQRKAPAK", "14:30", 134.6, 35.1},
            {"cover KÜTÜK SIRA NO", "TQRKAPAK", "KÜTÜK", 16.2, 44.3},
            {"cover OKSNO", "TQRKAPAK", "777", 51.9, 44.3},
            {"cover DOSYA NO", "TQRKAPAK", "DOSYA", 94.3, 44.3},
            {"cover SIRANO", "TQRKAPAK", "42", 134.6, 44.3},
            {"cover first person row", "TQRKAPAK", "12345678901", 57.5, 79.0},
            {"cover groom first row", "TQRKAPAK", "98765432109", 116.8, 79.0},
            {"cover last person row", "TQRKAPAK", "12.04.1999", 57.5, 117.7},
            {"cover groom last row", "TQRKAPAK", "30.08.1995", 116.8, 117.7},
            {"cover caption last row", "TQRKAPAK", "DOĞUM", 16.3, 117.7},
            {"cover MÜRACAAT", "TQRKAPAK", "MÜRACAAT", 16.3, 136.6},
            {"cover KAYTAR", "TQRKAPAK", "17.05.2024", 57.5, 136.6},
        };
        // Texts are read from UTF-8 because most of them contain Turkish letters.
        for (const auto &r : rows)
            QTest::newRow(r.row) << QString(r.page) << QString::fromUtf8(r.text) << r.left << r.top;
    }
    void petitionAndCover()
    {
        QFETCH(QString, page);
        QFETCH(QString, text);
        QFETCH(double, left);
        QFETCH(double, top);
        check(page, text, Spot::of(left, top));
    }

    // The petition is dated the day it is printed.
    void petitionDate() { check("TQRKIZSOY", QDate::currentDate().toString("dd.MM.yyyy"), Spot::of(145.2, 60.2)); }

    // The previous surname follows the petition's first line on its line,
    // after the line's last word.
    void previousSurnameAfterTheLine()
    {
        // The hint points steer nearestWord toward the occurrence on the first line. The surname
        // must start more than 0.8 past the end of "olan", sit on the same top within Tolerance,
        // and end by 190.0, the same right edge the addressee line is centred in.
        const QList<PdfWord> &words = m_pages["TQRKIZSOY"];
        const PdfWord *olan = nearestWord(words, "olan", {146.0, 46.3});
        const PdfWord *surname = nearestWord(words, "KARAKAYA", {150.0, 46.3});
        QVERIFY(olan && surname);
        QVERIFY2(surname->mm.left() > olan->mm.right() + 0.8,
                 qPrintable(QStringLiteral("surname at %1, line ends at %2").arg(surname->mm.left()).arg(olan->mm.right())));
        QVERIFY(qAbs(surname->mm.top() - 46.3) <= Tolerance);
        QVERIFY(surname->mm.right() <= 190.0);
    }

    void statisticsTexts_data()
    {
        // Only form 0 is checked, since these values come from fileRecord and from answers that
        // every form shares.
        addTextRows({
            {"counterfoil province", "ANKARA", 114.8, 9.3},
            {"counterfoil district", "ÇANKAYA", 114.8, 13.5},
            {"counterfoil village", "GÖLBAŞI", 125.4, 17.2},
            {"counterfoil date", "17.05.2024", 125.4, 21.4},
            {"counterfoil groom", "ÖMER", 114.8, 31.5},
            {"counterfoil bride", "GÜLŞEN", 114.8, 35.7},
            {"header province", "ANKARA", 39.7, 66.5},
            {"header district", "ÇANKAYA", 39.7, 71.4},
            {"header date", "17.05.2024", 39.7, 76.4},
            {"BELKOY", "KIZILCAHAMAM", 127.5, 66.7},
            {"KOY", "YENİKÖY", 127.5, 71.4},
            {"KSNO", "123456", 127.5, 76.5},
            {"question 1 groom", "ÖMER", 39.7, 91.3},
            {"question 1 bride", "GÜLŞEN", 112.2, 91.3},
            {"question 2 groom", "28", 39.7, 96.0},
            {"question 2 bride", "25", 112.2, 96.0},
            {"profession groom", "MEMUR", 41.3, 237.3},
            {"profession bride", "İŞÇİ", 113.2, 236.8},
        });
    }
    void statisticsTexts() { checkTextRow(m_pages["TQRISTAT0"], Tolerance, "TQRISTAT0"); }

    // Each mark is an "X" expected in a 4.4 by 4.2 box. The fixed marks are checked on form 0
    // only.
    void statisticsMarks_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        // Row names end in "form <page>", so names repeated in every form's loop stay unique.
        auto mark = [](const QString &name, int page, double left, double top) {
            QTest::newRow(qPrintable(QStringLiteral("%1 form %2").arg(name).arg(page)))
                << QStringLiteral("TQRISTAT%1").arg(page) << QStringLiteral("X") << left << top << 4.4 << 4.2;
        };
        mark("fixed T.C. groom", 0, 41.3, 104.5);
        mark("fixed T.C. bride", 0, 113.1, 104.5);
        mark("fixed İslam groom", 0, 42.1, 139.2);
        mark("fixed İslam bride", 0, 115.3, 139.1);
        for (int i = 0; i < kStatisticsRecords; ++i) {
            // The education row name carries the box number. Form 1, for example, expects groom
            // box 1 at 54.8 and bride box 4 at 149.9.
            mark(QStringLiteral("education %1 groom").arg(i), i, kEduGroom[i], 165.9);
            mark(QStringLiteral("education %1 bride").arg(5 - i), i, kEduBride[5 - i], 165.4);
            // For form 1 the groom's code is "4", which is box 1 at 70.6. The bride's code is "1",
            // which is box 0 at 118.8.
            mark(QStringLiteral("marital groom"), i, kMhGroom[maritalBox(kMaritalGroom[i % 3])], 188.6);
            mark(QStringLiteral("marital bride"), i, kMhBride[maritalBox(kMaritalBride[i % 3])], 188.3);
            mark(QStringLiteral("residence groom"), i, kIkmGroom[i % 3], 226.5);
            mark(QStringLiteral("residence bride"), i, kIkmBride[(i + 1) % 3], 226.0);
            if (i % 2 == 0) {
                mark("never married groom", i, 47.4, 201.1);
                mark("never married bride", i, 121.2, 201.1);
                mark("no children groom", i, 47.6, 213.0);
                mark("no children bride", i, 121.3, 212.5);
            } else {
                const QString page = QStringLiteral("TQRISTAT%1").arg(i);
                // The odd forms print the counts set in initTestCase as digits: groom marriages 2,
                // bride 1, groom children 3, bride 4. Their spots are 20.2 or 20.3 wide with a
                // height of 0.0.
                QTest::newRow(qPrintable("marriages groom form " + QString::number(i))) << page << "2" << 78.8 << 201.3 << 20.2 << 0.0;
                QTest::newRow(qPrintable("marriages bride form " + QString::number(i))) << page << "1" << 152.6 << 200.9 << 20.3 << 0.0;
                QTest::newRow(qPrintable("children groom form " + QString::number(i))) << page << "3" << 79.6 << 213.8 << 20.2 << 0.0;
                QTest::newRow(qPrintable("children bride form " + QString::number(i))) << page << "4" << 153.2 << 213.4 << 20.3 << 0.0;
            }
        }
    }
    void statisticsMarks()
    {
        QFETCH(QString, page);
        QFETCH(QString, text);
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(double, width);
        QFETCH(double, height);
        check(page, text, Spot::of(left, top, width, height));
    }

    void nothingPrintedOverAnything_data()
    {
        QTest::addColumn<QString>("page");
        // This covers the three single forms plus one statistics form of each kind: form 0 with
        // box marks and form 1 with counts.
        for (const char *p : {"TQRNFCORN", "TQRKIZSOY", "TQRKAPAK", "TQRISTAT0", "TQRISTAT1"})
            QTest::newRow(p) << QString(p);
    }
    void nothingPrintedOverAnything()
    {
        QFETCH(QString, page);
        // The page must hold more than 40 words, so an empty or truncated read cannot pass the
        // overlap check trivially.
        QVERIFY(m_pages[page].size() > 40);
        const QStringList overlaps = overlappingWords(m_pages[page]);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join("; ")));
    }
};

QTEST_MAIN(TestFileFormsPdf)
#include "tst_fileforms_pdf.moc"
