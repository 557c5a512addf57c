/*
 * Fills the health report referral for both spouses: the photos and the record's date and number
 * come first. One column per spouse follows, from a shared table that maps each record column to
 * the groom's and the bride's element names. Last come the officer from the identity dataset and
 * the health centre from the definitions.
 */
#include "TQRSAGRAP1.h"
#include "DataModule.h"
#include "FillRules.h"

namespace evl::doc {

TQRSAGRAP1::TQRSAGRAP1() : Document(QStringLiteral("TQRSAGRAP1"))
{
    // Marks the form as printable blank as well as filled.
    hasBlankMode = true;
    rereadDatasets = {QStringLiteral("IBMERNIS")};
}

void TQRSAGRAP1::fillStep(const FillContext &ctx)
{
    const Dataset &e = ctx.dm.IBEVLENME, &m = ctx.dm.IBMERNIS, &t = ctx.dm.QRTANIM;
    setImage(QStringLiteral("KRESIM"), e.value(QStringLiteral("KRESIM")).toByteArray());
    setImage(QStringLiteral("ERESIM"), e.value(QStringLiteral("ERESIM")).toByteArray());
    // 1. The record's date and number
    set(QStringLiteral("QRKAYTAR"), e.text("KAYTAR"));
    set(QStringLiteral("QRKAYNO"), e.text("SIRANO"));
    // 3.-4. Groom's column, then the bride's: same rows, the bride's
    // elements carry their own names.
    struct Row {
        const char *groom, *bride, *column;
    };
    // Each entry is the groom's element, the bride's element, and the record column without its
    // prefix. For example, UYRUK is read as EUYRUK into UYRUGU and as KUYRUK into UY1.
    static const Row rows[] = {{"TCKNO", "TCKNO1", "TCKNO"}, {"UYRUGU", "UY1", "UYRUK"}, {"BABA", "BABA1", "BABA"},
                               {"ANNE", "ANNE1", "ANA"},     {"DYERI", "DYER1", "DYER"},  {"DTAR", "DTAR1", "DTAR"},
                               {"DINI", "DIN1", "DIN"},      {"ILI", "ILI1", "IL"},       {"ILCESI", "ILCESI1", "ILCE"},
                               {"MAHKOY", "MAHKOY1", "NMAH"}};
    // col captures p by reference, so each pass reads with its own letter. A new row needs only a
    // new table entry.
    for (QChar p : {u'E', u'K'}) {
        auto col = [&](const char *c) { return e.text(QString(p) + QLatin1String(c)); };
        const bool groom = p == u'E';
        for (const Row &r : rows)
            set(QString::fromLatin1(groom ? r.groom : r.bride), col(r.column));
        set(groom ? QStringLiteral("ADSOY") : QStringLiteral("ADSOY1"), rules::personName(col("ADI"), col("SOYADI")));
        set(groom ? QStringLiteral("CHS") : QStringLiteral("CHS1"),
            rules::registerEntry(col("CILT"), col("SIRA"), col("BSN"), QStringLiteral(" - ")));
    }
    // 5. The officer on the notification row; this form has no default.
    set(QStringLiteral("DADSOY"), rules::personName(m.text("MEMAD"), m.text("MEMSOYAD")));
    set(QStringLiteral("DUNV"), m.text("MEMGOR"));
    // 2. and 6. The health centre, in the dative
    set(QStringLiteral("SAGOC"), rules::healthCentreDative(t.text("SAGOC")));
}

} // namespace evl::doc
