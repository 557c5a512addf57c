#include "TFRMEVLARA.h"
#include "AppCore.h"
#include "GridSetup.h"
#include "ListQueries.h"
#include "MarriageListModel.h"
#include "Messages.h"
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace evl {


TFRMEVLARA::TFRMEVLARA(AppCore &core, QWidget *parent) : QDialog(parent), m_core(core)
{
    using C = MarriageListModel::Column;
    setWindowTitle(QStringLiteral("EVLENME ARAMA"));
    setObjectName(QStringLiteral("TFRMEVLARA"));
    m_model = new MarriageListModel({{C::SiraNo, QStringLiteral("S.No")},
                                     {C::KayTar, QStringLiteral("Kayıt Tarihi")},
                                     {C::KadSoy, QStringLiteral("Kadının Adı ve Soyadı")},
                                     {C::Separator, QString()},
                                     {C::EadSoy, QStringLiteral("Erkeğin Adı ve Soyadı")}},
                                    this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    setUpListGrid(m_grid);
    m_grid->setModel(m_model);
    const int widths[] = {50, 85, 230, 10, 230};
    for (int i = 0; i < 5; ++i)
        m_grid->setColumnWidth(i, widths[i]);
    m_grid->setAccessibleName(QStringLiteral("EVLENME ARAMA"));
    m_grid->setAccessibleDescription(QStringLiteral("EVLENME"));

    m_bride = new QRadioButton(QStringLiteral("Kadın"), this);
    m_groom = new QRadioButton(QStringLiteral("Erkek"), this);
    m_bride->setAccessibleName(m_bride->text());
    m_groom->setAccessibleName(m_groom->text());
    auto *group = new QButtonGroup(this);
    group->addButton(m_bride, 0);
    group->addButton(m_groom, 1);
    m_bride->setChecked(true);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("Edit1"));
    m_text->setAccessibleName(QStringLiteral("Ad Soyad"));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_bride);
    bottom->addWidget(m_groom);
    bottom->addWidget(m_text, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    resize(660, 460);

    connect(group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            orderChanged();
    });
    connect(m_text, &QLineEdit::textChanged, this, [this] { search(); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &TFRMEVLARA::pick);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &TFRMEVLARA::searchArrivedRows);
    connect(m_model, &MarriageListModel::completed, this, &TFRMEVLARA::searchArrivedRows);
}

TFRMEVLARA::~TFRMEVLARA() = default;

int TFRMEVLARA::currentKayno() const
{
    return m_model->kaynoAt(m_grid->currentIndex().row());
}

void TFRMEVLARA::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Every showing reads the register again, in the order last chosen;
    // the kept text waits for the next change before it is searched.
    openQuery();
    m_text->setFocus();
}

void TFRMEVLARA::done(int r)
{
    m_pendingFrom = -1;
    m_model->clear();
    QDialog::done(r);
}

void TFRMEVLARA::openQuery()
{
    m_pendingFrom = -1;
    const bool groom = m_groom->isChecked();
    if (!m_model->load(m_core.db.db(), lists::searchSql(groom))) {
        m_core.messages.show(m_model->lastError());
        return;
    }
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

void TFRMEVLARA::orderChanged()
{
    if (!isVisible())
        return; // the next showing opens the query in the new order
    openQuery();
    m_text->setFocus();
    search();
}

void TFRMEVLARA::search()
{
    // The rows arrive in the chosen order, so the first match among those
    // here is the first of all; only when there is none so far does the
    // search wait for the rest, without holding up the clerk's typing.
    m_pendingFrom = 0;
    searchArrivedRows();
}

void TFRMEVLARA::searchArrivedRows()
{
    if (m_pendingFrom < 0)
        return;
    const int row = m_model->findPrefix(m_groom->isChecked(), m_text->text(), m_pendingFrom);
    if (row >= 0) {
        m_pendingFrom = -1;
        moveTo(row);
    } else {
        // Nothing begins with it so far; once every row is here the cursor stays.
        m_pendingFrom = m_model->isComplete() ? -1 : m_model->rowCount();
    }
}

void TFRMEVLARA::moveTo(int row)
{
    const QModelIndex idx = m_model->index(row, 0);
    m_grid->setCurrentIndex(idx);
    m_grid->scrollTo(idx, QAbstractItemView::PositionAtCenter);
}

void TFRMEVLARA::pick(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    selectedRecordNo = m_model->kaynoAt(index.row());
    picked = true;
    accept();
}

} // namespace evl
