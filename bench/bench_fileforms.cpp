// Time to fill and render the rest of the marriage file for one record:
// identity card copies, surname petition, file cover and statistics form,
// each filled on the open record and written as PDF.
#include "BenchSupport.h"
#include "DocumentCatalog.h"
#include "Renderer.h"
#include <QApplication>
#include <QFileInfo>
#include <cstdio>

using namespace evl;
using namespace evl::bench;

namespace {
constexpr int kLabel = 34;
} // namespace

int main(int argc, char **argv)
{
    drawOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    const int rounds = roundsArg(argc, argv);

    test::TempDatabase t;
    test::RecordRows r = test::declarationRecord();
    r.evlenme["ERESIM"] = test::photo(600, 750);
    r.mernis["OSOYAD"] = "KARAKAYA";
    const int kayno = 30000;
    if (!fillFormRegister(t, kayno, r))
        return 1;

    OpenRecord desk(t.db());
    if (!desk.rec.openExisting(kayno))
        return 1;
    for (const char *cls : {"TQRNFCORN", "TQRKIZSOY", "TQRKAPAK", "TQRISTAT"}) {
        auto form = doc::createDocument(QString::fromLatin1(cls));
        if (!form)
            return 1;
        const QString out = QDir(t.dir()).filePath(QString::fromLatin1(cls) + ".pdf");
        std::vector<double> fill, both;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer timer;
            timer.start();
            form->fill(doc::FillContext{desk.dm, desk.rec.groomAge(), desk.rec.brideAge()});
            const double f = ms(timer);
            if (!doc::renderToPdf(*form, out))
                return 1;
            fill.push_back(f);
            both.push_back(ms(timer));
        }
        report(QStringLiteral("%1 fill step").arg(cls), fill, kLabel);
        report(QStringLiteral("%1 fill + render to PDF").arg(cls), both, kLabel);
        std::printf("%s PDF size %lld bytes\n", cls, QFileInfo(out).size());
    }
    return 0;
}
