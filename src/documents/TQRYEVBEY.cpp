/*
 * Fills the marriage declaration section by section. The bride's identity boxes come from a query
 * on the stored EVLENME row. The rest comes from the shared datasets. Each per-person helper takes
 * K or E and reads the columns with that letter in front. fillConsent runs after the rows because
 * it only adds representative names.
 */
#include "TQRYEVBEY.h"
#include "AgeText.h"
#include "DataModule.h"
#include "Database.h"
#include "FillRules.h"
#include <QSqlQuery>

namespace evl::doc {

namespace {
// Column or element name of one person, for example P(u'K', "ADI") gives KADI.
QString P(QChar p, const char *rest) { return QString(p) + QLatin1String(rest); }
} // namespace

TQRYEVBEY::TQRYEVBEY() : Document(QStringLiteral("TQRYEVBEY"))
{
    previewWhenDialogCancelled = true;
    rereadDatasets = {QStringLiteral("IBBEYAN")};
}

QString TQRYEVBEY::identityQuery(QChar p)
{
    // For p = K this reads KTCKNO, KNCSN, KCILT, KSIRA and KBSN of the EVLENME row whose KAYNO
    // matches :KN. fillIdentityBoxes passes the open record's KAYNO for :KN.
    return QStringLiteral("SELECT %1TCKNO,%1NCSN,%1CILT,%1SIRA,%1BSN FROM EVLENME\nWHERE KAYNO=:KN").arg(p);
}

void TQRYEVBEY::fillIdentityBoxes(const FillContext &ctx, QChar p)
{
    QSqlQuery q;
    // When readRow gives no row, none of this person's identity boxes is set.
    if (!readRow(q, ctx.dm.database(), identityQuery(p), QStringLiteral(":KN"),
                 ctx.dm.IBEVLENME.value(QStringLiteral("KAYNO"))))
        return;
    // Each value is cut to its box count, for example 11 for the identity number and 9 for the
    // card serial, so a longer stored text cannot run past the boxes.
    auto col = [&](const char *c) { return rules::columnText(q.value(P(p, c))); };
    set(P(p, "TCKNO"), col("TCKNO").left(11));
    set(P(p, "NCSN"), col("NCSN").left(9));
    set(P(p, "CILT"), col("CILT").left(4));
    set(P(p, "ASIRA"), col("SIRA").left(5));
    set(P(p, "BSN"), col("BSN").left(4));
}

void TQRYEVBEY::fillPersonRows(const FillContext &ctx, QChar p)
{
    const Dataset &e = ctx.dm.IBEVLENME;
    auto t = [&](const char *c) { return e.text(P(p, c)); };
    set(P(p, "SOYADI"), t("SOYADI"));
    set(P(p, "ADI"), t("ADI"));
    set(P(p, "BABA"), t("BABA"));
    set(P(p, "ANA"), t("ANA"));
    set(P(p, "DYER"), t("DYER"));
    set(P(p, "DYIL"), t("DTAR"));
    set(P(p, "MHALI"), t("MHAL"));
    set(P(p, "UY"), t("UYRUK"));
    set(P(p, "DIN"), t("DIN"));
    set(P(p, "NKIL"), t("IL"));
    set(P(p, "NKILCE"), t("ILCE"));
    set(P(p, "MAHKOY"), t("NMAH"));
    set(P(p, "NCVYER"), t("NCVYER"));
    set(P(p, "NDN"), t("VERNED"));
    set(P(p, "NKNO"), t("NKNO"));
    set(P(p, "VTAR"), t("VTAR"));
}

void TQRYEVBEY::fillConsent(const FillContext &ctx, QChar p)
{
    const Dataset &e = ctx.dm.IBEVLENME;
    const Dataset &b = ctx.dm.IBBEYAN;
    // A parent's name joins the given name from the record with the surname from the declaration
    // dataset.
    const QString mother = rules::personName(e.text(P(p, "ANA")), b.text(P(p, "ANASOYAD")));
    const QString father = rules::personName(e.text(P(p, "BABA")), b.text(P(p, "BABASOYAD")));
    const QString guardian = b.text(P(p, "VASI"));
    // When EVIZ is E, all three representatives are printed.
    if (b.text(P(p, "EVIZ")) == u"E") {
        set(P(p, "IANA"), mother);
        set(P(p, "IBABA"), father);
        set(P(p, "IVASI"), guardian);
    }
    // The entry screen's age text; without a screen, the same text made
    // from the birth date.
    QString age = p == u'K' ? ctx.brideAgeText : ctx.groomAgeText;
    // The screen's age text is used when given. Otherwise it is made from the birth date at
    // ctx.now, and it stays empty without a valid birth date.
    if (age.isEmpty()) {
        const QDate birth = e.value(P(p, "DTAR")).toDate();
        if (birth.isValid())
            age = p == u'K' ? brideAgeText(birth, ctx.now) : groomAgeText(birth, ctx.now);
    }
    // Only at age 17 are representatives chosen from ASAG and BSAG. The mother prints when ASAG is
    // S, and the father when BSAG is S, the guardian otherwise. These writes repeat, with the same
    // texts, any made under EVIZ.
    if (rules::ageYears(age) == 17) {
        if (e.text(P(p, "ASAG")) == u"S")
            set(P(p, "IANA"), mother);
        if (e.text(P(p, "BSAG")) == u"S")
            set(P(p, "IBABA"), father);
        else
            set(P(p, "IVASI"), guardian);
    }
}


void TQRYEVBEY::fillStep(const FillContext &ctx)
{
    TFRMDM1 &dm = ctx.dm;
    const Dataset &e = dm.IBEVLENME, &b = dm.IBBEYAN, &ik = dm.IBIKAMET, &m = dm.IBMERNIS, &t = dm.QRTANIM;

    // 1. Head
    set(QStringLiteral("QRLabel110"), t.text("KURUM") + u' ' + t.text("BIRIM"));
    // Both photos go to the layout as their stored bytes.
    setImage(QStringLiteral("KRESIM"), e.value(QStringLiteral("KRESIM")).toByteArray());
    setImage(QStringLiteral("ERESIM"), e.value(QStringLiteral("ERESIM")).toByteArray());

    // 2.-3. Bride's boxes and rows
    fillIdentityBoxes(ctx, u'K');
    fillPersonRows(ctx, u'K');

    // 4. Permission certificate
    if (b.text("IZIN") == u"E") {
        set(QStringLiteral("IZBEL1"), rules::boxMark(true));
        set(QStringLiteral("DTAR"), e.text("KAYTAR"));
        set(QStringLiteral("EVMEMUR"), t.text("BIRIM") + QStringLiteral(" EVLENDİRME MEMURLUĞU"));
        set(QStringLiteral("DUZ"), rules::personName(m.text("DUZAD"), m.text("DUZSOYAD")));
    } else {
        set(QStringLiteral("IZBEL2"), rules::boxMark(true));
    }

    // 5. Other citizenship: a Turkish citizen says no.
    const bool brideTurkish = e.text("KUYKD") == u"9980";
    set(QStringLiteral("QRLabel10"), rules::boxMark(brideTurkish));
    set(QStringLiteral("QRLabel8"), rules::boxMark(!brideTurkish));
    // Each spouse's two citizenship boxes always get opposite marks.
    const bool groomTurkish = e.text("EUYKD") == u"9980";
    set(QStringLiteral("QRLabel35"), rules::boxMark(groomTurkish));
    set(QStringLiteral("QRLabel31"), rules::boxMark(!groomTurkish));

    // 6. Consent of the legal representatives
    fillConsent(ctx, u'K');
    fillConsent(ctx, u'E');

    // 7. Groom's boxes and rows
    fillIdentityBoxes(ctx, u'E');
    fillPersonRows(ctx, u'E');

    // 8. Court permission
    set(QStringLiteral("MAHKEME"), b.text("MAHKEME"));
    set(QStringLiteral("TARSAY"), b.text("TARSAY"));

    // 9. Addresses
    if (t.text("TUR") == u"K") {
        set(QStringLiteral("KADRES"), ik.text("KADRES"));
        set(QStringLiteral("EADRES"), ik.text("EADRES"));
        // Institutions of kind K print the stored free-text addresses. They also make the footer
        // date and preparer elements visible and fill them.
        for (const char *n : {"FOOTTARIH", "QRLabel37", "FOOTMEMUR", "QRLabel22"})
            setVisible(QString::fromLatin1(n), true);
        set(QStringLiteral("QRLabel37"), e.text("KAYTAR"));
        set(QStringLiteral("QRLabel22"), rules::personName(m.text("DUZAD"), m.text("DUZSOYAD")));
    } else {
        Database &db = dm.database();
        const char *districtSql = "SELECT ILCE FROM ILCE WHERE ILCEKOD=:K";
        const char *provinceSql = "SELECT ILADI FROM IL WHERE ILKOD=:K";
        const QString six(6, u' ');
        // Other institutions build the address from its parts. KAPI2 follows "No:", and KAPI1 is
        // added as the inner door only when KAPI2 is filled. For example, KAPI2 5 and KAPI1 3 give
        // "No:5 İç Kapı No:3".
        QString k = ik.text("KMAH") + u' ' + ik.text("KCAD") + QStringLiteral(" No:") + ik.text("KKAPI2");
        if (!ik.text("KKAPI2").isEmpty())
            k += QStringLiteral(" İç Kapı No:") + ik.text("KKAPI1");
        // Six spaces separate the street part from district/province, whose names are looked up by
        // code.
        k += six + nameByCode(db, districtSql, ik.value("KILCEKD")) + u'/' +
             nameByCode(db, provinceSql, ik.value("KILKD"));
        QString g = ik.text("EMAH") + u' ' + ik.text("ECAD") + QStringLiteral(" No:") + ik.text("EKAPI2");
        // The groom's address follows the same pattern with the E columns.
        if (!ik.text("EKAPI2").isEmpty())
            g += QStringLiteral(" İç Kapı No") + ik.text("EKAPI1");
        g += six + nameByCode(db, districtSql, ik.value("EILCEKD")) + u'/' +
             nameByCode(db, provinceSql, ik.value("EILKD"));
        set(QStringLiteral("KADRES"), k);
        set(QStringLiteral("EADRES"), g);
    }

    // 10.-12. Petition date, approver, marriage officer
    set(QStringLiteral("DUZTAR"), e.text("KAYTAR"));
    set(QStringLiteral("TADSOY"), rules::personName(m.text("ONAD"), m.text("ONSOYAD")));
    set(QStringLiteral("TUNV"), m.text("ONUNV"));
    set(QStringLiteral("DADSOY"), rules::personName(m.text("MEMAD"), m.text("MEMSOYAD")));
}

} // namespace evl::doc
