#pragma once
#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QSqlQuery;

namespace evl {
class TFRMDM1;
class Database;
class Dataset;
}

namespace evl::doc {

enum class Kind { Label, DataText, DataImage, Image, Shape, Memo, CharBoxes };
enum class ShapeKind { HLine, VLine, Rectangle, Circle };

struct Frame {
    bool top = false, bottom = false, left = false, right = false;
    bool grey = false;
    int width = 1; // screen pixels, 1 to 4
    bool any() const { return top || bottom || left || right; }
    static Frame all(int w = 1) { return {true, true, true, true, false, w}; }
};

// One thing printed on the band, placed in millimetres from the top-left
// corner of the printable area.
struct Element {
    QString name;
    Kind kind = Kind::Label;
    QRectF mm;                 // left, top, width, height

    // Text
    QString text;              // fixed text, or what the fill step set
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false, italic = false, underline = false;
    Qt::Alignment align = Qt::AlignLeft;
    bool wordWrap = true;
    bool autoSize = false;     // grows to its text to the right
    bool stretch = false;      // memo: grows downwards with its lines
    Frame frame;
    bool whiteBackground = false;
    int rotation = 0;          // 90: reads bottom to top (side captions)
    bool visible = true;

    // Data text: display text of one column of a shared dataset
    QString dataset, column;

    // Pictures: data image (set by the fill step) or fixed image
    QByteArray imageData;
    QString imageFile;         // where a fixed picture was read from
    bool stretchImage = true;  // fixed images only; photos keep their size

    // The band the element belongs to: empty for the page itself, else a
    // band of the document ("title": once, at the top of the first page;
    // "detail": a template copied once per row, its position counted
    // from the top of the band).
    QString band;

    // Shapes
    ShapeKind shape = ShapeKind::HLine;
    int penWidth = 1;          // 1 or 2
    bool greyPen = false;

    // Character boxes: `boxes` framed boxes of the element's width, the
    // first at mm.left(), then every `pitch` mm; one character in each.
    int boxes = 0;
    double pitch = 0;

    // Set by the fill step: starts blank at every fill. Every element
    // starts a fill at the visibility it was laid out with.
    bool filled = false;
    bool defaultVisible = true;

    QRectF boxRect(int i) const { return {mm.left() + i * pitch, mm.top(), mm.width(), mm.height()}; }
    QString boxChar(int i) const { return i < text.size() ? QString(text.at(i)) : QString(); }
};

// What a fill step reads: the shared datasets positioned on the open
// record (with the definitions row open) and the entry screen's age texts.
struct FillContext {
    TFRMDM1 &dm;
    QString groomAgeText;   // empty: computed from the birth date
    QString brideAgeText;
    QDateTime now = QDateTime::currentDateTime();
    QString workingYear{};  // the desk's working year YIL
};

// A one-page form: paper, margins, default font, one title band with its
// elements, and the fill step that sets texts just before layout.
class Document {
public:
    // Reads the class's built-in layout unless told not to (the layout
    // loader's scratch pages).
    enum class Layout { BuiltIn, Empty };
    explicit Document(QString className, Layout layout = Layout::BuiltIn);
    virtual ~Document() = default;
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

    QString className() const { return m_class; }
    // Why the built-in layout could not be read; empty when it was.
    QString layoutError() const { return m_layoutError; }

    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm;            // left, top, right, bottom
    QString defaultFamily = QStringLiteral("Arial");
    double defaultPointSize = 10;
    bool zoomWholePage = false;     // preview: whole page instead of page width
    bool previewWhenDialogCancelled = false;
    bool asksForPrinter = true;     // false: previewed without the printer dialog
    QStringList rereadDatasets;     // shared datasets read again before the fill ("IBBEYAN")
    QString followedBy;             // a document shown after this one's preview, on the same printer
    // A form that also prints empty, to be filled in by hand: while
    // blankMode is set a fill sets nothing and every filled element prints blank.
    bool hasBlankMode = false;
    bool blankMode = false;
    QString title;                  // preview window caption

    // Bands of a banded list, by name ("title", "detail"), with their
    // heights in mm. A form without bands is one page of elements.
    struct Band {
        QString name;
        double heightMm = 0;
    };
    std::vector<Band> bands;
    // Height of a band; 0 when the document has no such band.
    double bandHeight(const QString &name) const;

    // Paper size of the page in mm (A4).
    QSizeF paperMm() const;
    // Printable area in mm (paper minus margins).
    QRectF printableMm() const;

    Element &add(Element e);

    const std::vector<Element> &elements() const { return m_elements; }
    // Replaces every element (the layout loader); the next fill takes their
    // visibility as the one every fill starts from.
    void replaceElements(std::vector<Element> elements);
    std::vector<Element> takeElements();
    // True once a fill has recorded the laid-out visibility.
    bool sealed() const { return m_layoutSealed; }
    // Names the fill step set that the layout does not have (a layout
    // that lacks an element the form fills).
    QStringList missingNames() const { return m_missing; }
    Element *find(const QString &name);
    const Element *find(const QString &name) const;

    // Texts set by the fill step. Character boxes answer by box name
    // ("KTCKNO3" is the third box of the group "KTCKNO").
    void set(const QString &name, const QString &text);
    QString text(const QString &name) const;
    void setVisible(const QString &name, bool visible);
    bool isVisible(const QString &name) const;
    void setImage(const QString &name, const QByteArray &data);

    // Runs the fill step: blanks every filled element, lets the form set
    // its texts, then reads the data texts.
    void fill(const FillContext &ctx);
    // What the last fill could not read from the database (its text, the
    // first failure); empty when everything was read. A form whose fill
    // failed is not shown: its blanks would read as empty data.
    QString fillError() const { return m_fillError; }

    // Pages of the last fill: a form prints one page unless its fill step
    // closed pages with newPage() (continuation pages, banded lists).
    int pageCount() const { return int(m_pages.size()) + 1; }
    const std::vector<Element> &pageElements(int page) const
    {
        return page < int(m_pages.size()) ? m_pages[size_t(page)] : m_elements;
    }

protected:
    virtual void fillStep(const FillContext &ctx);

    // A name by its code, read by key for the fill step
    // ("SELECT ILCE FROM ILCE WHERE ILCEKOD=:K"): empty for an empty code
    // or a code without a row; a failed read goes to fillError().
    QString nameByCode(Database &db, const char *sql, const QVariant &code);
    // The first row of a statement read by key for the fill step, with the
    // one parameter bound; false when there is none. A failed read goes to
    // fillError() and also answers false.
    bool readRow(QSqlQuery &q, Database &db, const QString &sql, const QString &param, const QVariant &value);
    // Keeps the first read failure of this fill.
    void noteReadError(const QString &error);

    // For fill steps that print more than one page: the page as it stands
    // is kept, and filling goes on with the same elements on a new page.
    // Data texts are read before the page is kept.
    void newPage(const FillContext &ctx);
    // An element that lives until the next fill (a row of a banded list,
    // a copy of a row template); removeTransient() drops them at once.
    Element &addTransient(Element e);
    void removeTransient();

    // Lays out a banded list: the title band at the top of the first page,
    // then one copy of the detail band per row, each row's texts set on the
    // band's elements by `setRow` just before the copy; a row that would
    // run past the printable area starts a new page.
    void fillDetailBands(const FillContext &ctx, int rows, const std::function<void(int row)> &setRow);

private:
    void readDataTexts(const FillContext &ctx);
    const Element *boxOf(const QString &name, int *index) const;
    QString m_class;
    std::vector<Element> m_elements;
    QHash<QString, size_t> m_byName;
    bool m_layoutSealed = false;
    QStringList m_missing;
    QString m_layoutError;
    QString m_fillError;
    std::vector<std::vector<Element>> m_pages;
    size_t m_layoutCount = 0; // elements before the transient ones
};

// Added to a class name, asks for the form's blank mode ("TQRSAGRAP1:BOS").
inline const QString kBlankSuffix = QStringLiteral(":BOS");

// The dataset of the data module by its name ("IBEVLENME"); null if none.
Dataset *datasetByName(TFRMDM1 &dm, const QString &name);

} // namespace evl::doc
