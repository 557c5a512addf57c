#pragma once
#include "SummaryQueries.h"
#include <QAbstractTableModel>

namespace evl {

// The rows of the marriage-type or the permission-certificate list for a
// read-only grid; which columns show is given at construction.
class SummaryListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Column { SiraNo, KayTar, KadSoy, KdYer, EadSoy, EdYer, TypeText };
    struct ColumnSpec {
        Column column;
        QString title;
    };
    explicit SummaryListModel(QVector<ColumnSpec> columns, QObject *parent = nullptr);

    void setRows(QVector<lists::SummaryRow> rows);
    const QVector<lists::SummaryRow> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVector<ColumnSpec> m_columns;
    QVector<lists::SummaryRow> m_rows;
};

} // namespace evl
