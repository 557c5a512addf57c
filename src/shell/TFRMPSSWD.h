// The login window, where a clerk gives name and password at start when user control is on.
#pragma once
#include "LoginCheck.h"
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace evl {

class AppCore;

// The login window: user name and password, four tries. Its result text is
// "1" logged in or "2" exit; after "1" hno() and userName() tell who.
class TFRMPSSWD : public QDialog {
    Q_OBJECT
public:
    explicit TFRMPSSWD(AppCore &core, QWidget *parent = nullptr);

    // Starts a showing: the last user (the LUSR text) goes into the name box.
    void prepare(const QString &lastUser);
    QString execLogin(const QString &lastUser);

    QString result() const { return m_check.result(); }
    int hno() const { return m_check.hno(); }
    QString userName() const { return m_check.userName(); }
    int attemptNumber() const { return m_check.attemptNumber(); }

    QLineEdit *EDUSR;
    QLineEdit *EDPSSWD;
    QPushButton *BTNTAMAM;
    QPushButton *BTNCIKIS;

public slots:
    void tamam();
    void cikis();
    void reject() override; // Esc leaves as "Çıkış" does

protected:
    void closeEvent(QCloseEvent *e) override;
    void done(int r) override;

private:
    AppCore &m_core;
    LoginCheck m_check;
};

} // namespace evl
