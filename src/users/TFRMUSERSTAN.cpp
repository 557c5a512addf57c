/*
 * Lists the program's users and the rights of the selected one. Every change goes through three
 * child dialogs built once: TFRMUSER for adding and changing users, TFRMSIFRE for re-entering the
 * password, and TFRMHAKLAR for one right. Selecting a user reloads the rights grid. After each
 * child dialog, the affected list is read again from UserStore and the earlier choice is
 * reselected where it is still listed. The F2, F4 and F10 actions depend on the buttons that
 * prepare enables from userScreenRights, and execScreen empties both lists when the screen closes.
 */
#include "TFRMUSERSTAN.h"
#include "AppCore.h"
#include "Messages.h"
#include "Passwords.h"
#include "TFRMHAKLAR.h"
#include "TFRMSIFRE.h"
#include "TFRMUSER.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace evl {

namespace {

QTableWidget *grid(const QStringList &headers, const QString &name, QWidget *parent)
{
    // The table starts with no rows and one column per header.
    auto *g = new QTableWidget(0, headers.size(), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(headers);
    // Read-only, whole-row, one-row selection, hidden row numbers, 22-pixel rows, and a last
    // column that takes the spare width.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(22);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QTableWidgetItem *cell(const QString &text)
{
    auto *i = new QTableWidgetItem(text);
    // The cell is selectable and enabled but has no editable flag.
    i->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return i;
}

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TFRMUSERSTAN::TFRMUSERSTAN(AppCore &core, QWidget *parent) : GuardedDialog(parent), m_core(core)
{
    setObjectName(QStringLiteral("TFRMUSERSTAN"));
    setWindowTitle(QStringLiteral("KULLANICI VE YETKİ TANIMLARI"));

    GRDUSERS = grid({QStringLiteral("Kullanıcı Adı"), QStringLiteral("Açıklama")}, QStringLiteral("GRDUSERS"), this);
    GRDUSERS->setAccessibleName(QStringLiteral("KULLANICI LİSTESİ"));
    GRDUSERS->setColumnWidth(0, 110);
    GRDRIGHTS = grid({QStringLiteral("Bölümler"), QStringLiteral("Giriş"), QStringLiteral("Kayıt"), QStringLiteral("Değiş"),
                      QStringLiteral("Silme")},
                     QStringLiteral("GRDRIGHTS"), this);
    GRDRIGHTS->setAccessibleName(QStringLiteral("YETKİLER"));
    GRDRIGHTS->setColumnWidth(0, 200);
    for (int c = 1; c < 5; ++c)
        GRDRIGHTS->setColumnWidth(c, 55);
    // With its widths fixed at 200 + 4 × 55 = 420 pixels, the rights grid keeps its last column at
    // 55 instead of stretching it.
    GRDRIGHTS->horizontalHeader()->setStretchLastSection(false);

    BTNYENI = userparts::button(QStringLiteral("F2-Yeni"), QStringLiteral("BTNYENI"), this);
    BTNDEGIS = userparts::button(QStringLiteral("F4-Değiştir"), QStringLiteral("BTNDEGIS"), this);
    BTNSIL = userparts::button(QStringLiteral("F10-Sil"), QStringLiteral("BTNSIL"), this);
    BTNCIKIS = userparts::button(QStringLiteral("ESC-Çıkış"), QStringLiteral("BTNCIKIS"), this);

    auto *left = new QVBoxLayout;
    left->addWidget(heading(QStringLiteral("KULLANICI LİSTESİ"), this));
    left->addWidget(GRDUSERS, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(heading(QStringLiteral("YETKİLER"), this));
    right->addWidget(GRDRIGHTS, 1);
    right->addWidget(new QLabel(QStringLiteral("yetki işlemleri için ÇİFT tıklayınız...."), this));
    auto *grids = new QHBoxLayout;
    // The user list gets two fifths of the width and the rights three fifths.
    grids->addLayout(left, 2);
    grids->addLayout(right, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BTNYENI);
    buttons->addWidget(BTNDEGIS);
    buttons->addWidget(BTNSIL);
    buttons->addStretch(1);
    buttons->addWidget(BTNCIKIS);
    auto *v = new QVBoxLayout(this);
    v->addLayout(grids, 1);
    v->addLayout(buttons);
    resize(820, 480);

    // The child dialogs are made once here and reused at every opening.
    FRMUSER = new TFRMUSER(core, this);
    FRMHAKLAR = new TFRMHAKLAR(core, this);
    FRMSIFRE = new TFRMSIFRE(this);

    connect(BTNYENI, &QPushButton::clicked, this, &TFRMUSERSTAN::yeni);
    connect(BTNDEGIS, &QPushButton::clicked, this, &TFRMUSERSTAN::degistir);
    connect(BTNSIL, &QPushButton::clicked, this, &TFRMUSERSTAN::sil);
    connect(BTNCIKIS, &QPushButton::clicked, this, &TFRMUSERSTAN::cikis);
    // Every change of the user selection reloads the rights grid for the new user.
    connect(GRDUSERS, &QTableWidget::itemSelectionChanged, this, &TFRMUSERSTAN::loadRights);
    connect(GRDUSERS, &QTableWidget::cellDoubleClicked, this, [this] { degistir(); });
    connect(GRDRIGHTS, &QTableWidget::cellDoubleClicked, this, [this] { editRight(); });
}

void TFRMUSERSTAN::prepare()
{
    // Number 0 picks a user only if one is listed with that number; otherwise the first row is
    // selected.
    loadUsers(0);
    m_screenRights = userScreenRights(m_core);
    BTNYENI->setEnabled(m_screenRights.canNew);
    BTNDEGIS->setEnabled(m_screenRights.canChange);
    BTNSIL->setEnabled(m_screenRights.canDelete);
    userparts::centreOnParent(this);
    GRDUSERS->setFocus();
}

int TFRMUSERSTAN::execScreen()
{
    prepare();
    const int r = exec();
    // The lists are read again at the next showing.
    GRDUSERS->setRowCount(0);
    GRDRIGHTS->setRowCount(0);
    m_users.clear();
    m_rights.clear();
    return r;
}

void TFRMUSERSTAN::loadUsers(int selectHno)
{
    UserStore store(m_core.db);
    QVector<UserRow> users;
    // On failure the error is shown, and the grid is filled from whatever the store left in users.
    if (!store.users(&users))
        m_core.messages.show(store.error());
    // Signals are held while the rows change, so loadRights runs once, called at the end, rather
    // than at each selection step.
    const QSignalBlocker block(GRDUSERS);
    m_users = users;
    GRDUSERS->clearSelection();
    GRDUSERS->setRowCount(int(m_users.size()));
    for (int r = 0; r < m_users.size(); ++r) {
        GRDUSERS->setItem(r, 0, cell(m_users[r].USR));
        GRDUSERS->setItem(r, 1, cell(m_users[r].ACIK));
    }
    if (!selectUser(selectHno) && !m_users.isEmpty())
        GRDUSERS->selectRow(0);
    loadRights();
}

const UserRow *TFRMUSERSTAN::selectedUser() const
{
    const int r = GRDUSERS->currentRow();
    // Both a current row in range and a selection are needed, so after clearSelection this gives
    // nullptr even when the current row is still set. The pointer points into m_users and lasts
    // only until that list is next replaced.
    if (r < 0 || r >= m_users.size() || GRDUSERS->selectedItems().isEmpty())
        return nullptr;
    return &m_users[r];
}

bool TFRMUSERSTAN::selectUser(int hno)
{
    // The first row with this number wins.
    for (int r = 0; r < m_users.size(); ++r) {
        if (m_users[r].HNO == hno) {
            GRDUSERS->selectRow(r);
            return true;
        }
    }
    return false;
}

void TFRMUSERSTAN::loadRights()
{
    // The list is emptied first, so with no selected user the rights grid ends up empty.
    m_rights.clear();
    if (const UserRow *u = selectedUser()) {
        UserStore store(m_core.db);
        if (!store.rights(u->HNO, &m_rights))
            m_core.messages.show(store.error());
    }
    GRDRIGHTS->clearSelection();
    GRDRIGHTS->setRowCount(int(m_rights.size()));
    for (int r = 0; r < m_rights.size(); ++r) {
        const RightRow &x = m_rights[r];
        // Each code is shown through rightName and each flag through flagText, with the flags in
        // G, K, D, S order to match the four columns.
        GRDRIGHTS->setItem(r, 0, cell(rightName(x.KOD)));
        const QString flags[4] = {x.G, x.K, x.D, x.S};
        for (int c = 0; c < 4; ++c)
            GRDRIGHTS->setItem(r, c + 1, cell(flagText(flags[c])));
    }
    if (!m_rights.isEmpty())
        GRDRIGHTS->selectRow(0);
}

QString TFRMUSERSTAN::selectedKod() const
{
    const int r = GRDRIGHTS->currentRow();
    // The same rule as selectedUser applies; an empty code means nothing is selected.
    if (r < 0 || r >= m_rights.size() || GRDRIGHTS->selectedItems().isEmpty())
        return {};
    return m_rights[r].KOD;
}

bool TFRMUSERSTAN::selectKod(const QString &kod)
{
    for (int r = 0; r < m_rights.size(); ++r) {
        if (m_rights[r].KOD == kod) {
            GRDRIGHTS->selectRow(r);
            return true;
        }
    }
    return false;
}

bool TFRMUSERSTAN::passwordCheck()
{
    const QString current = m_core.session.currentUser;
    UserStore store(m_core.db);
    const std::optional<UserRow> me = store.user(current);
    if (!me) {
        // Without a row there is no password to compare with: an empty one
        // must not let anybody through.
        m_core.messages.show(store.error().isEmpty() ? QString::fromUtf8(kNoUserRowPrompt).arg(current) : store.error());
        return false;
    }
    // Giving up at the prompt refuses without a message.
    if (FRMSIFRE->execPrompt() != 1)
        return false;
    // The typed text must equal what SIFRELE gives with "2" for the stored password.
    if (SIFRELE(QStringLiteral("2"), me->PSSWD) != FRMSIFRE->typed()) {
        m_core.messages.show(QString::fromUtf8(kWrongPasswordPrompt));
        return false;
    }
    return true;
}

void TFRMUSERSTAN::yeni()
{
    if (!BTNYENI->isEnabled())
        return;
    const UserRow *sel = selectedUser();
    // The selection to restore: the new user after a save, otherwise the user selected before, or
    // 0 when none was.
    int keep = sel ? sel->HNO : 0;
    if (FRMUSER->execMode(1) == 1)
        keep = FRMUSER->hno();
    loadUsers(keep);
}

void TFRMUSERSTAN::degistir()
{
    if (!BTNDEGIS->isEnabled())
        return;
    const UserRow *sel = selectedUser();
    if (!sel)
        return;
    // The selected user is copied, since sel points into m_users.
    const UserRow chosen = *sel;
    if (const QString refusal = changeRefusal(chosen.USR, m_core.session.currentUser); !refusal.isEmpty()) {
        m_core.messages.show(refusal);
        return;
    }
    // The refusal is checked before the password prompt, so a refused change never asks for the
    // password.
    if (!passwordCheck())
        return;
    FRMUSER->execMode(2, chosen.HNO);
    // The list is read again whatever the dialog's result, with the same user selected.
    loadUsers(chosen.HNO);
}

void TFRMUSERSTAN::sil()
{
    if (!BTNSIL->isEnabled())
        return;
    const UserRow *sel = selectedUser();
    if (!sel)
        return;
    const UserRow chosen = *sel;
    // Here the password is asked for before deleteRefusal is checked, the reverse of the order in
    // degistir.
    if (!passwordCheck())
        return;
    if (const QString refusal = deleteRefusal(chosen.USR, m_core.session.currentUser); !refusal.isEmpty()) {
        m_core.messages.show(refusal);
        return;
    }
    if (!m_core.messages.ask(QString::fromUtf8(kDeleteQuestion)))
        return;
    UserStore store(m_core.db);
    if (!store.deleteUser(chosen.HNO))
        m_core.messages.show(QString::fromUtf8(kUserNotDeleted) + u'\r' + store.error());
    // After a delete, or a failed one, the list is reread with 0, so the first row is selected
    // unless a user numbered 0 is listed.
    loadUsers(0);
}

void TFRMUSERSTAN::editRight()
{
    const UserRow *sel = selectedUser();
    const QString kod = selectedKod();
    if (!sel || kod.isEmpty())
        return;
    // The refusal depends on the screen rights read in prepare and on the selected user's name.
    if (const QString refusal = rightsEditRefusal(m_screenRights, sel->USR); !refusal.isEmpty()) {
        m_core.messages.show(refusal);
        return;
    }
    FRMHAKLAR->execFor(sel->HNO, kod);
    // loadRights selects the first row; selectKod then moves the selection back to the edited code
    // when it is still listed.
    loadRights();
    selectKod(kod);
}

void TFRMUSERSTAN::keyPressEvent(QKeyEvent *e)
{
    // The grids and buttons leave these keys alone, so they reach the window.
    if (e->modifiers() == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_F2:
            yeni();
            return;
        case Qt::Key_F4:
            degistir();
            return;
        case Qt::Key_F10:
            sil();
            return;
        default:
            break;
        }
    }
    GuardedDialog::keyPressEvent(e);
}

void TFRMUSERSTAN::cikis()
{
    finish(0);
}

void TFRMUSERSTAN::reject()
{
    // Esc and any other reject end the screen through cikis with result 0.
    cikis();
}

} // namespace evl
