// The marriage list ("EVLENDİRME BİLGİ GİRİŞ İŞLEMLERİ"), the year's records that a clerk opens from "EVLENME
// İŞLEMLERİ" in the main menu.
#pragma once
#include <QDateTime>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace evl {

class AppCore;
class MarriageListModel;
class TFRMEVLARA;
class TFRMEVLENME;

// The marriage list: the records of a year in SIRANO order, today's
// wedding count, and the door to the entry screen (new, change), the
// search and the delete. Lives as the main window's one MDI child.
class TFRMEVLST : public QWidget {
    Q_OBJECT
public:
    TFRMEVLST(AppCore &core, TFRMEVLENME &entry, TFRMEVLARA &search, QWidget *parent = nullptr);
    ~TFRMEVLST() override;

    // Cleared at creation and by a frame close; set once the first
    // activation of a showing has loaded the years and the list.
    bool loaded = false;

    // First activation of a showing: placement, year list, list query.
    // Does nothing while `loaded` is set.
    void activate();
    // Fills the year chooser and selects the working year (or "TÜMÜ").
    bool COMBODOLDUR();
    // Runs the list query for the chooser's year, moves to the last row
    // and refreshes today's wedding count.
    bool SORGULA();

    // The actions of the buttons and keys.
    void newRecord();    // F2
    void searchRecord(); // F3
    void changeRecord(); // F4, double click
    void deleteRecord(); // F10
    void refresh();      // "Listeyi Güncelle"
    void exitWindow();   // Esc: destroys the window

    // The main window connected again (another database, server or year):
    // the rows shown belong to the old connection and are read anew.
    Q_INVOKABLE void connectionChanged();

    // KAYNO of the row under the cursor, 0 when the list is empty.
    int currentKayno() const;
    // Moves the cursor to the row of that record; false when it is not listed.
    bool locate(int kayno);

    // The clock that decides which day is today (tests set it).
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    QTableView *grid() const { return m_grid; }
    QComboBox *yearBox() const { return m_year; }
    QLineEdit *todayLine() const { return m_today; }
    MarriageListModel *model() const { return m_model; }
    QPushButton *newButton() const { return m_new; }
    QPushButton *searchButton() const { return m_find; }
    QPushButton *changeButton() const { return m_change; }
    QPushButton *deleteButton() const { return m_delete; }
    QToolButton *refreshButton() const { return m_refresh; }
    QPushButton *exitButton() const { return m_exit; }

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    bool runList(const QString &sql, const QVariantMap &params);
    // True (after reloading and telling the clerk) when the rows shown were
    // read from an earlier connection: a record number from them could name
    // another couple's record in the database now connected.
    bool rowsAreStale();
    void updateToday();
    void yearEdited();
    void moveToRow(int row);
    QWidget *frameWidget();

    AppCore &m_core;
    TFRMEVLENME &m_entry;
    TFRMEVLARA &m_search;
    MarriageListModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QComboBox *m_year = nullptr;
    QLineEdit *m_today = nullptr;
    QPushButton *m_new = nullptr, *m_find = nullptr, *m_change = nullptr, *m_delete = nullptr, *m_exit = nullptr;
    QToolButton *m_refresh = nullptr;
    bool m_filling = false;
    bool m_watchingFrame = false;
    // The list opens on its last row: a long register shows its first
    // screenful at once and goes to the last row when that has arrived,
    // unless the clerk has moved the cursor meanwhile.
    bool m_toLastRow = false;
    // The statement and parameter of the last list query, reopened after a delete.
    QString m_sql;
    QVariantMap m_params;
    quint64 m_generation = 0;  // connection the rows were read from
};

inline const char *kListReloaded =
    "DİKKAT! Veritabanı bağlantısı yenilendiği için liste yeniden okundu. Lütfen kaydı yeniden seçiniz.";

} // namespace evl
