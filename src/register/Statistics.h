#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

// The answers of the state statistics form kept in ISTAT, and what each
// code means on the printed form.
namespace evl::statistics {

struct CodeText { const char *code; const char *boxText; };

// Education (ISTAT.EODKOD / KODKOD)
inline constexpr CodeText kEducation[] = {
    {"0", "Okuma Yazma Bilmiyor"},
    {"1", "Okuma Yazma Biliyor, Fakat bir okuldan mezun değil"},
    {"2", "İlkokul"},
    {"3", "Ortaokul ve Dengi"},
    {"4", "Lise"},
    {"5", "Yüksekokul ve Üniversite"},
};

// Residence before the marriage (ISTAT.EIKAM / KIKAM)
inline constexpr CodeText kResidence[] = {
    {"1", "İl merkezi"},
    {"2", "İlçe merkezi"},
    {"3", "Bucak veya köy"},
};

// Box text of a code, or empty for a code outside the set (no box marked).
QString educationBox(const QString &code);
QString residenceBox(const QString &code);
// Position of the code in its set (0-based), -1 when outside.
int educationIndex(const QString &code);
int residenceIndex(const QString &code);

// Counts are free text; empty means never married / no children.
inline bool neverMarried(const QString &evlsay) { return evlsay.isEmpty(); }
inline bool noChildren(const QString &coc) { return coc.isEmpty(); }

// Marital status before this marriage (EVLENME.EMHKD / KMHKD, code list 1)
// as the form's three boxes: single marks "Hiç evlenmedi" (0), widowed
// "Eşi Öldü" (1), divorced "Boşandı" (2); any other code (married, empty,
// unknown) marks none, so a wrong code never claims an answer.
int maritalIndex(const QString &code);

// Completed years of age on `on` (the wedding day, else the registration
// date): a birthday still to come that year does not count. -1 when
// either date is missing or the birth lies after `on`.
int completedAge(const QDate &birth, const QDate &on);

} // namespace evl::statistics
