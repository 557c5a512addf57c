// Opening the marriage list on every year with a full register, and typing
// into the marriage search. Prints the figures; run from anywhere:
//   bench_list [records [picture-folder]]   (default 32000; pictures of both windows when a folder is given)
#include "AppCore.h"
#include "BenchSupport.h"
#include "ListQueries.h"
#include "MarriageListModel.h"
#include "Messages.h"
#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <cstdio>

using namespace evl;
using namespace evl::bench;

int main(int argc, char **argv)
{
    drawOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    const int records = recordsArg(argc, argv, 32000);
    Database::prepareEnvironment();

    test::TempDatabase t;
    // Two years of records; the working year has none, so the list opens on "TÜMÜ".
    const int firstHalf = records / 2;
    if (!fillYears(t, {{2023, firstHalf}, {2024, records - firstHalf}}))
        return 1;

    RecordingMessages msg;
    double openMs = 0, allMs = 0, lastRowMs = 0, keyMs = 0, yearsMs = 0, fetchMs = 0, todayMs = 0;
    int keys = 0, listed = 0, firstRows = 0;
    QString chosenYear;
    {
        AppCore core(Settings(t.writeSettings(QStringLiteral("2020"))), msg);
        if (!connectCore(core))
            return 1;
        ListWindows windows(core);
        TFRMEVLST &list = windows.list;
        TFRMEVLARA &search = windows.search;

        // Open: years, the list query's first rows, today's count and the
        // first paint; then the rest of the rows between window events,
        // the cursor ending on the last row.
        QElapsedTimer open;
        open.start();
        list.show();
        list.grid()->viewport()->repaint();
        QCoreApplication::processEvents();
        openMs = ms(open);
        firstRows = list.model()->rowCount();
        while (!list.model()->isComplete())
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        list.grid()->viewport()->repaint();
        allMs = ms(open);
        listed = list.model()->rowCount();
        chosenYear = list.yearBox()->currentText();
        // Where the opening time goes.
        QElapsedTimer part;
        part.start();
        lists::yearList(core.db.db(), core.session.YIL());
        yearsMs = ms(part);
        part.restart();
        MarriageListModel raw({{MarriageListModel::Column::SiraNo, "S.No"}});
        raw.load(core.db.db(), lists::listSql(false));
        raw.fetchAll();
        fetchMs = ms(part);
        part.restart();
        lists::todayCount(core.db.db(), QDateTime::currentDateTime(), nullptr);
        todayMs = ms(part);

        lastRowMs = timeFirstToLastRow(list, listed);
        const QString pictures = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
        if (!pictures.isEmpty())
            list.grab().save(pictures + QStringLiteral("/marriage_list.png"));

        // Search: every keystroke of a few names, each followed by a repaint.
        search.show();
        while (!search.model()->isComplete())
            QCoreApplication::processEvents();
        QElapsedTimer typing;
        typing.start();
        for (const QString &name : searchNames())
            keys += typeName(search, name);
        keyMs = ms(typing) / keys;
        if (!pictures.isEmpty())
            search.grab().save(pictures + QStringLiteral("/marriage_search.png"));
        search.reject();
        if (!msg.all().isEmpty())
            std::printf("messages: %s\n", qPrintable(msg.all().join(" | ")));
    } // the connection closes: isql-fb may open the file now

    const IsqlFigures isql = timeIsql(lists::listSql(false), t.file(), t.dir(), 120000);
    const double isqlMs = isql.statementMs, isqlBaseMs = isql.attachMs;

    std::printf("list opened on \"%s\", first screenful (%d rows) shown: %.1f ms\n", qPrintable(chosenYear),
                firstRows, openMs);
    std::printf("every row (%d) loaded, cursor on the last row: %.1f ms\n", listed, allMs);
    std::printf("  parts: year list %.1f ms, every row fetched into a model without a window %.1f ms, today's count"
                " %.1f ms\n", yearsMs, fetchMs, todayMs);
    std::printf("moving from the first to the last row again: %.2f ms\n", lastRowMs);
    if (isqlMs >= 0) {
        std::printf("isql-fb, same statement, output to /dev/null: %.1f ms (of which start-up and attach %.1f ms)\n",
                    isqlMs, isqlBaseMs);
        std::printf("ratio every row loaded / isql-fb: %.2f  (without isql's start-up: %.2f)\n", allMs / isqlMs,
                    allMs / qMax(1.0, isqlMs - isqlBaseMs));
    } else {
        std::printf("isql-fb not found or failed: no raw comparison\n");
    }
    std::printf("search: %d keystrokes, %.3f ms per keystroke on average\n", keys, keyMs);
    return 0;
}
