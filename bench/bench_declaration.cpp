// Time to fill the marriage declaration for one record and render it to a
// PDF file: the fill step and the renderer on an open record, and the
// whole windowless command (connect, open the record, fill, write).
#include "CommandLine.h"
#include "DataModule.h"
#include "ExportPdf.h"
#include "MarriageRecord.h"
#include "Messages.h"
#include "RecordFixture.h"
#include "Renderer.h"
#include "Session.h"
#include "TQRYEVBEY.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

using namespace evl;

namespace {
void report(const char *what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms)
        sum += v;
    std::printf("%-44s n=%2zu  median %7.1f ms  mean %7.1f ms  min %7.1f ms  max %7.1f ms\n", what, ms.size(),
                ms[ms.size() / 2], sum / ms.size(), ms.front(), ms.back());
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
    if (const QString err = test::addRecord(t.db(), kayno, r); !err.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    const QString out = QDir(t.dir()).filePath("beyan.pdf");

    // Fill and render on the record the entry screen holds.
    {
        Session session;
        RecordingMessages msg;
        TFRMDM1 dm(t.db());
        dm.openLookups();
        dm.QRTANIM.open();
        MarriageRecord rec(dm, session, msg);
        if (!rec.openExisting(kayno))
            return 1;
        doc::TQRYEVBEY form;
        std::vector<double> fill, render, both;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer timer;
            timer.start();
            form.fill(doc::FillContext{dm, rec.groomAge(), rec.brideAge()});
            const double f = timer.nsecsElapsed() / 1e6;
            if (!doc::renderToPdf(form, out))
                return 1;
            const double all = timer.nsecsElapsed() / 1e6;
            fill.push_back(f);
            render.push_back(all - f);
            both.push_back(all);
        }
        report("fill step", fill);
        report("render to PDF", render);
        report("fill + render one declaration", both);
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
        std::vector<double> whole;
        for (int i = 0; i < std::max(3, rounds / 4); ++i) {
            QElapsedTimer timer;
            timer.start();
            if (exportPdfCommand(cmd) != 0)
                return 1;
            whole.push_back(timer.nsecsElapsed() / 1e6);
        }
        report("export command (connect, open, fill, write)", whole);
    }
    return 0;
}
