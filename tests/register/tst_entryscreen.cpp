/*
 * Drives the marriage entry screen TFRMEVLENME offscreen, each test on its own fresh temporary
 * database. The tests cover typing and saving a new record into its tables, the name checks and
 * half-typed masks that stop a write, the layout that follows the institution type, the print
 * buttons and their catalogue, photos, and the officer, birth-place and appointment pickers. They
 * also copy an identity query answer into the record, either directly or through an executable
 * script that writes the exchange file. Each test builds a Desk, builds the screen on its AppCore
 * and opens it with open(). A modal window is handled by whenModal, which must be armed before the
 * call that opens it, because that call blocks. The datasets read through d.core->dm are the ones
 * the screen edits, so a test can check unsaved values.
 */
#include "AgeText.h"
#include "AppCore.h"
#include "Cp1254.h"
#include "FieldBinder.h"
#include "MarriageRecord.h"
#include "Messages.h"
#include "NviReply.h"
#include "TFRMAJANDA.h"
#include "TFRMEVLENME.h"
#include "TFRMILSEC.h"
#include "TFRMNONAY.h"
#include "Schema.h"
#include "TestSupport.h"
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace evl;

namespace {

// One desk on a fresh database: settings, connection, institution items.
struct Desk {
    // Declared first so the temporary database exists before core is built from the settings it
    // writes.
    test::TempDatabase t;
    RecordingMessages msg;
    std::unique_ptr<AppCore> core;
    explicit Desk(const QString &tanimSql = QString())
    {
        // The optional SQL runs on the fresh database before the connection and the institution
        // items are read, so what those calls read already includes it, for example a TANIM name
        // or a MEMUR row.
        if (!tanimSql.isEmpty())
            t.exec({tanimSql});
        core = std::make_unique<AppCore>(Settings(t.writeSettings()), msg);
        core->IBASEAC();
        core->TANIMOKU();
    }
    // Binds params by position and returns the first column of the first row, or an invalid
    // QVariant on a failed query or an empty result, so an isNull() check passes both for a NULL
    // column and for a missing row.
    QVariant one(const QString &sql, const QVariantList &params = {})
    {
        QSqlQuery q(core->db.db());
        q.prepare(sql);
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, params[i]);
        if (!q.exec() || !q.next())
            return QVariant();
        return q.value(0);
    }
    // The table name is formatted into the SQL text, not bound, so only fixed table names are
    // passed here.
    int count(const QString &table) { return one(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
};

// Looks a control up by its "TABLE.COLUMN" key and casts it; a missing control or one of another
// type logs a warning and returns null.
template <class T> T *fld(TFRMEVLENME &s, const char *tc)
{
    auto *w = qobject_cast<T *>(s.field(QString::fromLatin1(tc)));
    if (!w)
        qWarning() << "no control for" << tc;
    return w;
}

QPushButton *button(QWidget *in, const QString &caption)
{
    for (QPushButton *b : in->findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

void type(QLineEdit *e, const QString &text)
{
    e->setFocus();
    // Clears the box first, so a later call replaces the text instead of appending to it.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    // Moving home makes a masked edit fill from its first position rather than from wherever the
    // cursor was left.
    e->home(false);
    // Key by key, with the letter as the key's text: Turkish letters included.
    for (QChar c : text) {
        // Digits are sent with their own key code, which masks that accept digits look at. Other
        // characters go as Key_unknown carrying the character as event text, which QLineEdit
        // inserts, so Turkish letters such as Ş arrive as typed.
        const Qt::Key key = c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, e, key, QString(c), Qt::NoModifier);
    }
}

// Chooses an item of a drop-down by keyboard, as a clerk would.
void choose(QComboBox *c, const QString &text)
{
    const int i = c->findText(text);
    // The test fails here, naming the missing item, when the text is not one of the drop-down's
    // items.
    QVERIFY2(i >= 0, qPrintable(text));
    c->setFocus();
    // Home then Down i times walks the items one by one, so the combo's change signals fire for
    // every step just as for a clerk using the keyboard.
    QTest::keyClick(c, Qt::Key_Home);
    for (int k = 0; k < i; ++k)
        QTest::keyClick(c, Qt::Key_Down);
    QCOMPARE(c->currentIndex(), i);
}

// Runs `f` on the modal window named `name` once it is up.
void whenModal(const QString &name, std::function<void(QWidget *)> f)
{
    // The call that opens a modal window blocks in that window's own event loop, so a 20 ms timer
    // running inside that loop is the way to reach the window.
    auto *t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, name, f] {
        QWidget *w = QApplication::activeModalWidget();
        // The timer matches the active modal window by objectName and checks that it is visible.
        // It stops and schedules its own deletion before calling f, so f runs once even if f
        // itself opens or closes windows.
        if (w && w->objectName() == name && w->isVisible()) {
            t->stop();
            t->deleteLater();
            f(w);
        }
    });
    t->start();
}

// Opens the screen as the marriage list does.
void open(TFRMEVLENME &s, int mode, int kayno = 0)
{
    // Mode 1 opens a new record, and mode 2 opens the record numbered kayno, as the tests use
    // them.
    s.mode = mode;
    s.recordNo = kayno;
    // Resetting freshInit and loaded before show() makes this showing load again even when the
    // same screen object was open before; the verify afterwards checks that the load ran.
    s.freshInit = true;
    s.loaded = false;
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    QVERIFY(s.loaded);
}

} // namespace

class TestEntryScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Database::prepareEnvironment(); }

    void newRecordTypedAndSavedLandsInAllTables()
    {
        Desk d;
        TFRMEVLENME s(*d.core);
        open(s, 1);
        QVERIFY(QTest::qWaitForWindowActive(&s));
        QCOMPARE(s.pages()->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), s.field("EVLENME.ETCKNO"));
        // A new record has its KAYNO as soon as the screen opens, before anything is saved.
        const int kayno = s.record().kayno();
        QVERIFY(kayno > 0);
        // On an empty database the sequence number starts at 1.
        QCOMPARE(fld<QLineEdit>(s, "EVLENME.SIRANO")->text(), QStringLiteral("1"));

        type(fld<QLineEdit>(s, "EVLENME.ETCKNO"), "12345678901");
        type(fld<QLineEdit>(s, "EVLENME.ESOYADI"), "ÇELİK");
        type(fld<QLineEdit>(s, "EVLENME.EADI"), "İSMAİL");
        // Eight digits fill the whole day/month/year mask; the saved value is checked further down
        // as a real date.
        type(fld<QLineEdit>(s, "EVLENME.EDTAR"), "05031990");
        type(fld<QLineEdit>(s, "EVLENME.KSOYADI"), "ŞAHİN");
        type(fld<QLineEdit>(s, "EVLENME.KADI"), "GÜL");
        type(fld<QLineEdit>(s, "BEYAN.EBABASOYAD"), "ÇELİK");
        type(fld<QLineEdit>(s, "IKAMET.EMAH"), "KIZILAY");
        type(fld<QLineEdit>(s, "MERNIS.ACUZNO"), "A-123");
        type(fld<QLineEdit>(s, "ISTAT.EEVLSAY"), "1");
        // The four digits fill the hour mask and are stored as a time, checked below.
        type(fld<QLineEdit>(s, "EVLENME.NSAAT"), "1430");

        // The groom's register province brings its districts; the bride's stay.
        auto *eil = fld<QComboBox>(s, "EVLENME.EILKD");
        auto *eilce = fld<QComboBox>(s, "EVLENME.EILCEKD");
        auto *kilce = fld<QComboBox>(s, "EVLENME.KILCEKD");
        // The groom's district list stays empty until his province is chosen.
        QCOMPARE(eilce->count(), 0);
        choose(eil, "ANKARA");
        QVERIFY(eilce->count() > 10);
        QCOMPARE(kilce->count(), 0);
        choose(eilce, "ÇANKAYA");
        choose(fld<QComboBox>(s, "EVLENME.EMHKD"), "EVLİ");
        choose(fld<QComboBox>(s, "MERNIS.EVTUR"), "Diğer Evlilik");

        // The groom's age follows his birth date.
        QCOMPARE(s.groomAgeLabel()->text(), groomAgeText(QDate(1990, 3, 5), s.record().now()));
        QCOMPARE(s.groomAgeBox()->text(), s.groomAgeLabel()->text());

        // F5 must save with no message, close the dialog with Accepted and reset loaded, so a
        // later open() loads again.
        QTest::keyClick(&s, Qt::Key_F5);
        QVERIFY2(d.msg.shown.isEmpty(), qPrintable(d.msg.shown.join('|')));
        QVERIFY(!s.isVisible());
        QCOMPARE(s.result(), int(QDialog::Accepted));
        QVERIFY(!s.loaded);

        const QVariantList k{kayno};
        QCOMPARE(d.one("SELECT ESOYADI FROM EVLENME WHERE KAYNO=?", k).toString(), QStringLiteral("ÇELİK"));
        QCOMPARE(d.one("SELECT EADI FROM EVLENME WHERE KAYNO=?", k).toString(), QStringLiteral("İSMAİL"));
        QCOMPARE(d.one("SELECT KADI FROM EVLENME WHERE KAYNO=?", k).toString(), QStringLiteral("GÜL"));
        QCOMPARE(d.one("SELECT ETCKNO FROM EVLENME WHERE KAYNO=?", k).toString(), QStringLiteral("12345678901"));
        QCOMPARE(d.one("SELECT EDTAR FROM EVLENME WHERE KAYNO=?", k).toDate(), QDate(1990, 3, 5));
        QCOMPARE(d.one("SELECT NSAAT FROM EVLENME WHERE KAYNO=?", k).toTime(), QTime(14, 30));
        // Drop-downs store codes, not their texts: ANKARA is stored as "06", ÇANKAYA as "0607",
        // EVLİ as "2" and Diğer Evlilik as "20".
        QCOMPARE(d.one("SELECT EILKD FROM EVLENME WHERE KAYNO=?", k).toString(), QStringLiteral("06"));
        QCOMPARE(d.one("SELECT EILCEKD FROM EVLENME WHERE KAYNO=?", k).toString(), QStringLiteral("0607"));
        QCOMPARE(d.one("SELECT EMHKD FROM EVLENME WHERE KAYNO=?", k).toString(), QStringLiteral("2"));
        QCOMPARE(d.one("SELECT EBABASOYAD FROM BEYAN WHERE KAYNO=?", k).toString(), QStringLiteral("ÇELİK"));
        QCOMPARE(d.one("SELECT EMAH FROM IKAMET WHERE KAYNO=?", k).toString(), QStringLiteral("KIZILAY"));
        QCOMPARE(d.one("SELECT ACUZNO FROM MERNIS WHERE KAYNO=?", k).toString(), QStringLiteral("A-123"));
        QCOMPARE(d.one("SELECT EVTUR FROM MERNIS WHERE KAYNO=?", k).toString(), QStringLiteral("20"));
        QCOMPARE(d.one("SELECT EEVLSAY FROM ISTAT WHERE KAYNO=?", k).toString(), QStringLiteral("1"));
        // The record datasets are closed with the screen.
        QVERIFY(!d.core->dm.IBEVLENME.isOpen());
    }

    void nameCheckShowsPageAndField_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("field");
        // Each row types "AD" into three of the four name boxes, so exactly one check fails. The
        // groom's names live on page 0 and the bride's on page 1.
        QTest::newRow("groom surname") << QStringList{"EADI", "KSOYADI", "KADI"} << "DİKKAT! ERKEK SOYADINI GİRİNİZ" << 0
                                       << "EVLENME.ESOYADI";
        QTest::newRow("groom name") << QStringList{"ESOYADI", "KSOYADI", "KADI"} << "DİKKAT! ERKEK ADINI GİRİNİZ" << 0
                                    << "EVLENME.EADI";
        QTest::newRow("bride surname") << QStringList{"ESOYADI", "EADI", "KADI"} << "DİKKAT! KADIN SOYADINI GİRİNİZ" << 1
                                       << "EVLENME.KSOYADI";
        QTest::newRow("bride name") << QStringList{"ESOYADI", "EADI", "KSOYADI"} << "DİKKAT! KADIN ADINI GİRİNİZ" << 1
                                    << "EVLENME.KADI";
    }
    void nameCheckShowsPageAndField()
    {
        QFETCH(QStringList, given);
        QFETCH(QString, message);
        QFETCH(int, page);
        QFETCH(QString, field);
        Desk d;
        TFRMEVLENME s(*d.core);
        open(s, 1);
        for (const QString &c : given)
            type(qobject_cast<QLineEdit *>(s.field("EVLENME." + c)), "AD");
        // Start from another page so the switch is visible.
        s.pages()->setCurrentIndex(3);
        // The F5-Kayıt button runs the same check as the key. The screen switches to the page of
        // the empty name, focuses that field and saves nothing.
        button(&s, "F5-Kayıt")->click();
        QCOMPARE(d.msg.shown, QStringList{message});
        QCOMPARE(s.pages()->currentIndex(), page);
        QCOMPARE(s.focusWidget(), s.field(field));
        QVERIFY(s.isVisible());
        QCOMPARE(d.count("EVLENME"), 0);
        s.leave();
    }

    void layoutFollowsInstitutionType_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<bool>("reduced");
        QTest::newRow("full") << "" << false;
        QTest::newRow("reduced") << "K" << true;
    }
    void layoutFollowsInstitutionType()
    {
        QFETCH(QString, tur);
        QFETCH(bool, reduced);
        // TUR picks the layout ('K' gives the reduced one), and ADI is the value the full layout
        // later prefills into MEMAD.
        Desk d(QStringLiteral("UPDATE TANIM SET TUR='%1', ADI='MEMUR'").arg(tur));
        TFRMEVLENME s(*d.core);
        open(s, 1);
        QCOMPARE(s.reducedLayout(), reduced);
        // Tabs 2 and 4 are hidden only in the reduced layout.
        QCOMPARE(s.pages()->isTabVisible(2), !reduced);   // Beyanname Bilgileri
        QCOMPARE(s.pages()->isTabVisible(4), !reduced);   // İstatistik Bilgileri
        QVERIFY(!s.pages()->isTabVisible(6));             // the address page is never offered
        QCOMPARE(s.pages()->tabText(2), QStringLiteral("Beyanname Bilgileri"));
        QCOMPARE(s.pages()->tabText(4), QStringLiteral("İstatistik Bilgileri"));
        // These rows of the full layout are hidden in the reduced one. The free-address boxes and
        // IZINROW in the next loop behave the other way round.
        for (const char *name : {"EPROFESSION", "ERESIDENCE", "KPROFESSION", "KRESIDENCE", "COMMONRESIDENCE",
                                 "VBTARROW", "OKSNOROW"}) {
            QWidget *w = s.findChild<QWidget *>(QString::fromLatin1(name));
            QVERIFY2(w, name);
            QCOMPARE(w->isHidden(), reduced);
        }
        for (const char *name : {"EFREEADDRESS", "KFREEADDRESS", "IZINROW"})
            QCOMPARE(s.findChild<QWidget *>(QString::fromLatin1(name))->isHidden(), !reduced);
        // Officers are prefilled only in the full layout.
        QCOMPARE(fld<QLineEdit>(s, "MERNIS.MEMAD")->text(), reduced ? QString() : QStringLiteral("MEMUR"));
        // VGFNO is not visible in either layout.
        QVERIFY(!fld<QLineEdit>(s, "MERNIS.VGFNO")->isVisibleTo(&s));
        s.leave();
    }

    void openedRecordShowsItsValuesAndAges()
    {
        Desk d;
        const int year = QDate::currentDate().year();
        // Three records are added for the current year, and the highest KAYNO is the one opened.
        QCOMPARE(test::addRecords(d.core->db, 3, year), QString());
        const int kayno = d.one("SELECT MAX(KAYNO) FROM EVLENME").toInt();
        const QDate eb(1991, 7, 14), kb(1995, 2, 1);
        // The dates are written straight into the table in ISO form, so the test also checks that
        // the screen shows them in its own day/month/year format.
        d.t.exec({QStringLiteral("UPDATE EVLENME SET EDTAR='%1', KDTAR='%2' WHERE KAYNO=%3")
                      .arg(eb.toString(Qt::ISODate), kb.toString(Qt::ISODate)).arg(kayno)});
        TFRMEVLENME s(*d.core);
        open(s, 2, kayno);
        QCOMPARE(fld<QLineEdit>(s, "EVLENME.ESOYADI")->text(),
                 d.one("SELECT ESOYADI FROM EVLENME WHERE KAYNO=?", {kayno}).toString());
        QCOMPARE(fld<QLineEdit>(s, "EVLENME.EDTAR")->text(), QStringLiteral("14/07/1991"));
        QCOMPARE(s.groomAgeLabel()->text(), groomAgeText(eb, s.record().now()));
        QCOMPARE(s.brideAgeLabel()->text(), brideAgeText(kb, s.record().now()));
        QCOMPARE(s.brideAgeBox()->text(), s.brideAgeLabel()->text());
        // Codes read from the table are shown as their texts in the drop-downs.
        QCOMPARE(fld<QComboBox>(s, "IKAMET.EILKD")->currentText(), QStringLiteral("ANKARA"));
        QCOMPARE(fld<QComboBox>(s, "MERNIS.EVTUR")->currentText(), QStringLiteral("Normal Evlilik"));
        s.leave();

        // A new record right after shows no ages and starts on the groom's page.
        s.pages()->setCurrentIndex(3);
        open(s, 1);
        QCOMPARE(s.groomAgeLabel()->text(), QString());
        QCOMPARE(s.brideAgeLabel()->text(), QString());
        QCOMPARE(s.pages()->currentIndex(), 0);
        QCOMPARE(fld<QLineEdit>(s, "EVLENME.ESOYADI")->text(), QString());
        s.leave();
    }

    void missingRecordOpensNothing()
    {
        Desk d;
        TFRMEVLENME s(*d.core);
        s.mode = 2;
        // Record 999 does not exist. The screen closes itself again after show(); QTRY polls until
        // it is hidden, and exactly one message must have been shown.
        s.recordNo = 999;
        s.show();
        QTRY_VERIFY(!s.isVisible());
        QCOMPARE(d.msg.shown.size(), 1);
        QVERIFY(!d.core->dm.IBEVLENME.isOpen());
    }

    void escDiscardsChanges()
    {
        Desk d;
        QCOMPARE(test::addRecords(d.core->db, 1, QDate::currentDate().year()), QString());
        const int kayno = d.one("SELECT MAX(KAYNO) FROM EVLENME").toInt();
        const QString before = d.one("SELECT ESOYADI FROM EVLENME WHERE KAYNO=?", {kayno}).toString();
        TFRMEVLENME s(*d.core);
        open(s, 2, kayno);
        QVERIFY(QTest::qWaitForWindowActive(&s));
        type(fld<QLineEdit>(s, "EVLENME.ESOYADI"), "DEĞİŞTİ");
        // MERNIS had no ACUZNO before; after Escape one() must still give null, whether the row is
        // missing or its column is empty.
        type(fld<QLineEdit>(s, "MERNIS.ACUZNO"), "X1");
        QTest::keyClick(&s, Qt::Key_Escape);
        QVERIFY(!s.isVisible());
        QCOMPARE(d.one("SELECT ESOYADI FROM EVLENME WHERE KAYNO=?", {kayno}).toString(), before);
        QVERIFY(d.one("SELECT ACUZNO FROM MERNIS WHERE KAYNO=?", {kayno}).isNull());

        // A new record abandoned leaves no row.
        open(s, 1);
        type(fld<QLineEdit>(s, "EVLENME.ESOYADI"), "YENİ");
        // Abandoning a new record through the button leaves only the record from addRecords,
        // although a KAYNO was handed out when the screen opened.
        button(&s, "ESC-Çıkış")->click();
        QCOMPARE(d.count("EVLENME"), 1);
    }

    // The age texts reach screen readers with their caption.
    void ageTextsAreReadable()
    {
        Desk d;
        TFRMEVLENME s(*d.core);
        open(s, 1);
        type(fld<QLineEdit>(s, "EVLENME.EDTAR"), "05031990");
        type(fld<QLineEdit>(s, "EVLENME.KDTAR"), "07081992");
        const QString groom = groomAgeText(QDate(1990, 3, 5), s.record().now());
        QVERIFY(!groom.isEmpty());
        QCOMPARE(QAccessible::queryAccessibleInterface(s.groomAgeLabel())->text(QAccessible::Name),
                 QStringLiteral("Erkek Yaşı: ") + groom);
        // Only the start of the bride's accessible name is compared, caption followed by the label
        // text.
        QVERIFY(QAccessible::queryAccessibleInterface(s.brideAgeLabel())
                    ->text(QAccessible::Name)
                    .startsWith(QStringLiteral("Kadın Yaşı: ") + s.brideAgeLabel()->text()));
        // The age box exposes the same text as its accessible value.
        QCOMPARE(QAccessible::queryAccessibleInterface(s.groomAgeBox())->text(QAccessible::Value), groom);
        s.leave();
    }

    void impossibleDateIsRefusedAtTheField()
    {
        Desk d;
        TFRMEVLENME s(*d.core);
        open(s, 1);
        auto *e = fld<QLineEdit>(s, "EVLENME.KDTAR");
        // An impossible 31 February leaves KDTAR null, shows one message and empties the edit.
        // With the blanks stripped, its text() is just the mask separators "//".
        type(e, "31022000");
        QVERIFY(d.core->dm.IBEVLENME.isNull("KDTAR"));
        QCOMPARE(d.msg.shown.size(), 1);
        QCOMPARE(e->text(), QStringLiteral("//"));
        // A leap-year 29 February is accepted and reaches the dataset as a date.
        type(e, "29022000");
        QCOMPARE(d.core->dm.IBEVLENME.value("KDTAR").toDate(), QDate(2000, 2, 29));
        s.leave();
    }

    // F5 or a print button while a date or an hour is half typed: nothing
    // is written, the field is named and keeps what was typed.
    void halfTypedDateOrHourStopsTheWrite_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("print");
        // Six digits leave the year two digits short. "143" leaves the hour one minute digit
        // short. A single "1" fills only the first day digit.
        QTest::newRow("groom birth date, save") << "EVLENME.EDTAR" << "120319" << "12/03/19__" << false;
        QTest::newRow("groom birth date, print") << "EVLENME.EDTAR" << "120319" << "12/03/19__" << true;
        QTest::newRow("wedding hour, save") << "EVLENME.NSAAT" << "143" << "14:3_" << false;
        QTest::newRow("wedding hour, print") << "EVLENME.NSAAT" << "143" << "14:3_" << true;
        QTest::newRow("bride birth date, save") << "EVLENME.KDTAR" << "1" << "1_/__/____" << false;
    }
    void halfTypedDateOrHourStopsTheWrite()
    {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(bool, print);
        Desk d;
        TFRMEVLENME s(*d.core);
        // The spy is attached before open(), so any print request during opening or writing would
        // be counted.
        QSignalSpy printed(&s, &TFRMEVLENME::printRequested);
        open(s, 1);
        // All four names are given, so the name check passes and only the half-typed mask can stop
        // the write.
        for (const char *c : {"ESOYADI", "EADI", "KSOYADI", "KADI"})
            type(qobject_cast<QLineEdit *>(s.field(QStringLiteral("EVLENME.") + c)), "AD");
        auto *e = qobject_cast<QLineEdit *>(s.field(field));
        QVERIFY(e);
        type(e, keys);
        QCOMPARE(e->displayText(), shown);
        // Button 0 is the first print button; a print has to write first, so it hits the same mask
        // check as F5.
        if (print)
            s.printButtons()[0]->click();
        else
            QTest::keyClick(&s, Qt::Key_F5);
        QCOMPARE(d.msg.shown.size(), 1);
        QVERIFY2(d.msg.shown[0].contains(e->accessibleName()), qPrintable(d.msg.shown[0]));
        QVERIFY(s.isVisible());
        // No print request is emitted and no EVLENME row is written.
        QCOMPARE(printed.size(), 0);
        QCOMPARE(d.count("EVLENME"), 0);
        QCOMPARE(e->displayText(), shown);
        QCOMPARE(s.focusWidget(), e);
        // A field on a page brings its page forward.
        QVERIFY(!s.pages()->isAncestorOf(e) || s.pages()->currentWidget()->isAncestorOf(e));
        s.leave();
    }

    void boundControlsCarryCaptionAndColumn()
    {
        Desk d;
        TFRMEVLENME s(*d.core);
        // Every bound control, counted before the screen is opened, must carry a caption as its
        // accessible name and "TABLE.COLUMN" of one of the five tables as its accessible
        // description.
        const QRegularExpression col(QStringLiteral("^(EVLENME|BEYAN|IKAMET|MERNIS|ISTAT)\\.[A-Z0-9]+$"));
        const auto widgets = s.binder().widgets();
        QVERIFY(widgets.size() > 120);
        for (QWidget *w : widgets) {
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->accessibleDescription()));
            QVERIFY2(col.match(w->accessibleDescription()).hasMatch(), qPrintable(w->accessibleDescription()));
        }
        QCOMPARE(s.field("EVLENME.ESOYADI")->accessibleName(), QStringLiteral("Soyadı / Adı"));
        QCOMPARE(s.field("IKAMET.KILCEKD")->accessibleName(), QStringLiteral("İlçesi"));
        QCOMPARE(s.field("ISTAT.KODKOD")->accessibleName(), QStringLiteral("Öğrenim Durumu"));
        QCOMPARE(s.field("MERNIS.ONUNV")->accessibleName(), QStringLiteral("Ünvanı"));
        // The print buttons in their order.
        QStringList captions;
        for (QPushButton *b : s.printButtons())
            captions << b->text();
        // The order of the nine buttons matters: the other tests index into printButtons() by
        // position, for example 2 for the address declaration and 4 for the health report.
        QCOMPARE(captions, (QStringList{"Beyanname Yazdır", "Mernis Yazdır", "Adres Beyanı Yazdır", "Ehliyet Yazdır",
                                        "Sağlık Raporu Yazdır", "İstatistik Yazdır", "Nüfus C.Örneği Yazdır",
                                        "Önceki Soyad Kullanma Yazısı", "Dosya Kapak Yazdır"}));
    }

    void printButtonsStoreFirst()
    {
        Desk d;
        d.core->session.TUR = "1";
        TFRMEVLENME s(*d.core);
        QSignalSpy spy(&s, &TFRMEVLENME::printRequested);
        open(s, 1);
        // The blank health report stores nothing.
        s.printButtons()[4]->actions().first()->trigger();
        QCOMPARE(spy.takeFirst().first().toString(), QStringLiteral("TQRSAGRAP1:BOS"));
        QCOMPARE(d.count("EVLENME"), 0);
        // A print stores the record even without names.
        s.printButtons()[0]->click();
        QCOMPARE(spy.takeFirst().first().toString(), QStringLiteral("TQRYEVBEY"));
        QCOMPARE(d.count("EVLENME"), 1);
        // The print stored EVLENME and ISTAT before emitting its request.
        QCOMPARE(d.count("ISTAT"), 1);
        s.printButtons()[1]->click();
        QCOMPARE(spy.takeFirst().first().toString(), QStringLiteral("TQRYMERNIS"));
        // Switching TUR on the live session changes the next request without reopening: kind "K"
        // makes the Mernis button ask for TQRYMERNIS1.
        d.core->session.TUR = "K";
        s.printButtons()[1]->click();
        QCOMPARE(spy.takeFirst().first().toString(), QStringLiteral("TQRYMERNIS1"));
        // Kind "K" prints the certificate as the landscape table.
        const QStringList rest{"TQRYEHLIYET1", "TQRSAGRAP1", "TQRISTAT", "TQRNFCORN", "TQRKIZSOY", "TQRKAPAK"};
        for (int i = 0; i < rest.size(); ++i) {
            s.printButtons()[3 + i]->click();
            QCOMPARE(spy.takeFirst().first().toString(), rest[i]);
        }
        // Kind "1", the empty kind and lowercase "k" all give the plain TQRYEHLIYET, so only an
        // uppercase "K" selects the other form.
        for (const char *kind : {"1", "", "k"}) {
            d.core->session.TUR = QString::fromLatin1(kind);
            s.printButtons()[3]->click();
            QCOMPARE(spy.takeFirst().first().toString(), QStringLiteral("TQRYEHLIYET"));
        }
        // The address button does not emit printRequested; it emits addressRequested carrying the
        // record's KAYNO.
        QSignalSpy address(&s, &TFRMEVLENME::addressRequested);
        s.printButtons()[2]->click();
        QCOMPARE(address.size(), 1);
        QCOMPARE(address.first().first().toInt(), s.record().kayno());
        s.leave();
    }

    // A form the catalogue lacks has its button disabled, saying why; the
    // buttons follow the catalogue as it is when the screen is shown.
    void printButtonsFollowTheCatalogue()
    {
        Desk d;
        d.core->session.TUR = "1";
        TFRMEVLENME s(*d.core);
        QStringList catalogue{"TQRYEVBEY", "TQRISTAT"};
        // The hook answers availability from the local list, which the test changes later to show
        // that the check is made again at each opening.
        s.documentAvailable = [&](const QString &c) { return catalogue.contains(c); };
        QSignalSpy spy(&s, &TFRMEVLENME::printRequested);
        open(s, 1);
        QStringList enabled;
        // Each disabled button explains itself in its tooltip, and each enabled one has no
        // tooltip.
        for (QPushButton *b : s.printButtons()) {
            if (b->isEnabled()) {
                enabled << b->text();
                QVERIFY(b->toolTip().isEmpty());
            } else {
                QVERIFY2(b->toolTip().contains(QStringLiteral("kullanılamıyor")), qPrintable(b->text()));
            }
        }
        // The address declaration stays enabled although its class is not in the list, so the
        // catalogue does not decide that button.
        QCOMPARE(enabled, (QStringList{"Beyanname Yazdır", "Adres Beyanı Yazdır", "İstatistik Yazdır"}));
        // Calling print() for a disabled form emits nothing.
        s.print(3);
        QCOMPARE(spy.size(), 0);
        // The address declaration opens only where a screen answers it.
        s.printButtons()[2]->click();
        // With no receiver for addressRequested, the click shows one "kullanılamıyor" message and
        // writes no record.
        QCOMPARE(d.msg.shown.size(), 1);
        QVERIFY(d.msg.shown[0].contains(QStringLiteral("kullanılamıyor")));
        QCOMPARE(d.count("EVLENME"), 0);
        s.print(0);
        QCOMPARE(spy.size(), 1);
        s.leave();
        // The list grows while the screen is closed; after reopening, Mernis (1) and Kapak (8) are
        // enabled and Ehliyet (3) is still disabled.
        catalogue << "TQRYMERNIS" << "TQRKAPAK";
        open(s, 1);
        QVERIFY(s.printButtons()[1]->isEnabled());
        QVERIFY(s.printButtons()[8]->isEnabled());
        QVERIFY(!s.printButtons()[3]->isEnabled());
        s.leave();
    }

    void photosAddAndRemove()
    {
        Desk d;
        TFRMEVLENME s(*d.core);
        open(s, 1);
        QTemporaryDir dir;
        QImage img(40, 50, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString png = dir.filePath("e.png");
        QVERIFY(img.save(png));
        // Person 1 is the groom: the image fills the ERESIM label and the ERESIM column of the
        // current record.
        QVERIFY(s.loadPhoto(1, png));
        auto *label = s.findChild<QLabel *>("ERESIM");
        QVERIFY(!label->pixmap().isNull());
        QVERIFY(!d.core->dm.IBEVLENME.isNull("ERESIM"));
        QStringList menu;
        for (QAction *a : label->actions())
            menu << a->text();
        QCOMPARE(menu, (QStringList{"Ekle", "Sil"}));
        // The label's second context action, Sil, clears both the column and the picture.
        label->actions()[1]->trigger();
        QVERIFY(d.core->dm.IBEVLENME.isNull("ERESIM"));
        QVERIFY(label->pixmap().isNull());
        s.leave();
    }

    void officerListCopiesToItsGroup_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("officer") << 1 << QStringList{"MEMAD", "MEMSOYAD", "MEMTCK", "MEMGOR"};
        QTest::newRow("preparer") << 2 << QStringList{"DUZAD", "DUZSOYAD", "DUZTCK", "DUZGOR"};
        QTest::newRow("approver") << 3 << QStringList{"ONAD", "ONSOYAD", "ONTCK", "ONUNV"};
    }
    void officerListCopiesToItsGroup()
    {
        QFETCH(int, group);
        QFETCH(QStringList, columns);
        // One officer row is inserted before the Desk connects, so the list has exactly one entry.
        Desk d(QStringLiteral("INSERT INTO MEMUR (MKAYNO,MEMAD,MEMSOYAD,MEMGOR,MEMTCK) "
                              "VALUES (1,'AYŞE','KOÇ','NİKAH MEMURU','11111111110')"));
        TFRMEVLENME s(*d.core);
        open(s, 1);
        QVERIFY(s.officerPanel()->isHidden());
        s.showOfficerList(group);
        QVERIFY(!s.officerPanel()->isHidden());
        QCOMPARE(s.officerList()->rowCount(), 1);
        // Taking row 0 copies it into the group's columns and hides the panel again.
        s.takeOfficer(0);
        QVERIFY(s.officerPanel()->isHidden());
        // The expected values follow the column order of the data rows: name, surname, identity
        // number and duty. For the approver group the duty goes to ONUNV.
        const QStringList expected{"AYŞE", "KOÇ", "11111111110", "NİKAH MEMURU"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(d.core->dm.IBMERNIS.value(columns[i]).toString(), expected[i]);
        s.leave();
    }

    void birthPlacePickerWritesDistrict()
    {
        Desk d;
        TFRMEVLENME s(*d.core);
        open(s, 1);
        QString pickedName, pickedCode;
        // Armed before pickBirthPlace, which blocks until the picker closes.
        whenModal("TFRMILSEC", [&](QWidget *w) {
            auto *p = static_cast<TFRMILSEC *>(w);
            // Opens on province 01 whatever is chosen.
            QCOMPARE(p->provinceCode(), QStringLiteral("01"));
            // The district table's codes begin with the province code, so its first row starts
            // with "01".
            QCOMPARE(p->districts()->item(0, 0)->text().left(2), QStringLiteral("01"));
            // The frame cannot close it.
            p->close();
            QVERIFY(p->isVisible());
            const int ankara = p->provinces()->findText("ANKARA");
            p->provinces()->setFocus();
            QTest::keyClick(p->provinces(), Qt::Key_Home);
            for (int i = 0; i < ankara; ++i)
                QTest::keyClick(p->provinces(), Qt::Key_Down);
            // Moving through the provinces by keyboard reloads the districts, and the province
            // code follows the selection.
            QCOMPARE(p->provinceCode(), QStringLiteral("06"));
            p->districts()->selectRow(2);
            pickedCode = p->districts()->item(2, 0)->text();
            pickedName = p->districts()->item(2, 1)->text();
            button(p, "Seç")->click();
        });
        // Person 2 is the bride: Seç writes the chosen name to KDYER and the code to KDYKOD, and
        // the groom's EDYER stays null.
        s.pickBirthPlace(2);
        QCOMPARE(d.core->dm.IBEVLENME.value("KDYER").toString(), pickedName);
        // The stored code is compared as an integer with the text in the table's code cell.
        QCOMPARE(d.core->dm.IBEVLENME.value("KDYKOD").toInt(), pickedCode.toInt());
        QVERIFY(d.core->dm.IBEVLENME.isNull("EDYER"));

        // "Çıkış" changes nothing.
        whenModal("TFRMILSEC", [&](QWidget *w) { button(w, "Çıkış")->click(); });
        s.pickBirthPlace(1);
        // After Çıkış the picker reports 0 and writes neither the place nor the code.
        QCOMPARE(s.placePicker().pickResult(), 0);
        QVERIFY(d.core->dm.IBEVLENME.isNull("EDYER"));
        QVERIFY(d.core->dm.IBEVLENME.isNull("EDYKOD"));
        s.leave();
    }

    void appointmentCalendar()
    {
        Desk d;
        QCOMPARE(test::addRecords(d.core->db, 3, QDate::currentDate().year()), QString());
        const QDate today = QDate::currentDate();
        // All three records are put on today with different hours, so the day list must come out
        // sorted by hour, 09:15 first and 15:00 last, with the bride's name and surname beside
        // each hour.
        d.t.exec({QStringLiteral("UPDATE EVLENME SET NTARIH='%1'").arg(today.toString(Qt::ISODate)),
                  "UPDATE EVLENME SET NSAAT='15:00', KADI='ZEYNEP', KSOYADI='ÖZ' WHERE KAYNO=1",
                  "UPDATE EVLENME SET NSAAT='09:15', KADI='ELİF', KSOYADI='KARA' WHERE KAYNO=2",
                  "UPDATE EVLENME SET NSAAT='14:30', KADI='GÜL', KSOYADI='AK' WHERE KAYNO=3"});
        TFRMEVLENME s(*d.core);
        open(s, 1);
        QVariant keptDay, keptHour;
        whenModal("TFRMAJANDA", [&](QWidget *w) {
            auto *c = static_cast<TFRMAJANDA *>(w);
            QCOMPARE(c->windowTitle(), QStringLiteral("RANDEVU"));
            // Today's weddings, by hour.
            QCOMPARE(c->dayList()->rowCount(), 3);
            QCOMPARE(c->dayList()->item(0, 0)->text(), QStringLiteral("09:15"));
            QCOMPARE(c->dayList()->item(0, 1)->text(), QStringLiteral("ELİF KARA"));
            QCOMPARE(c->dayList()->item(2, 0)->text(), QStringLiteral("15:00"));
            QCOMPARE(c->dayList()->horizontalHeaderItem(1)->text(), QStringLiteral("Kadın Adı Soyadı"));
            // An impossible hour is refused and emptied.
            c->hourBox()->setFocus();
            c->hourBox()->home(false);
            // Hour 25 is refused with "Saat Hatalı"; the window stays open and the hour box goes
            // back to its empty mask ":".
            QTest::keyClicks(c->hourBox(), "2500");
            button(c, "F5-Seç")->click();
            QCOMPARE(d.msg.shown.value(0), QStringLiteral("Saat Hatalı"));
            QVERIFY(c->isVisible());
            QCOMPARE(c->hourBox()->text(), QStringLiteral(":"));
            // Another day, a taken hour: accepted.
            c->calendar()->setSelectedDate(today.addDays(3));
            QCOMPARE(c->dayList()->rowCount(), 0);
            QCOMPARE(c->dayText()->text(), today.addDays(3).toString("dd.MM.yyyy"));
            c->hourBox()->home(false);
            QTest::keyClicks(c->hourBox(), "1430");
            button(c, "F5-Seç")->click();
        });
        s.pickAppointment();
        // Choosing writes both NTARIH and NSAAT, and the visible hour box follows at once.
        QCOMPARE(d.core->dm.IBEVLENME.value("NTARIH").toDate(), today.addDays(3));
        QCOMPARE(d.core->dm.IBEVLENME.value("NSAAT").toTime(), QTime(14, 30));
        QCOMPARE(fld<QLineEdit>(s, "EVLENME.NSAAT")->text(), QStringLiteral("14:30"));

        // "ESC-Çıkış" changes nothing; each showing starts again on today.
        whenModal("TFRMAJANDA", [&](QWidget *w) {
            auto *c = static_cast<TFRMAJANDA *>(w);
            QCOMPARE(c->calendar()->selectedDate(), today);
            QCOMPARE(c->hourBox()->text(), QStringLiteral(":"));
            c->calendar()->setSelectedDate(today.addDays(9));
            button(c, "ESC-Çıkış")->click();
        });
        s.pickAppointment();
        // After Escape chosen() is false and the values chosen before remain.
        QVERIFY(!s.calendarWindow().chosen());
        QCOMPARE(d.core->dm.IBEVLENME.value("NTARIH").toDate(), today.addDays(3));
        QCOMPARE(d.core->dm.IBEVLENME.value("NSAAT").toTime(), QTime(14, 30));
        s.leave();
    }

    // The confirmed answer goes into the record exactly as the office expects.
    void identityCopy_data()
    {
        QTest::addColumn<int>("person");
        QTest::addColumn<QString>("mhal");
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("addressError");
        QTest::addColumn<QString>("mhkd");
        QTest::addColumn<QString>("placeCode");
        // Marital states map to codes: Bekar 1, Evli 2, Boşanmış 3, Dul 4. A state outside these
        // keeps the "5" preset below. A birthplace that is a known district gets its code, 607 for
        // ÇANKAYA, and a foreign one leaves the code null.
        QTest::newRow("groom single, known place") << 1 << "Bekar" << "ÇANKAYA" << false << "1" << "607";
        QTest::newRow("bride married") << 2 << "Evli" << "ÇANKAYA" << false << "2" << "607";
        QTest::newRow("groom widowed") << 1 << "Dul" << "ÇANKAYA" << false << "4" << "607";
        QTest::newRow("bride divorced") << 2 << "Boşanmış" << "ÇANKAYA" << false << "3" << "607";
        QTest::newRow("unknown status keeps code") << 1 << "Evliliğin İptali" << "ÇANKAYA" << false << "5" << "607";
        QTest::newRow("place that is no district") << 2 << "Bekar" << "BERLİN" << false << "1" << "";
        QTest::newRow("address part failed") << 1 << "Bekar" << "ÇANKAYA" << true << "1" << "607";
    }
    void identityCopy()
    {
        QFETCH(int, person);
        QFETCH(QString, mhal);
        QFETCH(QString, place);
        QFETCH(bool, addressError);
        QFETCH(QString, mhkd);
        QFETCH(QString, placeCode);
        Desk d;
        // The record is driven without a screen; the lookups are opened before a new record is
        // opened on them.
        MarriageRecord rec(d.core->dm, d.core->session, d.msg);
        QVERIFY(d.core->dm.openLookups());
        QVERIFY(rec.openNew());
        // P is the column prefix of the person being copied, and O below is the other person's
        // prefix.
        const QString P = person == 2 ? "K" : "E";
        Dataset &e = d.core->dm.IBEVLENME;
        Dataset &ik = d.core->dm.IBIKAMET;
        // Preset values show what the copy replaces: MHKD 5 survives only an unknown status, and
        // MAH is cleared when the address part is missing.
        e.setValue(P + "MHKD", "5");
        ik.setValue(P + "MAH", "ESKİ");

        NviReply r;
        r.outcome = NviReply::Outcome::Found;
        r.birthDate = QDate(1990, 5, 12);
        const QMap<QString, QString> f{
            {"STTCK", "12345678901"}, {"STAD", "ŞULE"}, {"STSOYAD", "İNCE"}, {"STBABA", "ÖMER"}, {"STANA", "ÜLKÜ"},
            {"STMHAL", mhal}, {"STDYER", place}, {"STAILE", "12"}, {"STBIREY", "34"}, {"STMAHKOY", "KIZILAY"},
            {"STCILT", "42"}, {"STILKD", "06"}, {"STILCEKD", "0607"}, {"STCINS", "Kadın"}};
        r.fields = f;
        // The address fields are added only for rows where the answer's address part is present.
        if (!addressError) {
            r.fields.insert({{"STIKIL", "ANKARA"}, {"STIKILKOD", "06"}, {"STIKILCE", "ÇANKAYA"},
                             {"STIKILCEKOD", "0607"}, {"STIKMAH", "BAHÇELİEVLER"}, {"STIKCSOK", "AŞKABAT CAD."},
                             {"STDKAPI", "12"}, {"STICKAPI", "4"}});
        }
        QVERIFY(copyNviReply(d.core->dm, person, r));
        QCOMPARE(e.value(P + "TCKNO").toString(), QStringLiteral("12345678901"));
        QCOMPARE(e.value(P + "ADI").toString(), QStringLiteral("ŞULE"));
        QCOMPARE(e.value(P + "SOYADI").toString(), QStringLiteral("İNCE"));
        QCOMPARE(e.value(P + "BABA").toString(), QStringLiteral("ÖMER"));
        QCOMPARE(e.value(P + "ANA").toString(), QStringLiteral("ÜLKÜ"));
        QCOMPARE(e.value(P + "DTAR").toDate(), QDate(1990, 5, 12));
        QCOMPARE(e.value(P + "DYER").toString(), place);
        // A null DYKOD is compared as an empty string to match the rows without a code.
        QCOMPARE(e.value(P + "DYKOD").isNull() ? QString() : e.value(P + "DYKOD").toString(), placeCode);
        QCOMPARE(e.value(P + "MHKD").toString(), mhkd);
        // Family and individual numbers, the registry quarter and the volume go to SIRA, BSN, NMAH
        // and CILT.
        QCOMPARE(e.value(P + "SIRA").toString(), QStringLiteral("12"));
        QCOMPARE(e.value(P + "BSN").toString(), QStringLiteral("34"));
        QCOMPARE(e.value(P + "NMAH").toString(), QStringLiteral("KIZILAY"));
        QCOMPARE(e.value(P + "CILT").toString(), QStringLiteral("42"));
        QCOMPARE(e.value(P + "ILKD").toString(), QStringLiteral("06"));
        QCOMPARE(e.value(P + "ILCEKD").toString(), QStringLiteral("0607"));
        if (addressError) {
            for (const char *c : {"ILKD", "ILCEKD", "MAH", "CAD", "KAPI1", "KAPI2"})
                QVERIFY2(ik.isNull(P + c), c);
            // Without an address part every IKAMET address column is null, and ADRES is still
            // assembled from the empty parts, leaving only its separators.
            QCOMPARE(ik.value(P + "ADRES").toString(), QStringLiteral("  /  /"));
        } else {
            QCOMPARE(ik.value(P + "ILKD").toString(), QStringLiteral("06"));
            QCOMPARE(ik.value(P + "ILCEKD").toString(), QStringLiteral("0607"));
            QCOMPARE(ik.value(P + "MAH").toString(), QStringLiteral("BAHÇELİEVLER"));
            QCOMPARE(ik.value(P + "CAD").toString(), QStringLiteral("AŞKABAT CAD."));
            QCOMPARE(ik.value(P + "KAPI1").toString(), QStringLiteral("12"));
            QCOMPARE(ik.value(P + "KAPI2").toString(), QStringLiteral("4"));
            // ADRES joins the quarter, street and door numbers as KAPI1/KAPI2, then two spaces,
            // then district/province.
            QCOMPARE(ik.value(P + "ADRES").toString(), QStringLiteral("BAHÇELİEVLER AŞKABAT CAD. 12/4  ÇANKAYA/ANKARA"));
        }
        // The other person is untouched.
        const QString O = person == 2 ? "E" : "K";
        QVERIFY(e.isNull(O + "ADI"));
        QVERIFY(e.isNull(O + "TCKNO"));
        rec.close();
    }

    // An answer longer than its columns is cut to fit, the clerk is told
    // which fields were cut, and the record saves.
    void identityCopyCutsWhatDoesNotFit()
    {
        Desk d;
        MarriageRecord rec(d.core->dm, d.core->session, d.msg);
        QVERIFY(d.core->dm.openLookups());
        QVERIFY(rec.openNew());
        NviReply r;
        r.outcome = NviReply::Outcome::Found;
        r.birthDate = QDate(1990, 5, 12);
        r.fields = {{"STTCK", "12345678901"}, {"STAD", QString(30, QChar(u'Ş'))}, {"STSOYAD", "İNCE"},
                    {"STBABA", "ÖMER"}, {"STANA", "ÜLKÜ"}, {"STDYER", "ÇANKAYA"}, {"STAILE", "1234567"},
                    {"STIKMAH", QString(40, QChar(u'M'))}, {"STIKCSOK", "CAD"}, {"STDKAPI", "1"}, {"STICKAPI", "2"}};
        QStringList cut;
        // Person 2 copies into the bride's columns, and the names of cut fields are collected as
        // "TABLE.COLUMN".
        QVERIFY(copyNviReply(d.core->dm, 2, r, nullptr, &cut));
        cut.sort();
        // The list is sorted first, so only which fields were cut is compared, not their order.
        QCOMPARE(cut, (QStringList{"EVLENME.KADI", "EVLENME.KSIRA", "IKAMET.KMAH"}));
        Dataset &e = d.core->dm.IBEVLENME;
        // 30 letters are cut to the 25 of KADI, the seven-digit family number to the 5 of KSIRA,
        // and 40 letters to the 35 of KMAH.
        QCOMPARE(e.value("KADI").toString(), QString(25, QChar(u'Ş')));
        QCOMPARE(e.value("KSIRA").toString(), QStringLiteral("12345"));
        QCOMPARE(d.core->dm.IBIKAMET.value("KMAH").toString(), QString(35, QChar(u'M')));
        // The other names are set so that the save's name check passes; KADI already came from the
        // copy.
        e.setValue("ESOYADI", "A");
        e.setValue("EADI", "B");
        e.setValue("KSOYADI", "C");
        QVERIFY2(rec.save(), qPrintable(d.msg.shown.join('|')));
        QCOMPARE(d.one("SELECT KADI FROM EVLENME WHERE KAYNO=?", {rec.kayno()}).toString(), QString(25, QChar(u'Ş')));
        rec.close();
    }

    // Identity numbers take digits only, up to their eleven.
    void identityNumbersTakeDigits_data()
    {
        QTest::addColumn<QString>("field");
        // One data row is created per identity number box, the row named after its field.
        for (const char *f : {"EVLENME.ETCKNO", "EVLENME.KTCKNO", "MERNIS.MEMTCK", "MERNIS.DUZTCK", "MERNIS.ONTCK"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void identityNumbersTakeDigits()
    {
        QFETCH(QString, field);
        Desk d;
        TFRMEVLENME s(*d.core);
        open(s, 1);
        auto *e = fld<QLineEdit>(s, field.toLatin1().constData());
        QVERIFY(e);
        // Letters, ş and the space are dropped and digits are kept up to eleven: 12, 3, 4 and
        // 5678901234 give "12345678901" and the last three digits are refused.
        type(e, "12AB3ş4 5678901234");
        QCOMPARE(e->text(), QStringLiteral("12345678901"));
        s.leave();
    }

    // Every bound text box takes at most its column's width, so a long
    // typed value never fails the save.
    void textBoxesTakeTheirColumnWidth()
    {
        Desk d;
        TFRMEVLENME s(*d.core);
        int checked = 0;
        for (QWidget *w : s.binder().widgets()) {
            auto *e = qobject_cast<QLineEdit *>(w);
            // Masked boxes are skipped because their mask, not maxLength, bounds their input.
            if (!e || !e->inputMask().isEmpty())
                continue;
            const QStringList tc = e->accessibleDescription().split('.');
            // Columns with no positive text width are not checked, and more than 60 boxes must
            // still have been compared.
            const int width = columnTextWidth(tc[0], tc[1]);
            if (width > 0) {
                QCOMPARE(e->maxLength(), width);
                ++checked;
            }
        }
        QVERIFY(checked > 60);
        open(s, 1);
        // Overlong text is cut while typing, so the save succeeds with 25 of the 40 letters in
        // ESOYADI and 35 of the 60 in EMAH.
        type(fld<QLineEdit>(s, "EVLENME.ESOYADI"), QString(40, QChar(u'Ç')));
        type(fld<QLineEdit>(s, "EVLENME.EADI"), "ALİ");
        type(fld<QLineEdit>(s, "EVLENME.KSOYADI"), "KAYA");
        type(fld<QLineEdit>(s, "EVLENME.KADI"), "AYŞE");
        type(fld<QLineEdit>(s, "IKAMET.EMAH"), QString(60, QChar(u'X')));
        const int kayno = s.record().kayno();
        QTest::keyClick(&s, Qt::Key_F5);
        QVERIFY2(d.msg.shown.isEmpty(), qPrintable(d.msg.shown.join('|')));
        QCOMPARE(d.one("SELECT ESOYADI FROM EVLENME WHERE KAYNO=?", {kayno}).toString(), QString(25, QChar(u'Ç')));
        QCOMPARE(d.one("SELECT EMAH FROM IKAMET WHERE KAYNO=?", {kayno}).toString(), QString(35, QChar(u'X')));
    }

    void identityChecksStartNoClient_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("tck");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("message");
        // Each row trips one check before any client starts: the missing user, the missing number,
        // a ten-digit number, the missing birth date, and finally the client that is not in the
        // exchange folder.
        QTest::newRow("no KPS user") << "" << "12345678901" << "05031990" << "Dikkat! NVI Giriş yetkiniz Yoktur.";
        QTest::newRow("no number") << "kps" << "" << "05031990" << "Dikkat! TC Kimlik Numarası Girmelisiniz.";
        QTest::newRow("10 digits") << "kps" << "1234567890" << "05031990" << "Dikkat! TC Kimlik Numarası Hatalı";
        QTest::newRow("no birth date") << "kps" << "12345678901" << "" << "Doğum Tarihini Girmelisiniz";
        QTest::newRow("client missing") << "kps" << "12345678901" << "05031990" << "DİKKAT! NVI.EXE Eklentisi Çalıştırılamadı.";
    }
    void identityChecksStartNoClient()
    {
        QFETCH(QString, user);
        QFETCH(QString, tck);
        QFETCH(QString, birth);
        QFETCH(QString, message);
        Desk d;
        QTemporaryDir exchange;
        d.core->session.NVIUSR = user;
        // The exchange folder is an empty temporary directory, so there is no client to run and no
        // answer file appears.
        d.core->session.settings.NYOL = exchange.path();
        TFRMEVLENME s(*d.core);
        open(s, 1);
        type(fld<QLineEdit>(s, "EVLENME.ETCKNO"), tck);
        if (!birth.isEmpty())
            type(fld<QLineEdit>(s, "EVLENME.EDTAR"), birth);
        button(s.page("Erkek Kimlik Bilgileri"), "NVI SORGULA")->click();
        QCOMPARE(d.msg.shown, QStringList{message});
        QVERIFY(!QFile::exists(exchange.filePath("NVI.TXT")));
        s.leave();
    }

    // A stand-in for the identity client: writes NVI.TXT in Windows-1254
    // from its arguments, as the real client does.
    void standInClientEndToEnd()
    {
        Desk d;
        QTemporaryDir exchange;
        d.core->session.NVIUSR = "kps";
        d.core->session.NVIPSWD = "gizli";
        d.core->session.settings.NYOL = exchange.path();
        // Inside the script's double quotes the shell replaces $3 with the third argument, the
        // identity number, and $4/$5/$6 with day, month and year, so the answer echoes what was
        // asked.
        const QStringList lines{
            "HK1:0", "", "$3", "ŞULE", "İNCE", "ÖMER", "ÜLKÜ", "Evli", "$4/$5/$6 00:00:00", "Kadın", "ÇANKAYA",
            "12", "34", "KIZILAY", "42", "ANKARA", "06", "ÇANKAYA", "0607", "", "HK2:0", "", "", "ANKARA", "06",
            "ÇANKAYA", "0607", "", "", "", "BAHÇELİEVLER", "1", "AŞKABAT CAD.", "2", "12", "4"};
        QByteArray body;
        for (const QString &l : lines) {
            // Each line is encoded to Windows-1254, and bytes from 0x80 up are written as three
            // octal digits after a backslash, which printf turns back into the raw byte. The text
            // \r\n at each line end becomes CR LF in the same way.
            for (char c : cp1254::encode(l)) {
                const unsigned char u = static_cast<unsigned char>(c);
                body += u >= 0x80 ? QByteArray("\\") + QByteArray::number(u, 8) : QByteArray(1, c);
            }
            body += "\\r\\n";
        }
        QFile script(exchange.filePath("Mernis.Kps.Sample.Net.WCF.EXE"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // args.txt and NVI.TXT are relative names, and the test reads them from the exchange
        // folder, so the client must run with that folder as its working directory.
        script.write("#!/bin/sh\necho \"$@\" > args.txt\nprintf \"" + body + "\" > NVI.TXT\n");
        script.close();
        // The script has to be executable for the screen to start it.
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);

        TFRMEVLENME s(*d.core);
        open(s, 1);
        type(fld<QLineEdit>(s, "EVLENME.KTCKNO"), "12345678901");
        type(fld<QLineEdit>(s, "EVLENME.KDTAR"), "05031990");
        // Messages from typing are cleared, so only the query can add any.
        d.msg.clear();
        QString shownName, shownDate;
        // The confirmation window shows the answer before anything is copied, and F5 accepts it.
        whenModal("TFRMNONAY", [&](QWidget *w) {
            auto *r = static_cast<TFRMNONAY *>(w);
            QCOMPARE(r->windowTitle(), QStringLiteral("TCK Sorgu Sonucu"));
            shownName = r->fieldText("STAD");
            shownDate = r->fieldText("STDTAR");
            QTest::keyClick(r, Qt::Key_F5);
        });
        button(s.page("Kadın Kimlik Bilgileri"), "NVI SORGULA")->click();
        QVERIFY2(d.msg.shown.isEmpty(), qPrintable(d.msg.shown.join('|')));
        QFile args(exchange.filePath("args.txt"));
        QVERIFY(args.open(QIODevice::ReadOnly));
        // The arguments are user, password, identity number, then day, month and year without
        // leading zeros: 05031990 goes out as 5 3 1990.
        QCOMPARE(args.readAll().trimmed(), QByteArray("kps gizli 12345678901 5 3 1990"));
        QCOMPARE(shownName, QStringLiteral("ŞULE"));
        // The answer's date line, built from $4/$5/$6, comes back shown as dd.MM.yyyy.
        QCOMPARE(shownDate, QStringLiteral("05.03.1990"));
        Dataset &e = d.core->dm.IBEVLENME;
        QCOMPARE(e.value("KADI").toString(), QStringLiteral("ŞULE"));
        QCOMPARE(e.value("KSOYADI").toString(), QStringLiteral("İNCE"));
        // "Evli" became code 2 and ÇANKAYA code 607, as in the direct copy test.
        QCOMPARE(e.value("KMHKD").toString(), QStringLiteral("2"));
        QCOMPARE(e.value("KDYKOD").toInt(), 607);
        QCOMPARE(fld<QLineEdit>(s, "EVLENME.KADI")->text(), QStringLiteral("ŞULE"));
        QCOMPARE(d.core->dm.IBIKAMET.value("KADRES").toString(),
                 QStringLiteral("BAHÇELİEVLER AŞKABAT CAD. 12/4  ÇANKAYA/ANKARA"));
        // Groom's data untouched.
        QVERIFY(e.isNull("EADI"));

        // "F6-Vazgeç" copies nothing.
        e.setValue("KADI", "AYŞE");
        // F6 rejects the answer, so the KADI set just before survives.
        whenModal("TFRMNONAY", [&](QWidget *w) { QTest::keyClick(w, Qt::Key_F6); });
        button(s.page("Kadın Kimlik Bilgileri"), "NVI SORGULA")->click();
        QCOMPARE(e.value("KADI").toString(), QStringLiteral("AYŞE"));
        s.leave();
    }

    void waitingClientCanBeCancelled()
    {
        Desk d;
        QTemporaryDir exchange;
        d.core->session.NVIUSR = "kps";
        d.core->session.settings.NYOL = exchange.path();
        QFile script(exchange.filePath("Mernis.Kps.Sample.Net.WCF.EXE"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script sleeps 30 seconds before writing, so only cancelling can return quickly.
        script.write("#!/bin/sh\nsleep 30\nprintf 'HK1:0\\r\\n\\r\\n12345678901\\r\\nALİ\\r\\n' > NVI.TXT\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        TFRMEVLENME s(*d.core);
        open(s, 1);
        type(fld<QLineEdit>(s, "EVLENME.ETCKNO"), "12345678901");
        type(fld<QLineEdit>(s, "EVLENME.EDTAR"), "05031990");
        // The waiting window is found by its object name, and Vazgeç cancels it.
        whenModal("nviWait", [&](QWidget *w) { button(w, "Vazgeç")->click(); });
        QElapsedTimer timer;
        timer.start();
        button(s.page("Erkek Kimlik Bilgileri"), "NVI SORGULA")->click();
        // Returning within 10 seconds shows the query did not wait for the script.
        QVERIFY(timer.elapsed() < 10000);
        QVERIFY(d.msg.shown.isEmpty());
        // Right after returning there is no answer file, no message and no groom name copied.
        QVERIFY(!QFile::exists(exchange.filePath("NVI.TXT")));
        QVERIFY(d.core->dm.IBEVLENME.isNull("EADI"));
        s.leave();
    }
};

// The screens are widgets, so a full QApplication is needed.
QTEST_MAIN(TestEntryScreen)
#include "tst_entryscreen.moc"
