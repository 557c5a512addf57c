// Time to print the address declaration: writing the screen's rows for the
// print, filling each of the three forms (nine persons: two pages) and
// rendering it to PDF, and the whole windowless export command.
#include "AddressDeclaration.h"
#include "AddressFixture.h"
#include "AddressForm.h"
#include "CommandLine.h"
#include "DocumentCatalog.h"
#include "ExportPdf.h"
#include "Renderer.h"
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
    std::printf("%-46s n=%2zu  median %7.1f ms  mean %7.1f ms  min %7.1f ms  max %7.1f ms\n", qPrintable(what),
                ms.size(), ms[ms.size() / 2], sum / ms.size(), ms.front(), ms.back());
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 20;

    test::Desk desk;
    if (!desk.t.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(desk.t.error()));
        return 1;
    }
    const int kayno = 7;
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
            if (!decl.open(kayno, QDate(2024, 5, 17)))
                return 1;
            open.push_back(timer.nsecsElapsed() / 1e6);
            decl.IBKISI.setValue("SOYADI", QStringLiteral("AKSOY %1").arg(i));
            decl.IBADRES.setValue("FNO", QString::number(i));
            timer.restart();
            int persons = 0;
            if (!decl.writeForPrint(&persons))
                return 1;
            write.push_back(timer.nsecsElapsed() / 1e6);
        }
        report("open the declaration (lists, rows, counter)", open);
        report("write for print (person, count, declaration)", write);
    }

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
            f->setSource(&decl, decl.IBKISI.rowCount());
            f->fill(doc::FillContext{*desk.dm, {}, {}});
            fill.push_back(timer.nsecsElapsed() / 1e6);
            timer.restart();
            if (!doc::renderToPdf(*f, out))
                return 1;
            render.push_back(timer.nsecsElapsed() / 1e6);
        }
        report(form + " fill (2 pages)", fill);
        report(form + " render to PDF", render);
        std::printf("%s PDF size %lld bytes\n", qPrintable(form), QFileInfo(out).size());
    }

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
    std::vector<double> whole;
    for (int i = 0; i < std::max(3, rounds / 4); ++i) {
        QElapsedTimer timer;
        timer.start();
        if (exportPdfCommand(cmd) != 0)
            return 1;
        whole.push_back(timer.nsecsElapsed() / 1e6);
    }
    report("export command TQRADRES (connect .. write)", whole);
    return 0;
}
