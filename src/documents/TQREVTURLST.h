// The printed marriage-type list, which the "Yazdır" button of the
// marriage-type list shows at once in the preview.
#pragma once
#include "Document.h"
#include <QDate>

namespace evl::doc {

// One printed row of the marriage-type list.
struct TypeListRow {
    QDate kaytar;
    QString kadsoy, ktckno, eadsoy, etckno, typeText;
};

// The marriage-type list as a banded list: a title band on the first page
// and one detail band per row, over as many pages as the rows need. Its
// layout is layouts/EVTURLST.json; this is the fill step. The rows are the
// list's current rows in their order, set before the showing.
class TQREVTURLST : public Document {
public:
    TQREVTURLST();
    void setRows(std::vector<TypeListRow> rows) { m_rows = std::move(rows); }
    const std::vector<TypeListRow> &rows() const { return m_rows; }

protected:
    void fillStep(const FillContext &ctx) override;

private:
    std::vector<TypeListRow> m_rows;
};

} // namespace evl::doc
