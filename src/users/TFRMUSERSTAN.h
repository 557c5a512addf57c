#pragma once
#include "UserRules.h"
#include "WindowParts.h"

class QTableWidget;
class QPushButton;

namespace evl {

class AppCore;
class TFRMHAKLAR;
class TFRMSIFRE;
class TFRMUSER;

// The users-and-rights screen: the program's users on the left, the rights
// of the selected user on the right; adds, changes and deletes users and
// opens one right for editing. Closes only through "ESC-Çıkış".
class TFRMUSERSTAN : public GuardedDialog {
    Q_OBJECT
public:
    explicit TFRMUSERSTAN(AppCore &core, QWidget *parent = nullptr);

    // Activation: the user list and the buttons right 49 allows.
    void prepare();
    int execScreen();

    // The selected user, or nullptr when the list is empty.
    const UserRow *selectedUser() const;
    // Selects the user with this number; false when it is not listed.
    bool selectUser(int hno);
    QString selectedKod() const;
    bool selectKod(const QString &kod);
    const UserScreenRights &screenRights() const { return m_screenRights; }

    QTableWidget *GRDUSERS;
    QTableWidget *GRDRIGHTS;
    QPushButton *BTNYENI;
    QPushButton *BTNDEGIS;
    QPushButton *BTNSIL;
    QPushButton *BTNCIKIS;
    TFRMUSER *FRMUSER;
    TFRMHAKLAR *FRMHAKLAR;
    TFRMSIFRE *FRMSIFRE;

public slots:
    void yeni();
    void degistir();
    void sil();
    void cikis();
    void editRight();
    void reject() override; // Esc is "ESC-Çıkış"

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void loadUsers(int selectHno);
    void loadRights();
    // The current user types their password again; false when refused or
    // given up (the refusal was shown).
    bool passwordCheck();

    AppCore &m_core;
    QVector<UserRow> m_users;
    QVector<RightRow> m_rights;
    UserScreenRights m_screenRights;
};

} // namespace evl
