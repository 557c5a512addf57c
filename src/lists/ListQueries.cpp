#include "ListQueries.h"
#include "Database.h"
#include <QSqlQuery>
#include <QSqlRecord>

namespace evl::lists {

QString listSql(bool yearFilter)
{
    QStringList lines{QStringLiteral("SELECT KAYNO,KAYTAR,KADI||' '||KSOYADI KADSOY,KDTAR,KDYER,EADI||' '||ESOYADI EADSOY,"
                                     "EDTAR,EDYER,SIRANO,NTARIH,NSAAT FROM EVLENME")};
    if (yearFilter)
        lines << QStringLiteral("WHERE EXTRACT(YEAR FROM KAYTAR)=:K");
    lines << QStringLiteral("ORDER BY SIRANO");
    return lines.join(u'\n');
}

QString searchSql(bool groomOrder)
{
    return QStringLiteral("SELECT KAYNO,KAYTAR,SIRANO,KADI||' '||KSOYADI KADSOY,EADI||' '||ESOYADI EADSOY FROM EVLENME")
        + u'\n'
        + (groomOrder ? QStringLiteral("ORDER BY EADI,ESOYADI") : QStringLiteral("ORDER BY KADI,KSOYADI"));
}

// The years that have records, newest first: the same answer as
//   SELECT DISTINCT EXTRACT(YEAR FROM KAYTAR) YIL FROM EVLENME ORDER BY YIL DESC
// without reading every record (a city's register made that a quarter of a
// second before the list could show anything). It steps from each year's
// first registration to the next year's through the index on KAYTAR, one
// index lookup a year. The year 9999 is the last a date can hold.
const char *const kYearListSql =
    "WITH RECURSIVE Y (D) AS (\n"
    "SELECT MIN(KAYTAR) FROM EVLENME\n"
    "UNION ALL\n"
    "SELECT (SELECT MIN(KAYTAR) FROM EVLENME\n"
    "WHERE KAYTAR>=DATEADD(1 YEAR TO DATEADD(-EXTRACT(YEARDAY FROM Y.D) DAY TO Y.D)))\n"
    "FROM Y WHERE Y.D IS NOT NULL AND EXTRACT(YEAR FROM Y.D)<9999)\n"
    "SELECT EXTRACT(YEAR FROM D) YIL FROM Y WHERE D IS NOT NULL\n"
    "ORDER BY 1 DESC";

YearList yearList(const QSqlDatabase &db, const QString &workingYear)
{
    YearList r;
    r.items << QString::fromUtf8(kAllYears);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QString::fromLatin1(kYearListSql))) {
        r.error = errorText(q.lastError());
        return r;
    }
    const QString wanted = workingYear.left(4);
    while (q.next()) {
        // A record without a registration date has no year to offer.
        if (q.isNull(0))
            continue;
        const QString year = q.value(0).toString();
        r.items << year;
        if (year == wanted && r.selected == 0)
            r.selected = int(r.items.size()) - 1;
    }
    if (readFailed(q))
        r.error = errorText(q.lastError());
    return r;
}

QString yearTextError(const QSqlDatabase &db, const QString &year)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT CAST(CAST(:K AS VARCHAR(4)) AS SMALLINT) FROM RDB$DATABASE")))
        return errorText(q.lastError());
    q.bindValue(QStringLiteral(":K"), year);
    if (!q.exec() || !q.next())
        return errorText(q.lastError());
    return {};
}

int todayCount(const QSqlDatabase &db, const QDateTime &now, QString *error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The column is a date: binding the date alone compares by today's day.
    if (!q.prepare(QStringLiteral("SELECT COUNT(KAYNO) KN FROM EVLENME WHERE NTARIH=:T"))) {
        if (error) *error = errorText(q.lastError());
        return -1;
    }
    q.bindValue(QStringLiteral(":T"), now.date());
    if (!q.exec() || !q.next()) {
        if (error) *error = errorText(q.lastError());
        return -1;
    }
    return q.value(0).toInt();
}

QString todayText(int count)
{
    if (count <= 0)
        return QStringLiteral("Bugün Nikah Yoktur");
    return QStringLiteral("Bugün ") + QString::number(count) + QStringLiteral(" Nikah Bulunmaktadır");
}

} // namespace evl::lists
