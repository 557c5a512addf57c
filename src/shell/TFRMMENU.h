// The main window, the first thing a clerk sees: the menu groups on the side, the marriage list inside, the
// status panel below.
#pragma once
#include <QMainWindow>
#include <QHash>
#include <QPointer>
#include <functional>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QTimer;

namespace evl {

class AppCore;
class ClickLabel;
class MenuGroup;
class TFRMPSSWD;
class TFRMSYSTEM;

// Settings, connection and schema check, as the main window's creation runs
// them before the window is built.
void prepareSession(AppCore &core);

// The main window: side panel menu, status panel, the marriage list as its
// only child window, and the start and end of the clerk's session.
class TFRMMENU : public QMainWindow {
    Q_OBJECT
public:
    explicit TFRMMENU(AppCore &core, QWidget *parent = nullptr);
    ~TFRMMENU() override;

    // Builds the marriage list window under the given parent; set by the
    // program entry.
    std::function<QWidget *(QWidget *parent)> createMarriageList;
    // A click on the version or the working year.
    std::function<void()> onVersionClicked;
    // "Şifre Değiş": the password change for the given user name.
    std::function<void(const QString &user)> openPasswordChange;
    // "Kullanıcı Tanımları": the users-and-rights screen.
    std::function<void()> openUserDefinitions;
    // What each entry of the side panel opens, by the entry's caption; set
    // by the program entry. An entry without an action does nothing.
    QHash<QString, std::function<void()>> entryActions;
    // Runs an entry as a click on it does: "Genel Tanımlar" is followed by
    // the working-year check, "Kullanıcı Tanımları" needs user control.
    void runEntry(const QString &text);
    // Asks for the file a backup is written to; empty means cancelled.
    // A file dialog unless set otherwise.
    std::function<QString(const QString &suggested)> chooseBackupFile;

    // First activation: settings screen after a failed connection, schema
    // outcome, date labels, definitions, login, window state. Runs once.
    void firstActivation();
    bool firstActivationDone() const { return m_activationDone; }

    // "EVLENME İŞLEMLERİ": creates the list once, later shows it again.
    void openMarriageList();
    QWidget *marriageList() const { return m_list; }
    // "Şifre Değiş": the current user's password (the LUSR text).
    void passwordChange();
    // "Kullanıcı Tanımları": only with user control on; otherwise nothing.
    void userDefinitions();
    // "ÇIKIŞ": closes through the close steps, whatever the panel shows.
    void exitProgram();
    // Ctrl+S: the settings screen in mode 2 and a reconnection after a save.
    void systemSettings();
    // After the general definitions closed: a changed working year
    // reconnects.
    void workingYearCheck();
    // "Yedek Al": a tested backup of the database into a file the user
    // chooses, with a progress bar; its date is kept in the desk's settings.
    // True when a backup was written.
    bool takeBackup();

signals:
    // The connection was made again (another working year or database):
    // open lists load anew.
    void reconnected();

public:
    // True once the program has decided to end (the window then closes).
    bool ending() const { return m_ending; }
    int exitCode() const { return m_exitCode; }

    MenuGroup *group(const QString &title) const;
    QPushButton *entry(const QString &text) const;

    MenuGroup *GRPEVLENME, *GRPRAPOR, *GRPTANIM, *GRPMAIL, *GRPCIKIS;
    QLabel *KURUM, *LBLBASLIK;
    QLabel *LBLTARIH, *LBLGUN, *STSAAT, *LUSR;
    QLabel *LYEDEK; // date of the last backup from this desk
    ClickLabel *LBLYIL, *LVER;
    QLabel *LBLWEB;
    QMdiArea *MDI;
    QAction *SYSTEM;
    TFRMSYSTEM *FRMSYSTEM;
    TFRMPSSWD *FRMPSSWD;

    static QString webAddress();

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *buildSidePanel();
    void layoutTitles();
    void showSessionLabels();
    void exposeValues();
    void setDefinitionsShort(bool shortGroup);
    // Backups belong to whoever may change the general definitions.
    bool mayBackUp();
    // Ends the program; without the close steps nothing is written.
    void endProgram(bool withCloseSteps, int code = 0);
    // Schema check after connecting to another database during the run.
    bool schemaAfterReconnect();
    // After a reconnection the marriage list shows the new connection's rows.
    void listFollowsConnection();

    AppCore &m_core;
    QPointer<QWidget> m_list;
    QPointer<QMdiSubWindow> m_listWindow;
    QTimer *m_clock;
    bool m_activationQueued = false;
    bool m_activationDone = false;
    bool m_ending = false;
    bool m_withCloseSteps = true;
    int m_exitCode = 0;
};

inline const char *kMainCaption = "DURV Yazılım - Evlenme  Programı";

} // namespace evl
