// Time to fill the marriage declaration for one record and render it to a
// PDF file: the fill step and the renderer on an open record, and the
// whole windowless command (connect, open the record, fill, write).
#include "BenchSupport.h"
#include "CommandLine.h"
#include "Renderer.h"
#include "TQRYEVBEY.h"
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
    test::RecordRows r;
    r.evlenme = {{"KTCKNO", "12345678901"}, {"ETCKNO", "98765432109"}, {"KSOYADI", "ÇİLİNGİR"},
                 {"KADI", "GÜLŞEN"}, {"ESOYADI", "IŞIKLI"}, {"EADI", "ÖMER"}, {"KDTAR", QDate(2007, 1, 2)},
                 {"KUYKD", "9980"}, {"EUYKD", "9980"}, {"KILKD", "06"}, {"KILCEKD", "0607"},
                 {"KRESIM", test::photo(600, 750)}, {"ERESIM", test::photo(600, 750)}};
    r.beyan = {{"IZIN", "E"}, {"KEVIZ", "H"}, {"KVASI", "HASAN IŞIK"}};
    r.ikamet = {{"KMAH", "BAHÇELİEVLER"}, {"KCAD", "ATATÜRK"}, {"KKAPI2", "12"}, {"KILKD", "06"},
                {"KILCEKD", "0607"}};
    r.mernis = {{"DUZAD", "SEVGİ"}, {"DUZSOYAD", "ÖZTÜRK"}, {"MEMAD", "NURAN"}, {"MEMSOYAD", "ŞAHİN"}};
    const int kayno = 30000;
    if (!fillFormRegister(t, kayno, r))
        return 1;
    const QString out = QDir(t.dir()).filePath("beyan.pdf");

    // Fill and render on the record the entry screen holds.
    {
        OpenRecord desk(t.db());
        if (!desk.rec.openExisting(kayno))
            return 1;
        doc::TQRYEVBEY form;
        std::vector<double> fill, render, both;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer timer;
            timer.start();
            form.fill(doc::FillContext{desk.dm, desk.rec.groomAge(), desk.rec.brideAge()});
            const double f = ms(timer);
            if (!doc::renderToPdf(form, out))
                return 1;
            const double all = ms(timer);
            fill.push_back(f);
            render.push_back(all - f);
            both.push_back(all);
        }
        report(QStringLiteral("fill step"), fill, kLabel);
        report(QStringLiteral("render to PDF"), render, kLabel);
        report(QStringLiteral("fill + render one declaration"), both, kLabel);
        std::printf("PDF size %lld bytes\n", QFileInfo(out).size());
    }

    // The whole command, as `evlendirme --export-pdf` runs it.
    {
        const QString settings = t.writeSettings("2024");
        t.db().close();
        CommandLine cmd;
        cmd.exportPdf = QStringLiteral("TQRYEVBEY");
        cmd.kayno = QString::number(kayno);
        cmd.out = out;
        cmd.settingsFile = settings;
        const std::vector<double> whole = timeExportCommand(cmd, exportRuns(rounds));
        if (whole.empty())
            return 1;
        report(QStringLiteral("export command (connect, open, fill, write)"), whole, kLabel);
    }
    return 0;
}
