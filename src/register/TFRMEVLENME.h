// The marriage entry screen, where a clerk types and saves one marriage record, opened from the marriage list
// with "F2-Yeni Giriş" or "F4-Değiş".
#pragma once
#include <QDialog>
#include <QString>
#include <QVector>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace evl {

class AppCore;
class FieldBinder;
class MarriageRecord;
class TFRMAJANDA;
class TFRMILSEC;
class TFRMNONAY;

// The marriage entry screen: everything typed about one marriage record,
// for a new record (mode 1) or an existing one (mode 2). All data controls
// are bound to the shared record datasets; the record's rules live in
// MarriageRecord.
class TFRMEVLENME : public QDialog {
    Q_OBJECT
public:
    explicit TFRMEVLENME(AppCore &core, QWidget *parent = nullptr);
    ~TFRMEVLENME() override;

    // Request state set by the marriage list before exec(): mode 1 new / 2 change.
    int mode = 1;
    int recordNo = 0;        // KAYNO to open in mode 2
    bool freshInit = true;   // the fresh-initialisation mark
    bool loaded = false;     // set at the end of the first activation of a showing

    MarriageRecord &record();

    // Actions of the screen's buttons and keys.
    void save();                          // "F5-Kayıt"
    void leave();                         // "ESC-Çıkış": discards unwritten changes
    void queryIdentity(int person);       // "NVI SORGULA": 1 groom, 2 bride
    void pickBirthPlace(int person);      // birth-place picker button
    void pickAppointment();               // the button beside the wedding hour
    void showOfficerList(int group);      // 1 officer, 2 preparer, 3 approver
    void takeOfficer(int row);            // double click in the officer list
    void hideOfficerList();               // "X"
    bool loadPhoto(int person, const QString &file);  // photo "Ekle" after the file dialog
    void clearPhoto(int person);          // photo "Sil"
    void print(int button);               // print buttons 0..8 in their order
    void printBlankHealthReport();        // "Boş Yaz"

    // What the screen is made of, for the windows that open from it and for tests.
    FieldBinder &binder() { return *m_binder; }
    QTabWidget *pages() const { return m_pages; }
    QWidget *field(const QString &tableColumn) const;
    QWidget *page(const QString &caption) const;
    QLabel *groomAgeLabel() const { return m_groomAge; }
    QLabel *brideAgeLabel() const { return m_brideAge; }
    QLineEdit *groomAgeBox() const { return m_groomAgeBox; }
    QLineEdit *brideAgeBox() const { return m_brideAgeBox; }
    QVector<QPushButton *> printButtons() const { return m_printButtons; }
    QGroupBox *officerPanel() const { return m_officerPanel; }
    QTableWidget *officerList() const { return m_officerList; }
    bool reducedLayout() const { return m_reduced; }
    TFRMAJANDA &calendarWindow();
    TFRMILSEC &placePicker();
    TFRMNONAY &identityResult();
    // Where the identity client and NVI.TXT live for this desk.
    QString exchangeDir() const;

    static const QStringList &printClasses();
    // The document class a print button asks for, as the session decides it.
    QString printClass(int button) const;

    // Whether the program has a document of that class; set by the program
    // entry from its document catalogue. A button whose form is not
    // available is disabled and says so. Unset: every button acts.
    std::function<bool(const QString &documentClass)> documentAvailable;
    // Enables each print button whose form exists; run at every showing.
    void updatePrintButtons();

signals:
    // A print button wrote the pending rows; the document layer opens the
    // document (class name, e.g. "TQRYEVBEY").
    void printRequested(const QString &documentClass);
    // "Adres Beyanı Yazdır" wrote the pending rows; the address declaration opens for this record.
    void addressRequested(int kayno);

protected:
    void showEvent(QShowEvent *e) override;
    void reject() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void build();
    QWidget *buildPersonPage(bool bride);
    QWidget *buildDeclarationPage();
    QWidget *buildCommonPage();
    QWidget *buildStatisticsPage();
    QWidget *buildOfficerPage();
    QWidget *buildPhotoColumn();
    QWidget *buildBottomBar();
    void activate();
    void applyLayout(bool reduced);
    void closeAll();
    void updateEvlsayEnabled();
    void setAges(const QString &groom, const QString &bride);
    // False (with the field named, shown and focused) while a date or hour
    // is half typed.
    bool typedInputComplete();

    AppCore &m_core;
    MarriageRecord *m_record = nullptr;
    FieldBinder *m_binder = nullptr;
    QTabWidget *m_pages = nullptr;
    QLabel *m_groomAge = nullptr, *m_brideAge = nullptr;
    QLineEdit *m_groomAgeBox = nullptr, *m_brideAgeBox = nullptr;
    QVector<QPushButton *> m_printButtons;
    QGroupBox *m_officerPanel = nullptr;
    QTableWidget *m_officerList = nullptr;
    int m_officerGroup = 1;
    bool m_reduced = false;
    // Elements of the full layout only, and of the reduced layout only.
    QVector<QWidget *> m_fullOnly, m_reducedOnly;
    TFRMAJANDA *m_calendar = nullptr;
    TFRMILSEC *m_picker = nullptr;
    TFRMNONAY *m_result = nullptr;
};

} // namespace evl
