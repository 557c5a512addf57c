/*
 * Shows the login dialog and hands each try to a LoginCheck built on the users query; the check
 * decides the outcome and whether the dialog should close, while the dialog only shows messages
 * and moves focus. prepare has to run before each showing, and execLogin does that itself. Every
 * ending passes through done, so the check is always finished before the dialog closes, and
 * callers read the result text rather than the exec code.
 */
#include "TFRMPSSWD.h"
#include "AppCore.h"
#include "Messages.h"
#include "Pictures.h"
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace evl {

TFRMPSSWD::TFRMPSSWD(AppCore &core, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_core(core),
      m_check(core.dm.QRUSERS)
{
    setObjectName(QStringLiteral("TFRMPSSWD"));
    setWindowTitle(QStringLiteral("        KULLANICI GİRİŞİ"));
    setModal(true);

    auto *picture = new QLabel(this);
    picture->setPixmap(pictures::emblem(QSize(110, 110)));
    picture->setFixedSize(110, 110);

    EDUSR = new QLineEdit(this);
    EDUSR->setObjectName(QStringLiteral("EDUSR"));
    EDUSR->setAccessibleName(QStringLiteral("Adı"));
    EDUSR->setAccessibleDescription(QStringLiteral("USERS.USR"));
    EDUSR->setMaxLength(10);
    EDPSSWD = new QLineEdit(this);
    EDPSSWD->setObjectName(QStringLiteral("EDPSSWD"));
    EDPSSWD->setAccessibleName(QStringLiteral("Şifresi"));
    EDPSSWD->setAccessibleDescription(QStringLiteral("USERS.PSSWD"));
    EDPSSWD->setEchoMode(QLineEdit::Password);
    EDPSSWD->setMaxLength(10);

    BTNTAMAM = new QPushButton(QStringLiteral("Tamam"), this);
    BTNTAMAM->setObjectName(QStringLiteral("BTNTAMAM"));
    // Without auto-default neither button takes Enter, so the returnPressed connections below
    // alone decide what Enter does.
    BTNTAMAM->setAutoDefault(false);
    BTNCIKIS = new QPushButton(QStringLiteral("Çıkış"), this);
    BTNCIKIS->setObjectName(QStringLiteral("BTNCIKIS"));
    BTNCIKIS->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Adı"), EDUSR);
    form->addRow(QStringLiteral("Şifresi"), EDPSSWD);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BTNTAMAM);
    buttons->addWidget(BTNCIKIS);
    auto *right = new QVBoxLayout;
    right->addStretch(1);
    right->addLayout(form);
    right->addLayout(buttons);
    right->addStretch(1);
    auto *h = new QHBoxLayout(this);
    h->addWidget(picture);
    h->addLayout(right, 1);
    setMinimumWidth(380);

    // Enter in the name box moves on; Enter in the password box is "Tamam".
    connect(EDUSR, &QLineEdit::returnPressed, EDPSSWD, [this] { EDPSSWD->setFocus(); });
    connect(EDPSSWD, &QLineEdit::returnPressed, this, &TFRMPSSWD::tamam);
    connect(BTNTAMAM, &QPushButton::clicked, this, &TFRMPSSWD::tamam);
    connect(BTNCIKIS, &QPushButton::clicked, this, &TFRMPSSWD::cikis);
}

void TFRMPSSWD::prepare(const QString &lastUser)
{
    // A failed start only shows the users query's error; the dialog still opens with the boxes
    // filled.
    if (!m_check.start())
        m_core.messages.show(m_core.dm.QRUSERS.lastError());
    EDUSR->setText(lastUser);
    EDPSSWD->clear();
    // Centres the dialog over the parent's top-level window; without a parent Qt's own placement
    // stays.
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    // An empty last user puts the cursor in the name box; a known one, for example "ali", puts it
    // straight into the password box.
    if (lastUser.isEmpty())
        EDUSR->setFocus();
    else
        EDPSSWD->setFocus();
}

QString TFRMPSSWD::execLogin(const QString &lastUser)
{
    prepare(lastUser);
    exec();
    // Returns the check's result text, not exec()'s code, so the caller compares text.
    return result();
}

void TFRMPSSWD::tamam()
{
    // The check judges the name and password; each refused outcome sends focus and selection to
    // the box at fault so the clerk can retype it.
    const LoginCheck::Outcome o = m_check.attempt(EDUSR->text(), EDPSSWD->text());
    switch (o) {
    case LoginCheck::Outcome::Accepted:
        break;
    case LoginCheck::Outcome::UnknownName:
        m_core.messages.show(LoginCheck::message(o));
        EDUSR->setFocus();
        EDUSR->selectAll();
        break;
    case LoginCheck::Outcome::WrongPassword:
        m_core.messages.show(LoginCheck::message(o));
        EDPSSWD->setFocus();
        EDPSSWD->selectAll();
        break;
    case LoginCheck::Outcome::Unavailable:
        m_core.messages.show(m_core.dm.QRUSERS.lastError());
        break;
    }
    // Checked after every outcome, refused ones included, since the check itself may ask to close;
    // only the result "1" accepts and any other text rejects.
    if (m_check.closeRequested())
        done(m_check.result() == u"1" ? QDialog::Accepted : QDialog::Rejected);
}

void TFRMPSSWD::cikis()
{
    // The check records the exit before the dialog ends.
    m_check.quit();
    done(QDialog::Rejected);
}

void TFRMPSSWD::reject()
{
    // Esc takes the same path as "Çıkış", so the check learns of the exit.
    cikis();
}

void TFRMPSSWD::done(int r)
{
    // The check is finished before QDialog::done on every ending, whether it comes from tamam,
    // cikis or reject.
    m_check.finish();
    QDialog::done(r);
}

void TFRMPSSWD::closeEvent(QCloseEvent *e)
{
    // No window buttons: only "Tamam" and "Çıkış" end the login.
    e->ignore();
}

} // namespace evl
