/*
 * Fills the character-box version of address form A. Every boxed field goes through boxes, which
 * trims the text to the element's box count; dates are first split and postcodes padded to fit the
 * boxes they fill. Both addresses are filled from paired IBADRES columns, the officer block from
 * IBMERNIS and QRTANIM, and the person rows by number through fillPersonRow.
 */
#include "TQRADRES1.h"
#include "AddressDeclaration.h"
#include "DataModule.h"
#include "FillRules.h"

namespace evl::doc {

TQRADRES1::TQRADRES1() : AddressForm(QStringLiteral("TQRADRES1"), 20.5, 46.6, 92.4)
{
    title = QStringLiteral("Adres Beyan Formu (A)");
}

QString TQRADRES1::datePart(const QVariant &date, int part)
{
    // The printed date is day.month.four-digit year: characters 1-2, 4-5, 7-10.
    const QString t = rules::columnText(date);
    switch (part) {
    case 0: return t.mid(0, 2);
    case 1: return t.mid(3, 2);
    default: return t.mid(6, 4);
    }
}

QString TQRADRES1::postcode(const QVariant &pkod)
{
    if (pkod.isNull())
        return {};
    bool ok = false;
    const qlonglong n = pkod.toLongLong(&ok);
    // A value that is not a whole number, or is negative, prints unchanged.
    if (!ok || n < 0)
        return pkod.toString();
    // Below 10000 the code is padded to five digits, 6100 giving 06100; 34000 prints as it is.
    return n < 10000 ? QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')) : QString::number(n);
}

void TQRADRES1::boxes(const QString &group, const QString &text)
{
    // One character a box; a longer text is cut at the last box.
    const Element *e = find(group);
    set(group, e ? text.left(e->boxes) : text);
}

// The person count is not used by this form.
void TQRADRES1::fillDeclaration(const FillContext &ctx, const AddressDeclaration &a, int)
{
    const Dataset &d = a.IBADRES;
    const Dataset &t = a.QRTANIM;
    const Dataset &m = ctx.dm.IBMERNIS;
    auto D = [&d](const char *c) { return d.text(QLatin1String(c)); };
    set(QStringLiteral("FNO"), D("FNO"));
    set(QStringLiteral("CYIL"), t.text(QStringLiteral("CYIL")));

    const Person p = declarant(ctx.dm.IBEVLENME, D("BBUL"));
    boxes(QStringLiteral("TCKNO"), p.tckno);
    boxes(QStringLiteral("ADI"), p.name);
    boxes(QStringLiteral("SOYADI"), p.surname);
    const QVariant beytar = d.value(QStringLiteral("BEYTAR"));
    boxes(QStringLiteral("BTGUN"), datePart(beytar, 0));
    boxes(QStringLiteral("BTAY"), datePart(beytar, 1));
    boxes(QStringLiteral("BTYIL"), datePart(beytar, 2));

    boxes(QStringLiteral("RIL"), a.provinceText(false));
    boxes(QStringLiteral("RILCE"), a.districtText(false));
    boxes(QStringLiteral("DIL"), a.provinceText(true));
    boxes(QStringLiteral("DILCE"), a.districtText(true));
    const struct { const char *group, *col, *col1; } rows[] = {
        {"KOY", "KOY", "KOY1"},       {"MEZRA", "BUCAK", "BUCAK1"}, {"MAH", "MAH", "MAH1"},
        {"CADSOK", "CADSOK", "CADSOK1"}, {"SITE", "SITE1", "SITE2"}, {"BLOK", "BLOK1", "BLOK2"},
        {"DKNO", "DKNO", "DKNO1"},    {"IKNO", "IKNO", "IKNO1"}};
    for (const auto &r : rows) {
        // R fields take the first column and D fields the second: the SITE row fills RSITE from
        // SITE1 and DSITE from SITE2.
        boxes(u'R' + QLatin1String(r.group), d.text(QLatin1String(r.col)));
        boxes(u'D' + QLatin1String(r.group), d.text(QLatin1String(r.col1)));
    }
    boxes(QStringLiteral("RPKOD"), postcode(d.value(QStringLiteral("PKOD"))));
    boxes(QStringLiteral("DPKOD"), postcode(d.value(QStringLiteral("PKOD1"))));
    const QVariant ttar = d.value(QStringLiteral("TTAR"));
    boxes(QStringLiteral("TTGUN"), datePart(ttar, 0));
    boxes(QStringLiteral("TTAY"), datePart(ttar, 1));
    boxes(QStringLiteral("TTYIL"), datePart(ttar, 2));

    // The officer of this form is the record's preparer.
    set(QStringLiteral("KURUM"), t.text(QStringLiteral("KURUM")));
    set(QStringLiteral("YETKILI"), rules::personName(m.text(QStringLiteral("DUZAD")), m.text(QStringLiteral("DUZSOYAD"))));
    set(QStringLiteral("UNVAN"), m.text(QStringLiteral("DUZGOR")));
    set(QStringLiteral("EKNO"), D("EKNO"));
    set(QStringLiteral("EKTAR"), D("EKTAR"));
    set(QStringLiteral("DACIK"), D("DACIK"));
}

void TQRADRES1::fillPersonRow(int row, const QString &tckno, const QString &name, const QString &surname)
{
    // Row 3 fills P3TC, P3AD and P3SOY, each cut to its own boxes.
    boxes(QStringLiteral("P%1TC").arg(row), tckno);
    boxes(QStringLiteral("P%1AD").arg(row), name);
    boxes(QStringLiteral("P%1SOY").arg(row), surname);
}

} // namespace evl::doc
