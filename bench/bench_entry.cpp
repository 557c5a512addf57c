// Time from the marriage list's request (mode 2, a record number) to a usable
// entry screen (shown, fields filled), on a register of 30,000 records with
// photos of about 20 KB. Also the time of a new record's screen.
// Run: build/bench/bench_entry  (set QT_QPA_PLATFORM=offscreen without a display)
#include "BenchSupport.h"
#include "AppCore.h"
#include "Messages.h"
#include "TFRMEVLENME.h"
#include "TestSupport.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace evl;

int main(int argc, char **argv)
{
    evl::bench::drawOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    // A non-numeric argument gives 0 from toInt.
    const int records = argc > 1 ? QString(argv[1]).toInt() : 30000;
    test::TempDatabase t;
    if (!t.ok()) {
        std::printf("database: %s\n", qPrintable(t.error()));
        return 1;
    }
    // The records go into the current year, the same year the settings name, so the screen works
    // on them.
    const int year = QDate::currentDate().year();
    QElapsedTimer fill;
    fill.start();
    {
        Database db(QStringLiteral("bench-fill"));
        if (!db.openPath(t.file())) {
            std::printf("open: %s\n", qPrintable(db.lastError()));
            return 1;
        }
        if (QString e = test::addRecords(db, records, year, 20 * 1024); !e.isEmpty()) {
            std::printf("records: %s\n", qPrintable(e));
            return 1;
        }
        db.close();
    }
    // elapsed() is in milliseconds, so dividing by 1000 prints seconds.
    std::printf("register: %d records with 2 x 20 KB photos, filled in %.1f s\n", records, fill.elapsed() / 1000.0);

    RecordingMessages msg;
    AppCore core(Settings(t.writeSettings(QString::number(year))), msg);
    core.IBASEAC();
    core.TANIMOKU();
    TFRMEVLENME screen(core);

    // Each showing resets the mode, the record and the load flags, shows the screen and runs
    // pending events so loading finishes. It returns -1 unless the screen is loaded and visible
    // and, outside mode 1, the groom's surname field has text.
    auto showOnce = [&](int mode, int kayno) {
        QElapsedTimer tm;
        tm.start();
        screen.mode = mode;
        screen.recordNo = kayno;
        screen.freshInit = true;
        screen.loaded = false;
        screen.show();
        QCoreApplication::processEvents();
        const double ms = tm.nsecsElapsed() / 1e6;
        auto *surname = qobject_cast<QLineEdit *>(screen.field(QStringLiteral("EVLENME.ESOYADI")));
        const bool usable = screen.loaded && screen.isVisible() && (mode == 1 || (surname && !surname->text().isEmpty()));
        // The screen is left and events run, so the next showing starts from a hidden screen.
        screen.leave();
        QCoreApplication::processEvents();
        return usable ? ms : -1.0;
    };

    const int rounds = 40;
    std::vector<double> change, fresh;
    int failures = 0;
    // This showing's time is discarded.
    showOnce(2, 1); // first showing builds caches (fonts, styles)
    for (int i = 0; i < rounds; ++i) {
        // For i = 3 and 30,000 records: 1 + 23757 % 30000 = 23758.
        const int kn = 1 + (i * 7919) % records;
        const double a = showOnce(2, kn);
        const double b = showOnce(1, 0);
        if (a < 0 || b < 0)
            ++failures;
        // Unusable showings push -1, which enters the reported figures.
        change.push_back(a);
        fresh.push_back(b);
    }
    // Unlike bench::report this prints no count or minimum; the median is the upper middle.
    auto report = [](const char *what, std::vector<double> v) {
        std::sort(v.begin(), v.end());
        double sum = 0;
        for (double x : v)
            sum += x;
        std::printf("%-34s median %7.1f ms   mean %7.1f ms   max %7.1f ms\n", what, v[v.size() / 2], sum / v.size(),
                    v.back());
    };
    report("open existing record (mode 2):", change);
    report("open new record (mode 1):", fresh);
    if (failures)
        std::printf("%d showings were not usable\n", failures);
    if (!msg.shown.isEmpty())
        std::printf("messages: %s\n", qPrintable(msg.shown.join(QStringLiteral(" | "))));
    // Exits with 1 when any showing was unusable.
    return failures ? 1 : 0;
}
