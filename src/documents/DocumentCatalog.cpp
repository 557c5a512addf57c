#include "DocumentCatalog.h"
#include "TQRYEVBEY.h"

namespace evl::doc {

QStringList documentClasses()
{
    return {QStringLiteral("TQRYEVBEY")};
}

std::unique_ptr<Document> createDocument(const QString &className)
{
    if (className == u"TQRYEVBEY")
        return std::make_unique<TQRYEVBEY>();
    return nullptr;
}

} // namespace evl::doc
