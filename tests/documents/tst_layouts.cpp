// Every form's layout checked against its fill step, the loader's
// refusals, and an office's own version of a form.
#include "CommandLine.h"
#include "DocumentCatalog.h"
#include "ExportPdf.h"
#include "Layout.h"
#include "PdfWords.h"
#include "RecordFixture.h"
#include <QtTest>

using namespace evl;
using namespace evl::doc;
using namespace evl::test;

namespace {

QByteArray builtIn(const QString &cls)
{
    // Opens the class's built-in layout file; if it cannot be opened the result is an empty byte
    // array, and the edits in officeForm_data then have nothing to work on.
    QFile f(layout::builtInPath(cls));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Joins the text of every word readPdfWords finds into one space-separated string, so a caption
// can be searched with contains(). Any error text is dropped; a PDF with no words gives an empty
// string.
QString pdfText(const QString &pdf)
{
    QString error;
    QStringList words;
    for (const PdfWord &w : readPdfWords(pdf, 0, 0, &error))
        words << w.text;
    return words.join(u' ');
}

// Builds the command line the export tests run: the given class (or ALL), record number 3 (the
// record each test adds with addRecord), the output PDF path and the settings file.
CommandLine exportCommand(const QString &cls, const QString &out, const QString &settings)
{
    CommandLine c;
    c.exportPdf = cls;
    c.kayno = QStringLiteral("3");
    c.out = out;
    c.settingsFile = settings;
    return c;
}

} // namespace

class TestLayouts : public QObject {
    Q_OBJECT

private slots:
    // Each form: its built-in layout reads, passes the checks, and has
    // every element its fill step sets, filled from a complete record.
    void everyForm_data()
    {
        // One row per class that documentClasses() lists, with the row named by the class, so a
        // failure names the form.
        QTest::addColumn<QString>("cls");
        for (const QString &c : documentClasses())
            QTest::newRow(qPrintable(c)) << c;
    }
    void everyForm()
    {
        QFETCH(QString, cls);
        // The desk gives a temporary database plus the data module and record the fill context is
        // built from.
        Desk desk;
        QVERIFY2(desk.t.ok(), qPrintable(desk.t.error()));
        // addRecord returns error text, so an empty result means record 3 was stored.
        QVERIFY(addRecord(desk.db(), 3, declarationRecord()).isEmpty());
        QVERIFY(desk.rec->openExisting(3));

        auto d = createDocument(cls);
        QVERIFY(d);
        // An empty layoutError means the built-in layout loaded without being refused.
        QCOMPARE(d->layoutError(), QString());
        QVERIFY(!d->elements().empty());
        // Every problem the checks find is joined, one per line, into the failure message.
        const QStringList problems = layout::check(*d);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));

        // The fill step sets element texts from the open record; names it sets that the layout
        // lacks are collected in missingNames.
        d->fill(FillContext{*desk.dm, desk.rec->groomAge(), desk.rec->brideAge()});
        QVERIFY2(d->missingNames().isEmpty(),
                 qPrintable(QStringLiteral("the fill step sets elements the layout lacks: %1")
                                .arg(d->missingNames().join(QStringLiteral(", ")))));

        // What --export-layout writes reads back to the same layout.
        auto again = createDocument(cls);
        QString error;
        // Round trip: the layout written from a fresh document is read into a second fresh
        // document, and a refusal fails with the loader's message.
        QVERIFY2(layout::read(*again, layout::write(*createDocument(cls)), &error), qPrintable(error));
        // Writing the read-back layout must give the same bytes as writing a fresh one, so the
        // writer's output has to be stable for a given layout.
        QCOMPARE(layout::write(*again), layout::write(*createDocument(cls)));
    }

    // A layout with an error is refused with what is wrong, and the
    // document keeps the layout it had.
    void refusedLayouts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("problem");
        // Shared opening of an otherwise valid layout; each row below appends one or two elements
        // and the closing "]}".
        const QByteArray head = R"({"class": "TQRYEVBEY", "margins": [10, 5, 10, 10], "elements": [)";
        // The stray comma sits on the second line, so the expected message carries line number 2.
        QTest::newRow("syntax") << QByteArray(R"({"class": "TQRYEVBEY",)" "\n" R"("elements": [,]})")
                                << QStringLiteral("2. satırda JSON hatası");
        QTest::newRow("another form") << QByteArray(R"({"class": "TQRKAPAK", "elements": []})")
                                      << QStringLiteral("'class' TQRYEVBEY olmalı");
        QTest::newRow("no elements") << QByteArray(R"({"class": "TQRYEVBEY"})") << QStringLiteral("'elements' listesi yok");
        QTest::newRow("unknown kind") << head + R"({"kind": "barcode", "name": "X", "rect": [0,0,1,1]}]})"
                                      << QStringLiteral("1. öğe (X): bilinmeyen öğe türü 'barcode'");
        QTest::newRow("short rect") << head + R"({"kind": "label", "name": "X", "rect": [0,0,1]}]})"
                                    << QStringLiteral("1. öğe (X): 'rect' 4 sayılık bir liste olmalı");
        QTest::newRow("text size") << head + R"({"kind": "label", "name": "X", "rect": [0,0,1,1], "size": "big"}]})"
                                   << QStringLiteral("'size' bir sayı olmalı");
        QTest::newRow("same name twice")
            << head + R"({"kind": "label", "name": "X", "rect": [0,0,1,1]}, {"kind": "label", "name": "X", "rect": [0,2,1,1]}]})"
            << QStringLiteral("2. öğe (X): bu ad iki kez kullanılmış");
        // The label starts at x=185 and is 10 wide, reaching 195, which the checks count as
        // outside the printable area.
        QTest::newRow("off the page") << head + R"({"kind": "label", "name": "X", "rect": [185,0,10,4]}]})"
                                      << QStringLiteral("1. öğe (X): basılabilir alanın dışında");
        // A zero-height line at y=282.5 is still refused, so a shape's position alone can put it
        // off the page.
        QTest::newRow("below the page") << head + R"({"kind": "shape", "rect": [0,282.5,10,0], "shape": "hline"}]})"
                                        << QStringLiteral("1. öğe: basılabilir alanın dışında");
        // The 4-wide rect alone would fit at x=150; only the run of 11 boxes at pitch 4 carries
        // the element past the edge.
        QTest::newRow("boxes run off") << head + R"({"kind": "boxes", "name": "B", "rect": [150,0,4,4], "boxes": 11, "pitch": 4}]})"
                                       << QStringLiteral("1. öğe (B): basılabilir alanın dışında");
        QTest::newRow("font") << head + R"({"kind": "label", "name": "X", "rect": [0,0,1,1], "font": "Comic Sans MS"}]})"
                              << QStringLiteral("yazı tipi 'Comic Sans MS' kullanılamaz");
        QTest::newRow("shape") << head + R"({"kind": "shape", "rect": [0,0,1,1], "shape": "star"}]})"
                               << QStringLiteral("bilinmeyen şekil 'star'");
        QTest::newRow("data without column") << head + R"({"kind": "data", "name": "X", "rect": [0,0,1,1], "dataset": "IBEVLENME"}]})"
                                             << QStringLiteral("veri öğesi 'dataset' ve 'column' ister");
    }
    void refusedLayouts()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, problem);
        auto d = createDocument(QStringLiteral("TQRYEVBEY"));
        // The layout as it was before the bad read, to prove below that a refusal changes nothing.
        const QByteArray before = layout::write(*d);
        QString error;
        QVERIFY(!layout::read(*d, json, &error));
        // Only a fragment is required, since the full message may add the element's position and
        // name.
        QVERIFY2(error.contains(problem), qPrintable(error));
        QCOMPARE(layout::write(*d), before);
    }

    // An office's own version of a form prints instead of the built-in
    // one; a broken or incomplete one is refused with the file named, and
    // the built-in form prints.
    void officeForm_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        // The office's version is the built-in file with only its caption text replaced; this
        // relies on the caption appearing in the file exactly as this quoted string.
        QByteArray changed = builtIn(QStringLiteral("TQRYEVBEY"));
        changed.replace("\"EVLENME BEYANNAMESİ\"", "\"BELEDİYEMİZ EVLENME BEYANNAMESİ\"");
        QTest::newRow("caption changed") << changed << QStringLiteral("BELEDİYEMİZ EVLENME BEYANNAMESİ") << QString();
        QByteArray broken = changed;
        // Cutting off the last ten bytes leaves the JSON unterminated, so the loader must report a
        // JSON error.
        broken.chop(10);
        QTest::newRow("broken") << broken << QStringLiteral("EVLENME BEYANNAMESİ")
                                << QStringLiteral("JSON hatası");
        QByteArray incomplete = changed;
        // Finds the line holding the KTCKNO boxes element; removing through its newline relies on
        // the written layout putting each element on its own line.
        const int at = incomplete.indexOf("{\"kind\": \"boxes\", \"name\": \"KTCKNO\"");
        incomplete.remove(at, incomplete.indexOf('\n', at) + 1 - at);
        QTest::newRow("element missing") << incomplete << QStringLiteral("EVLENME BEYANNAMESİ")
                                         << QStringLiteral("eksik öğeler: KTCKNO");
    }
    void officeForm()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, caption);
        QFETCH(QString, message);
        // The page text is read through pdftotext, so without it the test is skipped rather than
        // failed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        TempDatabase t;
        QVERIFY2(t.ok(), qPrintable(t.error()));
        QVERIFY(addRecord(t.db(), 3, declarationRecord()).isEmpty());
        // The office's forms folder lives inside the temporary directory and is named to the
        // settings as FORMYOL.
        const QString forms = QDir(t.dir()).filePath(QStringLiteral("FORMLAR"));
        QVERIFY(QDir().mkpath(forms));
        QFile f(QDir(forms).filePath(QStringLiteral("TQRYEVBEY.json")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(json);
        f.close();
        // The settings file points FORMYOL at that folder, so the export command finds the
        // office's TQRYEVBEY.json.
        const QString settings = t.writeSettings(QString(), QStringLiteral("FORMYOL=%1").arg(forms));

        // The desk's message: the same text the preview path shows.
        auto d = createDocument(QStringLiteral("TQRYEVBEY"));
        // prepare returns the message the desk shows: empty when the office's file is taken,
        // otherwise a warning naming the file and what is wrong.
        const QString shown = layout::prepare(*d, forms);
        if (message.isEmpty()) {
            QCOMPARE(shown, QString());
        } else {
            QVERIFY2(shown.startsWith(QStringLiteral("DİKKAT! Kurumun form dosyası kullanılamadı")), qPrintable(shown));
            QVERIFY2(shown.contains(f.fileName()) && shown.contains(message), qPrintable(shown));
        }

        const QString pdf = QDir(t.dir()).filePath(QStringLiteral("beyan.pdf"));
        // The export succeeds with exit code 0 even when the office's file is refused, because the
        // built-in form prints instead.
        QCOMPARE(exportPdfCommand(exportCommand(QStringLiteral("TQRYEVBEY"), pdf, settings)), 0);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(caption), qPrintable(text.left(300)));
        // A refused file leaves nothing of itself on the page.
        QCOMPARE(text.contains(QStringLiteral("BELEDİYEMİZ")), message.isEmpty());
        // A name from the fixture record on the page shows the form was filled, whichever layout
        // printed.
        QVERIFY(text.contains(QStringLiteral("GÜLŞEN")));
    }

    // --export-pdf ALL: every form of the record's file in one PDF, the
    // institution's choices applied, each form's first fixed text on the
    // first of its pages, as many pages as the forms have.
    void wholeFileInOnePdf_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<bool>("address");
        // Kind 1 without an address declaration, and kind K with one, whose person must then
        // appear in the file.
        QTest::newRow("municipality") << "1" << false;
        QTest::newRow("kind K with an address declaration") << "K" << true;
    }
    void wholeFileInOnePdf()
    {
        QFETCH(QString, tur);
        QFETCH(bool, address);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        Desk desk;
        QVERIFY2(desk.t.ok(), qPrintable(desk.t.error()));
        QVERIFY(addRecord(desk.db(), 3, declarationRecord()).isEmpty());
        // TUR and ABFORM are the same values passed to marriageFileClasses below, so the expected
        // list of forms matches what the export chooses.
        QCOMPARE(desk.t.exec({QStringLiteral("UPDATE TANIM SET TUR='%1', ABFORM='2'").arg(tur)}), QString());
        // The declaration's own persons must reach its forms in the file.
        if (address)
            QCOMPARE(desk.t.exec({"INSERT INTO ADRES (KAYNO,TSEK) VALUES (3,'B')",
                                  "INSERT INTO KISI (KAYNO,HARNO,TCKNO,ADI,SOYADI) VALUES (3,1,'12345678950','ÇAĞATAY','IŞIKGÜL')"}),
                     QString());
        // The data module's copy of TANIM is refreshed so the fills below see the updated kind.
        desk.dm->QRTANIM.refresh();
        QVERIFY(desk.rec->openExisting(3));

        const QStringList classes = marriageFileClasses(tur, QStringLiteral("2"), address);
        QVERIFY(classes.contains(QStringLiteral("TQRYEVBEY")));
        // Where each form's pages begin, and the first fixed text to find there.
        QList<QPair<int, QString>> starts;
        int pages = 0;
        // Each form is filled as the export fills it; its first visible, unfilled, non-blank label
        // gives a word to look for, and pages counts where the next form begins. Example: if the
        // first form has 2 pages, the second form's word is looked for on page 3.
        for (const QString &cls : classes) {
            auto d = createDocument(cls);
            d->fill(FillContext{*desk.dm, desk.rec->groomAge(), desk.rec->brideAge()});
            QString first;
            for (const Element &e : d->elements())
                if (e.kind == Kind::Label && !e.filled && e.visible && !e.text.trimmed().isEmpty()) {
                    // Only the first word is kept, since the PDF word list holds single words.
                    first = e.text.simplified().section(u' ', 0, 0);
                    break;
                }
            starts.append({pages + 1, first});
            pages += d->pageCount();
        }
        // The record is closed before the export, which works from the settings file and record
        // number alone.
        desk.rec->close();

        const QString settings = desk.t.writeSettings();
        const QString pdf = QDir(desk.t.dir()).filePath(QStringLiteral("dosya.pdf"));
        CommandLine c = exportCommand(QStringLiteral("ALL"), pdf, settings);
        QCOMPARE(exportPdfCommand(c), 0);
        QString error;
        const QList<PdfWord> words = readPdfWords(pdf, 0, 0, &error);
        QVERIFY2(!words.isEmpty(), qPrintable(error));
        // The highest page number seen must equal the total of the forms' page counts.
        int last = 0;
        for (const PdfWord &w : words)
            last = qMax(last, w.page);
        QCOMPARE(last, pages);
        // The inserted person's surname is on the pages only in the row that added an address
        // declaration.
        bool person = false;
        for (const PdfWord &w : words)
            person = person || w.text == QStringLiteral("IŞIKGÜL");
        QCOMPARE(person, address);
        // starts runs in the same order as classes, so index i names the form in the failure
        // message.
        for (int i = 0; i < starts.size(); ++i) {
            bool found = false;
            for (const PdfWord &w : words)
                found = found || (w.page == starts[i].first && w.text == starts[i].second);
            QVERIFY2(found, qPrintable(QStringLiteral("%1: '%2' is not on page %3")
                                           .arg(classes[i], starts[i].second).arg(starts[i].first)));
        }
    }

    // --export-layout writes the built-in layout and never overwrites.
    void exportLayout()
    {
        // The temporary directory and anything written in it are removed when the test ends.
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("TQRYEVBEY.json"));
        CommandLine c;
        c.exportLayout = QStringLiteral("TQRYEVBEY");
        c.out = out;
        QCOMPARE(exportLayoutCommand(c), 0);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The exported file holds exactly what layout::write gives for the built-in layout.
        QCOMPARE(f.readAll(), layout::write(*createDocument(QStringLiteral("TQRYEVBEY"))));
        f.close();
        // A second export to the same existing path returns 5 and leaves the file as it was.
        QCOMPARE(exportLayoutCommand(c), 5);
        c.exportLayout = QStringLiteral("TQRYOK");
        c.out = dir.filePath(QStringLiteral("x.json"));
        // For this class name the command returns 2, and no file may be left at the output path.
        QCOMPARE(exportLayoutCommand(c), 2);
        QVERIFY(!QFile::exists(c.out));
    }
};

QTEST_MAIN(TestLayouts)
#include "tst_layouts.moc"
