// The statistics answers typed on the entry screen reach ISTAT and the
// printed form; the screen's print buttons open the file's forms.
#include "AppCore.h"
#include "DocumentService.h"
#include "ExportPdf.h"
#include "MarriageRecord.h"
#include "Messages.h"
#include "TFRMEVLENME.h"
#include "TestSupport.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QtTest>

using namespace evl;

namespace {

// The constructor opens the application core on the temporary database, calling IBASEAC and then
// TANIMOKU. Members are destroyed in reverse order, so core goes before msg and t.
struct Desk {
    test::TempDatabase t;
    RecordingMessages msg;
    std::unique_ptr<AppCore> core;
    Desk()
    {
        core = std::make_unique<AppCore>(Settings(t.writeSettings()), msg);
        core->IBASEAC();
        core->TANIMOKU();
    }
    // Returns the first column of the first row for a query with kayno bound at position 0. When
    // exec fails or no row comes back, it returns an invalid QVariant.
    QVariant one(const QString &sql, int kayno)
    {
        QSqlQuery q(core->db.db());
        q.prepare(sql);
        q.bindValue(0, kayno);
        if (!q.exec() || !q.next())
            return QVariant();
        return q.value(0);
    }
};

// Looks a field up by its "TABLE.COLUMN" name on the screen. qobject_cast yields nullptr when the
// widget is of another type.
template <class T> T *fld(TFRMEVLENME &s, const char *tc)
{
    return qobject_cast<T *>(s.field(QString::fromLatin1(tc)));
}

// Returns the first descendant button whose caption matches exactly, or nullptr if there is none.
QPushButton *button(QWidget *in, const QString &caption)
{
    for (QPushButton *b : in->findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

// Key by key, as a clerk types; keys past the field's width are refused by it.
void type(QLineEdit *e, const QString &text)
{
    // Selecting all and pressing Delete clears any earlier value first, so the field ends with the
    // typed text only.
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    for (QChar c : text) {
        // Digits get their real key code and other characters Key_unknown. The event text still
        // carries each character, so letters like "Ç" still reach the field.
        const Qt::Key key = c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, e, key, QString(c), Qt::NoModifier);
    }
}

void choose(QComboBox *c, const QString &text)
{
    // The combo is moved from Home with Down presses, as the clerk would, rather than by setting
    // the index. The final compare proves the keys reached index i.
    const int i = c->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Home);
    for (int k = 0; k < i; ++k)
        QTest::keyClick(c, Qt::Key_Down);
    QCOMPARE(c->currentIndex(), i);
}

QString marks(const doc::Document &d, const QString &group, int count)
{
    QString s;
    // Names each box as group plus a two-digit index. For "EOGR" and count 6 that is EOGR00 to
    // EOGR05, and "....X." means only EOGR04 holds "X".
    for (int i = 0; i < count; ++i)
        s += d.text(group + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))) == u"X" ? u'X' : u'.';
    return s;
}

} // namespace

class TestFileFormsScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Database::prepareEnvironment(); }

    void answersTypedThenPrinted()
    {
        Desk d;
        TFRMEVLENME s(*d.core);
        // The service opens whatever form the screen's printRequested signal names. The two hooks
        // below replace the printer dialog and the preview so that nothing is really printed.
        DocumentService docs(d.core->dm, s.record(), d.msg, &s);
        QObject::connect(&s, &TFRMEVLENME::printRequested, &docs, &DocumentService::open);
        QStringList dialogs, shown;
        QMap<QString, QString> printed;
        docs.printerDialog = [&](QPrinter &, doc::Document &doc) {
            dialogs << doc.className();
            return true;
        };
        // Only the statistics form's boxes and counts are captured; the other forms are merely
        // recorded by class name.
        docs.preview = [&](QPrinter &, doc::Document &doc) {
            shown << doc.className();
            if (doc.className() != u"TQRISTAT")
                return;
            for (const char *p : {"E", "K"}) {
                const QString P = QString::fromLatin1(p);
                printed[P + "OGR"] = marks(doc, P + "OGR", 6);
                printed[P + "IKM"] = marks(doc, P + "IKM", 3);
                printed[P + "EVL"] = marks(doc, P + "EVL", 1) + u'|' + doc.text(P + "EVLSAY");
                printed[P + "COC"] = marks(doc, P + "COC", 1) + u'|' + doc.text(P + "COCSAY");
            }
            printed["FKSNO"] = doc.text("FKSNO");
        };

        // The screen is set up this way before show(), and the test then expects show to have
        // loaded the record.
        s.mode = 1;
        s.recordNo = 0;
        s.freshInit = true;
        s.loaded = false;
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QVERIFY(s.loaded);
        const int kayno = s.record().kayno();
        type(fld<QLineEdit>(s, "EVLENME.ESOYADI"), "ÇELİK");
        type(fld<QLineEdit>(s, "EVLENME.EADI"), "İSMAİL");
        type(fld<QLineEdit>(s, "EVLENME.KSOYADI"), "ŞAHİN");
        type(fld<QLineEdit>(s, "EVLENME.KADI"), "GÜL");

        // The statistics page, as the clerk fills it in.
        QTabWidget *pages = s.pages();
        // The statistics page is found by its caption rather than by its index.
        for (int i = 0; i < pages->count(); ++i)
            if (pages->tabText(i) == QStringLiteral("İstatistik Bilgileri"))
                pages->setCurrentIndex(i);
        QCOMPARE(pages->tabText(pages->currentIndex()), QStringLiteral("İstatistik Bilgileri"));
        type(fld<QLineEdit>(s, "ISTAT.KSNO"), "1234567");
        choose(fld<QComboBox>(s, "ISTAT.EODKOD"), "Lise");
        choose(fld<QComboBox>(s, "ISTAT.KODKOD"), "Yüksekokul");
        choose(fld<QComboBox>(s, "ISTAT.EIKAM"), "İlçe Merkezi");
        choose(fld<QComboBox>(s, "ISTAT.KIKAM"), "Bucak Veya Köy");
        // Three keys are typed, but EEVLSAY keeps "12" and KSNO keeps "123456"; the fields
        // themselves refuse keys past their width.
        type(fld<QLineEdit>(s, "ISTAT.EEVLSAY"), "123");
        type(fld<QLineEdit>(s, "ISTAT.ECOC"), "0");
        type(fld<QLineEdit>(s, "ISTAT.KCOC"), "3");
        QCOMPARE(fld<QLineEdit>(s, "ISTAT.EEVLSAY")->text(), QStringLiteral("12"));
        QCOMPARE(fld<QLineEdit>(s, "ISTAT.KSNO")->text(), QStringLiteral("123456"));

        QPushButton *print = button(&s, QStringLiteral("İstatistik Yazdır"));
        QVERIFY(print);
        print->click();
        QVERIFY2(d.msg.shown.isEmpty(), qPrintable(d.msg.shown.join('|')));
        // A single click yields exactly one preview and no message.
        QCOMPARE(shown, QStringList{"TQRISTAT"});

        // Stored by the print's write, as typed and chosen.
        const struct { const char *column, *value; } stored[] = {
            {"EODKOD", "4"}, {"KODKOD", "5"}, {"EIKAM", "2"}, {"KIKAM", "3"}, {"EEVLSAY", "12"},
            {"ECOC", "0"}, {"KCOC", "3"}, {"KSNO", "123456"}};
        for (const auto &c : stored)
            QCOMPARE(d.one(QStringLiteral("SELECT %1 FROM ISTAT WHERE KAYNO=?").arg(c.column), kayno).toString(),
                     QString::fromLatin1(c.value));
        // KEVLSAY was never typed, so it stays null rather than becoming an empty string.
        QVERIFY(d.one("SELECT KEVLSAY FROM ISTAT WHERE KAYNO=?", kayno).isNull());

        // And printed from the stored row.
        QCOMPARE(printed["EOGR"], QStringLiteral("....X."));
        QCOMPARE(printed["KOGR"], QStringLiteral(".....X"));
        QCOMPARE(printed["EIKM"], QStringLiteral(".X."));
        QCOMPARE(printed["KIKM"], QStringLiteral("..X"));
        // A count suppresses its box, and a typed "0" counts too ("\.|0"). Only the unset KEVLSAY
        // leaves its box marked with no count ("X|").
        QCOMPARE(printed["EEVL"], QStringLiteral(".|12"));
        QCOMPARE(printed["ECOC"], QStringLiteral(".|0"));
        QCOMPARE(printed["KEVL"], QStringLiteral("X|"));
        QCOMPARE(printed["KCOC"], QStringLiteral(".|3"));
        QCOMPARE(printed["FKSNO"], QStringLiteral("123456"));

        // The file's other forms behind their buttons; the cover asks for no printer.
        dialogs.clear();
        shown.clear();
        for (const char *caption : {"Nüfus C.Örneği Yazdır", "Önceki Soyad Kullanma Yazısı", "Dosya Kapak Yazdır"}) {
            QPushButton *b = button(&s, QString::fromUtf8(caption));
            QVERIFY2(b, caption);
            b->click();
        }
        QVERIFY2(d.msg.shown.isEmpty(), qPrintable(d.msg.shown.join('|')));
        QCOMPARE(shown, (QStringList{"TQRNFCORN", "TQRKIZSOY", "TQRKAPAK"}));
        // The cover goes straight to preview, so TQRKAPAK is in shown but not in dialogs.
        QCOMPARE(dialogs, (QStringList{"TQRNFCORN", "TQRKIZSOY"}));
        s.leave();
    }

    // A form whose own reads fail is not shown with blanks that would read
    // as a record without those values; the clerk is told why. The same
    // through the windowless export.
    void formThatCannotReadIsNotShown()
    {
        Desk d;
        TFRMEVLENME s(*d.core);
        DocumentService docs(d.core->dm, s.record(), d.msg, &s);
        QStringList shown;
        docs.printerDialog = [](QPrinter &, doc::Document &) { return true; };
        docs.preview = [&](QPrinter &, doc::Document &doc) { shown << doc.className(); };
        s.mode = 1;
        s.freshInit = true;
        s.loaded = false;
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        const int kayno = s.record().kayno();
        type(fld<QLineEdit>(s, "EVLENME.KSOYADI"), "ŞAHİN");
        // These values are put straight on IBIKAMET before the form is opened. With the ILCE
        // column renamed below, the message is then expected to name ILCE.
        d.core->dm.IBIKAMET.setValue("KILKD", "06");
        d.core->dm.IBIKAMET.setValue("KILCEKD", "0601");

        // Renaming the column makes the form's read fail without touching any other table. It is
        // renamed back before the next open.
        QCOMPARE(d.t.exec({"ALTER TABLE ILCE ALTER COLUMN ILCE TO ILCEADI"}), QString());
        docs.open(QStringLiteral("TQRKIZSOY"));
        QVERIFY(shown.isEmpty());
        QCOMPARE(d.msg.shown.size(), 1);
        // The message starts with kFormUnreadable filled with the form's title, followed by a
        // newline and then the details.
        QVERIFY2(d.msg.shown[0].startsWith(QString::fromUtf8(kFormUnreadable).arg("Önceki Soyad Kullanma Dilekçesi") + u'\n'), qPrintable(d.msg.shown[0]));
        QVERIFY2(d.msg.shown[0].contains(u"ILCE"), qPrintable(d.msg.shown[0]));

        QCOMPARE(d.t.exec({"ALTER TABLE ILCE ALTER COLUMN ILCEADI TO ILCE"}), QString());
        d.msg.clear();
        docs.open(QStringLiteral("TQRKIZSOY"));
        QVERIFY2(d.msg.shown.isEmpty(), qPrintable(d.msg.all().join(u'|')));
        QCOMPARE(shown.size(), 1);
        s.hide();

        // The windowless export (its own connection, as in its own process).
        CommandLine c;
        c.settingsFile = d.t.writeSettings();
        c.exportPdf = QStringLiteral("TQRKIZSOY");
        c.kayno = QString::number(kayno);
        c.out = d.t.dir() + QStringLiteral("/kizsoy.pdf");
        QCOMPARE(d.t.exec({"ALTER TABLE ILCE ALTER COLUMN ILCE TO ILCEADI"}), QString());
        // Exit code 3 is the failed read, and no file is left behind. The same settings give 0 and
        // a file once the column is restored.
        QCOMPARE(exportPdfCommand(c), 3);
        QVERIFY(!QFile::exists(c.out));
        QCOMPARE(d.t.exec({"ALTER TABLE ILCE ALTER COLUMN ILCEADI TO ILCE"}), QString());
        QCOMPARE(exportPdfCommand(c), 0);
        QVERIFY(QFile::exists(c.out));
    }
};

QTEST_MAIN(TestFileFormsScreen)
#include "tst_fileforms_screen.moc"
