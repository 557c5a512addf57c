#pragma once
#include "MailSender.h"
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace evl {

class AppCore;
struct SupportMail;

// The support mail window ("İSTEK ve ŞİKAYET KUTUSU"): the office writes
// a request or a complaint to the vendor's support desk, with up to three
// files, and sends it by mail.
class TFRMMAIL : public QDialog {
    Q_OBJECT
public:
    explicit TFRMMAIL(AppCore &core, QWidget *parent = nullptr);
    ~TFRMMAIL() override;

    // Lets the clerk choose one file; empty when cancelled. Tests replace it.
    std::function<QString()> pickFile;

    // The picture button beside "Dosya Eki".
    void addAttachment();
    // "Gönder": the checks, then the mail; closes on success.
    void send();
    // The mail as it would be sent from what the window holds.
    SupportMail mail() const;
    // The relay as the settings name it.
    MailServer server() const;
    // Trusted certificates for the relay; tests set their own authority.
    QString caFile;

    QRadioButton *RDISTEK, *RDSIKAYET;
    QLineEdit *EDMAIL, *EDKONU, *EDEK;
    QPlainTextEdit *MEMO;
    QToolButton *BTNEK;
    QPushButton *BTNGONDER, *BTNIPTAL;
    QStringList attachments() const { return m_files; }

protected:
    void showEvent(QShowEvent *e) override;
    // While a mail is on its way the window stays.
    void reject() override;

private:
    AppCore &m_core;
    QStringList m_files;
    bool m_sending = false;
};

inline const char *kMailNoAddress = "DİKKAT! Mail Adresinizi Giriniz...";
inline const char *kMailNoText = "DİKKAT! Açıklama Bilgilerinizi Giriniz...";
inline const char *kMailSendFailed = "Gönderme İşleminde Hata Oluştu..";
inline const char *kMailTooManyFiles = "DİKKAT! Daha fazla dosya ekleyemezsiniz..";

} // namespace evl
