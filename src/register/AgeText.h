#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

namespace evl {

// The age of a person as the office has always shown it: the birth date
// subtracted from now, the difference read as a date on the scale whose
// day 0 is 30 December 1899. So a person who has just completed a year
// shows month 01 and day 01, and on a birthday the year can read one less.
struct AgeParts {
    QString YY, MM, DD;
};

AgeParts ageParts(const QDate &birth, const QDateTime &now);
// Groom: "26Yıl -03Ay -11.Gün"
QString groomAgeText(const QDate &birth, const QDateTime &now);
// Bride: "26 Yıl -03 Ay -11 Gün"
QString brideAgeText(const QDate &birth, const QDateTime &now);
// True when the bride's years read below 18.
bool brideUnderage(const QDate &birth, const QDateTime &now);

inline const char *kBrideUnderage = "DİKKAT!! Kadın Yaşı 16'den Küçük, İzin Belgesi Alınmalıdır";

} // namespace evl
