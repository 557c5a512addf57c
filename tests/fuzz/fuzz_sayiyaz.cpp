// Numbers written out in Turkish words, from any text.
#include "FillRules.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString digits = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString words = evl::doc::rules::SAYIYAZ(digits);
    return words.size() > 100000 ? 1 : 0;
}
