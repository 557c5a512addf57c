/*
 * Builds and runs the support mail dialog, with a kind choice, the sender's address, a subject, up
 * to three attachments and a free text. Each showing that is not spontaneous clears the
 * attachments and fills the address from the session. send validates the address and the text,
 * then gathers the mail through mail() and the relay through server(). It builds the MIME text
 * with MimeBuilder and hands it to MailSender::send, which waits on a local event loop. m_sending
 * blocks a second send and reject during that wait. Success accepts the dialog; failure shows one
 * message and logs the reason.
 */
#include "TFRMMAIL.h"
#include "AppCore.h"
#include "MailMessage.h"
#include "Messages.h"
#include <QButtonGroup>
#include <QDebug>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace evl {

TFRMMAIL::TFRMMAIL(AppCore &core, QWidget *parent) : QDialog(parent), m_core(core)
{
    setObjectName(QStringLiteral("TFRMMAIL"));
    setWindowTitle(QStringLiteral("İSTEK ve ŞİKAYET KUTUSU"));
    // Because pickFile is a replaceable member, addAttachment needs no real file dialog.
    pickFile = [this] { return QFileDialog::getOpenFileName(this); };

    auto *heading = new QLabel(QStringLiteral("İSTEK ve ŞİKAYET KUTUSU"), this);
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setPointSize(hf.pointSize() + 4);
    heading->setFont(hf);
    heading->setAlignment(Qt::AlignCenter);
    auto *intro = new QLabel(QStringLiteral("Değerli Müşterimiz;\n"
                                            "DURV Yazılım eleştiri ve önerilerinizle sizlere daha kaliteli hizmet sunabilecektir.\n"
                                            "İlginize Teşekkür ederiz."),
                             this);
    intro->setWordWrap(true);

    auto *kind = new QGroupBox(QStringLiteral("Mail Türü"), this);
    RDISTEK = new QRadioButton(QStringLiteral("İstek"), kind);
    RDSIKAYET = new QRadioButton(QStringLiteral("Şikayet"), kind);
    // İstek is checked from the start, so one of the two buttons is always on when mail() reads
    // them.
    RDISTEK->setChecked(true);
    auto *kindGroup = new QButtonGroup(this);
    kindGroup->addButton(RDISTEK);
    kindGroup->addButton(RDSIKAYET);
    auto *kh = new QHBoxLayout(kind);
    kh->addWidget(RDISTEK);
    kh->addWidget(RDSIKAYET);
    kh->addStretch(1);

    auto *info = new QGroupBox(QStringLiteral("Bilgiler"), this);
    EDMAIL = new QLineEdit(info);
    EDMAIL->setObjectName(QStringLiteral("EDMAIL"));
    // Sixty characters, the same cut showEvent applies when it copies the session address.
    EDMAIL->setMaxLength(60);
    EDMAIL->setAccessibleName(QStringLiteral("Mail Adresiniz"));
    EDKONU = new QLineEdit(info);
    EDKONU->setObjectName(QStringLiteral("EDKONU"));
    EDKONU->setAccessibleName(QStringLiteral("Konu"));
    EDEK = new QLineEdit(info);
    EDEK->setObjectName(QStringLiteral("EDEK"));
    // Read-only: the field only lists what addAttachment has added.
    EDEK->setReadOnly(true);
    EDEK->setAccessibleName(QStringLiteral("Dosya Eki"));
    BTNEK = new QToolButton(info);
    BTNEK->setObjectName(QStringLiteral("BTNEK"));
    BTNEK->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    BTNEK->setAccessibleName(QStringLiteral("Dosya Eki Seç"));
    BTNEK->setToolTip(QStringLiteral("Dosya Eki"));
    auto *attachRow = new QHBoxLayout;
    attachRow->addWidget(EDEK, 1);
    attachRow->addWidget(BTNEK);
    auto *form = new QFormLayout(info);
    form->addRow(QStringLiteral("Mail Adresiniz"), EDMAIL);
    form->addRow(QStringLiteral("Konu"), EDKONU);
    form->addRow(QStringLiteral("Dosya Eki"), attachRow);

    auto *textBox = new QGroupBox(QStringLiteral("Açıklamalar"), this);
    MEMO = new QPlainTextEdit(textBox);
    MEMO->setObjectName(QStringLiteral("MEMO"));
    MEMO->setAccessibleName(QStringLiteral("Açıklamalar"));
    MEMO->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont bold = MEMO->font();
    bold.setBold(true);
    MEMO->setFont(bold);
    auto *tv = new QVBoxLayout(textBox);
    tv->addWidget(MEMO);

    BTNGONDER = new QPushButton(QStringLiteral("Gönder"), this);
    BTNIPTAL = new QPushButton(QStringLiteral("İptal"), this);
    // With auto-default off, Enter in a line edit presses neither button.
    BTNGONDER->setAutoDefault(false);
    BTNIPTAL->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BTNGONDER);
    buttons->addWidget(BTNIPTAL);

    auto *v = new QVBoxLayout(this);
    v->addWidget(heading);
    v->addWidget(intro);
    v->addWidget(kind);
    v->addWidget(info);
    // Stretch factor 1 gives any extra height to the text box.
    v->addWidget(textBox, 1);
    v->addLayout(buttons);
    resize(560, 520);

    connect(BTNEK, &QToolButton::clicked, this, &TFRMMAIL::addAttachment);
    connect(BTNGONDER, &QPushButton::clicked, this, &TFRMMAIL::send);
    // İptal goes through the reject override, which refuses to close during a send.
    connect(BTNIPTAL, &QPushButton::clicked, this, &QDialog::reject);
}

TFRMMAIL::~TFRMMAIL() = default;

void TFRMMAIL::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A window restored from the task bar is the same showing.
    if (e->spontaneous())
        return;
    // Each showing starts without files and with the institution's
    // address; kind, subject and text stay as typed.
    m_files.clear();
    EDEK->clear();
    // left(60) matches the field's maximum length.
    EDMAIL->setText(m_core.session.EMAIL.left(60));
    EDMAIL->setFocus();
}

void TFRMMAIL::reject()
{
    // Esc and İptal both arrive here; during a send the call is dropped, not deferred.
    if (!m_sending)
        QDialog::reject();
}

void TFRMMAIL::addAttachment()
{
    // A fourth click shows the message and opens no file dialog.
    if (m_files.size() >= 3) {
        m_core.messages.show(QString::fromUtf8(kMailTooManyFiles));
        return;
    }
    // An unset pickFile counts as a cancelled choice.
    const QString file = pickFile ? pickFile() : QString();
    if (file.isEmpty())
        return;
    m_files << file;
    EDEK->setText(EDEK->text() + u';' + file);
}

SupportMail TFRMMAIL::mail() const
{
    SupportMail m;
    // Only the Şikayet button is read; İstek is the other state.
    m.complaint = RDSIKAYET->isChecked();
    m.institution = m_core.session.KURUM;
    m.from = EDMAIL->text().trimmed();
    // The support address is trimmed; if it is empty after trimming, send does not try to mail.
    m.supportAddress = m_core.session.settings.MAILTO.trimmed();
    m.subject = EDKONU->text();
    m.body = MEMO->toPlainText();
    m.attachments = m_files;
    return m;
}

MailServer TFRMMAIL::server() const
{
    const SettingsValues &s = m_core.session.settings;
    MailServer srv;
    srv.url = s.MAILSRV;
    srv.user = s.MAILUSR;
    srv.password = s.MAILPSW;
    srv.timeoutSeconds = s.netTimeoutSeconds();
    srv.caFile = caFile;
    return srv;
}

void TFRMMAIL::send()
{
    // A call that arrives while the blocking send is running returns at once.
    if (m_sending)
        return;
    // The address only has to be non-empty after trimming; its form is not checked here.
    if (EDMAIL->text().trimmed().isEmpty()) {
        m_core.messages.show(QString::fromUtf8(kMailNoAddress));
        EDMAIL->setFocus();
        return;
    }
    // The text is not trimmed, so a single space passes this check.
    if (MEMO->toPlainText().isEmpty()) {
        m_core.messages.show(QString::fromUtf8(kMailNoText));
        MEMO->setFocus();
        return;
    }
    const SupportMail m = mail();
    const MailServer srv = server();
    QString error;
    bool ok = false;
    // Mail is attempted only with a relay and a support address; otherwise ok stays false and the
    // failure branch below reports it.
    if (srv.configured() && !m.supportAddress.isEmpty()) {
        const QByteArray text = MimeBuilder::build(m, &error);
        // An empty build result counts as a failure, with whatever error holds.
        if (!text.isEmpty()) {
            // The flag and the disabled button cover the whole blocking send and are restored
            // whether it succeeds or not.
            m_sending = true;
            BTNGONDER->setEnabled(false);
            ok = MailSender::send(srv, m.from, {m.supportAddress}, text, &error);
            BTNGONDER->setEnabled(true);
            m_sending = false;
        }
    }
    if (!ok) {
        // The clerk reads one message for every failure; the reason goes to
        // the program's error output for whoever looks after the desk.
        if (!srv.configured() || m.supportAddress.isEmpty())
            error = QStringLiteral("MAILSRV veya MAILTO ayarı boş.");
        qWarning("Destek postası gönderilemedi: %s", qPrintable(error));
        m_core.messages.show(QString::fromUtf8(kMailSendFailed));
        return;
    }
    // The dialog closes only after the relay has accepted the mail.
    accept();
}

} // namespace evl
