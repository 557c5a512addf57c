/*
 * Prints the marriage-type list by handing the rows given to setRows to fillDetailBands, which
 * fills a detail band for each row index.
 */
#include "TQREVTURLST.h"
#include "Turkish.h"

namespace evl::doc {

TQREVTURLST::TQREVTURLST() : Document(QStringLiteral("EVTURLST"))
{
    // Shown at once in the preview; the clerk prints from there.
    asksForPrinter = false;
}

void TQREVTURLST::fillStep(const FillContext &ctx)
{
    fillDetailBands(ctx, int(m_rows.size()), [this](int r) {
        // r indexes m_rows. An invalid registration date prints as an empty cell instead of a
        // converted text.
        const TypeListRow &row = m_rows[size_t(r)];
        set(QStringLiteral("KAYTAR"), row.kaytar.isValid() ? tr::date(row.kaytar) : QString());
        set(QStringLiteral("KADSOY"), row.kadsoy);
        set(QStringLiteral("KTCKNO"), row.ktckno);
        set(QStringLiteral("EADSOY"), row.eadsoy);
        set(QStringLiteral("ETCKNO"), row.etckno);
        set(QStringLiteral("EVTUR"), row.typeText);
    });
}

} // namespace evl::doc
