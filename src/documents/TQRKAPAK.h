#pragma once
#include "Document.h"

namespace evl::doc {

// The cover sheet of the marriage file ("EVLENME DOSYASI"), printed from
// the entry screen's "Dosya Kapak Yazdır" without a printer dialog. Every
// value is a data text of the shared datasets (layouts/TQRKAPAK.json), so
// it has no fill step of its own.
class TQRKAPAK : public Document {
public:
    TQRKAPAK();
};

} // namespace evl::doc
