// A desk that does nothing but save new records through the record layer,
// as fast as it can: for the crash and the two-desk tests. Each record whose
// save returned is printed as "KAYNO SIRANO" on its own line, flushed, so
// that the parent knows what was committed before it killed this process.
#include "AppCore.h"
#include "MarriageRecord.h"
#include "Messages.h"
#include <QCoreApplication>
#include <cstdio>

using namespace evl;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: record_saver SETTINGS COUNT (0: until killed)\n");
        return 64;
    }
    Database::prepareEnvironment();
    RecordingMessages msg;
    AppCore core(Settings(args[1]), msg);
    core.IBASEAC();
    if (core.session.ConnectFailed) {
        std::fprintf(stderr, "connect: %s\n", qPrintable(core.db.lastError()));
        return 2;
    }
    core.TANIMOKU();
    const int count = args[2].toInt();
    MarriageRecord rec(core.dm, core.session, msg);
    for (int i = 0; count == 0 || i < count; ++i) {
        if (!rec.openNew()) {
            std::fprintf(stderr, "new: %s\n", qPrintable(rec.lastError()));
            return 3;
        }
        Dataset &e = core.dm.IBEVLENME;
        e.setValue("ESOYADI", QStringLiteral("ÇETİN"));
        e.setValue("EADI", QStringLiteral("ALİ"));
        e.setValue("KSOYADI", QStringLiteral("ŞAHİN"));
        e.setValue("KADI", QStringLiteral("AYŞE"));
        core.dm.IBIKAMET.setValue("EMAH", QStringLiteral("KIZILAY"));
        const int kayno = rec.kayno();
        const int sirano = e.value("SIRANO").toInt();
        if (!rec.save()) {
            std::fprintf(stderr, "save: %s\n", qPrintable(rec.lastError()));
            return 4;
        }
        std::printf("%d %d\n", kayno, sirano);
        std::fflush(stdout);
        rec.close();
    }
    return 0;
}
