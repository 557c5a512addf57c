/*
 * Declares the cover sheet document and turns off its printer dialog, because the layout supplies
 * every value.
 */
#include "TQRKAPAK.h"

namespace evl::doc {

TQRKAPAK::TQRKAPAK() : Document(QStringLiteral("TQRKAPAK"))
{
    asksForPrinter = false;
}

} // namespace evl::doc
