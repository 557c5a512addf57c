#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QTcpSocket;
class QTimer;

namespace evl {

// The vendor's version server speaks lines over TCP in Windows-1254: four
// request lines, then answer lines up to a line holding only "@".
namespace versionprotocol {

inline constexpr quint16 kDefaultPort = 1965;
// The code by which the vendor's servers know this program.
inline const char *kProductCode = "EVL";

// "VER", an empty line, the product code and the version, each ended by
// CR LF, in Windows-1254.
QByteArray request(const QString &productCode, const QString &version);

// VERSRV as host and port ("host", "host:port", "[v6]:port"); false when
// empty or the port is no port.
bool parseServer(const QString &text, QString *host, quint16 *port);

// Collects the answer's bytes and gives back complete lines, decoded, with
// CR LF or LF line ends; stops at the end line.
class LineReader {
public:
    // The lines completed by these bytes, up to (not including) the end
    // line; nothing more once the end line was seen.
    QStringList feed(const QByteArray &bytes);
    bool ended() const { return m_ended; }
    // Bytes of a line not yet ended by a line break.
    QByteArray pending() const { return m_buffer; }
    // A line longer than this ends the answer: a server sending an endless
    // line must not fill the memory.
    static constexpr int kMaxLine = 64 * 1024;
    bool overflowed() const { return m_overflow; }

private:
    QByteArray m_buffer;
    bool m_ended = false;
    bool m_overflow = false;
};

} // namespace versionprotocol

// One exchange with the version server, without blocking: connects, sends
// the request, reports each answer line, and finishes at the end line, on
// any failure, when a wait exceeds its limit, or on abort(). Reading
// closes the connection in every case.
class VersionQuery : public QObject {
    Q_OBJECT
public:
    enum class Result { None, Ended, Closed, Failed, TimedOut, Aborted, NotConfigured };
    Q_ENUM(Result)

    explicit VersionQuery(QObject *parent = nullptr);
    ~VersionQuery() override;

    void setTimeoutSeconds(int s) { m_timeoutMs = qMax(1, s) * 1000; }
    // Starts a new exchange; a previous one is closed first.
    void start(const QString &server, const QString &productCode, const QString &version);
    void abort();
    bool running() const { return m_running; }
    Result result() const { return m_result; }
    QStringList lines() const { return m_lines; }

signals:
    void lineReceived(const QString &line);
    void finished(evl::VersionQuery::Result result);

private:
    void onReadyRead();
    void finish(Result r);

    QTcpSocket *m_socket;
    QTimer *m_timer;
    versionprotocol::LineReader m_reader;
    QByteArray m_request;
    QStringList m_lines;
    int m_timeoutMs = 10000;
    bool m_running = false;
    Result m_result = Result::None;
};

} // namespace evl
