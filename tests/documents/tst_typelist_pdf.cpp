#include "CommandLine.h"
#include "DataModule.h"
#include "Database.h"
#include "ExportPdf.h"
#include "Layout.h"
#include "TQREVTURLST.h"
#include "PdfChecks.h"
#include "TestSupport.h"
#include <QDir>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QtTest>

using namespace evl;
using namespace evl::test;

namespace {
// The list's margins: left 5, top 10 mm.
constexpr double kLeft = 5, kTop = 10, kTolerance = 1.2;
constexpr double kTitleBand = 21.6, kDetailBand = 6.4;

CommandLine exportCommand(const QString &settings, const QString &year, const QString &type, const QString &out)
{
    CommandLine c;
    c.settingsFile = settings;
    c.exportPdf = QStringLiteral("EVTURLST");
    c.year = year;
    c.type = type;
    c.out = out;
    return c;
}

bool isDate(const QString &t)
{
    static const QRegularExpression re(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$"));
    return re.match(t).hasMatch();
}
} // namespace

// The printed marriage-type list read back from its PDF: the title band on
// the first page, each row's cells at their places, rows going on to the
// next page.
class TestTypeListPdf : public QObject {
    Q_OBJECT
    TempDatabase *m_db = nullptr;
    QString m_settings;

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext is not installed");
        m_db = new TempDatabase;
        QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
        QCOMPARE(addRecords(m_db->db(), 60, 2024), QString());
        QCOMPARE(addRecords(m_db->db(), 5, 2023), QString());
        // Known identity numbers and a type on the newest 2024 record.
        QCOMPARE(m_db->exec({"UPDATE EVLENME SET KAYTAR='2024-12-30' WHERE KAYTAR>'2024-12-30' AND KAYTAR<'2025-01-01'",
                             "UPDATE EVLENME SET KTCKNO='11111111110', ETCKNO='22222222220', KAYTAR='2024-12-31' WHERE KAYNO="
                             "(SELECT MIN(KAYNO) FROM EVLENME WHERE EXTRACT(YEAR FROM KAYTAR)=2024)",
                             "UPDATE MERNIS SET EVTUR='19' WHERE KAYNO IN (SELECT FIRST 2 KAYNO FROM EVLENME "
                             "WHERE EXTRACT(YEAR FROM KAYTAR)=2023)"}),
                 QString());
        m_db->db().close();
        m_settings = m_db->writeSettings("2024");
    }
    void cleanupTestCase() { delete m_db; }

    // 60 rows: 39 under the title band of page 1, the other 21 from the
    // top of page 2; each kind of cell at its left edge.
    void sixtyRowsOnTwoPages()
    {
        const QString pdf = QDir(m_db->dir()).filePath("liste.pdf");
        QCOMPARE(exportPdfCommand(exportCommand(m_settings, "2024", QString(), pdf)), 0);
        QString error;
        const QList<PdfWord> words = readPdfWords(pdf, kLeft, kTop, &error);
        QVERIFY2(!words.isEmpty(), qPrintable(error));

        const PdfWord *title = nearestWord(words, "EVLENME", QPointF(80, 13.0), 1);
        QVERIFY(title);
        QVERIFY2(qAbs(title->mm.top() - 13.0) < 2.0, qPrintable(QString::number(title->mm.top())));
        // The title band belongs to the first page only.
        QVERIFY(!nearestWord(words, "EVLENME", QPointF(80, 13.0), 2));

        // Registration dates stand in the first column, one per row.
        QList<const PdfWord *> dates[3];
        for (const PdfWord &w : words)
            if (isDate(w.text) && w.page <= 2)
                dates[w.page] << &w;
        QCOMPARE(dates[1].size(), 39);
        QCOMPARE(dates[2].size(), 21);
        for (int p = 1; p <= 2; ++p) {
            std::sort(dates[p].begin(), dates[p].end(), [](auto *a, auto *b) { return a->mm.top() < b->mm.top(); });
            const double firstTop = (p == 1 ? kTitleBand : 0) + 0.9;
            for (int i = 0; i < dates[p].size(); ++i) {
                const PdfWord *w = dates[p][i];
                QVERIFY2(qAbs(w->mm.left() - 3.3) <= kTolerance, qPrintable(QString::number(w->mm.left())));
                const double want = firstTop + i * kDetailBand;
                QVERIFY2(qAbs(w->mm.top() - want) <= kTolerance,
                         qPrintable(QStringLiteral("page %1 row %2 at %3, expected %4").arg(p).arg(i).arg(w->mm.top()).arg(want)));
            }
        }
        // The first row: the newest record with its identity numbers and type.
        const double row1 = kTitleBand + 0.9;
        struct Cell { const char *text; double left; };
        for (const Cell &c : {Cell{"11111111110", 70.1}, Cell{"22222222220", 142.4}, Cell{"Normal", 166.7}})
            checkPlaced(words, QString::fromUtf8(c.text), Spot::of(c.left, row1), kTolerance, "page 1", 1);
    }

    // Bands in a layout file: an element of a band the form does not have,
    // or one that reaches below its band, is refused and the form keeps
    // the layout it had.
    void refusedBands_data()
    {
        QTest::addColumn<QByteArray>("bands");
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<QString>("problem");
        const QByteArray both = R"({"title": 21.6, "detail": 6.4})";
        QTest::newRow("unknown band of an element")
            << both << QByteArray(R"({"kind": "label", "name": "X", "band": "footer", "rect": [1, 1, 10, 4]})")
            << "footer";
        QTest::newRow("below its band")
            << both << QByteArray(R"({"kind": "label", "name": "X", "band": "detail", "rect": [1, 3, 10, 4]})")
            << "detail";
        QTest::newRow("unknown band")
            << QByteArray(R"({"summary": 10})") << QByteArray(R"({"kind": "label", "name": "X", "rect": [1, 1, 10, 4]})")
            << "summary";
        QTest::newRow("height not a number")
            << QByteArray(R"({"detail": "6"})") << QByteArray(R"({"kind": "label", "name": "X", "rect": [1, 1, 10, 4]})")
            << "detail";
    }
    void refusedBands()
    {
        QFETCH(QByteArray, bands);
        QFETCH(QByteArray, element);
        QFETCH(QString, problem);
        doc::TQREVTURLST d;
        const QByteArray before = doc::layout::write(d);
        const QByteArray json = R"({"class": "EVTURLST", "margins": [5, 10, 5, 10], "bands": )" + bands
                                + R"(, "elements": [)" + element + "]}";
        QString error;
        QVERIFY(!doc::layout::read(d, json, &error));
        QVERIFY2(error.contains(problem), qPrintable(error));
        QCOMPARE(doc::layout::write(d), before);
    }

    // No rows: one page with the title band alone.
    void emptyListIsOnePage()
    {
        doc::TQREVTURLST d;
        test::TempDatabase t;
        QVERIFY(t.ok());
        TFRMDM1 dm(t.db());
        d.fill(doc::FillContext{dm, {}, {}});
        QCOMPARE(d.pageCount(), 1);
        d.setRows(std::vector<doc::TypeListRow>(44, doc::TypeListRow{QDate(2024, 1, 2), "A", "1", "B", "2", "C"}));
        d.fill(doc::FillContext{dm, {}, {}});
        // 39 rows under the title band, 43 on a page without it.
        QCOMPARE(d.pageCount(), 2);
        d.setRows(std::vector<doc::TypeListRow>(39, doc::TypeListRow{}));
        d.fill(doc::FillContext{dm, {}, {}});
        QCOMPARE(d.pageCount(), 1);
        d.setRows(std::vector<doc::TypeListRow>(39 + 43 + 1, doc::TypeListRow{}));
        d.fill(doc::FillContext{dm, {}, {}});
        QCOMPARE(d.pageCount(), 3);
    }

    // The command's choices: every year, one type, and what it refuses.
    void choices_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("rc");
        QTest::addColumn<int>("rows");
        QTest::newRow("TÜMÜ") << "TÜMÜ" << "" << 0 << 65;
        QTest::newRow("one year, type 19") << "2023" << "19" << 0 << 2;
        QTest::newRow("type without records") << "2024" << "21" << 0 << 0;
        QTest::newRow("not a year") << "20x4" << "" << 64 << -1;
        QTest::newRow("not a type") << "2024" << "16" << 64 << -1;
    }
    void choices()
    {
        QFETCH(QString, year);
        QFETCH(QString, type);
        QFETCH(int, rc);
        QFETCH(int, rows);
        const QString pdf = QDir(m_db->dir()).filePath("secim.pdf");
        QFile::remove(pdf);
        QCOMPARE(exportPdfCommand(exportCommand(m_settings, year, type, pdf)), rc);
        if (rc != 0) {
            QVERIFY(!QFile::exists(pdf));
            return;
        }
        QString error;
        const QList<PdfWord> words = readPdfWords(pdf, kLeft, kTop, &error);
        QVERIFY2(!words.isEmpty(), qPrintable(error));
        int dates = 0;
        for (const PdfWord &w : words)
            dates += isDate(w.text);
        QCOMPARE(dates, rows);
    }
};

QTEST_MAIN(TestTypeListPdf)
#include "tst_typelist_pdf.moc"
