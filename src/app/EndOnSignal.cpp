#include "EndOnSignal.h"
#include "EndSignals.h"
#include "TFRMMENU.h"
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace evl {

namespace {
// Closes the innermost modal window and comes back until none is left: each
// closed window returns from its own event loop first, and its caller may
// read again (never write) before the next one is closed.
void closeModalsThenExit(QPointer<TFRMMENU> menu, int triesLeft)
{
    if (!menu)
        return;
    if (QWidget *m = QApplication::activeModalWidget(); m && triesLeft > 0) {
        if (auto *d = qobject_cast<QDialog *>(m))
            d->reject();
        else
            m->close();
        QTimer::singleShot(0, menu, [menu, triesLeft] { closeModalsThenExit(menu, triesLeft - 1); });
        return;
    }
    menu->exitProgram();
    QCoreApplication::exit(0);
}
} // namespace

void endOnSignals(TFRMMENU &menu)
{
    auto *signals_ = new EndSignals(&menu);
    QObject::connect(signals_, &EndSignals::endRequested, &menu, [m = QPointer<TFRMMENU>(&menu)](int) {
        closeModalsThenExit(m, 50);
    });
}

} // namespace evl
