/*
 * Shows the program's version and streams what a version server says about it into a read-only
 * text area. Each showing that is not spontaneous clears the text and starts a VersionQuery, whose
 * lineReceived signal appends each line as it arrives. done aborts the query on every way out, and
 * Güncelle aborts it, calls onUpdate and closes with result 0.
 */
#include "TFRMVERBILGI.h"
#include "AppCore.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

namespace evl {

// The query is a child of the dialog and is deleted with it.
TFRMVERBILGI::TFRMVERBILGI(AppCore &core, QWidget *parent) : QDialog(parent), m_core(core), m_query(new VersionQuery(this))
{
    setObjectName(QStringLiteral("TFRMVERBILGI"));
    setWindowTitle(QStringLiteral("VERSİYON BİLGİSİ"));

    auto *group = new QGroupBox(QStringLiteral("Versiyon Bilgisi"), this);
    auto *caption = new QLabel(QStringLiteral("Versiyon:"), group);
    LBLVER = new QLabel(group);
    LBLVER->setObjectName(QStringLiteral("LBLVER"));
    LBLVER->setAccessibleName(QStringLiteral("Versiyon"));
    caption->setBuddy(LBLVER);
    QFont bold = LBLVER->font();
    bold.setBold(true);
    LBLVER->setFont(bold);
    auto *gh = new QHBoxLayout(group);
    gh->addWidget(caption);
    gh->addWidget(LBLVER);
    gh->addStretch(1);

    MEMO = new QPlainTextEdit(this);
    MEMO->setObjectName(QStringLiteral("MEMO"));
    MEMO->setReadOnly(true);
    MEMO->setFont(bold);
    MEMO->setAccessibleName(QStringLiteral("Versiyon Bilgisi"));

    BTNGUNCELLE = new QPushButton(QStringLiteral("Güncelle"), this);
    BTNCIKIS = new QPushButton(QStringLiteral("ESC-Çıkış"), this);
    BTNGUNCELLE->setAutoDefault(false);
    BTNCIKIS->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BTNGUNCELLE);
    buttons->addWidget(BTNCIKIS);

    auto *v = new QVBoxLayout(this);
    v->addWidget(group);
    v->addWidget(MEMO, 1);
    v->addLayout(buttons);
    resize(480, 360);

    // Lines appear one at a time while the query is still running.
    connect(m_query, &VersionQuery::lineReceived, MEMO, &QPlainTextEdit::appendPlainText);
    connect(BTNCIKIS, &QPushButton::clicked, this, &QDialog::reject);
    // The query is stopped before onUpdate runs. The second abort inside done does nothing,
    // because finish ignores a query that is no longer running.
    connect(BTNGUNCELLE, &QPushButton::clicked, this, [this] {
        m_query->abort();
        if (onUpdate)
            onUpdate();
        done(0);
    });
}

TFRMVERBILGI::~TFRMVERBILGI() = default;

void TFRMVERBILGI::setVersion(const QString &version)
{
    LBLVER->setText(version);
}

QString TFRMVERBILGI::version() const
{
    return LBLVER->text();
}

void TFRMVERBILGI::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A window restored from the task bar is the same showing.
    if (e->spontaneous())
        return;
    // Every showing asks again; the wait never holds the window: Esc and
    // "ESC-Çıkış" work while the server is silent.
    MEMO->clear();
    const SettingsValues &s = m_core.session.settings;
    m_query->setTimeoutSeconds(s.netTimeoutSeconds());
    // With no server set, the text stays empty and no query starts.
    if (s.VERSRV.trimmed().isEmpty())
        return;
    // version() reads LBLVER, so setVersion has to be called before the window is shown for the
    // server to get the right version.
    m_query->start(s.VERSRV, QString::fromLatin1(versionprotocol::kProductCode), version());
}

void TFRMVERBILGI::done(int r)
{
    // Esc, ESC-Çıkış and Güncelle all end here, so no query keeps running behind a closed window.
    m_query->abort();
    QDialog::done(r);
}

} // namespace evl
