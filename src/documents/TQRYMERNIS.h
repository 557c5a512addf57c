#pragma once
#include "Document.h"
#include <QDate>

namespace evl::doc {

// The marriage notification to the population registry, "EVLENME
// BİLDİRİMİ" with fields 1 to 57: the form of institutions of kind "1".
class TQRYMERNIS : public Document {
public:
    TQRYMERNIS();

    // The marriage date in words: day, month and year each through SAYIYAZ,
    // joined by one space; empty for no date.
    static QString dateInWords(const QDate &date);

protected:
    void fillStep(const FillContext &ctx) override;
};

// The marriage notification "EVLENME BİLDİRİM FORMU" with fields 1 to 35:
// the form of every other institution. Reads the officers from the
// stored notification row with a query of its own.
class TQRYMERNIS1 : public Document {
public:
    TQRYMERNIS1();

    static QString officerQuery();

protected:
    void fillStep(const FillContext &ctx) override;
};

} // namespace evl::doc
