/*
 * Turns a support mail into a complete MIME message. The addresses are checked, the body's line
 * ends become CR LF, headers are written with RFC 2047 encoding where needed, and the text goes
 * out as base64. With attachments, the text part and one base64 part per file sit in a
 * multipart/mixed body under a UUID boundary. Any unreadable file makes build return an empty
 * array with the reason.
 */
#include "MailMessage.h"
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

namespace evl {

QString SupportMail::displayName() const
{
    return (complaint ? QStringLiteral("PROJE(Ş):") : QStringLiteral("PROJE(İ):")) + institution;
}

namespace {

bool isPlainAscii(const QString &s)
{
    // Only printable ASCII counts, so a tab, CR or LF also forces encoding.
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// A file name for the Content-Disposition parameter (RFC 2231).
QByteArray rfc2231(const QString &name)
{
    // Every byte outside the unreserved letters, digits and the listed marks becomes %XX, so
    // "ş.txt" gives UTF-8''%C5%9F.txt.
    return "UTF-8''" + name.toUtf8().toPercentEncoding("", "!#$&+-.^_`|~");
}

QByteArray asciiFallback(const QString &name)
{
    QByteArray out;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        // Each UTF-16 unit outside printable ASCII, and each quote or backslash that would end or
        // escape the quoted name, becomes "_", so "ş.txt" gives "_.txt".
        out += (u >= 0x20 && u < 0x7f && u != '"' && u != '\\') ? char(u) : '_';
    }
    return out;
}

} // namespace

bool MimeBuilder::isPlainAddress(const QString &address)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9.-]+$"));
    // The character classes allow no blank, CR, LF, quote or angle bracket, so the address cannot
    // end a header early; a trailing dot is refused separately.
    return address.size() <= 254 && re.match(address).hasMatch() && !address.endsWith(u'.');
}

QByteArray MimeBuilder::encodeHeaderText(const QString &text)
{
    // Long plain text is encoded too: encoded words can be folded.
    if (isPlainAscii(text) && !text.contains(QStringLiteral("=?")) && text.size() <= 900)
        return text.toLatin1();
    // "=?UTF-8?B?" + base64 + "?=" within 75 characters leaves 63 for the
    // base64 text, that is at most 45 bytes of UTF-8.
    QByteArrayList words;
    QByteArray chunk;
    for (int i = 0; i < text.size();) {
        // A surrogate pair is taken whole, so a character is never split across two words; a lone
        // high surrogate at the end is taken alone.
        const int len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QByteArray ch = text.mid(i, len).toUtf8();
        // Thirty "ş" of two bytes each put 22 in the first word, because a 23rd would make 46
        // bytes, and 8 in the second.
        if (chunk.size() + ch.size() > 45) {
            words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += ch;
        i += len;
    }
    if (!chunk.isEmpty())
        words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
    // CR LF followed by a space folds the header between encoded words.
    return words.join("\r\n ");
}

QByteArray MimeBuilder::base64Lines(const QByteArray &data)
{
    const QByteArray b = data.toBase64();
    QByteArray out;
    out.reserve(b.size() + b.size() / 76 * 2 + 2);
    // The last short line also ends in CR LF; empty data gives an empty result.
    for (int i = 0; i < b.size(); i += 76)
        out += b.mid(i, 76) + "\r\n";
    return out;
}

QByteArray MimeBuilder::build(const SupportMail &mail, QString *error, const QDateTime &date)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return QByteArray();
    };
    if (!isPlainAddress(mail.from))
        return fail(QStringLiteral("Gönderen adresi geçersiz: %1").arg(mail.from));
    if (!isPlainAddress(mail.supportAddress))
        return fail(QStringLiteral("Destek adresi geçersiz: %1").arg(mail.supportAddress));

    QByteArray text = mail.body.toUtf8();
    // The order matters: CR LF and lone CR first become LF, then every LF becomes CR LF, so
    // "a\r\nb\rc" ends as "a\r\nb\r\nc" with no doubled CR.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    text.replace("\n", "\r\n");

    QByteArray head;
    head += "From: " + encodeHeaderText(mail.displayName()) + " <" + mail.from.toLatin1() + ">\r\n";
    head += "To: <" + mail.supportAddress.toLatin1() + ">\r\n";
    head += "Reply-To: <" + mail.supportAddress.toLatin1() + ">\r\n";
    // A subject typed over several lines stays one header.
    QString subject = mail.subject;
    subject.replace(QRegularExpression(QStringLiteral("[\\r\\n\\t]+")), QStringLiteral(" "));
    head += "Subject: " + encodeHeaderText(subject) + "\r\n";
    head += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    // The Message-ID domain is whatever follows the "@" of the sender address checked above.
    const QString domain = mail.from.section(u'@', 1);
    head += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@"
            + domain.toLatin1() + ">\r\n";
    head += "MIME-Version: 1.0\r\n";

    const QByteArray textPart = "Content-Type: text/plain; charset=UTF-8\r\n"
                                "Content-Transfer-Encoding: base64\r\n\r\n"
                                + base64Lines(text);
    // Without attachments the message is a single text part whose headers follow the main ones
    // directly.
    if (mail.attachments.isEmpty())
        return head + textPart;

    const QByteArray boundary = "=_evl_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    QByteArray out = head + "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n"
                     + "This is a multi-part message in MIME format.\r\n";
    out += "--" + boundary + "\r\n" + textPart;
    for (const QString &path : mail.attachments) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("Ek okunamadı: %1 (%2)").arg(path, f.errorString()));
        const QByteArray data = f.readAll();
        // A read error after a successful open also aborts the whole message.
        if (f.error() != QFileDevice::NoError)
            return fail(QStringLiteral("Ek okunamadı: %1 (%2)").arg(path, f.errorString()));
        const QString name = QFileInfo(path).fileName();
        out += "--" + boundary + "\r\n";
        out += "Content-Type: application/octet-stream; name=\"" + asciiFallback(name) + "\"\r\n";
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; filename*=" + rfc2231(name) + "\r\n\r\n";
        out += base64Lines(data);
    }
    out += "--" + boundary + "--\r\n";
    return out;
}

} // namespace evl
