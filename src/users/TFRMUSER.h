#pragma once
#include "UserRules.h"
#include "WindowParts.h"

class QLineEdit;
class QPushButton;

namespace evl {

class AppCore;

// One program user: name, title, login name and password. Mode 1 adds a
// user (with default rights), mode 2 changes the user whose HNO is handed
// over. Result 1 after a save, 0 after "F6-İptal".
class TFRMUSER : public GuardedDialog {
    Q_OBJECT
public:
    explicit TFRMUSER(AppCore &core, QWidget *parent = nullptr);

    bool prepare(int mode, int hno = 0);
    int execMode(int mode, int hno = 0);
    int mode() const { return m_mode; }
    // The user number: the next free one in mode 1 (taken again at the
    // save), the edited user's in mode 2; after a save the stored one.
    int hno() const { return m_row.HNO; }

    QLineEdit *EDACIK;
    QLineEdit *EDACIK1;
    QLineEdit *EDUSR;
    QLineEdit *EDPSSWD;
    QLineEdit *EDTEKRAR;
    QPushButton *BTNKAYIT;
    QPushButton *BTNIPTAL;

public slots:
    void kayit();
    void iptal();

private:
    AppCore &m_core;
    int m_mode = 1;
    UserRow m_row;
};

} // namespace evl
