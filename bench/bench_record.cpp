// Time to open and to save one marriage record in registers of 100 and of
// 30,000 records with photos. Run: build/bench/bench_record
#include "DataModule.h"
#include "MarriageRecord.h"
#include "Messages.h"
#include "Session.h"
#include "TestSupport.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace evl;

namespace {
// Each call builds its own temporary register and prints one line of figures. When the database or
// the record fill fails, it prints the reason and returns, and no timing is done.
void measure(int records)
{
    test::TempDatabase t;
    if (!t.ok()) {
        std::printf("database: %s\n", qPrintable(t.error()));
        return;
    }
    const int year = QDate::currentDate().year();
    QElapsedTimer fill;
    fill.start();
    if (QString e = test::addRecords(t.db(), records, year, 4 * 1024); !e.isEmpty()) {
        std::printf("records: %s\n", qPrintable(e));
        return;
    }
    const double fillSeconds = fill.elapsed() / 1000.0;
    Session s;
    // The session's working year is the same year the records were added under.
    s.settings.YIL = QString::number(year);
    RecordingMessages msg;
    TFRMDM1 dm(t.db());
    dm.openLookups();
    MarriageRecord rec(dm, s, msg);
    const int rounds = 50;
    double open = 0, save = 0, fresh = 0;
    for (int i = 0; i < rounds; ++i) {
        // Spreads the opened records over the register within 1..records. With 100 records, round
        // 1 gives 1 + 7919 % 100 = 20 and round 2 gives 1 + 15838 % 100 = 39. With 30,000 records,
        // round 49 gives 28032.
        const int kn = 1 + (i * 7919) % records;
        QElapsedTimer tm;
        tm.start();
        rec.openExisting(kn);
        // nsecsElapsed divided by 1e6 keeps fractions of a millisecond, which the short open and
        // save times need.
        open += tm.nsecsElapsed() / 1e6;
        // Changes one field in each table, with a value that differs every round, so each save has
        // new values to write.
        dm.IBEVLENME.setValue("ENMAH", QStringLiteral("KIZILAY %1").arg(i));
        dm.IBMERNIS.setValue("KOYMAH", QStringLiteral("ÇUKUR %1").arg(i));
        tm.restart();
        rec.save();
        save += tm.nsecsElapsed() / 1e6;
        tm.restart();
        rec.openNew();
        fresh += tm.nsecsElapsed() / 1e6;
        // Closes the new record so the next round's openExisting starts from no open record.
        rec.close();
    }
    // The messages are appended to the line only when the record code reported any.
    const QByteArray said = msg.all().isEmpty() ? QByteArray() : (" messages: " + msg.all().join(" | ")).toUtf8();
    std::printf("%6d records (filled in %.1f s): open %.2f ms, save %.2f ms, new record %.2f ms (mean of %d)%s\n", records,
                fillSeconds, open / rounds, save / rounds, fresh / rounds, rounds, said.constData());
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Database::prepareEnvironment();
    measure(100);
    measure(30000);
    return 0;
}
