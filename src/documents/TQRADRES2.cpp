/*
 * Fills the later address declaration from the record's address dataset and the definitions
 * dataset: the form number and year, the declarant's identity and contact details, the moving mark
 * and date, and the person declaring living together. It then fills the shared address and office
 * parts from AddressForm, and prints the declarant again as the signer at the foot.
 */
#include "TQRADRES2.h"
#include "AddressDeclaration.h"
#include "DataModule.h"
#include "FillRules.h"

namespace evl::doc {

TQRADRES2::TQRADRES2() : AddressForm(QStringLiteral("TQRADRES2"), 20.5, 70.0, 111.5)
{
    title = QStringLiteral("Adres Beyan Formu");
}

// The person count is not used, because this form has no per-person rows.
void TQRADRES2::fillDeclaration(const FillContext &ctx, const AddressDeclaration &a, int)
{
    const Dataset &d = a.IBADRES;
    const Dataset &t = a.QRTANIM;
    auto D = [&d](const char *c) { return d.text(QLatin1String(c)); };
    set(QStringLiteral("FNO"), D("FNO"));
    set(QStringLiteral("CYIL"), t.text(QStringLiteral("CYIL")));

    const Person p = declarant(ctx.dm.IBEVLENME, D("BBUL"));
    set(QStringLiteral("TCKNO"), p.tckno);
    set(QStringLiteral("ADI"), p.name);
    set(QStringLiteral("SOYADI"), p.surname);
    set(QStringLiteral("TEL"), p.phone);
    set(QStringLiteral("EPOSTA"), p.mail);
    markMoving(D("TSEK"));
    set(QStringLiteral("BEYTAR"), D("BEYTAR"));
    const Person c = declarant(ctx.dm.IBEVLENME, D("BBUL1"));
    set(QStringLiteral("B2TCKNO"), c.tckno);
    set(QStringLiteral("B2ADI"), c.name);
    set(QStringLiteral("B2SOYADI"), c.surname);

    fillAddresses(a);
    fillOffice(a);
    set(QStringLiteral("RTCKNO"), p.tckno);
    set(QStringLiteral("RADI"), p.name);
    set(QStringLiteral("RSOYADI"), p.surname);
}

} // namespace evl::doc
