/*
 * Shows messages and yes/no questions as modal boxes. Each box is owned by the active modal
 * widget, or else by the active window. The text is plain, and the title falls back to
 * "Evlendirme".
 */
#include "BoxMessages.h"
#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>

namespace evl {

namespace {
QWidget *owner()
{
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

QString titleOr(const QString &title)
{
    return title.isEmpty() ? QStringLiteral("Evlendirme") : title;
}
} // namespace

QString BoxMessages::boxText(const QString &text)
{
    QString t = text;
    // "\r\n" is replaced first so that it becomes one newline, not two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    // A literal backslash followed by n also breaks the line, so "A\\nB" shows as two lines.
    t.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    return t;
}

void BoxMessages::show(const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Information, titleOr(title), boxText(text), QMessageBox::Ok, owner());
    // Plain text keeps anything that looks like markup from being rendered.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool BoxMessages::ask(const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Question, titleOr(title), boxText(text), QMessageBox::Yes | QMessageBox::No,
                    owner());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    // Esc and the frame answer No, the same as the default button.
    box.setEscapeButton(QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Evet"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Hayır"));
    return box.exec() == QMessageBox::Yes;
}

} // namespace evl
