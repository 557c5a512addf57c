#pragma once
#include "Session.h"
#include "WindowParts.h"

class QRadioButton;
class QPushButton;

namespace evl {

class AppCore;

// The rights of one user for one right code: access, add, change and
// delete, each "Evet" or "Hayır". Result 1 after a save, 0 after "F6-İptal".
class TFRMHAKLAR : public GuardedDialog {
    Q_OBJECT
public:
    explicit TFRMHAKLAR(AppCore &core, QWidget *parent = nullptr);

    // Reads the row of this user and code; false, after saying so, when it
    // cannot be read.
    bool prepare(int hno, const QString &kod);
    int execFor(int hno, const QString &kod);

    // The four groups, G K D S; each has its "Evet" and "Hayır".
    QRadioButton *evet[4];
    QRadioButton *hayir[4];
    QPushButton *BTNKAYIT;
    QPushButton *BTNIPTAL;

public slots:
    void kayit();
    void iptal();

private:
    AppCore &m_core;
    int m_hno = 0;
    QString m_kod;
};

} // namespace evl
