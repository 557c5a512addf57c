#pragma once
#include "Document.h"
#include <QStringList>
#include <memory>

namespace evl::doc {

// The document classes this program can print, by their class names.
QStringList documentClasses();
// A new document of that class, or null for a name no document has.
std::unique_ptr<Document> createDocument(const QString &className);

} // namespace evl::doc
