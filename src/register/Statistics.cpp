#include "Statistics.h"

namespace evl::statistics {

namespace {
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

} // namespace evl::statistics
