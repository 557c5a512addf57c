/*
 * A modal dialog that edits the MEMUR table in a ReferenceGrid over one Dataset, whose data is
 * opened on the first show through activate. Save (the F5 button or shortcut) and discard (F6)
 * both end in finish, which closes the dataset, reloads the grid model, clears m_loaded so the
 * next show reopens the data, and ends the dialog with result 1. Whether a close request is
 * accepted depends on m_closing and on the session's CloseAllowed; finish sets m_closing and each
 * show clears it.
 */
#include "TFRMMEMTAN.h"
#include "AppCore.h"
#include "CodeTables.h"
#include "Messages.h"
#include "ReferenceGrid.h"
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace evl {

TFRMMEMTAN::TFRMMEMTAN(AppCore &core, QWidget *parent) : QDialog(parent), m_core(core)
{
    setObjectName(QStringLiteral("TFRMMEMTAN"));
    setWindowTitle(QStringLiteral("MEMUR TANIMLAR"));
    // Qt::CustomizeWindowHint with only the title hint leaves the title bar without the system
    // close and other buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    m_ds = new Dataset(m_core.db, QStringLiteral("QRMEMUR"), this);
    m_ds->setSql(QStringLiteral("SELECT * FROM MEMUR"));
    // Rows are written back to MEMUR and identified by MKAYNO.
    m_ds->setTable(QStringLiteral("MEMUR"), {QStringLiteral("MKAYNO")});

    auto *heading = new QLabel(QStringLiteral("MEMUR BİLGİLERİ"), this);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    heading->setAlignment(Qt::AlignCenter);

    m_grid = new ReferenceGrid(*m_ds,
                               {{QStringLiteral("MEMAD"), QStringLiteral("Adı"), 25, false, 150},
                                {QStringLiteral("MEMSOYAD"), QStringLiteral("Soyadı"), 25, false, 150},
                                {QStringLiteral("MEMTCK"), QStringLiteral("T.C.Kimlik No"), 11, false, 110},
                                {QStringLiteral("MEMGOR"), QStringLiteral("Unvanı"), 20, false, 140}},
                               m_core.messages, this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(heading->text());
    m_grid->setAccessibleDescription(QStringLiteral("MEMUR"));
    // Each row the grid prepares goes through codetables::prepareOfficerRow with the open database
    // connection.
    m_grid->prepareRow = [this](Dataset &row) { return codetables::prepareOfficerRow(row, m_core.db.db()); };

    m_save = new QPushButton(QStringLiteral("F5-Kayıt"), this);
    m_cancel = new QPushButton(QStringLiteral("F6-İptal"), this);
    for (QPushButton *b : {m_save, m_cancel}) {
        // Without auto-default, Enter pressed in the grid does not press either button.
        b->setAutoDefault(false);
        b->setAccessibleName(b->text());
    }
    connect(m_save, &QPushButton::clicked, this, &TFRMMEMTAN::save);
    connect(m_cancel, &QPushButton::clicked, this, &TFRMMEMTAN::discard);
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, &TFRMMEMTAN::save);
    auto *f6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(f6, &QShortcut::activated, this, &TFRMMEMTAN::discard);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(heading);
    main->addWidget(m_grid, 1);
    main->addLayout(buttons);
    resize(640, 420);
}

TFRMMEMTAN::~TFRMMEMTAN() = default;

void TFRMMEMTAN::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    m_closing = false;
    // A later show reopens the data only after finish has cleared m_loaded.
    if (!m_loaded)
        activate();
}

void TFRMMEMTAN::activate()
{
    if (m_loaded)
        return;
    // On failure m_loaded stays false, so the next show tries to open the data again.
    if (!m_ds->open()) {
        m_core.messages.show(m_ds->lastError());
        return;
    }
    m_loaded = true;
    // An empty table opens on a new row.
    m_grid->reload(true);
    m_grid->setFocus();
}

bool TFRMMEMTAN::save()
{
    // When the row cannot be stored, the dialog stays open on it.
    if (!m_grid->storeCurrent())
        return false;
    finish();
    return true;
}

void TFRMMEMTAN::discard()
{
    m_grid->cancelRow();
    finish();
}

void TFRMMEMTAN::finish()
{
    // m_closing lets closeEvent accept while the dialog ends. m_loaded is cleared so the next show
    // opens fresh data.
    m_closing = true;
    m_loaded = false;
    m_ds->close();
    m_grid->gridModel()->reload();
    // Saving and discarding both return result 1.
    done(1);
}

void TFRMMEMTAN::closeEvent(QCloseEvent *e)
{
    if (m_closing || m_core.session.CloseAllowed)
        e->accept();
    else
        e->ignore();
}

// Left empty so that Esc and any other rejection do not end the dialog. It ends only through
// finish or an accepted close event.
void TFRMMEMTAN::reject()
{
}

} // namespace evl
