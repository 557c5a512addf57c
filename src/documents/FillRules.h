#pragma once
#include <QString>
#include <QVariant>

namespace evl {
class Dataset;
}

// The rules every printed form fills its texts by.
namespace evl::doc::rules {

// Display text of a value: dates day.month.four-digit year, null nothing.
QString columnText(const QVariant &v);

// Given name, one space, surname; the space is written even when a part
// is empty. Also joins parents' and officers' names.
QString personName(const QString &given, const QString &surname);

// Volume, household and entry numbers joined by `separator` (" - " on the
// health report, "-" on the previous-surname petition), empty ones too.
QString registerEntry(const QString &volume, const QString &household, const QString &entry,
                      const QString &separator);

// The institution's province as printed in heads: "ANKARA İLİ".
QString provinceHead(const QString &provinceName);
// An addressee in the dative: "ÇANKAYA İLÇE NÜFUS MÜDÜRLÜĞÜ'NE".
QString dative(const QString &addressee);
// The health centre in the dative by its exact last capital letter: "I"
// takes "NA", "İ" takes "NE", anything else (lower-case letters too)
// prints unchanged; empty stays empty.
QString healthCentreDative(const QString &name);

struct Officer {
    QString name;
    QString title;
};
// The officer on the notification row when its given name is set, else
// the institution's default officer.
Officer marriageOfficer(const QString &memad, const QString &memsoyad, const QString &memgor,
                        const QString &tanimAdi, const QString &tanimSoy, const QString &tanimGor);
// The same read from the notification and definitions datasets.
Officer marriageOfficer(const Dataset &mernis, const Dataset &tanim);

// "E" -> "Evet", "H" -> "Hayır", anything else -> "".
QString yesNo(const QString &code);

// The mark of a chosen tick box: "X" when chosen, blank otherwise.
QString boxMark(bool chosen);

// Whole years read from an age text: its first two characters as a
// number; a text that does not start with a number counts as 0.
int ageYears(const QString &ageText);

// Number to words, without spaces: "2023" -> "İkiBinYirmiÜç". Up to 12
// digits; anything else gives an empty text.
QString SAYIYAZ(const QString &digits);

} // namespace evl::doc::rules
