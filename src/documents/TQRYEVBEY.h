// The marriage declaration form, which a clerk prints from the entry screen's "Beyanname Yazdır" for the
// couple to sign.
#pragma once
#include "Document.h"

namespace evl::doc {

// The marriage declaration with the marriage permission certificate: the
// application form bride and groom sign, printed from the entry screen's
// "Beyanname Yazdır". Its layout is layouts/TQRYEVBEY.json; this is the
// fill step.
class TQRYEVBEY : public Document {
public:
    TQRYEVBEY();

    // The document's own query on the stored record: the bride's (prefix
    // "K") or the groom's ("E") identity and register numbers.
    static QString identityQuery(QChar prefix);

protected:
    void fillStep(const FillContext &ctx) override;

private:
    void fillIdentityBoxes(const FillContext &ctx, QChar p);
    void fillPersonRows(const FillContext &ctx, QChar p);
    void fillConsent(const FillContext &ctx, QChar p);
};

} // namespace evl::doc
