/*
 * Drives the program's windows through simulated keys and clicks, each test on temporary settings
 * and usually on a temporary database. Start builds one program start, and its show() waits for
 * the main window's first activation. Screens opened with exec() are reached through onModal,
 * which has to be armed before the call that opens them. Hooks on the main window
 * (chooseBackupFile, createMarriageList, onVersionClicked) take the place of file dialogs and
 * child windows. RecordingMessages records shown and asked texts and supplies queued answers;
 * messageBox alone uses the real box.
 */
#include "Schema.h"
#include "AppCore.h"
#include "AppMain.h"
#include "BoxMessages.h"
#include "DateNames.h"
#include "Messages.h"
#include "Passwords.h"
#include "SPLASH.h"
#include "SidePanel.h"
#include "SingleInstance.h"
#include "SystemSettings.h"
#include "TFRMMENU.h"
#include "TFRMPASDEG.h"
#include "TFRMGENTAN.h"
#include "TFRMPSSWD.h"
#include "TFRMSYSTEM.h"
#include "TestSupport.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTimer>
#include <QAccessible>
#include <QtTest>
#include <functional>
#include <memory>

using namespace evl;

namespace {

// Acts on the modal window of type T as soon as the code under test opens
// it with exec(); the action runs inside that window's own event loop.
template <class T>
void onModal(std::function<void(T *)> act)
{
    // The timer is on the heap because it must outlive this call: the window appears later. It
    // looks at the active modal window every 5 ms.
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // Ticks that find no modal window, or one of another type, do nothing, so the timer keeps
        // waiting until a T is on top.
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // It is stopped before act runs because act sends keys and may enter nested loops, and
            // a running timer would call act a second time on the same window. deleteLater is used
            // because the timer is inside its own timeout.
            timer->stop();
            timer->deleteLater();
            act(w);
            // Every action here ends with the window closing by itself. One
            // left open is a failure; closing it lets the test end.
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible()) {
                QTest::qFail("the modal window stayed open", __FILE__, __LINE__);
                d->done(0);
            }
        }
    });
    timer->start();
}

// A fresh QSettings per call reads what is on disk now, after the program wrote it; a missing key
// comes back as an empty string.
QString setting(const QString &file, const char *key)
{
    return QSettings(file, QSettings::IniFormat).value(QLatin1String(key)).toString();
}

// One start of the program on a settings file: settings, connection and
// schema check, the main window and its first activation.
struct Start {
    // Declared first, so it is destroyed after core and menu, which use it.
    RecordingMessages msg;
    std::unique_ptr<AppCore> core;
    std::unique_ptr<TFRMMENU> menu;

    explicit Start(const QString &settingsFile)
    {
        // Order matters: the core exists before prepareSession runs the settings, connection and
        // schema steps on it, and the menu is built on that prepared core. Tests read the settings
        // and ConnectFailed straight after construction, before show.
        core = std::make_unique<AppCore>(Settings(settingsFile), msg);
        prepareSession(*core);
        menu = std::make_unique<TFRMMENU>(*core);
    }
    ~Start()
    {
        // A test that ended early leaves the window open: let it go.
        core->session.CloseAllowed = true;
        // Resetting here destroys the window while core is still alive, since the destructor body
        // runs before any member is destroyed.
        menu.reset();
    }
    bool show()
    {
        // The start's modal screens come up inside this call, so onModal has to be armed before
        // it. The result is false when the first activation has not finished within ten seconds.
        menu->show();
        return QTest::qWaitFor([this] { return menu->firstActivationDone(); }, 10000);
    }
};

void typeInto(QLineEdit *e, const QString &text)
{
    // Select-all plus Backspace empties the box through a real key event, so handlers that follow
    // edits, such as the full-path label, see each change.
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

} // namespace

class TestShellWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Database::prepareEnvironment(); }

    // ---- start-up -------------------------------------------------------

    // No settings at all: the defaults are written at once; there is no
    // database in the default folder, so the settings screen comes, and
    // leaving it ends the program without writing the window state.
    void emptySettingsStart()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("s.ini");
        Start s(file);
        // The defaults are already in the file after construction, before the window is ever
        // shown.
        QCOMPARE(setting(file, "YIL"), QString::number(QDate::currentDate().year()));
        QCOMPARE(setting(file, "YOL"), QDir::currentPath() + "/DATA");
        QCOMPARE(setting(file, "VT"), QStringLiteral("1"));
        QCOMPARE(setting(file, "USR"), QStringLiteral("DURV"));
        QCOMPARE(s.menu->LUSR->text(), QStringLiteral("DURV"));
        QVERIFY(s.core->session.ConnectFailed);

        int mode = 0;
        onModal<TFRMSYSTEM>([&](TFRMSYSTEM *w) {
            mode = w->mode();
            QCOMPARE(w->EDYOL->text(), QDir::currentPath() + "/DATA");
            // F6 leaves the screen; in mode 1 that ends the program, so the window never becomes
            // visible and the exit code is 2.
            QTest::keyClick(w, Qt::Key_F6);
        });
        QVERIFY(s.show());
        QCOMPARE(mode, 1);
        QVERIFY(!s.menu->isVisible());
        QCOMPARE(s.menu->exitCode(), 2);
        QVERIFY(setting(file, "BFORM").isEmpty());
    }

    void storedValuesThroughTheStart()
    {
        test::TempDatabase t;
        QVERIFY2(t.ok(), qPrintable(t.error()));
        // A five-digit year and VT=12 must come back cut to 2014 and to 1, both in the label and
        // rewritten into the file by the start.
        const QString file = t.writeSettings("20145", "VT=12;USR=ALI");
        Start s(file);
        QVERIFY2(!s.core->session.ConnectFailed, qPrintable(s.core->db.lastError()));
        QVERIFY(s.show());
        QCOMPARE(s.menu->LBLYIL->text(), QStringLiteral("2014"));
        QCOMPARE(setting(file, "YIL"), QStringLiteral("2014"));
        QCOMPARE(setting(file, "VT"), QStringLiteral("1"));
        // User control is off: no login, the stored user stays.
        QVERIFY(s.msg.all().isEmpty());
        QCOMPARE(s.menu->LUSR->text(), QStringLiteral("ALI"));
        QVERIFY(!s.core->session.loggedIn);
    }

    void mainWindowAfterStart()
    {
        test::TempDatabase t;
        QVERIFY(t.ok());
        Start s(t.writeSettings());
        QVERIFY(s.show());
        TFRMMENU &w = *s.menu;
        QCOMPARE(w.windowTitle(), QStringLiteral("DURV Yazılım - Evlenme  Programı"));
        QCOMPARE(w.KURUM->text(), QString::fromUtf8(kSeedKurum));
        QCOMPARE(w.LBLBASLIK->text(), QStringLiteral("EVLENDİRME PROGRAMI"));
        const DateNames today = TARIHBUL(QDate::currentDate());
        QCOMPARE(w.LBLTARIH->text(), statusDateText(today));
        QCOMPARE(w.LBLGUN->text(), today.GUNS);
        QVERIFY(QRegularExpression("^\\d\\d:\\d\\d$").match(w.STSAAT->text()).hasMatch());
        QCOMPARE(w.LVER->text(), QStringLiteral("22.001"));
        QVERIFY(s.core->dm.QRTANIM.isOpen());

        // The groups in their order, the first one open.
        QStringList titles;
        for (MenuGroup *g : {w.GRPEVLENME, w.GRPRAPOR, w.GRPTANIM, w.GRPMAIL, w.GRPCIKIS})
            titles << g->header()->text();
        QCOMPARE(titles, (QStringList{"EVLENME İŞLEMLERİ", "RAPORLAR", "TANIMLAR", "BİZE YAZIN", "ÇIKIŞ"}));
        QVERIFY(w.GRPEVLENME->isExpanded());
        QVERIFY(!w.GRPTANIM->isExpanded());
        // Without user control the last two definitions are out of view.
        QStringList shown;
        // Only entries that are not hidden count. entry() below still finds two names absent from
        // this list, so they exist but are out of view or in another group.
        for (QPushButton *b : w.GRPTANIM->entries())
            if (!b->isHidden())
                shown << b->text();
        QCOMPARE(shown, (QStringList{"Genel Tanımlar", "Sosyal Güvenlik Kurumları", "DinTanımları", "Uyruk Tanımları",
                                     "İl-İlçe Tanımları", "Meslek Tanımları", "Memur Tanımları", "Yedek Al"}));
        QVERIFY(w.entry("Kullanıcı Tanımları"));
        QVERIFY(w.entry("Evlenme İzin İcmali"));

        // The two title lines take the whole width, so they stay centred.
        w.resize(900, 600);
        // Shrinking first and waiting makes the second resize a real change. The title widths
        // follow the viewport only after layout events, hence QTRY_COMPARE.
        QTest::qWait(20);
        w.resize(1300, 800);
        QTRY_COMPARE(w.KURUM->width(), w.MDI->viewport()->width());
        QCOMPARE(w.LBLBASLIK->width(), w.MDI->viewport()->width());
        QVERIFY(w.KURUM->alignment() & Qt::AlignHCenter);

        // Version and year labels answer a click and the keyboard.
        int clicks = 0;
        // One hook serves both labels: a mouse click on the version and Return on the year each
        // call it once, giving 2.
        w.onVersionClicked = [&] { ++clicks; };
        QTest::mouseClick(w.LVER, Qt::LeftButton);
        QTest::keyClick(w.LBLYIL, Qt::Key_Return);
        QCOMPARE(clicks, 2);
        QVERIFY(w.LBLWEB->text().contains(TFRMMENU::webAddress()));
    }

    // ---- login ------------------------------------------------------------

    // Labels that show a value give it to screen readers, with their caption
    // where they have one; the titles are reachable in the window's tree.
    void valueLabelsAreReadable()
    {
        test::TempDatabase t;
        QVERIFY(t.ok());
        Start s(t.writeSettings("2016", "USR=VELİ"));
        QVERIFY(s.show());
        TFRMMENU &w = *s.menu;
        // An empty caption passes startsWith for any name, so those rows only check that the name
        // contains the label's text.
        const struct { QLabel *label; QString caption; } labels[] = {
            {w.LBLYIL, "Çalışma Yılı"}, {w.LVER, "Ver"}, {w.LUSR, "Kullanıcı"}, {w.LBLTARIH, ""},
            {w.LBLGUN, ""}, {w.STSAAT, ""}, {w.KURUM, ""}, {w.LBLBASLIK, ""}};
        for (const auto &l : labels) {
            QVERIFY(!l.label->text().isEmpty());
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(l.label);
            QVERIFY(i);
            const QString name = i->text(QAccessible::Name);
            QVERIFY2(name.contains(l.label->text()), qPrintable(l.label->objectName() + ": " + name));
            QVERIFY2(name.startsWith(l.caption), qPrintable(name));
        }
        // Captioned labels join the caption and the value with a colon and a space.
        QCOMPARE(QAccessible::queryAccessibleInterface(w.LBLYIL)->text(QAccessible::Name),
                 QStringLiteral("Çalışma Yılı: 2016"));
        QCOMPARE(QAccessible::queryAccessibleInterface(w.LUSR)->text(QAccessible::Name),
                 QStringLiteral("Kullanıcı: VELİ"));
    }

    void login_data()
    {
        QTest::addColumn<QStringList>("tries");   // name/password pairs, "<quit>" clicks Çıkış
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("user");
        const QString badName = QString::fromUtf8(kUnknownUser);
        const QString badPw = QString::fromUtf8(kWrongPassword);
        QTest::newRow("first try") << QStringList{"DURV/1234"} << QStringList{} << true << "DURV";
        // Three failures are allowed: the fourth try still logs in, and each failure leaves its
        // own message, unknown name or wrong password.
        QTest::newRow("three wrong, right fourth")
            << QStringList{"NOBODY/1234", "DURV/1", "DURV/12345", "DURV/1234"}
            << QStringList{badName, badPw, badPw} << true << "DURV";
        // Four failures close the window with no login; the last message is still recorded.
        QTest::newRow("four wrong ends")
            << QStringList{"DURV/1", "DURV/2", "X/1234", "DURV/4"} << QStringList{badPw, badPw, badName, badPw}
            << false << "DURV";
        // Names are matched with case: durv and ali are unknown, and ALI with its password gets
        // in.
        QTest::newRow("name case counts") << QStringList{"durv/1234", "ali/abc", "ALI/abc"}
                                          << QStringList{badName, badName} << true << "ALI";
        QTest::newRow("exit") << QStringList{"DURV/1", "<quit>"} << QStringList{badPw} << false << "DURV";
    }

    void login()
    {
        QFETCH(QStringList, tries);
        QFETCH(QStringList, messages);
        QFETCH(bool, loggedIn);
        QFETCH(QString, user);
        test::TempDatabase t;
        QVERIFY(t.ok());
        // Turns user control on (UDUR '1'), adds a second user ALI with number 2 and the password
        // abc stored scrambled by type 1, and adds a right row for code 49. exec returns an empty
        // string when every statement ran.
        QCOMPARE(t.exec({"UPDATE TANIM SET UDUR='1'",
                         "INSERT INTO USERS (USR,HNO,PSSWD) VALUES ('ALI',2,'" + SIFRELE("1", "abc") + "')",
                         "INSERT INTO RIGHTS (HNO,KOD,G,K,D,S) VALUES (2,49,'E','H','E','H')"}),
                 QString());
        // The helper's connection is closed before the program opens the same database.
        t.db().close();
        const QString file = t.writeSettings();
        Start s(file);

        QString prefilled;
        bool focusOnPassword = false;
        bool leftOpen = true;
        // The whole login runs inside the window's loop. Each try types the name, Return must move
        // focus to the password box, and Return there submits. The loop stops as soon as the
        // window has closed itself.
        onModal<TFRMPSSWD>([&](TFRMPSSWD *w) {
            prefilled = w->EDUSR->text();
            focusOnPassword = w->focusWidget() == w->EDPSSWD;
            QCOMPARE(w->windowTitle(), QStringLiteral("        KULLANICI GİRİŞİ"));
            for (const QString &tr : tries) {
                if (!w->isVisible())
                    break;
                if (tr == "<quit>") {
                    w->BTNCIKIS->click();
                    break;
                }
                typeInto(w->EDUSR, tr.section('/', 0, 0));
                QTest::keyClick(w->EDUSR, Qt::Key_Return); // moves to the password box
                QCOMPARE(w->focusWidget(), w->EDPSSWD);
                typeInto(w->EDPSSWD, tr.section('/', 1));
                QTest::keyClick(w->EDPSSWD, Qt::Key_Return); // "Tamam"
            }
            leftOpen = w->isVisible();
        });
        QVERIFY(s.show());
        QCOMPARE(prefilled, QStringLiteral("DURV"));
        QVERIFY(focusOnPassword);
        QVERIFY(!leftOpen); // the window closed by itself after the last try
        // The window reports 1 after a login and 2 otherwise, including leaving through the Çıkış
        // button.
        QCOMPARE(s.menu->FRMPSSWD->result(), loggedIn ? QStringLiteral("1") : QStringLiteral("2"));
        QCOMPARE(s.msg.shown, messages);
        QCOMPARE(s.core->session.loggedIn, loggedIn);
        QCOMPARE(s.menu->isVisible(), loggedIn);
        if (loggedIn) {
            QCOMPARE(s.menu->LUSR->text(), user);
            // DURV holds number 1 and ALI the 2 inserted above; ALI's code 49 row gives K = H,
            // while DURV gets E.
            QCOMPARE(s.core->session.UserHno, user == "ALI" ? 2 : 1);
            QCOMPARE(s.core->HAKBUL("49").K, user == "ALI" ? QStringLiteral("H") : QStringLiteral("E"));
            // With user control on the definitions group shows every entry.
            QVERIFY(!s.menu->entry("Kullanıcı Tanımları")->isHidden());
            QVERIFY(!s.menu->entry("Şifre Değiş")->isHidden());
        } else {
            // Leaving the login ends the program through the close steps.
            QCOMPARE(setting(file, "BFORM"), QStringLiteral("2"));
            QVERIFY(!s.core->db.isOpen());
        }
    }

    // ---- backup ---------------------------------------------------------------

    // "Yedek Al" is for whoever may change the general definitions (right
    // 41) when user control is on, and for every desk when it is off.
    void backupEntryFollowsRight41_data()
    {
        QTest::addColumn<QString>("udur");
        QTest::addColumn<QString>("right41"); // G flag of user 2 for code 41; empty: no row
        QTest::addColumn<bool>("shown");
        // With UDUR 0 there is no login and the entry is shown whatever the rights. With user
        // control on, a G flag of E shows it, while H or no row hides it.
        QTest::newRow("no user control") << "0" << "" << true;
        QTest::newRow("right given") << "1" << "E" << true;
        QTest::newRow("right refused") << "1" << "H" << false;
        QTest::newRow("no row for the right") << "1" << "" << false;
    }
    void backupEntryFollowsRight41()
    {
        QFETCH(QString, udur);
        QFETCH(QString, right41);
        QFETCH(bool, shown);
        test::TempDatabase t;
        QVERIFY(t.ok());
        QStringList sql{"UPDATE TANIM SET UDUR='" + udur + "'",
                        "INSERT INTO USERS (USR,HNO,PSSWD) VALUES ('ALI',2,'" + SIFRELE("1", "abc") + "')"};
        // Without this row, a lookup of code 41 for user 2 finds nothing.
        if (!right41.isEmpty())
            sql << "INSERT INTO RIGHTS (HNO,KOD,G,K,D,S) VALUES (2,41,'" + right41 + "','E','E','E')";
        QCOMPARE(t.exec(sql), QString());
        t.db().close();
        Start s(t.writeSettings());
        // A login window comes up only with user control on; logging in as ALI makes the rights of
        // user 2 apply.
        if (udur == "1")
            onModal<TFRMPSSWD>([&](TFRMPSSWD *w) {
                typeInto(w->EDUSR, "ALI");
                typeInto(w->EDPSSWD, "abc");
                QTest::keyClick(w->EDPSSWD, Qt::Key_Return);
            });
        QVERIFY(s.show());
        QVERIFY(s.menu->isVisible());
        QCOMPARE(!s.menu->entry("Yedek Al")->isHidden(), shown);
        // Refused also when reached some other way than the menu.
        int asked = 0;
        const QString out = t.dir() + "/menu.fbk";
        // The hook takes the place of the file dialog. takeBackup must refuse before asking for a
        // file, so a refused desk never calls it and writes nothing.
        s.menu->chooseBackupFile = [&](const QString &) { ++asked; return out; };
        QCOMPARE(s.menu->takeBackup(), shown);
        QCOMPARE(asked, shown ? 1 : 0);
        QCOMPARE(QFileInfo::exists(out), shown);
    }

    void backupFromTheMenu()
    {
        test::TempDatabase t;
        QVERIFY(t.ok());
        // Twelve records of this year, which the success message must count as 12 evlenme.
        QCOMPARE(test::addRecords(t.db(), 12, QDate::currentDate().year()), QString());
        t.db().close();
        const QString file = t.writeSettings();
        const QString today = QDate::currentDate().toString("dd.MM.yyyy");
        {
            Start s(file);
            QVERIFY(s.show());
            TFRMMENU &w = *s.menu;
            QCOMPARE(w.LYEDEK->text(), QStringLiteral("alınmadı"));
            QString suggested;
            const QString out = t.dir() + "/menu.fbk";
            // The hook receives the proposed file name, checked below to end in .fbk, and sends
            // the backup into the temporary folder.
            w.chooseBackupFile = [&](const QString &proposal) {
                suggested = proposal;
                return out;
            };
            int maxProgress = -1;
            QTimer watch;
            // Samples are taken only while events are processed. A maxProgress above zero
            // therefore shows that the progress dialog exists under this object name and that the
            // backup let events through while it worked.
            QObject::connect(&watch, &QTimer::timeout, [&] {
                if (auto *p = w.findChild<QProgressDialog *>("YEDEKILERLEME"))
                    maxProgress = qMax(maxProgress, p->value());
            });
            watch.start(1);
            // The group is opened as a user would before clicking the entry inside it.
            w.GRPTANIM->setExpanded(true);
            w.entry("Yedek Al")->click();
            watch.stop();
            QVERIFY(QFileInfo(out).size() > 0);
            QVERIFY(suggested.endsWith(".fbk"));
            QCOMPARE(w.LYEDEK->text(), today);
            QCOMPARE(setting(file, "YEDEKTAR"), today);
            QCOMPARE(s.msg.shown.size(), 1);
            QVERIFY2(s.msg.shown[0].contains("menu.fbk") && s.msg.shown[0].contains("12 evlenme"), qPrintable(s.msg.shown[0]));
            QVERIFY(maxProgress > 0);
            // The desk keeps working on its connection.
            QSqlQuery q(s.core->db.db());
            QVERIFY_SQL(q, exec("SELECT COUNT(*) FROM EVLENME"));

            // A failed backup says why and keeps the date of the last good one.
            s.msg.clear();
            // The folders on this path do not exist. The message must begin with the reason, and
            // YEDEKTAR must keep today's date from the good backup.
            w.chooseBackupFile = [&](const QString &) { return t.dir() + "/no/such/folder/x.fbk"; };
            QVERIFY(!w.takeBackup());
            QCOMPARE(s.msg.shown.size(), 1);
            QVERIFY2(s.msg.shown[0].startsWith(QStringLiteral("Yedek alınamadı: Yedek klasörü bulunamadı")),
                     qPrintable(s.msg.shown[0]));
            QCOMPARE(setting(file, "YEDEKTAR"), today);

        }
        // The next start shows the date kept in the settings.
        Start again(file);
        // The first Start ended with its block, so this one reads YEDEKTAR afresh from the file.
        QVERIFY(again.show());
        QCOMPARE(again.menu->LYEDEK->text(), today);
    }

    // ---- closing ------------------------------------------------------------

    void closeRules_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<QString>("bform");
        QTest::newRow("normal") << false << "2";
        // A maximised window is stored as BFORM 1 and a normal one as 2.
        QTest::newRow("maximised") << true << "1";
    }

    void closeRules()
    {
        QFETCH(bool, maximised);
        QFETCH(QString, bform);
        test::TempDatabase t;
        QVERIFY(t.ok());
        const QString file = t.writeSettings();
        {
            Start s(file);
            QVERIFY(s.show());
            TFRMMENU &w = *s.menu;
            if (maximised)
                w.showMaximized();
            // The frame's close button is refused while working.
            QVERIFY(!w.close());
            QVERIFY(w.isVisible());
            QVERIFY(s.core->db.isOpen());
            // The exit works whatever the panel shows; here by keyboard.
            w.GRPTANIM->header()->click();
            w.GRPEVLENME->header()->setFocus();
            w.GRPCIKIS->header()->setFocus();
            QTest::keyClick(w.GRPCIKIS->header(), Qt::Key_Space);
            QVERIFY(!w.isVisible());
            // Exiting runs the close steps: the connection is closed, and BFORM and USR are
            // written.
            QVERIFY(!s.core->db.isOpen());
            QCOMPARE(setting(file, "BFORM"), bform);
            QCOMPARE(setting(file, "USR"), QStringLiteral("DURV"));
        }
        // The next start restores the window state.
        Start again(file);
        QVERIFY(again.show());
        // The state may settle only after the show, so the check retries.
        QTRY_COMPARE(again.menu->isMaximized(), maximised);
    }

    // ---- marriage list child window -------------------------------------------

    void marriageListOpensOnce()
    {
        test::TempDatabase t;
        QVERIFY(t.ok());
        Start s(t.writeSettings());
        QVERIFY(s.show());
        TFRMMENU &w = *s.menu;
        int created = 0;
        // The hook builds a plain widget named TFRMEVLST instead of the real list and counts how
        // often the window asks for one.
        w.createMarriageList = [&](QWidget *parent) {
            ++created;
            auto *l = new QWidget(parent);
            l->setObjectName("TFRMEVLST");
            return l;
        };
        // Space on the marriage group header opens the list in the MDI area; later header clicks
        // reuse it instead of building another.
        QTest::keyClick(w.GRPEVLENME->header(), Qt::Key_Space);
        QCOMPARE(created, 1);
        QVERIFY(w.marriageList());
        QCOMPARE(w.MDI->subWindowList().size(), 1);
        w.GRPEVLENME->header()->click();
        w.GRPEVLENME->header()->click();
        QCOMPARE(created, 1);
        QCOMPARE(w.MDI->subWindowList().size(), 1);
        QVERIFY(w.marriageList()->isVisible());
        // The list destroyed itself: the next click builds a new one.
        delete w.marriageList();
        // Deleting the widget empties marriageList() at once. Its frame does not stay behind
        // either: after the rebuild the area holds one subwindow.
        QVERIFY(!w.marriageList());
        w.GRPEVLENME->header()->click();
        QCOMPARE(created, 2);
        QCOMPARE(w.MDI->subWindowList().size(), 1);
        // Its frame closed: again a new one.
        w.MDI->subWindowList().first()->close();
        // The list goes away only after the frame's close is processed, so the null check retries.
        QTRY_VERIFY(!w.marriageList());
        w.GRPEVLENME->header()->click();
        QCOMPARE(created, 3);
    }

    // ---- settings screen ---------------------------------------------------------

    // A failed connection at start: the screen points the program at a
    // database and the start goes on with it.
    void failedConnectionThenSave()
    {
        test::TempDatabase t;
        QVERIFY(t.ok());
        t.db().close();
        QTemporaryDir dir;
        const QString file = dir.filePath("s.ini");
        {
            QSettings st(file, QSettings::IniFormat);
            // This folder does not exist, so the start cannot connect and opens the settings
            // screen.
            st.setValue("YOL", dir.filePath("nowhere"));
            st.setValue("YIL", "2018");
        }
        Start s(file);
        QVERIFY(s.core->session.ConnectFailed);
        onModal<TFRMSYSTEM>([&](TFRMSYSTEM *w) {
            typeInto(w->EDYOL, t.dir());
            // Typing the folder updates the full-path label to the database file inside it before
            // F5 saves.
            QCOMPARE(w->LBLTAMYOL->text(), t.file());
            QTest::keyClick(w, Qt::Key_F5);
        });
        QVERIFY(s.show());
        QVERIFY(s.msg.all().isEmpty());
        QVERIFY(s.menu->isVisible());
        QVERIFY(s.core->db.isOpen());
        QCOMPARE(s.menu->KURUM->text(), QString::fromUtf8(kSeedKurum));
        // The year comes from the settings file; the screen left EDYIL untouched.
        QCOMPARE(s.menu->LBLYIL->text(), QStringLiteral("2018"));
        QCOMPARE(setting(file, "YOL"), t.dir());
        QVERIFY(s.core->session.SchemaChecked);
    }

    void settingsScreenButtons()
    {
        test::TempDatabase t;
        QVERIFY(t.ok());
        Start s(t.writeSettings("2016"));
        TFRMSYSTEM &w = *s.menu->FRMSYSTEM;
        // prepare(2) sets up the mode that Ctrl+S uses from the main window; the screen is shown
        // without exec so its buttons can be pressed directly.
        w.prepare(2);
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("SİSTEM TANIMLARI"));
        QCOMPARE(w.EDYIL->text(), QStringLiteral("2016"));
        QCOMPARE(w.LBLDOSYA->text(), QStringLiteral("EVLENME.GDB"));
        QCOMPARE(w.LBLTAMYOL->text(), t.file());

        // "Default Değerler" answered No changes nothing; Yes sets the folder.
        s.msg.answers = {false};
        w.BTNDEFAULT->click();
        QCOMPARE(s.msg.asked, QStringList{QString::fromUtf8(kDefaultsQuestion)});
        QCOMPARE(w.EDYOL->text(), t.dir());
        s.msg.answers = {true};
        w.BTNDEFAULT->click();
        // Yes puts DATA/EVLENME under the current directory into the folder box and leaves the
        // year as it was.
        QCOMPARE(w.EDYOL->text(), QDir::currentPath() + "/DATA/EVLENME");
        QCOMPARE(w.EDYIL->text(), QStringLiteral("2016"));

        // A chosen file gives its folder; Windows paths keep their separator.
        w.takeChosenFile("D:\\DATA\\EVLENME.GDB");
        QCOMPARE(w.EDYOL->text(), QStringLiteral("D:\\DATA"));
        QCOMPARE(w.LBLTAMYOL->text(), QStringLiteral("D:\\DATA\\EVLENME.GDB"));
        typeInto(w.EDSRV, "dbhost");
        // A server name goes in front of the path, joined with a colon.
        QCOMPARE(w.LBLTAMYOL->text(), QStringLiteral("dbhost:D:\\DATA\\EVLENME.GDB"));
        // With a server the test does nothing.
        w.BTNTEST->click();
        // The memo was empty before, so any output from the test would show here.
        QVERIFY(w.MEMO->toPlainText().isEmpty());
        w.done(0);
    }

    void settingsTest_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("file");
        QTest::addColumn<QStringList>("lines");
        // Each confirmed check is followed by a line holding only a dot; a failed check has no dot
        // after it.
        QTest::newRow("both") << true << true
                              << QStringList{"Test işlemi başladı.....", "Dosya Adı Doğrulandı.....", ".",
                                             "Veritabanı Yolu Doğrulandı.....", "."};
        QTest::newRow("no file") << true << false
                                 << QStringList{"Test işlemi başladı.....", "!!!!!!Dosya Adı Bulunamadı.....",
                                                "Veritabanı Yolu Doğrulandı.....", "."};
        QTest::newRow("nothing") << false << false
                                 << QStringList{"Test işlemi başladı.....", "!!!!!!Dosya Adı Bulunamadı.....",
                                                "!!!!!!Veritabanı Yolu Bulunamadı....."};
    }

    void settingsTest()
    {
        QFETCH(bool, folder);
        QFETCH(bool, file);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        // yol is either the temporary folder itself or a folder inside it that is never made.
        const QString yol = folder ? dir.path() : dir.filePath("missing");
        if (file) {
            // Only the file's presence matters; it is created empty.
            QFile f(dir.filePath("EVLENME.GDB"));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        RecordingMessages msg;
        AppCore core(Settings(dir.filePath("s.ini")), msg);
        TFRMSYSTEM w(core);
        w.prepare(2);
        typeInto(w.EDYOL, yol);
        // The old text must be gone: the first expected line is the test's start line, not eski.
        w.MEMO->setPlainText("eski");
        w.BTNTEST->click();
        QCOMPARE(w.MEMO->toPlainText().split('\n'), lines);
    }

    // F5 checks a local folder first, then the file; a folder without a
    // database may get a new one.
    void settingsSaveChecks_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("result");
        // A result of -1 means finished was never emitted. A missing folder is reported and
        // nothing is asked; a folder without the file asks whether to make one, and only Yes
        // finishes with 1 and creates EVLENME.GDB.
        QTest::newRow("folder and file missing") << false << true
                                                 << QStringList{QString::fromUtf8(kFolderMissing)} << false << -1;
        QTest::newRow("file missing, no new one") << true << false << QStringList{} << true << -1;
        QTest::newRow("file missing, new one") << true << true << QStringList{} << true << 1;
    }

    void settingsSaveChecks()
    {
        QFETCH(bool, folder);
        QFETCH(bool, answer);
        QFETCH(QStringList, shown);
        QFETCH(bool, asked);
        QFETCH(int, result);
        QTemporaryDir dir;
        const QString file = dir.filePath("s.ini");
        const QString yol = dir.filePath("data");
        if (folder)
            QVERIFY(QDir().mkpath(yol));
        RecordingMessages msg;
        AppCore core(Settings(file), msg);
        TFRMSYSTEM w(core);
        w.prepare(1);
        w.show();
        typeInto(w.EDYOL, yol);
        typeInto(w.EDYIL, "2017");
        // One queued answer for the question the save may ask.
        msg.answers = {answer};
        int finished = -1;
        connect(&w, &QDialog::finished, this, [&](int r) { finished = r; });
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(msg.shown, shown);
        QCOMPARE(msg.asked.size(), asked ? 1 : 0);
        if (asked)
            QVERIFY(msg.asked.first().startsWith(QString::fromUtf8(kFileMissing)));
        QCOMPARE(finished, result);
        QCOMPARE(w.isVisible(), result != 1);
        // A save that finishes with 1 leaves a database file, an open connection, and YOL and YIL
        // in the settings; the other rows leave none of these.
        QCOMPARE(QFileInfo::exists(yol + "/EVLENME.GDB"), result == 1);
        if (result == 1) {
            QVERIFY(core.db.isOpen());
            QCOMPARE(setting(file, "YOL"), yol);
            QCOMPARE(setting(file, "YIL"), QStringLiteral("2017"));
            QCOMPARE(core.session.YIL(), QStringLiteral("2017"));
        } else {
            QVERIFY(!core.db.isOpen());
            QVERIFY(setting(file, "YOL").isEmpty());
        }
        // Neither Esc nor the frame closes the screen.
        if (w.isVisible()) {
            // F6 is the way out, finishing with 0.
            QTest::keyClick(&w, Qt::Key_Escape);
            QVERIFY(!w.close());
            QVERIFY(w.isVisible());
            QTest::keyClick(&w, Qt::Key_F6);
            QCOMPARE(finished, 0);
        }
    }

    // Every password box of the desk shows one asterisk a character: the
    // login, the identity service's password, the user windows.
    void passwordsShowAsterisks()
    {
        // Applied first, so the masks are checked under useOfficeStyle.
        useOfficeStyle(*qApp);
        test::TempDatabase t;
        QVERIFY(t.ok());
        t.db().close();
        Start s(t.writeSettings("2024"));
        TFRMGENTAN definitions(*s.core);
        TFRMPASDEG change(*s.core);
        const QList<QWidget *> windows{&definitions, &change, s.menu.get()};
        int boxes = 0;
        for (QWidget *w : windows)
            for (QLineEdit *e : w->findChildren<QLineEdit *>()) {
                if (e->echoMode() != QLineEdit::Password)
                    continue;
                ++boxes;
                // Four characters, one of them non-ASCII, must give exactly four asterisks.
                e->setText(QStringLiteral("12ş4"));
                QCOMPARE(e->displayText(), QStringLiteral("****"));
            }
        // At least four password boxes across the three windows must have been checked.
        QVERIFY(boxes >= 4);
    }

    // Ctrl+S from the main window: the screen in mode 2; a save reconnects
    // and the status panel shows the new year.
    void systemEntryReconnects()
    {
        test::TempDatabase t;
        QVERIFY(t.ok());
        t.db().close();
        const QString file = t.writeSettings("2019");
        Start s(file);
        QVERIFY(s.show());
        TFRMMENU &w = *s.menu;
        // Activated so the Ctrl+S key event reaches the main window.
        w.activateWindow();
        int mode = 0;
        onModal<TFRMSYSTEM>([&](TFRMSYSTEM *d) {
            mode = d->mode();
            typeInto(d->EDYIL, "2015");
            QTest::keyClick(d, Qt::Key_F5);
        });
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        // QTRY lets the screen open and finish through the event loop before the values are
        // compared.
        QTRY_COMPARE(mode, 2);
        QTRY_COMPARE(w.LBLYIL->text(), QStringLiteral("2015"));
        QVERIFY(s.core->db.isOpen());
        QCOMPARE(setting(file, "YIL"), QStringLiteral("2015"));
        QVERIFY(s.msg.all().isEmpty());

        // A save that finds the server gone for good opens the same screen
        // and connects where it then points.
        QVERIFY(bool(s.core->db.chooseServer));
        // chooseServer is the path a save takes when the server is gone for good. Calling it
        // directly opens the same screen in mode 2 and reconnects, which raises generation.
        mode = 0;
        onModal<TFRMSYSTEM>([&](TFRMSYSTEM *d) {
            mode = d->mode();
            QTest::keyClick(d, Qt::Key_F5);
        });
        const quint64 before = s.core->db.generation();
        QVERIFY(s.core->db.chooseServer());
        QCOMPARE(mode, 2);
        QVERIFY(s.core->db.isOpen());
        QVERIFY(s.core->db.generation() > before);
    }

    // After the general definitions: the same year changes nothing, another
    // one is stored and reconnects.
    void workingYearFromDefinitions()
    {
        test::TempDatabase t;
        QVERIFY(t.ok());
        t.db().close();
        const QString file = t.writeSettings(QString::number(QDate::currentDate().year()));
        Start s(file);
        QVERIFY(s.show());
        TFRMMENU &w = *s.menu;
        QSqlQuery q(s.core->db.db());
        // Changed under the running window: workingYearCheck must pick up the new KURUM even when
        // the year stays the same.
        QVERIFY_SQL(q, exec("UPDATE TANIM SET KURUM='YENİ KURUM'"));
        w.workingYearCheck();
        QCOMPARE(w.LBLYIL->text(), QString::number(QDate::currentDate().year()));
        QCOMPARE(w.KURUM->text(), QStringLiteral("YENİ KURUM"));
        // A different CYIL is stored in the settings, put into the session and followed by a new
        // connection.
        QVERIFY_SQL(q, exec("UPDATE TANIM SET CYIL='2011'"));
        w.workingYearCheck();
        QCOMPARE(w.LBLYIL->text(), QStringLiteral("2011"));
        QCOMPARE(setting(file, "YIL"), QStringLiteral("2011"));
        QCOMPARE(s.core->session.YIL(), QStringLiteral("2011"));
        QVERIFY(s.core->db.isOpen());
    }

    // ---- plain pieces ----------------------------------------------------------

    void dateNames_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("gun");
        QTest::addColumn<int>("ay");
        QTest::addColumn<int>("yil");
        QTest::addColumn<QString>("ays");
        QTest::addColumn<QString>("guns");
        QTest::addColumn<QString>("label");
        // Labels give the day without a leading zero and the month number in brackets: 01.01.2023
        // becomes 1-OCAK(1)-2023.
        QTest::newRow("leap day") << "29.02.2024" << 29 << 2 << 2024 << "ŞUBAT" << "PERŞEMBE" << "29-ŞUBAT(2)-2024";
        QTest::newRow("august") << "26.08.2006" << 26 << 8 << 2006 << "AĞUSTOS" << "CUMARTESİ" << "26-AĞUSTOS(8)-2006";
        QTest::newRow("new year") << "01.01.2023" << 1 << 1 << 2023 << "OCAK" << "PAZAR" << "1-OCAK(1)-2023";
        QTest::newRow("monday") << "03.06.2024" << 3 << 6 << 2024 << "HAZİRAN" << "PAZARTESİ" << "3-HAZİRAN(6)-2024";
        QTest::newRow("december") << "31.12.2025" << 31 << 12 << 2025 << "ARALIK" << "ÇARŞAMBA"
                                  << "31-ARALIK(12)-2025";
        // A date that does not exist gives zeros, empty names and an empty label.
        QTest::newRow("no such day") << "30.02.2024" << 0 << 0 << 0 << "" << "" << "";
    }

    void dateNames()
    {
        QFETCH(QString, date);
        QFETCH(int, gun);
        QFETCH(int, ay);
        QFETCH(int, yil);
        QFETCH(QString, ays);
        QFETCH(QString, guns);
        QFETCH(QString, label);
        const DateNames d = TARIHBUL(date);
        QCOMPARE(d.GUN, gun);
        QCOMPARE(d.AY, ay);
        QCOMPARE(d.YIL, yil);
        QCOMPARE(d.AYS, ays);
        QCOMPARE(d.GUNS, guns);
        QCOMPARE(statusDateText(d), label);
    }

    void secondCopyEndsBeforeSettings()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("s.ini");
        // The lock key is the absolute settings path, so a copy started on the same file counts as
        // the second one.
        SingleInstance first(QFileInfo(file).absoluteFilePath());
        QVERIFY(first.tryAcquire());
        CommandLine cmd;
        cmd.settingsFile = file;
        RecordingMessages msg;
        // runProgram returns 1 and shows the already-running text. The settings file is never
        // created, so the check comes before the settings are loaded.
        QCOMPARE(runProgram(*qApp, cmd, msg), 1);
        QCOMPARE(msg.shown, QStringList{QString::fromUtf8(kAlreadyRunning)});
        QVERIFY(!QFileInfo::exists(file));
    }

    void splash()
    {
        SPLASH s;
        s.setVersion("22.001", "G0");
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        // The version text joins Ver:, the version and the second part with a dot.
        QCOMPARE(s.versionText(), QStringLiteral("Ver:22.001.G0"));
        QVERIFY(s.windowFlags() & Qt::FramelessWindowHint);
        // The mask drops points near the top-left and bottom-right corners but keeps the middle of
        // the top edge and the centre.
        const QRegion m = s.mask();
        QVERIFY(m.contains(s.rect().center()));
        QVERIFY(!m.contains(QPoint(2, 2)));
        QVERIFY(!m.contains(QPoint(s.width() - 3, s.height() - 3)));
        QVERIFY(m.contains(QPoint(s.width() / 2, 3)));
    }

    // The real box: line breaks shown as such, No preselected.
    void messageBox()
    {
        BoxMessages box;
        QString text;
        QString defaultText;
        onModal<QMessageBox>([&](QMessageBox *b) {
            text = b->text();
            defaultText = b->defaultButton() ? b->defaultButton()->text() : QString();
            QTest::keyClick(b, Qt::Key_Return);
        });
        // A \r in the text is shown as a line break. Return picks the default button, Hayır, so
        // ask returns false.
        QVERIFY(!box.ask("Birinci satır\rİkinci satır"));
        QCOMPARE(text, QStringLiteral("Birinci satır\nİkinci satır"));
        QCOMPARE(defaultText, QStringLiteral("Hayır"));
    }
};

QTEST_MAIN(TestShellWindows)
#include "tst_shellwindows.moc"
