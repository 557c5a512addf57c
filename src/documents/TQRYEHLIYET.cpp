#include "TQRYEHLIYET.h"
#include "DataModule.h"
#include "FillRules.h"

namespace evl::doc {

namespace {

QString P(QChar p, const char *rest) { return QString(p) + QLatin1String(rest); }
QString QR(QChar p, const char *rest) { return QStringLiteral("QR") + p + QLatin1String(rest); }

// The certificate table: bride's values on the left, groom's on the right;
// both forms print the same rows, the portrait one adds the end of an
// earlier marriage.
void fillCertificate(Document &d, const FillContext &ctx, bool portrait)
{
    const Dataset &e = ctx.dm.IBEVLENME, &b = ctx.dm.IBBEYAN, &m = ctx.dm.IBMERNIS;
    for (QChar p : {u'K', u'E'}) {
        auto t = [&](const char *c) { return e.text(P(p, c)); };
        d.set(QR(p, "TCKNO"), t("TCKNO"));
        d.set(QR(p, "UY"), t("UYRUK"));
        d.set(QR(p, "IL"), t("IL"));
        d.set(QR(p, "ILCE"), t("ILCE"));
        d.set(QR(p, "MAH"), t("NMAH"));
        d.set(QR(p, "CILT"), t("CILT"));
        d.set(QR(p, "ASIRA"), t("SIRA"));
        d.set(QR(p, "BSN"), t("BSN"));
        d.set(QR(p, "ADI"), t("ADI"));
        d.set(QR(p, "SOYAD"), t("SOYADI"));
        d.set(QR(p, "BABA"), rules::personName(t("BABA"), b.text(P(p, "BABASOYAD"))));
        d.set(QR(p, "ANA"), rules::personName(t("ANA"), b.text(P(p, "ANASOYAD"))));
        d.set(QR(p, "DYER"), t("DYER"));
        d.set(QR(p, "DTAR"), t("DTAR"));
        d.set(QR(p, "DIN"), t("DIN"));
    }
    // Only the bride can have carried another surname before.
    d.set(QStringLiteral("QRKOSOYAD"), m.text("OSOYAD"));
    if (portrait) {
        d.set(QStringLiteral("QRLabel45"), e.text("KEVSONTAR"));
        d.set(QStringLiteral("QRLabel46"), e.text("KEVLSONNED"));
        d.set(QStringLiteral("QRLabel43"), e.text("EEVSONTAR"));
        d.set(QStringLiteral("QRLabel44"), e.text("EEVLSONNED"));
    }
}

void fillOfficer(Document &d, const FillContext &ctx)
{
    const rules::Officer o = rules::marriageOfficer(ctx.dm.IBMERNIS, ctx.dm.QRTANIM);
    d.set(QStringLiteral("QRADSOY"), o.name);
    d.set(QStringLiteral("QRUNV"), o.title);
}

} // namespace

TQRYEHLIYET::TQRYEHLIYET() : Document(QStringLiteral("TQRYEHLIYET"))
{
    rereadDatasets = {QStringLiteral("IBBEYAN"), QStringLiteral("IBMERNIS")};
}

void TQRYEHLIYET::fillStep(const FillContext &ctx)
{
    const Dataset &e = ctx.dm.IBEVLENME, &m = ctx.dm.IBMERNIS, &t = ctx.dm.QRTANIM;
    // 1.-2. Head and addressee
    set(QStringLiteral("QRIL"), rules::provinceHead(t.text("ILADI")));
    set(QStringLiteral("QRKURUM"), t.text("KURUM"));
    set(QStringLiteral("QRDUZTAR"), e.text("KAYTAR"));
    set(QStringLiteral("QRNUFMUD"), rules::dative(t.text("NUFMUD")));
    set(QStringLiteral("QRILCE"), t.text("ILCE"));
    // 4. The officer who asks
    fillOfficer(*this, ctx);
    // 5. Certificate table
    fillCertificate(*this, ctx, true);
    // 6. Who prepared and who approved it
    set(QStringLiteral("QRDADI"), rules::personName(m.text("DUZAD"), m.text("DUZSOYAD")));
    set(QStringLiteral("QRDUNV"), m.text("DUZGOR"));
    set(QStringLiteral("QRDTAR"), m.text("DUZTAR"));
    set(QStringLiteral("QROADI"), rules::personName(m.text("ONAD"), m.text("ONSOYAD")));
    set(QStringLiteral("QROUNV"), m.text("ONUNV"));
    set(QStringLiteral("QROTAR"), m.text("ONTAR"));
    // 7. The registry office's answer, addressed back to the institution
    set(QStringLiteral("QRILCE1"), t.text("ILCE"));
    set(QStringLiteral("QRNUFMUD1"), t.text("NUFMUD"));
    set(QStringLiteral("QRKURUM1"), rules::dative(t.text("KURUM")));
    set(QStringLiteral("QRILCE2"), t.text("ILCE"));
}

TQRYEHLIYET1::TQRYEHLIYET1() : Document(QStringLiteral("TQRYEHLIYET1"))
{
    rereadDatasets = {QStringLiteral("IBBEYAN"), QStringLiteral("IBMERNIS")};
    followedBy = QStringLiteral("TQRYEHLIYET2");
}

void TQRYEHLIYET1::fillStep(const FillContext &ctx)
{
    fillCertificate(*this, ctx, false);
    set(QStringLiteral("QRDTAR"), ctx.dm.IBMERNIS.text("DUZTAR"));
}

TQRYEHLIYET2::TQRYEHLIYET2() : Document(QStringLiteral("TQRYEHLIYET2"))
{
    rereadDatasets = {QStringLiteral("IBMERNIS")};
}

void TQRYEHLIYET2::fillStep(const FillContext &ctx)
{
    const Dataset &t = ctx.dm.QRTANIM;
    set(QStringLiteral("QRKURUM"), t.text("KURUM"));
    // An institution of kind "K" writes to its own registry office, which
    // the letter's answer names; the addressee line would repeat it.
    set(QStringLiteral("QRNUFMUD"), rules::dative(t.text("NUFMUD")));
    setVisible(QStringLiteral("QRNUFMUD"), t.text("TUR") != u"K");
    set(QStringLiteral("QRILCE"), t.text("ILCE"));
    set(QStringLiteral("QRDUZTAR"), ctx.dm.IBEVLENME.text("KAYTAR"));
    fillOfficer(*this, ctx);
    set(QStringLiteral("QRNUFMUD1"), t.text("NUFMUD"));
}

} // namespace evl::doc
