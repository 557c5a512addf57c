// The identity client's answer file, NVI.TXT, as any bytes.
#include "NviReply.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const evl::NviReply r = evl::NviReply::parse(bytes, QStringLiteral("12345678901"));
    (void)evl::NviReply::parseBirthDate(QString::fromLatin1(bytes.left(40)));
    return r.fields.size() > 1000 ? 1 : 0;
}
