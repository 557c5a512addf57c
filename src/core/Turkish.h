#pragma once
#include <QDate>
#include <QString>
#include <QTime>

// The whole program speaks Turkish whatever the machine's locale is: dates
// are day.month.four-digit year and letter case follows Turkish rules.
namespace evl::tr {

QString upper(const QString &s);
QString lower(const QString &s);
// Case-insensitive prefix test by Turkish rules ("ışık" matches "IŞIK",
// "istanbul" matches "İSTANBUL").
bool startsWith(const QString &text, const QString &prefix);
// The form a name is searched by: upper case by Turkish rules, with the
// dotted and the dotless I taken as one letter, since clerks type names
// without telling them apart ("işık" finds "IŞIK", "ilgaz" finds "ILGAZ").
QString searchKey(const QString &s);

// 05.03.2026; empty for a null date.
QString date(const QDate &d);
// Reads 05.03.2026, 5.3.2026 or 05/03/2026; a null date when impossible.
QDate parseDate(const QString &s);
// HH:MM
QString time(const QTime &t);

// Installs the Turkish locale as the program's default.
void installLocale();

} // namespace evl::tr
