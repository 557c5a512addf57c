/*
 * Fills the previous-surname petition. It writes the addressee line from the registry office name,
 * today's date, and the bride's residence address with its district and province names looked up
 * by code. It also writes both spouses' names, places and register entries.
 */
#include "TQRKIZSOY.h"
#include "DataModule.h"
#include "Database.h"
#include "FillRules.h"
#include <QSqlQuery>

namespace evl::doc {

namespace {
// Parameterised lookups of a district or province name from its code, used for the end of the
// address line.
constexpr const char *kDistrictSql = "SELECT ILCE FROM ILCE WHERE ILCEKOD=:K";
constexpr const char *kProvinceSql = "SELECT ILADI FROM IL WHERE ILKOD=:K";
} // namespace

TQRKIZSOY::TQRKIZSOY() : Document(QStringLiteral("TQRKIZSOY")) {}

void TQRKIZSOY::fillStep(const FillContext &ctx)
{
    TFRMDM1 &dm = ctx.dm;
    const Dataset &e = dm.IBEVLENME, &ik = dm.IBIKAMET, &t = dm.QRTANIM;
    // The address is the neighbourhood, the street, " No:", KKAPI1, a space, KKAPI2, six spaces,
    // then district/province. For example "X MAH Y CAD No:12 3      ILCE/IL".
    Database &db = dm.database();

    set(QStringLiteral("QRLabel1"), t.text("NUFMUD") + QStringLiteral("'NE"));
    set(QStringLiteral("QRLabel14"), rules::columnText(ctx.now.date()));

    // Both door numbers with their separator, even when one is empty.
    set(QStringLiteral("KADRES"), ik.text("KMAH") + u' ' + ik.text("KCAD") + QStringLiteral(" No:") + ik.text("KKAPI1")
                                      + u' ' + ik.text("KKAPI2") + QString(6, u' ')
                                      + nameByCode(db, kDistrictSql, ik.value("KILCEKD")) + u'/'
                                      + nameByCode(db, kProvinceSql, ik.value("KILKD")));

    set(QStringLiteral("KADSOY"), rules::personName(e.text("KADI"), e.text("KSOYADI")));
    set(QStringLiteral("EADSOY"), rules::personName(e.text("EADI"), e.text("ESOYADI")));
    set(QStringLiteral("QRKILILCE"), e.text("KIL") + u'/' + e.text("KILCE"));
    set(QStringLiteral("QREILILCE"), e.text("EIL") + u'/' + e.text("EILCE"));
    set(QStringLiteral("QRKCHBSN"), rules::registerEntry(e.text("KCILT"), e.text("KSIRA"), e.text("KBSN"), QStringLiteral("-")));
    set(QStringLiteral("QRECHBSN"), rules::registerEntry(e.text("ECILT"), e.text("ESIRA"), e.text("EBSN"), QStringLiteral("-")));
}

} // namespace evl::doc
