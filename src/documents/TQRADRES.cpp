/*
 * Fills address declaration form A from the declaration's IBADRES and QRTANIM datasets and the
 * declarant found in IBEVLENME, with the caller's person count in KSAY; the addresses and the
 * office come from the AddressForm helpers.
 */
#include "TQRADRES.h"
#include "AddressDeclaration.h"
#include "DataModule.h"
#include "FillRules.h"

namespace evl::doc {

TQRADRES::TQRADRES() : AddressForm(QStringLiteral("TQRADRES"), 21.5, 41.0, 81.5)
{
    title = QStringLiteral("Adres Beyan Formu (A)");
}

void TQRADRES::fillDeclaration(const FillContext &ctx, const AddressDeclaration &a, int persons)
{
    const Dataset &d = a.IBADRES;
    const Dataset &t = a.QRTANIM;
    auto D = [&d](const char *c) { return d.text(QLatin1String(c)); };
    set(QStringLiteral("FNO"), D("FNO"));
    set(QStringLiteral("CYIL"), t.text(QStringLiteral("CYIL")));

    // The declarant is looked up by IBADRES's BBUL value; the same person also fills the receipt's
    // RTCKNO and RADSOY.
    const Person p = declarant(ctx.dm.IBEVLENME, D("BBUL"));
    set(QStringLiteral("TCKNO"), p.tckno);
    set(QStringLiteral("ADI"), p.name);
    set(QStringLiteral("SOYADI"), p.surname);
    markMoving(D("TSEK"));
    set(QStringLiteral("KSAY"), QString::number(persons));
    set(QStringLiteral("BEYTAR"), D("BEYTAR"));

    fillAddresses(a);
    fillOffice(a);
    set(QStringLiteral("RTCKNO"), p.tckno);
    set(QStringLiteral("RADSOY"), rules::personName(p.name, p.surname));
}

} // namespace evl::doc
