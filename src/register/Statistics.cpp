/*
 * Looks up codes in the kEducation and kResidence tables, returning their positions or box texts.
 * It also maps three marital codes to indexes and computes a completed age in whole years.
 */
#include "Statistics.h"

namespace evl::statistics {

namespace {
// Linear search over an array whose size is taken from its type; returns the first match, or -1.
template <size_t N>
int indexIn(const CodeText (&set)[N], const QString &code)
{
    for (size_t i = 0; i < N; ++i)
        if (code == QLatin1String(set[i].code))
            return int(i);
    return -1;
}
} // namespace

int educationIndex(const QString &code) { return indexIn(kEducation, code); }
int residenceIndex(const QString &code) { return indexIn(kResidence, code); }

QString educationBox(const QString &code)
{
    const int i = educationIndex(code);
    return i < 0 ? QString() : QString::fromUtf8(kEducation[i].boxText);
}

QString residenceBox(const QString &code)
{
    const int i = residenceIndex(code);
    return i < 0 ? QString() : QString::fromUtf8(kResidence[i].boxText);
}

// Only "1", "4" and "3" have an index; any other code, "2" included, gives -1.
int maritalIndex(const QString &code)
{
    if (code == u"1")
        return 0;
    if (code == u"4")
        return 1;
    if (code == u"3")
        return 2;
    return -1;
}

// For example, birth on 5 March 1990 and on 4 March 2024 gives 34 minus 1, which is 33. An invalid
// date or a birth after `on` gives -1.
int completedAge(const QDate &birth, const QDate &on)
{
    if (!birth.isValid() || !on.isValid() || birth > on)
        return -1;
    int years = on.year() - birth.year();
    // A birthday on 29 February counts as reached on 1 March in other years.
    if (on.month() < birth.month() || (on.month() == birth.month() && on.day() < birth.day()))
        --years;
    return years;
}

} // namespace evl::statistics
