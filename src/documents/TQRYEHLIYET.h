#pragma once
#include "Document.h"

namespace evl::doc {

// The capacity certificate: the office asks the population registry to
// check bride's and groom's register entries and report any impediment;
// the registry answers on the same sheet. One portrait page, printed from
// the entry screen's "Ehliyet Yazdır" unless the institution is of kind "K".
class TQRYEHLIYET : public Document {
public:
    TQRYEHLIYET();

protected:
    void fillStep(const FillContext &ctx) override;
};

// The certificate table alone on a landscape page, for institutions of
// kind "K"; its covering letter TQRYEHLIYET2 follows on the same printer.
class TQRYEHLIYET1 : public Document {
public:
    TQRYEHLIYET1();

protected:
    void fillStep(const FillContext &ctx) override;
};

// The covering letter of the landscape certificate: request and the
// registry office's answer.
class TQRYEHLIYET2 : public Document {
public:
    TQRYEHLIYET2();

protected:
    void fillStep(const FillContext &ctx) override;
};

} // namespace evl::doc
