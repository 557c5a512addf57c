// The marriage-type list over a full register: the window opened on one
// year of 32,000 records, and its print filled and written as PDF. Prints
// the figures; run from anywhere:
//   bench_typelist [records]   (default 32000)
#include "AppCore.h"
#include "BenchSupport.h"
#include "ExportPdf.h"
#include "Messages.h"
#include "Renderer.h"
#include "SummaryListModel.h"
#include "SummaryLists.h"
#include "TQREVTURLST.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTableView>
#include <cstdio>

using namespace evl;
using namespace evl::bench;

int main(int argc, char **argv)
{
    drawOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    const int records = recordsArg(argc, argv, 32000);
    Database::prepareEnvironment();
    doc::installFontSubstitutes();

    test::TempDatabase t;
    // One year holds every record, so the list opens on all of them.
    if (!fillYears(t, {{2024, records}}))
        return 1;

    RecordingMessages msg;
    AppCore core(Settings(t.writeSettings(QStringLiteral("2024"))), msg);
    if (!connectCore(core))
        return 1;
    TFRMEVTURLST list(core);
    list.resize(1000, 600);
    QElapsedTimer open;
    open.start();
    list.show();                 // activation: years, working year, the list query
    app.processEvents();         // first paint
    const double openMs = ms(open);
    const int rows = list.model()->rowCount();

    QElapsedTimer type;
    type.start();
    list.typeBox()->setCurrentIndex(1); // "Normal Evlilik": the query again
    app.processEvents();
    const double typeMs = ms(type);

    doc::TQREVTURLST d;
    QElapsedTimer fill;
    fill.start();
    d.setRows(typeListRows(list.model()->rows()));
    d.fill(doc::FillContext{core.dm, {}, {}});
    const double fillMs = ms(fill);
    const QString pdf = QDir(t.dir()).filePath(QStringLiteral("evturlst.pdf"));
    QElapsedTimer render;
    render.start();
    QString error;
    if (!doc::renderToPdf(d, pdf, &error)) {
        std::fprintf(stderr, "pdf: %s\n", qPrintable(error));
        return 1;
    }
    const double renderMs = ms(render);

    std::printf("open the list window (years, query, %d rows, first paint): %.0f ms\n", rows, openMs);
    std::printf("change the type chooser (query again, %d rows): %.0f ms\n", list.model()->rowCount(), typeMs);
    std::printf("fill the print (%d pages): %.0f ms\n", d.pageCount(), fillMs);
    std::printf("write the PDF (%.1f MB): %.0f ms\n", QFileInfo(pdf).size() / 1e6, renderMs);
    std::printf("opened and printed: %.0f ms\n", openMs + typeMs + fillMs + renderMs);
    if (!msg.all().isEmpty())
        std::printf("messages: %s\n", qPrintable(msg.all().join(QStringLiteral(" | "))));
    list.done(0);
    return 0;
}
