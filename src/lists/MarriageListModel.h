#pragma once
#include <QAbstractTableModel>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QString>
#include <QTime>
#include <QVariantMap>
#include <QVector>
#include <climits>
#include <memory>

class QSqlQuery;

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

// Read-only rows of EVLENME for a grid. The result is fetched once with a
// forward-only cursor: the first rows at once, so that the grid shows its
// first screenful without waiting, the rest in slices between window
// events. Rows are kept packed (numbers, day numbers, the names in one
// text buffer), so a city's 320,000 records fit in a few tens of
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
    ~MarriageListModel() override;

    // Runs `sql` with the named parameters and keeps the first rows; the
    // rest follow while the event loop runs (fetchAll() takes them at once).
    // On failure the model is empty and the database's text is in
    // lastError().
    bool load(const QSqlDatabase &db, const QString &sql, const QVariantMap &params = {});
    void clear();
    QString lastError() const { return m_error; }
    // Every row of the statement is here.
    bool isComplete() const { return !m_query; }
    // Takes the rest of the rows now; false when the fetch failed.
    bool fetchAll();
    // Rows fetched before load() returns; the rest come in slices of at
    // most about a frame's time.
    static constexpr int kFirstRows = 1000;
    void setSliceMs(int ms) { m_sliceMs = ms; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    MarriageRow row(int r) const;
    Column columnAt(int section) const { return m_columns.at(section).column; }
    // KAYNO of a row; 0 when there is no such row (an empty list).
    int kaynoAt(int r) const;
    // First row with this record number, or -1.
    int rowOfKayno(int kayno) const;

    // First row from `from` on whose bride's (or groom's) full name begins
    // with `text`, compared by Turkish letter case; -1 when none among the
    // rows here so far. Rows without a name never match. The folded names
    // are built once per row.
    int findPrefix(bool groom, const QString &text, int from = 0) const;

    static QColor separatorColor();

signals:
    // The last row has arrived (or the fetch failed: see lastError()).
    void completed();

private:
    // One row as kept: dates as day numbers, names as spans of m_text.
    struct Packed {
        qint32 kayno, sirano;
        qint32 kaytar, kdtar, edtar, ntarih; // Julian day; kNoDate when null
        qint32 nsaat;                        // milliseconds of the day; -1 when null
        quint32 text;                        // where the four names begin in m_text
        quint16 len[4];                      // kadsoy, kdyer, eadsoy, edyer; kNull when NULL
    };
    static constexpr qint32 kNoDate = INT32_MIN;
    static constexpr quint16 kNull = 0xFFFF;

    bool fetch(int rows, qint64 budgetMs);
    void fetchSlice();
    void finish();
    void announce();
    QString name(const Packed &p, int which) const;
    const QString &searchKeys(bool groom) const;

    QVector<ColumnSpec> m_columns;
    QVector<Packed> m_rows;
    int m_shown = 0; // rows the views have been told of
    QElapsedTimer m_announced;
    static constexpr int kAnnounceMs = 250;
    QString m_text;
    QString m_error;
    std::unique_ptr<QSqlQuery> m_query;
    int m_c[11] = {};
    int m_sliceMs = 15;
    // Upper-cased (Turkish rules) names, built on the first search after a
    // load: one text, each key ended by a line feed, a row's at m_keyAt.
    mutable QString m_keys[2];
    mutable QVector<qint32> m_keyAt[2];
};

} // namespace evl
