/*
 * Fills the marriage statistics form and its counterfoil. fillStep writes the shared header texts
 * twice, once on the counterfoil and once on the form proper. It then runs fillPerson for the
 * groom (prefix E) and the bride (prefix K). fillPerson reads column names with the person's
 * letter in front from the marriage record, the ISTAT answers and the identity dataset, and turns
 * each coded answer into marks over a group of boxes.
 */
#include "TQRISTAT.h"
#include "DataModule.h"
#include "FillRules.h"
#include "Statistics.h"

namespace evl::doc {

TQRISTAT::TQRISTAT() : Document(QStringLiteral("TQRISTAT"))
{
    rereadDatasets = {QStringLiteral("QRISTAT")};
}

QString TQRISTAT::ageText(const QDate &birth, const QDate &wedding, const QDate &registered)
{
    // The wedding day is used when it is valid, and the registration date otherwise.
    const int years = statistics::completedAge(birth, wedding.isValid() ? wedding : registered);
    // A negative result from completedAge prints as an empty cell instead of a number.
    return years < 0 ? QString() : QString::number(years);
}

void TQRISTAT::fillPerson(const FillContext &ctx, QChar p)
{
    const Dataset &e = ctx.dm.IBEVLENME;
    const Dataset &s = ctx.dm.QRISTAT;
    const Dataset &m = ctx.dm.IBMERNIS;
    const QString P(p);
    auto answer = [&](const char *c) { return s.text(P + QLatin1String(c)); };
    // A box element name is the prefix, the group and a two-digit index, so the groom's third
    // education box is EOGR02. boxMark gives the text for a chosen or an unchosen box.
    auto box = [&](const QString &group, int i, bool chosen) {
        set(P + group + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), rules::boxMark(chosen));
    };

    // 1.-2. Name and completed age
    set(P + QStringLiteral("ADSOY"), rules::personName(e.text(P + "ADI"), e.text(P + "SOYADI")));
    set(P + QStringLiteral("YAS"), ageText(e.value(P + "DTAR").toDate(), e.value("NTARIH").toDate(),
                                           e.value("KAYTAR").toDate()));

    // 5. Education: the box of a code in the set, none otherwise
    const int education = statistics::educationIndex(answer("ODKOD"));
    // Exactly one of the six boxes is marked when the index lies in 0..5. Any other index leaves
    // all six unmarked, and every box still gets its unmarked text.
    for (int i = 0; i < 6; ++i)
        box(QStringLiteral("OGR"), i, i == education);

    // 6. Marital status before this marriage
    const int marital = statistics::maritalIndex(e.text(P + "MHKD"));
    for (int i = 0; i < 3; ++i)
        box(QStringLiteral("MH"), i, i == marital);

    // 7.-8. Counts as typed; an empty one is the "never" box
    const QString marriages = answer("EVLSAY");
    // Box 00 of the marriage count is the never box. The typed count is printed beside it as it
    // stands.
    box(QStringLiteral("EVL"), 0, statistics::neverMarried(marriages));
    set(P + QStringLiteral("EVLSAY"), marriages);
    const QString children = answer("COC");
    box(QStringLiteral("COC"), 0, statistics::noChildren(children));
    set(P + QStringLiteral("COCSAY"), children);

    // 9. Residence before the marriage
    const int residence = statistics::residenceIndex(answer("IKAM"));
    for (int i = 0; i < 3; ++i)
        box(QStringLiteral("IKM"), i, i == residence);

    // 10. Profession
    set(P + QStringLiteral("MESLEK"), m.text(P + "MESLEK"));
}

void TQRISTAT::fillStep(const FillContext &ctx)
{
    const Dataset &e = ctx.dm.IBEVLENME, &s = ctx.dm.QRISTAT, &t = ctx.dm.QRTANIM;
    const QString province = t.text("ILADI");
    const QString district = t.text("ILCE");
    const QString registered = e.text("KAYTAR");
    const QString groom = rules::personName(e.text("EADI"), e.text("ESOYADI"));
    const QString bride = rules::personName(e.text("KADI"), e.text("KSOYADI"));

    // Counterfoil
    set(QStringLiteral("DKIL"), province);
    set(QStringLiteral("DKILCE"), district);
    set(QStringLiteral("DKKOY"), t.text("KOY"));
    set(QStringLiteral("DKTARIH"), registered);
    set(QStringLiteral("DKERKEK"), groom);
    set(QStringLiteral("DKKADIN"), bride);

    // Header of the form proper
    set(QStringLiteral("FIL"), province);
    set(QStringLiteral("FILCE"), district);
    set(QStringLiteral("FTARIH"), registered);
    set(QStringLiteral("FBELKOY"), s.text("BELKOY"));
    set(QStringLiteral("FKOY"), s.text("KOY"));
    set(QStringLiteral("FKSNO"), s.text("KSNO"));

    // Groom first, then bride. Each call writes only elements that carry its own prefix, so the
    // order does not change the result.
    fillPerson(ctx, u'E');
    fillPerson(ctx, u'K');
}

} // namespace evl::doc
