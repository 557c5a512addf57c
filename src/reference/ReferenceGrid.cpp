/*
 * Shows a Dataset as an editable table and keeps the dataset's single current row in step with the
 * view's cursor. DatasetGridModel reads and writes cells through the dataset, converting numeric
 * columns, and calls makeCurrent to move the dataset before writing into another row.
 * ReferenceGrid stores the pending row whenever the cursor leaves it: storeDependents first, then
 * prepareRow, then the post. A refusal puts back the typed values and shows the message.
 */
#include "ReferenceGrid.h"
#include "Dataset.h"
#include "Messages.h"
#include "ReferenceRules.h"
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTimer>

namespace evl {

DatasetGridModel::DatasetGridModel(Dataset &ds, QVector<GridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_ds(ds), m_columns(std::move(columns))
{
    // A value set by a rule (the next number) shows at once.
    connect(&m_ds, &Dataset::fieldChanged, this, [this](const QString &column) {
        // A rule changes only the current row, so only its cells in a column of that name
        // (case-insensitive) are repainted.
        const int row = m_ds.currentRow();
        for (int c = 0; c < m_columns.size(); ++c)
            if (m_columns[c].column.compare(column, Qt::CaseInsensitive) == 0 && row >= 0 && row < rowCount())
                emit dataChanged(index(row, c), index(row, c));
    });
}

void DatasetGridModel::reload()
{
    beginResetModel();
    endResetModel();
}

int DatasetGridModel::rowCount(const QModelIndex &parent) const
{
    // A closed dataset shows no rows; this is how closeQueries and a failed open empty the view.
    return parent.isValid() || !m_ds.isOpen() ? 0 : m_ds.rowCount();
}

int DatasetGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariant v = m_ds.value(index.row(), m_columns[index.column()].column);
    return v.isNull() ? QString() : v.toString();
}

bool DatasetGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const GridColumn &c = m_columns[index.column()];
    QString text = value.toString();
    if (c.maxLength > 0 && text.size() > c.maxLength)
        return false; // never a cut value
    QVariant v = text;
    // A numeric cell takes empty as null and accepts only whole numbers in -32768..32767; "40000"
    // or "12a" is refused and the cell keeps its old value.
    if (c.numeric) {
        text = text.trimmed();
        if (text.isEmpty()) {
            v = QVariant();
        } else {
            bool ok = false;
            const int n = text.toInt(&ok);
            if (!ok || n < -32768 || n > 32767)
                return false;
            v = n;
        }
    }
    // Writing into another row first makes it current through makeCurrent, which stores the
    // pending row; with no hook, or when it fails, the edit is dropped.
    if (m_ds.currentRow() != index.row() && !(makeCurrent && makeCurrent(index.row())))
        return false;
    // An unchanged value returns true without touching the dataset, so opening and closing an
    // editor does not mark the row modified.
    if (data(index).toString() == (v.isNull() ? QString() : v.toString()))
        return true;
    m_ds.setValue(c.column, v);
    emit dataChanged(index, index);
    return true;
}

QVariant DatasetGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DatasetGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

namespace {

// Cell editors that hold no more than the column does, and only digits
// where a number is stored.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(const DatasetGridModel *model, std::function<void(QWidget *)> opened, QObject *parent)
        : QStyledItemDelegate(parent), m_model(model), m_opened(std::move(opened))
    {
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *e = new QLineEdit(parent);
        e->setFrame(false);
        const GridColumn &c = m_model->columnSpec(index.column());
        if (c.maxLength > 0)
            e->setMaxLength(c.maxLength);
        if (c.numeric)
            e->setValidator(new QIntValidator(0, 32767, e));
        e->setAccessibleName(c.title);
        m_opened(e);
        return e;
    }

private:
    const DatasetGridModel *m_model;
    std::function<void(QWidget *)> m_opened;
};

} // namespace

ReferenceGrid::ReferenceGrid(Dataset &ds, QVector<GridColumn> columns, Messages &messages, QWidget *parent)
    : QTableView(parent), m_messages(messages)
{
    m_model = new DatasetGridModel(ds, columns, this);
    // Staying on the same row costs nothing; leaving it stores a modified row first, and a refusal
    // keeps the dataset where it is.
    m_model->makeCurrent = [this](int row) {
        Dataset &d = dataset();
        if (d.currentRow() == row)
            return true;
        if (d.isModified() && !storeCurrent())
            return false;
        return d.moveTo(row);
    };
    setModel(m_model);
    auto *delegate = new GridDelegate(m_model, [this](QWidget *e) { m_editor = e; }, this);
    setItemDelegate(delegate);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < columns.size(); ++i)
        setColumnWidth(i, columns[i].width);
    setToolTip(QStringLiteral("Insert: yeni satır, Ctrl+Delete: satırı sil, Esc: satırdaki değişikliği geri al"));
}

// Commits the open editor's text and closes it, so a value still being typed belongs to the row
// before it is stored.
void ReferenceGrid::finishEditing()
{
    if (state() != QAbstractItemView::EditingState || !m_editor)
        return;
    QWidget *e = m_editor;
    commitData(e);
    closeEditor(e, QAbstractItemDelegate::NoHint);
}

void ReferenceGrid::showCurrent()
{
    const Dataset &d = dataset();
    // m_moving marks moves made by code so that currentChanged does not treat them as the clerk
    // leaving a row.
    m_moving = true;
    if (d.currentRow() >= 0)
        setCurrentIndex(m_model->index(d.currentRow(), qMax(0, currentIndex().column())));
    m_moving = false;
}

void ReferenceGrid::reload(bool newRowWhenEmpty)
{
    m_model->reload();
    Dataset &d = dataset();
    // With newRowWhenEmpty, an open empty table gets one appended row to type into.
    if (newRowWhenEmpty && d.isOpen() && d.isEmpty()) {
        d.append();
        m_model->reload();
    }
    showCurrent();
}

bool ReferenceGrid::storeCurrent()
{
    // The editor is committed, then dependents are stored before this row, so a refused district
    // also keeps the province row pending.
    finishEditing();
    if (storeDependents && !storeDependents())
        return false;
    Dataset &d = dataset();
    if (!d.isModified())
        return true;
    if (d.isBlankInsert()) {
        // A new row in which nothing was typed is simply dropped.
        d.cancel();
        m_model->reload();
        showCurrent();
        return true;
    }
    // Every value is copied before the rules run, so restore can undo what prepareRow wrote.
    const QStringList columns = d.columns();
    QVariantList before;
    for (const QString &c : columns)
        before << d.value(c);
    // What a rule set (the next number) goes back to what the clerk typed
    // when the row is refused, so that storing again numbers it anew.
    auto restore = [&] {
        // A column is written back only when its value or its nullness differs, so a code of 13
        // set by the rule goes back to the 0 or null that was typed.
        for (int i = 0; i < columns.size(); ++i)
            if (d.value(columns[i]) != before[i] || d.value(columns[i]).isNull() != before[i].isNull())
                d.setValue(columns[i], before[i]);
    };
    if (prepareRow) {
        const QString refused = prepareRow(d);
        if (!refused.isEmpty()) {
            restore();
            m_messages.show(refused);
            return false;
        }
    }
    if (!d.post()) {
        const QString text = reference::storeErrorMessage(d.lastErrorCode(), d.lastError());
        restore();
        m_messages.show(text);
        return false;
    }
    const int row = d.currentRow();
    // The whole posted row is repainted, since the rules may have changed cells other than the one
    // edited.
    emit m_model->dataChanged(m_model->index(row, 0), m_model->index(row, m_model->columnCount() - 1));
    return true;
}

bool ReferenceGrid::goToRow(int row)
{
    Dataset &d = dataset();
    if (row < 0 || row >= d.rowCount())
        return false;
    if (row != d.currentRow()) {
        // Storing a blank new last row drops it and shrinks the row count, so a target that then
        // lies past the end is moved to the new last row.
        const bool wasBlankLast = d.isBlankInsert() && d.currentRow() == d.rowCount() - 1;
        if (!storeCurrent()) {
            showCurrent();
            return false;
        }
        if (wasBlankLast && row >= d.rowCount())
            row = d.rowCount() - 1;
        if (!d.moveTo(row))
            return false;
    }
    showCurrent();
    emit rowChanged();
    return true;
}

void ReferenceGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Moves marked by m_moving, and moves within the dataset's current row, need no store.
    if (m_moving || !current.isValid() || current.row() == dataset().currentRow())
        return;
    // The row left is stored once the view has finished moving; a refusal
    // puts the cursor back on it.
    const int row = current.row();
    QTimer::singleShot(0, this, [this, row] {
        // By the time the timer fires the clerk may have moved on, or the move may already be
        // done; then nothing is stored.
        if (currentIndex().row() != row || row == dataset().currentRow())
            return;
        goToRow(row);
    });
}

bool ReferenceGrid::appendRow()
{
    Dataset &d = dataset();
    if (!d.isOpen())
        return false;
    // An existing blank new row is reused, so repeated Insert or Down never piles up empty rows.
    if (d.isBlankInsert())
        return true;
    if (!storeCurrent())
        return false;
    if (!d.append())
        return false;
    m_model->reload();
    m_moving = true;
    setCurrentIndex(m_model->index(d.currentRow(), 0));
    m_moving = false;
    emit rowChanged();
    return true;
}

bool ReferenceGrid::deleteRow()
{
    finishEditing();
    Dataset &d = dataset();
    if (d.currentRow() < 0)
        return false;
    // Removal needs the clerk's confirmation; a refusal from the database is shown through
    // storeErrorMessage.
    if (!m_messages.ask(QString::fromUtf8(reference::kDeleteQuestion)))
        return false;
    if (!d.remove()) {
        m_messages.show(reference::storeErrorMessage(d.lastErrorCode(), d.lastError()));
        return false;
    }
    m_model->reload();
    showCurrent();
    emit rowChanged();
    return true;
}

void ReferenceGrid::cancelRow()
{
    if (state() == QAbstractItemView::EditingState && m_editor)
        closeEditor(m_editor, QAbstractItemDelegate::RevertModelCache);
    Dataset &d = dataset();
    if (!d.isModified())
        return;
    // An inserted row disappears on cancel, so the model is reset and rowChanged is announced; an
    // edited row only has its old values repainted.
    const bool inserted = d.state() == Dataset::State::Insert;
    d.cancel();
    if (inserted)
        m_model->reload();
    else
        emit m_model->dataChanged(m_model->index(d.currentRow(), 0),
                                  m_model->index(d.currentRow(), m_model->columnCount() - 1));
    showCurrent();
    if (inserted)
        emit rowChanged();
}

void ReferenceGrid::keyPressEvent(QKeyEvent *e)
{
    const Dataset &d = dataset();
    if (e->key() == Qt::Key_Insert && e->modifiers() == Qt::NoModifier) {
        appendRow();
        return;
    }
    if (e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier)) {
        deleteRow();
        return;
    }
    // Down on the last row appends instead of moving.
    if (e->key() == Qt::Key_Down && e->modifiers() == Qt::NoModifier && d.currentRow() == d.rowCount() - 1) {
        appendRow();
        return;
    }
    // Esc undoes only a modified row; otherwise it goes on to the base view.
    if (e->key() == Qt::Key_Escape && d.isModified()) {
        cancelRow();
        return;
    }
    QTableView::keyPressEvent(e);
}

} // namespace evl
