// What a clerk can leave in a date or hour box, as any text.
#include "FieldBinder.h"
#include <QDate>
#include <QTime>
#include <QVariant>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    bool ok = false;
    const QVariant d = evl::FieldBinder::parseMaskedDate(text, &ok);
    if (ok && !d.isNull() && !d.toDate().isValid())
        __builtin_trap(); // a date said to be good must be a real one
    const QVariant t = evl::FieldBinder::parseMaskedTime(text, &ok);
    if (ok && !t.isNull() && !t.toTime().isValid())
        __builtin_trap();
    return 0;
}
