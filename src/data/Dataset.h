#pragma once
#include <QHash>
#include <QObject>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <map>

namespace evl {

class Database;

// A small dataset in the manner the screens and forms expect: a statement
// with named parameters, a current row, fields by column name, the states
// browse / edit / insert, and rows written back by key with bound values.
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    Dataset(Database &db, QString name, QObject *parent = nullptr);

    QString name() const { return m_name; }

    // Statement and parameters
    void setSql(const QString &sql);
    QString sql() const { return m_sql; }
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const { auto i = m_params.find(name); return i == m_params.end() ? QVariant() : i->second; }
    // Table written by post(), and its key columns. A table of one row
    // (the definitions) is written without a key.
    void setTable(const QString &table, const QStringList &keyColumns);
    QString table() const { return m_table; }
    // Text BLOB columns come back from the driver as UTF-8 bytes.
    void setTextBlobColumns(const QStringList &cols) { m_textBlobs = cols; }
    // Binary BLOB columns that hold Windows-1254 text (columns an upgrade
    // added without a character set): shown as text, written back as bytes.
    void setCp1254BlobColumns(const QStringList &cols) { m_cp1254Blobs = cols; }

    bool open();
    // Opens with the rows of `source` (open, with the same columns) whose
    // `column` equals `value` as the database compares text (trailing blanks
    // ignored, a null matching nothing): a statement of the form
    // "SELECT * FROM T WHERE C=:P" answered from a list already read.
    bool openFiltered(const Dataset &source, const QString &column, const QVariant &value);
    // Opens with the columns from..from+count-1 of a row another statement
    // fetched (a join of several tables), or with no row when `row` is null.
    void openFromRow(const QSqlRecord &record, int from, int count, const QVector<QVariant> *row);
    // The columns of the last opening (kept after close), empty before one.
    QStringList knownColumns() const;
    void close();
    bool refresh(); // reopen keeping the current key when possible
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isModified() const { return m_state == State::Edit || m_state == State::Insert; }
    QString lastError() const { return m_error; }
    // The database's error number of the last failed statement (Firebird's
    // SQLCODE as text, "-803" for a key taken twice), empty when none.
    QString lastErrorCode() const { return m_errorCode; }

    // Navigation
    int rowCount() const { return int(m_rows.size()); }
    int currentRow() const { return m_cur; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    bool first();
    bool last();
    bool next();
    bool prior();
    bool moveTo(int row);
    bool locate(const QString &column, const QVariant &value);

    // Fields
    QStringList columns() const;
    bool hasColumn(const QString &column) const;
    QVariant value(const QString &column) const;      // data, lookup or calculated
    QVariant value(int row, const QString &column) const;
    QString text(const QString &column) const;        // display text (dates dd.MM.yyyy)
    bool isNull(const QString &column) const { return value(column).isNull(); }
    void setValue(const QString &column, const QVariant &value); // enters edit state when browsing

    // Editing
    bool edit();
    bool append();
    bool post();          // writes the row in its own statement
    void cancel();
    // Deletes the current row from the table by its key (a new row that was
    // never written is only dropped). False with lastError() on failure.
    bool remove();
    // True for a new row in which nothing has been typed yet.
    bool isBlankInsert() const;

    // Two-phase writing for actions of several rows in one transaction:
    // write() stores the row without changing state; markWritten() then
    // takes the written values as the row's stored state.
    bool write();
    void markWritten();

    // A hook just before a row is written (numbering of dependent rows).
    std::function<void(Dataset &)> beforePost;

    // Lookup: field `name` shows list[shown] of the row where list[listKey] == this[keyColumn].
    void addLookup(const QString &name, const QString &keyColumn, Dataset *list, const QString &listKey,
                   const QString &shown, int width = 0);
    // Calculated text, computed from the current row.
    void addCalculated(const QString &name, std::function<QVariant(const Dataset &)> fn);

signals:
    void fieldChanged(const QString &column);
    void currentChanged();
    void stateChanged();
    void opened();

private:
    struct Lookup { QString keyColumn; Dataset *list; QString listKey; QString shown; int width; };
    int index(const QString &column) const;
    void setColumns(const QSqlRecord &record);
    // Every opening ends the same way: browsing, on the first row if any.
    void showFirstRow();
    void addFetchedRow(QVector<QVariant> row);
    QVariant convertIn(int col, const QVariant &v) const;
    QVariant convertOut(int col, const QVariant &v) const;
    QString marker(int col) const;
    QVariant lookupValue(const Lookup &l, int row) const;
    void setState(State s);

    Database &m_db;
    QString m_name;
    QString m_sql;
    QString m_table;
    QStringList m_keys;
    QStringList m_textBlobs;
    QStringList m_cp1254Blobs;
    std::map<QString, QVariant> m_params;
    QSqlRecord m_record;                 // columns and their types
    QHash<QString, int> m_index;         // column -> position
    QVector<QVector<QVariant>> m_rows;
    QVector<QVariant> m_original;        // current row as stored (edit state)
    int m_cur = -1;
    State m_state = State::Inactive;
    QString m_error;
    QString m_errorCode;
    QHash<QString, Lookup> m_lookups;
    QHash<QString, std::function<QVariant(const Dataset &)>> m_calculated;
};

} // namespace evl
