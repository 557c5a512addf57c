/*
 * Fills the two marriage notification forms. TQRYMERNIS writes numbered ALAN elements: fields 1-19
 * and 21-39 from the same record columns under the E and K prefixes, then the wedding and address
 * data of the identity dataset, then the preparer and the approver. TQRYMERNIS1 writes named
 * elements from a groom/bride table. It reads the officers' names and identity numbers with its
 * own query on the stored MERNIS row.
 */
#include "TQRYMERNIS.h"
#include "DataModule.h"
#include "Database.h"
#include "FillRules.h"
#include <QSqlQuery>

namespace evl::doc {

namespace {

// Element name of a numbered field. For example field(7) gives ALAN7, with no leading zero.
QString field(int no) { return QStringLiteral("ALAN%1").arg(no); }

} // namespace

TQRYMERNIS::TQRYMERNIS() : Document(QStringLiteral("TQRYMERNIS"))
{
    rereadDatasets = {QStringLiteral("IBMERNIS")};
}

QString TQRYMERNIS::dateInWords(const QDate &d)
{
    // An invalid date gives an empty text instead of words for zero parts.
    if (!d.isValid())
        return {};
    // Day, month and year each go to SAYIYAZ as decimal text and are joined by single spaces. For
    // example, 5 March 2023 passes "5", "3" and "2023".
    return rules::SAYIYAZ(QString::number(d.day())) + u' ' + rules::SAYIYAZ(QString::number(d.month())) + u' ' +
           rules::SAYIYAZ(QString::number(d.year()));
}

void TQRYMERNIS::fillStep(const FillContext &ctx)
{
    const Dataset &e = ctx.dm.IBEVLENME, &m = ctx.dm.IBMERNIS, &t = ctx.dm.QRTANIM;
    // Header
    set(QStringLiteral("VGFNO"), m.text("VGFNO"));
    set(QStringLiteral("OKSNO"), m.text("OKSNO"));
    // Only the year of the registration date is printed, and the cell is empty without a valid
    // date.
    const QDate registered = e.value(QStringLiteral("KAYTAR")).toDate();
    set(QStringLiteral("QRLabel21"), registered.isValid() ? QString::number(registered.year()) : QString());

    // Fields 1-19 of the groom and 21-39 of the bride: the same columns.
    static const char *const person[] = {"TCKNO", "UYRUK", "UYKD", "ILCE",  "ILCEKD", "CILT", "SIRA",
                                         "NMAH",  "BSN",   "ADI",  "SOYADI", "BABA",  "ANA",  "DYER",
                                         "DYKOD", "DTAR",  "DIN",  "MHAL",  "MHKD"};
    // Index i maps person[i] to field 1+i for the groom and 21+i for the bride. For example, ADI
    // at i=9 lands in ALAN10 and ALAN30. Fields 20 and 40 are set separately below.
    for (int i = 0; i < 19; ++i) {
        set(field(1 + i), e.text(u'E' + QLatin1String(person[i])));
        set(field(21 + i), e.text(u'K' + QLatin1String(person[i])));
    }
    set(field(20), m.text("EMESLEK"));
    set(field(40), m.text("KSOYAD"));
    set(QStringLiteral("ESSOY"), rules::yesNo(m.text("ESSOY")));
    set(field(42), m.text("KMESLEK"));

    // Common data
    set(field(43), m.text("EVLTUR"));
    set(field(44), m.text("EMAKAM"));
    // The wedding place is the village when the definitions name one, and the district otherwise.
    // Field 49 looks up a district name only while the identity dataset is open on a row.
    const QString village = t.text("KOY");
    set(QStringLiteral("EVYER"), village.isEmpty() ? t.text("ILCE") : village);
    set(field(46), m.text("EVYERTUR"));
    set(field(47), m.text("EVTAR"));
    set(QStringLiteral("EVTARYAZ"), dateInWords(m.value(QStringLiteral("EVTAR")).toDate()));
    set(field(49), m.isOpen() && m.currentRow() >= 0 ? nameByCode(ctx.dm.database(), "SELECT ILCE FROM ILCE WHERE ILCEKOD=:K", m.value("ILCEKOD")) : QString());
    set(field(50), m.text("ILCEKOD"));
    set(field(51), m.text("KOYMAH"));
    set(field(52), m.text("CADSOK"));
    set(field(53), m.text("APT"));
    set(field(54), m.text("DKNO"));
    set(field(55), m.text("KNO"));
    set(field(56), m.text("GELTAR"));
    set(field(57), m.text("PKODU"));

    // Below the fields
    set(QStringLiteral("ACIK"), m.text("ACIK"));
    set(QStringLiteral("KTESTAR"), m.text("KTESTAR"));
    set(QStringLiteral("ACUZNO"), m.text("ACUZNO"));
    set(QStringLiteral("EMAKAM"), m.text("EMAKAM"));
    set(QStringLiteral("KAYTAR"), m.text("EVTAR"));
    set(QStringLiteral("KAYNO"), e.text("SIRANO"));
    // Each signer column is copied to the element of the same name.
    for (const char *c : {"DUZAD", "DUZSOYAD", "DUZGOR", "DUZTAR", "ONAD", "ONSOYAD", "ONUNV", "ONTAR"})
        set(QString::fromLatin1(c), m.text(c));
    // Without an approval date both officers sign on the wedding day.
    if (m.text("ONTAR").isEmpty()) {
        set(QStringLiteral("DUZTAR"), m.text("EVTAR"));
        set(QStringLiteral("ONTAR"), m.text("EVTAR"));
    }
    set(QStringLiteral("NUFMUD"), t.text("NUFMUD"));
}

TQRYMERNIS1::TQRYMERNIS1() : Document(QStringLiteral("TQRYMERNIS1"))
{
    rereadDatasets = {QStringLiteral("IBMERNIS")};
}

// Reads the preparer and the approver of the stored MERNIS row for the record number bound to :KT.
// Their identity numbers are printed only from this query.
QString TQRYMERNIS1::officerQuery()
{
    return QStringLiteral("SELECT DUZAD,DUZSOYAD,DUZGOR,DUZTAR,DUZTCK,ONAD,ONSOYAD,ONUNV,ONTAR,ONTCK FROM MERNIS  "
                          "WHERE KAYNO=:KT");
}

void TQRYMERNIS1::fillStep(const FillContext &ctx)
{
    const Dataset &e = ctx.dm.IBEVLENME, &m = ctx.dm.IBMERNIS, &t = ctx.dm.QRTANIM;
    set(QStringLiteral("OKSN"), m.text("OKSNO"));
    set(QStringLiteral("TYIL"), ctx.workingYear);
    set(QStringLiteral("EVTUR"), m.text("EVLTUR"));

    // Fields 2-15 of the groom and 16-29 of the bride
    struct Row {
        const char *groom, *bride, *column;
    };
    // Each entry is the groom's element, the bride's element and the record column without its
    // prefix. For example, TCKNO goes to ETCKNO and to KTCNO.
    static const Row rows[] = {{"ETCKNO", "KTCNO", "TCKNO"},    {"EUY", "KUY", "UYRUK"},   {"EILADI", "KILADI", "IL"},
                               {"EILCE", "KILCE", "ILCE"},      {"EKOYMAH", "KKOYMAH", "NMAH"},
                               {"ECILT", "KCILT", "CILT"},      {"ESIRA", "KSIRA", "SIRA"}, {"EBSN", "KBSN", "BSN"},
                               {"EADI", "KADI", "ADI"},         {"ESOYAD", "KSOY", "SOYADI"},
                               {"EBABA", "KBABA", "BABA"},      {"EANA", "KANA", "ANA"},   {"EDYERI", "KDYERI", "DYER"},
                               {"EDTAR", "KDTAR", "DTAR"}};
    for (const Row &r : rows) {
        set(QString::fromLatin1(r.groom), e.text(u'E' + QLatin1String(r.column)));
        set(QString::fromLatin1(r.bride), e.text(u'K' + QLatin1String(r.column)));
    }
    set(QStringLiteral("OSOYAD"), m.text("KSOYAD"));
    set(QStringLiteral("ESSOY"), rules::yesNo(m.text("ESSOY")));

    // Common data
    set(QStringLiteral("EVMAKAM"), m.text("EMAKAM"));
    set(QStringLiteral("EVTAR"), m.text("EVTAR"));
    set(QStringLiteral("EVYER"), t.text("ILCE") + QStringLiteral("/TÜRKİYE"));
    set(QStringLiteral("ACUZNO"), m.text("ACUZNO"));
    set(QStringLiteral("QRACIK"), m.text("ACIK"));
    set(QStringLiteral("DUZYER"), t.text("BIRIM"));
    set(QStringLiteral("KAYTAR"), m.text("CKAYTAR"));
    set(QStringLiteral("KAYNO"), e.text("SIRANO"));

    // The officers as stored, read afresh at every fill.
    QSqlQuery q;
    // When no stored row is found, the eight officer elements are not set.
    if (readRow(q, ctx.dm.database(), officerQuery(), QStringLiteral(":KT"), e.value(QStringLiteral("KAYNO")))) {
        // columnText turns each query value into its printed text.
        auto col = [&](const char *c) { return rules::columnText(q.value(QString::fromLatin1(c))); };
        set(QStringLiteral("DTC"), col("DUZTCK"));
        set(QStringLiteral("DAD"), col("DUZAD"));
        set(QStringLiteral("DSOY"), col("DUZSOYAD"));
        set(QStringLiteral("DGOR"), col("DUZGOR"));
        set(QStringLiteral("OTC"), col("ONTCK"));
        set(QStringLiteral("OAD"), col("ONAD"));
        set(QStringLiteral("OSOY"), col("ONSOYAD"));
        set(QStringLiteral("OGOR"), col("ONUNV"));
    }
    // Both sign on the approval date, or on the wedding day without one.
    const QString onDate = m.text("ONTAR").isEmpty() ? m.text("EVTAR") : m.text("ONTAR");
    set(QStringLiteral("DTAR"), onDate);
    set(QStringLiteral("OTAR"), onDate);
    set(QStringLiteral("NUFMUD"), t.text("NUFMUD"));
}

} // namespace evl::doc
