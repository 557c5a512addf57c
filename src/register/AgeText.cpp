/*
 * Computes age parts by reading the birth-to-now difference as a date on a day-count scale, and
 * builds the groom and bride texts and the underage test from those parts.
 */
#include "AgeText.h"
#include <cmath>

namespace evl {

AgeParts ageParts(const QDate &birth, const QDateTime &now)
{
    if (!birth.isValid() || !now.isValid())
        return {};
    const QDateTime b(birth, QTime(0, 0));
    const double days = double(b.msecsTo(now)) / 86400000.0;
    // The whole days of the difference; towards zero, as the date scale
    // does for times before its day 0.
    const qint64 whole = qint64(std::trunc(days));
    // Example: 366 whole days give 31.12.1900, read as YY "00", MM "12" and DD "31".
    const QDate d = QDate(1899, 12, 30).addDays(whole);
    const QString s = d.toString(QStringLiteral("dd.MM.yyyy"));
    // From dd.MM.yyyy, right(2) is the last two digits of the year, mid(3, 2) the month and
    // left(2) the day.
    return {s.right(2), s.mid(3, 2), s.left(2)};
}

QString groomAgeText(const QDate &birth, const QDateTime &now)
{
    const AgeParts p = ageParts(birth, now);
    if (p.YY.isEmpty())
        return {};
    return p.YY + QStringLiteral("Yıl -") + p.MM + QStringLiteral("Ay -") + p.DD + QStringLiteral(".") + QStringLiteral("Gün");
}

QString brideAgeText(const QDate &birth, const QDateTime &now)
{
    const AgeParts p = ageParts(birth, now);
    if (p.YY.isEmpty())
        return {};
    return p.YY + QStringLiteral(" Yıl -") + p.MM + QStringLiteral(" Ay -") + p.DD + QStringLiteral(" Gün");
}

bool brideUnderage(const QDate &birth, const QDateTime &now)
{
    const AgeParts p = ageParts(birth, now);
    bool ok = false;
    // The empty parts of an invalid date fail toInt, so the answer is then false.
    const int yy = p.YY.toInt(&ok);
    return ok && yy < 18;
}

} // namespace evl
