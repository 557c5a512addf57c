/*
 * Runs the program (EVL_PROGRAM) as a child process with each row of a table of malformed command
 * lines and broken settings or database files. Every run must end normally with a non-zero exit
 * code, print a message containing a Turkish letter, change none of the prepared files and create
 * no output file. initTestCase builds the fixtures once in a temporary folder that every row
 * shares: a garbage settings file, a folder named like a settings file, a database folder holding
 * text, and a real database cut short, each of the last two with a settings file pointing at it.
 * refused() hashes the fixtures before and after each run to catch any write.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// Whatever is typed on the command line or left in a file: a Turkish
// message, a non-zero exit, and no file changed.
class TestBadInput : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // A file that cannot be opened gives the same marker before and after, so only a change of
    // content, or a change between readable and unreadable, makes two digests differ.
    QByteArray digest(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return "unreadable";
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    // Opens with Truncate, so an existing file is replaced rather than appended to. On an open
    // failure QVERIFY marks the test failed and returns from this helper only; the caller goes on.
    void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QByteArray garbage;
        // The low byte of i*7919 gives a fixed sequence, so the file is identical on every run:
        // i=1 gives 239, i=2 gives 222.
        for (int i = 0; i < 4096; ++i)
            garbage.append(char((i * 7919) & 0xff));
        write(dir.filePath("garbage.ini"), garbage);
        // Something named like a settings file that exists but is a folder, not a file.
        QDir().mkpath(dir.filePath("folder.ini"));
        // A database folder whose file is text, and one cut short.
        QDir().mkpath(dir.filePath("textdb"));
        // Text placed under the database file name that --create-database writes, which the cutdb
        // lines below open.
        write(dir.filePath("textdb/EVLENME.GDB"), "Bu bir veritabanı değil.\n");
        QProcess make;
        // The cut database starts as a real one made by the program itself, so it begins like a
        // real database but ends early.
        make.start(EVL_PROGRAM, {"--create-database", dir.filePath("cutdb")});
        QVERIFY(make.waitForFinished(60000));
        QCOMPARE(make.exitCode(), 0);
        QFile cut(dir.filePath("cutdb/EVLENME.GDB"));
        // A database file that fails to resize here fails the whole setup, since every row relies
        // on these files.
        QVERIFY(cut.resize(20000));
        // QSettings writes its file when destroyed at the end of each pass, giving textdb.ini and
        // cutdb.ini, each with YOL set to its database folder.
        for (const char *db : {"textdb", "cutdb"}) {
            QSettings s(dir.filePath(QStringLiteral("%1.ini").arg(QLatin1String(db))), QSettings::IniFormat);
            s.setValue("YOL", dir.filePath(QLatin1String(db)));
            s.setValue("VT", "1");
        }
    }

    // Each row is a whole argument list. The file-based rows append the valid export request exp,
    // so that the broken settings or database is the only fault in them.
    void refused_data()
    {
        QTest::addColumn<QStringList>("args");
        const QString out = dir.filePath("out.pdf");
        const QStringList exp{"--export-pdf", "TQRYEVBEY", "--kayno", "1", "--out", out};
        QTest::newRow("settings without value") << QStringList{"--settings"};
        QTest::newRow("settings empty") << QStringList{"--settings", ""};
        QTest::newRow("export without document") << QStringList{"--export-pdf"};
        QTest::newRow("export empty document") << QStringList{"--export-pdf", "", "--kayno", "1", "--out", out};
        QTest::newRow("unknown document") << QStringList{"--export-pdf", "TQRYOK", "--kayno", "1", "--out", out};
        QTest::newRow("kayno words") << QStringList{"--export-pdf", "TQRYEVBEY", "--kayno", "bir", "--out", out};
        QTest::newRow("kayno negative") << QStringList{"--export-pdf", "TQRYEVBEY", "--kayno", "-4", "--out", out};
        // The value is beyond the 32-bit int range.
        QTest::newRow("kayno huge") << QStringList{"--export-pdf", "TQRYEVBEY", "--kayno", "99999999999999", "--out", out};
        QTest::newRow("kayno empty") << QStringList{"--export-pdf", "TQRYEVBEY", "--kayno", "", "--out", out};
        QTest::newRow("out empty") << QStringList{"--export-pdf", "TQRYEVBEY", "--kayno", "1", "--out", ""};
        QTest::newRow("demo records words") << QStringList{"--create-database", dir.filePath("x"), "--demo-records", "çok"};
        QTest::newRow("demo records absurd") << QStringList{"--create-database", dir.filePath("x"), "--demo-records", "99999999"};
        QTest::newRow("create database empty") << QStringList{"--create-database", ""};
        QTest::newRow("upgrade database empty") << QStringList{"--upgrade-database", ""};
        // An option the program does not know.
        QTest::newRow("unknown option") << QStringList{"--yedekle-hepsini"};
        QTest::newRow("garbage settings") << (QStringList{"--settings", dir.filePath("garbage.ini")} + exp);
        QTest::newRow("settings is a folder") << (QStringList{"--settings", dir.filePath("folder.ini")} + exp);
        QTest::newRow("database is text") << (QStringList{"--settings", dir.filePath("textdb.ini")} + exp);
        QTest::newRow("database cut short") << (QStringList{"--settings", dir.filePath("cutdb.ini")} + exp);
        QTest::newRow("upgrade text database") << QStringList{"--upgrade-database", dir.filePath("textdb")};
        QTest::newRow("upgrade cut database") << QStringList{"--upgrade-database", dir.filePath("cutdb")};
        // The option stands last with nothing after it, so parsing must not read past the end of
        // the list.
        QTest::newRow("kayno without value") << QStringList{"--export-pdf", "TQRYEVBEY", "--out", out, "--kayno"};
        QTest::newRow("out without value") << QStringList{"--export-pdf", "TQRYEVBEY", "--kayno", "1", "--out"};
        QTest::newRow("demo records without value") << QStringList{"--create-database", dir.filePath("x"), "--demo-records"};
        // The whole-file and type-list documents have options of their own, and these rows check
        // the same refusals on them.
        QTest::newRow("whole file, kayno words") << QStringList{"--export-pdf", "ALL", "--kayno", "on", "--out", out};
        QTest::newRow("type list, year words") << QStringList{"--export-pdf", "EVTURLST", "--year", "abcd", "--out", out};
        QTest::newRow("type list, year without value") << QStringList{"--export-pdf", "EVTURLST", "--out", out, "--year"};
        QTest::newRow("type list, absurd type") << QStringList{"--export-pdf", "EVTURLST", "--year", "2024", "--type", "99", "--out", out};
        QTest::newRow("export layout without value") << QStringList{"--export-layout"};
        QTest::newRow("export layout without out") << QStringList{"--export-layout", "TQRYEVBEY"};
        QTest::newRow("export layout unknown") << QStringList{"--export-layout", "TQRYOK", "--out", dir.filePath("l.json")};
        QTest::newRow("backup without value") << QStringList{"--backup"};
        QTest::newRow("backup of a garbage settings file") << QStringList{"--settings", dir.filePath("garbage.ini"), "--backup", dir.filePath("y.fbk")};
        QTest::newRow("backup of a text database") << QStringList{"--settings", dir.filePath("textdb.ini"), "--backup", dir.filePath("y.fbk")};
        QTest::newRow("restore without folder") << QStringList{"--restore", dir.filePath("y.fbk")};
        QTest::newRow("restore of a missing file") << QStringList{"--restore", dir.filePath("yok.fbk"), dir.filePath("r")};
        QTest::newRow("restore of a text file") << QStringList{"--restore", dir.filePath("garbage.ini"), dir.filePath("r")};
    }
    // For one row: hash the fixtures, run the program with a time limit, then check exit status,
    // exit code, message language, the fixture hashes and that no output appeared.
    void refused()
    {
        QFETCH(QStringList, args);
        const QStringList files{dir.filePath("garbage.ini"), dir.filePath("textdb.ini"), dir.filePath("cutdb.ini"),
                                dir.filePath("textdb/EVLENME.GDB"), dir.filePath("cutdb/EVLENME.GDB")};
        QList<QByteArray> before;
        for (const QString &f : files)
            before << digest(f);
        QProcess p;
        // The offscreen platform lets the program start without a display.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // Never the desk's own settings: a missing --settings falls back to them.
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        p.setProcessEnvironment(env);
        p.start(EVL_PROGRAM, args);
        QVERIFY(p.waitForStarted(10000));
        // On a timeout the child is killed before the check, because QVERIFY2 returns at once and
        // would leave it running.
        const bool finished = p.waitForFinished(60000);
        if (!finished)
            p.kill();
        QVERIFY2(finished, "the program kept running");
        // Standard error and standard output are joined, so the message is found whichever stream
        // carries it.
        const QString err = QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput());
        // NormalExit rules out a crash, which would also give a non-zero code and would pass the
        // next check.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() != 0, qPrintable(err));
        // Turkish: the message carries one of the language's own letters.
        static const QRegularExpression turkish(QStringLiteral("[çğıöşüÇĞİÖŞÜ]"));
        QVERIFY2(turkish.match(err).hasMatch(), qPrintable(err));
        // Each file is compared with its own hash taken before the run, by index.
        for (int i = 0; i < files.size(); ++i)
            QVERIFY2(digest(files[i]) == before[i], qPrintable(files[i]));
        // The export target must not exist even in part after a refused export.
        QVERIFY(!QFile::exists(dir.filePath("out.pdf")));
        // Nothing half-made is left behind.
        for (const char *f : {"l.json", "y.fbk", "r/EVLENME.GDB"})
            QVERIFY2(!QFile::exists(dir.filePath(QLatin1String(f))), f);
    }
};

QTEST_GUILESS_MAIN(TestBadInput)
#include "tst_badinput.moc"
