// Time to print the address declaration: writing the screen's rows for the
// print, filling each of the three forms (nine persons: two pages) and
// rendering it to PDF, and the whole windowless export command.
#include "AddressDeclaration.h"
#include "AddressFixture.h"
#include "AddressForm.h"
#include "BenchSupport.h"
#include "CommandLine.h"
#include "DocumentCatalog.h"
#include "Renderer.h"
#include <QApplication>
#include <QFileInfo>
#include <cstdio>

using namespace evl;
using namespace evl::bench;

namespace {
// Label column width for report lines; longer labels push the figures right.
constexpr int kLabel = 46;
} // namespace

int main(int argc, char **argv)
{
    drawOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    const int rounds = roundsArg(argc, argv);

    test::Desk desk;
    if (!desk.t.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(desk.t.error()));
        return 1;
    }
    const int kayno = 7;
    // Each helper returns an error string that is empty on success; any failure exits with 1 and
    // prints nothing.
    if (!test::prepareInstitution(desk.t).isEmpty() || !test::addRecord(desk.db(), kayno, test::addressRecord()).isEmpty()
        || !test::addDeclaration(desk.db(), kayno, test::fullDeclaration(), 9).isEmpty())
        return 1;
    const QString out = QDir(desk.t.dir()).filePath("adres.pdf");
    if (!desk.rec->openExisting(kayno))
        return 1;

    // The print step's writing: a changed person and the declaration, one transaction.
    {
        AddressDeclaration decl(desk.db());
        std::vector<double> open, write;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer timer;
            timer.start();
            // The date is fixed, so every round opens the declaration for the same day.
            if (!decl.open(kayno, QDate(2024, 5, 17)))
                return 1;
            open.push_back(ms(timer));
            // The surname and FNO change each round, so every write carries a changed person
            // instead of identical rows.
            decl.IBKISI.setValue("SOYADI", QStringLiteral("AKSOY %1").arg(i));
            decl.IBADRES.setValue("FNO", QString::number(i));
            timer.restart();
            int persons = 0;
            if (!decl.writeForPrint(&persons))
                return 1;
            write.push_back(ms(timer));
        }
        report(QStringLiteral("open the declaration (lists, rows, counter)"), open, kLabel);
        report(QStringLiteral("write for print (person, count, declaration)"), write, kLabel);
    }

    // Each form gets a fresh declaration opened from the stored rows. The dynamic_cast yields null
    // if the created document is not an address form, which exits with 1.
    for (const QString form : {"TQRADRES", "TQRADRES1", "TQRADRES2"}) {
        std::unique_ptr<doc::Document> d = doc::createDocument(form);
        auto *f = dynamic_cast<doc::AddressForm *>(d.get());
        AddressDeclaration decl(desk.db());
        if (!f || !decl.openStored(kayno))
            return 1;
        std::vector<double> fill, render;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer timer;
            timer.start();
            // The source is set again each round, so every fill starts from the stored person
            // count.
            f->setSource(&decl, decl.IBKISI.rowCount());
            f->fill(doc::FillContext{*desk.dm, {}, {}});
            fill.push_back(ms(timer));
            timer.restart();
            // Every render overwrites the same file, so the size printed is that of the last
            // render.
            if (!doc::renderToPdf(*f, out))
                return 1;
            render.push_back(ms(timer));
        }
        report(form + " fill (2 pages)", fill, kLabel);
        report(form + " render to PDF", render, kLabel);
        std::printf("%s PDF size %lld bytes\n", qPrintable(form), QFileInfo(out).size());
    }

    // The settings are written first, then the record, lookups, dataset and connection are closed,
    // so the export command connects to the file on its own.
    const QString settings = desk.t.writeSettings("2024");
    desk.rec->close();
    desk.dm->closeLookups();
    desk.dm->QRTANIM.close();
    desk.t.db().close();
    CommandLine cmd;
    cmd.exportPdf = QStringLiteral("TQRADRES");
    cmd.kayno = QString::number(kayno);
    cmd.out = out;
    cmd.settingsFile = settings;
    // With 20 rounds this is 5 runs. An empty result means a run exited non-zero.
    const std::vector<double> whole = timeExportCommand(cmd, exportRuns(rounds));
    if (whole.empty())
        return 1;
    report(QStringLiteral("export command TQRADRES (connect .. write)"), whole, kLabel);
    return 0;
}
