/*
 * Draws filled documents, page by page, onto printers and PDF files through QPainter, placing
 * every element by its millimetre rectangle via MmScale. renderPage is the core: it builds the
 * scale from the device's paint rect and the document's printable area. It then sends each visible
 * element to the text, frame, shape or image helpers, each of which saves and restores the painter
 * so pens, fonts and clips do not carry over between elements. renderPages and renderToPrinter
 * drive it over a device's pages; renderToPdf opens the file, sets an A4 layout for each sheet and
 * writes every page of one or more documents in turn.
 */
#include "Renderer.h"
#include "Document.h"
#include "Units.h"
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace evl::doc {

void installFontSubstitutes()
{
    // The flag makes later calls return at once; a substitution is only added for a Windows family
    // that is not installed.
    static bool done = false;
    if (done)
        return;
    done = true;
    const struct { const char *windows, *free; } pairs[] = {{"Times New Roman", "Liberation Serif"},
                                                           {"Arial", "Liberation Sans"}};
    for (const auto &p : pairs) {
        const QString win = QString::fromLatin1(p.windows);
        if (!QFontDatabase::hasFamily(win))
            QFont::insertSubstitution(win, QString::fromLatin1(p.free));
    }
}

namespace {

QFont fontOf(const Element &e)
{
    QFont f(e.family);
    f.setPointSizeF(e.pointSize);
    f.setBold(e.bold);
    f.setItalic(e.italic);
    f.setUnderline(e.underline);
    // Outline glyphs are preferred where the family has them.
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

QColor penColour(bool grey) { return grey ? QColor(128, 128, 128) : QColor(Qt::black); }

void drawFrame(QPainter &p, const MmScale &s, const QRectF &mm, const Frame &fr)
{
    // A frame with no side set draws nothing.
    if (!fr.any())
        return;
    const QRectF r = s.rect(mm);
    p.save();
    QPen pen(penColour(fr.grey));
    pen.setWidthF(s.penPx(fr.width));
    // Square caps extend each line by half its width, so a top and a left side meet in a closed
    // corner.
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    if (fr.top) p.drawLine(r.topLeft(), r.topRight());
    if (fr.bottom) p.drawLine(r.bottomLeft(), r.bottomRight());
    if (fr.left) p.drawLine(r.topLeft(), r.bottomLeft());
    if (fr.right) p.drawLine(r.topRight(), r.bottomRight());
    p.restore();
}

int textFlags(const Element &e)
{
    int f = int(e.align & Qt::AlignHorizontal_Mask);
    // When no vertical alignment is given the text sits at the top: align = AlignHCenter gives
    // HCenter | Top, plus TextDontClip below.
    f |= (e.align & Qt::AlignVertical_Mask) ? int(e.align & Qt::AlignVertical_Mask) : int(Qt::AlignTop);
    // An auto-sized text is never wrapped, since its box grows to fit one line.
    if (e.wordWrap && !e.autoSize)
        f |= Qt::TextWordWrap;
    // Where a text may run past its box is decided by drawText below.
    return f | Qt::TextDontClip;
}

void drawText(QPainter &p, const MmScale &s, const Element &e, const QRectF &mm, const QString &text)
{
    QRectF r = s.rect(mm);
    p.save();
    p.setFont(fontOf(e));
    if (e.autoSize) {
        // Grows to its text, to the right of its left edge.
        const double need = p.fontMetrics().horizontalAdvance(text) + 1;
        if (need > r.width())
            r.setWidth(need);
    }
    if (e.whiteBackground)
        p.fillRect(r, Qt::white);
    p.setPen(Qt::black);
    if (e.rotation != 0) {
        // Rotated captions: the box is drawn turned about its centre, the
        // text running along the box's long side.
        p.translate(r.center());
        // The angle is negated because the painter turns clockwise for positive angles. The box is
        // rebuilt around the origin with width and height swapped, so a box 10 wide and 40 tall
        // gives a 40 by 10 text box that the rotation stands upright.
        p.rotate(-e.rotation);
        const QRectF turned(-r.height() / 2, -r.width() / 2, r.height(), r.width());
        p.drawText(turned, textFlags(e), text);
    } else if (e.stretch) {
        // A stretching text gets a practically unlimited height, so every line prints downward
        // from the box's top whatever the box's own height.
        p.drawText(QRectF(r.left(), r.top(), r.width(), 1e6), textFlags(e), text);
    } else if (e.wordWrap && !e.autoSize) {
        // Wrapped lines beyond the box's height are not printed.
        p.setClipRect(r.adjusted(-s.w(0.5), 0, s.w(0.5), s.h(0.3)));
        p.drawText(r, textFlags(e), text);
    } else {
        // One line, which may run past the box, centred texts to both sides.
        p.drawText(r, textFlags(e), text);
    }
    p.restore();
}

void drawShape(QPainter &p, const MmScale &s, const Element &e)
{
    const QRectF r = s.rect(e.mm);
    p.save();
    QPen pen(penColour(e.greyPen));
    pen.setWidthF(s.penPx(e.penWidth));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (e.shape) {
    // Lines run through the middle of their rectangle, so an hline's height and a vline's width
    // only place the line.
    case ShapeKind::HLine: p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y())); break;
    case ShapeKind::VLine: p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom())); break;
    case ShapeKind::Rectangle: p.drawRect(r); break;
    case ShapeKind::Circle: p.drawEllipse(r); break;
    }
    p.restore();
}

void drawImage(QPainter &p, const MmScale &s, const Element &e)
{
    const QRectF box = s.rect(e.mm);
    QImage img;
    if (!e.imageData.isEmpty())
        img.loadFromData(e.imageData);
    if (!img.isNull()) {
        // Only a fixed image may be stretched to its box; a photo always takes the size-keeping
        // path.
        if (e.kind == Kind::Image && e.stretchImage) {
            p.drawImage(box, img);
        } else {
            // A photo keeps its own size (its dots per metre, 96 dpi when
            // it names none).
            const double dpmX = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() : 96 / 0.0254;
            const double dpmY = img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() : 96 / 0.0254;
            const QSizeF mm(img.width() * 1000.0 / dpmX, img.height() * 1000.0 / dpmY);
            const QRectF target = s.rect(photoRectMm(e.mm, mm));
            p.drawImage(target, img);
        }
    }
    // The frame is drawn even when there is no image data or it cannot be loaded, so the empty box
    // still shows.
    drawFrame(p, s, e.mm, e.frame);
}

} // namespace

QRectF photoRectMm(const QRectF &box, const QSizeF &photo)
{
    QSizeF mm = photo;
    // Shrinks only, keeping the proportions: a 60 x 40 mm photo in a 30 x 40 box becomes 30 x 20,
    // while a 20 x 25 photo stays 20 x 25.
    if (mm.width() > box.width() || mm.height() > box.height())
        mm.scale(box.size(), Qt::KeepAspectRatio);
    // Centred on the box: the 30 x 20 photo in a box at (10, 10, 30, 40) lands at (10, 20, 30,
    // 20).
    return {box.center().x() - mm.width() / 2, box.center().y() - mm.height() / 2, mm.width(), mm.height()};
}

void renderPage(const Document &doc, QPainter &p, const QPagedPaintDevice &device, int page)
{
    // Called for every page, so any caller gets the substitutes; the guard inside makes the
    // repeats cost nothing.
    installFontSubstitutes();
    const QPageLayout layout = device.pageLayout();
    const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
    // Both corners are in millimetres: the paint rect's from the device's page layout, the
    // printable area's from the document.
    const MmScale s(device.logicalDpiX(), device.logicalDpiY(), paint.topLeft(), doc.printableMm().topLeft());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const Element &e : doc.pageElements(page)) {
        // A hidden element is skipped entirely, its frame included.
        if (!e.visible)
            continue;
        switch (e.kind) {
        case Kind::Label:
        case Kind::DataText:
        case Kind::Memo:
            drawText(p, s, e, e.mm, e.text);
            drawFrame(p, s, e.mm, e.frame);
            break;
        case Kind::CharBoxes:
            // Each box is a separate one-character text with its own frame, taken from boxRect(i)
            // and boxChar(i) for i from 0 to boxes - 1.
            for (int i = 0; i < e.boxes; ++i) {
                drawText(p, s, e, e.boxRect(i), e.boxChar(i));
                drawFrame(p, s, e.boxRect(i), e.frame);
            }
            break;
        case Kind::DataImage:
        case Kind::Image:
            drawImage(p, s, e);
            break;
        case Kind::Shape:
            drawShape(p, s, e);
            break;
        }
    }
    p.restore();
}

bool renderPages(const Document &doc, QPainter &p, QPagedPaintDevice &device)
{
    for (int page = 0; page < doc.pageCount(); ++page) {
        // Each page after the first needs a new sheet first; a failed newPage stops with false. A
        // document with no pages draws nothing and returns true.
        if (page > 0 && !device.newPage())
            return false;
        renderPage(doc, p, device, page);
    }
    return true;
}

void preparePrinter(const Document &doc, QPrinter &printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(doc.orientation);
    // Full page puts the painter's origin at the paper's corner rather than at the printer's
    // printable area.
    printer.setFullPage(true);
    printer.setDocName(doc.className());
}

bool renderToPrinter(const Document &doc, QPrinter &printer)
{
    QPainter p;
    if (!p.begin(&printer))
        return false;
    const bool drawn = renderPages(doc, p, printer);
    // end() is evaluated first, so the painter is ended even when a page failed.
    return p.end() && drawn;
}

bool renderToPdf(const Document &doc, const QString &fileName, QString *error)
{
    return renderToPdf(std::vector<const Document *>{&doc}, fileName, error);
}

bool renderToPdf(const std::vector<const Document *> &docs, const QString &fileName, QString *error)
{
    // With no documents there is nothing to title or lay out, so the call fails before the file is
    // opened.
    if (docs.empty()) {
        if (error)
            *error = QStringLiteral("%1: basılacak belge yok").arg(fileName);
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return false;
    }
    {
        QPdfWriter pdf(&file);
        // This becomes the writer's logical dpi, which renderPage passes to MmScale.
        pdf.setResolution(1200);
        pdf.setCreator(QStringLiteral("Evlendirme"));
        const Document &first = *docs.front();
        pdf.setTitle(docs.size() > 1 ? QStringLiteral("Evlenme Dosyası")
                                     : first.title.isEmpty() ? first.className() : first.title);
        auto layoutOf = [](const Document &d) {
            // Zero margins make the paint rect the whole A4 sheet; the elements are placed at the
            // document's own margins by renderPage.
            return QPageLayout(QPageSize(QPageSize::A4), d.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        };
        // The first sheet's layout is set before the painter begins, since begin opens that first
        // sheet.
        pdf.setPageLayout(layoutOf(first));
        QPainter p;
        if (!p.begin(&pdf)) {
            if (error)
                *error = QStringLiteral("%1: PDF yazılamadı").arg(fileName);
            return false;
        }
        // One flag across all documents: page 0 of a second document still starts a new sheet, and
        // a document with no pages adds none.
        bool firstSheet = true;
        for (const Document *d : docs) {
            for (int page = 0; page < d->pageCount(); ++page) {
                if (!firstSheet) {
                    // The next sheet takes this document's orientation.
                    pdf.setPageLayout(layoutOf(*d));
                    pdf.newPage();
                }
                firstSheet = false;
                renderPage(*d, p, pdf, page);
            }
        }
        // Ending the painter finishes the PDF; the enclosing block then destroys the writer before
        // the file's error state is read.
        p.end();
    }
    // A write failure shows up on the file rather than through the painter, and is reported with
    // the file's own error text.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}

} // namespace evl::doc
