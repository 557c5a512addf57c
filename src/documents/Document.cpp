/*
 * Holds a form's elements with a name index, fills them in a fixed order and keeps the pages a
 * fill produces. fill resets every element to its sealed visibility, blanks filled elements, runs
 * the subclass fillStep, then reads data texts. fillStep may close pages with newPage or lay out
 * banded lists with fillDetailBands, whose row copies are transient elements dropped at the next
 * fill. m_layoutSealed and m_layoutCount tie this together: the first fill or transient fixes
 * which elements are layout and how they start, while setters list unknown names and reads keep
 * their first failure.
 */
#include "Document.h"
#include "DataModule.h"
#include "Database.h"
#include <QSqlQuery>
#include "Layout.h"
#include <QPageSize>

namespace evl::doc {

Document::Document(QString className, Layout source) : m_class(std::move(className))
{
    // Layout::Empty leaves the document without elements and with an empty layout error.
    if (source == Layout::BuiltIn)
        layout::readBuiltIn(*this, &m_layoutError);
}

void Document::fillStep(const FillContext &) {}

QSizeF Document::paperMm() const
{
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    // Landscape swaps the A4 sides, 210 x 297 becoming 297 x 210.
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
    // The stored index is the size before the push, the new element's position; a repeated name
    // points to the latest element.
    if (!e.name.isEmpty())
        m_byName.insert(e.name, m_elements.size());
    m_elements.push_back(std::move(e));
    return m_elements.back();
}

void Document::replaceElements(std::vector<Element> elements)
{
    m_elements = std::move(elements);
    m_byName.clear();
    for (size_t i = 0; i < m_elements.size(); ++i)
        if (!m_elements[i].name.isEmpty())
            m_byName.insert(m_elements[i].name, i);
    // Unsealing lets the next fill take the new elements' visibility as the defaults.
    m_layoutSealed = false;
}

std::vector<Element> Document::takeElements()
{
    std::vector<Element> out = std::move(m_elements);
    m_elements.clear();
    m_byName.clear();
    m_layoutSealed = false;
    return out;
}

Element *Document::find(const QString &name)
{
    const auto it = m_byName.constFind(name);
    // The pointer is into m_elements and becomes invalid once elements are added or replaced.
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
    // Counts trailing digits only: "KTCKNO11" has 2, leaving the group name "KTCKNO".
    while (digits < name.size() && name.at(name.size() - 1 - digits).isDigit())
        ++digits;
    if (digits == 0)
        return nullptr;
    const Element *g = find(name.left(name.size() - digits));
    if (!g || g->kind != Kind::CharBoxes)
        return nullptr;
    const int i = name.right(digits).toInt();
    // Box numbers are 1-based and at most the group's box count; the index written back is
    // 0-based.
    if (i < 1 || i > g->boxes)
        return nullptr;
    *index = i - 1;
    return g;
}

void Document::set(const QString &name, const QString &text)
{
    // An exact element name is tried before any box name.
    if (Element *e = find(name)) {
        e->text = text;
        return;
    }
    int box = 0;
    if (const Element *g = boxOf(name, &box)) {
        Element *group = find(g->name);
        // Pads the group text out to the box position, then writes only the first character of
        // text there: text "AB" and box index 4 give "AB  X".
        QString t = group->text.leftJustified(box, u' ');
        group->text = t.left(box) + text.left(1) + t.mid(box + 1);
        return;
    }
    // Each missing name is listed once.
    if (!m_missing.contains(name))
        m_missing << name;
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
    else if (!m_missing.contains(name))
        m_missing << name;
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
    else if (!m_missing.contains(name))
        m_missing << name;
}

void Document::fill(const FillContext &ctx)
{
    // The layout is complete by the first fill: its visibility is the
    // one every later fill starts from.
    removeTransient();
    m_pages.clear();
    m_fillError.clear();
    // Sealing happens once, at the first fill or addTransient, recording the laid-out visibility
    // and the number of layout elements.
    if (!m_layoutSealed) {
        for (Element &e : m_elements)
            e.defaultVisible = e.visible;
        m_layoutSealed = true;
        m_layoutCount = m_elements.size();
    }
    // Every element returns to its default visibility; only filled elements also lose their text
    // and image.
    for (Element &e : m_elements) {
        e.visible = e.defaultVisible;
        if (!e.filled)
            continue;
        e.text.clear();
        e.imageData.clear();
    }
    // Blank mode returns before the fill step and the data texts, so filled elements print blank.
    if (hasBlankMode && blankMode)
        return;
    fillStep(ctx);
    readDataTexts(ctx);
}

bool Document::readRow(QSqlQuery &q, Database &db, const QString &sql, const QString &param, const QVariant &value)
{
    q = QSqlQuery(db.db());
    q.setForwardOnly(true);
    // A failed prepare leaves no text for the exec that follows: each step
    // keeps its own.
    if (!q.prepare(sql) || (q.bindValue(param, value), !q.exec())) {
        noteReadError(errorText(q.lastError()));
        return false;
    }
    if (q.next())
        return true;
    // Finding no row is an error only when readFailed says the query failed.
    if (readFailed(q))
        noteReadError(errorText(q.lastError()));
    return false;
}

QString Document::nameByCode(Database &db, const char *sql, const QVariant &code)
{
    // An empty code answers empty without touching the database.
    if (code.toString().isEmpty())
        return {};
    QSqlQuery q;
    return readRow(q, db, QString::fromLatin1(sql), QStringLiteral(":K"), code) ? q.value(0).toString() : QString();
}

void Document::noteReadError(const QString &error)
{
    if (m_fillError.isEmpty())
        m_fillError = error.isEmpty() ? QStringLiteral("?") : error;
}

void Document::readDataTexts(const FillContext &ctx)
{
    for (Element &e : m_elements) {
        if (e.kind != Kind::DataText)
            continue;
        const Dataset *d = datasetByName(ctx.dm, e.dataset);
        // A data text is empty unless its dataset is found, open, on a row and has the column.
        e.text = d && d->isOpen() && d->currentRow() >= 0 && d->hasColumn(e.column) ? d->text(e.column) : QString();
    }
}

void Document::newPage(const FillContext &ctx)
{
    readDataTexts(ctx);
    // The page is kept as a full copy, so later changes to m_elements do not reach it.
    m_pages.push_back(m_elements);
}

Element &Document::addTransient(Element e)
{
    // Sealing before the push keeps m_layoutCount to the layout elements only.
    if (!m_layoutSealed) {
        m_layoutCount = m_elements.size();
        for (Element &x : m_elements)
            x.defaultVisible = x.visible;
        m_layoutSealed = true;
    }
    // Transients are marked filled and never entered in m_byName, so find cannot reach them.
    e.filled = true;
    m_elements.push_back(std::move(e));
    return m_elements.back();
}

void Document::removeTransient()
{
    if (!m_layoutSealed || m_elements.size() <= m_layoutCount)
        return;
    // Truncating to m_layoutCount drops every transient; the name index is rebuilt from the layout
    // elements.
    m_elements.resize(m_layoutCount);
    m_byName.clear();
    for (size_t i = 0; i < m_elements.size(); ++i)
        if (!m_elements[i].name.isEmpty())
            m_byName.insert(m_elements[i].name, i);
}

double Document::bandHeight(const QString &name) const
{
    // The first band with the name counts.
    for (const Band &b : bands)
        if (b.name == name)
            return b.heightMm;
    return 0;
}

void Document::fillDetailBands(const FillContext &ctx, int rows, const std::function<void(int row)> &setRow)
{
    const double detail = bandHeight(QStringLiteral("detail"));
    const double pageHeight = printableMm().height();
    std::vector<size_t> templates, titles;
    for (size_t i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i].band == u"detail")
            templates.push_back(i);
        else if (m_elements[i].band == u"title")
            titles.push_back(i);
    }
    // The templates themselves never print: their copies do.
    std::vector<bool> shown(templates.size());
    // Templates stay hidden until the next fill restores the defaults, even when the early return
    // below lays out no rows.
    for (size_t t = 0; t < templates.size(); ++t) {
        shown[t] = m_elements[templates[t]].visible;
        m_elements[templates[t]].visible = false;
    }
    if (detail <= 0 || templates.empty())
        return;
    double y = bandHeight(QStringLiteral("title"));
    int onPage = 0;
    for (int r = 0; r < rows; ++r) {
        // A break needs at least one row on the page, so a band taller than the page still gets
        // one row per page; 0.01 mm absorbs rounding. With a 277 mm printable height, a 20 mm
        // title and 10 mm rows, page 1 takes 25 rows and later pages 27.
        if (onPage > 0 && y + detail > pageHeight + 0.01) {
            newPage(ctx);
            // newPage keeps the page with its row copies, then removeTransient clears them for the
            // next page.
            removeTransient();
            // The title band belongs to the first page only.
            for (size_t i : titles)
                m_elements[i].visible = false;
            y = 0;
            onPage = 0;
        }
        // setRow writes the row's texts onto the templates, and each copy then carries them.
        if (setRow)
            setRow(r);
        for (size_t t = 0; t < templates.size(); ++t) {
            Element copy = m_elements[templates[t]];
            copy.visible = shown[t];
            copy.band.clear();
            // The copy's band-relative position moves down by y, and with its band cleared it
            // becomes a page element.
            copy.mm.translate(0, y);
            addTransient(std::move(copy));
        }
        y += detail;
        ++onPage;
    }
}

Dataset *datasetByName(TFRMDM1 &dm, const QString &name)
{
    // Only these six datasets are searched.
    Dataset *all[] = {&dm.IBEVLENME, &dm.IBBEYAN, &dm.IBIKAMET, &dm.IBMERNIS, &dm.QRISTAT, &dm.QRTANIM};
    for (Dataset *d : all)
        if (d->name() == name)
            return d;
    return nullptr;
}

} // namespace evl::doc
