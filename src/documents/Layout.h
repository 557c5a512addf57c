#pragma once
#include "Document.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace evl::doc {

// A form's layout as data: the paper, margins, zoom, default font and
// every element in millimetres, read from a JSON file. The built-in layout
// of each form is compiled in (":/layouts/CLASS.json"); an office may put
// its own version of a form in its form folder (the FORMYOL setting).
//
// The file:
//   { "class": "TQRYEVBEY", "title": "...", "orientation": "portrait",
//     "margins": [left, top, right, bottom], "zoom": "width" | "page",
//     "font": "Arial", "size": 10,
//     "elements": [ { "kind": "label", "name": "...", "rect": [l, t, w, h],
//                     "text": "...", "font": "Times New Roman", "size": 8,
//                     "bold": true, "align": "hcenter vcenter", ... } ] }
// Kinds: label (fixed text; "fill": true when the fill step sets it),
// data (a column of a shared dataset: "dataset", "column"), photo (a
// picture the fill step sets), image (a fixed picture: "file"), shape
// ("shape": hline | vline | rect | circle, "pen", "grey"), memo, boxes
// (character boxes: "boxes" count, "pitch" mm). Properties left out take
// the element model's defaults.
namespace layout {

// The families a form may name; others print differently on every desk.
QStringList allowedFamilies();

// Resource path of a form's built-in layout.
QString builtInPath(const QString &className);

// Reads a layout into `doc`, replacing its paper, margins and elements.
// On an error nothing of `doc` changes and *error says what is wrong
// (in Turkish, with the element where there is one).
bool read(Document &doc, const QByteArray &json, QString *error);
// The same; fixed pictures named by a relative "file" are read from `layoutDir`.
bool readFrom(Document &doc, const QByteArray &json, const QString &layoutDir, QString *error);

// Reads the built-in layout of the document's class.
bool readBuiltIn(Document &doc, QString *error);

// Reads an office's own version of a form from `folder` when a file
// CLASS.json is there. Returns true when the override was applied; false
// with an empty *error when there is none; false with *error naming the
// file and the problem when it was refused (a broken file, or one that
// lacks an element the built-in layout has): the built-in layout stays.
bool readOverride(Document &doc, const QString &folder, QString *error);

// Puts the form's layout in place for a showing: the office's own version
// from `formFolder` when there is a usable one, the built-in layout
// otherwise. Returns the message for the clerk when the office's file was
// refused; empty otherwise.
QString prepare(Document &doc, const QString &formFolder);

// The checks every layout passes: names unique, every element inside
// the printable area, only the allowed families. Empty when it passes.
QStringList check(const Document &doc);

// The layout of a document as JSON (the format `read` takes).
QByteArray write(const Document &doc);

} // namespace layout
} // namespace evl::doc
