#pragma once
#include <QDate>
#include <QString>

namespace evl {

// Day, month and year of a date with the Turkish month and weekday names
// the status panel shows.
struct DateNames {
    int GUN = 0;
    int AY = 0;
    int YIL = 0;
    QString AYS;   // month name, "OCAK" .. "ARALIK"
    QString GUNS;  // weekday name, "PAZARTESİ" .. "PAZAR"
    bool valid() const { return AY > 0; }
};

// TARIH as the clerk types dates (dd.MM.yyyy); an invalid text gives
// zeros and empty names.
DateNames TARIHBUL(const QString &TARIH);
DateNames TARIHBUL(const QDate &date);

QString monthName(int month);      // 1..12
QString weekdayName(int dayOfWeek); // 1 Monday .. 7 Sunday

// "26-AĞUSTOS(8)-2006": the status panel's date text.
QString statusDateText(const DateNames &d);

} // namespace evl
