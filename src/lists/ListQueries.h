#pragma once
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The statements of the marriage list and the marriage search, and the
// small lookups the list runs beside its main query. No widgets here.
namespace evl::lists {

inline const char *kAllYears = "TÜMÜ";

// SORGULA's statement; with the year condition when `yearFilter`.
QString listSql(bool yearFilter);
// The search statement in the bride's (false) or the groom's (true) order.
QString searchSql(bool groomOrder);

// The years that have records, newest first, and which chooser position
// the working year takes (0 = "TÜMÜ" when it has no records).
struct YearList {
    QStringList items;   // "TÜMÜ" first, then the years
    int selected = 0;
    QString error;       // the database's text when the query failed
};
YearList yearList(const QSqlDatabase &db, const QString &workingYear);
extern const char *const kYearListSql;

// The list's year parameter is text that the server turns into a year.
// The driver would convert it on this side and silently make a non-number
// zero, so the server is asked to convert it first: its error text when it
// refuses, empty when the text reads as a year.
QString yearTextError(const QSqlDatabase &db, const QString &year);

// Weddings booked for the day of `now`; -1 with `error` on failure.
int todayCount(const QSqlDatabase &db, const QDateTime &now, QString *error);
QString todayText(int count);

} // namespace evl::lists
