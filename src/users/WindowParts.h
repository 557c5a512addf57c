#pragma once
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace evl {

// Pieces every window of the user administration is built from.
namespace userparts {

// A button that shows its caption and does not take Enter for itself.
QPushButton *button(const QString &text, const QString &name, QWidget *parent);
// A box bound to a column: accessible name its caption, description the column.
QLineEdit *box(const QString &caption, const QString &column, const QString &name, int width, QWidget *parent);
// A password box shown as "*" that takes at most what USERS.PSSWD holds:
// typing stops at the limit and a longer paste is refused whole, so a cut
// password is never stored. The tooltip says so.
QLineEdit *passwordBox(const QString &caption, const QString &column, const QString &name, QWidget *parent);
// Centres a dialog on the main window it belongs to.
void centreOnParent(QDialog *d);

} // namespace userparts

// A dialog that closes only through its own buttons: the frame's close and
// Esc are refused unless the window allowed it first.
class GuardedDialog : public QDialog {
    Q_OBJECT
public:
    explicit GuardedDialog(QWidget *parent);
    void reject() override;

protected:
    // Closes with the given result through the window's own action.
    void finish(int result);
    void closeEvent(QCloseEvent *e) override;
    bool m_closeAllowed = false;
};

} // namespace evl
