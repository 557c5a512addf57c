#pragma once
#include "AddressForm.h"

namespace evl::doc {

// The later address declaration form: phone and e-mail of the declarant,
// the person declaring living together, the address abroad.
class TQRADRES2 : public AddressForm {
public:
    TQRADRES2();

protected:
    void fillDeclaration(const FillContext &ctx, const AddressDeclaration &a, int persons) override;
};

} // namespace evl::doc
