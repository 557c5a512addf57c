/*
 * Shared base for two modal summary lists, each a year chooser above a read-only grid, plus the
 * marriage-type list (type chooser and print button) and the permission-certificate list. Each
 * showing, and each return to the window after another one was active, calls activate(): it
 * refills the years, puts the working year in the chooser's text and runs the derived SORGULA().
 * Every SORGULA() builds a statement and parameters and passes them to run(), which checks the
 * year text, fetches the rows into the model and keeps the statement as the last query. Closing or
 * rejecting empties the model.
 */
#include "SummaryLists.h"
#include "AppCore.h"
#include "GridSetup.h"
#include "ListQueries.h"
#include "Messages.h"
#include "SummaryListModel.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace evl {

SummaryListWindow::SummaryListWindow(AppCore &core, const QString &objectName, const QString &caption, QWidget *parent)
    : QDialog(parent), m_core(core)
{
    // The object name and caption come from the derived list, which also builds the model and the
    // layout; m_model stays null until the derived constructor sets it.
    setObjectName(objectName);
    setWindowTitle(caption);
    setModal(true);
    m_year = new QComboBox(this);
    m_year->setObjectName(QStringLiteral("ComboBox1"));
    m_year->setEditable(true);
    m_year->setInsertPolicy(QComboBox::NoInsert);
    m_year->setMinimumWidth(90);
    m_year->setAccessibleName(QStringLiteral("Evlenme Yılı"));
    m_year->setAccessibleDescription(QStringLiteral("EVLENME.KAYTAR"));
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    setUpListGrid(m_grid);
    m_grid->setAccessibleName(caption);
    m_grid->setAccessibleDescription(QStringLiteral("EVLENME"));
    m_exit = new QPushButton(QStringLiteral("Çıkış"), this);
    m_exit->setAutoDefault(false);
    m_exit->setAccessibleName(m_exit->text());
    connect(m_exit, &QPushButton::clicked, this, [this] { done(0); });
    // m_filling is true while activate() refills the chooser, so clearing and adding items does
    // not run one query per change.
    connect(m_year, &QComboBox::editTextChanged, this, [this] {
        if (!m_filling)
            SORGULA();
    });
}

bool SummaryListWindow::yearFiltered() const
{
    // Only the first item itself means every year; a typed text is a year.
    return m_year->findText(m_year->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) != 0;
}

QString SummaryListWindow::yearText() const
{
    // Only the first four characters become the year, whatever follows them in the item text.
    return m_year->currentText().left(4);
}

void SummaryListWindow::activate()
{
    // The years are read before m_filling is set; when the read fails the chooser still gets
    // whatever items came back, the message is shown and no query runs.
    const lists::YearList years = lists::yearList(m_core.db.db(), m_core.session.YIL());
    m_filling = true;
    m_year->clear();
    m_year->addItems(years.items);
    // With more than one item the index goes to 1, the first year after the every-year item; the
    // edit text set next then overrides the shown text.
    m_year->setCurrentIndex(years.items.size() > 1 ? 1 : 0);
    // The list opens on the working year, whether or not it has records.
    m_year->setEditText(m_core.session.YIL().left(4));
    m_filling = false;
    if (!years.error.isEmpty()) {
        m_core.messages.show(years.error);
        return;
    }
    SORGULA();
}

bool SummaryListWindow::run(const QString &sql, const QVariantMap &params)
{
    // The statement and parameters are kept before any check, so lastSql() and lastParams() show a
    // refused or failed query too.
    m_sql = sql;
    m_params = params;
    if (params.contains(QStringLiteral("K"))) {
        // A text that is no year is refused by the server in its own words.
        const QString refused = lists::yearTextError(m_core.db.db(), params.value(QStringLiteral("K")).toString());
        // A non-empty text from the server means the year is refused; the model keeps its previous
        // rows.
        if (!refused.isEmpty()) {
            m_core.messages.show(refused);
            return false;
        }
    }
    QVector<lists::SummaryRow> rows;
    QString error;
    // On a fetch failure the model also keeps its previous rows and the database's text is shown.
    if (!lists::fetchSummary(m_core.db.db(), sql, params, &rows, &error)) {
        m_core.messages.show(error);
        return false;
    }
    m_model->setRows(std::move(rows));
    return true;
}

void SummaryListWindow::moveToRow(int row)
{
    // Out-of-range rows are ignored; an empty model gives -1 from rowCount() - 1, so nothing
    // moves.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex i = m_model->index(row, 0);
    m_grid->setCurrentIndex(i);
    m_grid->scrollTo(i);
}

void SummaryListWindow::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The flag is reset on every showing so the activation that comes with the showing does not
    // load a second time.
    m_leftActive = false;
    activate();
}

void SummaryListWindow::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    // Only activation changes of a visible window count; hidden windows load through showEvent
    // instead.
    if (e->type() != QEvent::ActivationChange || !isVisible())
        return;
    // Coming back from another window (the print preview) is an activation
    // of its own: the year returns to the working year.
    if (!isActiveWindow()) {
        // Losing activation is only noted here; the reload waits until the window is active again.
        m_leftActive = true;
    } else if (m_leftActive) {
        m_leftActive = false;
        activate();
    }
}

void SummaryListWindow::closeEvent(QCloseEvent *e)
{
    // The rows are dropped when the window closes, so the next showing starts from an empty grid
    // until its query returns.
    m_model->setRows({});
    QDialog::closeEvent(e);
}

void SummaryListWindow::reject()
{
    // Escape and other rejects reach reject() rather than closeEvent, so the rows are dropped here
    // as well.
    m_model->setRows({});
    QDialog::reject();
}

TFRMEVTURLST::TFRMEVTURLST(AppCore &core, QWidget *parent)
    : SummaryListWindow(core, QStringLiteral("TFRMEVTURLST"), QStringLiteral("EVLENME TÜRÜ LİSTESİ"), parent)
{
    using C = SummaryListModel::Column;
    m_model = new SummaryListModel({{C::KayTar, QStringLiteral("Kayıt Tarihi")},
                                    {C::KadSoy, QStringLiteral("Kadının Adı ve Soyadı")},
                                    {C::KdYer, QStringLiteral("Doğum Yeri")},
                                    {C::EadSoy, QStringLiteral("Erkeğin Adı ve Soyadı")},
                                    {C::EdYer, QStringLiteral("Doğum Yeri")},
                                    {C::TypeText, QStringLiteral("Evlenme Türü")}},
                                   this);
    m_grid->setModel(m_model);
    // One width per model column, in the model's column order.
    const int widths[] = {85, 190, 100, 190, 100, 180};
    for (int i = 0; i < int(std::size(widths)); ++i)
        m_grid->setColumnWidth(i, widths[i]);

    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("ComboBox2"));
    // Each item keeps its type code as item data; position 0 is "Tümü", which SORGULA treats as no
    // type condition.
    for (const lists::MarriageType &t : lists::marriageTypes())
        m_type->addItem(t.text, t.code);
    m_type->setCurrentIndex(0);
    m_type->setAccessibleName(QStringLiteral("Evlenme Türü"));
    m_type->setAccessibleDescription(QStringLiteral("MERNIS.EVTUR"));
    // Connected only after the items are added, so filling the chooser runs no query.
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] { SORGULA(); });

    m_print = new QPushButton(QStringLiteral("Yazdır"), this);
    m_print->setAutoDefault(false);
    m_print->setAccessibleName(m_print->text());
    connect(m_print, &QPushButton::clicked, this, [this] {
        // print may be unset; then the button does nothing.
        if (print)
            print(m_model->rows());
    });

    auto *yearLabel = new QLabel(QStringLiteral("Evlenme Yılı"), this);
    yearLabel->setBuddy(m_year);
    auto *typeLabel = new QLabel(QStringLiteral("Evlenme Türü"), this);
    typeLabel->setBuddy(m_type);
    auto *top = new QHBoxLayout;
    top->addWidget(yearLabel);
    top->addWidget(m_year);
    top->addSpacing(20);
    top->addWidget(typeLabel);
    top->addWidget(m_type);
    top->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_print);
    bottom->addWidget(m_exit);
    auto *v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(m_grid, 1);
    v->addLayout(bottom);
    resize(900, 520);
}

bool TFRMEVTURLST::SORGULA()
{
    const bool year = yearFiltered();
    // The type position, not its code, goes to typeListParams, which looks the code up by the same
    // position in marriageTypes().
    const bool type = m_type->currentIndex() > 0;
    if (!run(lists::typeListSql(year, type), lists::typeListParams(year, yearText(), m_type->currentIndex())))
        return false;
    // The statement orders by registration date descending, so row 0 is the newest registration.
    moveToRow(0);
    return true;
}

TFRMEVIZLST::TFRMEVIZLST(AppCore &core, QWidget *parent)
    : SummaryListWindow(core, QStringLiteral("TFRMEVIZLST"), QStringLiteral("İZİN BELGESİ LİSTESİ"), parent)
{
    using C = SummaryListModel::Column;
    m_model = new SummaryListModel({{C::SiraNo, QStringLiteral("Kayıt No")},
                                    {C::KayTar, QStringLiteral("Kayıt Tarihi")},
                                    {C::KadSoy, QStringLiteral("Kadının Adı ve Soyadı")},
                                    {C::KdYer, QStringLiteral("Doğum Yeri")},
                                    {C::EadSoy, QStringLiteral("Erkeğin Adı ve Soyadı")},
                                    {C::EdYer, QStringLiteral("Doğum Yeri")}},
                                   this);
    m_grid->setModel(m_model);
    const int widths[] = {60, 85, 190, 100, 190, 100};
    for (int i = 0; i < int(std::size(widths)); ++i)
        m_grid->setColumnWidth(i, widths[i]);
    // This one can be resized.
    m_grid->horizontalHeader()->setStretchLastSection(true);

    auto *yearLabel = new QLabel(QStringLiteral("Evlenme Yılı"), this);
    yearLabel->setBuddy(m_year);
    auto *top = new QHBoxLayout;
    top->addWidget(yearLabel);
    top->addWidget(m_year);
    top->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_exit);
    auto *v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(m_grid, 1);
    v->addLayout(bottom);
    resize(860, 500);
}

bool TFRMEVIZLST::SORGULA()
{
    const bool year = yearFiltered();
    QVariantMap params;
    // Without a year filter no :K parameter is bound and the statement has no year condition.
    if (year)
        params.insert(QStringLiteral("K"), yearText());
    if (!run(lists::permissionListSql(year), params))
        return false;
    // With the descending order the last row is the earliest registration of the list; an empty
    // result leaves the cursor where it is.
    moveToRow(m_model->rowCount() - 1);
    return true;
}

} // namespace evl
