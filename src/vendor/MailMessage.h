#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace evl {

// One support mail as the office writes it, and its MIME text (UTF-8,
// headers encoded so that any mail program shows the Turkish letters).
struct SupportMail {
    bool complaint = false;  // "Şikayet" instead of "İstek"
    QString institution;     // KURUM, shown after "PROJE(İ):" / "PROJE(Ş):"
    QString from;            // the office's address ("Mail Adresiniz")
    QString supportAddress;  // recipient and reply-to
    QString subject;         // may be empty
    QString body;            // plain text, lines separated by \n
    QStringList attachments; // full paths

    // "PROJE(İ):" or "PROJE(Ş):" followed by the institution name.
    QString displayName() const;
};

class MimeBuilder {
public:
    // The whole message with CR LF line ends, or an empty array with the
    // reason in *error (an address that could smuggle in headers, an
    // attachment that cannot be read).
    static QByteArray build(const SupportMail &mail, QString *error = nullptr,
                            const QDateTime &date = QDateTime::currentDateTime());

    // A header value as RFC 2047 encoded words where it is not plain
    // ASCII; every encoded word stays within 75 characters and no UTF-8
    // character is split between two of them.
    static QByteArray encodeHeaderText(const QString &text);
    // A bare address without blanks, controls, quotes or angle brackets,
    // with one "@" between a local part and a domain.
    static bool isPlainAddress(const QString &address);
    // Base64 in lines of 76 characters, each ended by CR LF.
    static QByteArray base64Lines(const QByteArray &data);
};

} // namespace evl
