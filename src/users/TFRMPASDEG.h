#pragma once
#include "WindowParts.h"

class QLineEdit;
class QPushButton;

namespace evl {

class AppCore;

// The password change: the current user replaces their own password after
// typing the old one. Result 1 after a save, 0 after "İptal".
class TFRMPASDEG : public GuardedDialog {
    Q_OBJECT
public:
    explicit TFRMPASDEG(AppCore &core, QWidget *parent = nullptr);

    // Reads the user's row and clears the boxes; false, after saying so,
    // when the user has no row: nothing can be changed then.
    bool prepare(const QString &user);
    // prepare() and the window; 0 when it could not open.
    int execFor(const QString &user);

    QLineEdit *EDUSR;
    QLineEdit *EDACIK;
    QLineEdit *EDESKI;
    QLineEdit *EDYENI;
    QLineEdit *EDTEKRAR;
    QPushButton *BTNKAYIT;
    QPushButton *BTNIPTAL;

public slots:
    void kayit();
    void iptal();

private:
    AppCore &m_core;
    QString m_user;
};

} // namespace evl
