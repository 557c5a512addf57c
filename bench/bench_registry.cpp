// Time to fill each registry form (capacity certificate and its letter,
// health report filled and blank, the two notification forms) for one
// record and render it to PDF, and the whole windowless export command.
#include "BenchSupport.h"
#include "CommandLine.h"
#include "DocumentCatalog.h"
#include "RegistryRecord.h"
#include "Renderer.h"
#include <QApplication>
#include <QFileInfo>
#include <cstdio>

using namespace evl;
using namespace evl::bench;

namespace {
constexpr int kLabel = 44;
} // namespace

int main(int argc, char **argv)
{
    drawOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    const int rounds = roundsArg(argc, argv);

    test::TempDatabase t;
    // A register of 2,000 records with photos, and the printed one.
    test::RecordRows r = test::registryRecord();
    r.evlenme["KRESIM"] = test::photo(600, 750);
    r.evlenme["ERESIM"] = test::photo(600, 750);
    const int kayno = 30000;
    if (!fillFormRegister(t, kayno, r))
        return 1;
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
        OpenRecord desk(t.db(), QStringLiteral("2024"));
        if (!desk.rec.openExisting(kayno))
            return 1;
        for (const Run &run : runs) {
            auto form = doc::createDocument(QLatin1String(run.cls));
            form->blankMode = run.blank;
            std::vector<double> fill, render;
            for (int i = 0; i < rounds; ++i) {
                QElapsedTimer timer;
                timer.start();
                doc::FillContext ctx{desk.dm, desk.rec.groomAge(), desk.rec.brideAge()};
                ctx.workingYear = desk.session.settings.YIL;
                form->fill(ctx);
                const double f = ms(timer);
                if (!doc::renderToPdf(*form, out))
                    return 1;
                fill.push_back(f);
                render.push_back(ms(timer) - f);
            }
            report(label(run, "fill"), fill, kLabel);
            report(label(run, "render to PDF"), render, kLabel);
            std::printf("%-*s %lld bytes\n", kLabel, qPrintable(label(run, "PDF size")), QFileInfo(out).size());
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
            const std::vector<double> whole = timeExportCommand(cmd, exportRuns(rounds));
            if (whole.empty())
                return 1;
            report(label(run, "export command"), whole, kLabel);
        }
    }
    return 0;
}
