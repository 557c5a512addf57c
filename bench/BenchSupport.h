#pragma once
// What the benchmarks share, so that two of them measuring the same step
// measure it the same way: the figures' arithmetic and printed line, the
// registers they run on, the windowless export, the marriage list's
// windows and isql-fb as the yardstick beside them.
#include "DataModule.h"
#include "MarriageRecord.h"
#include "Messages.h"
#include "RecordFixture.h"
#include "Session.h"
#include "TFRMEVLARA.h"
#include "TFRMEVLENME.h"
#include "TFRMEVLST.h"
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QLineEdit;

namespace evl {
class AppCore;
struct CommandLine;
} // namespace evl

namespace evl::bench {

// Without a display the windows draw offscreen; before the application object.
void drawOffscreenWithoutDisplay();
// The first argument: rounds of each measurement (20 without it, at least 1).
int roundsArg(int argc, char **argv);
// The first argument: the register's size (`fallback` without it).
int recordsArg(int argc, char **argv, int fallback);

double ms(const QElapsedTimer &t);
double median(std::vector<double> v);
// One measurement's line: the label padded to `width`, then the count,
// median, mean, minimum and maximum.
void report(const QString &what, std::vector<double> ms, int width);

// The register a form is printed from: 2,000 records of 2024 with photos,
// and `printed` as record `kayno`. False, the reason on stderr, when the
// database or a record could not be written.
bool fillFormRegister(test::TempDatabase &t, int kayno, const test::RecordRows &printed);

// Records of each year (year, count) in a fresh register, its connection
// closed afterwards and the time it took printed. False, the reason on
// stderr, when the database or a record could not be written.
bool fillYears(test::TempDatabase &t, const std::vector<std::pair<int, int>> &yearCounts);

// The shared datasets with the code lists and definitions open, and the
// record over them, as the entry screen holds a record while printing.
struct OpenRecord {
    Session session;
    RecordingMessages msg;
    TFRMDM1 dm;
    MarriageRecord rec;
    explicit OpenRecord(Database &db, const QString &workingYear = QString());
};

// The export is heavier than a fill: a quarter of the rounds, at least three.
int exportRuns(int rounds);
// `evlendirme --export-pdf` run `runs` times: each run's milliseconds, or
// nothing as soon as one exits other than 0 (its code in *exitCode).
std::vector<double> timeExportCommand(const CommandLine &cmd, int runs, int *exitCode = nullptr);

// Connects as the program's start does. False, the reason on stderr.
bool connectCore(AppCore &core);

// The marriage list with the entry and search screens it opens, at the
// size the figures are taken at.
struct ListWindows {
    TFRMEVLENME entry;
    TFRMEVLARA search;
    TFRMEVLST list;
    explicit ListWindows(AppCore &core);
};

// The list's cursor from the first row to `rows`' last, repainted.
double timeFirstToLastRow(TFRMEVLST &list, int rows);

// The names the clerk types into the search.
const QStringList &searchNames();
void typeKey(QLineEdit *box, QChar c);
// Clears the search and types `name` key by key, the grid repainted after
// each; each key's milliseconds added to *perKey when given. The keys typed.
int typeName(TFRMEVLARA &search, const QString &name, std::vector<double> *perKey = nullptr);

// isql-fb running `statement` on `dbFile` through the same embedded
// engine, its output to /dev/null, and a script that only attaches (run
// once first to warm the file cache as the program had it). The scripts
// are written into `scratchDir`; -1 where isql-fb is missing or failed.
struct IsqlFigures {
    double statementMs = -1, attachMs = -1;
};
IsqlFigures timeIsql(const QString &statement, const QString &dbFile, const QString &scratchDir, int timeoutMs);

} // namespace evl::bench
