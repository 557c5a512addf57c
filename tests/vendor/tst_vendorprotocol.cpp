// The pieces of the vendor services that need no window and no server:
// the mail's MIME text, the version exchange's lines, the updater's file
// checks and the network settings.
#include "Cp1254.h"
#include "MailMessage.h"
#include "ProgramUpdate.h"
#include "Settings.h"
#include "VersionQuery.h"
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace evl;

namespace {

// Reads encoded words back: the text of "=?UTF-8?B?...?=" words joined.
QString decodeWords(const QByteArray &header)
{
    // Captures the base64 payload of each UTF-8 "B" encoded word. Being static, it is compiled
    // once.
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?="));
    QByteArray bytes;
    auto it = word.globalMatch(QString::fromLatin1(header));
    // A header with no encoded word comes back unchanged as Latin-1 text.
    if (!it.hasNext())
        return QString::fromLatin1(header);
    // The payload bytes are joined before UTF-8 decoding, so the decoded text is the whole header
    // value.
    while (it.hasNext())
        bytes += QByteArray::fromBase64(it.next().captured(1).toLatin1());
    return QString::fromUtf8(bytes);
}

// Finds a header in the block before the first empty line and returns its value, or "<missing>"
// when absent.
QByteArray headerValue(const QByteArray &message, const QByteArray &name)
{
    // The head keeps the CR LF that closes the last header, so every header line, the last
    // included, ends with CR LF.
    const QByteArray head = message.left(message.indexOf("\r\n\r\n") + 2);
    // A header that starts the message is at 0. Otherwise a failed indexOf gives -1 + 2 = 1, which
    // the next line treats as missing.
    const qsizetype at = head.startsWith(name + ":") ? 0 : head.indexOf("\r\n" + name + ":") + 2;
    if (at < 0 || (at == 1))
        return QByteArray("<missing>");
    qsizetype end = head.indexOf("\r\n", at);
    // Folded lines belong to the header.
    while (end >= 0 && end + 2 < head.size() && head.at(end + 2) == ' ')
        end = head.indexOf("\r\n", end + 2);
    // The value starts after "Name:" and stops before the closing CR LF. Only the one space after
    // the colon is dropped.
    QByteArray v = head.mid(at + name.size() + 1, end - at - name.size() - 1);
    if (v.startsWith(' '))
        v.remove(0, 1);
    return v;
}

// chmod after closing sets the mode exactly, whatever the umask. Fails on an open error or a short
// write.
bool writeFile(const QString &path, const QByteArray &data, mode_t mode)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        return false;
    f.close();
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// lstat, so a symlink reports its own permissions. On failure the zeroed struct gives 0.
mode_t modeOf(const QString &path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

} // namespace

class TestVendorProtocol : public QObject {
    Q_OBJECT
private slots:
    // ---- mail text ----------------------------------------------------

    void headerText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("encoded");
        QTest::newRow("plain ascii") << QStringLiteral("Rapor hatasi") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("turkish") << QStringLiteral("PROJE(İ):ÇANKAYA BELEDİYESİ") << true;
        // Thirty repeats of eight characters make 240 characters, which must be split over several
        // words and folded lines.
        QTest::newRow("long turkish") << QStringLiteral("ŞİKAYET ").repeated(30) << true;
        // Plain ASCII that would read as an encoded word must itself be encoded, or a reader would
        // decode it.
        QTest::newRow("looks encoded") << QStringLiteral("=?UTF-8?B?QQ==?=") << true;
        // Characters outside the basic plane must not be split between their halves across words.
        QTest::newRow("beyond one plane") << QStringLiteral("ğ😀").repeated(40) << true;
    }
    void headerText()
    {
        QFETCH(QString, text);
        QFETCH(bool, encoded);
        const QByteArray h = MimeBuilder::encodeHeaderText(text);
        QCOMPARE(h.startsWith("=?UTF-8?B?"), encoded);
        // After trimming the fold whitespace, each line holds at most 76 characters, all ASCII.
        for (const QByteArray &line : h.split('\n')) {
            QVERIFY2(line.trimmed().size() <= 76, line.constData());
            for (char c : line)
                QVERIFY(uchar(c) < 0x80);
        }
        if (encoded) {
            // Each word decodes on its own: no character is cut in two.
            for (const QByteArray &w : h.split(' ')) {
                // mid(10) strips the ten characters of "=?UTF-8?B?" and chopped(2) strips "?=". A
                // UTF-8 round trip equal to the bytes proves the word holds no cut character.
                const QByteArray b = QByteArray::fromBase64(w.trimmed().mid(10).chopped(2));
                QVERIFY(QString::fromUtf8(b).toUtf8() == b);
            }
            QCOMPARE(decodeWords(h), text);
        } else {
            // Text that needs no encoding passes through as Latin-1, unchanged.
            QCOMPARE(QString::fromLatin1(h), text);
        }
    }

    void plainAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("ok");
        // Only a bare address is plain. Blanks, CR LF, a display name, a second at sign, non-ASCII
        // letters or a trailing dot are refused.
        QTest::newRow("simple") << "evlendirme@cankaya.bel.tr" << true;
        QTest::newRow("plus and dots") << "nikah.ofisi+destek@ornek.com.tr" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no domain") << "ali@" << false;
        QTest::newRow("no local part") << "@ornek.com" << false;
        QTest::newRow("blank") << "ali veli@ornek.com" << false;
        QTest::newRow("header injection") << "a@b.com\r\nBcc: c@d.com" << false;
        QTest::newRow("angle brackets") << "Ali <a@b.com>" << false;
        QTest::newRow("two at signs") << "a@b@c.com" << false;
        QTest::newRow("turkish letters") << "nikâh@köy.com" << false;
        QTest::newRow("trailing dot") << "a@b.com." << false;
    }
    void plainAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, ok);
        QCOMPARE(MimeBuilder::isPlainAddress(address), ok);
    }

    void mimeText_data()
    {
        QTest::addColumn<bool>("complaint");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("files");
        QTest::newRow("request, no files") << false << "Yazıcı ayarı" << "Satır bir\nSatır iki" << 0;
        QTest::newRow("complaint, two files") << true << "Hata" << "Ekte görüntü var." << 2;
        QTest::newRow("empty subject") << false << "" << "Konu yok" << 0;
        QTest::newRow("subject over lines") << false << "bir\r\nBcc: x@y.com" << "metin" << 1;
        QTest::newRow("old mac line ends") << false << "K" << "a\rb\r\nc" << 0;
    }
    void mimeText()
    {
        QFETCH(bool, complaint);
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(int, files);
        QTemporaryDir dir;
        SupportMail m;
        m.complaint = complaint;
        m.institution = QStringLiteral("ÇANKAYA BELEDİYESİ");
        m.from = QStringLiteral("evlendirme@cankaya.bel.tr");
        m.supportAddress = QStringLiteral("destek@durv.com.tr");
        m.subject = subject;
        m.body = body;
        QByteArrayList contents;
        for (int i = 0; i < files; ++i) {
            // Attachments of 3000 and 3001 bytes, filled from (j*7 + i) & 0xff, so their bytes
            // differ.
            QByteArray data(3000 + i, '\0');
            for (int j = 0; j < data.size(); ++j)
                data[j] = char((j * 7 + i) & 0xff);
            // The file names hold a non-ASCII letter, which must not break the ASCII-only rule
            // checked below.
            const QString path = dir.filePath(QStringLiteral("ek-%1-ğ.bin").arg(i));
            QVERIFY(writeFile(path, data, 0600));
            m.attachments << path;
            contents << data;
        }
        QString error;
        // A fixed time makes the Date header checkable. On failure the message is empty and error
        // says why.
        const QByteArray msg = MimeBuilder::build(m, &error, QDateTime(QDate(2026, 3, 2), QTime(10, 5)));
        QVERIFY2(!msg.isEmpty(), qPrintable(error));

        // Every line ends with CR LF and stays within the limit of the
        // mail standard; nothing but ASCII travels.
        for (qsizetype i = 0; i < msg.size(); ++i) {
            QVERIFY(uchar(msg.at(i)) < 0x80);
            // Every LF must follow a CR, so no bare line end gets through.
            if (msg.at(i) == '\n')
                QVERIFY(i > 0 && msg.at(i - 1) == '\r');
        }
        // Splitting on LF leaves the CR on each line, so 999 here means at most 998 characters
        // before CR LF.
        for (const QByteArray &line : msg.split('\n'))
            QVERIFY(line.size() <= 999);

        const QByteArray from = headerValue(msg, "From");
        // From is the encoded display name, one space, then the address in angle brackets.
        QVERIFY(from.endsWith(" <evlendirme@cankaya.bel.tr>"));
        QCOMPARE(decodeWords(from.left(from.lastIndexOf(' '))),
                 (complaint ? QStringLiteral("PROJE(Ş):") : QStringLiteral("PROJE(İ):")) + m.institution);
        QCOMPARE(headerValue(msg, "To"), QByteArray("<destek@durv.com.tr>"));
        QCOMPARE(headerValue(msg, "Reply-To"), QByteArray("<destek@durv.com.tr>"));
        QString expectedSubject = subject;
        // A subject typed over lines is expected with each CR LF turned into a space.
        expectedSubject.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        QCOMPARE(decodeWords(headerValue(msg, "Subject")), expectedSubject);
        // A subject typed over lines cannot add a header of its own.
        QCOMPARE(headerValue(msg, "Bcc"), QByteArray("<missing>"));
        // Parsed as an RFC 2822 date and compared in UTC, so the zone offset written does not
        // matter.
        const QDateTime sent = QDateTime::fromString(QString::fromLatin1(headerValue(msg, "Date")), Qt::RFC2822Date);
        QCOMPARE(sent.toUTC(), QDateTime(QDate(2026, 3, 2), QTime(10, 5)).toUTC());
        QCOMPARE(msg.contains("multipart/mixed"), files > 0);
        QCOMPARE(int(msg.count("Content-Disposition: attachment")), files);
        // Each attachment must appear exactly as base64Lines lays it out, line breaks included.
        for (const QByteArray &c : contents)
            QVERIFY(msg.contains(MimeBuilder::base64Lines(c)));

        // The text travels with CR LF line ends whatever the box held.
        QString text = body;
        // CR LF first becomes LF, then any lone CR becomes LF, then each LF becomes CR LF. For
        // example, "a\rb\r\nc" becomes "a\r\nb\r\nc".
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        QVERIFY(msg.contains(MimeBuilder::base64Lines(text.toUtf8())));
    }

    void mimeRefuses_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("missingFile");
        // A LF in the sender, an empty support address and a missing attachment each make build
        // return nothing and fill in an error.
        QTest::newRow("sender smuggles a header") << "a@b.com\nBcc: c@d.com" << "destek@durv.com.tr" << false;
        QTest::newRow("support address empty") << "a@b.com" << "" << false;
        QTest::newRow("attachment gone") << "a@b.com" << "destek@durv.com.tr" << true;
    }
    void mimeRefuses()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, missingFile);
        SupportMail m;
        m.from = from;
        m.supportAddress = to;
        m.body = QStringLiteral("x");
        if (missingFile)
            m.attachments << QStringLiteral("/nonexistent/evl/ek.pdf");
        QString error;
        QVERIFY(MimeBuilder::build(m, &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }

    // ---- version exchange ----------------------------------------------

    void versionRequest_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QByteArray>("bytes");
        // The request is "VER", an empty line, the product and the version, each line ending in CR
        // LF.
        QTest::newRow("program") << "EVL" << "22.001" << QByteArray("VER\r\n\r\nEVL\r\n22.001\r\n");
        // The non-ASCII letter travels as one byte of the single-byte code page, not as UTF-8.
        QTest::newRow("code page") << "EVL" << "22.001-Ş" << QByteArray("VER\r\n\r\nEVL\r\n22.001-\xde\r\n");
        // An empty version still sends its own, empty, line.
        QTest::newRow("empty version") << "EVL" << "" << QByteArray("VER\r\n\r\nEVL\r\n\r\n");
    }
    void versionRequest()
    {
        QFETCH(QString, product);
        QFETCH(QString, version);
        QFETCH(QByteArray, bytes);
        QCOMPARE(versionprotocol::request(product, version), bytes);
    }

    void answerLines_data()
    {
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("ended");
        // A line holding only "@" ends the answer and is not returned.
        QTest::newRow("lines then end") << QByteArrayList{"22.002 hazir\r\nindirin\r\n@\r\n"}
                                        << QStringList{"22.002 hazir", "indirin"} << true;
        QTest::newRow("end at once") << QByteArrayList{"@\r\n"} << QStringList{} << true;
        // CR LF pairs and the end mark are split across chunks. The reader keeps a partial line
        // from one feed to the next.
        QTest::newRow("split anywhere") << QByteArrayList{"bir", "\r", "\niki\r\n@", "\r\n"}
                                        << QStringList{"bir", "iki"} << true;
        // A bare LF also ends a line.
        QTest::newRow("bare line feeds") << QByteArrayList{"a\nb\n@\n"} << QStringList{"a", "b"} << true;
        QTest::newRow("empty lines kept") << QByteArrayList{"a\r\n\r\nb\r\n@\r\n"} << QStringList{"a", "", "b"} << true;
        // Only a line that is exactly "@" ends the answer. "@ ", "x@y" and "@@" are ordinary
        // lines, so the answer stays open.
        QTest::newRow("at sign inside a line") << QByteArrayList{"@ \r\nx@y\r\n@@\r\n"}
                                               << QStringList{"@ ", "x@y", "@@"} << false;
        // Once the end is seen, later lines are dropped, even in the same chunk.
        QTest::newRow("nothing after the end") << QByteArrayList{"a\r\n@\r\nb\r\n", "c\r\n"} << QStringList{"a"} << true;
        QTest::newRow("windows-1254") << QByteArrayList{"\xde\xfd\xf0\xdd \xc7\xd6\xdc\r\n@\r\n"}
                                      << QStringList{"Şığİ ÇÖÜ"} << true;
        // An unended tail is held back, not returned, and the answer is not over.
        QTest::newRow("unended line waits") << QByteArrayList{"a\r\nyar"} << QStringList{"a"} << false;
    }
    void answerLines()
    {
        QFETCH(QByteArrayList, chunks);
        QFETCH(QStringList, lines);
        QFETCH(bool, ended);
        versionprotocol::LineReader r;
        QStringList got;
        for (const QByteArray &c : chunks)
            got += r.feed(c);
        QCOMPARE(got, lines);
        QCOMPARE(r.ended(), ended);
    }

    // Twenty chunks of 8192 bytes, 163840 in all, with no line end. The reader must stop with
    // overflow set and its buffer emptied rather than grow without end.
    void endlessLineEnds()
    {
        versionprotocol::LineReader r;
        const QByteArray chunk(8192, 'x');
        for (int i = 0; i < 20 && !r.ended(); ++i)
            r.feed(chunk);
        QVERIFY(r.ended());
        QVERIFY(r.overflowed());
        QVERIFY(r.pending().isEmpty());
    }

    void serverSetting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        // Without a port 1965 is used. Blanks around the text are trimmed, and the brackets of an
        // IPv6 host are removed.
        QTest::newRow("host only") << "ver.durv.com.tr" << true << "ver.durv.com.tr" << 1965;
        QTest::newRow("host and port") << " 127.0.0.1:4000 " << true << "127.0.0.1" << 4000;
        QTest::newRow("v6") << "[::1]:5000" << true << "::1" << 5000;
        QTest::newRow("empty") << "" << false << "" << 0;
        // Port 0, ports above 65535, non-numeric ports and blanks inside the text are all refused.
        QTest::newRow("port zero") << "h:0" << false << "" << 0;
        QTest::newRow("port too big") << "h:70000" << false << "" << 0;
        QTest::newRow("not a port") << "h:ab" << false << "" << 0;
        QTest::newRow("blank inside") << "a b:1" << false << "" << 0;
    }
    void serverSetting()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, host);
        QFETCH(int, port);
        // h and p are compared only when parsing succeeds.
        QString h;
        quint16 p = 0;
        QCOMPARE(versionprotocol::parseServer(text, &h, &p), ok);
        if (ok) {
            QCOMPARE(h, host);
            QCOMPARE(int(p), port);
        }
    }

    // ---- the updater's file ---------------------------------------------

    void updaterFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("state");
        using S = updater::FileState;
        // A regular file is usable unless the group or others may write it. 0755 passes, while
        // 0770 and 0707 each carry a write bit for someone else.
        QTest::newRow("missing") << "none" << 0 << int(S::Missing);
        QTest::newRow("owner only") << "file" << 0700 << int(S::Usable);
        QTest::newRow("readable by all") << "file" << 0755 << int(S::Usable);
        QTest::newRow("group may write") << "file" << 0770 << int(S::WritableByOthers);
        QTest::newRow("anyone may write") << "file" << 0707 << int(S::WritableByOthers);
        QTest::newRow("a folder") << "dir" << 0700 << int(S::NotRegularFile);
        // A symlink counts as not regular even when its target is a good 0700 file, so check does
        // not follow links.
        QTest::newRow("a link to a good file") << "link" << 0700 << int(S::NotRegularFile);
    }
    void updaterFile()
    {
        QFETCH(QString, kind);
        QFETCH(int, mode);
        QFETCH(int, state);
        QTemporaryDir dir;
        const QString path = dir.filePath(QLatin1String(updater::kFileName));
        if (kind == u"file") {
            QVERIFY(writeFile(path, "#!/bin/sh\n", mode_t(mode)));
        } else if (kind == u"dir") {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == u"link") {
            const QString target = dir.filePath(QStringLiteral("real"));
            QVERIFY(writeFile(target, "#!/bin/sh\n", mode_t(mode)));
            // On Unix QFile::link makes a symbolic link, here pointing at a 0700 file.
            QVERIFY(QFile::link(target, path));
        }
        QCOMPARE(int(updater::check(path)), state);
    }

    void updaterFolder()
    {
        QTemporaryDir base;
        // Made for its owner alone.
        const QString fresh = base.filePath(QStringLiteral("a/b/GUNCELLE"));
        // The missing parents a and b are made too. Only the last folder's mode is checked.
        QVERIFY(updater::prepareFolder(fresh));
        QCOMPARE(int(modeOf(fresh)), 0700);
        // A folder others could write to is closed first.
        const QString open = base.filePath(QStringLiteral("open"));
        QVERIFY(QDir().mkdir(open));
        QVERIFY(::chmod(QFile::encodeName(open).constData(), 0777) == 0);
        // An existing folder that anyone may write is narrowed to 0700, not refused.
        QVERIFY(updater::prepareFolder(open));
        QCOMPARE(int(modeOf(open)), 0700);
        // A link in the folder's place is not followed.
        const QString link = base.filePath(QStringLiteral("link"));
        // The link points at a real, owner-only folder, and is refused all the same, with an error
        // text.
        QVERIFY(QFile::link(fresh, link));
        QString error;
        QVERIFY(!updater::prepareFolder(link, &error));
        QVERIFY(!error.isEmpty());
    }

    void updaterArguments()
    {
        // A single trailing slash is added when missing and never doubled.
        QCOMPARE(updater::arguments("EVL", "/opt/evlendirme"), (QStringList{"EVL", "/opt/evlendirme/"}));
        QCOMPARE(updater::arguments("EVL", "/opt/evlendirme/"), (QStringList{"EVL", "/opt/evlendirme/"}));
        QVERIFY(updater::programFolder().endsWith(u'/'));
    }

    // ---- settings ---------------------------------------------------------

    void networkSettings_data()
    {
        QTest::addColumn<QString>("netsure");
        QTest::addColumn<int>("seconds");
        // An unset, non-numeric, zero or negative NETSURE falls back to 10 seconds. Blanks are
        // trimmed, and 86400 is capped at 300.
        QTest::newRow("unset") << "" << 10;
        QTest::newRow("three") << "3" << 3;
        QTest::newRow("blanks") << " 25 " << 25;
        QTest::newRow("not a number") << "on" << 10;
        QTest::newRow("zero") << "0" << 10;
        QTest::newRow("negative") << "-4" << 10;
        QTest::newRow("a day") << "86400" << 300;
    }
    void networkSettings()
    {
        QFETCH(QString, netsure);
        QFETCH(int, seconds);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("s.ini"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The value of MAILSRV has blanks around it, which load must trim. NETSURE is the last
        // key, and its value is appended below.
        f.write("MAILSRV= smtp://posta.durv.com.tr:587 \nMAILUSR=evl\nMAILPSW=gizli\nMAILTO=destek@durv.com.tr\n"
                "VERSRV=ver.durv.com.tr\nUPDURL=https://www.durv.com.tr/ftproot/DURVGUNCELLE\nNETSURE=");
        f.write(netsure.toUtf8() + "\n");
        f.close();
        const SettingsValues v = Settings(file).load();
        QCOMPARE(v.MAILSRV, QStringLiteral("smtp://posta.durv.com.tr:587"));
        QCOMPARE(v.MAILUSR, QStringLiteral("evl"));
        QCOMPARE(v.MAILPSW, QStringLiteral("gizli"));
        QCOMPARE(v.MAILTO, QStringLiteral("destek@durv.com.tr"));
        QCOMPARE(v.VERSRV, QStringLiteral("ver.durv.com.tr"));
        QCOMPARE(v.UPDURL, QStringLiteral("https://www.durv.com.tr/ftproot/DURVGUNCELLE"));
        QCOMPARE(v.netTimeoutSeconds(), seconds);
    }
};

QTEST_GUILESS_MAIN(TestVendorProtocol)
#include "tst_vendorprotocol.moc"
