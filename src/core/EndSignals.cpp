/*
 * Self-pipe signal handling. The handler writes the signal number as one byte into a non-blocking
 * pipe. A QSocketNotifier on the read end wakes the event loop, and readPipe emits endRequested
 * there. If the pipe cannot be created, no handler is installed.
 */
#include "EndSignals.h"
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The write end of the self-pipe; a signal handler may do little more than
// write a byte to it.
volatile sig_atomic_t g_writeFd = -1;
const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void onEndSignal(int sig)
{
    // errno is saved and restored so the interrupted code sees its own value.
    const int saved = errno;
    const int fd = g_writeFd;
    if (fd >= 0) {
        const unsigned char c = static_cast<unsigned char>(sig);
        [[maybe_unused]] const ssize_t n = ::write(fd, &c, 1);
    }
    errno = saved;
}
} // namespace

EndSignals::EndSignals(QObject *parent) : QObject(parent)
{
    // Non-blocking, so the handler's write never blocks when the pipe is full.
    if (::pipe2(m_fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_writeFd = m_fds[1];
    m_notifier = new QSocketNotifier(m_fds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EndSignals::readPipe);
    reinstall();
}

EndSignals::~EndSignals()
{
    for (int sig : kSignals)
        std::signal(sig, SIG_DFL);
    // The handlers go back to default and the fd is cleared before the pipe is closed.
    g_writeFd = -1;
    for (int fd : m_fds)
        if (fd >= 0)
            ::close(fd);
}

void EndSignals::reinstall()
{
    if (g_writeFd < 0)
        return;
    struct sigaction sa = {};
    sa.sa_handler = onEndSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART lets interrupted system calls resume.
    sa.sa_flags = SA_RESTART;
    for (int sig : kSignals)
        ::sigaction(sig, &sa, nullptr);
}

void EndSignals::readPipe()
{
    unsigned char c = 0;
    int last = 0;
    // Drains every pending byte and emits once, with the last signal. The read end is
    // non-blocking, so the loop ends when the pipe is empty.
    while (::read(m_fds[0], &c, 1) == 1)
        last = c;
    if (last)
        emit endRequested(last);
}
