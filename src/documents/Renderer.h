#pragma once
#include <QRectF>
#include <QString>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace evl::doc {

class Document;

// "Times New Roman" and "Arial" print through Liberation Serif and
// Liberation Sans where the Windows fonts are not installed; both carry
// every Turkish letter. Safe to call more than once.
void installFontSubstitutes();

// Draws the laid-out page of a filled document. The device's page layout
// says where the painter's origin lies on the paper; elements land at the
// document's margins plus their own position whatever that origin is.
void renderPage(const Document &doc, QPainter &painter, const QPagedPaintDevice &device, int page = 0);
// Every page of the document, a new sheet for each after the first.
bool renderPages(const Document &doc, QPainter &painter, QPagedPaintDevice &device);

// Where a photo of the given size (mm) lands in its box: centred at its
// own size; a photo larger than the box shrinks to fit, keeping its
// proportions. Never stretched.
QRectF photoRectMm(const QRectF &boxMm, const QSizeF &photoMm);

// Prepares a printer for the document: A4, its orientation, the whole
// sheet addressable (the renderer applies the margins itself).
void preparePrinter(const Document &doc, QPrinter &printer);
// Draws the page on a prepared printer (preview or print).
bool renderToPrinter(const Document &doc, QPrinter &printer);
// Writes the page as a one-page PDF file. False with *error on failure.
bool renderToPdf(const Document &doc, const QString &fileName, QString *error = nullptr);
// Writes several filled documents into one PDF, every page of each in
// turn, each sheet in its own document's orientation.
bool renderToPdf(const std::vector<const Document *> &docs, const QString &fileName, QString *error = nullptr);

} // namespace evl::doc
