/*
 * Fills the two identity card copies. fillPanel runs once with E for the groom and once with K for
 * the bride. It reads the record's columns with that letter in front and writes elements named QR,
 * then the letter, then the cell name, so both panels share one element scheme.
 */
#include "TQRNFCORN.h"
#include "DataModule.h"
#include "FillRules.h"

namespace evl::doc {

TQRNFCORN::TQRNFCORN() : Document(QStringLiteral("TQRNFCORN")) {}

void TQRNFCORN::fillPanel(const FillContext &ctx, QChar p)
{
    const Dataset &e = ctx.dm.IBEVLENME;
    const Dataset &m = ctx.dm.IBMERNIS;
    const QString Q = QStringLiteral("QR") + p;
    auto col = [&](const char *c) { return e.text(QString(p) + QLatin1String(c)); };
    auto put = [&](const char *element, const QString &text) { set(Q + QLatin1String(element), text); };

    // The photo is the stored bytes of the person's RESIM column. A null value gives an empty byte
    // array.
    setImage(Q + QStringLiteral("RESIM"), e.value(QString(p) + QStringLiteral("RESIM")).toByteArray());
    put("NCSN", col("NCSN"));
    put("TCKN", col("TCKNO"));
    // The card's sex is the panel's, whatever the record holds.
    put("CINS", p == u'E' ? QStringLiteral("ERKEK") : QStringLiteral("KADIN"));
    put("SOY", col("SOYADI"));
    put("ADI", col("ADI"));
    put("BABA", col("BABA"));
    put("ANA", col("ANA"));
    put("DYER", col("DYER"));
    put("DTAR", col("DTAR"));
    put("MHAL", col("MHAL"));
    put("DIN", col("DIN"));
    // The bride's card carries her surname before this marriage: the one
    // she holds now. The groom's previous-surname cell stays empty.
    if (p == u'K')
        put("OSOY", col("SOYADI"));
    put("IL", col("IL"));
    put("ILCE", col("ILCE"));
    put("MAH", col("NMAH"));
    put("CILT", col("CILT"));
    // The SIRA column goes to the ASIRA element and BSN to the SIRA element, so element and column
    // names do not match here.
    put("ASIRA", col("SIRA"));
    put("SIRA", col("BSN"));
    put("VYER", col("NCVYER"));
    put("VNED", col("VERNED"));
    put("KAYNO", col("NKNO"));
    put("VTAR", col("VTAR"));
    // The approver comes from the identity dataset and is the same on both panels.
    put("ADSOY", rules::personName(m.text("ONAD"), m.text("ONSOYAD")));
    put("UNV", m.text("ONUNV"));
    const QString approved = m.text("ONTAR");
    // The stored approval date is printed when present. Otherwise today's date is printed,
    // formatted by columnText.
    put("TAR", approved.isEmpty() ? rules::columnText(ctx.now.date()) : approved);
}

void TQRNFCORN::fillStep(const FillContext &ctx)
{
    fillPanel(ctx, u'E');
    fillPanel(ctx, u'K');
}

} // namespace evl::doc
