#pragma once
#include "Document.h"

namespace evl::doc {

// The identity card copies of groom and bride side by side on a landscape
// sheet, printed from the entry screen's "Nüfus C.Örneği Yazdır" for the
// marriage file. Layout in layouts/TQRNFCORN.json; this is the fill step.
class TQRNFCORN : public Document {
public:
    TQRNFCORN();

protected:
    void fillStep(const FillContext &ctx) override;

private:
    void fillPanel(const FillContext &ctx, QChar p);
};

} // namespace evl::doc
