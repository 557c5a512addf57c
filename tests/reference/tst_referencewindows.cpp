/*
 * Drives the reference-data windows as a clerk would: the general definitions window, the officers
 * grid and the code-table windows, each on a Desk holding a database, its settings file and a
 * connected AppCore. Key and cell helpers go through the widgets' own event handling. onModal
 * queues the handling of a dialog before the action that opens it blocks in exec.
 * RecordingMessages collects what each window showed or asked, and answers its questions from a
 * queue the test fills. Two tests put two desks on one served Firebird database to check what
 * happens when both take the same next number.
 */
#include "AppCore.h"
#include "CodeTableWindow.h"
#include "GeneralDefinitions.h"
#include "MarriageListModel.h"
#include "Messages.h"
#include "Passwords.h"
#include "SidePanel.h"
#include "SummaryListModel.h"
#include "ReferenceGrid.h"
#include "ReferenceRules.h"
#include "Schema.h"
#include "SummaryLists.h"
#include "TFRMEVLARA.h"
#include "TFRMEVLENME.h"
#include "TFRMEVLST.h"
#include "TFRMGENTAN.h"
#include "TFRMMEMTAN.h"
#include "TFRMMENU.h"
#include "TestSupport.h"
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

using namespace evl;

namespace {

// One desk: a database (a temporary file, or a served one when `settings`
// is given) and a connected core.
struct Desk {
    // Stays null when a served settings file is passed. In that case the database already exists
    // and the setup statements are not run.
    std::unique_ptr<test::TempDatabase> t;
    RecordingMessages msg;
    // Declared last so it is destroyed first, before the recorder and the temporary database whose
    // settings it was built from.
    std::unique_ptr<AppCore> core;

    // An empty settingsFile builds a temporary database, runs setup in order, closes the test's
    // own connection and writes a settings file with working year 2024. A given settings file is
    // used as it stands, and setup is then ignored.
    explicit Desk(const QString &settingsFile = QString(), const QStringList &setup = {})
    {
        QString file = settingsFile;
        if (file.isEmpty()) {
            t = std::make_unique<test::TempDatabase>();
            if (!setup.isEmpty())
                t->exec(setup);
            // The test's connection is closed before the core opens the same file through the
            // settings.
            t->db().close();
            file = t->writeSettings("2024");
        }
        core = std::make_unique<AppCore>(Settings(file), msg);
        // These two calls run in this order on every desk; ok() only reports whether the database
        // is open after them.
        core->IBASEAC();
        core->TANIMOKU();
    }
    bool ok() const { return core->db.isOpen(); }
    // Binds params in order to the ? markers and returns the first column of the first row. A
    // failed statement or an empty result gives an invalid QVariant, so a comparison shows a
    // mismatch rather than stopping. Example: one("SELECT MEMAD FROM MEMUR WHERE MKAYNO=?", {6}).
    QVariant one(const QString &sql, const QVariantList &params = {})
    {
        QSqlQuery q(core->db.db());
        q.prepare(sql);
        for (const QVariant &v : params)
            q.addBindValue(v);
        return q.exec() && q.next() ? q.value(0) : QVariant();
    }
    // An empty string means success; anything else is the driver's error text, which is why
    // callers compare against QString().
    QString exec(const QString &sql)
    {
        QSqlQuery q(core->db.db());
        return q.exec(sql) ? QString() : errorText(q.lastError());
    }
};

// Runs `step` on the modal window the next action opens, once it is up.
void onModal(QObject *guard, std::function<void(QWidget *)> step, int triesLeft = 300)
{
    // Polls every 10 ms, up to 300 more times (about 3 s), for an active modal widget. Each retry
    // is a fresh timer, not a call kept on the stack. guard is the timer's context, so pending
    // polls are dropped once guard is destroyed. It must be armed before the action that opens the
    // dialog, because that action blocks in exec until the dialog closes.
    QTimer::singleShot(10, guard, [guard, step, triesLeft] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w && triesLeft > 0)
            return onModal(guard, step, triesLeft - 1);
        // If no modal widget appears in time, the step never runs, and only the test's later
        // checks reveal it.
        if (w)
            step(w);
    });
}

// A missing entry fails the test, naming the text; QVERIFY2 returns only from this helper.
// activated is emitted by hand because setCurrentIndex alone does not emit it, and activated is
// the signal a user's pick raises.
void choose(QComboBox *c, const QString &text)
{
    const int i = c->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    c->setCurrentIndex(i);
    emit c->activated(i);
}

// Types key by key; unlike QTest::keyClicks it carries Turkish letters.
void typeInto(QLineEdit *e, const QString &text)
{
    // Select all, then Backspace, empties the field through the editor's own key handling, the
    // same path the typed letters take.
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// Shows a window as the menu does and waits until keys reach it.
void showActive(QWidget *w)
{
    w->show();
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w);
}

// Types into a grid cell as the clerk does: the cell's editor, then Enter.
void typeCell(ReferenceGrid *g, int row, int column, const QString &text)
{
    // The current index is set and events are processed before the editor opens, so the grid has
    // already acted on the move.
    const QModelIndex i = g->model()->index(row, column);
    g->setCurrentIndex(i);
    QCoreApplication::processEvents();
    g->edit(i);
    // The editor normally has focus after edit(); otherwise it is looked up among the grid's
    // children.
    auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!e)
        e = g->findChild<QLineEdit *>();
    QVERIFY(e);
    // Text is set directly, then Return commits the editor to the model, as the clerk's Enter
    // does.
    e->setText(text);
    QTest::keyClick(e, Qt::Key_Return);
}

// Display text of one cell; a null value reads as an empty string, which is how an unnumbered new
// row's code is checked.
QString cell(ReferenceGrid *g, int row, int column)
{
    return g->model()->index(row, column).data().toString();
}

} // namespace

class TestReferenceWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Runs once before every test. Combo animation is off so popups open and close at once
        // under synthetic events.
        Database::prepareEnvironment();
        QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    }

    // ---- GENEL TANIMLAR --------------------------------------------------

    // Another province offers only its districts; the stored district stays
    // in the row (shown empty) until one of the new province is chosen.
    // The DURV password asked when user control is turned on: five
    // characters at most, a longer paste refused whole, never cut.
    void adminPasswordIsNeverCut()
    {
        Desk d;
        QVERIFY(d.ok());
        AdminPasswordDialog p(*d.core);
        // Both fields get the same checks: paste, typing, and password echo.
        for (QLineEdit *e : {p.password, p.repeat}) {
            QGuiApplication::clipboard()->setText(QStringLiteral("1234567"));
            // Confirms that the clipboard really holds seven characters, so an empty field after
            // the paste means refused, not never pasted.
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1234567"));
            // Seven characters are refused whole: the field stays empty instead of keeping the
            // first five.
            e->paste();
            QCOMPARE(e->text(), QString());
            // Key by key, input stops at five: "abcdefg" becomes "abcde".
            QTest::keyClicks(e, QStringLiteral("abcdefg"));
            QCOMPARE(e->text(), QStringLiteral("abcde"));
            QCOMPARE(e->echoMode(), QLineEdit::Password);
        }
    }

    void provinceChangeKeepsTheDistrict()
    {
        // The single TANIM row is pointed at codes 06 and 0607, which the combos must show as
        // ANKARA and ÇANKAYA on opening.
        Desk d({}, {"UPDATE TANIM SET ILKOD='06', ILCEKOD='0607'"});
        QVERIFY(d.ok());
        TFRMGENTAN w(*d.core);
        w.show();
        QCOMPARE(w.CBIL->currentText(), QStringLiteral("ANKARA"));
        QCOMPARE(w.CBILCE->currentText(), QStringLiteral("ÇANKAYA"));
        // After the pick, ILKOD is 35 while ILCEKOD keeps 0607, a district of 06. The district
        // combo therefore shows no selection (-1) but does not clear the stored code.
        choose(w.CBIL, "İZMİR");
        QCOMPARE(w.definitions().value("ILKOD").toString(), QStringLiteral("35"));
        QCOMPARE(w.definitions().value("ILCEKOD").toString(), QStringLiteral("0607"));
        QCOMPARE(w.CBILCE->currentIndex(), -1);
        QVERIFY(w.districts().rowCount() > 0);
        for (int r = 0; r < w.districts().rowCount(); ++r)
            QCOMPARE(w.districts().value(r, "ILKOD").toString(), QStringLiteral("35"));
        // The mismatched pair 35/0607 is stored as it stands, and saving hides the window.
        QVERIFY(w.save());
        QCOMPARE(d.one("SELECT ILKOD FROM TANIM").toString(), QStringLiteral("35"));
        QCOMPARE(d.one("SELECT ILCEKOD FROM TANIM").toString(), QStringLiteral("0607"));
        QVERIFY(!w.isVisible());

        // Opened again: the district list is the new province's; a choice stores it.
        w.show();
        // The district code is read from the database rather than written as a literal.
        const QString karsiyaka = d.one("SELECT ILCEKOD FROM ILCE WHERE ILKOD='35' AND ILCE='KARŞIYAKA'").toString();
        QVERIFY(!karsiyaka.isEmpty());
        choose(w.CBILCE, "KARŞIYAKA");
        QVERIFY(w.save());
        QCOMPARE(d.one("SELECT ILCEKOD FROM TANIM").toString(), karsiyaka);
        // The whole round trip must neither show nor ask anything.
        QVERIFY(d.msg.all().isEmpty());
    }

    // F5 makes the chosen identity-service version the running one at once;
    // F6 leaves both the row and the running version as they were.
    void identityServiceVersion_data()
    {
        // "saved" presses F5 and expects version "2" both in the row and in the running session;
        // "cancelled" presses F6 and expects both still "1".
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("running");
        QTest::newRow("saved") << true << "2" << "2";
        QTest::newRow("cancelled") << false << "1" << "1";
    }
    void identityServiceVersion()
    {
        QFETCH(bool, save);
        QFETCH(QString, stored);
        QFETCH(QString, running);
        Desk d;
        QVERIFY(d.ok());
        // A fresh database starts the session on version 1.
        QCOMPARE(d.core->session.KPSVER, QStringLiteral("1"));
        TFRMGENTAN w(*d.core);
        showActive(&w);
        QCOMPARE(w.CBKPSVER->currentText(), QStringLiteral("1"));
        w.PAGES->setCurrentIndex(1);
        // Index 1 is the entry the "saved" row expects to find stored as "2".
        w.CBKPSVER->setCurrentIndex(1);
        // The password is typed key by key. F5 stores it; after F6, NVIPSWD stays null, which
        // toString reads as empty.
        typeInto(w.EDNVIPSWD, "gizli");
        QCOMPARE(w.EDNVIPSWD->echoMode(), QLineEdit::Password);
        // The key goes to the window itself; either key closes it.
        QTest::keyClick(&w, save ? Qt::Key_F5 : Qt::Key_F6);
        QVERIFY(!w.isVisible());
        QCOMPARE(d.one("SELECT KPSVER FROM TANIM").toString(), stored);
        QCOMPARE(d.core->session.KPSVER, running);
        QCOMPARE(d.one("SELECT NVIPSWD FROM TANIM").toString(), save ? QStringLiteral("gizli") : QString());
    }

    // The frame does not close it; an empty TANIM opens on a new row that
    // F5 stores as the one settings row.
    void emptyDefinitionsOpenOnANewRow()
    {
        Desk d({}, {"DELETE FROM TANIM"});
        QVERIFY(d.ok());
        TFRMGENTAN w(*d.core);
        w.show();
        // With no rows, the dataset opens in Insert state.
        QVERIFY(w.definitions().state() == Dataset::State::Insert);
        // A close through the frame is refused: the window stays visible and the new row stays
        // pending.
        w.close();
        QVERIFY(w.isVisible());
        typeInto(w.EDKURUM, "KARŞIYAKA BELEDİYESİ");
        typeInto(w.EDCYIL, "2025");
        QVERIFY(w.save());
        // Exactly one row after saving: the new row does not add to a leftover one.
        QCOMPARE(d.one("SELECT COUNT(*) FROM TANIM").toInt(), 1);
        QCOMPARE(d.one("SELECT KURUM FROM TANIM").toString(), QStringLiteral("KARŞIYAKA BELEDİYESİ"));
    }

    void workingYearMustBeAYear()
    {
        Desk d;
        QVERIFY(d.ok());
        TFRMGENTAN w(*d.core);
        w.show();
        // Two digits are refused: save() returns false, exactly one kYearInvalid message is shown,
        // and the window stays open.
        typeInto(w.EDCYIL, "20");
        QVERIFY(!w.save());
        QCOMPARE(d.msg.shown, QStringList{QString::fromUtf8(gentan::kYearInvalid)});
        QVERIFY(w.isVisible());
        // CYIL still holds the value a fresh database's row starts with, the current calendar
        // year.
        QCOMPARE(d.one("SELECT CYIL FROM TANIM").toString(), QString::number(QDate::currentDate().year()));
        // Drops the refused edit so the window ends without storing it.
        w.discard();
    }

    // "Kullanıcı Kontrolü": stored as UDUR "1"/"0" for the next start; never
    // switched on while DURV keeps the password of a new database.
    void userControl_data()
    {
        // Columns: setup SQL, the checkbox state, the answer to the queued question, the password
        // typed into the prompt, the expected stored UDUR and the expected messages in order.
        // Example: "default password, administrator declines" asks, gets No, says
        // kUserControlNotOn, leaves UDUR at "0" and save() returns false.
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<bool>("check");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("newPassword");  // typed into the password prompt, empty: none shown
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("said");
        const QString nextStart = QString::fromUtf8(gentan::kUserControlNextStart);
        const QString asked = QString::fromUtf8(gentan::kAdminDefaultPassword);
        const QString notOn = QString::fromUtf8(gentan::kUserControlNotOn);
        // Gives DURV the PSSWD made by SIFRELE("1", "77"), a value other than the new database's
        // own, so switching on needs no prompt.
        const QString changed = QStringLiteral("UPDATE USERS SET PSSWD='%1' WHERE USR='DURV'").arg(SIFRELE("1", "77"));
        QTest::newRow("password changed before: switched on")
            << QStringList{changed} << true << false << "" << "1" << QStringList{nextStart};
        QTest::newRow("default password, administrator declines")
            << QStringList{} << true << false << "" << "0" << QStringList{asked, notOn};
        QTest::newRow("default password, changed in the prompt")
            << QStringList{} << true << true << "4321" << "1" << QStringList{asked, nextStart};
        QTest::newRow("switched off")
            << QStringList{"UPDATE TANIM SET UDUR='1'"} << false << false << "" << "0" << QStringList{nextStart};
        QTest::newRow("left off: nothing said") << QStringList{} << false << false << "" << "0" << QStringList{};
    }
    void userControl()
    {
        QFETCH(QStringList, setup);
        QFETCH(bool, check);
        QFETCH(bool, answer);
        QFETCH(QString, newPassword);
        QFETCH(QString, stored);
        QFETCH(QStringList, said);
        Desk d({}, setup);
        QVERIFY(d.ok());
        // The session value is captured before saving and compared at the end.
        const QString runningBefore = d.core->session.UDUR;
        TFRMGENTAN w(*d.core);
        w.show();
        w.CHKUDUR->setChecked(check);
        // The answer is queued before save(); rows that ask nothing leave it unused.
        d.msg.answers.push_back(answer);
        // Lives until the test ends; polls still pending when it is destroyed are dropped.
        QObject guard;
        // The prompt handler is armed only for rows that type a password, and before save(),
        // because the prompt blocks save() until it closes.
        if (!newPassword.isEmpty())
            onModal(&guard, [&](QWidget *m) {
                auto *p = qobject_cast<AdminPasswordDialog *>(m);
                QVERIFY(p);
                p->password->setText(newPassword);
                p->repeat->setText(newPassword);
                p->ok->click();
            });
        // For the prompting row, this call returns only after the handler has filled both fields
        // alike and clicked ok.
        const bool saved = w.save();
        QCOMPARE(d.msg.all(), said);
        QCOMPARE(d.one("SELECT UDUR FROM TANIM").toString(), stored);
        // The save result matches the window being hidden, and is false exactly when
        // kUserControlNotOn was said.
        QCOMPARE(saved, !w.isVisible());
        QCOMPARE(saved, !said.contains(QString::fromUtf8(gentan::kUserControlNotOn)));
        if (!newPassword.isEmpty())
            QCOMPARE(SIFRELE("2", d.one("SELECT PSSWD FROM USERS WHERE USR='DURV'").toString()), newPassword);
        // The running session keeps its user control until the next start.
        QCOMPARE(d.core->session.UDUR, runningBefore);
        // A refused save leaves the window open, so its edit is dropped.
        if (w.isVisible())
            w.discard();
    }

    // The menu entry, the working-year check after it, and the lists on the
    // new year.
    void workingYearChangeThroughTheMenu()
    {
        // Built by hand instead of with Desk because the records of two years must be in place
        // before the core connects.
        test::TempDatabase t;
        QVERIFY(t.ok());
        // Three records in 2023 and two in 2024, with CYIL 2024: the list starts with 2 rows and
        // must show 3 after the change.
        QCOMPARE(test::addRecords(t.db(), 3, 2023), QString());
        QCOMPARE(test::addRecords(t.db(), 2, 2024), QString());
        QCOMPARE(t.exec({"UPDATE TANIM SET CYIL='2024'"}), QString());
        t.db().close();
        const QString file = t.writeSettings("2024");
        RecordingMessages msg;
        AppCore core{Settings(file), msg};
        // prepareSession replaces Desk's connecting calls here; ConnectFailed must stay false.
        prepareSession(core);
        QVERIFY(!core.session.ConnectFailed);
        core.TANIMOKU();
        TFRMMENU menu(core);
        TFRMEVLENME entry(core, &menu);
        TFRMEVLARA search(core, &menu);
        // The menu builds its marriage-list window through this factory, parented to p, with the
        // entry and search windows as its companions.
        menu.createMarriageList = [&](QWidget *p) -> QWidget * { return new TFRMEVLST(core, entry, search, p); };
        TFRMGENTAN gentan(core, &menu);
        TFRMEVTURLST types(core, &menu);
        // The entry runs the general definitions window modally through exec(), which is why each
        // onModal below is armed before the click.
        menu.entryActions.insert("Genel Tanımlar", [&] { gentan.exec(); });
        menu.show();
        // Waits up to 10 s for the menu's first activation to finish before the list is opened.
        QVERIFY(QTest::qWaitFor([&] { return menu.firstActivationDone(); }, 10000));
        menu.openMarriageList();
        // QPointer turns null if the list window is deleted, which the check after the first pass
        // relies on.
        QPointer<TFRMEVLST> list = qobject_cast<TFRMEVLST *>(menu.marriageList());
        QVERIFY(list);
        // Loading is asynchronous, so QTRY_ retries until the flag and the row count arrive.
        QTRY_VERIFY(list->loaded);
        QTRY_COMPARE(list->model()->rowCount(), 2);

        QObject guard;
        // The same year: no reconnection, the list stays the same window.
        onModal(&guard, [](QWidget *m) {
            auto *g = qobject_cast<TFRMGENTAN *>(m);
            QVERIFY(g);
            g->BTNKAYIT->click();
        });
        menu.entry("Genel Tanımlar")->click();
        QVERIFY(list);
        QVERIFY(menu.marriageList() == list.data());
        QCOMPARE(core.session.YIL(), QStringLiteral("2024"));

        // Second pass types 2023: the session year, YIL in the settings file and the menu label
        // must all follow, with the database open again.
        onModal(&guard, [](QWidget *m) {
            auto *g = qobject_cast<TFRMGENTAN *>(m);
            QVERIFY(g);
            typeInto(g->EDCYIL, "2023");
            g->BTNKAYIT->click();
        });
        menu.entry("Genel Tanımlar")->click();
        QCOMPARE(core.session.YIL(), QStringLiteral("2023"));
        QCOMPARE(QSettings(file, QSettings::IniFormat).value("YIL").toString(), QStringLiteral("2023"));
        QCOMPARE(menu.LBLYIL->text(), QStringLiteral("2023"));
        QVERIFY(core.db.isOpen());
        // The list is fetched again from the menu; its year box and its 3 rows must follow the new
        // year.
        auto *again = qobject_cast<TFRMEVLST *>(menu.marriageList());
        QVERIFY(again);
        QTRY_VERIFY(again->loaded);
        QCOMPARE(again->yearBox()->currentText(), QStringLiteral("2023"));
        QTRY_COMPARE(again->model()->rowCount(), 3);

        types.show();
        // The types window reads the same working year: the three 2023 records.
        QCOMPARE(types.yearBox()->currentText(), QStringLiteral("2023"));
        QCOMPARE(types.model()->rowCount(), 3);
        types.done(0);
        QVERIFY2(msg.all().isEmpty(), qPrintable(msg.all().join('|')));
        core.session.CloseAllowed = true;
    }

    // ---- MEMUR TANIMLAR --------------------------------------------------

    void officers_data()
    {
        // existing holds the MKAYNO values already stored; expected is the number the new officer
        // gets. It is one above the largest, and gaps are not filled: {1, 2, 5} gives 6, an empty
        // table gives 1.
        QTest::addColumn<QList<int>>("existing");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty table opens on a new row: 1") << QList<int>{} << 1;
        QTest::newRow("after 1, 2 and 5: 6") << QList<int>{1, 2, 5} << 6;
    }
    void officers()
    {
        QFETCH(QList<int>, existing);
        QFETCH(int, expected);
        // Empties MEMUR, then stores each given number with the name M<n>.
        QStringList setup{"DELETE FROM MEMUR"};
        for (int n : existing)
            setup << QStringLiteral("INSERT INTO MEMUR (MKAYNO,MEMAD) VALUES (%1,'M%1')").arg(n);
        Desk d({}, setup);
        QVERIFY(d.ok());
        TFRMMEMTAN w(*d.core);
        showActive(&w);
        // The third column is the identity number, which is typed into column 2 below.
        QCOMPARE(w.grid()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("T.C.Kimlik No"));
        if (existing.isEmpty()) {
            QVERIFY(w.dataset().state() == Dataset::State::Insert);
        } else {
            w.grid()->setFocus();
            w.grid()->goToRow(w.dataset().rowCount() - 1);
            QTest::keyClick(w.grid(), Qt::Key_Down); // the down arrow on the last row starts a new one
            QVERIFY(w.dataset().state() == Dataset::State::Insert);
        }
        // The new row's index, whichever way it was started; its four cells are typed in column
        // order.
        const int row = w.dataset().currentRow();
        typeCell(w.grid(), row, 0, "AYŞE");
        typeCell(w.grid(), row, 1, "YILMAZ");
        typeCell(w.grid(), row, 2, "12345678901");
        typeCell(w.grid(), row, 3, "EVLENDİRME MEMURU");
        // F5 stores the new row under the expected number and closes the window.
        QTest::keyClick(&w, Qt::Key_F5);
        QVERIFY(!w.isVisible());
        QCOMPARE(d.one("SELECT MEMAD FROM MEMUR WHERE MKAYNO=?", {expected}).toString(), QStringLiteral("AYŞE"));
        QCOMPARE(d.one("SELECT MEMTCK FROM MEMUR WHERE MKAYNO=?", {expected}).toString(), QStringLiteral("12345678901"));
        // Exactly one row more: the new row is stored once and nothing else is added.
        QCOMPARE(d.one("SELECT COUNT(*) FROM MEMUR").toInt(), int(existing.size()) + 1);
        QVERIFY(d.msg.all().isEmpty());
    }

    // Moving to another row stores the row left; F6 drops the current
    // row's changes; the frame does not close it.
    void officersRowMovesStore()
    {
        Desk d({}, {"DELETE FROM MEMUR", "INSERT INTO MEMUR (MKAYNO,MEMAD) VALUES (1,'A')",
                    "INSERT INTO MEMUR (MKAYNO,MEMAD) VALUES (2,'B')"});
        QVERIFY(d.ok());
        TFRMMEMTAN w(*d.core);
        w.show();
        // Row 0 is changed, and moving to row 1 writes A2 at once, before any F5.
        typeCell(w.grid(), 0, 0, "A2");
        QVERIFY(w.grid()->goToRow(1));
        QCOMPARE(d.one("SELECT MEMAD FROM MEMUR WHERE MKAYNO=1").toString(), QStringLiteral("A2"));
        typeCell(w.grid(), 1, 0, "B2");
        // A close through the frame is refused. The cancel button then drops row 2's pending B2
        // and closes, so B stays stored.
        w.close();
        QVERIFY(w.isVisible());
        w.cancelButton()->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(d.one("SELECT MEMAD FROM MEMUR WHERE MKAYNO=2").toString(), QStringLiteral("B"));
    }

    // ---- code tables -------------------------------------------------------

    void codeTableMembers()
    {
        Desk d;
        QVERIFY(d.ok());
        // Every table in the list is opened in turn, and its name, caption, column titles and row
        // count are checked against its spec and the database.
        for (const codetables::Spec &spec : codetables::members()) {
            CodeTableWindow w(*d.core, spec);
            w.show();
            QCOMPARE(w.objectName(), spec.objectName);
            QCOMPARE(w.windowTitle(), spec.caption);
            QCOMPARE(w.grid()->model()->headerData(0, Qt::Horizontal).toString(), spec.codeTitle);
            QCOMPARE(w.grid()->model()->headerData(1, Qt::Horizontal).toString(), spec.nameTitle);
            QVERIFY2(w.dataset().rowCount() > 0, qPrintable(spec.table));
            QCOMPARE(w.dataset().rowCount(), d.one("SELECT COUNT(*) FROM " + spec.table).toInt());
            w.close();
            // A close through the frame is refused. The exit button closes the window and its
            // dataset.
            QVERIFY(w.isVisible());
            w.exitButton()->click();
            QVERIFY(!w.isVisible());
            QVERIFY(!w.dataset().isOpen());
        }
        QVERIFY(d.msg.all().isEmpty());
    }

    // A new row typed with an empty code is numbered when "Çıkış" stores it.
    void exitStoresThePendingRow()
    {
        // SOSGUV holds one row with code 3, so the new row's number must be 4, one above the
        // largest.
        Desk d({}, {"DELETE FROM SOSGUV", "INSERT INTO SOSGUV (SGKOD,SOSGUV) VALUES (3,'A')"});
        QVERIFY(d.ok());
        CodeTableWindow w(*d.core, codetables::member("TFRMSOSGUV"));
        w.show();
        QVERIFY(w.grid()->appendRow());
        typeCell(w.grid(), 1, 1, "YENİ KURUM");
        // The code cell stays empty while the row is pending; the number is given only when it is
        // stored.
        QCOMPARE(cell(w.grid(), 1, 0), QString());
        w.exitButton()->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(d.one("SELECT SOSGUV FROM SOSGUV WHERE SGKOD=4").toString(), QStringLiteral("YENİ KURUM"));
    }

    // A province stored with an empty code is refused; its row stays as typed.
    void provinceWithoutCode()
    {
        Desk d;
        QVERIFY(d.ok());
        CodeTableWindow w(*d.core, codetables::member("TFRMIL"));
        w.show();
        QVERIFY(w.grid()->appendRow());
        const int row = w.dataset().currentRow();
        typeCell(w.grid(), row, 1, "YENİ İL");
        // leave() fails with kProvinceCodeEmpty, the window stays, and the typed name is kept in
        // the row.
        QVERIFY(!w.leave());
        QCOMPARE(d.msg.shown, QStringList{QString::fromUtf8(reference::kProvinceCodeEmpty)});
        QVERIFY(w.isVisible());
        QCOMPARE(cell(w.grid(), row, 1), QStringLiteral("YENİ İL"));
        // With "0" typed as the code, the row is stored under ILKOD '82' in the fresh database.
        typeCell(w.grid(), row, 0, "0");
        QVERIFY(w.leave());
        QCOMPARE(d.one("SELECT ILADI FROM IL WHERE ILKOD='82'").toString(), QStringLiteral("YENİ İL"));
    }

    // Moving through the provinces shows each one's districts; a district
    // added while a province is current belongs to it, and stays stored
    // when the cursor moves on.
    void provincesAndDistricts()
    {
        Desk d;
        QVERIFY(d.ok());
        CodeTableWindow w(*d.core, codetables::member("TFRMIL"));
        w.show();
        Dataset &il = w.dataset();
        // Follows the current province: its rows are reloaded on each move of the province grid.
        Dataset &ilce = *w.districts();
        // For each province, the district count must equal the database count for that code, and
        // every row must carry the code.
        for (const char *code : {"06", "35", "01"}) {
            QVERIFY(il.locate("ILKOD", code));
            QVERIFY(w.grid()->goToRow(il.currentRow()));
            QCOMPARE(ilce.rowCount(), d.one("SELECT COUNT(*) FROM ILCE WHERE ILKOD=?", {code}).toInt());
            for (int r = 0; r < ilce.rowCount(); ++r)
                QCOMPARE(ilce.value(r, "ILKOD").toString(), QString::fromLatin1(code));
        }
        QVERIFY(il.locate("ILKOD", "35"));
        QVERIFY(w.grid()->goToRow(il.currentRow()));
        // District count of 35 before the new district is added.
        const int before = ilce.rowCount();
        QVERIFY(w.districtGrid()->appendRow());
        const int row = ilce.currentRow();
        // Only the district code and name are typed; ILKOD is never typed, yet it is stored as 35
        // from the current province.
        typeCell(w.districtGrid(), row, 0, "3599");
        typeCell(w.districtGrid(), row, 1, "YENİ İLÇE");
        // Leaving the province stores the pending district first.
        QVERIFY(w.grid()->goToRow(0));
        QCOMPARE(d.one("SELECT ILKOD FROM ILCE WHERE ILCEKOD='3599'").toString(), QStringLiteral("35"));
        QCOMPARE(d.one("SELECT COUNT(*) FROM ILCE WHERE ILKOD='35'").toInt(), before + 1);
        QVERIFY(d.msg.all().isEmpty());
        w.exitButton()->click();
    }

    // Religions: the shared list the entry screen reads; a row without a
    // code is refused; closing closes the shared list.
    void religions()
    {
        Desk d;
        QVERIFY(d.ok());
        CodeTableWindow w(*d.core, codetables::member("TFRMDIN"));
        w.show();
        // The window edits the core's QRDIN itself, the same object, not a copy.
        QCOMPARE(&w.dataset(), &d.core->dm.QRDIN);
        QVERIFY(w.grid()->appendRow());
        const int row = w.dataset().currentRow();
        typeCell(w.grid(), row, 1, "YENİ");
        // A row without a code is refused with kReligionCodeEmpty. Once code 60 is typed, leave()
        // stores it and closes QRDIN.
        QVERIFY(!w.leave());
        QCOMPARE(d.msg.shown, QStringList{QString::fromUtf8(reference::kReligionCodeEmpty)});
        typeCell(w.grid(), row, 0, "60");
        QVERIFY(w.leave());
        QCOMPARE(d.one("SELECT DIN FROM DIN WHERE DKOD=60").toString(), QStringLiteral("YENİ"));
        QVERIFY(!d.core->dm.QRDIN.isOpen());
    }

    // Ctrl+Delete asks first; No keeps the row.
    void deleteAsksFirst_data()
    {
        // Each row gives the answer queued for the question; "no" must keep the row, "yes" must
        // delete it.
        QTest::addColumn<bool>("answer");
        QTest::newRow("no keeps it") << false;
        QTest::newRow("yes deletes it") << true;
    }
    void deleteAsksFirst()
    {
        QFETCH(bool, answer);
        Desk d;
        QVERIFY(d.ok());
        CodeTableWindow w(*d.core, codetables::member("TFRMMESLEK"));
        w.show();
        const int before = d.one("SELECT COUNT(*) FROM MESLEK").toInt();
        // The first row's code is captured before the delete, so its presence can be checked
        // afterwards.
        const QVariant code = w.dataset().value(0, "MESKOD");
        QVERIFY(w.grid()->goToRow(0));
        d.msg.answers.push_back(answer);
        // Ctrl+Delete asks kDeleteQuestion exactly once; the queued answer decides the outcome.
        QTest::keyClick(w.grid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(d.msg.asked, QStringList{QString::fromUtf8(reference::kDeleteQuestion)});
        QCOMPARE(d.one("SELECT COUNT(*) FROM MESLEK").toInt(), answer ? before - 1 : before);
        QCOMPARE(d.one("SELECT COUNT(*) FROM MESLEK WHERE MESKOD=?", {code}).toInt(), answer ? 0 : 1);
        w.exitButton()->click();
    }

    // Two desks on one server take the same next code: the second store
    // fails on the key, the clerk reads why in Turkish, the row stays as
    // typed, and storing again takes the number after.
    void twoDesksSameNextCode()
    {
        test::FirebirdServer server;
        QVERIFY2(server.ok(), qPrintable(server.error()));
        // A database is created in the server's DATA directory, and two settings files point both
        // desks at it with working year 2024.
        const QString dir = server.dataDir() + "/DATA";
        QCOMPARE(createDatabase(dir), QString());
        QTemporaryDir settingsDir;
        auto settings = [&](const QString &name) { return server.writeSettings(settingsDir.filePath(name), dir, "2024"); };
        Desk a(settings("a.ini")), b(settings("b.ini"));
        QVERIFY2(a.ok() && b.ok(), qPrintable(a.core->db.lastError() + b.core->db.lastError()));
        // Largest code before either desk stores: A must get max+1, B max+2.
        const int max = a.one("SELECT MAX(UYKOD) FROM UY").toInt();
        CodeTableWindow wa(*a.core, codetables::member("TFRMUYRUK"));
        CodeTableWindow wb(*b.core, codetables::member("TFRMUYRUK"));
        wa.show();
        wb.show();
        QVERIFY(wa.grid()->appendRow());
        QVERIFY(wb.grid()->appendRow());
        typeCell(wa.grid(), wa.dataset().currentRow(), 1, "A MASASI");
        typeCell(wb.grid(), wb.dataset().currentRow(), 1, "B MASASI");
        // B reads the maximum, then A stores the same next code first.
        auto numbering = wb.grid()->prepareRow;
        wb.grid()->prepareRow = [&](Dataset &row) {
            const QString r = numbering(row);
            // Restored before A stores, so B's later retry runs only the plain numbering.
            wb.grid()->prepareRow = numbering;
            // If A cannot store, the hook returns this text instead of the numbering result, and
            // the checks on A's row below fail.
            if (!wa.leave())
                return QStringLiteral("A could not store");
            return r;
        };
        // B's insert collides on the key A just took, so leave() fails.
        QVERIFY(!wb.leave());
        QVERIFY(a.msg.all().isEmpty());
        QCOMPARE(a.one("SELECT UY FROM UY WHERE UYKOD=?", {max + 1}).toString(), QStringLiteral("A MASASI"));
        QCOMPARE(b.msg.shown.size(), 1);
        // Only the first line before \r must be kCodeTaken; the text after it is not compared.
        QCOMPARE(b.msg.shown.first().section(u'\r', 0, 0), QString::fromUtf8(reference::kCodeTaken));
        QVERIFY(wb.isVisible());
        QVERIFY(wb.dataset().state() == Dataset::State::Insert);
        QCOMPARE(wb.dataset().value("UY").toString(), QStringLiteral("B MASASI"));
        // The failed store clears the code B took, so the retry numbers afresh and gets max+2.
        QVERIFY(wb.dataset().value("UYKOD").isNull());
        QVERIFY(wb.leave());
        QCOMPARE(b.one("SELECT UY FROM UY WHERE UYKOD=?", {max + 2}).toString(), QStringLiteral("B MASASI"));
        // Both connections are closed before the desks and the server go out of scope.
        a.core->db.close();
        b.core->db.close();
    }
};

QTEST_MAIN(TestReferenceWindows)
#include "tst_referencewindows.moc"
