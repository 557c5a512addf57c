/*
 * Lists the document classes the program knows, chooses which of them make up a marriage file and
 * in what order, and makes a document object from a class name. marriageFileClasses builds its
 * list from tur, abform and whether there is an address declaration, then keeps only names that
 * documentClasses knows. createDocument maps each known name to its class.
 */
#include "DocumentCatalog.h"
#include "TQREVTURLST.h"
#include "TQRISTAT.h"
#include "TQRKAPAK.h"
#include "TQRKIZSOY.h"
#include "TQRNFCORN.h"
#include "TQREVTURLST.h"
#include "TQRADRES.h"
#include "TQRADRES1.h"
#include "TQRADRES2.h"
#include "TQRSAGRAP1.h"
#include "TQRYEHLIYET.h"
#include "TQRYEVBEY.h"
#include "TQRYMERNIS.h"

namespace evl::doc {

QStringList documentClasses()
{
    // Fifteen names; EVTURLST is the one without the TQR prefix, and createDocument makes a
    // TQREVTURLST for it.
    return {QStringLiteral("TQRYEVBEY"), QStringLiteral("TQRYEHLIYET"), QStringLiteral("TQRYEHLIYET1"),
            QStringLiteral("TQRYEHLIYET2"), QStringLiteral("TQRSAGRAP1"), QStringLiteral("TQRYMERNIS"),
            QStringLiteral("TQRYMERNIS1"), QStringLiteral("TQRNFCORN"), QStringLiteral("TQRKIZSOY"),
            QStringLiteral("TQRKAPAK"), QStringLiteral("TQRISTAT"), QStringLiteral("EVTURLST"),
            QStringLiteral("TQRADRES"), QStringLiteral("TQRADRES1"), QStringLiteral("TQRADRES2")};
}

QStringList marriageFileClasses(const QString &tur, const QString &abform, bool hasAddressDeclaration)
{
    // tur "1" takes TQRYMERNIS, any other value TQRYMERNIS1.
    QStringList file{QStringLiteral("TQRYEVBEY"), tur == u"1" ? QStringLiteral("TQRYMERNIS") : QStringLiteral("TQRYMERNIS1")};
    // abform maps as AddressPrint::formClass does: "1" and "2" to their forms, anything else to
    // TQRADRES.
    if (hasAddressDeclaration)
        file << (abform == u"1" ? QStringLiteral("TQRADRES1")
                                : abform == u"2" ? QStringLiteral("TQRADRES2") : QStringLiteral("TQRADRES"));
    // Only tur "K" gets the two variant forms, 1 before 2; every other value gets TQRYEHLIYET.
    if (tur == u"K")
        file << QStringLiteral("TQRYEHLIYET1") << QStringLiteral("TQRYEHLIYET2");
    else
        file << QStringLiteral("TQRYEHLIYET");
    file << QStringLiteral("TQRSAGRAP1") << QStringLiteral("TQRISTAT") << QStringLiteral("TQRNFCORN")
         << QStringLiteral("TQRKIZSOY") << QStringLiteral("TQRKAPAK");
    // Names absent from documentClasses are dropped and the order of the rest is kept.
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
    if (className == u"TQRYEHLIYET")
        return std::make_unique<TQRYEHLIYET>();
    if (className == u"TQRYEHLIYET1")
        return std::make_unique<TQRYEHLIYET1>();
    if (className == u"TQRYEHLIYET2")
        return std::make_unique<TQRYEHLIYET2>();
    if (className == u"TQRSAGRAP1")
        return std::make_unique<TQRSAGRAP1>();
    if (className == u"TQRYMERNIS")
        return std::make_unique<TQRYMERNIS>();
    if (className == u"TQRYMERNIS1")
        return std::make_unique<TQRYMERNIS1>();
    if (className == u"TQRNFCORN")
        return std::make_unique<TQRNFCORN>();
    if (className == u"TQRKIZSOY")
        return std::make_unique<TQRKIZSOY>();
    if (className == u"TQRKAPAK")
        return std::make_unique<TQRKAPAK>();
    if (className == u"TQRISTAT")
        return std::make_unique<TQRISTAT>();
    if (className == u"EVTURLST")
        return std::make_unique<TQREVTURLST>();
    if (className == u"TQRADRES")
        return std::make_unique<TQRADRES>();
    if (className == u"TQRADRES1")
        return std::make_unique<TQRADRES1>();
    if (className == u"TQRADRES2")
        return std::make_unique<TQRADRES2>();
    // Any other name gives null, including a class name carrying the blank-mode suffix.
    return nullptr;
}

} // namespace evl::doc
