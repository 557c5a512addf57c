/*
 * Reads a form's layout from JSON into a Document, checks it and writes it back. prepare loads the
 * built-in resource layout first. Then, if the office's form folder holds a file for the class, it
 * tries that file as a whole replacement. readFrom parses page properties and elements into a
 * scratch Document, with Reader collecting every problem, then runs check for names, fonts and
 * page and band bounds; only a file with no problems is adopted, so a refused file leaves the
 * target as it was. write produces the same format and leaves out values equal to their defaults.
 */
#include "Layout.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cmath>

namespace evl::doc::layout {

namespace {

struct Name {
    const char *text;
    int value;
};

// JSON words for enum values. lookup maps a word to its value and nameOf maps a value back, both
// by a linear scan, so a word missing from a table (an empty one too) is refused.
constexpr Name kKinds[] = {{"label", int(Kind::Label)}, {"data", int(Kind::DataText)},
                           {"photo", int(Kind::DataImage)}, {"image", int(Kind::Image)},
                           {"shape", int(Kind::Shape)}, {"memo", int(Kind::Memo)},
                           {"boxes", int(Kind::CharBoxes)}};
constexpr Name kShapes[] = {{"hline", int(ShapeKind::HLine)}, {"vline", int(ShapeKind::VLine)},
                            {"rect", int(ShapeKind::Rectangle)}, {"circle", int(ShapeKind::Circle)}};
// Alignment words are single flag bits that a layout combines with spaces, e.g. "hcenter vcenter".
constexpr Name kAlign[] = {{"left", Qt::AlignLeft},     {"hcenter", Qt::AlignHCenter}, {"right", Qt::AlignRight},
                           {"justify", Qt::AlignJustify}, {"top", Qt::AlignTop},        {"vcenter", Qt::AlignVCenter},
                           {"bottom", Qt::AlignBottom}};

template <size_t N>
bool lookup(const Name (&table)[N], const QString &text, int *value)
{
    for (const Name &n : table)
        if (text == QLatin1String(n.text)) {
            *value = n.value;
            return true;
        }
    return false;
}

template <size_t N>
QString nameOf(const Name (&table)[N], int value)
{
    for (const Name &n : table)
        if (n.value == value)
            return QString::fromLatin1(n.text);
    return {};
}

// Problems found while reading one element, with where they are.
class Reader {
public:
    QStringList problems;

    // Each reader leaves *out untouched when the key is absent or has the wrong type, so the
    // caller's preset value acts as the default. A wrong type is recorded as a problem, and only
    // number also reports it by returning false.
    bool number(const QJsonObject &o, const char *key, double *out, const QString &where)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return true;
        if (!v.isDouble()) {
            problems << QStringLiteral("%1: '%2' bir sayı olmalı").arg(where, QLatin1String(key));
            return false;
        }
        *out = v.toDouble();
        return true;
    }
    void flag(const QJsonObject &o, const char *key, bool *out, const QString &where)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return;
        if (!v.isBool())
            problems << QStringLiteral("%1: '%2' true ya da false olmalı").arg(where, QLatin1String(key));
        else
            *out = v.toBool();
    }
    void text(const QJsonObject &o, const char *key, QString *out, const QString &where)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return;
        if (!v.isString())
            problems << QStringLiteral("%1: '%2' bir metin olmalı").arg(where, QLatin1String(key));
        else
            *out = v.toString();
    }
    // Needs an array of exactly count numbers. On false, *out may already hold the numbers before
    // the bad one, so the caller must not use it.
    bool rect(const QJsonValue &v, int count, QList<double> *out, const QString &where, const char *key)
    {
        const QJsonArray a = v.toArray();
        if (!v.isArray() || a.size() != count) {
            problems << QStringLiteral("%1: '%2' %3 sayılık bir liste olmalı").arg(where, QLatin1String(key)).arg(count);
            return false;
        }
        for (const QJsonValue &x : a) {
            if (!x.isDouble()) {
                problems << QStringLiteral("%1: '%2' yalnız sayı içermeli").arg(where, QLatin1String(key));
                return false;
            }
            out->append(x.toDouble());
        }
        return true;
    }

    // Called after element has preset the page's family and size, so absent keys inherit them.
    void font(const QJsonObject &o, Element &e, const QString &where)
    {
        text(o, "font", &e.family, where);
        number(o, "size", &e.pointSize, where);
        flag(o, "bold", &e.bold, where);
        flag(o, "italic", &e.italic, where);
        flag(o, "underline", &e.underline, where);
    }

    void align(const QJsonObject &o, Element &e, const QString &where)
    {
        QString words;
        text(o, "align", &words, where);
        if (words.isEmpty())
            return;
        int a = 0;
        // An unknown word is recorded and adds no bit, while the known ones are still combined.
        // Absent or empty text leaves the element's alignment as it was.
        for (const QString &w : words.split(u' ', Qt::SkipEmptyParts)) {
            int bit = 0;
            if (!lookup(kAlign, w, &bit))
                problems << QStringLiteral("%1: bilinmeyen hizalama '%2'").arg(where, w);
            a |= bit;
        }
        e.align = Qt::Alignment(a);
    }

    void frame(const QJsonObject &o, Element &e, const QString &where)
    {
        QString sides;
        text(o, "frame", &sides, where);
        // Sides are only ever turned on here, so the element's initial frame is the starting
        // point; "tb" draws top and bottom rules.
        if (sides == u"all")
            sides = QStringLiteral("tblr");
        for (QChar c : sides) {
            switch (c.unicode()) {
            case 't': e.frame.top = true; break;
            case 'b': e.frame.bottom = true; break;
            case 'l': e.frame.left = true; break;
            case 'r': e.frame.right = true; break;
            default: problems << QStringLiteral("%1: çerçeve kenarı '%2' bilinmiyor (t, b, l, r)").arg(where, c);
            }
        }
        flag(o, "frameGrey", &e.frame.grey, where);
        double w = e.frame.width;
        number(o, "frameWidth", &w, where);
        // The width is read as a number and truncated, so 1.9 becomes 1.
        e.frame.width = int(w);
    }

    bool element(const QJsonObject &o, int index, const QString &layoutDir, const Document &doc, Element &e)
    {
        // The element is valid only if this call adds no problems. An unknown kind or a bad rect
        // stops reading at once, since the rest depends on them.
        const int before = problems.size();
        text(o, "name", &e.name, QString());
        const QString where = e.name.isEmpty() ? QStringLiteral("%1. öğe").arg(index + 1)
                                               : QStringLiteral("%1. öğe (%2)").arg(index + 1).arg(e.name);
        QString kind;
        text(o, "kind", &kind, where);
        int k = 0;
        if (!lookup(kKinds, kind, &k)) {
            problems << QStringLiteral("%1: bilinmeyen öğe türü '%2'").arg(where, kind);
            return false;
        }
        e.kind = Kind(k);
        QList<double> r;
        if (!rect(o.value(QStringLiteral("rect")), 4, &r, where, "rect"))
            return false;
        // The rect is x, y, width, height in mm. Negative sizes are recorded, but reading goes on
        // so that all problems are listed together.
        e.mm = QRectF(r[0], r[1], r[2], r[3]);
        if (r[2] < 0 || r[3] < 0)
            problems << QStringLiteral("%1: genişlik ve yükseklik eksi olamaz").arg(where);

        e.family = doc.defaultFamily;
        e.pointSize = doc.defaultPointSize;
        font(o, e, where);
        align(o, e, where);
        frame(o, e, where);
        text(o, "text", &e.text, where);
        text(o, "band", &e.band, where);
        // A band name must be one the page declares; a bandHeight of zero or less counts as
        // undeclared.
        if (!e.band.isEmpty() && doc.bandHeight(e.band) <= 0)
            problems << QStringLiteral("%1: belgede '%2' bandı yok").arg(where, e.band);
        flag(o, "wordWrap", &e.wordWrap, where);
        flag(o, "autoSize", &e.autoSize, where);
        flag(o, "stretch", &e.stretch, where);
        flag(o, "whiteBackground", &e.whiteBackground, where);
        flag(o, "visible", &e.visible, where);
        double rotation = 0;
        number(o, "rotation", &rotation, where);
        // Fractions are truncated before the check, so 90.5 passes as 90.
        e.rotation = int(rotation);
        if (e.rotation != 0 && e.rotation != 90 && e.rotation != 270)
            problems << QStringLiteral("%1: döndürme 0, 90 ya da 270 olmalı").arg(where);

        switch (e.kind) {
        case Kind::Label:
        case Kind::Memo:
            flag(o, "fill", &e.filled, where);
            break;
        case Kind::DataText:
            text(o, "dataset", &e.dataset, where);
            text(o, "column", &e.column, where);
            if (e.dataset.isEmpty() || e.column.isEmpty())
                problems << QStringLiteral("%1: veri öğesi 'dataset' ve 'column' ister").arg(where);
            // Data texts always count as filled: their text comes from the fill step, and write
            // leaves it out.
            e.filled = true;
            break;
        case Kind::DataImage:
            e.filled = true;
            // A data image takes no keys of its own, and its stretchImage is always off.
            e.stretchImage = false;
            break;
        case Kind::Image: {
            QString file;
            text(o, "file", &file, where);
            flag(o, "stretchImage", &e.stretchImage, where);
            if (!file.isEmpty()) {
                // Resource (":...") and absolute paths are used as given; others are joined to
                // layoutDir, so "seal.png" in a built-in layout reads ":/layouts/seal.png". The
                // bytes are loaded now, and the file name is kept for write even when reading
                // fails.
                const QString path = file.startsWith(u':') || QDir::isAbsolutePath(file) ? file : layoutDir + u'/' + file;
                QFile f(path);
                if (!f.open(QIODevice::ReadOnly))
                    problems << QStringLiteral("%1: resim dosyası okunamadı: %2").arg(where, path);
                else
                    e.imageData = f.readAll();
                e.imageFile = file;
            }
            break;
        }
        case Kind::Shape: {
            QString shape;
            text(o, "shape", &shape, where);
            int s = 0;
            if (!lookup(kShapes, shape, &s))
                problems << QStringLiteral("%1: bilinmeyen şekil '%2'").arg(where, shape);
            // An unknown shape leaves s at 0, and the recorded problem makes readFrom refuse the
            // file.
            e.shape = ShapeKind(s);
            double pen = e.penWidth;
            number(o, "pen", &pen, where);
            e.penWidth = int(pen);
            flag(o, "grey", &e.greyPen, where);
            break;
        }
        case Kind::CharBoxes: {
            double count = 0;
            number(o, "boxes", &count, where);
            number(o, "pitch", &e.pitch, where);
            // An absent "boxes" stays 0 and fails the at-least-one rule, so every box element must
            // give its count.
            e.boxes = int(count);
            if (e.boxes < 1)
                problems << QStringLiteral("%1: kutu sayısı en az 1 olmalı").arg(where);
            e.filled = true;
            // Centred text and a full frame are the box defaults only when the keys are absent,
            // which matches what write leaves out.
            if (!o.contains(QStringLiteral("align")))
                e.align = Qt::AlignCenter;
            if (!o.contains(QStringLiteral("frame")))
                e.frame = Frame::all();
            break;
        }
        }
        return problems.size() == before;
    }
};

// Page properties from one document to another.
void copyPage(const Document &from, Document &to)
{
    // Copies page properties only, not elements; the bands are replaced as a whole.
    to.orientation = from.orientation;
    to.marginsMm = from.marginsMm;
    to.defaultFamily = from.defaultFamily;
    to.defaultPointSize = from.defaultPointSize;
    to.title = from.title;
    to.zoomWholePage = from.zoomWholePage;
    to.bands = from.bands;
}

// A layout read into a scratch page becomes the document's.
void adopt(Document &doc, Document &read)
{
    copyPage(read, doc);
    // Elements move out of read, which is left without any.
    doc.replaceElements(read.takeElements());
}

QString fileProblem(const QString &file, const QString &problem)
{
    return QStringLiteral("%1: %2").arg(file, problem);
}

} // namespace

QStringList allowedFamilies()
{
    // The only font families check accepts on elements that carry text.
    return {QStringLiteral("Times New Roman"), QStringLiteral("Arial")};
}

QString builtInPath(const QString &className)
{
    // A Qt resource path keyed by class name: class "X" reads ":/layouts/X.json".
    return QStringLiteral(":/layouts/%1.json").arg(className);
}

bool read(Document &doc, const QByteArray &json, QString *error)
{
    return readFrom(doc, json, QString(), error);
}

bool readFrom(Document &doc, const QByteArray &json, const QString &layoutDir, QString *error)
{
    QJsonParseError pe;
    const QJsonDocument jd = QJsonDocument::fromJson(json, &pe);
    if (pe.error != QJsonParseError::NoError) {
        const int line = int(json.left(pe.offset).count('\n')) + 1;
        *error = QStringLiteral("%1. satırda JSON hatası: %2").arg(line).arg(pe.errorString());
        return false;
    }
    if (!jd.isObject()) {
        *error = QStringLiteral("dosya bir JSON nesnesi değil");
        return false;
    }
    const QJsonObject o = jd.object();
    const QString cls = o.value(QStringLiteral("class")).toString();
    // A file for another class, or one without "class", is refused before anything else is read.
    if (cls != doc.className()) {
        *error = QStringLiteral("'class' %1 olmalı, dosyada '%2' var").arg(doc.className(), cls);
        return false;
    }

    Reader r;
    // Page properties go to a copy first so that a refused file changes nothing.
    QString orientation = QStringLiteral("portrait");
    // Page values start from fixed defaults (portrait, width zoom) or from the target's current
    // title, font and size, so absent keys keep them.
    r.text(o, "orientation", &orientation, QStringLiteral("sayfa"));
    if (orientation != u"portrait" && orientation != u"landscape")
        r.problems << QStringLiteral("sayfa: 'orientation' portrait ya da landscape olmalı");
    QList<double> margins;
    // Margins are four numbers, left, top, right, bottom, used only when the key is present;
    // otherwise the target's margins stay.
    if (o.contains(QStringLiteral("margins")))
        r.rect(o.value(QStringLiteral("margins")), 4, &margins, QStringLiteral("sayfa"), "margins");
    QString zoom = QStringLiteral("width");
    r.text(o, "zoom", &zoom, QStringLiteral("sayfa"));
    if (zoom != u"width" && zoom != u"page")
        r.problems << QStringLiteral("sayfa: 'zoom' width ya da page olmalı");
    QString title = doc.title, family = doc.defaultFamily;
    double size = doc.defaultPointSize;
    r.text(o, "title", &title, QStringLiteral("sayfa"));
    r.text(o, "font", &family, QStringLiteral("sayfa"));
    r.number(o, "size", &size, QStringLiteral("sayfa"));

    // Bands of a list: {"title": 21.6, "detail": 6.4} (heights in mm).
    std::vector<Document::Band> bands;
    // Only "title" and "detail" with positive heights are accepted. A file without "bands" leaves
    // the page with none, since probe.bands replaces the target's.
    if (o.contains(QStringLiteral("bands"))) {
        const QJsonValue bv = o.value(QStringLiteral("bands"));
        if (!bv.isObject()) {
            r.problems << QStringLiteral("sayfa: 'bands' ad ve yükseklik listesi olmalı");
        } else {
            const QJsonObject bo = bv.toObject();
            for (auto it = bo.begin(); it != bo.end(); ++it) {
                if (it.key() != u"title" && it.key() != u"detail")
                    r.problems << QStringLiteral("sayfa: bilinmeyen bant '%1' (title ya da detail)").arg(it.key());
                else if (!it.value().isDouble() || it.value().toDouble() <= 0)
                    r.problems << QStringLiteral("sayfa: '%1' bandının yüksekliği artı bir sayı olmalı").arg(it.key());
                else
                    bands.push_back({it.key(), it.value().toDouble()});
            }
        }
    }

    const QJsonValue elementsValue = o.value(QStringLiteral("elements"));
    if (!elementsValue.isArray())
        r.problems << QStringLiteral("'elements' listesi yok");
    // Page problems stop reading here, before elements are read against a page that would be
    // wrong.
    if (!r.problems.isEmpty()) {
        *error = r.problems.join(QStringLiteral("; "));
        return false;
    }

    // Elements inherit the page's font: read them against the new defaults.
    Document probe(doc.className(), Document::Layout::Empty);
    probe.defaultFamily = family;
    probe.defaultPointSize = size;
    probe.orientation = orientation == u"landscape" ? QPageLayout::Landscape : QPageLayout::Portrait;
    probe.marginsMm = margins.size() == 4 ? QMarginsF(margins[0], margins[1], margins[2], margins[3]) : doc.marginsMm;
    probe.bands = bands;
    std::vector<Element> elements;
    const QJsonArray list = elementsValue.toArray();
    for (int i = 0; i < list.size(); ++i) {
        // Every element is read even after a failure, so one message lists all problems.
        if (!list.at(i).isObject()) {
            r.problems << QStringLiteral("%1. öğe bir JSON nesnesi değil").arg(i + 1);
            continue;
        }
        Element e;
        if (r.element(list.at(i).toObject(), i, layoutDir, probe, e))
            elements.push_back(std::move(e));
    }
    if (!r.problems.isEmpty()) {
        *error = r.problems.join(QStringLiteral("; "));
        return false;
    }
    probe.replaceElements(std::move(elements));
    probe.title = title;
    probe.zoomWholePage = zoom == u"page";
    // Geometry, duplicate names and fonts are checked on the finished probe, which now has the new
    // margins and orientation.
    const QStringList problems = check(probe);
    if (!problems.isEmpty()) {
        *error = problems.join(QStringLiteral("; "));
        return false;
    }

    // Reached only with no problems at all; this is the one place the target changes.
    adopt(doc, probe);
    return true;
}

bool readBuiltIn(Document &doc, QString *error)
{
    const QString path = builtInPath(doc.className());
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = fileProblem(path, QStringLiteral("formun yerleşim dosyası yok"));
        return false;
    }
    QString problem;
    // Relative image files of built-in layouts resolve inside the resource folder.
    if (!readFrom(doc, f.readAll(), QStringLiteral(":/layouts"), &problem)) {
        *error = fileProblem(path, problem);
        return false;
    }
    return true;
}

bool readOverride(Document &doc, const QString &folder, QString *error)
{
    // False with an empty error means no office file applies (no folder set, or no file for the
    // class); false with an error means the file was refused.
    error->clear();
    if (folder.trimmed().isEmpty())
        return false;
    const QString path = QDir(folder).filePath(doc.className() + QStringLiteral(".json"));
    if (!QFileInfo::exists(path))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = fileProblem(path, QStringLiteral("dosya okunamadı (%1)").arg(f.errorString()));
        return false;
    }
    // The office's form replaces the built-in one only as a whole: every
    // element the fill step sets must still be there.
    Document candidate(doc.className(), Document::Layout::Empty);
    // The candidate starts with the built-in page, so keys the office file leaves out keep the
    // built-in title, font, size and margins.
    copyPage(doc, candidate);
    QString problem;
    // Relative image files resolve against the office file's own folder.
    if (!readFrom(candidate, f.readAll(), QFileInfo(path).absolutePath(), &problem)) {
        *error = fileProblem(path, problem);
        return false;
    }
    QStringList missing;
    // Names are checked against the document as it stands, which prepare has just loaded from the
    // built-in layout; extra elements in the office file are allowed.
    for (const Element &e : doc.elements())
        if (!e.name.isEmpty() && !candidate.find(e.name))
            missing << e.name;
    if (!missing.isEmpty()) {
        *error = fileProblem(path, QStringLiteral("eksik öğeler: %1").arg(missing.join(QStringLiteral(", "))));
        return false;
    }
    adopt(doc, candidate);
    return true;
}

QString prepare(Document &doc, const QString &formFolder)
{
    QString error;
    // A refused office file must not leave a layout of its own behind.
    if (!readBuiltIn(doc, &error))
        return QStringLiteral("DİKKAT! Formun yerleşimi okunamadı.\n%1").arg(error);
    // Returns nothing when the office file was adopted or none exists; a refused one gives a
    // warning and leaves the built-in layout in place.
    if (readOverride(doc, formFolder, &error) || error.isEmpty())
        return {};
    return QStringLiteral("DİKKAT! Kurumun form dosyası kullanılamadı; programın kendi formu basılacak.\n%1").arg(error);
}

QStringList check(const Document &doc)
{
    QStringList problems;
    QSet<QString> names;
    // Bounds are checked against a rectangle of the printable size placed at 0, 0.
    const QRectF page(QPointF(0, 0), doc.printableMm().size());
    // Hairline rules drawn on the area's edges are inside it.
    const QRectF area = page.adjusted(-0.05, -0.05, 0.05, 0.05);
    const QStringList families = allowedFamilies();
    int index = 0;
    for (const Element &e : doc.elements()) {
        ++index;
        const QString where = e.name.isEmpty() ? QStringLiteral("%1. öğe").arg(index)
                                               : QStringLiteral("%1. öğe (%2)").arg(index).arg(e.name);
        if (!e.name.isEmpty()) {
            // The second and later uses of a name are reported; unnamed elements may repeat.
            if (names.contains(e.name))
                problems << QStringLiteral("%1: bu ad iki kez kullanılmış").arg(where);
            names.insert(e.name);
        }
        QRectF r = e.mm;
        // A row of boxes extends to its last box, so the whole row must fit, not only the first
        // box's rect.
        if (e.kind == Kind::CharBoxes && e.boxes > 1)
            r = r.united(e.boxRect(e.boxes - 1));
        const bool inside = r.left() >= area.left() && r.top() >= area.top() && r.right() <= area.right()
                            && r.bottom() <= area.bottom();
        // For an element in a band, its bottom is measured from the band's top with the same 0.05
        // mm slack: a 6.4 mm detail band refuses an element ending at 6.5.
        if (!e.band.isEmpty() && doc.bandHeight(e.band) > 0 && r.bottom() > doc.bandHeight(e.band) + 0.05)
            problems << QStringLiteral("%1: '%2' bandının dışında (alt kenar %3 mm, bant %4 mm)")
                            .arg(where, e.band)
                            .arg(r.bottom())
                            .arg(doc.bandHeight(e.band));
        if (!inside)
            problems << QStringLiteral("%1: basılabilir alanın dışında (%2, %3, %4, %5 mm; alan %6 x %7 mm)")
                            .arg(where)
                            .arg(r.left())
                            .arg(r.top())
                            .arg(r.width())
                            .arg(r.height())
                            .arg(page.width())
                            .arg(page.height());
        // Shapes and images carry no text, so their font is not checked.
        const bool hasText = e.kind != Kind::Shape && e.kind != Kind::Image && e.kind != Kind::DataImage;
        if (hasText && !families.contains(e.family))
            problems << QStringLiteral("%1: yazı tipi '%2' kullanılamaz (yalnız %3)")
                            .arg(where, e.family, families.join(QStringLiteral(", ")));
    }
    return problems;
}

// Writes the JSON form readFrom accepts, leaving out element values equal to their defaults so
// that a file lists only what was set.
QByteArray write(const Document &doc)
{
    QJsonObject o;
    o.insert(QStringLiteral("class"), doc.className());
    o.insert(QStringLiteral("title"), doc.title);
    o.insert(QStringLiteral("orientation"),
             doc.orientation == QPageLayout::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    const QMarginsF m = doc.marginsMm;
    o.insert(QStringLiteral("margins"), QJsonArray{m.left(), m.top(), m.right(), m.bottom()});
    o.insert(QStringLiteral("zoom"), doc.zoomWholePage ? QStringLiteral("page") : QStringLiteral("width"));
    o.insert(QStringLiteral("font"), doc.defaultFamily);
    o.insert(QStringLiteral("size"), doc.defaultPointSize);
    if (!doc.bands.empty()) {
        QJsonObject bands;
        for (const Document::Band &b : doc.bands)
            bands.insert(b.name, b.heightMm);
        o.insert(QStringLiteral("bands"), bands);
    }

    // Millimetres are rounded to three decimals: 12.34567 is written as 12.346.
    auto mm = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    QJsonArray list;
    const Element defaults;
    for (const Element &e : doc.elements()) {
        QJsonObject x;
        x.insert(QStringLiteral("kind"), nameOf(kKinds, int(e.kind)));
        if (!e.name.isEmpty())
            x.insert(QStringLiteral("name"), e.name);
        if (!e.band.isEmpty())
            x.insert(QStringLiteral("band"), e.band);
        x.insert(QStringLiteral("rect"), QJsonArray{mm(e.mm.left()), mm(e.mm.top()), mm(e.mm.width()), mm(e.mm.height())});
        const bool hasText = e.kind != Kind::Shape && e.kind != Kind::Image && e.kind != Kind::DataImage;
        if (hasText) {
            // A filled element's text is set by the fill step, so only fixed texts are saved.
            if (!e.text.isEmpty() && !e.filled)
                x.insert(QStringLiteral("text"), e.text);
            if (e.family != doc.defaultFamily)
                x.insert(QStringLiteral("font"), e.family);
            if (e.pointSize != doc.defaultPointSize)
                x.insert(QStringLiteral("size"), e.pointSize);
            if (e.bold)
                x.insert(QStringLiteral("bold"), true);
            if (e.italic)
                x.insert(QStringLiteral("italic"), true);
            if (e.underline)
                x.insert(QStringLiteral("underline"), true);
            // Boxes default to centred text, as element() sets them when "align" is absent. Each
            // table flag wholly present becomes a word, so AlignCenter is written as "hcenter
            // vcenter".
            const Qt::Alignment defaultAlign = e.kind == Kind::CharBoxes ? Qt::Alignment(Qt::AlignCenter) : defaults.align;
            if (e.align != defaultAlign) {
                QStringList words;
                for (const Name &n : kAlign)
                    if ((int(e.align) & n.value) == n.value && n.value != 0)
                        words << QString::fromLatin1(n.text);
                x.insert(QStringLiteral("align"), words.join(u' '));
            }
            if (e.wordWrap != defaults.wordWrap)
                x.insert(QStringLiteral("wordWrap"), e.wordWrap);
            if (e.autoSize)
                x.insert(QStringLiteral("autoSize"), true);
            if (e.stretch)
                x.insert(QStringLiteral("stretch"), true);
        }
        const bool boxFrame = e.kind == Kind::CharBoxes;
        const Frame all = Frame::all();
        // Boxes default to all four sides and other kinds to none. A box row with no sides is
        // written as "frame": "", and the key's presence keeps element() from giving it the full
        // frame on reading.
        const bool frameIsDefault = boxFrame ? (e.frame.top && e.frame.bottom && e.frame.left && e.frame.right)
                                             : !e.frame.any();
        if (!frameIsDefault) {
            QString sides;
            if (e.frame.top) sides += u't';
            if (e.frame.bottom) sides += u'b';
            if (e.frame.left) sides += u'l';
            if (e.frame.right) sides += u'r';
            x.insert(QStringLiteral("frame"), sides == u"tblr" ? QStringLiteral("all") : sides);
        }
        if (e.frame.grey)
            x.insert(QStringLiteral("frameGrey"), true);
        if (e.frame.width != all.width)
            x.insert(QStringLiteral("frameWidth"), e.frame.width);
        if (e.whiteBackground)
            x.insert(QStringLiteral("whiteBackground"), true);
        if (e.rotation)
            x.insert(QStringLiteral("rotation"), e.rotation);
        // A sealed document writes each element's defaultVisible rather than its current visible.
        const bool visible = doc.sealed() ? e.defaultVisible : e.visible;
        if (!visible)
            x.insert(QStringLiteral("visible"), false);
        switch (e.kind) {
        case Kind::Label:
        case Kind::Memo:
            if (e.filled)
                x.insert(QStringLiteral("fill"), true);
            break;
        case Kind::DataText:
            x.insert(QStringLiteral("dataset"), e.dataset);
            x.insert(QStringLiteral("column"), e.column);
            break;
        case Kind::Shape:
            x.insert(QStringLiteral("shape"), nameOf(kShapes, int(e.shape)));
            if (e.penWidth != 1)
                x.insert(QStringLiteral("pen"), e.penWidth);
            if (e.greyPen)
                x.insert(QStringLiteral("grey"), true);
            break;
        case Kind::CharBoxes:
            x.insert(QStringLiteral("boxes"), e.boxes);
            x.insert(QStringLiteral("pitch"), mm(e.pitch));
            break;
        case Kind::Image:
            if (!e.stretchImage)
                x.insert(QStringLiteral("stretchImage"), false);
            if (!e.imageFile.isEmpty())
                x.insert(QStringLiteral("file"), e.imageFile);
            break;
        case Kind::DataImage:
            break;
        }
        list.append(x);
    }
    // One element a line, its kind, name and rectangle first: a layout is
    // read and edited by people.
    auto compact = [](const QJsonValue &v) {
        // Serialises a lone value by wrapping it in a one-element array and stripping the
        // brackets, so the text a comes out as "a", quoted and escaped.
        const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
        return a.mid(1, a.size() - 2);
    };
    auto object = [&](const QJsonObject &x, const QStringList &first) {
        // The given keys come first in that order, then the rest in the object's key order, which
        // QJsonObject keeps sorted; keys the object lacks are skipped.
        QStringList keys = first;
        for (const QString &k : x.keys())
            if (!keys.contains(k))
                keys << k;
        QByteArrayList parts;
        for (const QString &k : keys)
            if (x.contains(k))
                parts << compact(k) + ": " + compact(x.value(k));
        return parts;
    };
    QByteArray out = "{\n";
    // Every top-level part, "bands" included, ends with a comma, which stays valid because
    // "elements" always follows.
    for (const QByteArray &part : object(o, {QStringLiteral("class"), QStringLiteral("title"), QStringLiteral("orientation"),
                                             QStringLiteral("margins"), QStringLiteral("zoom"), QStringLiteral("font"),
                                             QStringLiteral("size")}))
        out += "  " + part + ",\n";
    out += "  \"elements\": [\n";
    for (int i = 0; i < list.size(); ++i) {
        out += "    {" + object(list.at(i).toObject(), {QStringLiteral("kind"), QStringLiteral("name"), QStringLiteral("rect")})
                             .join(", ") + "}";
        // No comma follows the last element, so the output is plain JSON.
        out += i + 1 < list.size() ? ",\n" : "\n";
    }
    out += "  ]\n}\n";
    return out;
}

} // namespace evl::doc::layout
