/*
 * Main window: a fixed-width side panel of menu groups and a status block beside an MDI area whose
 * background and centred titles follow its size. prepareSession sets the session state, and
 * showEvent queues firstActivation once. That step may run the settings screen, the schema check
 * and the login before the menu can be used. Closing goes through endProgram, which allows the
 * close and chooses the exit steps that closeEvent carries out; any other close is ignored.
 * Entries run callbacks held in entryActions and other hooks set from outside. The settings and
 * working-year paths reconnect, check the schema again and refresh the labels and the marriage
 * list.
 */
#include "TFRMMENU.h"
#include "AppCore.h"
#include "Backup.h"
#include "DateNames.h"
#include "Messages.h"
#include "Pictures.h"
#include "SidePanel.h"
#include "TFRMPSSWD.h"
#include "TFRMSYSTEM.h"
#include "Turkish.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QProgressDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace evl {

// Sets what firstActivation will do. A good connection goes straight to the schema check. A failed
// one sets SchemaChecked, so the activation opens the settings screen, except for kind "2", where
// SchemaChecked is cleared and the activation ends the program.
void prepareSession(AppCore &core)
{
    core.IBASEAC();
    if (!core.session.ConnectFailed) {
        core.VERKONT();
        return;
    }
    if (core.session.settings.VT == u"2") {
        // An Oracle failure was shown already; the first activation ends
        // the program, as no schema check could run.
        core.session.ConnectFailed = false;
        core.session.SchemaChecked = false;
        return;
    }
    // The settings screen comes first; the first activation goes on to it.
    core.session.SchemaChecked = true;
}

QString TFRMMENU::webAddress()
{
    return QStringLiteral("www.durv.com.tr");
}

TFRMMENU::TFRMMENU(AppCore &core, QWidget *parent) : QMainWindow(parent), m_core(core)
{
    setObjectName(QStringLiteral("TFRMMENU"));
    setWindowTitle(QString::fromUtf8(kMainCaption));

    auto *central = new QWidget(this);
    auto *h = new QHBoxLayout(central);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);

    auto *scroll = new QScrollArea(central);
    scroll->setWidget(buildSidePanel());
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedWidth(250);
    scroll->setFrameShape(QFrame::NoFrame);
    h->addWidget(scroll);

    MDI = new QMdiArea(central);
    MDI->setObjectName(QStringLiteral("MDI"));
    // Resizes of the viewport reach eventFilter, which repaints the background and places the
    // titles.
    MDI->viewport()->installEventFilter(this);
    KURUM = new QLabel(MDI->viewport());
    KURUM->setObjectName(QStringLiteral("KURUM"));
    LBLBASLIK = new QLabel(QStringLiteral("EVLENDİRME PROGRAMI"), MDI->viewport());
    LBLBASLIK->setObjectName(QStringLiteral("LBLBASLIK"));
    for (QLabel *l : {KURUM, LBLBASLIK}) {
        l->setAlignment(Qt::AlignCenter);
        // Mouse-transparent and lowered, the titles sit behind subwindows and let clicks through
        // to the MDI area.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->setStyleSheet(QStringLiteral("color: #fbeec4; background: transparent;"));
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(l == KURUM ? 20 : 26);
        l->setFont(f);
        l->lower();
    }
    h->addWidget(MDI, 1);
    setCentralWidget(central);

    SYSTEM = new QAction(QStringLiteral("SYSTEM"), this);
    SYSTEM->setObjectName(QStringLiteral("SYSTEM"));
    SYSTEM->setVisible(false);
    connect(SYSTEM, &QAction::triggered, this, &TFRMMENU::systemSettings);
    // The entry stays out of sight in the right-button menu; its key works.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu menu(this);
        menu.addAction(SYSTEM);
        menu.exec(mapToGlobal(pos));
    });
    auto *ctrlS = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    // ApplicationShortcut makes Ctrl+S work from any window of the program, not only when this one
    // has the focus.
    ctrlS->setContext(Qt::ApplicationShortcut);
    connect(ctrlS, &QShortcut::activated, SYSTEM, &QAction::trigger);

    FRMSYSTEM = new TFRMSYSTEM(m_core, this);
    // A save that finds the server gone for good may let the clerk say
    // where the database is now, over the open entry screen.
    m_core.db.chooseServer = [this] {
        // The hook refuses while the settings screen is already open. It succeeds only when the
        // clerk saves, that is when execMode returns 1, and the reconnection works. The labels are
        // refreshed after every attempt that got this far.
        if (FRMSYSTEM->isVisible() || FRMSYSTEM->execMode(2) != 1)
            return false;
        const bool ok = m_core.connectKeepingRecord();
        if (!ok)
            m_core.messages.show(m_core.db.lastError());
        showSessionLabels();
        return ok;
    };
    FRMPSSWD = new TFRMPSSWD(m_core, this);

    // The clock label follows the time while the program runs.
    m_clock = new QTimer(this);
    // One tick a minute; the first time text and the start of the timer come from firstActivation.
    m_clock->setInterval(60 * 1000);
    connect(m_clock, &QTimer::timeout, this, [this] {
        STSAAT->setText(tr::time(QTime::currentTime()));
        STSAAT->setAccessibleName(STSAAT->text());
    });

    showSessionLabels();
    resize(1180, 760);
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

TFRMMENU::~TFRMMENU()
{
    // The hook captures this window, so it is cleared before the window is destroyed.
    m_core.db.chooseServer = nullptr;
}

QWidget *TFRMMENU::buildSidePanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("SIDEPANEL"));
    panel->setStyleSheet(QStringLiteral("#SIDEPANEL { background: #eef3f8; }"));
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(4);

    auto *picture = new QLabel(panel);
    picture->setPixmap(pictures::emblem(QSize(234, 96)));
    picture->setAlignment(Qt::AlignCenter);
    v->addWidget(picture);

    GRPEVLENME = new MenuGroup(QStringLiteral("EVLENME İŞLEMLERİ"), panel);
    GRPRAPOR = new MenuGroup(QStringLiteral("RAPORLAR"), panel);
    GRPRAPOR->addEntry(QStringLiteral("Evlenme Türü İcmali"));
    GRPRAPOR->addEntry(QStringLiteral("Evlenme İzin İcmali"));
    GRPTANIM = new MenuGroup(QStringLiteral("TANIMLAR"), panel);
    // The order matters: setDefinitionsShort hides the last two entries, which are the password
    // change and the user definitions.
    for (const char *e : {"Genel Tanımlar", "Sosyal Güvenlik Kurumları", "DinTanımları", "Uyruk Tanımları",
                          "İl-İlçe Tanımları", "Meslek Tanımları", "Memur Tanımları", "Yedek Al", "Şifre Değiş",
                          "Kullanıcı Tanımları"})
        GRPTANIM->addEntry(QString::fromUtf8(e));
    // This handler and runEntry both receive every click on a definitions entry.
    connect(GRPTANIM, &MenuGroup::entryClicked, this, [this](const QString &text) {
        if (text == u"Yedek Al")
            takeBackup();
    });
    GRPMAIL = new MenuGroup(QStringLiteral("BİZE YAZIN"), panel);
    GRPCIKIS = new MenuGroup(QStringLiteral("ÇIKIŞ"), panel);
    for (MenuGroup *g : {GRPEVLENME, GRPRAPOR, GRPTANIM, GRPMAIL, GRPCIKIS})
        v->addWidget(g);
    // The marriage group has no entries, so opening it shows no body; its header opens the list
    // instead.
    GRPEVLENME->setExpanded(true);
    // The group starts short until firstActivation knows whether user control is on.
    setDefinitionsShort(true);

    connect(GRPEVLENME, &MenuGroup::headerClicked, this, &TFRMMENU::openMarriageList);
    connect(GRPCIKIS, &MenuGroup::headerClicked, this, &TFRMMENU::exitProgram);
    // These two entries also reach runEntry through entryClicked, besides the handlers connected
    // here.
    connect(GRPTANIM->entry(QStringLiteral("Şifre Değiş")), &QPushButton::clicked, this, &TFRMMENU::passwordChange);
    connect(GRPTANIM->entry(QStringLiteral("Kullanıcı Tanımları")), &QPushButton::clicked, this,
            &TFRMMENU::userDefinitions);
    for (MenuGroup *g : {GRPRAPOR, GRPTANIM})
        connect(g, &MenuGroup::entryClicked, this, &TFRMMENU::runEntry);

    v->addStretch(1);

    // Status panel
    auto *status = new QWidget(panel);
    status->setObjectName(QStringLiteral("STATUS"));
    status->setStyleSheet(QStringLiteral("#STATUS { background: #dde7f1; border: 1px solid #b7c9db; border-radius: 3px; }"
                                         "QLabel { color: #123a5e; }"));
    auto *sv = new QVBoxLayout(status);
    sv->setContentsMargins(8, 6, 8, 6);
    sv->setSpacing(2);
    auto named = [status](QLabel *l, const char *name) {
        l->setObjectName(QLatin1String(name));
        l->setParent(status);
        return l;
    };
    LBLTARIH = named(new QLabel, "LBLTARIH");
    LBLGUN = named(new QLabel, "LBLGUN");
    // named returns a QLabel, so the ClickLabels are cast back to reach their clicked signal.
    LBLYIL = static_cast<ClickLabel *>(named(new ClickLabel, "LBLYIL"));
    STSAAT = named(new QLabel, "STSAAT");
    LVER = static_cast<ClickLabel *>(named(new ClickLabel(QString::fromUtf8(kProgramVersion)), "LVER"));
    LUSR = named(new QLabel, "LUSR");
    LYEDEK = named(new QLabel, "LYEDEK");
    QFont bold = LBLTARIH->font();
    bold.setBold(true);
    LBLTARIH->setFont(bold);
    auto row = [&](const QString &caption, QWidget *value) {
        auto *r = new QHBoxLayout;
        r->setSpacing(2);
        if (!caption.isEmpty()) {
            auto *c = new QLabel(caption, status);
            r->addWidget(c);
            // The caption is made the value label's buddy, which ties the two together for
            // keyboard and accessibility use.
            if (auto *l = qobject_cast<QLabel *>(value))
                c->setBuddy(l);
        }
        r->addWidget(value);
        r->addStretch(1);
        sv->addLayout(r);
    };
    row(QString(), LBLTARIH);
    auto *dayRow = new QHBoxLayout;
    dayRow->addWidget(LBLGUN);
    dayRow->addStretch(1);
    dayRow->addWidget(STSAAT);
    sv->addLayout(dayRow);
    row(QStringLiteral("Çalışma Yılı : "), LBLYIL);
    row(QStringLiteral("Ver :"), LVER);
    row(QStringLiteral("Kullanıcı:"), LUSR);
    row(QStringLiteral("Son Yedek :"), LYEDEK);
    // exposeValues reads these captions and builds each accessible name as the caption, a colon
    // and the current text.
    LBLYIL->setProperty("caption", QStringLiteral("Çalışma Yılı"));
    LVER->setProperty("caption", QStringLiteral("Ver"));
    LUSR->setProperty("caption", QStringLiteral("Kullanıcı"));
    LYEDEK->setProperty("caption", QStringLiteral("Son Yedek"));
    // onVersionClicked is optional; the year label and the version label both run it.
    auto versionClick = [this] {
        if (onVersionClicked)
            onVersionClicked();
    };
    connect(LBLYIL, &ClickLabel::clicked, this, versionClick);
    connect(LVER, &ClickLabel::clicked, this, versionClick);
    v->addWidget(status);

    LBLWEB = new QLabel(panel);
    LBLWEB->setObjectName(QStringLiteral("LBLWEB"));
    LBLWEB->setText(QStringLiteral("<a href=\"https://%1\">%1</a>").arg(webAddress()));
    LBLWEB->setAlignment(Qt::AlignCenter);
    LBLWEB->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    LBLWEB->setFocusPolicy(Qt::StrongFocus);
    // The label does not open links itself; the linkActivated handler passes them to
    // QDesktopServices.
    LBLWEB->setOpenExternalLinks(false);
    LBLWEB->setAccessibleName(webAddress());
    connect(LBLWEB, &QLabel::linkActivated, this, [](const QString &link) { QDesktopServices::openUrl(QUrl(link)); });
    v->addWidget(LBLWEB);
    return panel;
}

MenuGroup *TFRMMENU::group(const QString &title) const
{
    for (MenuGroup *g : {GRPEVLENME, GRPRAPOR, GRPTANIM, GRPMAIL, GRPCIKIS})
        if (g->header()->text() == title)
            return g;
    return nullptr;
}

QPushButton *TFRMMENU::entry(const QString &text) const
{
    for (MenuGroup *g : {GRPEVLENME, GRPRAPOR, GRPTANIM, GRPMAIL, GRPCIKIS})
        if (QPushButton *b = g->entry(text))
            return b;
    return nullptr;
}

void TFRMMENU::setDefinitionsShort(bool shortGroup)
{
    // Without user control the password change and the user definitions
    // stay out of view.
    GRPTANIM->setVisibleEntryCount(shortGroup ? GRPTANIM->entries().size() - 2 : -1);
}

void TFRMMENU::exposeValues()
{
    // A screen reader reads a label's accessible name: a caption alone
    // would hide the value the label is there to show.
    for (QLabel *l : {static_cast<QLabel *>(LBLYIL), static_cast<QLabel *>(LVER), LUSR, LYEDEK})
        l->setAccessibleName(l->property("caption").toString() + QStringLiteral(": ") + l->text());
    for (QLabel *l : {LBLTARIH, LBLGUN, STSAAT, KURUM, LBLBASLIK})
        l->setAccessibleName(l->text());
}

void TFRMMENU::showSessionLabels()
{
    const Session &s = m_core.session;
    // After a failed connection the year label keeps its previous text.
    if (!s.ConnectFailed)
        LBLYIL->setText(s.YIL());
    LUSR->setText(s.currentUser);
    LYEDEK->setText(s.settings.YEDEKTAR.isEmpty() ? QStringLiteral("alınmadı") : s.settings.YEDEKTAR);
    KURUM->setText(s.KURUM);
    exposeValues();
    layoutTitles();
}

void TFRMMENU::layoutTitles()
{
    // Both lines take the whole width of the picture, so they stay centred.
    const QSize vs = MDI->viewport()->size();
    // Each title gets its size hint height plus 8 pixels and the block starts a quarter of the way
    // down. A 600 pixel viewport puts KURUM at y 150 and the title 6 pixels below it.
    const int hKurum = KURUM->sizeHint().height() + 8;
    const int hTitle = LBLBASLIK->sizeHint().height() + 8;
    const int top = vs.height() / 4;
    KURUM->setGeometry(0, top, vs.width(), hKurum);
    LBLBASLIK->setGeometry(0, top + hKurum + 6, vs.width(), hTitle);
}

bool TFRMMENU::eventFilter(QObject *o, QEvent *e)
{
    if (o == MDI->viewport() && e->type() == QEvent::Resize) {
        // The background is drawn anew at the viewport's size on every resize, so it is never
        // stretched.
        MDI->setBackground(QBrush(pictures::background(MDI->viewport()->size())));
        layoutTitles();
    }
    return QMainWindow::eventFilter(o, e);
}

void TFRMMENU::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (!m_activationQueued) {
        m_activationQueued = true;
        // A zero timer lets the show finish before the activation's dialogs open. The flag keeps
        // later show events from queuing the activation again.
        QTimer::singleShot(0, this, &TFRMMENU::firstActivation);
    }
}

void TFRMMENU::firstActivation()
{
    Session &s = m_core.session;
    // An end asked for before the first activation (a signal) ends here.
    if (m_activationDone || m_ending || s.StopRequested == u"1")
        return;
    // The activation is marked done before any dialog runs, so a re-entry during those modal loops
    // returns at once.
    m_activationDone = true;
    // Closes are refused from here on until endProgram allows one.
    s.CloseAllowed = false;

    if (s.ConnectFailed) {
        // A result of 0 ends the program without close steps and with exit code 2. A stop asked
        // for by the schema check ends it with code 3.
        const int r = FRMSYSTEM->execMode(1);
        s.ConnectFailed = false;
        if (r == 0) {
            endProgram(false, 2);
            return;
        }
        m_core.TANIMOKU();
        // The database just chosen has not been checked yet: an older one
        // would fail on the first screen that reads a newer column.
        m_core.VERKONT();
        if (s.StopRequested == u"1") {
            endProgram(false, 3);
            return;
        }
        showSessionLabels();
    }

    STSAAT->setText(tr::time(QTime::currentTime()));
    m_clock->start();

    // A schema that was not passed ends the program with its close steps before the menu is used.
    if (!s.SchemaChecked) {
        endProgram(true);
        return;
    }

    const DateNames today = TARIHBUL(QDate::currentDate());
    LBLTARIH->setText(statusDateText(today));
    LBLGUN->setText(today.GUNS);
    exposeValues();

    m_core.TANIMOKU();
    showSessionLabels();

    // Without user control there is no login and the definitions group stays short. With it the
    // full group shows and a login is needed; any result other than "1" ends the program.
    if (!s.userControl()) {
        setDefinitionsShort(true);
    } else {
        setDefinitionsShort(false);
        // The user name in the label is offered to the login window.
        const QString result = FRMPSSWD->execLogin(LUSR->text());
        if (result != u"1") {
            endProgram(true);
            return;
        }
        s.UserHno = FRMPSSWD->hno();
        s.loggedIn = true;
        m_core.RIGHTSAKTAR();
        s.currentUser = FRMPSSWD->userName();
        LUSR->setText(s.currentUser);
        exposeValues();
    }
    // The backup entry is hidden only once the rights are known, which is after the login.
    GRPTANIM->setEntryHidden(QStringLiteral("Yedek Al"), !mayBackUp());

    // BFORM "1" maximises the window and "2" shows it normal; any other value keeps the current
    // state. closeEvent stores the state.
    if (s.settings.BFORM == u"1")
        showMaximized();
    else if (s.settings.BFORM == u"2")
        showNormal();

    m_core.dm.QRTANIM.close();
    // A failed open of the definitions table is reported but does not stop the program.
    if (!m_core.dm.QRTANIM.open())
        m_core.messages.show(m_core.dm.QRTANIM.lastError());
}

void TFRMMENU::openMarriageList()
{
    // While both the list and its frame are alive, the existing window is brought forward instead
    // of building another.
    if (m_list && m_listWindow) {
        m_list->show();
        m_listWindow->showNormal();
        m_listWindow->raise();
        MDI->setActiveSubWindow(m_listWindow);
        return;
    }
    // A list window that went away without its frame, or the other way
    // round, is built again.
    if (m_listWindow)
        delete m_listWindow.data();
    if (m_list)
        delete m_list.data();
    if (!createMarriageList)
        return;
    // The factory may be unset or may return null; nothing opens then.
    QWidget *w = createMarriageList(MDI);
    if (!w)
        return;
    m_list = w;
    m_listWindow = MDI->addSubWindow(w);
    // Closing the frame deletes it, and the next call builds a new list.
    m_listWindow->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    m_listWindow->showMaximized();
    MDI->setActiveSubWindow(m_listWindow);
}

void TFRMMENU::passwordChange()
{
    if (openPasswordChange)
        openPasswordChange(LUSR->text().left(10));
}

void TFRMMENU::userDefinitions()
{
    if (!m_core.session.userControl() || !openUserDefinitions)
        return;
    openUserDefinitions();
    // A user who renamed themselves is shown under the new name.
    showSessionLabels();
}

void TFRMMENU::runEntry(const QString &text)
{
    // One modal window at a time: a click that reaches the panel while one
    // is up (a queued click, a test) opens nothing.
    if (QApplication::activeModalWidget())
        return;
    // User definitions are refused without user control, even when an action is registered for
    // them.
    if (text == u"Kullanıcı Tanımları" && !m_core.session.userControl())
        return;
    const auto action = entryActions.constFind(text);
    // An entry with no registered action, or with an empty one, does nothing.
    if (action == entryActions.cend() || !*action)
        return;
    (*action)();
    // General definitions may change the working year, so the year is checked after that window
    // closes.
    if (text == u"Genel Tanımlar")
        workingYearCheck();
}

void TFRMMENU::exitProgram()
{
    endProgram(true);
}

void TFRMMENU::endProgram(bool withCloseSteps, int code)
{
    // m_ending also makes a still-queued firstActivation return without doing anything.
    m_ending = true;
    m_withCloseSteps = withCloseSteps;
    m_exitCode = code;
    m_core.session.CloseAllowed = true;
    // close() reaches closeEvent, which now finds the close allowed.
    close();
}

void TFRMMENU::closeEvent(QCloseEvent *e)
{
    Session &s = m_core.session;
    // A close from the title bar or the keyboard that did not come through endProgram is ignored.
    if (!s.CloseAllowed) {
        e->ignore();
        return;
    }
    m_clock->stop();
    if (m_withCloseSteps) {
        // A maximised window stores "1" and a normal one "2"; a minimised window keeps the
        // previous value.
        if (isMaximized())
            s.settings.BFORM = QStringLiteral("1");
        else if (!isMinimized())
            s.settings.BFORM = QStringLiteral("2");
        m_core.closeSteps();
    } else {
        // Without close steps the connection is only closed.
        m_core.db.close();
    }
    m_ending = true;
    e->accept();
}

bool TFRMMENU::schemaAfterReconnect()
{
    Session &s = m_core.session;
    // With no connection there is no schema to check, and the window stays open.
    if (s.ConnectFailed)
        return true;
    m_core.VERKONT();
    // False means the program is ending: exit code 3 for a requested stop, or the close steps for
    // a schema that did not pass.
    if (s.StopRequested == u"1") {
        endProgram(false, 3);
        return false;
    }
    if (!s.SchemaChecked) {
        endProgram(true);
        return false;
    }
    return true;
}

void TFRMMENU::systemSettings()
{
    // Refused while the settings screen or any modal window is up, so Ctrl+S cannot stack a second
    // dialog.
    if (FRMSYSTEM->isVisible() || QApplication::activeModalWidget())
        return;
    // Only a save, result 1, leads on to a reconnection.
    if (FRMSYSTEM->execMode(2) != 1)
        return;
    m_core.IBASEAC();
    if (!schemaAfterReconnect())
        return;
    m_core.TANIMOKU();
    showSessionLabels();
    // reconnected is sent only for a working connection; the list is told to reload in either
    // case.
    if (!m_core.session.ConnectFailed)
        emit reconnected();
    listFollowsConnection();
}

void TFRMMENU::listFollowsConnection()
{
    // The list window is built by the program entry; it reads its rows
    // anew from whatever it is now connected to.
    if (m_list)
        QMetaObject::invokeMethod(m_list.data(), "connectionChanged");
}

bool TFRMMENU::mayBackUp()
{
    // Without user control anyone may back up; otherwise right "41" must carry "E" in its G value.
    return !m_core.session.userControl() || m_core.HAKBUL(QStringLiteral("41")).G == u"E";
}

bool TFRMMENU::takeBackup()
{
    Session &s = m_core.session;
    if (!mayBackUp())
        return false;
    // Only an open connection of kind "1" can be backed up.
    if (s.settings.VT != u"1" || !m_core.db.isOpen()) {
        m_core.messages.show(QStringLiteral("Yedek yalnızca bağlı bir Firebird veritabanından alınır."));
        return false;
    }
    // The suggested file sits in the home folder and is named after today's date as yyyyMMdd.
    const QString suggested = QDir::home().filePath(
        QStringLiteral("EVLENME-%1.fbk").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))));
    // chooseBackupFile, when set, replaces the file dialog; an empty answer cancels the backup.
    const QString file = chooseBackupFile
                             ? chooseBackupFile(suggested)
                             : QFileDialog::getSaveFileName(this, QStringLiteral("Yedek Al"), suggested,
                                                            QStringLiteral("Firebird yedeği (*.fbk);;Tüm dosyalar (*)"));
    if (file.isEmpty())
        return false;

    // The empty cancel text means the dialog has no cancel button. It shows at once, runs from 0
    // to 100 and stays open until closed below.
    QProgressDialog progress(QStringLiteral("Yedek alınıyor..."), QString(), 0, 100, this);
    progress.setObjectName(QStringLiteral("YEDEKILERLEME"));
    progress.setWindowTitle(QStringLiteral("Yedek Al"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setValue(0);
    Backup backup;
    backup.setProgress([&progress](int percent, const QString &line) {
        if (!line.isEmpty())
            progress.setLabelText(line);
        progress.setValue(percent);
        // gbak may be quiet for a long table: the window still repaints.
        QCoreApplication::processEvents();
    });
    // The backup runs on this thread, so the progress callback's processEvents keeps the window
    // painted.
    const bool ok = backup.backup(s.settings.SRV, s.settings.YOL, file);
    progress.close();
    if (!ok) {
        m_core.messages.show(QStringLiteral("Yedek alınamadı: %1").arg(backup.error()));
        return false;
    }
    // The date is stored only after a successful backup. If the settings cannot be written, the
    // clerk is told, but the label still shows the new date.
    s.settings.YEDEKTAR = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (!m_core.writeSettings({QStringLiteral("YEDEKTAR")}))
        m_core.messages.show(QStringLiteral("Yedeğin tarihi ayarlara yazılamadı."));
    LYEDEK->setText(s.settings.YEDEKTAR);
    exposeValues();
    m_core.messages.show(QStringLiteral("Yedek alındı ve geri yüklenerek denendi: %1\r%2 evlenme kaydı.")
                             .arg(QDir::toNativeSeparators(file))
                             .arg(backup.writtenCounts().value(QStringLiteral("EVLENME"))));
    return true;
}

void TFRMMENU::workingYearCheck()
{
    Session &s = m_core.session;
    Dataset &t = m_core.dm.QRTANIM;
    t.close();
    t.open();
    // The year is read from the first four characters of CYIL in the definitions table. A closed
    // or empty table gives no year and leaves everything as it was.
    const QString cyil = t.isOpen() && !t.isEmpty() ? t.value(QStringLiteral("CYIL")).toString().left(4) : QString();
    if (!cyil.isEmpty() && cyil != s.YIL()) {
        // A different year goes into the session, is written together with NYOL, and the
        // connection is reopened for it.
        s.YIL() = cyil;
        m_core.writeSettings({QStringLiteral("YIL"), QStringLiteral("NYOL")});
        m_core.IBASEAC();
        if (!schemaAfterReconnect())
            return;
        t.close();
        t.open();
        if (!s.ConnectFailed) {
            // An open marriage list still shows the old year: it is made
            // again and opens on the new one.
            if (m_list || m_listWindow) {
                // Deleting both parts before openMarriageList makes it build the list afresh
                // instead of raising the old one.
                delete m_listWindow.data();
                delete m_list.data();
                openMarriageList();
            }
            emit reconnected();
        }
    }
    // User control is decided at start, where the login and the rights
    // are: a change in the definitions waits for the next start.
    const QString userControl = s.UDUR;
    // The definitions are read again, but UDUR is put back right after, so user control keeps its
    // value from the start.
    m_core.TANIMOKU();
    s.UDUR = userControl;
    showSessionLabels();
}

} // namespace evl
