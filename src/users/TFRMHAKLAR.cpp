/*
 * Edits the four right flags of one user's right row. prepare reads the row through UserStore and
 * sets the radio pairs, and kayit writes them back with saveRight. The window ends through finish
 * with 1 after a save and 0 after the cancel. kayit saves under the user number and code that
 * prepare remembered, so prepare must run before exec; execFor does both, and it returns 0 without
 * showing the window when the row cannot be read.
 */
#include "TFRMHAKLAR.h"
#include "AppCore.h"
#include "Messages.h"
#include "UserRules.h"
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace evl {

namespace {
// Captions and column names share an index: entry i of each belongs to the same radio pair.
const char *kGroupCaptions[4] = {"Giriş Yetkisi", "Kayıt Yetkisi", "Değişiklik Yetkisi", "Silme Yetkisi"};
const char *kColumns[4] = {"RIGHTS.G", "RIGHTS.K", "RIGHTS.D", "RIGHTS.S"};
} // namespace

TFRMHAKLAR::TFRMHAKLAR(AppCore &core, QWidget *parent) : GuardedDialog(parent), m_core(core)
{
    setObjectName(QStringLiteral("TFRMHAKLAR"));
    setWindowTitle(QStringLiteral("KULLANICI YETKİLERİ"));

    auto *heading = new QLabel(QStringLiteral("Yetkiler"), this);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    auto *grid = new QGridLayout;
    // Groups go two per row: i=0 at (0,0), 1 at (0,1), 2 at (1,0), 3 at (1,1).
    for (int i = 0; i < 4; ++i) {
        const QString caption = QString::fromUtf8(kGroupCaptions[i]);
        auto *g = new QGroupBox(caption, this);
        g->setAccessibleName(caption);
        g->setAccessibleDescription(QLatin1String(kColumns[i]));
        evet[i] = new QRadioButton(QStringLiteral("Evet"), g);
        hayir[i] = new QRadioButton(QStringLiteral("Hayır"), g);
        evet[i]->setAccessibleDescription(QLatin1String(kColumns[i]));
        hayir[i]->setAccessibleDescription(QLatin1String(kColumns[i]));
        // Each box has its own button group, so each Evet/Hayır pair is kept apart from the other
        // three pairs.
        auto *bg = new QButtonGroup(g);
        bg->addButton(evet[i]);
        bg->addButton(hayir[i]);
        auto *h = new QHBoxLayout(g);
        h->addWidget(evet[i]);
        h->addWidget(hayir[i]);
        grid->addWidget(g, i / 2, i % 2);
    }
    BTNKAYIT = userparts::button(QStringLiteral("F5-Kayıt"), QStringLiteral("BTNKAYIT"), this);
    BTNIPTAL = userparts::button(QStringLiteral("F6-İptal"), QStringLiteral("BTNIPTAL"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BTNKAYIT);
    buttons->addWidget(BTNIPTAL);
    auto *v = new QVBoxLayout(this);
    v->addWidget(heading);
    v->addLayout(grid);
    v->addLayout(buttons);

    connect(BTNKAYIT, &QPushButton::clicked, this, &TFRMHAKLAR::kayit);
    connect(BTNIPTAL, &QPushButton::clicked, this, &TFRMHAKLAR::iptal);
    // The save and cancel actions go to setFunctionKeys in the same order as the two buttons.
    setFunctionKeys([this] { kayit(); }, [this] { iptal(); });
}

bool TFRMHAKLAR::prepare(int hno, const QString &kod)
{
    m_hno = hno;
    m_kod = kod;
    UserStore store(m_core.db);
    const std::optional<RightRow> it = store.right(hno, kod);
    if (!it) {
        // Deleted at another desk since the grid was read, or not readable.
        m_core.messages.show(QString::fromUtf8(kRightNotSaved) + u'\r'
                             + (store.error().isEmpty() ? QStringLiteral("%1 numaralı yetki satırı bulunamadı.").arg(kod)
                                                        : store.error()));
        return false;
    }
    // The flags are in the same G, K, D, S order as the radio arrays and kColumns.
    const QString flags[4] = {it->G, it->K, it->D, it->S};
    for (int i = 0; i < 4; ++i) {
        // A flag that is neither leaves both choices empty until one is made.
        evet[i]->setAutoExclusive(false);
        hayir[i]->setAutoExclusive(false);
        // Only "E" checks Evet and only "H" checks Hayır. Auto-exclusivity is off for these two
        // calls and back on after them.
        evet[i]->setChecked(flags[i] == u"E");
        hayir[i]->setChecked(flags[i] == u"H");
        evet[i]->setAutoExclusive(true);
        hayir[i]->setAutoExclusive(true);
    }
    userparts::centreOnParent(this);
    evet[0]->setFocus();
    return true;
}

int TFRMHAKLAR::execFor(int hno, const QString &kod)
{
    if (!prepare(hno, kod))
        return 0;
    return exec();
}

void TFRMHAKLAR::kayit()
{
    RightRow r;
    r.KOD = m_kod;
    QString *flags[4] = {&r.G, &r.K, &r.D, &r.S};
    for (int i = 0; i < 4; ++i)
        *flags[i] = evet[i]->isChecked() ? QStringLiteral("E") : QStringLiteral("H");
    UserStore store(m_core.db);
    if (!store.saveRight(m_hno, r)) {
        m_core.messages.show(QString::fromUtf8(kRightNotSaved) + u'\r' + store.error());
        return;
    }
    finish(1);
}

void TFRMHAKLAR::iptal()
{
    finish(0);
}

} // namespace evl
