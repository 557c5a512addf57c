/*
 * Helpers that the benchmark programs call so they time and print the same steps the same way.
 * Timings come from a QElapsedTimer read as fractional milliseconds, and the median and report
 * functions sort a copy of the figures. The register builders turn each error string into a false
 * result through `failed`, which prints any non-empty error to stderr. The rest opens records,
 * windows, the in-process export command and an external isql-fb run. Across calls the only shared
 * state is the static name list. `drawOffscreenWithoutDisplay` has to run before the QApplication
 * is constructed.
 */
#include "BenchSupport.h"
#include "AppCore.h"
#include "CommandLine.h"
#include "ExportPdf.h"
#include "MarriageListModel.h"
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace evl::bench {

void drawOffscreenWithoutDisplay()
{
    // The platform is set only when it is unset, so a platform the caller chose is kept. Qt reads
    // this variable when the application object is constructed, which is why the order matters.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// atoi gives 0 for a non-number, so "abc", "0" and "-5" all become 1 round.
int roundsArg(int argc, char **argv) { return argc > 1 ? std::max(1, atoi(argv[1])) : 20; }

// There is no floor here: a non-number gives 0 from toInt, and a negative value passes through.
int recordsArg(int argc, char **argv, int fallback) { return argc > 1 ? QByteArray(argv[1]).toInt() : fallback; }

// Nanoseconds divided by 1e6: 2,500,000 ns becomes 2.5 ms.
double ms(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    // For an even count this takes the upper middle: {1,2,3,4} gives index 2, which is 3, not 2.5.
    return v[v.size() / 2];
}

void report(const QString &what, std::vector<double> ms, int width)
{
    // After sorting, the median is read by index and the minimum and maximum from the two ends.
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms)
        sum += v;
    std::printf("%-*s n=%2zu  median %7.1f ms  mean %7.1f ms  min %7.1f ms  max %7.1f ms\n", width, qPrintable(what),
                ms.size(), ms[ms.size() / 2], sum / ms.size(), ms.front(), ms.back());
}

namespace {
// Returns true when there is an error, so callers can chain steps with && or return early after
// printing it once.
bool failed(const QString &error, const char *what = nullptr)
{
    if (error.isEmpty())
        return false;
    if (what)
        std::fprintf(stderr, "%s: %s\n", what, qPrintable(error));
    else
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return true;
}
} // namespace

bool fillFormRegister(test::TempDatabase &t, int kayno, const test::RecordRows &printed)
{
    // The && short-circuits, so a failed step stops the later ones and only the first error is
    // printed. The 2,000 records of 2024 go in before the printed record.
    return !failed(t.error()) && !failed(test::addRecords(t.db(), 2000, 2024, 20000))
           && !failed(test::addRecord(t.db(), kayno, printed));
}

bool fillYears(test::TempDatabase &t, const std::vector<std::pair<int, int>> &yearCounts)
{
    if (failed(t.error(), "database"))
        return false;
    QElapsedTimer build;
    build.start();
    int records = 0;
    for (const auto &[year, count] : yearCounts) {
        if (failed(test::addRecords(t.db(), count, year), "records"))
            return false;
        records += count;
    }
    // The close happens inside the timed span, so the printed build time includes it.
    t.db().close();
    std::printf("database of %d records built in %.1f s\n", records, ms(build) / 1000);
    return true;
}

// Members are built in declaration order, so session, msg and dm already exist when rec receives
// them. Reordering the struct's fields would hand rec unbuilt objects.
OpenRecord::OpenRecord(Database &db, const QString &workingYear) : dm(db), rec(dm, session, msg)
{
    if (!workingYear.isEmpty())
        session.settings.YIL = workingYear;
    dm.openLookups();
    dm.QRTANIM.open();
}

// 20 rounds give 5 runs; 8 rounds give 2, which is raised to 3.
int exportRuns(int rounds) { return std::max(3, rounds / 4); }

std::vector<double> timeExportCommand(const CommandLine &cmd, int runs, int *exitCode)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const int rc = exportPdfCommand(cmd);
        // The first non-zero exit discards every time collected so far and stores that code.
        if (rc != 0) {
            if (exitCode)
                *exitCode = rc;
            return {};
        }
        times.push_back(ms(timer));
    }
    if (exitCode)
        *exitCode = 0;
    return times;
}

bool connectCore(AppCore &core)
{
    // Success is judged only by whether core.db is open afterwards.
    core.IBASEAC();
    if (core.db.isOpen())
        return true;
    std::fprintf(stderr, "connect: %s\n", qPrintable(core.db.lastError()));
    return false;
}

// The list is built with entry and search, so those two must stay declared before it.
ListWindows::ListWindows(AppCore &core) : entry(core), search(core), list(core, entry, search)
{
    list.resize(1000, 600);
}

double timeFirstToLastRow(TFRMEVLST &list, int rows)
{
    QElapsedTimer t;
    t.start();
    list.grid()->setCurrentIndex(list.model()->index(0, 0));
    list.grid()->setCurrentIndex(list.model()->index(rows - 1, 0));
    // The repaint is synchronous, so drawing the moved cursor falls inside the timing.
    list.grid()->viewport()->repaint();
    return ms(t);
}

const QStringList &searchNames()
{
    static const QStringList names{"zeynep", "ışıl", "özlem kurt", "hatice", "emine güneş", "şeyma ılgaz", "elif"};
    return names;
}

void typeKey(QLineEdit *box, QChar c)
{
    // The key code is the uppercase character's value and the text is the character itself: 'z'
    // sends the key value of 'Z' with the text "z".
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

int typeName(TFRMEVLARA &search, const QString &name, std::vector<double> *perKey)
{
    search.searchBox()->clear();
    for (QChar c : name) {
        QElapsedTimer k;
        if (perKey)
            k.start();
        typeKey(search.searchBox(), c);
        // The repaint sits inside the per-key timing, so each figure includes drawing the grid.
        search.grid()->viewport()->repaint();
        if (perKey)
            perKey->push_back(ms(k));
    }
    // Each loop step types one QChar, so the UTF-16 length equals the number of keys sent.
    return int(name.size());
}

namespace {
// Returns -1 on timeout, crash or non-zero exit. The output goes to the null device rather than
// being buffered in this process.
double runIsql(const QString &isql, const QString &script, const QString &dbFile, int timeoutMs)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(isql, {"-q", "-user", "SYSDBA", "-i", script, dbFile});
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    return ms(t);
}
} // namespace

IsqlFigures timeIsql(const QString &statement, const QString &dbFile, const QString &scratchDir, int timeoutMs)
{
    IsqlFigures figures;
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    // A missing executable leaves both figures at -1.
    if (isql.isEmpty())
        return figures;
    const QString script = scratchDir + QStringLiteral("/list.sql"), base = scratchDir + QStringLiteral("/base.sql");
    QFile f(script);
    f.open(QIODevice::WriteOnly);
    f.write(("SET HEADING OFF;\n" + statement + ";\n").toUtf8());
    f.close();
    QFile b(base);
    b.open(QIODevice::WriteOnly);
    // This script selects from the one-row system table, so its time is mostly start-up and
    // attach.
    b.write("SET HEADING OFF;\nSELECT 1 FROM RDB$DATABASE;\n");
    b.close();
    // The first run's time is thrown away; it only warms the file cache.
    runIsql(isql, base, dbFile, timeoutMs);
    figures.attachMs = runIsql(isql, base, dbFile, timeoutMs);
    // statementMs includes the same start-up and attach that attachMs measures alone.
    figures.statementMs = runIsql(isql, script, dbFile, timeoutMs);
    return figures;
}

} // namespace evl::bench
