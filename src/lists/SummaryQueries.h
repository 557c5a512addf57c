#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

// The statements of the marriage-type list and the permission-certificate
// list, the marriage-type texts, and the rows both lists fetch. No widgets.
namespace evl::lists {

// Marriage types as the type chooser offers them: position 0 "Tümü" (no
// condition), then codes 17 to 21.
struct MarriageType {
    int code;        // 0 for "Tümü"
    QString text;
};
QVector<MarriageType> marriageTypes();
// The text shown for a stored EVTUR; empty for anything else and for none.
QString marriageTypeText(const QVariant &evtur);

// The marriage-type list's statement, line by line, with the year
// condition (:K) and the type condition (:e) when asked.
QString typeListSql(bool yearFilter, bool typeFilter);
// The permission-certificate list's statement: either partner asked for the
// certificate, grouped before the year condition (:K) when asked.
QString permissionListSql(bool yearFilter);

// One row of either list.
struct SummaryRow {
    int kayno = 0;
    int sirano = 0;
    QDate kaytar;
    QString kadsoy, kdyer, eadsoy, edyer, evtur, ktckno, etckno, keviz;
};

// Runs a statement with its named parameters and fetches every row with a
// forward-only cursor. False with *error (the database's text).
bool fetchSummary(const QSqlDatabase &db, const QString &sql, const QVariantMap &params, QVector<SummaryRow> *rows,
                  QString *error);

// The parameters of the marriage-type list for the choosers' state: the
// year text (position 0 means every year) and the type position.
QVariantMap typeListParams(bool yearFilter, const QString &yearText, int typePosition);

} // namespace evl::lists
