/*
 * Shows a vector of summary rows in the columns chosen at construction. setRows() replaces the
 * whole vector inside one model reset, and data() maps each column kind to a field of the row,
 * formatting the registration date and turning evtur into its text through marriageTypeText().
 */
#include "SummaryListModel.h"
#include "Turkish.h"

namespace evl {

SummaryListModel::SummaryListModel(QVector<ColumnSpec> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

void SummaryListModel::setRows(QVector<lists::SummaryRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int SummaryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SummaryListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant SummaryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const lists::SummaryRow &r = m_rows.at(index.row());
    const Column c = m_columns.at(index.column()).column;
    // Alignment is answered before the display check: row numbers centred, every other column left
    // and vertically centred.
    if (role == Qt::TextAlignmentRole)
        return c == Column::SiraNo ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (c) {
    case Column::SiraNo: return r.sirano;
    // A null registration date is shown as empty text without calling tr::date.
    case Column::KayTar: return r.kaytar.isValid() ? tr::date(r.kaytar) : QString();
    case Column::KadSoy: return r.kadsoy;
    case Column::KdYer: return r.kdyer;
    case Column::EadSoy: return r.eadsoy;
    case Column::EdYer: return r.edyer;
    case Column::TypeText: return lists::marriageTypeText(r.evtur);
    }
    return {};
}

QVariant SummaryListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].title;
    // Vertical headers and every other role get no value here, without falling back to the base
    // class.
    return {};
}

} // namespace evl
