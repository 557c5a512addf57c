// Time to fill and render the rest of the marriage file for one record:
// identity card copies, surname petition, file cover and statistics form,
// each filled on the open record and written as PDF.
#include "DataModule.h"
#include "DocumentCatalog.h"
#include "MarriageRecord.h"
#include "Messages.h"
#include "RecordFixture.h"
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
    std::printf("%-34s n=%2zu  median %7.1f ms  mean %7.1f ms  min %7.1f ms  max %7.1f ms\n", qPrintable(what),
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
    if (const QString err = test::addRecords(t.db(), 2000, 2024, 20000); !err.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    test::RecordRows r = test::declarationRecord();
    r.evlenme["ERESIM"] = test::photo(600, 750);
    r.mernis["OSOYAD"] = "KARAKAYA";
    const int kayno = 30000;
    if (const QString err = test::addRecord(t.db(), kayno, r); !err.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }

    Session session;
    RecordingMessages msg;
    TFRMDM1 dm(t.db());
    dm.openLookups();
    dm.QRTANIM.open();
    MarriageRecord rec(dm, session, msg);
    if (!rec.openExisting(kayno))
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
            form->fill(doc::FillContext{dm, rec.groomAge(), rec.brideAge()});
            const double f = timer.nsecsElapsed() / 1e6;
            if (!doc::renderToPdf(*form, out))
                return 1;
            fill.push_back(f);
            both.push_back(timer.nsecsElapsed() / 1e6);
        }
        report(QStringLiteral("%1 fill step").arg(cls), fill);
        report(QStringLiteral("%1 fill + render to PDF").arg(cls), both);
        std::printf("%s PDF size %lld bytes\n", cls, QFileInfo(out).size());
    }
    return 0;
}
