/*
 * Holds one statement's rows in memory with a current row and an edit state, and writes the
 * current row back through generated INSERT, UPDATE or DELETE statements. open() runs the
 * statement fresh, binds every placeholder and stores all rows. openFromRow and openFiltered fill
 * rows from an existing record or from another dataset instead. Edits go through setValue, which
 * moves from Browse to Edit and keeps the row as it was in m_original. write() compares against
 * that copy and keys its UPDATE by the old values. Lookup and calculated columns are answered in
 * value() from other datasets or functions and are never stored in rows.
 */
#include "Dataset.h"
#include "Cp1254.h"
#include "Database.h"
#include "Turkish.h"
#include <QSqlField>
#include <QSqlQuery>

namespace evl {

namespace {
// Named parameters of a statement, outside quoted texts.
QStringList placeholders(const QString &sql)
{
    // For example, "WHERE ILKOD=:IK AND X=':Y'" gives only IK. A name used twice is listed once,
    // and a colon before a digit is not a placeholder.
    QStringList out;
    bool quoted = false;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'') {
            quoted = !quoted;
        } else if (!quoted && c == u':' && i + 1 < sql.size() && (sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            int j = i + 1;
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            if (!out.contains(name))
                out << name;
            // i moves to the name's last character, so the loop resumes just after it.
            i = j - 1;
        }
    }
    return out;
}
} // namespace

Dataset::Dataset(Database &db, QString name, QObject *parent)
    : QObject(parent), m_db(db), m_name(std::move(name))
{
    setObjectName(m_name);
}

void Dataset::setSql(const QString &sql)
{
    m_sql = sql;
}

void Dataset::setParam(const QString &name, const QVariant &value)
{
    m_params[name] = value;
}

void Dataset::setTable(const QString &table, const QStringList &keyColumns)
{
    m_table = table;
    m_keys = keyColumns;
}

void Dataset::setState(State s)
{
    // Setting the same state again emits nothing.
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged();
}

bool Dataset::open()
{
    // close() runs first, so a failed open leaves the dataset Inactive with no rows.
    close();
    m_error.clear();
    // A fresh statement each time: a re-executed statement would keep its
    // old snapshot and miss what other desks have saved since.
    QSqlQuery q(m_db.db());
    q.setForwardOnly(true);
    if (!q.prepare(m_sql)) {
        m_error = errorText(q.lastError());
        return false;
    }
    // Every placeholder gets a value: an unbound one would send garbage.
    for (const QString &k : placeholders(m_sql))
        q.bindValue(u':' + k, m_params.count(k) ? m_params.at(k) : QVariant());
    if (!q.exec()) {
        m_error = errorText(q.lastError());
        return false;
    }
    // Columns are taken even when no row comes back, so knownColumns() is filled after any
    // statement that executed.
    setColumns(q.record());
    const int n = m_record.count();
    while (q.next()) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = q.value(i);
        addFetchedRow(std::move(row));
    }
    if (readFailed(q)) {
        // Rows read up to the failure are not the answer: none are kept.
        m_error = errorText(q.lastError());
        m_rows.clear();
        return false;
    }
    showFirstRow();
    return true;
}

void Dataset::showFirstRow()
{
    // The cursor goes to the first row, or to -1 when there are none. Both signals fire even for
    // an empty result.
    m_cur = m_rows.isEmpty() ? -1 : 0;
    setState(State::Browse);
    emit opened();
    emit currentChanged();
}

void Dataset::setColumns(const QSqlRecord &record)
{
    m_record = record;
    m_index.clear();
    // Names are indexed in upper case, so index() finds a column in any case. A name repeated in
    // the record keeps its last position.
    for (int i = 0; i < m_record.count(); ++i)
        m_index.insert(m_record.fieldName(i).toUpper(), i);
}

void Dataset::addFetchedRow(QVector<QVariant> row)
{
    // Blob columns arrive as bytes and are stored as decoded strings, so the rest of the code sees
    // text.
    for (const QString &c : m_textBlobs)
        if (const int i = index(c); i >= 0 && !row[i].isNull())
            row[i] = QString::fromUtf8(row[i].toByteArray());
    for (const QString &c : m_cp1254Blobs)
        if (const int i = index(c); i >= 0 && !row[i].isNull())
            row[i] = cp1254::decode(row[i].toByteArray());
    m_rows.push_back(std::move(row));
}

QStringList Dataset::knownColumns() const
{
    QStringList out;
    for (int i = 0; i < m_record.count(); ++i)
        out << m_record.fieldName(i);
    return out;
}

// Takes count columns starting at from out of a wider record. A null row pointer gives the columns
// with no rows, as openRecordRowsJoined does for a missing dependent row.
void Dataset::openFromRow(const QSqlRecord &record, int from, int count, const QVector<QVariant> *row)
{
    close();
    m_error.clear();
    QSqlRecord mine;
    for (int i = 0; i < count; ++i)
        mine.append(record.field(from + i));
    setColumns(mine);
    if (row)
        addFetchedRow(row->mid(from, count));
    showFirstRow();
}

// Copies matching rows from source instead of querying. A later refresh() still runs this
// dataset's own statement.
bool Dataset::openFiltered(const Dataset &source, const QString &column, const QVariant &value)
{
    close();
    m_error.clear();
    const int c = source.index(column);
    if (!source.isOpen() || c < 0) {
        m_error = QStringLiteral("%1: %2 okunmadan süzülemez").arg(m_name, source.name());
        return false;
    }
    setColumns(source.m_record);
    // Trailing blanks are dropped before comparing, so a fixed-width code "06  " matches "06".
    auto key = [](const QVariant &v) {
        QString t = v.toString();
        while (t.endsWith(u' '))
            t.chop(1);
        return t;
    };
    // A null value leaves the list empty rather than matching rows whose code is null.
    if (!value.isNull()) {
        const QString wanted = key(value);
        for (const QVector<QVariant> &row : source.m_rows)
            if (!row.at(c).isNull() && key(row.at(c)) == wanted)
                m_rows.push_back(row);
    }
    showFirstRow();
    return true;
}

void Dataset::close()
{
    // currentChanged fires only when the dataset was open, so closing a closed dataset is silent.
    const bool was = m_state != State::Inactive;
    m_rows.clear();
    m_original.clear();
    m_cur = -1;
    setState(State::Inactive);
    if (was)
        emit currentChanged();
}

bool Dataset::refresh()
{
    // The key is saved before reopening. The row is found again only for a single-column key;
    // otherwise the cursor stays on the first row.
    QVariantList key;
    if (m_cur >= 0)
        for (const QString &k : m_keys)
            key << value(k);
    if (!open())
        return false;
    if (!key.isEmpty() && m_keys.size() == 1)
        locate(m_keys.first(), key.first());
    return true;
}

bool Dataset::first() { return moveTo(0); }
bool Dataset::last() { return moveTo(rowCount() - 1); }
// next and prior check their bounds first, so they fail quietly at either end.
bool Dataset::next() { return m_cur + 1 < rowCount() && moveTo(m_cur + 1); }
bool Dataset::prior() { return m_cur > 0 && moveTo(m_cur - 1); }

bool Dataset::moveTo(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    if (isModified() && row != m_cur)
        return false; // a pending row is written or cancelled first
    if (row != m_cur) {
        m_cur = row;
        emit currentChanged();
    }
    return true;
}

bool Dataset::locate(const QString &column, const QVariant &v)
{
    const int c = index(column);
    if (c < 0)
        return false;
    for (int r = 0; r < rowCount(); ++r) {
        // Values are compared as text, so a numeric 5 matches "5"; null cells never match.
        const QVariant &x = m_rows[r][c];
        if (!x.isNull() && x.toString() == v.toString())
            return moveTo(r);
    }
    return false;
}

QStringList Dataset::columns() const
{
    QStringList out;
    for (int i = 0; i < m_record.count(); ++i)
        out << m_record.fieldName(i).toUpper();
    return out;
}

int Dataset::index(const QString &column) const
{
    return m_index.value(column.toUpper(), -1);
}

bool Dataset::hasColumn(const QString &column) const
{
    return index(column) >= 0 || m_lookups.contains(column) || m_calculated.contains(column);
}

QVariant Dataset::value(const QString &column) const
{
    return value(m_cur, column);
}

// A row outside the rows, including -1 with no current row, gives null. Stored columns win over
// lookups of the same name, and lookups over calculated columns.
QVariant Dataset::value(int row, const QString &column) const
{
    if (row < 0 || row >= rowCount())
        return {};
    if (const int c = index(column); c >= 0)
        return m_rows[row][c];
    if (auto l = m_lookups.constFind(column); l != m_lookups.cend())
        return lookupValue(*l, row);
    if (auto f = m_calculated.constFind(column); f != m_calculated.cend()) {
        // Calculated functions read the current row, so asking for another row gives null.
        if (row != m_cur)
            return {};
        return (*f)(*this);
    }
    return {};
}

QVariant Dataset::lookupValue(const Lookup &l, int row) const
{
    // A null key, a missing or closed list, or a missing list column gives null. Otherwise the
    // list's rows are searched in order, comparing codes as text, and the first match wins.
    const QVariant key = value(row, l.keyColumn);
    if (key.isNull() || !l.list || !l.list->isOpen())
        return {};
    const QString k = key.toString();
    const int kc = l.list->index(l.listKey);
    const int sc = l.list->index(l.shown);
    if (kc < 0 || sc < 0)
        return {};
    for (const auto &r : l.list->m_rows) {
        if (!r[kc].isNull() && r[kc].toString() == k) {
            QString s = r[sc].toString();
            // A width of 0 means the shown text is not cut.
            return l.width > 0 ? s.left(l.width) : s;
        }
    }
    return {};
}

QString Dataset::text(const QString &column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return tr::date(v.toDate());
    case QMetaType::QDateTime:
        return tr::date(v.toDateTime().date());
    case QMetaType::QTime:
        return tr::time(v.toTime());
    default:
        return v.toString();
    }
}

QString Dataset::marker(int col) const
{
    // The driver squeezes a number into a 16-bit column's parameter without
    // a word (40001 becomes -25535); a wide parameter lets the server refuse
    // what does not fit instead.
    switch (m_record.field(col).metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return QStringLiteral("CAST(? AS BIGINT)");
    default:
        return QStringLiteral("?");
    }
}

QVariant Dataset::convertIn(int col, const QVariant &v) const
{
    // Null and empty text both become null, which write() then leaves out of an INSERT.
    if (v.isNull())
        return QVariant();
    // An emptied text box means no value, as the list's name joins expect.
    if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
        return QVariant();
    const QMetaType t = m_record.field(col).metaType();
    // Text and byte columns keep the value as given. Other columns get it converted to the
    // column's type when Qt can, otherwise unchanged.
    if (t.id() == QMetaType::QString || t.id() == QMetaType::QByteArray || !v.isValid())
        return v;
    QVariant c = v;
    if (c.canConvert(t) && c.convert(t))
        return c;
    return v;
}

void Dataset::setValue(const QString &column, const QVariant &v)
{
    const int c = index(column);
    // An unknown column, or having no current row, makes the call do nothing.
    if (c < 0 || m_cur < 0)
        return;
    // Writing to a browsed row starts editing it; if edit() refuses, nothing changes.
    if (m_state == State::Browse && !edit())
        return;
    if (m_state == State::Inactive)
        return;
    const QVariant nv = convertIn(c, v);
    QVariant &slot = m_rows[m_cur][c];
    // Null to null, or an equal value, is no change: no signal fires, so district lists are
    // refiltered only on a real change.
    if (slot.isNull() && nv.isNull())
        return;
    if (!slot.isNull() && !nv.isNull() && slot == nv)
        return;
    slot = nv;
    emit fieldChanged(column.toUpper());
}

bool Dataset::edit()
{
    if (m_state == State::Edit || m_state == State::Insert)
        return true;
    if (m_state != State::Browse || m_cur < 0)
        return false;
    // This copy is what cancel() restores, what write() compares against and where it finds the
    // old key.
    m_original = m_rows[m_cur];
    setState(State::Edit);
    return true;
}

bool Dataset::append()
{
    if (m_state == State::Inactive)
        return false;
    if (isModified())
        return false;
    // A row of nulls, one per column, goes at the end and becomes current; the Insert state makes
    // cancel() remove it again.
    m_rows.push_back(QVector<QVariant>(m_record.count()));
    m_original.clear();
    m_cur = rowCount() - 1;
    setState(State::Insert);
    emit currentChanged();
    return true;
}

void Dataset::cancel()
{
    if (m_state == State::Insert) {
        m_rows.remove(m_cur);
        // The cursor stays in place or moves to the new last row. For example, removing the last
        // of 3 rows leaves it on row 1.
        m_cur = m_rows.isEmpty() ? -1 : qMin(m_cur, rowCount() - 1);
        setState(State::Browse);
        emit currentChanged();
    } else if (m_state == State::Edit) {
        m_rows[m_cur] = m_original;
        setState(State::Browse);
        emit currentChanged();
    }
}

QVariant Dataset::convertOut(int col, const QVariant &v) const
{
    // Only columns marked as cp1254 blobs are encoded back to bytes; everything else goes out
    // unchanged.
    if (v.isNull() || !m_cp1254Blobs.contains(m_record.fieldName(col), Qt::CaseInsensitive))
        return v;
    return cp1254::encode(v.toString());
}

bool Dataset::write()
{
    m_error.clear();
    m_errorCode.clear();
    if (!isModified())
        return true;
    if (m_table.isEmpty()) {
        m_error = QStringLiteral("%1: yazılacak tablo tanımlı değil").arg(m_name);
        return false;
    }
    // beforePost runs before the row is read for the statement, so values it sets, such as a
    // dependent row's KAYNO, are written too.
    if (beforePost)
        beforePost(*this);
    const QVector<QVariant> &row = m_rows[m_cur];
    QSqlQuery q(m_db.db());
    if (m_state == State::Insert) {
        QStringList cols, marks;
        QVariantList vals;
        for (int i = 0; i < m_record.count(); ++i) {
            // Null columns are left out of the INSERT, so those columns take the table's defaults.
            if (row[i].isNull())
                continue;
            cols << m_record.fieldName(i);
            marks << marker(i);
            vals << convertOut(i, row[i]);
        }
        if (cols.isEmpty()) {
            m_error = QStringLiteral("%1: boş satır yazılamaz").arg(m_name);
            return false;
        }
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_table, cols.join(u','), marks.join(u',')));
        for (int i = 0; i < vals.size(); ++i)
            q.bindValue(i, vals[i]);
    } else {
        QStringList sets;
        QVariantList vals;
        for (int i = 0; i < m_record.count(); ++i) {
            const QVariant &a = row[i];
            const QVariant &b = m_original.value(i);
            // A column counts as changed unless both values are null, or both are non-null and
            // equal; only changed columns go into SET.
            const bool same = (a.isNull() && b.isNull()) || (!a.isNull() && !b.isNull() && a == b);
            if (same)
                continue;
            sets << m_record.fieldName(i) + u'=' + marker(i);
            vals << convertOut(i, a);
        }
        // With nothing changed there is nothing to send; the state stays as it is until
        // markWritten.
        if (sets.isEmpty())
            return true;
        QStringList where;
        for (const QString &k : m_keys) {
            where << k + u'=' + marker(index(k));
            // The WHERE uses the old key values from m_original, so a row whose key column was
            // edited is still found as stored.
            vals << m_original.value(index(k));
        }
        QString sql = QStringLiteral("UPDATE %1 SET %2").arg(m_table, sets.join(u','));
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        q.prepare(sql);
        for (int i = 0; i < vals.size(); ++i)
            q.bindValue(i, vals[i]);
    }
    // On failure the row keeps its edited values and its state, so it can be written again or
    // cancelled; m_errorCode keeps the driver's native code.
    if (!q.exec()) {
        m_error = errorText(q.lastError());
        m_errorCode = q.lastError().nativeErrorCode();
        return false;
    }
    return true;
}

bool Dataset::isBlankInsert() const
{
    if (m_state != State::Insert || m_cur < 0)
        return false;
    for (const QVariant &v : m_rows[m_cur])
        if (!v.isNull())
            return false;
    return true;
}

bool Dataset::remove()
{
    m_error.clear();
    m_errorCode.clear();
    if (m_cur < 0)
        return false;
    // An unsaved new row is only dropped from memory.
    if (m_state == State::Insert) {
        cancel();
        return true;
    }
    if (m_table.isEmpty() || m_keys.isEmpty()) {
        m_error = QStringLiteral("%1: silinecek tablo tanımlı değil").arg(m_name);
        return false;
    }
    // The key as stored: a row being edited is found by its old key.
    const QVector<QVariant> &stored = m_state == State::Edit ? m_original : m_rows[m_cur];
    QStringList where;
    QVariantList vals;
    for (const QString &k : m_keys) {
        const int c = index(k);
        // A null key is matched with IS NULL and binds nothing, so the bound values stay in step
        // with the markers.
        if (stored.value(c).isNull()) {
            where << k + QStringLiteral(" IS NULL");
            continue;
        }
        where << k + u'=' + marker(c);
        vals << stored.value(c);
    }
    QSqlQuery q(m_db.db());
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table, where.join(QStringLiteral(" AND "))));
    for (int i = 0; i < vals.size(); ++i)
        q.bindValue(i, vals[i]);
    if (!q.exec()) {
        m_error = errorText(q.lastError());
        m_errorCode = q.lastError().nativeErrorCode();
        return false;
    }
    m_rows.remove(m_cur);
    m_original.clear();
    m_cur = m_rows.isEmpty() ? -1 : qMin(m_cur, rowCount() - 1);
    setState(State::Browse);
    emit currentChanged();
    return true;
}

void Dataset::markWritten()
{
    // write() alone leaves the state unchanged. This drops the saved copy and returns to Browse,
    // and post() runs both in turn.
    if (!isModified())
        return;
    m_original.clear();
    setState(State::Browse);
}

bool Dataset::post()
{
    if (!write())
        return false;
    markWritten();
    return true;
}

void Dataset::addLookup(const QString &name, const QString &keyColumn, Dataset *list, const QString &listKey,
                        const QString &shown, int width)
{
    // A second lookup under the same name replaces the first.
    m_lookups.insert(name, Lookup{keyColumn, list, listKey, shown, width});
}

void Dataset::addCalculated(const QString &name, std::function<QVariant(const Dataset &)> fn)
{
    m_calculated.insert(name, std::move(fn));
}

} // namespace evl
