// The address declaration screen driven offscreen: the first opening's
// defaults, Esc storing nothing, the persons typed into the grid and their
// numbers, the print path (rows written first, a cancelled printer dialog,
// the form the institution uses) and another record's declaration.
#include "../documents/AddressFixture.h"
#include "AddressDeclaration.h"
#include "AddressForm.h"
#include "AddressPrint.h"
#include "TFRMADRES.h"
#include <QAction>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace evl;
using namespace evl::test;

namespace {

// Runs a query with one bound parameter and returns the first column of the first row as text. A
// failed query or an empty result returns the error text in angle brackets, so a comparison
// against "0" or "1" fails and shows the database's reason.
QString scalar(Database &db, const QString &sql, int kn)
{
    QSqlQuery q(db.db());
    q.prepare(sql);
    q.bindValue(0, kn);
    if (!q.exec() || !q.next())
        return QStringLiteral("<%1>").arg(errorText(q.lastError()));
    return q.value(0).toString();
}

// Lists the persons of record kn as "ADI=HARNO", ordered by name so the expected lists do not
// depend on row order; rows (BERNA, 2) and (AHMET, 1) give {"AHMET=1", "BERNA=2"}. A failed query
// gives an empty list.
QStringList numbers(Database &db, int kn)
{
    QSqlQuery q(db.db());
    q.prepare("SELECT ADI, HARNO FROM KISI WHERE KAYNO=? ORDER BY ADI");
    q.bindValue(0, kn);
    q.exec();
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + u'=' + q.value(1).toString();
    return out;
}

// Matches the caption exactly, leading spaces included (the print button is " Yazdır"), and
// returns nullptr when no button has that text.
QPushButton *button(QWidget &w, const QString &caption)
{
    for (QPushButton *b : w.findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

// Types a person into a grid row as the clerk would: the cell's editor.
void typeRow(TFRMADRES &s, int row, const QString &tck, const QString &name, const QString &surname)
{
    QAbstractItemModel *m = s.personGrid()->model();
    const QStringList v{tck, name, surname};
    // Columns 0, 1 and 2 take identity number, name and surname in that order. Each cell is made
    // current before its value is set, so the grid is on the edited row.
    for (int c = 0; c < 3; ++c) {
        const QModelIndex i = m->index(row, c);
        s.personGrid()->setCurrentIndex(i);
        // QVERIFY inside this helper only returns from typeRow on failure; the calling test goes
        // on after it.
        QVERIFY(m->setData(i, v[c], Qt::EditRole));
    }
}

// Bundles a Desk, the address screen and an AddressPrint whose printer dialog and preview are
// replaced by hooks that count and record instead of opening windows. s and printing are built
// from desk, so desk has to stay declared first.
struct Screen {
    Desk desk;
    TFRMADRES s{desk.db(), desk.msg};
    AddressPrint printing{*desk.dm, desk.msg};
    QStringList previews;      // class of each form previewed, with its count box
    // What the replaced printer dialog answers; false plays a cancelled dialog.
    bool dialogAnswer = true;
    // How many times the printer dialog was asked for.
    int dialogs = 0;

    Screen()
    {
        // The screen's clock is fixed, so the default declaration date checked in the first test
        // never changes.
        s.today = [] { return QDate(2024, 5, 17); };
        printing.printerDialog = [this](QPrinter &) {
            ++dialogs;
            return dialogAnswer;
        };
        printing.preview = [this](QPrinter &, doc::Document &d) {
            previews << d.className() + u':' + d.text("KSAY");
            // The screen must still be on show while its preview runs.
            QVERIFY(s.isVisible());
        };
        // The screen's print request goes to the hooked AddressPrint with the declaration and
        // person count as given.
        s.printForm = [this](AddressDeclaration &a, int persons) { printing.print(a, persons); };
    }
    void open(int kayno)
    {
        // recordNo is set before show(), which is when the record's values appear on the screen.
        // The wait for activation lets focus checks and key clicks reach the screen.
        QVERIFY(desk.rec->openExisting(kayno));
        s.recordNo = kayno;
        s.show();
        QVERIFY(QTest::qWaitForWindowActive(&s));
    }
};

} // namespace

class TestAddressScreen : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any test function.
    void initTestCase() { Database::prepareEnvironment(); }

    void firstOpeningAndEscStoresNothing()
    {
        Screen x;
        // addRecord gives an empty string on success and an error text otherwise.
        QCOMPARE(addRecord(x.desk.db(), 7, addressRecord()), QString());
        x.open(7);
        TFRMADRES &s = x.s;
        QCOMPARE(s.windowTitle(), "ADRES BEYAN BİLGİLERİ");
        QCOMPARE(s.pages()->tabText(s.pages()->currentIndex()), "Genel");
        QCOMPARE(QApplication::focusWidget(), s.field("ADRES.BEYTAR"));
        QCOMPARE(qobject_cast<QLineEdit *>(s.field("ADRES.BEYTAR"))->text(), "17/05/2024");
        QCOMPARE(s.choice("BBUL")->currentText(), "Erkek");
        QCOMPARE(s.choice("BBUL1")->currentText(), "Erkek");
        QCOMPARE(s.choice("TSEK")->currentText(), "Boş Konuta");
        QCOMPARE(s.personGrid()->model()->rowCount(), 1);
        QCOMPARE(s.field("ADRES.DACIK")->accessibleName(), "Diğer Açıklama");
        QCOMPARE(s.field("ADRES.TSEK")->accessibleName(), "Taşınma Şekli");
        // The frame's close is refused.
        s.close();
        QVERIFY(s.isVisible());
        // Escape is the way out, and after it neither ADRES nor KISI has a row for record 7, so
        // the defaults shown on opening are not written until F5 or a print.
        QTest::keyClick(&s, Qt::Key_Escape);
        QVERIFY(!s.isVisible());
        QCOMPARE(scalar(x.desk.db(), "SELECT COUNT(*) FROM ADRES WHERE KAYNO=?", 7), "0");
        QCOMPARE(scalar(x.desk.db(), "SELECT COUNT(*) FROM KISI WHERE KAYNO=?", 7), "0");
    }

    void choicesStoreTheirCodes()
    {
        Screen x;
        QCOMPARE(addRecord(x.desk.db(), 7, addressRecord()), QString());
        x.open(7);
        QComboBox *b = x.s.choice("BBUL1");
        b->setCurrentIndex(b->findText("Kadın"));
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // test emits it to run the handler that copies the code into the record.
        emit b->activated(b->currentIndex());
        QComboBox *t = x.s.choice("TSEK");
        t->setCurrentIndex(t->findText("Mevcut Konuta"));
        emit t->activated(t->currentIndex());
        QTest::keyClick(&x.s, Qt::Key_F5);
        QVERIFY(!x.s.isVisible());
        // The codes are concatenated: BBUL left at Erkek stores E, BBUL1 set to Kadın stores K,
        // and TSEK set to Mevcut Konuta stores M, giving "EKM".
        QCOMPARE(scalar(x.desk.db(), "SELECT BBUL||BBUL1||TSEK FROM ADRES WHERE KAYNO=?", 7), "EKM");
        // An unknown code leaves its choice unselected.
        QCOMPARE(x.desk.t.exec({"UPDATE ADRES SET BBUL='X' WHERE KAYNO=7"}), QString());
        // Reopening the same Screen reloads from the table, where BBUL now holds a code that no
        // item has.
        x.open(7);
        QCOMPARE(x.s.choice("BBUL")->currentIndex(), -1);
        QCOMPARE(x.s.choice("BBUL1")->currentText(), "Kadın");
        QCOMPARE(x.s.choice("TSEK")->currentText(), "Mevcut Konuta");
    }

    void personsTypedInTheGrid()
    {
        Screen x;
        QCOMPARE(addRecord(x.desk.db(), 7, addressRecord()), QString());
        x.open(7);
        TFRMADRES &s = x.s;
        // Page 2 holds the person grid.
        s.pages()->setCurrentIndex(2);
        typeRow(s, 0, "11111111110", "AHMET", "KAYA");
        button(s, "Kişi Ekle")->click();
        typeRow(s, 1, "22222222220", "BERNA", "KAYA");
        button(s, "Kişi Ekle")->click();
        typeRow(s, 2, "33333333330", "CEM", "KAYA");
        QTest::keyClick(&s, Qt::Key_F5);
        QVERIFY(!s.isVisible());
        // On saving, the typed rows are numbered 1, 2 and 3 in the order they were typed.
        QCOMPARE(numbers(x.desk.db(), 7), (QStringList{"AHMET=1", "BERNA=2", "CEM=3"}));

        x.open(7);
        QCOMPARE(s.personGrid()->model()->rowCount(), 3);
        // AHMET is found by name, since the test does not assume the row order after a reload.
        int ahmet = -1;
        for (int r = 0; r < 3; ++r)
            if (s.personGrid()->model()->index(r, 1).data().toString() == u"AHMET")
                ahmet = r;
        QVERIFY(ahmet >= 0);
        QVERIFY(s.personGrid()->model()->setData(s.personGrid()->model()->index(ahmet, 2), "YILMAZ", Qt::EditRole));
        // Leaving the row in the grid stores it with the next number.
        s.personGrid()->setCurrentIndex(s.personGrid()->model()->index(ahmet == 0 ? 1 : 0, 0));
        // The edited row takes 4, one past the highest number 3, while the rows left alone keep 2
        // and 3.
        QCOMPARE(numbers(x.desk.db(), 7), (QStringList{"AHMET=4", "BERNA=2", "CEM=3"}));
        button(s, "Kişi Ekle")->click();
        typeRow(s, 3, "44444444440", "DENİZ", "KAYA");
        QTest::keyClick(&s, Qt::Key_F5);
        // The added row goes on from there with 5.
        QCOMPARE(numbers(x.desk.db(), 7), (QStringList{"AHMET=4", "BERNA=2", "CEM=3", "DENİZ=5"}));

        // Deleting asks, and the row is gone at once.
        x.open(7);
        s.personGrid()->setCurrentIndex(s.personGrid()->model()->index(0, 0));
        const QString first = s.personGrid()->model()->index(0, 1).data().toString();
        // answers queues the reply to the next question; false refuses the deletion, so all four
        // rows remain.
        x.desk.msg.answers = {false};
        button(s, "Kişi Sil")->click();
        QCOMPARE(x.desk.msg.asked.value(0), QString::fromUtf8(kDeletePersonQuestion));
        QCOMPARE(numbers(x.desk.db(), 7).size(), 4);
        x.desk.msg.answers = {true};
        button(s, "Kişi Sil")->click();
        QCOMPARE(numbers(x.desk.db(), 7).size(), 3);
        // The deleted row is the one that was current, the first row's name.
        QVERIFY(!numbers(x.desk.db(), 7).join(',').contains(first + u'='));
        QCOMPARE(s.personGrid()->model()->rowCount(), 3);
        QTest::keyClick(&s, Qt::Key_Escape);
        // Escape does not bring the deleted row back.
        QCOMPARE(numbers(x.desk.db(), 7).size(), 3);
    }

    // Print writes first; the institution's form is read at print time.
    void printChoosesTheForm_data()
    {
        // abform is a QVariant, so the invalid value of the first row binds as NULL.
        QTest::addColumn<QVariant>("abform");
        QTest::addColumn<QString>("preview");
        // With no form set, TQRADRES is used, and its KSAY box shows 1 because the single empty
        // grid row counts as a person.
        QTest::newRow("empty: form A, one empty person") << QVariant() << "TQRADRES:1";
        QTest::newRow("1: character boxes") << QVariant("1") << "TQRADRES1:";
        QTest::newRow("2: the later form") << QVariant("2") << "TQRADRES2:";
    }
    void printChoosesTheForm()
    {
        QFETCH(QVariant, abform);
        QFETCH(QString, preview);
        Screen x;
        QCOMPARE(addRecord(x.desk.db(), 7, addressRecord()), QString());
        x.open(7);
        {
            QSqlQuery q(x.desk.db().db());
            q.prepare("UPDATE TANIM SET ABFORM=?");
            q.bindValue(0, abform);
            QVERIFY(q.exec());
        }
        // F7 writes first, then prints: one dialog, one preview, one ADRES row and one KISI row
        // numbered 1. The screen stays open and no message is shown.
        QTest::keyClick(&x.s, Qt::Key_F7);
        QCOMPARE(x.dialogs, 1);
        QCOMPARE(x.previews, QStringList{preview});
        QCOMPARE(scalar(x.desk.db(), "SELECT COUNT(*) FROM ADRES WHERE KAYNO=?", 7), "1");
        QCOMPARE(scalar(x.desk.db(), "SELECT COUNT(*) FROM KISI WHERE KAYNO=? AND HARNO=1", 7), "1");
        QVERIFY(x.s.isVisible());
        QVERIFY(x.desk.msg.shown.isEmpty());
    }

    void cancelledPrinterDialogKeepsEverythingWritten()
    {
        Screen x;
        QCOMPARE(addRecord(x.desk.db(), 7, addressRecord()), QString());
        x.open(7);
        // Page 1 holds ADRES.MAH.
        x.s.pages()->setCurrentIndex(1);
        QTest::keyClicks(x.s.field("ADRES.MAH"), "ÇAMLICA");
        typeRow(x.s, 0, "11111111110", "AHMET", "KAYA");
        x.dialogAnswer = false;
        button(x.s, " Yazdır")->click();
        QCOMPARE(x.dialogs, 1);
        QVERIFY(x.previews.isEmpty());
        QVERIFY(x.s.isVisible());
        // The typed quarter and person were stored although the printer dialog was refused, and no
        // preview ran.
        QCOMPARE(scalar(x.desk.db(), "SELECT MAH FROM ADRES WHERE KAYNO=?", 7), "ÇAMLICA");
        QCOMPARE(numbers(x.desk.db(), 7), QStringList{"AHMET=1"});
        // Printing again does not write the row again.
        x.dialogAnswer = true;
        button(x.s, " Yazdır")->click();
        // The person keeps number 1, with no second row and no renumbering.
        QCOMPARE(numbers(x.desk.db(), 7), QStringList{"AHMET=1"});
        QCOMPARE(x.previews, QStringList{"TQRADRES:1"});
    }

    // Returning from the preview keeps the screen as it was.
    void previewDoesNotReload()
    {
        Screen x;
        QCOMPARE(addRecord(x.desk.db(), 7, addressRecord()), QString());
        QCOMPARE(addDeclaration(x.desk.db(), 7, fullDeclaration(), 3), QString());
        x.open(7);
        x.s.pages()->setCurrentIndex(2);
        x.s.personGrid()->setCurrentIndex(x.s.personGrid()->model()->index(2, 1));
        // The preview hook hides and shows the screen, and the checks after F7 then require the
        // page, the current grid row and the IBKISI row to be unchanged.
        x.printing.preview = [&x](QPrinter &, doc::Document &) {
            // The preview window took the screen's place for a while.
            x.s.hide();
            x.s.show();
        };
        QTest::keyClick(&x.s, Qt::Key_F7);
        QVERIFY(x.s.printing());
        QCOMPARE(x.s.pages()->currentIndex(), 2);
        QCOMPARE(x.s.personGrid()->currentIndex().row(), 2);
        // The declaration's person dataset stays on the same row as the grid.
        QCOMPARE(x.s.declaration().IBKISI.currentRow(), 2);
    }

    // A half-typed date stops F5 and the print as on the entry screen: the
    // field is named, its page shown, nothing written, the screen open.
    void halfTypedDateStopsTheWrite_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("print");
        QTest::newRow("declaration date, F5") << "ADRES.BEYTAR" << false;
        QTest::newRow("declaration date, F7") << "ADRES.BEYTAR" << true;
        QTest::newRow("moving date, F5") << "ADRES.TTAR" << false;
    }
    void halfTypedDateStopsTheWrite()
    {
        QFETCH(QString, field);
        QFETCH(bool, print);
        Screen x;
        QCOMPARE(addRecord(x.desk.db(), 7, addressRecord()), QString());
        x.open(7);
        auto *e = qobject_cast<QLineEdit *>(x.s.field(field));
        QVERIFY(e);
        // Finds the page that holds the field, then switches to another page (2 if the field is on
        // page 0, otherwise 0), so the test can see the screen bring the field's page back.
        for (int i = 0; i < x.s.pages()->count(); ++i)
            if (x.s.pages()->widget(i)->isAncestorOf(e))
                x.s.pages()->setCurrentIndex(i);
        x.s.pages()->setCurrentIndex(x.s.pages()->currentIndex() == 0 ? 2 : 0);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        // Starting at home fills the date mask from its first position.
        e->home(false);
        // Six digits leave the year two digits short of the mask, shown as 12/03/19__.
        for (QChar c : QStringLiteral("120319"))
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key(Qt::Key_0 + c.digitValue()), QString(c), Qt::NoModifier);
        QCOMPARE(e->displayText(), QStringLiteral("12/03/19__"));
        QTest::keyClick(&x.s, print ? Qt::Key_F7 : Qt::Key_F5);
        QCOMPARE(x.desk.msg.shown.size(), 1);
        // The single message names the field by its accessible name.
        QVERIFY2(x.desk.msg.shown[0].contains(e->accessibleName()), qPrintable(x.desk.msg.shown[0]));
        QVERIFY(x.s.isVisible());
        // No printer dialog is asked for and no ADRES row is written, whether F5 or F7 was
        // pressed.
        QCOMPARE(x.dialogs, 0);
        QCOMPARE(scalar(x.desk.db(), "SELECT COUNT(*) FROM ADRES WHERE KAYNO=?", 7), "0");
        QCOMPARE(e->displayText(), QStringLiteral("12/03/19__"));
        QVERIFY(x.s.pages()->currentWidget()->isAncestorOf(e));
        QCOMPARE(x.s.focusWidget(), e);
    }

    // The real preview window, as on the entry screen: its "PDF Olarak
    // Kaydet" writes the declaration.
    void previewWindowSavesPdf()
    {
        Screen x;
        QCOMPARE(addRecord(x.desk.db(), 7, addressRecord()), QString());
        x.open(7);
        // A second AddressPrint without a preview hook, so the real QPrintPreviewDialog opens. The
        // printer dialog is answered true and the PDF path comes without a file dialog.
        AddressPrint real{*x.desk.dm, x.desk.msg};
        QTemporaryDir dir;
        const QString out = dir.filePath("adres.pdf");
        real.printerDialog = [](QPrinter &) { return true; };
        real.pdfFileName = [&](doc::Document &) { return out; };
        x.s.printForm = [&real](AddressDeclaration &a, int persons) { real.print(a, persons); };
        bool saw = false;
        // F7 blocks in the dialog's event loop, and a zero timer fires inside that loop. If no
        // modal window is active at that moment, saw stays false and the test fails.
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            saw = true;
            // The save action is looked up by object name; without it nothing is written and the
            // file check below fails.
            if (auto *a = dlg->findChild<QAction *>("savePdf"))
                a->trigger();
            // Rejecting closes the dialog, so the F7 key click returns.
            dlg->reject();
        });
        QTest::keyClick(&x.s, Qt::Key_F7);
        QVERIFY(saw);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A PDF file starts with the bytes "%PDF-".
        QVERIFY(f.read(5) == "%PDF-");
        QVERIFY(x.desk.msg.shown.isEmpty());
        QVERIFY(x.s.isVisible());
    }

    void ninePersonsAreAnnounced()
    {
        Screen x;
        QCOMPARE(addRecord(x.desk.db(), 7, addressRecord()), QString());
        QCOMPARE(addDeclaration(x.desk.db(), 7, fullDeclaration(), 9), QString());
        x.open(7);
        QTest::keyClick(&x.s, Qt::Key_F7);
        // Nine persons bring exactly one message, kAddressNeedsPages filled with 9, 7 and 2, and
        // the print still goes ahead with all nine in KSAY.
        QCOMPARE(x.desk.msg.shown, QStringList{QString::fromUtf8(kAddressNeedsPages).arg(9).arg(7).arg(2)});
        QCOMPARE(x.previews, QStringList{"TQRADRES:9"});
    }

    void anotherRecordsDeclaration()
    {
        Screen x;
        QCOMPARE(addRecord(x.desk.db(), 7, addressRecord()), QString());
        QCOMPARE(addRecord(x.desk.db(), 8, addressRecord()), QString());
        QCOMPARE(addDeclaration(x.desk.db(), 7, fullDeclaration(), 3), QString());
        x.open(7);
        QCOMPARE(x.s.personGrid()->model()->rowCount(), 3);
        QCOMPARE(qobject_cast<QLineEdit *>(x.s.field("ADRES.MAH"))->text(), "KIZILAY");
        // Pictures of the screen for the README: EVL_PICTURES=folder.
        if (const QString dir = qEnvironmentVariable("EVL_PICTURES"); !dir.isEmpty()) {
            x.s.pages()->setCurrentIndex(1);
            // grab() renders the widget into an image even on the offscreen platform.
            x.s.grab().save(dir + "/address-screen.png");
            x.s.pages()->setCurrentIndex(2);
            x.s.grab().save(dir + "/address-persons.png");
            x.s.pages()->setCurrentIndex(0);
        }
        QTest::keyClick(&x.s, Qt::Key_Escape);
        x.open(8);
        // Record 8 has no declaration, so it shows the first-opening defaults, one empty row, an
        // empty quarter and Erkek, with nothing carried over from record 7.
        QCOMPARE(x.s.personGrid()->model()->rowCount(), 1);
        QCOMPARE(x.s.personGrid()->model()->index(0, 1).data().toString(), QString());
        QCOMPARE(qobject_cast<QLineEdit *>(x.s.field("ADRES.MAH"))->text(), QString());
        QCOMPARE(x.s.choice("BBUL")->currentText(), "Erkek");
        QTest::keyClick(&x.s, Qt::Key_Escape);
        x.open(7);
        // Going back to record 7 shows its three persons again.
        QCOMPARE(x.s.personGrid()->model()->rowCount(), 3);
    }
};

// The screen is a widget, so a full QApplication is needed.
QTEST_MAIN(TestAddressScreen)
#include "tst_addressscreen.moc"
