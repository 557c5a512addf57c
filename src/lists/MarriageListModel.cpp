#include "MarriageListModel.h"
#include "Database.h"
#include "Turkish.h"
#include <QColor>
#include <QSqlQuery>
#include <QSqlRecord>

namespace evl {

MarriageListModel::MarriageListModel(QVector<ColumnSpec> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

QColor MarriageListModel::separatorColor()
{
    return QColor(166, 202, 240); // sky blue
}

bool MarriageListModel::load(const QSqlDatabase &db, const QString &sql, const QVariantMap &params)
{
    beginResetModel();
    m_rows.clear();
    m_folded[0].clear();
    m_folded[1].clear();
    m_error.clear();
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        bool ok = q.prepare(sql);
        if (ok) {
            for (auto it = params.cbegin(); it != params.cend(); ++it)
                q.bindValue(u':' + it.key(), it.value());
            ok = q.exec();
        }
        if (!ok) {
            m_error = errorText(q.lastError());
        } else {
            const QSqlRecord rec = q.record();
            const int cKayno = rec.indexOf(QStringLiteral("KAYNO")), cSirano = rec.indexOf(QStringLiteral("SIRANO")),
                      cKaytar = rec.indexOf(QStringLiteral("KAYTAR")), cKdtar = rec.indexOf(QStringLiteral("KDTAR")),
                      cEdtar = rec.indexOf(QStringLiteral("EDTAR")), cNtarih = rec.indexOf(QStringLiteral("NTARIH")),
                      cNsaat = rec.indexOf(QStringLiteral("NSAAT")), cKadsoy = rec.indexOf(QStringLiteral("KADSOY")),
                      cKdyer = rec.indexOf(QStringLiteral("KDYER")), cEadsoy = rec.indexOf(QStringLiteral("EADSOY")),
                      cEdyer = rec.indexOf(QStringLiteral("EDYER"));
            auto text = [&q](int c) { return c < 0 || q.isNull(c) ? QString() : q.value(c).toString(); };
            auto date = [&q](int c) { return c < 0 ? QDate() : q.value(c).toDate(); };
            while (q.next()) {
                MarriageRow r;
                r.kayno = cKayno < 0 ? 0 : q.value(cKayno).toInt();
                r.sirano = cSirano < 0 ? 0 : q.value(cSirano).toInt();
                r.kaytar = date(cKaytar);
                r.kdtar = date(cKdtar);
                r.edtar = date(cEdtar);
                r.ntarih = date(cNtarih);
                r.nsaat = cNsaat < 0 ? QTime() : q.value(cNsaat).toTime();
                r.kadsoy = text(cKadsoy);
                r.kdyer = text(cKdyer);
                r.eadsoy = text(cEadsoy);
                r.edyer = text(cEdyer);
                m_rows.append(std::move(r));
            }
            if (q.lastError().isValid())
                m_error = errorText(q.lastError());
        }
    } // the cursor and its snapshot end here
    m_rows.squeeze();
    endResetModel();
    return m_error.isEmpty();
}

void MarriageListModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_rows.squeeze();
    m_folded[0].clear();
    m_folded[1].clear();
    endResetModel();
}

int MarriageListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int MarriageListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant MarriageListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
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
    const MarriageRow &r = m_rows.at(index.row());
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
    return r >= 0 && r < m_rows.size() ? m_rows.at(r).kayno : 0;
}

int MarriageListModel::rowOfKayno(int kayno) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).kayno == kayno)
            return i;
    return -1;
}

int MarriageListModel::findPrefix(bool groom, const QString &text) const
{
    QVector<QString> &keys = m_folded[groom ? 1 : 0];
    if (keys.size() != m_rows.size()) {
        keys.clear();
        keys.reserve(m_rows.size());
        for (const MarriageRow &r : m_rows) {
            const QString &name = groom ? r.eadsoy : r.kadsoy;
            keys.append(name.isNull() ? QString() : tr::searchKey(name));
        }
    }
    const QString wanted = tr::searchKey(text);
    for (int i = 0; i < keys.size(); ++i) {
        const QString &k = keys.at(i);
        // A name the database gave no value for is never found.
        if (!k.isNull() && k.startsWith(wanted))
            return i;
    }
    return -1;
}

} // namespace evl
