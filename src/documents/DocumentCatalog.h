#pragma once
#include "Document.h"
#include <QStringList>
#include <memory>

namespace evl::doc {

// The document classes this program can print, by their class names.
QStringList documentClasses();
// The whole marriage file of a record, in the order of the entry screen's
// print buttons, with the institution's choices of form: the notification
// by TANIM.TUR ("1": TQRYMERNIS), the address declaration by TANIM.ABFORM
// (only when the record has one), the capacity certificate by TANIM.TUR
// ("K": the landscape form and its covering letter). Classes this program
// cannot print are left out.
QStringList marriageFileClasses(const QString &tur, const QString &abform, bool hasAddressDeclaration);
// A new document of that class, or null for a name no document has.
std::unique_ptr<Document> createDocument(const QString &className);

} // namespace evl::doc
