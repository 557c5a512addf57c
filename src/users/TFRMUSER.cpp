/*
 * Adds or changes one user row. prepare clears the boxes and either takes the next free number
 * (mode 1) or reads the row by number (any other mode), keeping it in m_row. kayit has
 * UserStore::checkUser judge the name and both password boxes, then writes the boxes over a copy
 * of m_row with saveUser. It then refreshes m_row so that hno() gives the stored number. The
 * window ends with 1 after a save and 0 after the cancel.
 */
#include "TFRMUSER.h"
#include "AppCore.h"
#include "Messages.h"
#include "Passwords.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace evl {

TFRMUSER::TFRMUSER(AppCore &core, QWidget *parent) : GuardedDialog(parent), m_core(core)
{
    setObjectName(QStringLiteral("TFRMUSER"));
    setWindowTitle(QStringLiteral("KULLANICI TANIMI"));

    EDACIK = userparts::box(QStringLiteral(" Adı Soyadı"), QStringLiteral("USERS.ACIK"), QStringLiteral("EDACIK"), 30, this);
    EDACIK1 = userparts::box(QStringLiteral(" Görev Ünvanı"), QStringLiteral("USERS.ACIK1"), QStringLiteral("EDACIK1"), 30, this);
    EDUSR = userparts::box(QStringLiteral("Kullanıcı Adı"), QStringLiteral("USERS.USR"), QStringLiteral("EDUSR"), 10, this);
    EDPSSWD = userparts::passwordBox(QStringLiteral("Kullanıcı Şifresi"), QStringLiteral("USERS.PSSWD"), QStringLiteral("EDPSSWD"), this);
    EDTEKRAR = userparts::passwordBox(QStringLiteral("Şifre Tekrarı"), QString(), QStringLiteral("EDTEKRAR"), this);
    BTNKAYIT = userparts::button(QStringLiteral("F5-Kayıt"), QStringLiteral("BTNKAYIT"), this);
    BTNIPTAL = userparts::button(QStringLiteral("F6-İptal"), QStringLiteral("BTNIPTAL"), this);

    userparts::layOut(this,
                      {{QStringLiteral(" Adı Soyadı"), EDACIK},
                       {QStringLiteral(" Görev Ünvanı"), EDACIK1},
                       {QStringLiteral("Kullanıcı Adı"), EDUSR},
                       {QStringLiteral("Kullanıcı Şifresi"), EDPSSWD},
                       {QStringLiteral("Şifre Tekrarı"), EDTEKRAR}},
                      {BTNKAYIT, BTNIPTAL}, 380);
    setFunctionKeys([this] { kayit(); }, [this] { iptal(); });

    connect(BTNKAYIT, &QPushButton::clicked, this, &TFRMUSER::kayit);
    connect(BTNIPTAL, &QPushButton::clicked, this, &TFRMUSER::iptal);
}

bool TFRMUSER::prepare(int mode, int hno)
{
    m_mode = mode;
    // Starting from a blank row means mode 1 carries no name, title or password over from the last
    // use.
    m_row = UserRow();
    for (QLineEdit *e : {EDACIK, EDACIK1, EDUSR, EDPSSWD, EDTEKRAR})
        e->clear();
    UserStore store(m_core.db);
    if (mode == 1) {
        m_row.HNO = store.nextHno();
        // A negative number is nextHno's failure; the window does not open then.
        if (m_row.HNO < 0) {
            m_core.messages.show(QString::fromUtf8(kUserNotSaved) + u'\r' + store.error());
            return false;
        }
    } else {
        const std::optional<UserRow> row = store.userByHno(hno);
        if (!row) {
            // An empty store error means no row has this number; otherwise the read itself failed.
            m_core.messages.show(QString::fromUtf8(kUserNotSaved) + u'\r'
                                 + (store.error().isEmpty() ? QStringLiteral("%1 numaralı kullanıcı bulunamadı.").arg(hno)
                                                            : store.error()));
            return false;
        }
        m_row = *row;
        EDACIK->setText(m_row.ACIK);
        EDACIK1->setText(m_row.ACIK1);
        EDUSR->setText(m_row.USR);
        // The stored (scrambled) text: a new password is typed into both
        // boxes to save.
        EDPSSWD->setText(m_row.PSSWD);
    }
    // The built-in super user keeps its name.
    EDUSR->setReadOnly(m_row.USR == u"DURV");
    userparts::centreOnParent(this);
    EDACIK->setFocus();
    return true;
}

int TFRMUSER::execMode(int mode, int hno)
{
    if (!prepare(mode, hno))
        return 0;
    return exec();
}

void TFRMUSER::kayit()
{
    UserStore store(m_core.db);
    // The check is given the mode and number from prepare, so the rules can tell a new user from a
    // change to this one.
    const Refusal r = store.checkUser(m_mode, m_row.HNO, EDUSR->text(), EDPSSWD->text(), EDTEKRAR->text());
    if (r.refused()) {
        m_core.messages.show(r.message);
        // A password refusal goes to the password box and a name refusal to the name box; any
        // other refusal moves the cursor nowhere.
        QLineEdit *focus = r.focus == Refusal::Field::Password ? EDPSSWD : r.focus == Refusal::Field::Name ? EDUSR : nullptr;
        if (focus) {
            focus->setFocus();
            focus->selectAll();
        }
        return;
    }
    // The copy keeps the fields that are not on the screen, such as HNO, from the row prepare
    // read.
    UserRow row = m_row;
    row.USR = EDUSR->text();
    row.PSSWD = EDPSSWD->text();
    row.ACIK = EDACIK->text();
    row.ACIK1 = EDACIK1->text();
    int stored = 0;
    // The name from before the edit goes along so the store can find the row being changed. stored
    // receives the number actually written, which in mode 1 is taken again at the save.
    if (!store.saveUser(m_mode, row, m_row.USR, &stored)) {
        // Nothing was written; what was typed stays for another try.
        m_core.messages.show(QString::fromUtf8(kUserNotSaved) + u'\r' + store.error());
        return;
    }
    // A user who renames themselves stays the current user under the new
    // name, so the prompts still find their row and the next start offers it.
    if (m_mode == 2 && !m_row.USR.isEmpty() && m_row.USR == m_core.session.currentUser)
        m_core.session.currentUser = row.USR;
    // m_row now mirrors what was saved, so a caller reading hno() after result 1 gets the stored
    // number. PSSWD holds what SIFRELE gives with "1" for the typed password.
    m_row = row;
    m_row.HNO = stored;
    m_row.PSSWD = SIFRELE(QStringLiteral("1"), row.PSSWD);
    finish(1);
}

void TFRMUSER::iptal()
{
    finish(0);
}

} // namespace evl
