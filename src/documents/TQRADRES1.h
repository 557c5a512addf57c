#pragma once
#include "AddressForm.h"

namespace evl::doc {

// The address declaration written into character boxes, one character in each.
class TQRADRES1 : public AddressForm {
public:
    TQRADRES1();
    // Box text of a date group: the day (part 0), month (1) or year (2)
    // of the date's printed text.
    static QString datePart(const QVariant &date, int part);
    // A postcode as its five digits: a stored number below 10000 lost its
    // leading zero.
    static QString postcode(const QVariant &pkod);

protected:
    void fillDeclaration(const FillContext &ctx, const AddressDeclaration &a, int persons) override;
    void fillPersonRow(int row, const QString &tckno, const QString &name, const QString &surname) override;

private:
    void boxes(const QString &group, const QString &text);
};

} // namespace evl::doc
