// Opening the marriage list on every year with a full register, and typing
// into the marriage search. Prints the figures; run from anywhere:
//   bench_list [records [picture-folder]]   (default 32000; pictures of both windows when a folder is given)
#include "AppCore.h"
#include "ListQueries.h"
#include "MarriageListModel.h"
#include "Messages.h"
#include "TFRMEVLARA.h"
#include "TFRMEVLENME.h"
#include "TFRMEVLST.h"
#include "TestSupport.h"
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QtTest>
#include <cstdio>

using namespace evl;

namespace {

double ms(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

// Runs isql-fb on a script against the file through the embedded engine;
// milliseconds, or a negative number when it failed.
double timeIsql(const QString &isql, const QString &script, const QString &dbFile)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(isql, {"-q", "-user", "SYSDBA", "-i", script, dbFile});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    return ms(t);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = argc > 1 ? QByteArray(argv[1]).toInt() : 32000;
    Database::prepareEnvironment();

    test::TempDatabase t;
    if (!t.ok()) {
        std::fprintf(stderr, "database: %s\n", qPrintable(t.error()));
        return 1;
    }
    QElapsedTimer build;
    build.start();
    // Two years of records; the working year has none, so the list opens on "TÜMÜ".
    const int firstHalf = records / 2;
    QString err = test::addRecords(t.db(), firstHalf, 2023);
    if (err.isEmpty())
        err = test::addRecords(t.db(), records - firstHalf, 2024);
    if (!err.isEmpty()) {
        std::fprintf(stderr, "records: %s\n", qPrintable(err));
        return 1;
    }
    t.db().close();
    std::printf("database of %d records built in %.1f s\n", records, ms(build) / 1000);

    RecordingMessages msg;
    double openMs = 0, lastRowMs = 0, keyMs = 0, yearsMs = 0, fetchMs = 0, todayMs = 0;
    int keys = 0, listed = 0;
    QString chosenYear;
    {
        AppCore core(Settings(t.writeSettings(QStringLiteral("2020"))), msg);
        core.IBASEAC();
        if (!core.db.isOpen()) {
            std::fprintf(stderr, "connect: %s\n", qPrintable(core.db.lastError()));
            return 1;
        }
        TFRMEVLENME entry(core);
        TFRMEVLARA search(core);
        TFRMEVLST list(core, entry, search);
        list.resize(1000, 600);

        // Open: years, the list query over every row, the cursor on the
        // last row, today's count and the first paint.
        QElapsedTimer open;
        open.start();
        list.show();
        list.grid()->viewport()->repaint();
        QCoreApplication::processEvents();
        openMs = ms(open);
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
        fetchMs = ms(part);
        part.restart();
        lists::todayCount(core.db.db(), QDateTime::currentDateTime(), nullptr);
        todayMs = ms(part);

        QElapsedTimer last;
        last.start();
        list.grid()->setCurrentIndex(list.model()->index(0, 0));
        list.grid()->setCurrentIndex(list.model()->index(listed - 1, 0));
        list.grid()->viewport()->repaint();
        lastRowMs = ms(last);
        const QString pictures = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
        if (!pictures.isEmpty())
            list.grab().save(pictures + QStringLiteral("/marriage_list.png"));

        // Search: every keystroke of a few names, each followed by a repaint.
        search.show();
        QCoreApplication::processEvents();
        const QStringList names{"zeynep", "ışıl", "özlem kurt", "hatice", "emine güneş", "şeyma ılgaz", "elif"};
        QElapsedTimer typing;
        typing.start();
        for (const QString &name : names) {
            search.searchBox()->clear();
            for (QChar c : name) {
                QTest::sendKeyEvent(QTest::Click, search.searchBox(), Qt::Key(c.toUpper().unicode()), QString(c),
                                    Qt::NoModifier);
                search.grid()->viewport()->repaint();
                ++keys;
            }
        }
        keyMs = ms(typing) / keys;
        if (!pictures.isEmpty())
            search.grab().save(pictures + QStringLiteral("/marriage_search.png"));
        search.reject();
        if (!msg.all().isEmpty())
            std::printf("messages: %s\n", qPrintable(msg.all().join(" | ")));
    } // the connection closes: isql-fb may open the file now

    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    double isqlMs = -1, isqlBaseMs = -1;
    if (!isql.isEmpty()) {
        const QString script = t.dir() + QStringLiteral("/list.sql");
        const QString base = t.dir() + QStringLiteral("/base.sql");
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        f.write(("SET HEADING OFF;\n" + lists::listSql(false) + ";\n").toUtf8());
        f.close();
        QFile b(base);
        b.open(QIODevice::WriteOnly);
        b.write("SET HEADING OFF;\nSELECT 1 FROM RDB$DATABASE;\n");
        b.close();
        timeIsql(isql, base, t.file()); // warm the file cache like the list had it
        isqlBaseMs = timeIsql(isql, base, t.file());
        isqlMs = timeIsql(isql, script, t.file());
    }

    std::printf("list opened on \"%s\" with %d rows, cursor on the last row: %.1f ms\n", qPrintable(chosenYear),
                listed, openMs);
    std::printf("  of which: year list %.1f ms, list query fetched into the model %.1f ms, today's count %.1f ms\n",
                yearsMs, fetchMs, todayMs);
    std::printf("moving from the first to the last row again: %.2f ms\n", lastRowMs);
    if (isqlMs >= 0) {
        std::printf("isql-fb, same statement, output to /dev/null: %.1f ms (of which start-up and attach %.1f ms)\n",
                    isqlMs, isqlBaseMs);
        std::printf("ratio list open / isql-fb: %.2f  (without isql's start-up: %.2f)\n", openMs / isqlMs,
                    openMs / qMax(1.0, isqlMs - isqlBaseMs));
    } else {
        std::printf("isql-fb not found or failed: no raw comparison\n");
    }
    std::printf("search: %d keystrokes, %.3f ms per keystroke on average\n", keys, keyMs);
    return 0;
}
