#pragma once
#include <QObject>

class QSocketNotifier;

// Turns the signals that end a desktop session (SIGTERM from a logout or
// shutdown, SIGINT, SIGHUP) into a Qt signal delivered by the event loop,
// so the program ends through its own exit steps instead of dying in the
// middle of something or carrying on without its database engine.
class EndSignals : public QObject {
    Q_OBJECT
public:
    explicit EndSignals(QObject *parent = nullptr);
    ~EndSignals() override;

    // Installs the handlers again: the database client library sets its own
    // for the same signals when it starts its engine, which would shut the
    // engine down under the running program.
    static void reinstall();

signals:
    void endRequested(int signalNumber);

private:
    void readPipe();
    int m_fds[2] = {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
};
