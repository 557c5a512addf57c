// Dotted codes and schema versions, as any text.
#include "SchemaUpgrade.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString kod = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString k1, k2, k3, k4;
    evl::SchemaUpgrader::KODCOZ(kod, k1, k2, k3, k4);
    // The parts never hold more than the code had.
    if (k1.size() + k2.size() + k3.size() + k4.size() > kod.size())
        __builtin_trap();
    (void)evl::SchemaUpgrader::versionNumber(kod);
    return 0;
}
