#pragma once
#include "Document.h"

namespace evl::doc {

// The health report form for marriage: sends bride and groom to the
// health centre for the examination; the physician fills in the lower
// half. Printed filled for the open record ("Sağlık Raporu Yazdır") or
// blank, to be filled in by hand ("Boş Yaz").
class TQRSAGRAP1 : public Document {
public:
    TQRSAGRAP1();

protected:
    void fillStep(const FillContext &ctx) override;
};

} // namespace evl::doc
