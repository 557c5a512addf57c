#pragma once
#include <QAbstractTableModel>
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QTime>
#include <QVariantMap>
#include <QVector>

namespace evl {

// One fetched row of the marriage list or the marriage search. Names are
// null strings when the database gave no value (a NULL name part).
struct MarriageRow {
    int kayno = 0;
    int sirano = 0;
    QDate kaytar, kdtar, edtar, ntarih;
    QTime nsaat;
    QString kadsoy, kdyer, eadsoy, edyer;
};

// Read-only rows of EVLENME for a grid. The whole result is fetched once
// with a forward-only cursor into plain structs, so 32,000 rows cost a few
// megabytes and the view never goes back to the database while scrolling.
class MarriageListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Column { SiraNo, KayTar, Separator, KadSoy, KdYer, KdTar, EadSoy, EdYer, EdTar };
    struct ColumnSpec {
        Column column;
        QString title;
    };

    explicit MarriageListModel(QVector<ColumnSpec> columns, QObject *parent = nullptr);

    // Runs `sql` with the named parameters and keeps every row. On failure
    // the model is empty and the database's text is in lastError().
    bool load(const QSqlDatabase &db, const QString &sql, const QVariantMap &params = {});
    void clear();
    QString lastError() const { return m_error; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const MarriageRow &row(int r) const { return m_rows.at(r); }
    Column columnAt(int section) const { return m_columns.at(section).column; }
    // KAYNO of a row; 0 when there is no such row (an empty list).
    int kaynoAt(int r) const;
    // First row with this record number, or -1.
    int rowOfKayno(int kayno) const;

    // First row whose bride's (or groom's) full name begins with `text`,
    // compared by Turkish letter case; -1 when none. Rows without a name
    // never match. The folded names are built once per load.
    int findPrefix(bool groom, const QString &text) const;

    static QColor separatorColor();

private:
    QVector<ColumnSpec> m_columns;
    QVector<MarriageRow> m_rows;
    QString m_error;
    // Upper-cased (Turkish rules) names, built on the first search after a load.
    mutable QVector<QString> m_folded[2];
};

} // namespace evl
