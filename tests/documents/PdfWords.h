#pragma once
// Words of an exported PDF with their boxes in millimetres, read back with
// `pdftotext -bbox`: what a clerk's printout shows, and where.
#include <QLineF>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

namespace evl::test {

struct PdfWord {
    QString text;
    QRectF mm;  // on the printable area: page position minus the margins
    int page = 1;
};

// Every word of every page; `left`/`top` are the form's margins in mm.
// `pageCount`, when given, counts the pages, those without words too.
inline QList<PdfWord> readPdfWords(const QString &pdf, double left, double top, QString *error,
                                   int *pageCount = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        *error = QStringLiteral("pdftotext: ") + QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<PdfWord> words;
    int page = 0;
    auto mm = [](const QString &pt) { return pt.toDouble() * 25.4 / 72.0; };
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString t = m.captured(5);
        t.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'");
        const QRectF r(QPointF(mm(m.captured(1)) - left, mm(m.captured(2)) - top),
                       QPointF(mm(m.captured(3)) - left, mm(m.captured(4)) - top));
        words.push_back({t, r, page});
    }
    if (pageCount)
        *pageCount = page;
    return words;
}

// The same words page by page, the first page first; empty when the PDF
// could not be read.
inline QList<QList<PdfWord>> readPdfPages(const QString &pdf, double left, double top, QString *error)
{
    int count = 0;
    const QList<PdfWord> words = readPdfWords(pdf, left, top, error, &count);
    QList<QList<PdfWord>> pages(count);
    for (const PdfWord &w : words)
        pages[w.page - 1].push_back(w);
    return pages;
}

// The word with this text nearest to where it is expected (on any page
// when `page` is 0).
inline const PdfWord *nearestWord(const QList<PdfWord> &words, const QString &text, QPointF at, int page = 0)
{
    const PdfWord *best = nullptr;
    double bestD = 1e9;
    for (const PdfWord &w : words) {
        if (w.text != text || (page && w.page != page))
            continue;
        const double d = QLineF(w.mm.topLeft(), at).length();
        if (d < bestD) {
            bestD = d;
            best = &w;
        }
    }
    return best;
}

} // namespace evl::test
