/*
 * Talks a small line protocol with a version server over TCP. request encodes four CRLF-ended
 * lines in code page 1254, and parseServer turns the setting into a host and a port. LineReader
 * splits the reply into lines until one holding only @. VersionQuery drives one exchange at a
 * time: start connects and arms a single-shot timer, the connected handler sends the request, and
 * each read re-arms the timer and emits lineReceived per line. finish stops the timer, aborts the
 * socket and emits finished; m_running makes any later finish do nothing.
 */
#include "VersionQuery.h"
#include "Cp1254.h"
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

namespace evl {

namespace versionprotocol {

QByteArray request(const QString &productCode, const QString &version)
{
    QByteArray out;
    // Order is VER, an empty line, product code, version; product P and version 1.2 give VER,
    // blank, P, 1.2, each followed by CRLF.
    for (const QString &line : {QStringLiteral("VER"), QString(), productCode, version})
        out += cp1254::encode(line) + "\r\n";
    return out;
}

bool parseServer(const QString &text, QString *host, quint16 *port)
{
    const QString t = text.trimmed();
    // Bracketed IPv6 with an optional port first, else a name or IPv4 with no colon or space:
    // [::1]:7000 gives ::1 and 7000, host alone gives host and kDefaultPort.
    static const QRegularExpression v6(QStringLiteral("^\\[([0-9A-Fa-f:.]+)\\](?::(\\d+))?$"));
    static const QRegularExpression named(QStringLiteral("^([^:\\s]+)(?::(\\d+))?$"));
    QRegularExpressionMatch m = v6.match(t);
    if (!m.hasMatch())
        m = named.match(t);
    if (!m.hasMatch())
        return false;
    quint16 p = kDefaultPort;
    if (!m.captured(2).isEmpty()) {
        bool ok = false;
        const uint n = m.captured(2).toUInt(&ok);
        // Port 0, a port above 65535 or one too long to convert makes the whole setting invalid
        // instead of falling back to the default.
        if (!ok || n == 0 || n > 65535)
            return false;
        p = quint16(n);
    }
    *host = m.captured(1);
    *port = p;
    return true;
}

QStringList LineReader::feed(const QByteArray &bytes)
{
    QStringList out;
    // After the end marker or an overflow, every further byte is ignored.
    if (m_ended)
        return out;
    m_buffer += bytes;
    qsizetype start = 0;
    for (;;) {
        const qsizetype nl = m_buffer.indexOf('\n', start);
        if (nl < 0)
            break;
        QByteArray line = m_buffer.mid(start, nl - start);
        start = nl + 1;
        // Both LF and CRLF line endings are accepted.
        if (line.endsWith('\r'))
            line.chop(1);
        // The end marker closes the reply; lines after it in the same chunk are dropped.
        if (line == "@") {
            m_ended = true;
            m_buffer.clear();
            return out;
        }
        out << cp1254::decode(line);
    }
    // Only the unfinished tail stays buffered; if it grows past kMaxLine with no newline, reading
    // stops and overflow is set.
    m_buffer.remove(0, start);
    if (m_buffer.size() > kMaxLine) {
        m_overflow = true;
        m_ended = true;
        m_buffer.clear();
    }
    return out;
}

} // namespace versionprotocol

VersionQuery::VersionQuery(QObject *parent)
    : QObject(parent), m_socket(new QTcpSocket(this)), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    // One timer covers the connect, the wait for each answer and the gap between chunks.
    connect(m_timer, &QTimer::timeout, this, [this] { finish(Result::TimedOut); });
    connect(m_socket, &QTcpSocket::connected, this, [this] {
        m_timer->start(m_timeoutMs);
        m_socket->write(m_request);
    });
    connect(m_socket, &QTcpSocket::readyRead, this, &VersionQuery::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        // Signals that arrive after finish or abort are ignored.
        if (!m_running)
            return;
        // Whatever arrived with the close still counts.
        onReadyRead();
        if (m_running)
            finish(Result::Closed);
    });
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        if (!m_running)
            return;
        // A remote close reads what is left and ends as Closed, like a disconnect; any other
        // socket error ends as Failed.
        if (e == QAbstractSocket::RemoteHostClosedError) {
            onReadyRead();
            if (m_running)
                finish(Result::Closed);
            return;
        }
        finish(Result::Failed);
    });
}

VersionQuery::~VersionQuery()
{
    // Clearing the flag first means the abort below emits no finished from the destructor.
    m_running = false;
    m_socket->abort();
}

void VersionQuery::start(const QString &server, const QString &productCode, const QString &version)
{
    // A running query is cut without emitting finished; its result is simply replaced.
    if (m_running) {
        m_running = false;
        m_timer->stop();
    }
    m_socket->abort();
    m_reader = versionprotocol::LineReader();
    m_lines.clear();
    m_result = Result::None;
    QString host;
    quint16 port = 0;
    if (!versionprotocol::parseServer(server, &host, &port)) {
        // Unusable server text ends the run at once with NotConfigured; no connection is tried.
        m_result = Result::NotConfigured;
        emit finished(m_result);
        return;
    }
    m_request = versionprotocol::request(productCode, version);
    m_running = true;
    m_timer->start(m_timeoutMs);
    m_socket->connectToHost(host, port);
}

void VersionQuery::abort()
{
    if (m_running)
        finish(Result::Aborted);
}

void VersionQuery::onReadyRead()
{
    if (!m_running)
        return;
    const QByteArray bytes = m_socket->readAll();
    if (bytes.isEmpty())
        return;
    // Each answer awaited gets the full limit again.
    m_timer->start(m_timeoutMs);
    for (const QString &line : m_reader.feed(bytes)) {
        m_lines << line;
        emit lineReceived(line);
        // A slot connected to lineReceived may call abort or start, so the loop stops as soon as
        // the run is no longer active.
        if (!m_running)
            return;
    }
    if (m_reader.ended())
        finish(m_reader.overflowed() ? Result::Failed : Result::Ended);
}

void VersionQuery::finish(Result r)
{
    if (!m_running)
        return;
    m_running = false;
    m_timer->stop();
    // The connection is dropped at once; its disconnected or error signals find m_running false
    // and do nothing.
    m_socket->abort();
    m_result = r;
    emit finished(r);
}

} // namespace evl
