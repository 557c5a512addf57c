/*
 * Drives the user-administration windows by keys, clicks and typing, and checks what they show,
 * which messages RecordingMessages records and what reaches the database. Modal<T> polls for a
 * modal window of type T and runs a test's action inside that window's own event loop. A test
 * therefore creates its Modal objects first and then makes the blocking call that opens the
 * window; windows opened from within an action are handled by other Modal objects, each watching
 * its own type. Desk gives a logged-in core on a fresh database with three users. Start builds the
 * program as its entry does, and the last tests run several Starts on one settings file to follow
 * a change from one start to the next.
 */
#include "AppCore.h"
#include "AppMain.h"
#include "LoginCheck.h"
#include "Messages.h"
#include "Passwords.h"
#include "SidePanel.h"
#include "TFRMHAKLAR.h"
#include "TFRMMENU.h"
#include "TFRMPASDEG.h"
#include "TFRMPSSWD.h"
#include "TFRMSIFRE.h"
#include "TFRMUSER.h"
#include "TFRMUSERSTAN.h"
#include "TestSupport.h"
#include "UserRules.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

using namespace evl;

namespace {

// Acts on every showing of the modal window of type T for as long as the
// object lives; the action runs inside that window's own event loop.
template <class T>
class Modal {
public:
    // The timer starts at once, before any window exists. It first finds one when the test's
    // blocking call runs the window's event loop.
    explicit Modal(std::function<void(T *)> act) : m_act(std::move(act))
    {
        // Polls every 5 ms. A test that expects no window has to wait longer than this before
        // reading shown (see controlOff).
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // activeModalWidget() is the topmost modal window. qobject_cast gives null when that
            // window is of another type, so several Modal objects of different types can wait at
            // once and each acts only on its own.
            auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
            // m_busy stops a second start of the action on the same window while the first is
            // still running. That happens when the action opens a nested modal whose event loop
            // lets this timer fire again.
            if (!w || m_busy)
                return;
            m_busy = true;
            // Counted each time the action starts. Tests compare it with how often the window was
            // meant to open, 0 included.
            ++shown;
            m_act(w);
            // Every action ends with the window closing by itself. One left
            // open is a failure; closing it lets the test end.
            if (w->isVisible()) {
                m_leftOpen = true;
                static_cast<QDialog *>(w)->done(0);
            }
            m_busy = false;
        });
        m_timer.start();
    }
    int shown = 0;
    bool leftOpen() const { return m_leftOpen; }

private:
    // Stops with the object, so a Modal acts only within the scope where the test declared it.
    QTimer m_timer;
    std::function<void(T *)> m_act;
    bool m_busy = false;
    bool m_leftOpen = false;
};

// Clears the box the way a user would: focus, select all, Backspace. The box then sees edits, not
// a setText().
void typeInto(QLineEdit *e, const QString &text)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    // Key events carry Latin-1 only: Turkish letters are typed as an input
    // method would give them.
    bool latin = true;
    // The check is per character: any code at or above 128 sends the whole text through insert()
    // instead of key clicks.
    for (QChar c : text)
        latin = latin && c.unicode() < 128;
    if (latin)
        QTest::keyClicks(e, text);
    else
        e->insert(text);
}

// A cell without an item counts as an empty string, so rows always have one entry per column.
QStringList gridRow(QTableWidget *g, int r)
{
    QStringList out;
    for (int c = 0; c < g->columnCount(); ++c)
        out << (g->item(r, c) ? g->item(r, c)->text() : QString());
    return out;
}

// Matches the first column's text exactly and returns -1 when no row has it. Tests look rows up by
// name where the order is not fixed.
int rowOf(QTableWidget *g, const QString &firstColumn)
{
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 0) && g->item(r, 0)->text() == firstColumn)
            return r;
    return -1;
}

// Aims at the centre of the row's first cell.
void doubleClick(QTableWidget *g, int row)
{
    const QPoint at = g->visualRect(g->model()->index(row, 0)).center();
    // The view acts on a double click only on the row the button went down on.
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
}

void press(QWidget *w, Qt::Key key)
{
    QTest::keyClick(w, key);
}

// Turns the UTF-8 message constants into QString, so they compare equal to what the windows pass
// to the messages.
QString S(const char *s)
{
    return QString::fromUtf8(s);
}

// A connected desk on a fresh database holding DURV (1, "1234", all
// rights), ALI (2, "abc") and VELI (3, "vv"); ALI's right 49 as each test
// sets it, VELI with two rights rows.
struct Desk {
    // Declared before core, so the database exists before the core connects and is removed after
    // it.
    test::TempDatabase t;
    RecordingMessages msg;
    std::unique_ptr<AppCore> core;

    Desk()
    {
        core = std::make_unique<AppCore>(Settings(t.writeSettings()), msg);
        core->IBASEAC();
        // The four results are concatenated, so err is empty only when every insert worked. A
        // failure is only warned about; ok() does not reflect it.
        const QString err = exec("INSERT INTO USERS (USR,HNO,PSSWD,ACIK) VALUES ('ALI',2,?,'ALİ ER')", {SIFRELE("1", "abc")})
                            + exec("INSERT INTO USERS (USR,HNO,PSSWD,ACIK) VALUES ('VELI',3,?,'VELİ KAYA')", {SIFRELE("1", "vv")})
                            + exec("INSERT INTO RIGHTS (HNO,KOD,G,K,D,S) VALUES (3,49,'E','H','E','H')")
                            + exec("INSERT INTO RIGHTS (HNO,KOD,G,K,D,S) VALUES (3,50,'E','E','H','H')");
        if (!err.isEmpty())
            qWarning("%s", qPrintable(err));
    }
    // Covers the temporary database and the connection only, not the inserts of the constructor.
    bool ok() const { return t.ok() && core->db.isOpen(); }
    QString exec(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(core->db.db());
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        return q.exec() ? QString() : errorText(q.lastError());
    }
    QVariant one(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(core->db.db());
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec() || !q.next())
            return {};
        return q.value(0);
    }
    // Logs `user` in as the start would: user control on, rights loaded.
    void login(const QString &user, const QString &rights49 = QString())
    {
        if (user == "ALI" && !rights49.isEmpty())
            exec("INSERT INTO RIGHTS (HNO,KOD,G,K,D,S) VALUES (2,49,?,?,?,?)",
                 {rights49.mid(0, 1), rights49.mid(1, 1), rights49.mid(2, 1), rights49.mid(3, 1)});
        // These session fields are set by hand in place of a login window: control on, the name,
        // logged in.
        core->session.UDUR = "1";
        core->session.currentUser = user;
        core->session.loggedIn = true;
        // The number is read from USERS; a name with no row gives 0.
        core->session.UserHno = one("SELECT HNO FROM USERS WHERE USR=?", {user}).toInt();
        // Called last, after the 49 row and UserHno are in place. buttonsByRight49 shows the
        // inserted row among the loaded rights.
        core->RIGHTSAKTAR();
    }
    // Unscrambles the stored column with SIFRELE("2", ...), so tests compare plain passwords. A
    // missing user gives an empty string.
    QString storedPassword(const QString &user)
    {
        return SIFRELE("2", one("SELECT PSSWD FROM USERS WHERE USR=?", {user}).toString());
    }
    int count(const QString &sql, const QVariantList &values = {}) { return one(sql, values).toInt(); }
};

// A missing key reads as an empty string.
QString setting(const QString &file, const char *key)
{
    return QSettings(file, QSettings::IniFormat).value(QLatin1String(key)).toString();
}

// One start of the program, as the program entry runs it, with the user
// windows wired to the main window.
struct Start {
    RecordingMessages msg;
    std::unique_ptr<AppCore> core;
    std::unique_ptr<TFRMMENU> menu;

    explicit Start(const QString &settingsFile)
    {
        // The order follows the program entry: prepare the session, then build the main window,
        // then wire the user windows to it.
        core = std::make_unique<AppCore>(Settings(settingsFile), msg);
        prepareSession(*core);
        menu = std::make_unique<TFRMMENU>(*core);
        wireUserWindows(*menu, *core);
    }
    ~Start()
    {
        // Set before the main window is destroyed. The menu is reset while the core it was built
        // on still exists, which member order would also ensure.
        core->session.CloseAllowed = true;
        menu.reset();
    }
    // Shows the main window; a login, when asked, with name and password.
    bool show(const QString &user = QString(), const QString &password = QString())
    {
        // Lives only for this call. When no login window appears, as with control off, it simply
        // never acts.
        Modal<TFRMPSSWD> login([&](TFRMPSSWD *w) {
            typeInto(w->EDUSR, user);
            typeInto(w->EDPSSWD, password);
            // Return in the password box submits the login.
            QTest::keyClick(w->EDPSSWD, Qt::Key_Return);
        });
        menu->show();
        // Returns false if the first activation is not done within 10 seconds; the login Modal
        // stops when show() returns.
        return QTest::qWaitFor([this] { return menu->firstActivationDone(); }, 10000);
    }
};

} // namespace

class TestUserWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Database::prepareEnvironment(); }

    // ---- users-and-rights screen ----------------------------------------

    void screenLists()
    {
        Desk d;
        QVERIFY(d.ok());
        // DURV with no 49 argument: the only rights are those already in the database.
        d.login("DURV");
        TFRMUSERSTAN screen(*d.core);
        QStringList users, firstRight, veliRights;
        int durvRights = 0;
        QString hint;
        // Checks made inside an action only return from the lambda when they fail. The values are
        // copied out and compared after execScreen() returns.
        Modal<TFRMUSERSTAN> m([&](TFRMUSERSTAN *w) {
            // Each grid row is joined into one string, such as "ALI|ALİ ER".
            for (int r = 0; r < w->GRDUSERS->rowCount(); ++r)
                users << gridRow(w->GRDUSERS, r).join('|');
            // The first user is selected at once, with its rights.
            QVERIFY(w->selectedUser());
            // User 1 has the 22 starting rights and VELI the two rows Desk adds.
            QCOMPARE(w->GRDRIGHTS->rowCount(), w->selectedUser()->HNO == 1 ? 22 : 2);
            QVERIFY(w->selectUser(1));
            durvRights = w->GRDRIGHTS->rowCount();
            firstRight = gridRow(w->GRDRIGHTS, 0);
            // Another user selected: the rights follow.
            QVERIFY(w->selectUser(3));
            for (int r = 0; r < w->GRDRIGHTS->rowCount(); ++r)
                veliRights << gridRow(w->GRDRIGHTS, r).join('|');
            // The hint label is found by its text, since it is not a named member.
            for (QLabel *l : w->findChildren<QLabel *>())
                if (l->text().startsWith("yetki"))
                    hint = l->text();
            // Escape on the users grid closes the screen, which lets execScreen() return.
            press(w->GRDUSERS, Qt::Key_Escape);
        });
        screen.execScreen();
        QCOMPARE(m.shown, 1);
        QVERIFY(!m.leftOpen());
        QCOMPARE(screen.windowTitle(), QStringLiteral("KULLANICI VE YETKİ TANIMLARI"));
        // The list comes in the order the database keeps it.
        users.sort();
        QCOMPARE(users, (QStringList{"ALI|ALİ ER", "DURV|SİSTEM YÖNETİCİSİ", "VELI|VELİ KAYA"}));
        QCOMPARE(durvRights, 22);
        QCOMPARE(firstRight, (QStringList{"Abone Kayıt İşlemleri", "Evet", "Evet", "Evet", "Evet"}));
        QCOMPARE(veliRights, (QStringList{"Kullanıcı Tanımları|Evet|Hayır|Evet|Hayır", "Şifre Değiştirme|Evet|Evet|Hayır|Hayır"}));
        QCOMPARE(hint, QStringLiteral("yetki işlemleri için ÇİFT tıklayınız...."));
        // all() is empty, so nothing was shown or asked during the whole screen.
        QVERIFY(d.msg.all().isEmpty());
    }

    // Right 49 of the current user decides the three buttons; a missing row
    // disables them and still lets rights be edited, a K of "H" does not.
    void buttonsByRight49_data()
    {
        QTest::addColumn<QString>("udur");
        QTest::addColumn<QString>("rights49");
        QTest::addColumn<QString>("enabled");      // new, change, delete as 1/0
        QTest::addColumn<QStringList>("messages"); // after a double click on VELI's rights
        QTest::addColumn<int>("rightsWindows");
        // Each row's window count follows mayEditRights(). Only the row whose K is "H" answers the
        // double click with kNoRightToAct instead of the rights window.
        QTest::newRow("all allowed") << "1" << "EEEE" << "111" << QStringList{} << 1;
        QTest::newRow("no right-49 row") << "1" << "" << "000" << QStringList{} << 1;
        QTest::newRow("change only") << "1" << "EHEH" << "010" << QStringList{S(kNoRightToAct)} << 0;
        QTest::newRow("add and delete") << "1" << "HEHE" << "101" << QStringList{} << 1;
        QTest::newRow("control off") << "0" << "HHHH" << "111" << QStringList{} << 1;
    }

    void buttonsByRight49()
    {
        QFETCH(QString, udur);
        QFETCH(QString, rights49);
        QFETCH(QString, enabled);
        QFETCH(QStringList, messages);
        QFETCH(int, rightsWindows);
        Desk d;
        QVERIFY(d.ok());
        // An empty rights49 leaves ALI without a 49 row.
        d.login("ALI", rights49);
        // Set after login, so the rights were loaded under control; the screen then applies this
        // row's UDUR.
        d.core->session.UDUR = udur;
        TFRMUSERSTAN screen(*d.core);
        QString got;
        // Each nested window closes itself: the user window with F6, the prompt by its give-up
        // button, the rights window with F6. Every path returns to the screen.
        Modal<TFRMUSER> user([](TFRMUSER *w) { QTest::keyClick(w, Qt::Key_F6); });
        Modal<TFRMSIFRE> prompt([](TFRMSIFRE *w) { w->BTNVAZGEC->click(); });
        Modal<TFRMHAKLAR> rights([](TFRMHAKLAR *w) { QTest::keyClick(w, Qt::Key_F6); });
        Modal<TFRMUSERSTAN> m([&](TFRMUSERSTAN *w) {
            // Records "1" or "0" for new, change and delete, in that order.
            for (QPushButton *b : {w->BTNYENI, w->BTNDEGIS, w->BTNSIL})
                got += b->isEnabled() ? '1' : '0';
            QVERIFY(w->selectUser(3));
            // The keys do what the buttons may do, no more.
            press(w->GRDUSERS, Qt::Key_F2);
            press(w->GRDUSERS, Qt::Key_F4);
            press(w->GRDUSERS, Qt::Key_F10);
            // The first rights row of VELI, who is selected.
            doubleClick(w->GRDRIGHTS, 0);
            press(w->GRDUSERS, Qt::Key_Escape);
        });
        screen.execScreen();
        QCOMPARE(got, enabled);
        QCOMPARE(user.shown, enabled[0] == '1' ? 1 : 0);
        // Change and delete both ask for the password first.
        QCOMPARE(prompt.shown, int(enabled[1] == '1') + int(enabled[2] == '1'));
        QCOMPARE(rights.shown, rightsWindows);
        QCOMPARE(d.msg.shown, messages);
        QVERIFY(!m.leftOpen() && !user.leftOpen() && !prompt.leftOpen() && !rights.leftOpen());
    }

    void changeUser_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("how");        // F4, button or double
        QTest::addColumn<QString>("password");   // "<cancel>" gives up
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("prompts");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("nameReadOnly");
        // DURV changing itself: the window opens with the name box read-only.
        QTest::newRow("DURV changes DURV") << "DURV" << "DURV" << "F4" << "1234" << QStringList{} << 1 << true << true;
        QTest::newRow("another user refused on DURV")
            << "ALI" << "DURV" << "double" << "abc" << QStringList{S(kNotOnThisUser)} << 0 << false << false;
        QTest::newRow("wrong password") << "ALI" << "VELI" << "button" << "abd" << QStringList{S(kWrongPasswordPrompt)}
                                        << 1 << false << false;
        // The prompt wants the current user's password; the selected user's own "vv" is refused.
        QTest::newRow("password of the selected user is not enough")
            << "ALI" << "VELI" << "F4" << "vv" << QStringList{S(kWrongPasswordPrompt)} << 1 << false << false;
        QTest::newRow("prompt given up") << "ALI" << "VELI" << "F4" << "<cancel>" << QStringList{} << 1 << false << false;
        QTest::newRow("right password") << "ALI" << "VELI" << "double" << "abc" << QStringList{} << 1 << true << false;
        QTest::newRow("DURV changes another") << "DURV" << "ALI" << "F4" << "1234" << QStringList{} << 1 << true << false;
    }

    void changeUser()
    {
        QFETCH(QString, current);
        QFETCH(QString, selected);
        QFETCH(QString, how);
        QFETCH(QString, password);
        QFETCH(QStringList, messages);
        QFETCH(int, prompts);
        QFETCH(bool, opened);
        QFETCH(bool, nameReadOnly);
        Desk d;
        QVERIFY(d.ok());
        d.login(current, "EEEE");
        // The number of the selected user, used to select it and to check the selection
        // afterwards.
        const int hno = d.one("SELECT HNO FROM USERS WHERE USR=?", {selected}).toInt();
        TFRMUSERSTAN screen(*d.core);
        bool readOnly = false, repeatEmpty = false;
        QString shownName, shownPassword;
        Modal<TFRMSIFRE> prompt([&](TFRMSIFRE *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("ŞİFRE"));
            // The prompt opens empty each time.
            QVERIFY(w->EDSIFRE->text().isEmpty());
            if (password == "<cancel>") {
                w->BTNVAZGEC->click();
                return;
            }
            typeInto(w->EDSIFRE, password);
            QTest::keyClick(w->EDSIFRE, Qt::Key_Return);
        });
        Modal<TFRMUSER> user([&](TFRMUSER *w) {
            readOnly = w->EDUSR->isReadOnly();
            shownName = w->EDUSR->text();
            shownPassword = w->EDPSSWD->text();
            repeatEmpty = w->EDTEKRAR->text().isEmpty();
            // Reached only through a change, so the window is in mode 2.
            QCOMPARE(w->mode(), 2);
            QTest::keyClick(w, Qt::Key_F6);
        });
        int selectedAfter = -1;
        Modal<TFRMUSERSTAN> m([&](TFRMUSERSTAN *w) {
            QVERIFY(w->selectUser(hno));
            if (how == "F4")
                press(w->GRDUSERS, Qt::Key_F4);
            else if (how == "button")
                w->BTNDEGIS->click();
            else
                doubleClick(w->GRDUSERS, w->GRDUSERS->currentRow());
            // Taken after the attempt, to show that the selection stays on the same user whether
            // the attempt was refused or not.
            selectedAfter = w->selectedUser() ? w->selectedUser()->HNO : -1;
            press(w->GRDUSERS, Qt::Key_Escape);
        });
        screen.execScreen();
        QCOMPARE(d.msg.shown, messages);
        QCOMPARE(prompt.shown, prompts);
        QCOMPARE(user.shown, opened ? 1 : 0);
        QCOMPARE(selectedAfter, hno);
        if (opened) {
            QCOMPARE(shownName, selected);
            QCOMPARE(readOnly, nameReadOnly);
            // The stored, scrambled text; the repeat box empty.
            QCOMPARE(shownPassword, SIFRELE("1", d.storedPassword(selected)));
            QVERIFY(repeatEmpty);
        }
    }

    void deleteUser_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("oneself, after the prompt")
            << "ALI" << "ALI" << "abc" << true << QStringList{S(kCannotDeleteActive)} << false << false;
        // Every row here asks for the password first (prompt.shown is 1). The delete refusals come
        // only after it.
        QTest::newRow("DURV by DURV") << "DURV" << "DURV" << "1234" << true << QStringList{S(kCannotDeleteDurv)} << false << false;
        QTest::newRow("DURV by another") << "ALI" << "DURV" << "abc" << true << QStringList{S(kCannotDeleteDurv)} << false << false;
        // The password refusal comes before the DURV refusal: DURV is selected, but the wrong
        // password is reported first.
        QTest::newRow("wrong password first") << "ALI" << "DURV" << "x" << true << QStringList{S(kWrongPasswordPrompt)} << false << false;
        QTest::newRow("answered No") << "ALI" << "VELI" << "abc" << false << QStringList{} << true << false;
        QTest::newRow("answered Yes") << "ALI" << "VELI" << "abc" << true << QStringList{} << true << true;
    }

    void deleteUser()
    {
        QFETCH(QString, current);
        QFETCH(QString, selected);
        QFETCH(QString, password);
        QFETCH(bool, answer);
        QFETCH(QStringList, messages);
        QFETCH(bool, asked);
        QFETCH(bool, deleted);
        Desk d;
        QVERIFY(d.ok());
        d.login(current, "EEEE");
        const int hno = d.one("SELECT HNO FROM USERS WHERE USR=?", {selected}).toInt();
        const int rightsBefore = d.count("SELECT COUNT(*) FROM RIGHTS WHERE HNO=?", {hno});
        // The queued reply to the delete question, which is asked only in the last two rows.
        d.msg.answers.push_back(answer);
        TFRMUSERSTAN screen(*d.core);
        Modal<TFRMSIFRE> prompt([&](TFRMSIFRE *w) {
            typeInto(w->EDSIFRE, password);
            // BTNKABUL accepts what was typed.
            w->BTNKABUL->click();
        });
        QStringList usersAfter;
        Modal<TFRMUSERSTAN> m([&](TFRMUSERSTAN *w) {
            QVERIFY(w->selectUser(hno));
            press(w->GRDUSERS, Qt::Key_F10);
            for (int r = 0; r < w->GRDUSERS->rowCount(); ++r)
                usersAfter << w->GRDUSERS->item(r, 0)->text();
            press(w->GRDUSERS, Qt::Key_Escape);
        });
        screen.execScreen();
        QCOMPARE(prompt.shown, 1);
        QCOMPARE(d.msg.shown, messages);
        QCOMPARE(d.msg.asked, asked ? QStringList{S(kDeleteQuestion)} : QStringList{});
        QCOMPARE(d.count("SELECT COUNT(*) FROM USERS WHERE HNO=?", {hno}), deleted ? 0 : 1);
        // A delete removes the user's rights rows too; a refusal or a No leaves their count as it
        // was.
        QCOMPARE(d.count("SELECT COUNT(*) FROM RIGHTS WHERE HNO=?", {hno}), deleted ? 0 : rightsBefore);
        QCOMPARE(usersAfter.contains(selected), !deleted);
    }

    // The user window's checks in their order, through its boxes.
    void userWindow_data()
    {
        QTest::addColumn<int>("hno");            // 0: new user
        QTest::addColumn<QString>("usr");        // "<keep>" leaves the box
        QTest::addColumn<QString>("password");   // "<keep>" leaves both boxes
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("focus");      // box with the focus after a refusal
        QTest::addColumn<bool>("saved");
        // The name is checked before the repeat, as in UserStore::checkUser.
        QTest::newRow("new, empty name") << 0 << "" << "a" << "b" << QStringList{S(kUserNameBad)} << "EDUSR" << false;
        QTest::newRow("new, repeat differs") << 0 << "AYSE" << "a" << "b" << QStringList{S(kCheckPassword)} << "EDPSSWD" << false;
        QTest::newRow("new, name taken") << 0 << "ALI" << "a" << "a" << QStringList{S(kUserNameTaken)} << "EDUSR" << false;
        QTest::newRow("new, saved") << 0 << "AYSE" << "ay" << "ay" << QStringList{} << "" << true;
        QTest::newRow("change, onto another's name") << 3 << "ALI" << "x" << "x" << QStringList{S(kUserNameTaken)} << "EDUSR" << false;
        QTest::newRow("change, own name kept") << 3 << "<keep>" << "yeni" << "yeni" << QStringList{} << "" << true;
        // With the password boxes untouched, the stored text stays in the password box and the
        // repeat box is empty, so the repeat check refuses.
        QTest::newRow("change, password not typed again")
            << 3 << "<keep>" << "<keep>" << "" << QStringList{S(kCheckPassword)} << "EDPSSWD" << false;
    }

    void userWindow()
    {
        QFETCH(int, hno);
        QFETCH(QString, usr);
        QFETCH(QString, password);
        QFETCH(QString, repeat);
        QFETCH(QStringList, messages);
        QFETCH(QString, focus);
        QFETCH(bool, saved);
        Desk d;
        QVERIFY(d.ok());
        d.login("DURV");
        const int usersBefore = d.count("SELECT COUNT(*) FROM USERS");
        TFRMUSER w(*d.core);
        QString focused;
        bool openAfterRefusal = false;
        int result = -1;
        Modal<TFRMUSER> m([&](TFRMUSER *u) {
            QCOMPARE(u->windowTitle(), QStringLiteral("KULLANICI TANIMI"));
            // The window opens with the focus in EDACIK.
            QCOMPARE(u->focusWidget(), u->EDACIK);
            // ACIK1 is typed in every row. A saved row must store it, and a refused one must leave
            // no row with it.
            typeInto(u->EDACIK1, "MEMUR");
            if (usr != "<keep>")
                typeInto(u->EDUSR, usr);
            if (password != "<keep>") {
                typeInto(u->EDPSSWD, password);
                typeInto(u->EDTEKRAR, repeat);
            }
            // F5 saves and closes the window on success; a refusal leaves it open, is recorded,
            // and the window is then left with F6.
            QTest::keyClick(u, Qt::Key_F5);
            if (u->isVisible()) {
                openAfterRefusal = true;
                focused = u->focusWidget() ? u->focusWidget()->objectName() : QString();
                QTest::keyClick(u, Qt::Key_F6);
            }
        });
        // Mode 1 is new (hno 0) and mode 2 is a change of user hno. The result is 1 when saved and
        // 0 otherwise.
        result = w.execMode(hno == 0 ? 1 : 2, hno);
        QCOMPARE(m.shown, 1);
        QCOMPARE(d.msg.shown, messages);
        QCOMPARE(result, saved ? 1 : 0);
        QCOMPARE(openAfterRefusal, !saved);
        QCOMPARE(focused, focus);
        // hno 3 is VELI, so a kept name means VELI.
        const QString name = usr == "<keep>" ? QStringLiteral("VELI") : usr;
        if (saved) {
            QCOMPARE(d.storedPassword(name), password);
            QCOMPARE(d.one("SELECT ACIK1 FROM USERS WHERE USR=?", {name}).toString(), QStringLiteral("MEMUR"));
            QCOMPARE(d.count("SELECT COUNT(*) FROM USERS"), usersBefore + (hno == 0 ? 1 : 0));
            if (hno == 0) {
                // DURV, ALI and VELI hold 1 to 3, so the new user gets 4. Its 22 rights are the
                // fixed EHEH copy of user 1's codes.
                QCOMPARE(w.hno(), 4);
                QCOMPARE(d.count("SELECT COUNT(*) FROM RIGHTS WHERE HNO=4 AND G='E' AND K='H' AND D='E' AND S='H'"), 22);
            }
        } else {
            QCOMPARE(d.count("SELECT COUNT(*) FROM USERS"), usersBefore);
            // A refusal leaves VELI's password as "vv".
            QCOMPARE(d.storedPassword("VELI"), QStringLiteral("vv"));
            QCOMPARE(d.count("SELECT COUNT(*) FROM USERS WHERE ACIK1='MEMUR'"), 0);
        }
    }

    // A save the database refuses says so in Turkish, writes nothing and
    // keeps what was typed: rights left behind under the next number make
    // the copy of the default rights fail, and the user row goes with it.
    void userSaveFailureKeepsTyping()
    {
        Desk d;
        QVERIFY(d.ok());
        d.login("DURV");
        // HNO 4 is the number the next new user takes, so this row clashes with the rights copy.
        QCOMPARE(d.exec("INSERT INTO RIGHTS (HNO,KOD,G,K,D,S) VALUES (4,41,'H','H','H','H')"), QString());
        TFRMUSER w(*d.core);
        QString usr, acik;
        bool open = false;
        Modal<TFRMUSER> m([&](TFRMUSER *u) {
            typeInto(u->EDACIK, "AYŞE");
            typeInto(u->EDUSR, "AYSE");
            typeInto(u->EDPSSWD, "ay");
            typeInto(u->EDTEKRAR, "ay");
            QTest::keyClick(u, Qt::Key_F5);
            open = u->isVisible();
            usr = u->EDUSR->text();
            acik = u->EDACIK->text();
            QTest::keyClick(u, Qt::Key_F6);
        });
        QCOMPARE(w.execMode(1), 0);
        QVERIFY(open);
        QCOMPARE(usr, QStringLiteral("AYSE"));
        QCOMPARE(acik, QStringLiteral("AYŞE"));
        QCOMPARE(d.msg.shown.size(), 1);
        // The message is kUserNotSaved, a "\r", then the database's own text; the size check below
        // makes sure that text is not empty.
        QVERIFY2(d.msg.shown.first().startsWith(S(kUserNotSaved) + "\r"), qPrintable(d.msg.shown.first()));
        QVERIFY(d.msg.shown.first().size() > S(kUserNotSaved).size() + 1); // the database's own words follow
        QCOMPARE(d.count("SELECT COUNT(*) FROM USERS WHERE USR='AYSE'"), 0);
        // The stray row is left as inserted, and no AYSE row exists.
        QCOMPARE(d.count("SELECT COUNT(*) FROM RIGHTS WHERE HNO=4"), 1);
    }

    // A password box takes five characters: typing stops there, and a longer
    // paste is refused whole rather than cut.
    void passwordBoxWidth()
    {
        Desk d;
        QVERIFY(d.ok());
        TFRMUSER u(*d.core);
        TFRMPASDEG p(*d.core);
        // The password prompt is built without a core.
        TFRMSIFRE s;
        for (QLineEdit *e : {u.EDPSSWD, u.EDTEKRAR, p.EDESKI, p.EDYENI, p.EDTEKRAR, s.EDSIFRE}) {
            QCOMPARE(e->echoMode(), QLineEdit::Password);
            QCOMPARE(e->toolTip(), S(kPasswordWidthHint));
            e->clear();
            // Typing stops at five characters.
            QTest::keyClicks(e, "abcdefg");
            QCOMPARE(e->text(), QStringLiteral("abcde"));
            e->clear();
            // A seven-character insert is rejected whole, so the box stays empty.
            e->insert("abcdefg");
            QCOMPARE(e->text(), QString());
            // The box is empty after the rejected insert, so these two Turkish letters are its
            // whole text.
            e->insert("çğ");
            QCOMPARE(e->text(), QStringLiteral("çğ"));
        }
    }

    // The rights window: the row's flags shown, changed and written; the
    // grid read again with the same code selected.
    void rightsWindow_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("F5 saves") << "F5";
        QTest::newRow("F6 leaves it") << "F6";
    }

    void rightsWindow()
    {
        QFETCH(QString, key);
        Desk d;
        QVERIFY(d.ok());
        // ALI with EEEE may open the rights window.
        d.login("ALI", "EEEE");
        TFRMUSERSTAN screen(*d.core);
        QString before;
        Modal<TFRMHAKLAR> rights([&](TFRMHAKLAR *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("KULLANICI YETKİLERİ"));
            // evet and hayir are the yes and no radio buttons of G, K, D and S, in that order. '?'
            // marks a flag with neither checked.
            for (int i = 0; i < 4; ++i)
                before += w->evet[i]->isChecked() ? 'E' : w->hayir[i]->isChecked() ? 'H' : '?';
            // Closing by the frame is refused.
            QVERIFY(!w->close());
            // Starting from EEHH, G becomes "H" and S becomes "E", which gives HEHE if the change
            // is saved.
            w->hayir[0]->click();
            w->evet[3]->click();
            QTest::keyClick(w, key == "F5" ? Qt::Key_F5 : Qt::Key_F6);
        });
        QString selectedKod, row, durvMessage;
        Modal<TFRMUSERSTAN> m([&](TFRMUSERSTAN *w) {
            QVERIFY(w->selectUser(3));
            // Found by name, since the row's position depends on code order.
            const int r = rowOf(w->GRDRIGHTS, "Şifre Değiştirme");
            QVERIFY(r >= 0);
            doubleClick(w->GRDRIGHTS, r);
            // Read after the rights window closes: the grid is reloaded with code 50 still
            // selected.
            selectedKod = w->selectedKod();
            row = gridRow(w->GRDRIGHTS, r).mid(1).join('|');
            // DURV's rights are not edited.
            QVERIFY(w->selectUser(1));
            doubleClick(w->GRDRIGHTS, 0);
            press(w->GRDUSERS, Qt::Key_Escape);
        });
        screen.execScreen();
        QCOMPARE(rights.shown, 1);
        QCOMPARE(before, QStringLiteral("EEHH"));
        QCOMPARE(selectedKod, QStringLiteral("50"));
        // The four flags joined in SQL, in G, K, D, S order.
        const QString stored = d.one("SELECT G||K||D||S FROM RIGHTS WHERE HNO=3 AND KOD=50").toString();
        QCOMPARE(stored, key == "F5" ? QStringLiteral("HEHE") : QStringLiteral("EEHH"));
        QCOMPARE(d.msg.shown, QStringList{S(kDurvRightsFixed)});
        QCOMPARE(row, key == "F5" ? QStringLiteral("Hayır|Evet|Hayır|Evet") : QStringLiteral("Evet|Evet|Hayır|Hayır"));
    }

    // After the rights window the grid is read again and the edited code is
    // selected again, wherever the selection was.
    void rightsGridReselects()
    {
        Desk d;
        QVERIFY(d.ok());
        d.login("ALI", "EEEE");
        TFRMUSERSTAN screen(*d.core);
        Modal<TFRMHAKLAR> rights([&](TFRMHAKLAR *w) { QTest::keyClick(w, Qt::Key_F5); });
        QString kod;
        Modal<TFRMUSERSTAN> m([&](TFRMUSERSTAN *w) {
            QVERIFY(w->selectUser(3));
            // VELI's rows are 49 and 50 in code order, so row 1 is code 50.
            doubleClick(w->GRDRIGHTS, 1);
            kod = w->selectedKod();
            press(w->GRDUSERS, Qt::Key_Escape);
        });
        screen.execScreen();
        QCOMPARE(rights.shown, 1);
        QCOMPARE(kod, QStringLiteral("50"));
    }

    // ---- password change --------------------------------------------------

    void passwordChangeRight50_data()
    {
        QTest::addColumn<QString>("udur");
        QTest::addColumn<QString>("row50");   // GKDS of ALI's right 50, or empty
        QTest::addColumn<bool>("enabled");
        QTest::newRow("K no, D yes") << "1" << "EHEH" << true;
        QTest::newRow("K yes, D no") << "1" << "EEHH" << true;
        QTest::newRow("both no") << "1" << "EHHE" << false;
        QTest::newRow("no row") << "1" << "" << false;
        QTest::newRow("control off") << "0" << "" << true;
    }

    void passwordChangeRight50()
    {
        QFETCH(QString, udur);
        QFETCH(QString, row50);
        QFETCH(bool, enabled);
        Desk d;
        QVERIFY(d.ok());
        // Inserted before login, so the loaded rights include it.
        if (!row50.isEmpty())
            QCOMPARE(d.exec("INSERT INTO RIGHTS (HNO,KOD,G,K,D,S) VALUES (2,50,?,?,?,?)",
                            {row50.mid(0, 1), row50.mid(1, 1), row50.mid(2, 1), row50.mid(3, 1)}),
                     QString());
        d.login("ALI");
        // Set after login, so the rights were loaded under control and the window judges with this
        // row's UDUR.
        d.core->session.UDUR = udur;
        TFRMPASDEG w(*d.core);
        // prepare() fills the boxes for ALI without showing the window.
        QVERIFY(w.prepare("ALI"));
        QCOMPARE(w.BTNKAYIT->isEnabled(), enabled);
        QCOMPARE(w.EDUSR->text(), QStringLiteral("ALI"));
        QCOMPARE(w.EDACIK->text(), QStringLiteral("ALİ ER"));
        QVERIFY(w.EDUSR->isReadOnly() && w.EDACIK->isReadOnly());
        // A disabled button saves nothing, even when asked directly.
        typeInto(w.EDESKI, "abc");
        typeInto(w.EDYENI, "new");
        typeInto(w.EDTEKRAR, "new");
        // kayit() is called directly, bypassing the button, to show that the rule holds in the
        // save itself.
        w.kayit();
        QCOMPARE(d.storedPassword("ALI"), enabled ? QStringLiteral("new") : QStringLiteral("abc"));
    }

    void passwordChange_data()
    {
        QTest::addColumn<QString>("oldPw");
        QTest::addColumn<QString>("newPw");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("stored");
        QTest::newRow("saved") << "abc" << "xyz" << "xyz" << QStringList{} << "" << "xyz";
        QTest::newRow("old wrong") << "abd" << "xyz" << "xyz" << QStringList{S(kOldPasswordWrong)} << "EDESKI" << "abc";
        // The stored password is "abc", so an empty old password is refused.
        QTest::newRow("old empty") << "" << "xyz" << "xyz" << QStringList{S(kOldPasswordWrong)} << "EDESKI" << "abc";
        QTest::newRow("repeat differs") << "abc" << "xyz" << "xy" << QStringList{S(kCheckPassword)} << "EDYENI" << "abc";
        // Five characters fits the length limit, but "ş" is refused, and the refusal focuses
        // EDYENI.
        QTest::newRow("past the code page") << "abc" << "aaaaş" << "aaaaş" << QStringList{S(kPasswordBadChar)} << "EDYENI" << "abc";
    }

    void passwordChange()
    {
        QFETCH(QString, oldPw);
        QFETCH(QString, newPw);
        QFETCH(QString, repeat);
        QFETCH(QStringList, messages);
        QFETCH(QString, focus);
        QFETCH(QString, stored);
        Desk d;
        QVERIFY(d.ok());
        // D is "E", so the save button is enabled for ALI.
        QCOMPARE(d.exec("INSERT INTO RIGHTS (HNO,KOD,G,K,D,S) VALUES (2,50,'E','H','E','H')"), QString());
        d.login("ALI");
        TFRMPASDEG w(*d.core);
        QString focused;
        bool frameClosed = true;
        Modal<TFRMPASDEG> m([&](TFRMPASDEG *p) {
            QCOMPARE(p->windowTitle(), QStringLiteral("ŞİFRE DEĞİŞİKLİĞİ"));
            QCOMPARE(p->focusWidget(), p->EDESKI);
            // close() is refused; frameClosed records that.
            frameClosed = p->close();
            QTest::keyClick(p->EDESKI, Qt::Key_Escape); // refused as well
            typeInto(p->EDESKI, oldPw);
            typeInto(p->EDYENI, newPw);
            typeInto(p->EDTEKRAR, repeat);
            // A refusal leaves the window open, so the focus is recorded and the window is then
            // cancelled.
            p->BTNKAYIT->click();
            if (p->isVisible()) {
                focused = p->focusWidget() ? p->focusWidget()->objectName() : QString();
                p->BTNIPTAL->click();
            }
        });
        const int r = w.execFor("ALI");
        QCOMPARE(m.shown, 1);
        QVERIFY(!frameClosed);
        QCOMPARE(d.msg.shown, messages);
        QCOMPARE(focused, focus);
        // execFor() returns 1 after a save and 0 after a cancel.
        QCOMPARE(r, messages.isEmpty() ? 1 : 0);
        QCOMPARE(d.storedPassword("ALI"), stored);
        QCOMPARE(d.storedPassword("DURV"), QStringLiteral("1234"));
    }

    // A current user without a row is told so; the window does not open.
    void passwordChangeWithoutRow()
    {
        Desk d;
        QVERIFY(d.ok());
        // No login: HASAN has no USERS row.
        d.core->session.currentUser = "HASAN";
        TFRMPASDEG w(*d.core);
        Modal<TFRMPASDEG> m([](TFRMPASDEG *p) { p->BTNIPTAL->click(); });
        // The window never opens; m.shown stays 0.
        QCOMPARE(w.execFor("HASAN"), 0);
        QCOMPARE(m.shown, 0);
        QCOMPARE(d.msg.shown, QStringList{S(kNoUserRow).arg("HASAN")});
        // The prompt of the user administration refuses the same way, before
        // asking: an empty password must not pass for a missing row.
        d.msg.clear();
        d.core->session.UDUR = "1";
        // Right 49 all "E" under control, so F4 would otherwise go as far as the prompt.
        d.core->session.SessionRights = {{"49", "E", "E", "E", "E"}};
        TFRMUSERSTAN screen(*d.core);
        Modal<TFRMSIFRE> prompt([](TFRMSIFRE *p) { p->BTNKABUL->click(); });
        Modal<TFRMUSER> user([](TFRMUSER *u) { QTest::keyClick(u, Qt::Key_F6); });
        Modal<TFRMUSERSTAN> s([&](TFRMUSERSTAN *w) {
            QVERIFY(w->selectUser(3));
            press(w->GRDUSERS, Qt::Key_F4);
            press(w->GRDUSERS, Qt::Key_Escape);
        });
        screen.execScreen();
        // The missing row is reported before the prompt, so neither the prompt nor the user window
        // appears.
        QCOMPARE(prompt.shown, 0);
        QCOMPARE(user.shown, 0);
        QCOMPARE(d.msg.shown, QStringList{S(kNoUserRowPrompt).arg("HASAN")});
    }

    // ---- through the main window ---------------------------------------------

    // The administrator adds a user from the menu; at the next start that
    // user logs in through the login window with the copied rights.
    void newUserLogsInAtNextStart()
    {
        test::TempDatabase t;
        QVERIFY(t.ok());
        // Turns user control on, so each start asks for a login.
        QCOMPARE(t.exec({"UPDATE TANIM SET UDUR='1'"}), QString());
        // The helper's own connection is closed before the program's starts open theirs.
        t.db().close();
        const QString file = t.writeSettings();
        {
            Start s(file);
            QVERIFY(s.show("DURV", "1234"));
            QVERIFY(s.core->session.loggedIn);
            QStringList listed;
            QString newRights;
            Modal<TFRMUSER> user([&](TFRMUSER *w) {
                QCOMPARE(w->mode(), 1);
                typeInto(w->EDACIK, "AYŞE YILMAZ");
                typeInto(w->EDACIK1, "MEMUR");
                typeInto(w->EDUSR, "AYSE");
                typeInto(w->EDPSSWD, "ay1");
                typeInto(w->EDTEKRAR, "ay1");
                QTest::keyClick(w, Qt::Key_F5);
            });
            Modal<TFRMUSERSTAN> screen([&](TFRMUSERSTAN *w) {
                // F2 opens the user window for a new user. When it saves, the list is read again
                // with the new user selected.
                press(w->GRDUSERS, Qt::Key_F2);
                for (int r = 0; r < w->GRDUSERS->rowCount(); ++r)
                    listed << w->GRDUSERS->item(r, 0)->text();
                // The new user is selected, with its rights.
                if (w->selectedUser())
                    listed << "selected:" + w->selectedUser()->USR;
                newRights = gridRow(w->GRDRIGHTS, 0).join('|');
                w->BTNCIKIS->click();
            });
            // Clicking the group header makes its entries visible.
            s.menu->GRPTANIM->header()->click();
            QVERIFY(!s.menu->entry("Kullanıcı Tanımları")->isHidden());
            s.menu->entry("Kullanıcı Tanımları")->click();
            QCOMPARE(screen.shown, 1);
            QCOMPARE(user.shown, 1);
            QVERIFY(s.msg.all().isEmpty());
            // After the save, the list holds DURV and the new AYSE, and AYSE is selected.
            QCOMPARE(listed, (QStringList{"DURV", "AYSE", "selected:AYSE"}));
            QCOMPARE(newRights, QStringLiteral("Abone Kayıt İşlemleri|Evet|Hayır|Evet|Hayır"));
            // Rights loaded at login stay as they were for this run.
            QCOMPARE(s.core->HAKBUL("49").K, QStringLiteral("E"));
            // Space on the exit group's header closes the main window.
            press(s.menu->GRPCIKIS->header(), Qt::Key_Space);
            QVERIFY(!s.menu->isVisible());
        }
        Start again(file);
        QVERIFY(again.show("AYSE", "ay1"));
        QVERIFY(again.msg.shown.isEmpty());
        QVERIFY(again.core->session.loggedIn);
        QCOMPARE(again.menu->LUSR->text(), QStringLiteral("AYSE"));
        // DURV holds 1, so AYSE got 2.
        QCOMPARE(again.core->session.UserHno, 2);
        const RightRow r49 = again.core->HAKBUL("49");
        // Right 49 as copied to a new user: access and change allowed, add and delete refused.
        QCOMPARE(r49.G + r49.K + r49.D + r49.S, QStringLiteral("EHEH"));
        // The password change is open to the new user (right 50's D), and
        // the users-and-rights screen opens with add and delete refused.
        bool saveEnabled = false;
        Modal<TFRMPASDEG> pasdeg([&](TFRMPASDEG *w) {
            saveEnabled = w->BTNKAYIT->isEnabled();
            QCOMPARE(w->EDUSR->text(), QStringLiteral("AYSE"));
            typeInto(w->EDESKI, "ay1");
            typeInto(w->EDYENI, "ay2");
            typeInto(w->EDTEKRAR, "ay2");
            w->BTNKAYIT->click();
        });
        // Right 50 was copied as EHEH, and its D alone enables the save.
        again.menu->entry("Şifre Değiş")->click();
        QCOMPARE(pasdeg.shown, 1);
        QVERIFY(saveEnabled);
        QString buttons;
        Modal<TFRMUSERSTAN> screen([&](TFRMUSERSTAN *w) {
            for (QPushButton *b : {w->BTNYENI, w->BTNDEGIS, w->BTNSIL})
                buttons += b->isEnabled() ? '1' : '0';
            press(w->GRDUSERS, Qt::Key_Escape);
        });
        again.menu->entry("Kullanıcı Tanımları")->click();
        QCOMPARE(screen.shown, 1);
        // Right 49 as EHEH enables only change.
        QCOMPARE(buttons, QStringLiteral("010"));
        QVERIFY(again.msg.shown.isEmpty());
        press(again.menu->GRPCIKIS->header(), Qt::Key_Space);
        // The login name is written to USR in the settings when the program closes.
        QCOMPARE(setting(file, "USR"), QStringLiteral("AYSE"));
        // The changed password is the one of the start after.
        Start third(file);
        QVERIFY(third.show("AYSE", "ay2"));
        QVERIFY(third.core->session.loggedIn);
        QVERIFY(third.msg.shown.isEmpty());
    }

    // A user who renames themselves stays the current user under the new
    // name: the status panel shows it, the prompts still find the row, and
    // the next start offers it.
    void renamingOneself()
    {
        test::TempDatabase t;
        QVERIFY(t.ok());
        // Control on, ALI with the scrambled "abc", and right 49 all "E" for ALI.
        QCOMPARE(t.exec({"UPDATE TANIM SET UDUR='1'",
                         "INSERT INTO USERS (USR,HNO,PSSWD) VALUES ('ALI',2,'" + SIFRELE("1", "abc") + "')",
                         "INSERT INTO RIGHTS (HNO,KOD,G,K,D,S) VALUES (2,49,'E','E','E','E')"}),
                 QString());
        t.db().close();
        const QString file = t.writeSettings();
        {
            Start s(file);
            QVERIFY(s.show("ALI", "abc"));
            Modal<TFRMSIFRE> prompt([](TFRMSIFRE *w) {
                typeInto(w->EDSIFRE, "abc");
                w->BTNKABUL->click();
            });
            Modal<TFRMUSER> user([](TFRMUSER *w) {
                // The name box is editable for a user other than DURV.
                QVERIFY(!w->EDUSR->isReadOnly());
                typeInto(w->EDUSR, "ALİ");
                typeInto(w->EDPSSWD, "abc");
                typeInto(w->EDTEKRAR, "abc");
                QTest::keyClick(w, Qt::Key_F5);
            });
            Modal<TFRMUSERSTAN> screen([](TFRMUSERSTAN *w) {
                QVERIFY(w->selectUser(2));
                // The first F4 renames ALI to ALİ. The second must find the row under its new name
                // and accept "abc".
                press(w->GRDUSERS, Qt::Key_F4);
                // Again: the prompt finds the renamed row.
                press(w->GRDUSERS, Qt::Key_F4);
                press(w->GRDUSERS, Qt::Key_Escape);
            });
            s.menu->entry("Kullanıcı Tanımları")->click();
            QCOMPARE(prompt.shown, 2);
            QCOMPARE(user.shown, 2);
            QVERIFY(s.msg.shown.isEmpty());
            // The session's current user follows the rename.
            QCOMPARE(s.core->session.currentUser, QStringLiteral("ALİ"));
            QCOMPARE(s.menu->LUSR->text(), QStringLiteral("ALİ"));
            press(s.menu->GRPCIKIS->header(), Qt::Key_Space);
        }
        QCOMPARE(setting(file, "USR"), QStringLiteral("ALİ"));
        Start again(file);
        QVERIFY(again.show("ALİ", "abc"));
        QVERIFY(again.core->session.loggedIn);
        QCOMPARE(again.core->session.UserHno, 2);
    }

    // With user control off "Kullanıcı Tanımları" does nothing and says
    // nothing; "Şifre Değiş" still serves the user of the settings.
    void controlOff()
    {
        test::TempDatabase t;
        QVERIFY(t.ok());
        t.db().close();
        // No UDUR change, so control stays off; the extra line gives the settings a USR of HASAN.
        Start s(t.writeSettings(QString(), "USR=HASAN"));
        // With control off, no login window appears and show() succeeds without name or password.
        QVERIFY(s.show());
        QVERIFY(!s.core->session.loggedIn);
        Modal<TFRMUSERSTAN> screen([](TFRMUSERSTAN *w) { w->BTNCIKIS->click(); });
        s.menu->entry("Kullanıcı Tanımları")->click();
        // Far longer than the Modal's 5 ms poll, so a window that did open would have been
        // counted.
        QTest::qWait(50);
        QCOMPARE(screen.shown, 0);
        QVERIFY(s.msg.all().isEmpty());
        Modal<TFRMPASDEG> pasdeg([](TFRMPASDEG *w) { w->BTNIPTAL->click(); });
        s.menu->entry("Şifre Değiş")->click();
        QCOMPARE(pasdeg.shown, 0);
        // The password change serves the settings' user, HASAN, who has no row.
        QCOMPARE(s.msg.shown, QStringList{S(kNoUserRow).arg("HASAN")});
    }
};

// A full QApplication, since these tests create and drive widgets.
QTEST_MAIN(TestUserWindows)
#include "tst_userwindows.moc"
