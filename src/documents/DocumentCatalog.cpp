#include "DocumentCatalog.h"
#include "TQRADRES.h"
#include "TQRADRES1.h"
#include "TQRADRES2.h"
#include "TQRYEVBEY.h"

namespace evl::doc {

QStringList documentClasses()
{
    return {QStringLiteral("TQRYEVBEY"), QStringLiteral("TQRADRES"), QStringLiteral("TQRADRES1"), QStringLiteral("TQRADRES2")};
}

QStringList marriageFileClasses(const QString &tur, const QString &abform, bool hasAddressDeclaration)
{
    QStringList file{QStringLiteral("TQRYEVBEY"), tur == u"1" ? QStringLiteral("TQRYMERNIS") : QStringLiteral("TQRYMERNIS1")};
    if (hasAddressDeclaration)
        file << (abform == u"1" ? QStringLiteral("TQRADRES1")
                                : abform == u"2" ? QStringLiteral("TQRADRES2") : QStringLiteral("TQRADRES"));
    if (tur == u"K")
        file << QStringLiteral("TQRYEHLIYET1") << QStringLiteral("TQRYEHLIYET2");
    else
        file << QStringLiteral("TQRYEHLIYET");
    file << QStringLiteral("TQRSAGRAP1") << QStringLiteral("TQRISTAT") << QStringLiteral("TQRNFCORN")
         << QStringLiteral("TQRKIZSOY") << QStringLiteral("TQRKAPAK");
    const QStringList known = documentClasses();
    QStringList out;
    for (const QString &c : file)
        if (known.contains(c))
            out << c;
    return out;
}

std::unique_ptr<Document> createDocument(const QString &className)
{
    if (className == u"TQRYEVBEY")
        return std::make_unique<TQRYEVBEY>();
    if (className == u"TQRADRES")
        return std::make_unique<TQRADRES>();
    if (className == u"TQRADRES1")
        return std::make_unique<TQRADRES1>();
    if (className == u"TQRADRES2")
        return std::make_unique<TQRADRES2>();
    return nullptr;
}

} // namespace evl::doc
