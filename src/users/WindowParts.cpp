/*
 * Builds the common widgets and layout of the user windows, and a modal dialog base that closes
 * only when its own code allows it. GuardedDialog refuses Esc and the frame's close until finish
 * sets m_closeAllowed for the length of done, and it sends unmodified F5 and F6 to the actions a
 * window has registered.
 */
#include "WindowParts.h"
#include "Passwords.h"
#include "UserRules.h"
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace evl {

namespace userparts {

QPushButton *button(const QString &text, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Without auto-default, Enter in a box does not press this button.
    b->setAutoDefault(false);
    b->setAccessibleName(text);
    return b;
}

QLineEdit *box(const QString &caption, const QString &column, const QString &name, int width, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAccessibleName(caption.trimmed());
    e->setAccessibleDescription(column);
    // A width of 0 or less leaves QLineEdit's own maximum length in place.
    if (width > 0)
        e->setMaxLength(width);
    return e;
}

QLineEdit *passwordBox(const QString &caption, const QString &column, const QString &name, QWidget *parent)
{
    // Width 0 sets no maximum length, so the validator below is the only limit.
    QLineEdit *e = box(caption, column, name, 0, parent);
    e->setEchoMode(QLineEdit::Password);
    // A validator rather than a maximum length: a maximum length would cut
    // a pasted password silently, the validator refuses it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,5}")), e));
    e->setToolTip(QString::fromUtf8(kPasswordWidthHint));
    return e;
}

void centreOnParent(QDialog *d)
{
    // A dialog without a parent widget stays where it is; otherwise its centre is placed on the
    // centre of the parent's top-level window.
    if (QWidget *p = d->parentWidget())
        d->move(p->window()->geometry().center() - d->rect().center());
}


void layOut(QDialog *d, const QList<QPair<QString, QWidget *>> &rows, const QList<QPushButton *> &buttons,
            int minimumWidth)
{
    auto *form = new QFormLayout;
    QList<QWidget *> chain;
    for (const auto &[caption, w] : rows) {
        form->addRow(caption, w);
        chain << w;
    }
    auto *line = new QHBoxLayout;
    line->addStretch(1);
    for (QPushButton *b : buttons) {
        line->addWidget(b);
        chain << b;
    }
    auto *v = new QVBoxLayout(d);
    v->addLayout(form);
    v->addLayout(line);
    d->setMinimumWidth(minimumWidth);
    // Tab order runs down the rows, then along the buttons from left to right.
    for (int i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
}

} // namespace userparts

GuardedDialog::GuardedDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setModal(true);
}

void GuardedDialog::reject()
{
    if (m_closeAllowed)
        QDialog::reject();
}

void GuardedDialog::finish(int result)
{
    m_closeAllowed = true;
    // The flag is set only around done, so a later Esc or frame close is refused again.
    done(result);
    m_closeAllowed = false;
}

void GuardedDialog::setFunctionKeys(std::function<void()> f5, std::function<void()> f6)
{
    m_f5 = std::move(f5);
    m_f6 = std::move(f6);
}

void GuardedDialog::keyPressEvent(QKeyEvent *e)
{
    // A key with any modifier, or F5 or F6 with no action registered, falls through to QDialog,
    // where Esc reaches the guarded reject.
    const auto &action = e->modifiers() != Qt::NoModifier ? nullptr
        : e->key() == Qt::Key_F5                          ? m_f5
        : e->key() == Qt::Key_F6                          ? m_f6
                                                          : nullptr;
    if (action) {
        action();
        return;
    }
    QDialog::keyPressEvent(e);
}

void GuardedDialog::closeEvent(QCloseEvent *e)
{
    if (m_closeAllowed)
        e->accept();
    else
        e->ignore();
}

} // namespace evl
