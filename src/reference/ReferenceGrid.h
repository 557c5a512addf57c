#pragma once
#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>
#include <QVector>
#include <functional>

namespace evl {

class Dataset;
class Messages;

// One column of an in-place grid: the dataset column, its title, how many
// characters it holds, whether it takes a whole number, its width on screen.
struct GridColumn {
    QString column;
    QString title;
    int maxLength = 0;
    bool numeric = false;
    int width = 120;
};

// The rows of a dataset as an editable table: what is typed goes straight
// into the dataset's current row, which follows the edited row.
class DatasetGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DatasetGridModel(Dataset &ds, QVector<GridColumn> columns, QObject *parent = nullptr);

    Dataset &dataset() const { return m_ds; }
    const GridColumn &columnSpec(int section) const { return m_columns.at(section); }
    // Rebuilds the rows after the dataset was opened, grew or shrank.
    void reload();
    // Makes `row` the dataset's current row; a pending row elsewhere must
    // have been stored first (see ReferenceGrid::storeCurrent).
    std::function<bool(int row)> makeCurrent;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    Dataset &m_ds;
    QVector<GridColumn> m_columns;
};

// A code table or the officers edited in place, as the office's grids
// work: typing changes the row, leaving the row stores it (after the
// table's own numbering and checks), Insert or the down arrow on the last
// row starts a new row, Ctrl+Delete deletes after a question, Esc drops
// the changes of the current row. A row the database refuses stays as it
// was typed, with one Turkish message.
class ReferenceGrid : public QTableView {
    Q_OBJECT
public:
    ReferenceGrid(Dataset &ds, QVector<GridColumn> columns, Messages &messages, QWidget *parent = nullptr);

    Dataset &dataset() const { return m_model->dataset(); }
    DatasetGridModel *gridModel() const { return m_model; }

    // Numbering and checks just before a row is stored: an empty text lets
    // the row be written, any other text is shown and keeps the row.
    std::function<QString(Dataset &)> prepareRow;
    // Runs before this grid's row is stored or left: a grid whose rows
    // belong to this one's current row stores its own pending row first.
    // False keeps the cursor where it is.
    std::function<bool()> storeDependents;

    // After the dataset was (re)opened: rows anew, cursor on its row; an
    // empty table starts a new row, as editing an empty table does.
    void reload(bool newRowWhenEmpty = true);
    // Ends an open cell editor, keeping what it holds.
    void finishEditing();
    // Stores the current row when it has changes; false when refused.
    bool storeCurrent();
    // Moves the cursor, storing the row left first; false when that was refused.
    bool goToRow(int row);
    bool appendRow();
    bool deleteRow();
    void cancelRow();

signals:
    // The cursor stands on another row of the dataset.
    void rowChanged();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void showCurrent();
    DatasetGridModel *m_model;
    Messages &m_messages;
    QPointer<QWidget> m_editor;
    bool m_moving = false;
};

} // namespace evl
