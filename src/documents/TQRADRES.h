#pragma once
#include "AddressForm.h"

namespace evl::doc {

// The address declaration on form A: the declarant, the persons at the
// address, both addresses, the receiving office and the receipt.
class TQRADRES : public AddressForm {
public:
    TQRADRES();

protected:
    void fillDeclaration(const FillContext &ctx, const AddressDeclaration &a, int persons) override;
};

} // namespace evl::doc
