#pragma once
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace evl {

class AppCore;
class Dataset;
class FieldBinder;

// "GENEL TANIMLAR": the office's one settings row (institution, working
// year, province and district, the three signing officers, the identity
// service's account) and whether users must log in. "F5-Kayıt" stores,
// "F6-İptal" discards; the main window checks the working year afterwards.
class TFRMGENTAN : public QDialog {
    Q_OBJECT
public:
    explicit TFRMGENTAN(AppCore &core, QWidget *parent = nullptr);
    ~TFRMGENTAN() override;

    Dataset &definitions() const { return *m_tanim; }
    Dataset &provinces() const { return *m_il; }
    Dataset &districts() const { return *m_ilce; }
    FieldBinder &binder() const { return *m_binder; }

    // Asked when user control is switched on while DURV still has the
    // password of a new database; true once it was changed. The default
    // asks for the new password in a small window.
    std::function<bool()> changeAdminPassword;

    void activate();
    bool save();     // F5
    void discard();  // F6

    QTabWidget *PAGES;
    QLineEdit *EDKURUM, *EDBIRIM, *EDCYIL, *EDVER, *EDNUFMUD, *EDSAGOC, *EDKOY, *EDE, *EDR, *EDB;
    QComboBox *CBIL, *CBILCE, *CBKPSVER;
    QLineEdit *EDNVIUSR, *EDNVIPSWD;
    QCheckBox *CHKUDUR;
    QPushButton *BTNKAYIT, *BTNIPTAL;
    // Officer rows: evlenme, düzenleyen, onaylayan; columns ad, soyad, görev, kimlik no.
    QLineEdit *OFFICER[3][4];

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    QWidget *buildInstitutionPage();
    QWidget *buildIdentityPage();
    void openDistricts();
    void finish();
    bool userControlAllowed();

    AppCore &m_core;
    Dataset *m_tanim, *m_il, *m_ilce;
    FieldBinder *m_binder;
    bool m_loaded = false;
    bool m_closing = false;
};

// Asks for DURV's new password twice and stores it.
class AdminPasswordDialog : public QDialog {
    Q_OBJECT
public:
    AdminPasswordDialog(AppCore &core, QWidget *parent = nullptr);
    QLineEdit *password, *repeat;
    QPushButton *ok, *cancel;
    void accept() override;

private:
    AppCore &m_core;
};

} // namespace evl
