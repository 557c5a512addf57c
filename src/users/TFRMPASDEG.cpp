/*
 * Lets a user change their own password. prepare clears all five boxes, reads the user's row to
 * show the name and description, and enables the save only when passwordSaveAllowed agrees. kayit
 * reads the row again, has UserStore::checkPasswordChange judge the old, new and repeated texts,
 * and only then calls storePassword. The window ends with 1 after a save and 0 after the cancel.
 */
#include "TFRMPASDEG.h"
#include "AppCore.h"
#include "Messages.h"
#include "UserRules.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace evl {

TFRMPASDEG::TFRMPASDEG(AppCore &core, QWidget *parent) : GuardedDialog(parent), m_core(core)
{
    setObjectName(QStringLiteral("TFRMPASDEG"));
    setWindowTitle(QStringLiteral("ŞİFRE DEĞİŞİKLİĞİ"));

    EDUSR = userparts::box(QStringLiteral("Kullanıcı Adı"), QStringLiteral("USERS.USR"), QStringLiteral("EDUSR"), 10, this);
    EDACIK = userparts::box(QStringLiteral("Açıklama"), QStringLiteral("USERS.ACIK"), QStringLiteral("EDACIK"), 30, this);
    // The name and description are for display only: they cannot be edited or take focus.
    for (QLineEdit *e : {EDUSR, EDACIK}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    EDESKI = userparts::passwordBox(QStringLiteral("Eski Şifre"), QString(), QStringLiteral("EDESKI"), this);
    EDYENI = userparts::passwordBox(QStringLiteral("Yeni Şifre"), QStringLiteral("USERS.PSSWD"), QStringLiteral("EDYENI"), this);
    EDTEKRAR = userparts::passwordBox(QStringLiteral("Şifre Tekrarı"), QString(), QStringLiteral("EDTEKRAR"), this);
    BTNKAYIT = userparts::button(QStringLiteral("Kayıt"), QStringLiteral("BTNKAYIT"), this);
    BTNIPTAL = userparts::button(QStringLiteral("İptal"), QStringLiteral("BTNIPTAL"), this);

    userparts::layOut(this,
                      {{QStringLiteral("Kullanıcı Adı"), EDUSR},
                       {QStringLiteral("Açıklama"), EDACIK},
                       {QStringLiteral("Eski Şifre"), EDESKI},
                       {QStringLiteral("Yeni Şifre"), EDYENI},
                       {QStringLiteral("Şifre Tekrarı"), EDTEKRAR}},
                      {BTNKAYIT, BTNIPTAL}, 340);

    connect(BTNKAYIT, &QPushButton::clicked, this, &TFRMPASDEG::kayit);
    connect(BTNIPTAL, &QPushButton::clicked, this, &TFRMPASDEG::iptal);
}

bool TFRMPASDEG::prepare(const QString &user)
{
    m_user = user;
    // The boxes are cleared before the read, so a failed read leaves no earlier user's text
    // behind.
    for (QLineEdit *e : {EDUSR, EDACIK, EDESKI, EDYENI, EDTEKRAR})
        e->clear();
    UserStore store(m_core.db);
    const std::optional<UserRow> row = store.user(user);
    if (!row) {
        // An empty store error means the row is simply absent, and kNoUserRow is shown with the
        // name. Otherwise the read itself failed, and the store's error follows kPasswordNotSaved.
        m_core.messages.show(store.error().isEmpty() ? QString::fromUtf8(kNoUserRow).arg(user)
                                                     : QString::fromUtf8(kPasswordNotSaved) + u'\r' + store.error());
        return false;
    }
    EDUSR->setText(row->USR);
    EDACIK->setText(row->ACIK);
    BTNKAYIT->setEnabled(passwordSaveAllowed(m_core));
    userparts::centreOnParent(this);
    EDESKI->setFocus();
    return true;
}

int TFRMPASDEG::execFor(const QString &user)
{
    if (!prepare(user))
        return 0;
    return exec();
}

void TFRMPASDEG::kayit()
{
    // kayit is a slot and can be reached without the button, so the disabled state set in prepare
    // is checked here too.
    if (!BTNKAYIT->isEnabled())
        return;
    UserStore store(m_core.db);
    // The row is read afresh, so the old password is checked against what is stored now rather
    // than what prepare saw.
    const std::optional<UserRow> row = store.user(m_user);
    if (!row) {
        m_core.messages.show(store.error().isEmpty() ? QString::fromUtf8(kNoUserRow).arg(m_user)
                                                     : QString::fromUtf8(kPasswordNotSaved) + u'\r' + store.error());
        return;
    }
    const Refusal r = UserStore::checkPasswordChange(*row, EDESKI->text(), EDYENI->text(), EDTEKRAR->text());
    if (r.refused()) {
        m_core.messages.show(r.message);
        // A refusal about the old password puts the cursor in the old-password box. Every other
        // refusal goes to the new-password box, with its text selected for retyping.
        QLineEdit *focus = r.focus == Refusal::Field::OldPassword ? EDESKI : EDYENI;
        focus->setFocus();
        focus->selectAll();
        return;
    }
    // The repeated text is the one stored; checkPasswordChange has accepted it by this point.
    if (!store.storePassword(m_user, EDTEKRAR->text())) {
        // What was typed stays, so the clerk can try again.
        m_core.messages.show(QString::fromUtf8(kPasswordNotSaved) + u'\r' + store.error());
        return;
    }
    finish(1);
}

void TFRMPASDEG::iptal()
{
    finish(0);
}

} // namespace evl
