// The support mail window against a real mail server on loopback: what
// arrives (read back by Python's mail parser), and every failure keeping
// what the clerk typed.
#include "AppCore.h"
#include "LoopbackServers.h"
#include "Messages.h"
#include "TFRMMAIL.h"
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTcpSocket>
#include <QtTest>
#include <deque>
#include <memory>

using namespace evl;
using namespace evl::test;

namespace {

// An office with its definitions read and the vendor's relay set.
struct Office {
    // Records every question asked and every message shown, so each test can compare the exact
    // list.
    RecordingMessages msg;
    // Holds the settings file and every attachment made by file().
    QTemporaryDir dir;
    std::unique_ptr<AppCore> core;
    std::unique_ptr<TFRMMAIL> w;
    // Paths the stubbed file picker returns, in order. An empty queue stands for a cancelled pick.
    std::deque<QString> picks;

    // limit becomes the NETSURE text in seconds. The session fields are set before the window is
    // made and shown.
    explicit Office(const QString &relay, int limit = 10)
    {
        core = std::make_unique<AppCore>(Settings(dir.filePath(QStringLiteral("s.ini"))), msg);
        Session &s = core->session;
        s.KURUM = QStringLiteral("ÇANKAYA BELEDİYESİ");
        s.EMAIL = QStringLiteral("evlendirme@cankaya.bel.tr");
        s.settings.MAILSRV = relay;
        s.settings.MAILTO = QStringLiteral("destek@durv.com.tr");
        s.settings.NETSURE = QString::number(limit);
        w = std::make_unique<TFRMMAIL>(*core);
        // Replaces the file dialog. Each call takes the front of picks, or returns an empty path
        // when none is left.
        w->pickFile = [this] {
            if (picks.empty())
                return QString();
            const QString f = picks.front();
            picks.pop_front();
            return f;
        };
        // attachmentsPerShowing shows that a new showing resets the attachments and the address
        // field.
        w->show();
    }
    // Returns the full path even when opening or writing failed.
    QString file(const QString &name, const QByteArray &data)
    {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(data);
        return f.fileName();
    }
    void type(const QString &subject, const QString &text)
    {
        w->EDKONU->setText(subject);
        w->MEMO->setPlainText(text);
    }
};

// Deterministic bytes: i=0 gives 7, i=1 gives 38, i=9 gives 286 & 0xff = 30. Because 31 is odd,
// any 256 consecutive indexes hit every byte value, NUL included.
QByteArray binary(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 31 + 7) & 0xff);
    return b;
}

// The parsed body may come back with CR LF line ends. Turning them into LF makes it comparable
// with the typed text.
QString normalised(QString s)
{
    return s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

class TestSupportMail : public QObject {
    Q_OBJECT
private slots:
    // Fails the whole run at once when python3 or its aiosmtpd module is missing, instead of in
    // every case.
    void initTestCase()
    {
        QVERIFY2(!python().isEmpty(), "python3 missing");
        QProcess p;
        p.start(python(), {"-c", "import aiosmtpd"});
        QVERIFY(p.waitForFinished(20000));
        QVERIFY2(p.exitCode() == 0, "python3-aiosmtpd missing: run tools/deps.sh");
    }

    // What the office typed is what the support desk reads.
    void delivered_data()
    {
        QTest::addColumn<bool>("complaint");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("files");
        // Turkish capitals and lower case letters in the body check that the text survives end to
        // end.
        QTest::newRow("request") << false << "Yazıcı ayarı" << "Beyanname sayfası kayıyor.\nİkinci satır: ĞÜŞİÖÇ ğüşıöç" << 0;
        QTest::newRow("complaint with files") << true << "Şikâyet" << "Ekteki dosyalara bakınız." << 3;
        // Even an empty subject must arrive as a Subject header, which has_subject checks.
        QTest::newRow("empty subject") << false << "" << "Konusuz ileti" << 1;
    }
    void delivered()
    {
        QFETCH(bool, complaint);
        QFETCH(QString, subject);
        QFETCH(QString, text);
        QFETCH(int, files);
        SmtpSink sink;
        QVERIFY(sink.start());
        Office o(sink.url());
        QCOMPARE(o.w->EDMAIL->text(), QStringLiteral("evlendirme@cankaya.bel.tr"));
        (complaint ? o.w->RDSIKAYET : o.w->RDISTEK)->setChecked(true);
        o.type(subject, text);
        QList<QPair<QString, QByteArray>> sent;
        const QStringList names{"görüntü.png", "rapor.pdf", "liste ğüş.txt"};
        // Each queued path is taken by the next addAttachment. The files are 5000, 6000 and 7000
        // bytes, and their names hold non-ASCII letters.
        for (int i = 0; i < files; ++i) {
            const QByteArray data = binary(5000 + 1000 * i);
            o.picks.push_back(o.file(names.at(i), data));
            o.w->addAttachment();
            sent << qMakePair(names.at(i), data);
        }
        QCOMPARE(o.w->attachments().size(), files);

        // The send completes before it returns. No message may be shown, and the dialog must close
        // as accepted.
        o.w->send();
        QVERIFY2(o.msg.all().isEmpty(), qPrintable(o.msg.all().join(" | ")));
        QCOMPARE(o.w->result(), int(QDialog::Accepted));
        QVERIFY(!o.w->isVisible());

        // The sink may store the message a moment after the dialog closes, so the count is polled.
        QTRY_COMPARE_WITH_TIMEOUT(sink.stored().size(), 1, 5000);
        const QJsonObject m = sink.message(0);
        // An empty defects list means Python's parser found the message well formed.
        QCOMPARE(m["defects"].toArray().size(), 0);
        QCOMPARE(m["mail_from"].toString(), QStringLiteral("evlendirme@cankaya.bel.tr"));
        QCOMPARE(m["rcpt_tos"].toArray(), QJsonArray{"destek@durv.com.tr"});
        QCOMPARE(m["from"]["name"].toString(),
                 (complaint ? QStringLiteral("PROJE(Ş):") : QStringLiteral("PROJE(İ):")) + "ÇANKAYA BELEDİYESİ");
        QCOMPARE(m["from"]["address"].toString(), QStringLiteral("evlendirme@cankaya.bel.tr"));
        QCOMPARE(m["reply_to"]["address"].toString(), QStringLiteral("destek@durv.com.tr"));
        QCOMPARE(m["to"]["address"].toString(), QStringLiteral("destek@durv.com.tr"));
        QVERIFY(m["has_subject"].toBool());
        QCOMPARE(m["subject"].toString(), subject);
        QCOMPARE(normalised(m["body"].toString()), text);
        const QJsonArray att = m["attachments"].toArray();
        QCOMPARE(att.size(), files);
        for (int i = 0; i < files; ++i) {
            QCOMPARE(att[i]["name"].toString(), sent[i].first);
            // The sink keeps attachment bytes as base64 in its JSON. They are decoded and compared
            // byte for byte with what was picked.
            QCOMPARE(QByteArray::fromBase64(att[i]["data"].toString().toLatin1()), sent[i].second);
        }
    }

    // A relay that requires STARTTLS gets it, with its certificate checked.
    void startTls()
    {
        QTemporaryDir certs;
        const QString cert = certs.filePath("cert.pem"), key = certs.filePath("key.pem");
        QProcess ssl;
        ssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days", "1",
                              "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        QVERIFY2(ssl.waitForFinished(30000) && ssl.exitCode() == 0, "openssl could not make a certificate");
        SmtpSink sink;
        QVERIFY(sink.start(cert, key));

        // An unknown certificate is refused: the mail is not sent.
        {
            // Without caFile the self-signed certificate is not trusted. The send must fail with
            // the one message and keep the text.
            Office o(sink.url());
            o.type("TLS", "sınama");
            o.w->send();
            QCOMPARE(o.msg.shown, QStringList{kMailSendFailed});
            QCOMPARE(o.w->MEMO->toPlainText(), QStringLiteral("sınama"));
        }
        Office o(sink.url());
        // Trusting exactly this certificate lets the same relay accept the mail, and the sink
        // records that TLS was used.
        o.w->caFile = cert;
        o.type("TLS", "sınama");
        o.w->send();
        QVERIFY2(o.msg.all().isEmpty(), qPrintable(o.msg.all().join(" | ")));
        QTRY_COMPARE_WITH_TIMEOUT(sink.stored().size(), 1, 5000);
        QVERIFY(sink.message(0)["tls"].toBool());
        QCOMPARE(normalised(sink.message(0)["body"].toString()), QStringLiteral("sınama"));
    }

    // Every failure says the one message, within the time limit, and the
    // window keeps everything the clerk typed.
    void failureKeepsEverything_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("nobody listens") << "closed";
        QTest::newRow("relay never answers") << "silent";
        QTest::newRow("no relay configured") << "unset";
        QTest::newRow("relay is no mail URL") << "http";
        QTest::newRow("no support address") << "noto";
        QTest::newRow("sender address unusable") << "badfrom";
        QTest::newRow("attachment removed") << "gone";
        QTest::newRow("relay refuses the recipient") << "refused";
    }
    void failureKeepsEverything()
    {
        QFETCH(QString, kind);
        QTcpServer silent;
        QList<QTcpSocket *> held;
        // Rows that do not replace it send to a loopback port nobody listens on.
        QString relay = QStringLiteral("smtp://127.0.0.1:%1").arg(freePort());
        SmtpSink sink;
        if (kind == u"refused") {
            QVERIFY(sink.start());
            // A real sink; this row's expectation rests on it refusing the recipient set below.
            relay = sink.url();
        } else if (kind == u"silent") {
            QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
            // Accepts and holds the connection without a greeting.
            connect(&silent, &QTcpServer::newConnection, this, [&] { held << silent.nextPendingConnection(); });
            // The listener accepts but never greets, so the client can only give up through its
            // time limit.
            relay = QStringLiteral("smtp://127.0.0.1:%1").arg(silent.serverPort());
        } else if (kind == u"unset") {
            relay.clear();
        } else if (kind == u"http") {
            relay = QStringLiteral("http://127.0.0.1:1/");
        }
        // Two seconds, so the bound below is (2 + 3) × 1000 = 5000 ms.
        const int limit = 2;
        Office o(relay, limit);
        if (kind == u"noto")
            o.core->session.settings.MAILTO.clear();
        if (kind == u"refused")
            o.core->session.settings.MAILTO = QStringLiteral("reddet@durv.com.tr");
        o.w->RDSIKAYET->setChecked(true);
        if (kind == u"badfrom")
            o.w->EDMAIL->setText(QStringLiteral("Ali <ali@ornek.com>"));
        o.type("Konu", "Metin\nikinci satır");
        const QString ek = o.file("ek.txt", "ek");
        o.picks.push_back(ek);
        o.w->addAttachment();
        // The attachment is accepted first and removed afterwards, so the failure comes only when
        // the mail is built.
        if (kind == u"gone")
            QVERIFY(QFile::remove(ek));
        // Taken after the badfrom change, so that row checks the unusable address is kept as
        // typed.
        const QString mailBefore = o.w->EDMAIL->text();

        QElapsedTimer t;
        t.start();
        o.w->send();
        const qint64 took = t.elapsed();
        QCOMPARE(o.msg.shown, QStringList{kMailSendFailed});
        // The limit holds, with room for a slow machine.
        QVERIFY2(took < (limit + 3) * 1000, qPrintable(QString::number(took)));
        if (kind == u"silent")
            QVERIFY2(took >= limit * 1000 - 100, qPrintable(QString::number(took)));
        QVERIFY(o.w->isVisible());
        QVERIFY(o.w->RDSIKAYET->isChecked());
        QCOMPARE(o.w->EDMAIL->text(), mailBefore);
        QCOMPARE(o.w->EDKONU->text(), QStringLiteral("Konu"));
        QCOMPARE(o.w->MEMO->toPlainText(), QStringLiteral("Metin\nikinci satır"));
        QCOMPARE(o.w->attachments(), QStringList{ek});
        // The attachment field lists each path with a leading semicolon.
        QCOMPARE(o.w->EDEK->text(), ";" + ek);
        QCOMPARE(sink.stored().size(), 0);
        qDeleteAll(held);
    }

    // The two checks before sending, each with the cursor where it is due.
    void checksBeforeSending_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no address") << "" << "metin" << kMailNoAddress << "EDMAIL";
        QTest::newRow("only blanks") << "   " << "metin" << kMailNoAddress << "EDMAIL";
        QTest::newRow("no text") << "a@b.com" << "" << kMailNoText << "MEMO";
    }
    void checksBeforeSending()
    {
        QFETCH(QString, address);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // The relay has no listener, so both checks must stop the send before any connection is
        // tried.
        Office o(QStringLiteral("smtp://127.0.0.1:%1").arg(freePort()));
        // Activates the window so that focus changes show in QApplication::focusWidget.
        o.w->activateWindow();
        o.w->EDMAIL->setText(address);
        o.w->MEMO->setPlainText(text);
        // Focus starts on the subject, so a match proves send moved it to the field in question.
        o.w->EDKONU->setFocus();
        o.w->send();
        QCOMPARE(o.msg.shown, QStringList{message});
        // The focus change may only take effect through the event loop, so it is polled.
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
        QVERIFY(o.w->isVisible());
    }

    // Three files at most in one showing; the next showing starts over,
    // with the institution's address again and the rest as typed.
    void attachmentsPerShowing()
    {
        // An empty relay; this test never sends.
        Office o{QString()};
        for (int i = 0; i < 3; ++i) {
            o.picks.push_back(o.file(QStringLiteral("f%1").arg(i), "x"));
            o.w->addAttachment();
        }
        o.picks.push_back(o.file(QStringLiteral("f3"), "x"));
        // The fourth pick is refused with its message, and the three files already added stay.
        o.w->addAttachment();
        QCOMPARE(o.msg.shown, QStringList{kMailTooManyFiles});
        QCOMPARE(o.w->attachments().size(), 3);
        QCOMPARE(o.w->EDEK->text(), QStringLiteral(";%1;%2;%3").arg(o.dir.filePath("f0"), o.dir.filePath("f1"), o.dir.filePath("f2")));

        // A cancelled pick changes nothing.
        o.msg.clear();
        // With no queued paths, the pick at 597 returns empty, which is a cancel.
        o.picks.clear();
        o.w->EDMAIL->setText(QStringLiteral("baska@ornek.com"));
        o.w->RDSIKAYET->setChecked(true);
        o.type("konu", "metin");
        // Hiding and showing again starts a new showing. The attachments and their field are
        // emptied and the address returns to the institution's, while the type, subject and text
        // stay.
        o.w->hide();
        o.w->show();
        QCOMPARE(o.w->attachments().size(), 0);
        QVERIFY(o.w->EDEK->text().isEmpty());
        QCOMPARE(o.w->EDMAIL->text(), QStringLiteral("evlendirme@cankaya.bel.tr"));
        QVERIFY(o.w->RDSIKAYET->isChecked());
        QCOMPARE(o.w->EDKONU->text(), QStringLiteral("konu"));
        QCOMPARE(o.w->MEMO->toPlainText(), QStringLiteral("metin"));
        o.w->addAttachment();
        QCOMPARE(o.w->attachments().size(), 0);
        // Three new files fit again, so the limit counts per showing, not per window.
        for (int i = 0; i < 3; ++i) {
            o.picks.push_back(o.file(QStringLiteral("g%1").arg(i), "x"));
            o.w->addAttachment();
        }
        QCOMPARE(o.w->attachments().size(), 3);
        QVERIFY(o.msg.all().isEmpty());
    }
};

QTEST_MAIN(TestSupportMail)
#include "tst_supportmail.moc"
