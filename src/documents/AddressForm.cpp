/*
 * Fills the address declaration forms from an AddressDeclaration, either the one handed over by
 * setSource or the record's stored one. fillStep picks the declaration, lets the subclass fill the
 * first page through fillDeclaration, then writes the person rows seven to a page. It closes each
 * full page with newPage and, on continuation pages, hides every named element outside the header
 * and the person rows. The source and person count given by setSource hold for one fill only.
 */
#include "AddressForm.h"
#include "AddressDeclaration.h"
#include "DataModule.h"
#include "FillRules.h"

namespace evl::doc {

AddressForm::AddressForm(const QString &className, double headerBottom, double personsTop, double personsBottom)
    : Document(className), m_headerBottom(headerBottom), m_personsTop(personsTop), m_personsBottom(personsBottom)
{
}

AddressForm::~AddressForm() = default;

// Empty for a single page, so the SAYFA text prints nothing there; page 2 of 3 gives "Sayfa 2 /
// 3".
QString pageNote(int page, int pages)
{
    return pages > 1 ? QStringLiteral("Sayfa %1 / %2").arg(page).arg(pages) : QString();
}

AddressForm::Person AddressForm::declarant(const Dataset &e, const QString &code)
{
    // Any code but "E" reads the columns prefixed K, so an empty or unknown code gives the K
    // person.
    const QString p = code == u"E" ? QStringLiteral("E") : QStringLiteral("K");
    // Each column name is the prefix plus the field, e.g. ETCKNO, and the values fill Person in
    // its declared order.
    return {e.text(p + "TCKNO"), e.text(p + "ADI"), e.text(p + "SOYADI"), e.text(p + "TEL"), e.text(p + "EPOS")};
}

QString AddressForm::receiptAddress(const AddressDeclaration &a)
{
    const Dataset &d = a.IBADRES;
    QStringList parts;
    // All seven parts are joined by spaces even when empty, so blank columns leave runs of spaces;
    // the second line uses the same district and province texts that fillAddresses sets as RILCE
    // and RIL.
    for (const char *c : {"BUCAK", "KOY", "MAH", "CAD", "SOK", "DKNO", "IKNO"})
        parts << d.text(QLatin1String(c));
    return parts.join(u' ') + u'\n' + a.districtText(false) + QStringLiteral(" / ") + a.provinceText(false);
}

void AddressForm::fillPersonRow(int row, const QString &tckno, const QString &name, const QString &surname)
{
    set(QStringLiteral("KTC%1").arg(row), tckno);
    set(QStringLiteral("KAD%1").arg(row), name);
    set(QStringLiteral("KSOY%1").arg(row), surname);
}

void AddressForm::fillAddresses(const AddressDeclaration &a)
{
    const Dataset &d = a.IBADRES;
    set(QStringLiteral("RIL"), a.provinceText(false));
    set(QStringLiteral("RILCE"), a.districtText(false));
    set(QStringLiteral("DIL"), a.provinceText(true));
    set(QStringLiteral("DILCE"), a.districtText(true));
    // The other address's columns end in 1.
    for (const char *c : {"BUCAK", "KOY", "MAH", "CAD", "SOK", "DKNO", "IKNO", "TTAR"}) {
        // R elements take the plain column and D elements the column with 1 appended, e.g. RMAH
        // from MAH and DMAH from MAH1.
        const QString col = QLatin1String(c);
        set(u'R' + col, d.text(col));
        set(u'D' + col, d.text(col + u'1'));
    }
}

void AddressForm::fillOffice(const AddressDeclaration &a)
{
    const Dataset &d = a.IBADRES;
    const Dataset &t = a.QRTANIM;
    const QString officer = rules::personName(t.text(QStringLiteral("ADI")), t.text(QStringLiteral("SOY")));
    // Runs once with no prefix and once with R, so the form and its receipt part get the same
    // institution, officer and registration texts.
    for (const QString &r : {QString(), QStringLiteral("R")}) {
        set(r + "KURUM", t.text(QStringLiteral("KURUM")));
        set(r + "YETKILI", officer);
        set(r + "UNVAN", t.text(QStringLiteral("GOR")));
        set(r + "EKNO", d.text(QStringLiteral("EKNO")));
        set(r + "EKTAR", d.text(QStringLiteral("EKTAR")));
    }
    set(QStringLiteral("DACIK"), d.text(QStringLiteral("DACIK")));
    set(QStringLiteral("ADRESMEMO"), receiptAddress(a));
}

// Exactly one box is marked: BOS when tsek is "B", MEVCUT for any other value, empty included.
void AddressForm::markMoving(const QString &tsek)
{
    set(QStringLiteral("BOS"), rules::boxMark(tsek == u"B"));
    set(QStringLiteral("MEVCUT"), rules::boxMark(tsek != u"B"));
}

void AddressForm::keepHeaderAndPersonsOnly()
{
    // The 0.05 mm tolerance keeps elements whose edges sit on a band border inside that band.
    constexpr double eps = 0.05;
    for (const Element &e : elements()) {
        const double top = e.mm.top(), bottom = e.mm.bottom();
        // Header means ending at or above m_headerBottom; person elements lie wholly between
        // m_personsTop and m_personsBottom. Unnamed elements cannot be hidden by name and stay
        // visible.
        const bool header = bottom <= m_headerBottom + eps;
        const bool persons = top >= m_personsTop - eps && bottom <= m_personsBottom + eps;
        if (!header && !persons && !e.name.isEmpty())
            setVisible(e.name, false);
    }
}

void AddressForm::fillStep(const FillContext &ctx)
{
    const AddressDeclaration *a = m_source;
    if (!a) {
        // Without a screen: the stored declaration of the record. A record
        // without one prints the form with its record data only.
        if (!m_own)
            m_own = std::make_unique<AddressDeclaration>(ctx.dm.database());
        m_own->openStored(ctx.dm.IBEVLENME.value(QStringLiteral("KAYNO")).toInt());
        a = m_own.get();
    }
    const Dataset &k = a->IBKISI;
    // A closed person dataset counts as zero rows, which still gives one page because pagesFor
    // answers 1 for up to seven persons.
    const int rows = k.isOpen() ? k.rowCount() : 0;
    // The person count from setSource goes only to fillDeclaration; rows and pages always follow
    // the dataset's row count.
    const int persons = m_persons >= 0 ? m_persons : rows;
    const int pages = pagesFor(rows);

    fillDeclaration(ctx, *a, persons);
    for (int page = 0; page < pages; ++page) {
        // newPage keeps the page just filled before anything is hidden; the hidden elements stay
        // hidden on every later page because visibility is restored only at the next fill.
        if (page > 0) {
            newPage(ctx);
            keepHeaderAndPersonsOnly();
        }
        set(QStringLiteral("SAYFA"), pageNote(page + 1, pages));
        // With 10 rows there are 2 pages: page 2 fills its rows 1 to 3 from dataset rows 7 to 9
        // and blanks rows 4 to 7, so page 1 values do not carry over.
        for (int row = 0; row < RowsPerPage; ++row) {
            const int r = page * RowsPerPage + row;
            if (r < rows)
                fillPersonRow(row + 1, rules::columnText(k.value(r, QStringLiteral("TCKNO"))),
                              rules::columnText(k.value(r, QStringLiteral("ADI"))),
                              rules::columnText(k.value(r, QStringLiteral("SOYADI"))));
            else
                fillPersonRow(row + 1, {}, {}, {});
        }
    }
    // Reset so a later fill without setSource reads the stored declaration and counts the persons
    // itself; m_own is closed but kept.
    m_source = nullptr;
    m_persons = -1;
    if (m_own)
        m_own->close();
}

} // namespace evl::doc
