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

    const Person p = declarant(ctx.dm.IBEVLENME, D("BBUL"));
    set(QStringLiteral("TCKNO"), p.tckno);
    set(QStringLiteral("ADI"), p.name);
    set(QStringLiteral("SOYADI"), p.surname);
    markMoving(D("TSEK"));
    set(QStringLiteral("KSAY"), QString::number(persons));
    set(QStringLiteral("BEYTAR"), D("BEYTAR"));

    set(QStringLiteral("RIL"), a.provinceText(false));
    set(QStringLiteral("RILCE"), a.districtText(false));
    set(QStringLiteral("DIL"), a.provinceText(true));
    set(QStringLiteral("DILCE"), a.districtText(true));
    for (const char *c : {"BUCAK", "KOY", "MAH", "CAD", "SOK"}) {
        const QString col = QLatin1String(c);
        set(u'R' + col, d.text(col));
        set(u'D' + col, d.text(col + u'1'));
    }
    set(QStringLiteral("RDKNO"), D("DKNO"));
    set(QStringLiteral("RIKNO"), D("IKNO"));
    set(QStringLiteral("DDKNO"), D("DKNO1"));
    set(QStringLiteral("DIKNO"), D("IKNO1"));
    set(QStringLiteral("RTTAR"), D("TTAR"));
    set(QStringLiteral("DTTAR"), D("TTAR1"));

    const QString officer = rules::personName(t.text(QStringLiteral("ADI")), t.text(QStringLiteral("SOY")));
    for (const QString &r : {QString(), QStringLiteral("R")}) {
        set(r + "KURUM", t.text(QStringLiteral("KURUM")));
        set(r + "YETKILI", officer);
        set(r + "UNVAN", t.text(QStringLiteral("GOR")));
        set(r + "EKNO", D("EKNO"));
        set(r + "EKTAR", D("EKTAR"));
    }
    set(QStringLiteral("DACIK"), D("DACIK"));
    set(QStringLiteral("ADRESMEMO"), receiptAddress(a));
    set(QStringLiteral("RTCKNO"), p.tckno);
    set(QStringLiteral("RADSOY"), rules::personName(p.name, p.surname));
}

void TQRADRES::fillPersonRow(int row, const QString &tckno, const QString &name, const QString &surname)
{
    set(QStringLiteral("KTC%1").arg(row), tckno);
    set(QStringLiteral("KAD%1").arg(row), name);
    set(QStringLiteral("KSOY%1").arg(row), surname);
}

} // namespace evl::doc
