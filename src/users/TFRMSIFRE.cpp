/*
 * Asks for a password and reports the outcome through its own result field rather than through
 * exec's. execPrompt resets that field to 0 and clears the box, kabul sets 1 and vazgec sets 0,
 * and typed gives the caller the text to compare.
 */
#include "TFRMSIFRE.h"
#include "WindowParts.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace evl {

TFRMSIFRE::TFRMSIFRE(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFRMSIFRE"));
    setWindowTitle(QStringLiteral("ŞİFRE"));
    setModal(true);

    auto *label = new QLabel(QStringLiteral("Şifre"), this);
    EDSIFRE = userparts::passwordBox(QStringLiteral("Şifre"), QStringLiteral("USERS.PSSWD"), QStringLiteral("EDSIFRE"), this);
    label->setBuddy(EDSIFRE);
    BTNKABUL = userparts::button(QStringLiteral("Kabul"), QStringLiteral("BTNKABUL"), this);
    BTNVAZGEC = userparts::button(QStringLiteral("Vazgeç"), QStringLiteral("BTNVAZGEC"), this);

    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(EDSIFRE, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BTNKABUL);
    buttons->addWidget(BTNVAZGEC);
    auto *v = new QVBoxLayout(this);
    v->addLayout(row);
    v->addLayout(buttons);
    setMinimumWidth(260);

    // Enter in the box accepts, the same as the Kabul button.
    connect(EDSIFRE, &QLineEdit::returnPressed, this, &TFRMSIFRE::kabul);
    connect(BTNKABUL, &QPushButton::clicked, this, &TFRMSIFRE::kabul);
    connect(BTNVAZGEC, &QPushButton::clicked, this, &TFRMSIFRE::vazgec);
}

int TFRMSIFRE::execPrompt()
{
    // The result is reset before each showing, so a close by any other route, such as Esc or the
    // title bar, returns 0.
    m_result = 0;
    EDSIFRE->clear();
    userparts::centreOnParent(this);
    EDSIFRE->setFocus();
    // exec's own result is ignored; m_result alone decides.
    exec();
    return m_result;
}

QString TFRMSIFRE::typed() const
{
    return EDSIFRE->text();
}

void TFRMSIFRE::kabul()
{
    m_result = 1;
    accept();
}

void TFRMSIFRE::vazgec()
{
    m_result = 0;
    reject();
}

} // namespace evl
