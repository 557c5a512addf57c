// Time to fill each registry form (capacity certificate and its letter,
// health report filled and blank, the two notification forms) for one
// record and render it to PDF, and the whole windowless export command.
#include "CommandLine.h"
#include "DataModule.h"
#include "DocumentCatalog.h"
#include "ExportPdf.h"
#include "MarriageRecord.h"
#include "Messages.h"
#include "RegistryRecord.h"
#include "Renderer.h"
#include "Session.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

using namespace evl;

namespace {
void report(const QString &what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms)
        sum += v;
    std::printf("%-44s n=%2zu  median %7.1f ms  mean %7.1f ms  min %7.1f ms  max %7.1f ms\n", qPrintable(what),
                ms.size(), ms[ms.size() / 2], sum / ms.size(), ms.front(), ms.back());
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 20;

    test::TempDatabase t;
    if (!t.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(t.error()));
        return 1;
    }
    // A register of 2,000 records with photos, and the printed one.
    if (const QString err = test::addRecords(t.db(), 2000, 2024, 20000); !err.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    test::RecordRows r = test::registryRecord();
    r.evlenme["KRESIM"] = test::photo(600, 750);
    r.evlenme["ERESIM"] = test::photo(600, 750);
    const int kayno = 30000;
    if (const QString err = test::addRecord(t.db(), kayno, r); !err.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    const QString out = QDir(t.dir()).filePath("form.pdf");
    struct Run {
        const char *cls;
        bool blank;
    };
    const Run runs[] = {{"TQRYEHLIYET", false}, {"TQRYEHLIYET1", false}, {"TQRYEHLIYET2", false},
                        {"TQRSAGRAP1", false},  {"TQRSAGRAP1", true},    {"TQRYMERNIS", false},
                        {"TQRYMERNIS1", false}};
    auto label = [](const Run &run, const char *what) {
        return QStringLiteral("%1%2 %3").arg(QLatin1String(run.cls), run.blank ? QStringLiteral(" blank") : QString(),
                                             QLatin1String(what));
    };

    // Fill and render on the record the entry screen holds.
    {
        Session session;
        session.settings.YIL = QStringLiteral("2024");
        RecordingMessages msg;
        TFRMDM1 dm(t.db());
        dm.openLookups();
        dm.QRTANIM.open();
        MarriageRecord rec(dm, session, msg);
        if (!rec.openExisting(kayno))
            return 1;
        for (const Run &run : runs) {
            auto form = doc::createDocument(QLatin1String(run.cls));
            form->blankMode = run.blank;
            std::vector<double> fill, render;
            for (int i = 0; i < rounds; ++i) {
                QElapsedTimer timer;
                timer.start();
                doc::FillContext ctx{dm, rec.groomAge(), rec.brideAge()};
                ctx.workingYear = session.settings.YIL;
                form->fill(ctx);
                const double f = timer.nsecsElapsed() / 1e6;
                if (!doc::renderToPdf(*form, out))
                    return 1;
                fill.push_back(f);
                render.push_back(timer.nsecsElapsed() / 1e6 - f);
            }
            report(label(run, "fill"), fill);
            report(label(run, "render to PDF"), render);
            std::printf("%-44s %lld bytes\n", qPrintable(label(run, "PDF size")), QFileInfo(out).size());
        }
    }

    // The whole command, as `evlendirme --export-pdf` runs it.
    {
        const QString settings = t.writeSettings("2024");
        t.db().close();
        for (const Run &run : runs) {
            CommandLine cmd;
            cmd.exportPdf = QLatin1String(run.cls);
            cmd.kayno = run.blank ? QString() : QString::number(kayno);
            cmd.blank = run.blank;
            cmd.out = out;
            cmd.settingsFile = settings;
            std::vector<double> whole;
            for (int i = 0; i < std::max(3, rounds / 4); ++i) {
                QElapsedTimer timer;
                timer.start();
                if (exportPdfCommand(cmd) != 0)
                    return 1;
                whole.push_back(timer.nsecsElapsed() / 1e6);
            }
            report(label(run, "export command"), whole);
        }
    }
    return 0;
}
