#pragma once
#include "Document.h"

namespace evl::doc {

// The state statistics institute's marriage statistics form with the
// counterfoil that stays at the office, printed from the entry screen's
// "İstatistik Yazdır". Layout in layouts/TQRISTAT.json; this is the fill
// step that turns the record and its ISTAT answers into texts and marks.
class TQRISTAT : public Document {
public:
    TQRISTAT();

    // Question 2: the completed age on the wedding day, on the
    // registration date while no wedding day is set; empty without a
    // birth date.
    static QString ageText(const QDate &birth, const QDate &wedding, const QDate &registered);

protected:
    void fillStep(const FillContext &ctx) override;

private:
    void fillPerson(const FillContext &ctx, QChar p);
};

} // namespace evl::doc
