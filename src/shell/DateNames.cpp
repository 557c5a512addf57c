/*
 * Turns a date, given as a QDate or as text read by tr::parseDate, into day, month and year
 * numbers with the Turkish month and weekday names, and formats them for the status panel. An
 * invalid date leaves the struct at its zero defaults, so valid() is false and statusDateText
 * gives an empty string.
 */
#include "DateNames.h"
#include "Turkish.h"

namespace evl {

QString monthName(int month)
{
    static const char *const names[] = {"OCAK",   "ŞUBAT",   "MART",  "NİSAN", "MAYIS", "HAZİRAN",
                                        "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM",  "KASIM", "ARALIK"};
    // A month outside 1..12 gives an empty name and never reads past the table; month 8 picks
    // names[7], "AĞUSTOS".
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

QString weekdayName(int dayOfWeek)
{
    static const char *const names[] = {"PAZARTESİ", "SALI", "ÇARŞAMBA", "PERŞEMBE", "CUMA", "CUMARTESİ", "PAZAR"};
    // QDate numbers weekdays 1 Monday to 7 Sunday, so dayOfWeek - 1 lines up with this table.
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? QString::fromUtf8(names[dayOfWeek - 1]) : QString();
}

DateNames TARIHBUL(const QDate &date)
{
    DateNames d;
    if (!date.isValid())
        return d;
    d.GUN = date.day();
    d.AY = date.month();
    d.YIL = date.year();
    d.AYS = monthName(d.AY);
    d.GUNS = weekdayName(date.dayOfWeek());
    return d;
}

DateNames TARIHBUL(const QString &TARIH)
{
    return TARIHBUL(tr::parseDate(TARIH));
}

QString statusDateText(const DateNames &d)
{
    if (!d.valid())
        return {};
    return QStringLiteral("%1-%2(%3)-%4").arg(d.GUN).arg(d.AYS).arg(d.AY).arg(d.YIL);
}

} // namespace evl
