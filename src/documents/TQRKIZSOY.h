#pragma once
#include "Document.h"

namespace evl::doc {

// The bride's petition to the registry office to keep her previous surname
// in front of her husband's, printed from the entry screen's "Önceki Soyad
// Kullanma Yazısı". Layout in layouts/TQRKIZSOY.json; this is the fill step.
class TQRKIZSOY : public Document {
public:
    TQRKIZSOY();

protected:
    void fillStep(const FillContext &ctx) override;
};

} // namespace evl::doc
