/*
 * Keeps the rows of an EVLENME query packed for a grid. load() resets the model, runs the
 * statement, maps the eleven expected column names to result positions, fetches the first
 * kFirstRows rows and queues fetchSlice(), which calls fetch() with a time budget and reposts
 * itself until the cursor ends. Fetched rows reach the views only through announce(), which
 * inserts everything past m_shown; finish() drops the cursor at the last row. Search keys are
 * folded lazily, per announced row, on the first search that needs them.
 */
#include "MarriageListModel.h"
#include "Database.h"
#include "Turkish.h"
#include <QColor>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QElapsedTimer>
#include <climits>

namespace evl {

MarriageListModel::MarriageListModel(QVector<ColumnSpec> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

MarriageListModel::~MarriageListModel() = default;

QColor MarriageListModel::separatorColor()
{
    return QColor(166, 202, 240); // sky blue
}

bool MarriageListModel::load(const QSqlDatabase &db, const QString &sql, const QVariantMap &params)
{
    // The previous rows, cursor, names and search keys all go inside one reset, so views never see
    // rows of two statements.
    beginResetModel();
    m_query.reset();
    m_rows.clear();
    m_shown = 0;
    m_text.clear();
    for (int g = 0; g < 2; ++g) {
        m_keys[g].clear();
        m_keyAt[g].clear();
    }
    m_error.clear();
    auto q = std::make_unique<QSqlQuery>(db);
    q->setForwardOnly(true);
    bool ok = q->prepare(sql);
    if (ok) {
        // Parameter names come without the colon: the key "K" binds :K.
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q->bindValue(u':' + it.key(), it.value());
        ok = q->exec();
    }
    // On a prepare or exec failure the model ends its reset empty and still emits completed(), so
    // a waiting caller hears of the end either way.
    if (!ok) {
        m_error = errorText(q->lastError());
        endResetModel();
        emit completed();
        return false;
    }
    const QSqlRecord rec = q->record();
    // Columns are found by name, so the search statement, which lacks KDTAR, EDTAR, NTARIH, NSAAT,
    // KDYER and EDYER, still loads; a missing column gets -1 and its fields stay 0, no date or
    // NULL. The last four must stay in Packed::len order.
    const char *names[] = {"KAYNO", "SIRANO", "KAYTAR", "KDTAR", "EDTAR", "NTARIH",
                           "NSAAT", "KADSOY", "KDYER", "EADSOY", "EDYER"};
    for (int c = 0; c < 11; ++c)
        m_c[c] = rec.indexOf(QLatin1String(names[c]));
    // fetch() reads the cursor through m_query, so it must be stored first; fetch() resets it
    // again when the result has fewer than kFirstRows rows.
    m_query = std::move(q);
    m_rows.reserve(kFirstRows);
    fetch(kFirstRows, -1);
    // Set directly inside the reset: these rows need no insert notification.
    m_shown = int(m_rows.size());
    m_announced.start();
    endResetModel();
    // m_query is null when the first fetch already reached the end, so completed() comes now
    // instead of a queued slice.
    if (m_query) // the rest between window events
        QMetaObject::invokeMethod(this, &MarriageListModel::fetchSlice, Qt::QueuedConnection);
    else
        emit completed();
    return m_error.isEmpty();
}

// Appends up to `rows` rows (or for about `budgetMs`); the cursor and its
// snapshot end with the last row.
bool MarriageListModel::fetch(int rows, qint64 budgetMs)
{
    QSqlQuery &q = *m_query;
    QElapsedTimer clock;
    clock.start();
    // Missing columns and null or invalid dates become kNoDate; any other date becomes its Julian
    // day number.
    auto day = [&q](int c) -> qint32 {
        if (c < 0)
            return kNoDate;
        const QDate d = q.value(c).toDate();
        return d.isValid() ? qint32(d.toJulianDay()) : kNoDate;
    };
    bool more = true;
    for (int n = 0; n < rows; ++n) {
        // The clock is read only every 256 rows (n = 255, 511, ...) and only with a budget; with
        // -1 the loop runs until `rows` or the end.
        if ((n & 255) == 255 && budgetMs >= 0 && clock.elapsed() >= budgetMs)
            return false; // more to come in the next slice
        if (!q.next()) {
            more = false;
            break;
        }
        Packed p;
        p.kayno = m_c[0] < 0 ? 0 : q.value(m_c[0]).toInt();
        p.sirano = m_c[1] < 0 ? 0 : q.value(m_c[1]).toInt();
        p.kaytar = day(m_c[2]);
        p.kdtar = day(m_c[3]);
        p.edtar = day(m_c[4]);
        p.ntarih = day(m_c[5]);
        const QTime t = m_c[6] < 0 ? QTime() : q.value(m_c[6]).toTime();
        p.nsaat = t.isValid() ? t.msecsSinceStartOfDay() : -1;
        // Present names are appended back to back to m_text; a NULL name adds nothing and is
        // marked by kNull.
        p.text = quint32(m_text.size());
        for (int k = 0; k < 4; ++k) {
            const int c = m_c[7 + k];
            if (c < 0 || q.isNull(c)) {
                p.len[k] = kNull;
                continue;
            }
            const QString v = q.value(c).toString();
            // A name longer than 65534 characters is cut there, because 0xFFFF is the NULL mark.
            const int len = int(qMin<qsizetype>(v.size(), kNull - 1));
            m_text.append(QStringView(v).left(len));
            p.len[k] = quint16(len);
        }
        m_rows.append(p);
    }
    // Only at the end is the cursor's error taken and the cursor released; the result is true
    // exactly then.
    if (!more) {
        if (q.lastError().isValid())
            m_error = errorText(q.lastError());
        finish();
    }
    return !more;
}

void MarriageListModel::fetchSlice()
{
    if (!m_query)
        return;
    // A slice of about a frame, so that the window stays responsive. The
    // view hears of new rows only now and then: every announcement costs
    // it work in proportion to the rows it already has.
    const bool done = fetch(INT_MAX, m_sliceMs);
    // Views hear of new rows when the fetch is done or at least kAnnounceMs (250 ms) after the
    // last announcement.
    if (done || m_announced.elapsed() >= kAnnounceMs)
        announce();
    if (done)
        emit completed();
    else
        QMetaObject::invokeMethod(this, &MarriageListModel::fetchSlice, Qt::QueuedConnection);
}

bool MarriageListModel::fetchAll()
{
    // Already complete: nothing to take, and the answer is whether the load went without error.
    if (!m_query)
        return m_error.isEmpty();
    fetch(INT_MAX, -1);
    announce();
    emit completed();
    return m_error.isEmpty();
}

void MarriageListModel::announce()
{
    m_announced.restart();
    // With nothing new no empty insert is sent, though the timer still restarts.
    if (m_rows.size() <= m_shown)
        return;
    beginInsertRows({}, m_shown, int(m_rows.size()) - 1);
    m_shown = int(m_rows.size());
    endInsertRows();
}

void MarriageListModel::finish()
{
    m_query.reset(); // the cursor and its snapshot end here
    // Gives back the capacity reserved while fetching.
    m_rows.squeeze();
    m_text.squeeze();
}

// Unlike load(), leaves m_error as it was and emits no completed().
void MarriageListModel::clear()
{
    beginResetModel();
    m_query.reset();
    m_rows.clear();
    m_rows.squeeze();
    m_shown = 0;
    m_text.clear();
    m_text.squeeze();
    for (int g = 0; g < 2; ++g) {
        m_keys[g].clear();
        m_keyAt[g].clear();
    }
    endResetModel();
}

// Name `which` starts at p.text plus the lengths of the present names before it: lengths 5, NULL,
// 7 put the third name at p.text + 5.
QString MarriageListModel::name(const Packed &p, int which) const
{
    qsizetype at = p.text;
    for (int k = 0; k < which; ++k)
        at += p.len[k] == kNull ? 0 : p.len[k];
    if (p.len[which] == kNull)
        return QString();
    // An empty value stays an empty, non-null string, apart from NULL.
    return p.len[which] == 0 ? QStringLiteral("") : m_text.mid(at, p.len[which]);
}

MarriageRow MarriageListModel::row(int r) const
{
    const Packed &p = m_rows.at(r);
    auto date = [](qint32 d) { return d == kNoDate ? QDate() : QDate::fromJulianDay(d); };
    MarriageRow m;
    m.kayno = p.kayno;
    m.sirano = p.sirano;
    m.kaytar = date(p.kaytar);
    m.kdtar = date(p.kdtar);
    m.edtar = date(p.edtar);
    m.ntarih = date(p.ntarih);
    m.nsaat = p.nsaat < 0 ? QTime() : QTime::fromMSecsSinceStartOfDay(p.nsaat);
    m.kadsoy = name(p, 0);
    m.kdyer = name(p, 1);
    m.eadsoy = name(p, 2);
    m.edyer = name(p, 3);
    return m;
}

int MarriageListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

int MarriageListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant MarriageListModel::data(const QModelIndex &index, int role) const
{
    // Rows fetched but not yet announced are not served.
    if (!index.isValid() || index.row() >= m_shown)
        return {};
    const Column c = m_columns.at(index.column()).column;
    if (role == Qt::BackgroundRole)
        return c == Column::Separator ? QVariant(separatorColor()) : QVariant();
    if (role == Qt::TextAlignmentRole) {
        if (c == Column::KdTar || c == Column::EdTar)
            return int(Qt::AlignCenter);
        if (c == Column::SiraNo)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    // Each display request unpacks the whole row for one field.
    const MarriageRow r = row(index.row());
    switch (c) {
    case Column::SiraNo: return r.sirano;
    case Column::KayTar: return tr::date(r.kaytar);
    case Column::Separator: return {};
    case Column::KadSoy: return r.kadsoy;
    case Column::KdYer: return r.kdyer;
    case Column::KdTar: return tr::date(r.kdtar);
    case Column::EadSoy: return r.eadsoy;
    case Column::EdYer: return r.edyer;
    case Column::EdTar: return tr::date(r.edtar);
    }
    return {};
}

QVariant MarriageListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns.at(section).title;
    if (orientation == Qt::Horizontal && role == Qt::BackgroundRole && section >= 0 && section < m_columns.size()
        && m_columns.at(section).column == Column::Separator)
        return separatorColor();
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags MarriageListModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

int MarriageListModel::kaynoAt(int r) const
{
    // Only announced rows count.
    return r >= 0 && r < m_shown ? m_rows.at(r).kayno : 0;
}

int MarriageListModel::rowOfKayno(int kayno) const
{
    // A linear scan of the announced rows.
    for (int i = 0; i < m_shown; ++i)
        if (m_rows.at(i).kayno == kayno)
            return i;
    return -1;
}

const QString &MarriageListModel::searchKeys(bool groom) const
{
    const int g = groom ? 1 : 0;
    QString &keys = m_keys[g];
    QVector<qint32> &at = m_keyAt[g];
    // m_keyAt holds a leading 0 and one end offset per keyed row, so size m_shown + 1 means every
    // announced row has its key; row i's key spans at[i] to at[i+1].
    if (at.size() == m_shown + 1)
        return keys;
    if (at.isEmpty())
        at.append(0);
    // Rows that arrived since the last search get their keys now.
    for (qsizetype i = at.size() - 1; i < m_shown; ++i) {
        const Packed &p = m_rows.at(i);
        const int which = groom ? 2 : 0;
        if (p.len[which] != kNull)
            keys += tr::searchKey(name(p, which));
        at.append(qint32(keys.size()));
    }
    return keys;
}

int MarriageListModel::findPrefix(bool groom, const QString &text, int from) const
{
    const QString &keys = searchKeys(groom);
    const QVector<qint32> &at = m_keyAt[groom ? 1 : 0];
    const int which = groom ? 2 : 0;
    // The text is folded the same way as the keys.
    const QString wanted = tr::searchKey(text);
    const QStringView all(keys);
    // i + 1 < at.size() limits the search to keyed rows; a negative `from` starts at row 0.
    for (int i = qMax(0, from); i + 1 < at.size(); ++i) {
        // A name the database gave no value for is never found.
        if (m_rows.at(i).len[which] == kNull)
            continue;
        // The key must be at least as long as the text; an empty text matches the first row from
        // `from` with a present name.
        const qsizetype len = at.at(i + 1) - at.at(i);
        if (len >= wanted.size() && all.mid(at.at(i), wanted.size()) == wanted)
            return i;
    }
    return -1;
}

} // namespace evl
