#include "Document.h"
#include "DataModule.h"
#include <QPageSize>

namespace evl::doc {

QSizeF Document::paperMm() const
{
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Portrait ? a4 : a4.transposed();
}

QRectF Document::printableMm() const
{
    const QSizeF p = paperMm();
    return {marginsMm.left(), marginsMm.top(), p.width() - marginsMm.left() - marginsMm.right(),
            p.height() - marginsMm.top() - marginsMm.bottom()};
}

Element &Document::add(Element e)
{
    if (!e.name.isEmpty())
        m_byName.insert(e.name, m_elements.size());
    m_elements.push_back(std::move(e));
    return m_elements.back();
}

Element &Document::label(const QString &name, double l, double t, double w, double h, const QString &text,
                         const QString &family, double pt, bool bold, Qt::Alignment a)
{
    Element e;
    e.name = name;
    e.mm = QRectF(l, t, w, h);
    e.text = text;
    e.family = family;
    e.pointSize = pt;
    e.bold = bold;
    e.align = a;
    return add(std::move(e));
}

Element &Document::field(const QString &name, double l, double t, double w, double h, const QString &family,
                         double pt, bool bold, Qt::Alignment a)
{
    Element &e = label(name, l, t, w, h, QString(), family, pt, bold, a);
    e.filled = true;
    return e;
}

Element &Document::shape(ShapeKind k, double l, double t, double w, double h, int pen, bool grey)
{
    Element e;
    e.kind = Kind::Shape;
    e.shape = k;
    e.mm = QRectF(l, t, w, h);
    e.penWidth = pen;
    e.greyPen = grey;
    return add(std::move(e));
}

Element &Document::boxes(const QString &name, double l, double t, double w, double h, int count, double lastLeft,
                         const QString &family, double pt, bool bold)
{
    Element e;
    e.name = name;
    e.kind = Kind::CharBoxes;
    e.mm = QRectF(l, t, w, h);
    e.boxes = count;
    e.pitch = count > 1 ? (lastLeft - l) / (count - 1) : 0;
    e.family = family;
    e.pointSize = pt;
    e.bold = bold;
    e.align = Qt::AlignCenter;
    e.frame = Frame::all();
    e.filled = true;
    return add(std::move(e));
}

Element &Document::image(const QString &name, double l, double t, double w, double h, bool data)
{
    Element e;
    e.name = name;
    e.kind = data ? Kind::DataImage : Kind::Image;
    e.mm = QRectF(l, t, w, h);
    e.stretchImage = !data;
    e.filled = data;
    return add(std::move(e));
}

Element &Document::dataText(const QString &name, double l, double t, double w, double h, const QString &dataset,
                            const QString &column, const QString &family, double pt)
{
    Element &e = label(name, l, t, w, h, QString(), family, pt);
    e.kind = Kind::DataText;
    e.dataset = dataset;
    e.column = column;
    e.filled = true;
    return e;
}

Element *Document::find(const QString &name)
{
    const auto it = m_byName.constFind(name);
    return it == m_byName.constEnd() ? nullptr : &m_elements[*it];
}

const Element *Document::find(const QString &name) const
{
    const auto it = m_byName.constFind(name);
    return it == m_byName.constEnd() ? nullptr : &m_elements[*it];
}

const Element *Document::boxOf(const QString &name, int *index) const
{
    // "KTCKNO11" -> group "KTCKNO", box 11
    int digits = 0;
    while (digits < name.size() && name.at(name.size() - 1 - digits).isDigit())
        ++digits;
    if (digits == 0)
        return nullptr;
    const Element *g = find(name.left(name.size() - digits));
    if (!g || g->kind != Kind::CharBoxes)
        return nullptr;
    const int i = name.right(digits).toInt();
    if (i < 1 || i > g->boxes)
        return nullptr;
    *index = i - 1;
    return g;
}

void Document::set(const QString &name, const QString &text)
{
    if (Element *e = find(name)) {
        e->text = text;
        return;
    }
    qWarning("%s: no element %s", qPrintable(m_class), qPrintable(name));
}

QString Document::text(const QString &name) const
{
    if (const Element *e = find(name))
        return e->kind == Kind::CharBoxes ? e->text.left(e->boxes) : e->text;
    int i = 0;
    if (const Element *g = boxOf(name, &i))
        return g->boxChar(i);
    return {};
}

void Document::setVisible(const QString &name, bool visible)
{
    if (Element *e = find(name))
        e->visible = visible;
}

bool Document::isVisible(const QString &name) const
{
    const Element *e = find(name);
    return e && e->visible;
}

void Document::setImage(const QString &name, const QByteArray &data)
{
    if (Element *e = find(name))
        e->imageData = data;
}

void Document::fill(const FillContext &ctx)
{
    // The layout is complete by the first fill: its visibility is the
    // one every later fill starts from.
    if (!m_layoutSealed) {
        for (Element &e : m_elements)
            e.defaultVisible = e.visible;
        m_layoutSealed = true;
    }
    for (Element &e : m_elements) {
        e.visible = e.defaultVisible;
        if (!e.filled)
            continue;
        e.text.clear();
        e.imageData.clear();
    }
    fillStep(ctx);
    for (Element &e : m_elements) {
        if (e.kind != Kind::DataText)
            continue;
        const Dataset *d = datasetByName(ctx.dm, e.dataset);
        e.text = d && d->isOpen() && d->currentRow() >= 0 && d->hasColumn(e.column) ? d->text(e.column) : QString();
    }
}

Dataset *datasetByName(TFRMDM1 &dm, const QString &name)
{
    Dataset *all[] = {&dm.IBEVLENME, &dm.IBBEYAN, &dm.IBIKAMET, &dm.IBMERNIS, &dm.QRISTAT, &dm.QRTANIM};
    for (Dataset *d : all)
        if (d->name() == name)
            return d;
    return nullptr;
}

} // namespace evl::doc
