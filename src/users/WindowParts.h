#pragma once
#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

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
// The small user windows' shape: captioned rows, the buttons on the right
// under them, the tab order down the rows and along the buttons.
void layOut(QDialog *d, const QList<QPair<QString, QWidget *>> &rows, const QList<QPushButton *> &buttons,
            int minimumWidth);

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
    // F5 and F6 run the window's save and cancel, where it has them.
    void setFunctionKeys(std::function<void()> f5, std::function<void()> f6);
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool m_closeAllowed = false;

private:
    std::function<void()> m_f5, m_f6;
};

} // namespace evl
