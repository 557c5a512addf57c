// The marriage-type list over a full register: the window opened on one
// year of 32,000 records, and its print filled and written as PDF. Prints
// the figures; run from anywhere:
//   bench_typelist [records]   (default 32000)
#include "AppCore.h"
#include "ExportPdf.h"
#include "Messages.h"
#include "Renderer.h"
#include "SummaryListModel.h"
#include "SummaryLists.h"
#include "TQREVTURLST.h"
#include "TestSupport.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTableView>
#include <cstdio>

using namespace evl;

namespace {
double ms(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = argc > 1 ? QByteArray(argv[1]).toInt() : 32000;
    Database::prepareEnvironment();
    doc::installFontSubstitutes();

    test::TempDatabase t;
    if (!t.ok()) {
        std::fprintf(stderr, "database: %s\n", qPrintable(t.error()));
        return 1;
    }
    QElapsedTimer build;
    build.start();
    // One year holds every record, so the list opens on all of them.
    if (const QString err = test::addRecords(t.db(), records, 2024); !err.isEmpty()) {
        std::fprintf(stderr, "records: %s\n", qPrintable(err));
        return 1;
    }
    t.db().close();
    std::printf("database of %d records built in %.1f s\n", records, ms(build) / 1000);

    RecordingMessages msg;
    AppCore core(Settings(t.writeSettings(QStringLiteral("2024"))), msg);
    core.IBASEAC();
    if (!core.db.isOpen()) {
        std::fprintf(stderr, "connect: %s\n", qPrintable(core.db.lastError()));
        return 1;
    }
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
