// The register of a metropolitan district: 320,000 records over ten years,
// photos on a tenth of them. Prints, in one run and beside isql-fb fetching
// the same statement: the marriage list's first screenful on "TÜMÜ", every
// row loaded, the search keystroke, a new record, a record opened, the
// resident memory with the list open, the index made for an older
// register, and a record and the list through a private SuperServer.
//   bench_city [records]        (default 320000)
// EVL_CITY_DIR=folder keeps the generated register there between runs.
#include "AppCore.h"
#include "BenchSupport.h"
#include "CommandLine.h"
#include "ListQueries.h"
#include "MarriageListModel.h"
#include "MarriageRecord.h"
#include "Messages.h"
#include "Schema.h"
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace evl;
using namespace evl::bench;

namespace {

// With these values the ten years are 2016 to 2025.
constexpr int kFirstYear = 2016, kYears = 10;
// Applies to the list opening and the isql-fb runs; the other figures use their own counts.
constexpr int kRounds = 3;

// Reads VmRSS from /proc in kB: "VmRSS:   123456 kB" becomes 123456 after dropping the prefix,
// trimming and splitting. Returns -1 when the file cannot be opened or the line is absent.
long residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Each year gets its own file, and the server variant gets "-srv": year 2026 gives
// settings-2026.ini. clear() removes keys left by an earlier run in a kept folder.
QString writeSettings(const QString &dir, const QString &year, const QString &srv = QString())
{
    const QString path = dir + QStringLiteral("/settings-") + year + (srv.isEmpty() ? "" : "-srv") + ".ini";
    QSettings s(path, QSettings::IniFormat);
    s.clear();
    s.setValue("YOL", dir);
    s.setValue("YIL", year);
    s.setValue("VT", "1");
    if (!srv.isEmpty())
        s.setValue("SRV", srv);
    s.sync();
    return path;
}

// The register: built once, kept in `dir` when it is the caller's.
QString buildRegister(const QString &dir, int records)
{
    // The marker is named after the record count, so a different count rebuilds the register. It
    // is written only after every year succeeded, so an interrupted build is redone.
    const QString marker = dir + QStringLiteral("/complete-%1").arg(records);
    if (QFile::exists(marker))
        return {};
    QFile::remove(dir + QStringLiteral("/EVLENME.GDB"));
    QString err = createDatabase(dir);
    if (!err.isEmpty())
        return err;
    Database db(QStringLiteral("city-build"));
    if (!db.openFirebird(QString(), dir))
        return db.lastError();
    // Integer division: 320,000 gives 32,000 per year, while 1,005 gives 100 and drops the 5 left
    // over.
    const int perYear = records / kYears;
    for (int y = 0; y < kYears && err.isEmpty(); ++y) {
        // A tenth carry photos: 3,200 of 32,000 per year.
        const int withPhotos = perYear / 10;
        err = test::addRecords(db, withPhotos, kFirstYear + y, 8 * 1024, 1);
        if (err.isEmpty())
            err = test::addRecords(db, perYear - withPhotos, kFirstYear + y, 0, withPhotos + 1);
        // The \r rewrites the same terminal line with the progress count.
        std::fprintf(stderr, "  %d of %d records\r", (y + 1) * perYear, records);
    }
    db.close();
    if (err.isEmpty()) {
        // The file is empty; only its existence is checked.
        QFile m(marker);
        m.open(QIODevice::WriteOnly);
    }
    return err;
}

struct RecordFigures {
    double open = 0, fresh = 0;
};

// Lookups are opened for these 40 opens and closed afterwards, so the core is left as it was
// found. Each round closes the record before opening a new one.
RecordFigures recordFigures(AppCore &core, int records)
{
    core.dm.openLookups();
    MarriageRecord rec(core.dm, core.session, core.messages);
    std::vector<double> open, fresh;
    for (int i = 0; i < 40; ++i) {
        // The product is 64-bit. For i = 39 and 320,000 records: 1 + 308841 % 320000 = 308842,
        // always in 1..records.
        const int kn = 1 + int((i * 7919LL) % records);
        QElapsedTimer t;
        t.start();
        rec.openExisting(kn);
        open.push_back(ms(t));
        rec.close();
        t.restart();
        rec.openNew();
        fresh.push_back(ms(t));
        rec.close();
    }
    core.dm.closeLookups();
    return {median(open), median(fresh)};
}

} // namespace

int main(int argc, char **argv)
{
    drawOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    const int records = recordsArg(argc, argv, 320000);
    Database::prepareEnvironment();

    QTemporaryDir scratch;
    // With EVL_CITY_DIR set, the register and its marker survive between runs. Otherwise the
    // temporary folder is removed when `scratch` is destroyed.
    const QString dir = qEnvironmentVariableIsSet("EVL_CITY_DIR") ? qEnvironmentVariable("EVL_CITY_DIR") : scratch.path();
    QDir().mkpath(dir);
    QElapsedTimer build;
    build.start();
    if (const QString e = buildRegister(dir, records); !e.isEmpty()) {
        std::fprintf(stderr, "register: %s\n", qPrintable(e));
        return 1;
    }
    std::printf("register of %d records over %d years (photos on a tenth) ready in %.1f s\n", records, kYears,
                ms(build) / 1000);
    const QString file = dir + QStringLiteral("/EVLENME.GDB");
    const QString newestYear = QString::number(kFirstYear + kYears - 1);

    // An older register without the indexes this program added: the start
    // makes them.
    double indexMs = -1;
    // These indexes are dropped and then timed as ensureIndexes recreates them. QStringList
    // equality compares element by element, so a different order or count is printed.
    const QStringList added{"IX_EVLENME_SIRANO_DESC", "IX_EVLENME_KAYIT_YILI", "IX_EVLENME_KADIN_ADI",
                            "IX_EVLENME_ERKEK_ADI"};
    {
        Database db(QStringLiteral("city-index"));
        db.openFirebird(QString(), dir);
        for (const QString &name : added)
            runStatements(db, {QStringLiteral("DROP INDEX ") + name});
        QString error;
        QElapsedTimer t;
        t.start();
        const QStringList made = ensureIndexes(db, &error);
        indexMs = ms(t);
        if (made != added)
            std::printf("index: made %s %s\n", qPrintable(made.join(u',')), qPrintable(error));
        db.close();
    }

    RecordingMessages msg;
    double firstMs = 0, allMs = 0, lastRowMs = 0, firstKeyMs = 0, keyMs = 0, searchOpenMs = 0, foundMs = 0;
    int keys = 0, listed = 0, firstRows = 0;
    // This baseline is taken before any window exists.
    long rssKb = 0, rssBeforeKb = residentKb();
    QString chosen;
    RecordFigures embedded;
    // This machine's timings wander from run to run: the list is opened
    // three times in fresh windows, and isql-fb runs three times, medians.
    std::vector<double> firsts, alls;
    for (int round = 0; round < kRounds; ++round) {
        // The working year has no records yet (every 1 January): "TÜMÜ".
        AppCore core(Settings(writeSettings(dir, QString::number(kFirstYear + kYears))), msg);
        if (!connectCore(core))
            return 1;
        ListWindows windows(core);
        TFRMEVLST &list = windows.list;
        TFRMEVLARA &search = windows.search;
        QElapsedTimer open;
        open.start();
        // The first screenful is shown and repainted synchronously while the model may still be
        // fetching.
        list.show();
        list.grid()->viewport()->repaint();
        firsts.push_back(ms(open));
        firstRows = list.model()->rowCount();
        chosen = list.yearBox()->currentText();
        // The model is waited on until it is complete. One more processEvents handles whatever the
        // last fetch queued, so the second figure spans open to fully loaded.
        while (!list.model()->isComplete())
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        list.grid()->viewport()->repaint();
        alls.push_back(ms(open));
        // Later rounds add only the two opening times; every single figure comes from round 0.
        if (round > 0)
            continue;
        listed = list.model()->rowCount();
        // This checks that loading left the cursor on the last row.
        const bool onLast = list.grid()->currentIndex().row() == listed - 1;
        rssKb = residentKb();
        lastRowMs = timeFirstToLastRow(list, listed);
        if (!onLast)
            std::printf("the cursor did not end on the last row\n");

        // The clerk types at once: the keystroke answers at once, the name
        // is found when its row has arrived.
        QElapsedTimer opened;
        opened.start();
        search.show();
        searchOpenMs = ms(opened);
        for (QChar c : QStringLiteral("zeynep"))
            typeKey(search.searchBox(), c);
        // The whole name is typed without waiting; the loop then waits until the search has found
        // its row.
        while (search.searchPending())
            QCoreApplication::processEvents();
        foundMs = ms(opened);
        // The search model is waited on until complete, so every later keystroke searches every
        // row.
        while (!search.model()->isComplete())
            QCoreApplication::processEvents();
        std::vector<double> perKey;
        for (const QString &name : searchNames())
            typeName(search, name, &perKey);
        keys = int(perKey.size());
        // The first keystroke is reported alone. The rest are averaged: the seven names make 52
        // keystrokes, so 51 are averaged.
        firstKeyMs = perKey.front();
        double rest = 0;
        for (size_t i = 1; i < perKey.size(); ++i)
            rest += perKey[i];
        keyMs = rest / (keys - 1);
        // The search dialog is closed before the round's windows are destroyed.
        search.reject();
    }
    // With three values the upper-middle median is the true middle.
    firstMs = median(firsts);
    allMs = median(alls);
    {
        // This core works in the newest year with records, so a new record's number is taken from
        // that year.
        AppCore core(Settings(writeSettings(dir, newestYear)), msg);
        core.IBASEAC();
        embedded = recordFigures(core, records);
    }

    // The whole marriage file of one record in one PDF, as the command does it.
    double exportAllMs = -1;
    // With 320,000 records this is record 160,000.
    const int exportKayno = records / 2;
    {
        CommandLine cmd;
        cmd.settingsFile = writeSettings(dir, newestYear);
        cmd.exportPdf = QStringLiteral("ALL");
        cmd.kayno = QString::number(exportKayno);
        cmd.out = scratch.filePath(QStringLiteral("dosya.pdf"));
        int rc = 0;
        const std::vector<double> runs = timeExportCommand(cmd, 5, &rc);
        if (runs.empty())
            std::printf("--export-pdf ALL: exit %d\n", rc);
        else
            exportAllMs = median(runs);
    }

    // isql-fb fetching the same statement, through the same engine.
    std::vector<double> isqlRuns;
    double isqlBaseMs = -1;
    for (int round = 0; round < kRounds; ++round) {
        // Each isql-fb run may take up to 300,000 ms. Failed runs are left out, and the attach
        // figure comes from the last round.
        const IsqlFigures isql = timeIsql(lists::listSql(false), file, dir, 300000);
        if (isql.statementMs >= 0)
            isqlRuns.push_back(isql.statementMs);
        isqlBaseMs = isql.attachMs;
    }
    const double isqlMs = isqlRuns.empty() ? -1 : median(isqlRuns);

    // Through a private SuperServer on loopback: the same file, served.
    RecordFigures served;
    double servedListMs = -1;
    {
        test::FirebirdServer server;
        if (!server.ok()) {
            std::printf("server: %s\n", qPrintable(server.error()));
        } else {
            const QString copy = server.dataDir() + QStringLiteral("/EVLENME.GDB");
            // The embedded register is copied into the server's data folder, so the server works
            // on its own copy.
            QFile::copy(file, copy);
            AppCore core(Settings(writeSettings(server.dataDir(), newestYear, server.srv())), msg);
            core.IBASEAC();
            if (!core.db.isOpen()) {
                std::printf("server connect: %s\n", qPrintable(core.db.lastError()));
            } else {
                served = recordFigures(core, records);
                // A one-column model with no view is used, so only the fetch over the server is
                // timed.
                MarriageListModel model({{MarriageListModel::Column::SiraNo, "S.No"}});
                QElapsedTimer t;
                t.start();
                model.load(core.db.db(), lists::listSql(false));
                model.fetchAll();
                servedListMs = ms(t);
            }
        }
    }

    std::printf("\nmarriage list on \"%s\", %d rows:\n", qPrintable(chosen), listed);
    // Every round adds to firsts and alls before its `continue`, so both hold kRounds values.
    std::printf("  first screenful shown (%d rows fetched): %.1f ms (median of %d; %.1f to %.1f)\n", firstRows, firstMs,
                kRounds, *std::min_element(firsts.begin(), firsts.end()), *std::max_element(firsts.begin(), firsts.end()));
    std::printf("  every row loaded, cursor on the last row: %.1f ms (median of %d; %.1f to %.1f)\n", allMs, kRounds,
                *std::min_element(alls.begin(), alls.end()), *std::max_element(alls.begin(), alls.end()));
    // The ratio divides the program's full load by isql-fb's: 900 ms against 600 ms prints 1.50.
    if (isqlMs >= 0)
        std::printf("  isql-fb, same statement to /dev/null: %.1f ms (median of %d; %.1f to %.1f; start-up and attach"
                    " %.1f ms); ratio %.2f\n", isqlMs, kRounds, *std::min_element(isqlRuns.begin(), isqlRuns.end()),
                    *std::max_element(isqlRuns.begin(), isqlRuns.end()), isqlBaseMs, allMs / isqlMs);
    std::printf("  first to last row again: %.2f ms\n", lastRowMs);
    std::printf("  resident memory with the list open: %.1f MB (%.1f MB before the list)\n", rssKb / 1024.0,
                rssBeforeKb / 1024.0);
    std::printf("search: opened in %.1f ms; \"zeynep\" typed at once found after %.1f ms (its row arrives)\n",
                searchOpenMs, foundMs);
    std::printf("search over every row: first keystroke %.2f ms (builds the keys), then %.2f ms per keystroke"
                " (%d keystrokes)\n", firstKeyMs, keyMs, keys);
    std::printf("record open %.2f ms, new record (MAX(SIRANO) of %s) %.2f ms (medians of 40)\n", embedded.open,
                qPrintable(newestYear), embedded.fresh);
    std::printf("indexes made on %d records (%s): %.0f ms\n", records, qPrintable(added.join(", ")), indexMs);
    if (exportAllMs >= 0)
        std::printf("--export-pdf ALL of record %d: %.1f ms (median of 5; connect, fill, render, write)\n", exportKayno,
                    exportAllMs);
    // qMax keeps the division defined when the embedded open measured 0: it then divides by 0.001.
    if (servedListMs >= 0)
        std::printf("through the server: record open %.2f ms (%.2fx embedded), new record %.2f ms, list fetched %.1f ms\n",
                    served.open, served.open / qMax(0.001, embedded.open), served.fresh, servedListMs);
    // Every core above shared msg, so this lists the messages from all of them.
    if (!msg.all().isEmpty())
        std::printf("messages: %s\n", qPrintable(msg.all().join(" | ")));
    return 0;
}
