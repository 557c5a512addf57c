/*
 * Shows an identity-query reply as read-only boxes in two groups, identity and address, with a
 * bold message line below them. Every box is named after the reply field it shows and is kept in
 * m_fields under that name. setReply() fills each registered box from reply.field() and the
 * message from addressMessage, and clears the accepted mark. "F5-Aktar" and "F6-Vazgeç", as
 * buttons or keys, set m_accepted before closing, so callers check isAccepted() and read
 * fieldText() after exec().
 */
#include "TFRMNONAY.h"
#include "NviReply.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace evl {

TFRMNONAY::TFRMNONAY(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("TCK Sorgu Sonucu"));
    setObjectName(QStringLiteral("TFRMNONAY"));

    // One grid line: a caption, then one or two reply field names.
    struct Row { const char *caption; QStringList fields; };
    auto group = [this](const char *title, const std::vector<Row> &rows) {
        auto *g = new QGroupBox(QString::fromUtf8(title), this);
        auto *grid = new QGridLayout(g);
        int r = 0;
        for (const Row &row : rows) {
            const QString cap = QString::fromUtf8(row.caption);
            grid->addWidget(new QLabel(cap, g), r, 0);
            int c = 1;
            for (const QString &f : row.fields) {
                auto *e = new QLineEdit(g);
                e->setReadOnly(true);
                e->setObjectName(f);
                // Both boxes of a two-field row share the trimmed caption as their accessible
                // name.
                e->setAccessibleName(cap.trimmed());
                // insert() replaces an entry with the same name, so each field name must be unique
                // to stay reachable through fieldText() and setReply().
                m_fields.insert(f, e);
                // A lone field spans two columns to line up with paired rows. For example, STDTAR
                // fills columns 1–2, while STAD and STSOYAD take columns 1 and 2.
                grid->addWidget(e, r, c++, 1, row.fields.size() == 1 ? 2 : 1);
            }
            ++r;
        }
        return g;
    };
    auto *id = group("KİMLİK BİLGİLERİ",
                     {{" T.C.Kimlik No", {"STTCK"}},
                      {" Adı Soyadı", {"STAD", "STSOYAD"}},
                      {" Baba Adı", {"STBABA"}},
                      {" Ana Adı", {"STANA"}},
                      {" Doğum Tarihi", {"STDTAR"}},
                      {" Cinsiyeti / Medeni Hal", {"STCINS", "STMHAL"}},
                      {" Doğum Yeri", {"STDYER"}},
                      {" Aile / Birey Sıra No", {"STAILE", "STBIREY"}},
                      {" Mahalle/Köy", {"STMAHKOY"}},
                      {" Cilt No", {"STCILT"}},
                      {" İli / İlkodu", {"STIL", "STILKD"}},
                      {" İlçesi / İlçe Kodu", {"STILCE", "STILCEKD"}}});
    auto *ad = group("ADRES BİLGİLERİ",
                     {{" İli", {"STIKIL", "STIKILKOD"}},
                      {" İlçesi", {"STIKILCE", "STIKILCEKOD"}},
                      {" Belde", {"STIKBEL", "STIKBELKOD"}},
                      {" Köy", {"STIKKOY"}},
                      {" Mahalle", {"STIKMAH", "STIKMAHKOD"}},
                      {" Cadde/Sokak", {"STIKCSOK", "STIKCSKOD"}},
                      {" Dış Kapı / İç Kapı No", {"STDKAPI", "STICKAPI"}}});
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("LHATA"));
    m_message->setWordWrap(true);
    QFont f = m_message->font();
    f.setBold(true);
    m_message->setFont(f);

    auto *ok = new QPushButton(QStringLiteral("F5-Aktar"), this);
    auto *no = new QPushButton(QStringLiteral("F6-Vazgeç"), this);
    ok->setAutoDefault(false);
    no->setAutoDefault(false);
    // The mark is set here because closing by Esc goes through reject() directly and leaves
    // m_accepted as setReply() or resetResult() left it, which is false.
    auto accept_ = [this] { m_accepted = true; accept(); };
    auto reject_ = [this] { m_accepted = false; reject(); };
    connect(ok, &QPushButton::clicked, this, accept_);
    connect(no, &QPushButton::clicked, this, reject_);
    // F5 and F6 work anywhere inside this dialog, the same as the two buttons.
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this, accept_);
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this, reject_);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addStretch();
    buttons->addWidget(no);
    auto *main = new QVBoxLayout(this);
    main->addWidget(id);
    main->addWidget(ad);
    main->addWidget(m_message);
    main->addLayout(buttons);
}

void TFRMNONAY::setReply(const NviReply &reply)
{
    m_accepted = false;
    // Every registered box is rewritten on each call, so no text from an earlier reply stays
    // behind.
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
        it.value()->setText(reply.field(it.key()));
    m_message->setText(reply.addressMessage);
}

QString TFRMNONAY::fieldText(const QString &name) const
{
    // An unregistered name finds no box and gives an empty string.
    const QLineEdit *e = m_fields.value(name);
    return e ? e->text() : QString();
}

QString TFRMNONAY::messageLine() const
{
    return m_message->text();
}

} // namespace evl
