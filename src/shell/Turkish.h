#pragma once
#include <QDate>
#include <QString>
#include <QTime>

// The whole program speaks Turkish whatever the machine's locale is: dates
// are day.month.four-digit year and letter case follows Turkish rules.
namespace evl::tr {

QString upper(const QString &s);
QString lower(const QString &s);
// Case-insensitive prefix test by Turkish rules ("işık" matches "IŞIK").
bool startsWith(const QString &text, const QString &prefix);

// 05.03.2026; empty for a null date.
QString date(const QDate &d);
// Reads 05.03.2026, 5.3.2026 or 05/03/2026; a null date when impossible.
QDate parseDate(const QString &s);
// HH:MM
QString time(const QTime &t);

// Installs the Turkish locale as the program's default.
void installLocale();

} // namespace evl::tr
