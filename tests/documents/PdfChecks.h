#pragma once
// What the printed-form tests check on the words read back from a PDF: a
// text where the form wants it, within a tolerance in millimetres; a centred
// line; text printed over text; a box left empty. A failed check names the
// text, where it was found and where it was wanted, so a moved element can
// be told from a missing one.
#include "CommandLine.h"
#include "PdfWords.h"
#include <QtTest>
#include <initializer_list>
#include <optional>

namespace evl::test {

// The command line that prints one record's form to a PDF file.
inline CommandLine exportRecordCommand(const QString &doc, const QString &kayno, const QString &out,
                                       const QString &settings)
{
    CommandLine c;
    c.exportPdf = doc;
    c.kayno = kayno;
    c.out = out;
    c.settingsFile = settings;
    return c;
}

enum class Align { Left, Centre, Right };

// Where a form wants a text, in mm on the printable area. Across: its first
// word starts at `left`, or the text is centred in, or ends at the right of,
// [left, left + width]. Down: its top is at `top`, or with a height it is
// centred in [top, top + height], as a mark in its box is.
struct Spot {
    double left = 0, top = 0, width = 0, height = 0;
    Align align = Align::Left;

    // As the forms' tables give a place: left-aligned without a width,
    // centred in it with one.
    static Spot of(double left, double top, double width = 0, double height = 0)
    {
        return {left, top, width, height, width > 0 ? Align::Centre : Align::Left};
    }
    QPointF wanted() const
    {
        const double x = align == Align::Left ? left : align == Align::Centre ? left + width / 2 : left + width;
        return {x, height > 0 ? top + height / 2 : top};
    }
    // The same point of a printed text, from its first and its last word.
    QPointF measured(const QRectF &first, const QRectF &last) const
    {
        const double x = align == Align::Left     ? first.left()
                         : align == Align::Centre ? (first.left() + last.right()) / 2
                                                  : last.right();
        return {x, height > 0 ? first.center().y() : first.top()};
    }
};

// A text as printed: the boxes of its first and its last word.
struct TextRun {
    QRectF first, last;
    int page = 1;
};

// Every occurrence of `text` (words split at spaces, one after the other on
// one page), on `page` or on any page when it is 0.
inline QList<TextRun> findText(const QList<PdfWord> &words, const QString &text, int page = 0)
{
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    QList<TextRun> runs;
    if (parts.isEmpty())
        return runs;
    for (qsizetype i = 0; i + parts.size() <= words.size(); ++i) {
        if (page && words[i].page != page)
            continue;
        bool match = true;
        for (qsizetype k = 0; k < parts.size() && match; ++k)
            match = words[i + k].text == parts[k] && words[i + k].page == words[i].page;
        if (match)
            runs.push_back({words[i].mm, words[i + parts.size() - 1].mm, words[i].page});
    }
    return runs;
}

// Of the occurrences of `text`, the one nearest to where the spot wants it,
// measured as the spot measures: a text printed twice is judged by the
// print meant for that place.
inline std::optional<TextRun> nearestText(const QList<PdfWord> &words, const QString &text, const Spot &spot,
                                          int page = 0)
{
    std::optional<TextRun> best;
    double bestD = 1e9;
    for (const TextRun &r : findText(words, text, page)) {
        const double d = QLineF(spot.measured(r.first, r.last), spot.wanted()).length();
        if (d < bestD) {
            bestD = d;
            best = r;
        }
    }
    return best;
}

// A line of several words centred in its place, known by its first and last
// word: only words on the line's own height (within 2 mm of its top) count,
// the first nearest to the place's left end, the last to its right end.
inline std::optional<TextRun> findLine(const QList<PdfWord> &words, const QString &first, const QString &last,
                                       const Spot &spot)
{
    QList<PdfWord> onLine;
    for (const PdfWord &w : words)
        if (qAbs(w.mm.top() - spot.top) <= 2.0)
            onLine << w;
    const PdfWord *a = nearestWord(onLine, first, {spot.left, spot.top});
    const PdfWord *b = nearestWord(onLine, last, {spot.left + spot.width, spot.top});
    if (!a || !b)
        return std::nullopt;
    return TextRun{a->mm, b->mm, a->page};
}

// A found text (`what` says which) stands at `spot` within `tolerance` mm
// across and down; `where`, when given, names the page in a failure.
inline void checkRun(const std::optional<TextRun> &run, const QString &what, const Spot &spot, double tolerance,
                     const QString &where = {})
{
    const QString on = where.isEmpty() ? QString() : where + QStringLiteral(": ");
    QVERIFY2(run, qPrintable(QStringLiteral("%1%2 is not on the page").arg(on, what)));
    const QPointF got = spot.measured(run->first, run->last), want = spot.wanted();
    QVERIFY2(qAbs(got.x() - want.x()) <= tolerance && qAbs(got.y() - want.y()) <= tolerance,
             qPrintable(QStringLiteral("%1%2 at %3, %4 mm; expected %5, %6")
                            .arg(on, what)
                            .arg(got.x(), 0, 'f', 2)
                            .arg(got.y(), 0, 'f', 2)
                            .arg(want.x())
                            .arg(want.y())));
}

// `text` (one word or several) stands at `spot`.
inline void checkPlaced(const QList<PdfWord> &words, const QString &text, const Spot &spot, double tolerance,
                        const QString &where = {}, int page = 0)
{
    checkRun(nearestText(words, text, spot, page), QLatin1Char('\'') + text + QLatin1Char('\''), spot, tolerance,
             where);
}

// The line from `line.first()` to `line.last()` is centred at `spot`: its
// middle across and its top.
inline void checkCentredLine(const QList<PdfWord> &words, const QStringList &line, const Spot &spot,
                             double tolerance, const QString &where = {})
{
    checkRun(findLine(words, line.first(), line.last(), spot),
             QStringLiteral("the line '%1 … %2'").arg(line.first(), line.last()), spot, tolerance, where);
}

// A table of texts and their places, as the forms' tests list them: the
// columns "text", "left", "top" and "width" (0: left-aligned, else centred
// in it), a row each.
struct TextRow {
    const char *row, *text;
    double left, top, width = 0;
};

inline void addTextRows(std::initializer_list<TextRow> rows)
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("width");
    for (const TextRow &r : rows)
        QTest::newRow(r.row) << QString::fromUtf8(r.text) << r.left << r.top << r.width;
}

// The current row of such a table, checked on `words`.
inline void checkTextRow(const QList<PdfWord> &words, double tolerance, const QString &where = {})
{
    QFETCH(QString, text);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(double, width);
    checkPlaced(words, text, Spot::of(left, top, width), tolerance, where);
}

// The words whose middles lie in `box`: what was printed in a box that is
// to stay empty.
inline QStringList wordsIn(const QList<PdfWord> &words, const QRectF &box)
{
    QStringList found;
    for (const PdfWord &w : words)
        if (box.contains(w.mm.center()))
            found << w.text;
    return found;
}

// Whether `text` is one of the words.
inline bool hasWord(const QList<PdfWord> &words, const QString &text)
{
    for (const PdfWord &w : words)
        if (w.text == text)
            return true;
    return false;
}

// All the words in reading order, a space between: for texts that must
// reach the page whatever their place.
inline QString pageText(const QList<PdfWord> &words)
{
    QStringList t;
    for (const PdfWord &w : words)
        t << w.text;
    return t.join(u' ');
}

// Pairs of words whose glyph boxes overlap: text printed over text. The
// boxes are taken a little smaller than pdftotext gives them (its boxes
// reach the font's full ascent and descent, which neighbouring lines of
// a wrapped text share).
inline QStringList overlappingWords(const QList<PdfWord> &words)
{
    QStringList found;
    for (qsizetype i = 0; i < words.size(); ++i)
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            if (words[i].page != words[j].page)
                continue;
            const QRectF a = words[i].mm.adjusted(0.1, 0.35, -0.1, -0.35);
            const QRectF b = words[j].mm.adjusted(0.1, 0.35, -0.1, -0.35);
            if (a.intersects(b))
                found << QStringLiteral("'%1' (%2, %3) and '%4' (%5, %6)")
                             .arg(words[i].text)
                             .arg(words[i].mm.left(), 0, 'f', 1)
                             .arg(words[i].mm.top(), 0, 'f', 1)
                             .arg(words[j].text)
                             .arg(words[j].mm.left(), 0, 'f', 1)
                             .arg(words[j].mm.top(), 0, 'f', 1);
        }
    return found;
}

} // namespace evl::test
