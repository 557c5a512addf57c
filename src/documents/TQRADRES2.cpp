#include "TQRADRES2.h"
#include "AddressDeclaration.h"
#include "DataModule.h"
#include "FillRules.h"

namespace evl::doc {

TQRADRES2::TQRADRES2() : AddressForm(QStringLiteral("TQRADRES2"), 20.5, 70.0, 111.5)
{
    title = QStringLiteral("Adres Beyan Formu");
}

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

    set(QStringLiteral("RTTAR"), D("TTAR"));
    set(QStringLiteral("DTTAR"), D("TTAR1"));
    set(QStringLiteral("RIL"), a.provinceText(false));
    set(QStringLiteral("RILCE"), a.districtText(false));
    set(QStringLiteral("DIL"), a.provinceText(true));
    set(QStringLiteral("DILCE"), a.districtText(true));
    for (const char *col : {"BUCAK", "KOY", "MAH", "CAD", "SOK"}) {
        const QString name = QLatin1String(col);
        set(u'R' + name, d.text(name));
        set(u'D' + name, d.text(name + u'1'));
    }
    set(QStringLiteral("RDKNO"), D("DKNO"));
    set(QStringLiteral("RIKNO"), D("IKNO"));
    set(QStringLiteral("DDKNO"), D("DKNO1"));
    set(QStringLiteral("DIKNO"), D("IKNO1"));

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
    set(QStringLiteral("RADI"), p.name);
    set(QStringLiteral("RSOYADI"), p.surname);
}

void TQRADRES2::fillPersonRow(int row, const QString &tckno, const QString &name, const QString &surname)
{
    set(QStringLiteral("KTC%1").arg(row), tckno);
    set(QStringLiteral("KAD%1").arg(row), name);
    set(QStringLiteral("KSOY%1").arg(row), surname);
}

} // namespace evl::doc
