/*
 * Hands one already built message to an SMTP or SMTPS relay through libcurl's easy interface.
 * sendHere checks the URL and the recipients, then sets up a single upload whose body readMessage
 * streams from the caller's byte array. It performs the transfer and turns libcurl's failure text
 * into the error string. send runs sendHere on a worker thread and spins a local event loop until
 * the worker queues a quit, so the calling thread keeps handling events. globalInit runs before
 * any curl handle is made, and both entry points reach it.
 */
#include "MailSender.h"
#include <QEventLoop>
#include <QMetaObject>
#include <QUrl>
#include <curl/curl.h>
#include <cstring>
#include <mutex>
#include <thread>

namespace evl {

namespace {

// Read position in the message given to libcurl; data points at the caller's array, which has to
// live until the transfer ends.
struct Upload {
    const QByteArray *data;
    qsizetype offset = 0;
};

size_t readMessage(char *buffer, size_t size, size_t nitems, void *user)
{
    // libcurl calls this repeatedly with room for size*nitems bytes. Each call copies as much of
    // the remainder as fits and advances offset. Returning 0 once offset reaches the end tells
    // libcurl the body is complete: a 10000-byte message with a 4096-byte buffer goes out as 4096,
    // 4096, 1808, then 0.
    auto *u = static_cast<Upload *>(user);
    const size_t room = size * nitems;
    const size_t left = size_t(u->data->size() - u->offset);
    const size_t n = qMin(room, left);
    std::memcpy(buffer, u->data->constData() + u->offset, n);
    u->offset += qsizetype(n);
    return n;
}

void globalInit()
{
    // curl_global_init is not thread-safe, so call_once runs it at most once, whichever thread
    // gets here first.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

bool MailSender::sendHere(const MailServer &server, const QString &from, const QStringList &recipients,
                          const QByteArray &message, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!server.configured())
        return fail(QStringLiteral("Posta sunucusu tanımlı değil."));
    const QUrl url(server.url.trimmed());
    if (!url.isValid() || (url.scheme() != u"smtp" && url.scheme() != u"smtps") || url.host().isEmpty())
        return fail(QStringLiteral("Posta sunucusu adresi geçersiz: %1").arg(server.url));
    if (recipients.isEmpty())
        return fail(QStringLiteral("Alıcı yok."));

    globalInit();
    CURL *curl = curl_easy_init();
    if (!curl)
        return fail(QStringLiteral("libcurl başlatılamadı."));

    // These arrays hold the text handed to libcurl by pointer below and stay alive until the
    // handle is cleaned up.
    const QByteArray urlText = url.toString(QUrl::FullyEncoded).toUtf8();
    const QByteArray mailFrom = "<" + from.toUtf8() + ">";
    const QByteArray user = server.user.toUtf8();
    const QByteArray password = server.password.toUtf8();
    const QByteArray caFile = server.caFile.toLocal8Bit();
    curl_slist *rcpt = nullptr;
    for (const QString &r : recipients)
        rcpt = curl_slist_append(rcpt, ("<" + r.toUtf8() + ">").constData());
    Upload upload{&message};
    char errbuf[CURL_ERROR_SIZE] = {0};
    // A timeout below 1 is raised to 1, so a zero or negative setting still bounds every wait.
    const long limit = qMax(1, server.timeoutSeconds);

    curl_easy_setopt(curl, CURLOPT_URL, urlText.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, mailFrom.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readMessage);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    // Without NOSIGNAL libcurl may use signals for its timeouts, which does not mix with running
    // on the worker thread that send uses.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    // STARTTLS when the relay offers it; with a login, only over TLS.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, server.user.isEmpty() ? long(CURLUSESSL_TRY) : long(CURLUSESSL_ALL));
    if (!caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    if (!server.user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    // Every wait has an end: the connect, each answer of the relay, and a
    // transfer that stops moving.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limit);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, limit);
    // Together with LOW_SPEED_TIME, a transfer that moves less than 1 byte per second for limit
    // seconds is cut off.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limit);

    const CURLcode rc = curl_easy_perform(curl);
    // The recipient list and handle are freed before the result is looked at, so both the success
    // and the failure path release them.
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK)
        return fail(QString::fromUtf8(errbuf[0] ? errbuf : curl_easy_strerror(rc)));
    return true;
}

bool MailSender::send(const MailServer &server, const QString &from, const QStringList &recipients,
                      const QByteArray &message, QString *error)
{
    globalInit();
    bool ok = false;
    QString why;
    QEventLoop loop;
    // The lambda captures these locals by reference; the join below keeps them alive until the
    // worker has finished.
    std::thread worker([&] {
        ok = sendHere(server, from, recipients, message, &why);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Quitting is queued, so a worker that ends before exec() still ends it.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // exec returns only after the worker's queued quit, so this join waits at most for the thread
    // to unwind.
    worker.join();
    if (!ok && error)
        *error = why;
    return ok;
}

} // namespace evl
