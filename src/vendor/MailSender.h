#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace evl {

// Where and how a mail is handed over: the relay's URL (smtp://host:port
// or smtps://host:port), an optional login, and the time limit of each wait.
struct MailServer {
    QString url;
    QString user;
    QString password;
    int timeoutSeconds = 10;
    // Certificates to trust instead of the system's (an office's own relay
    // with its own authority); empty means the system's store.
    QString caFile;

    bool configured() const { return !url.trimmed().isEmpty(); }
};

// Hands one finished MIME message to an SMTP relay through libcurl:
// STARTTLS whenever the relay offers it (always, when a login is given, so
// a password never travels in clear), a limit on the connect and on every
// answer awaited. The transfer runs on a worker thread while the caller's
// event loop keeps the windows painted.
class MailSender {
public:
    // True when the relay accepted the message; otherwise *error says why
    // (libcurl's text).
    static bool send(const MailServer &server, const QString &from, const QStringList &recipients,
                     const QByteArray &message, QString *error = nullptr);

    // The same on the calling thread, for callers with no windows.
    static bool sendHere(const MailServer &server, const QString &from, const QStringList &recipients,
                         const QByteArray &message, QString *error = nullptr);
};

} // namespace evl
