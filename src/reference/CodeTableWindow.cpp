/*
 * Runs a modal editor for one code table described by a codetables::Spec: a ReferenceGrid over a
 * Dataset, plus, for the ProvinceText member, a district grid filtered by the current province's
 * ILKOD. The constructor only wires datasets, grids and rules. Each showing's first activate opens
 * the queries. leave() stores the districts before the province, then closeQueries closes both and
 * clears m_loaded, so the next showing reads them anew.
 */
#include "CodeTableWindow.h"
#include "AppCore.h"
#include "Messages.h"
#include "ReferenceGrid.h"
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace evl {

namespace {
// A codeLength of 0 marks a numeric code, so that column is numeric and capped at 5 characters; a
// text code keeps its own length (2 for provinces, 5 for districts) and is not numeric.
QVector<GridColumn> gridColumns(const codetables::Spec &s)
{
    const bool textCode = s.codeLength > 0;
    return {{s.codeColumn, s.codeTitle, textCode ? s.codeLength : 5, !textCode, 70},
            {s.nameColumn, s.nameTitle, s.nameLength, false, 220}};
}

QWidget *headed(const QString &heading, QWidget *grid, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    auto *h = new QLabel(heading, box);
    QFont f = h->font();
    f.setBold(true);
    h->setFont(f);
    h->setAlignment(Qt::AlignCenter);
    v->addWidget(h);
    v->addWidget(grid, 1);
    return box;
}
} // namespace

CodeTableWindow::CodeTableWindow(AppCore &core, codetables::Spec spec, QWidget *parent)
    : QDialog(parent), m_core(core), m_spec(std::move(spec))
{
    setObjectName(m_spec.objectName);
    setWindowTitle(m_spec.caption);
    // A customized frame with only the title hint asks for no close button, so the title bar
    // offers no way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    // The religions edit the shared list the entry screen looks codes up
    // in, so a change shows there at once.
    if (m_spec.numbering == codetables::Numbering::Typed) {
        m_ds = &m_core.dm.QRDIN;
    } else {
        m_own = std::make_unique<Dataset>(m_core.db, QStringLiteral("QR") + m_spec.table);
        m_ds = m_own.get();
    }
    m_ds->setTable(m_spec.table, {m_spec.codeColumn});

    m_grid = new ReferenceGrid(*m_ds, gridColumns(m_spec), m_core.messages, this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(m_spec.heading);
    m_grid->setAccessibleDescription(m_spec.table);
    // Every store passes the row through codetables::prepareRow; a non-empty result refuses it.
    m_grid->prepareRow = [this](Dataset &row) { return codetables::prepareRow(m_spec, row, m_core.db.db()); };

    auto *grids = new QHBoxLayout;
    grids->addWidget(headed(m_spec.heading, m_grid, this), 1);

    if (m_spec.numbering == codetables::Numbering::ProvinceText) {
        const codetables::Spec d = codetables::districtSpec();
        m_districts = std::make_unique<Dataset>(m_core.db, QStringLiteral("QRILCE"));
        m_districts->setSql(d.sql);
        m_districts->setTable(d.table, {QStringLiteral("ILKOD"), d.codeColumn});
        m_districtGrid = new ReferenceGrid(*m_districts, gridColumns(d), m_core.messages, this);
        m_districtGrid->setObjectName(QStringLiteral("DBGrid2"));
        m_districtGrid->setAccessibleName(d.heading);
        m_districtGrid->setAccessibleDescription(d.table);
        m_districtGrid->prepareRow = [this, d](Dataset &row) {
            // The province code is read from m_ds at store time, so a district always gets the
            // province that is current then.
            return codetables::prepareRow(d, row, m_core.db.db(), m_ds->value(QStringLiteral("ILKOD")));
        };
        // A pending district is stored before the province cursor leaves it.
        m_grid->storeDependents = [this] { return m_districtGrid->storeCurrent(); };
        // Typing a district under a province still being typed stores the
        // province first, so the district has a code to belong to.
        m_districtGrid->installEventFilter(this);
        // Each move of the province cursor reopens the district query for the new ILKOD, but only
        // once activate has opened the queries.
        connect(m_ds, &Dataset::currentChanged, this, [this] {
            if (m_loaded)
                openDistricts();
        });
        grids->addWidget(headed(d.heading, m_districtGrid, this), 1);
        resize(720, 520);
    } else {
        resize(380, 480);
    }

    m_exit = new QPushButton(QStringLiteral("Çıkış"), this);
    m_exit->setAutoDefault(false);
    m_exit->setAccessibleName(m_exit->text());
    connect(m_exit, &QPushButton::clicked, this, &CodeTableWindow::leave);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_exit);

    auto *main = new QVBoxLayout(this);
    main->addLayout(grids, 1);
    main->addLayout(buttons);
}

CodeTableWindow::~CodeTableWindow() = default;

bool CodeTableWindow::eventFilter(QObject *o, QEvent *e)
{
    // On focus into the districts, a pending province row is stored first; if that store is
    // refused the province stays modified and no district row is started.
    if (o == m_districtGrid && e->type() == QEvent::FocusIn && m_loaded) {
        if (m_ds->isModified())
            m_grid->storeCurrent();
        // The first district of a province starts on a new row.
        if (m_districts->isOpen() && m_districts->isEmpty() && !m_ds->isModified())
            m_districtGrid->appendRow();
    }
    return QDialog::eventFilter(o, e);
}

void CodeTableWindow::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    m_closing = false;
    if (!m_loaded)
        activate();
}

void CodeTableWindow::activate()
{
    if (m_loaded)
        return;
    QString sql = m_spec.sql;
    // Religions use the shared QRDIN dataset; when the connection reports isOracle() the statement
    // names the table under the EVLENME schema.
    if (m_spec.numbering == codetables::Numbering::Typed && m_core.db.isOracle())
        sql = QStringLiteral("SELECT * FROM EVLENME.DIN");
    m_ds->setSql(sql);
    // On failure m_loaded stays false, so the next showing tries again.
    if (!m_ds->open()) {
        m_core.messages.show(m_ds->lastError());
        return;
    }
    m_loaded = true;
    m_grid->reload();
    if (m_districts)
        openDistricts();
    m_grid->setFocus();
}

void CodeTableWindow::openDistricts()
{
    // The district query is reopened with IK bound to the current ILKOD; after a failed open the
    // reset grid shows no rows, since a closed dataset has none.
    m_districts->close();
    m_districts->setParam(QStringLiteral("IK"), m_ds->value(QStringLiteral("ILKOD")));
    if (!m_districts->open())
        m_core.messages.show(m_districts->lastError());
    // A province's empty district list does not start a new row by
    // itself: moving through the provinces must not leave rows behind.
    m_districtGrid->reload(false);
}

bool CodeTableWindow::leave()
{
    // storeDependents is detached while the provinces are stored so the districts are not stored
    // twice, and is attached again whatever the outcome; either refusal keeps the window open.
    if (m_districtGrid && !m_districtGrid->storeCurrent())
        return false;
    m_grid->storeDependents = nullptr;
    const bool stored = m_grid->storeCurrent();
    if (m_districtGrid)
        m_grid->storeDependents = [this] { return m_districtGrid->storeCurrent(); };
    if (!stored)
        return false;
    m_closing = true;
    closeQueries();
    done(1);
    return true;
}

void CodeTableWindow::closeQueries()
{
    // m_loaded is cleared first so the province hook stops reopening districts; the models are
    // reset so the views drop the closed rows.
    m_loaded = false;
    if (m_districts)
        m_districts->close();
    m_ds->close();
    m_grid->gridModel()->reload();
    if (m_districtGrid)
        m_districtGrid->gridModel()->reload();
}

void CodeTableWindow::closeEvent(QCloseEvent *e)
{
    if (m_closing || m_core.session.CloseAllowed) {
        e->accept();
        return;
    }
    e->ignore();
}

// The empty override keeps Esc from dismissing the dialog.
void CodeTableWindow::reject()
{
    // Only "Çıkış" leaves.
}

} // namespace evl
