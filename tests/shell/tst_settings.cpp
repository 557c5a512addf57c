/*
 * Tests the desk's settings file and what depends on it: stored values and their fallbacks,
 * defaults written back on a first start, connecting through AppCore with stored settings, writing
 * back on close, the single running copy, and password scrambling with its limits. Settings reads
 * and writes an INI file that QSettings also opens directly, so tests seed keys and check the
 * program's writes with QSettings. AppCore tests follow the start order IBASEAC, then VERKONT and
 * TANIMOKU, with RecordingMessages catching what would be shown.
 */
#include "Schema.h"
#include "AppCore.h"
#include "Messages.h"
#include "Cp1254.h"
#include "Passwords.h"
#include "Settings.h"
#include "SingleInstance.h"
#include "SystemSettings.h"
#include "TestSupport.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QtTest>

using namespace evl;

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Database::prepareEnvironment(); }

    void storedValuesFollowTheRules_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("used");
        const QString year = Settings::currentYear();
        // A year longer than four characters gives its first four ("20145" gives "2014"); an empty
        // or non-numeric year falls back to the current one, read once here so the rows and the
        // check agree.
        QTest::newRow("long year") << "YIL" << "20145" << "2014";
        QTest::newRow("empty year") << "YIL" << "" << year;
        QTest::newRow("year not a number") << "YIL" << "abcd" << year;
        // For VT, "12" and "" both end as "1" while "2" is kept; BFORM keeps only the first
        // character of "17".
        QTest::newRow("long VT") << "VT" << "12" << "1";
        QTest::newRow("empty VT") << "VT" << "" << "1";
        QTest::newRow("oracle") << "VT" << "2" << "2";
        QTest::newRow("empty user") << "USR" << "" << "DURV";
        QTest::newRow("empty folder") << "YOL" << "" << QDir::currentPath() + "/DATA";
        QTest::newRow("BFORM first char") << "BFORM" << "17" << "1";
    }

    void storedValuesFollowTheRules()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, used);
        QTemporaryDir dir;
        const QString file = dir.filePath("s.ini");
        {
            QSettings s(file, QSettings::IniFormat);
            s.setValue(key, stored);
        }
        const SettingsValues v = Settings(file).load();
        const QString got = key == "YIL" ? v.YIL : key == "VT" ? v.VT : key == "USR" ? v.USR : key == "YOL" ? v.YOL : v.BFORM;
        QCOMPARE(got, used);
    }

    // Keys stand at the top level of the file, named as the office knows them.
    void emptyStartWritesDefaultsBack()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("s.ini");
        RecordingMessages msg;
        AppCore core(Settings(file), msg);
        // IBASEAC on a file that does not exist yet loads the defaults and writes them back, even
        // though the connection then fails.
        core.IBASEAC();
        QVERIFY(core.session.ConnectFailed); // no database in the default folder
        QSettings s(file, QSettings::IniFormat);
        QCOMPARE(s.value("YIL").toString(), Settings::currentYear());
        QCOMPARE(s.value("YOL").toString(), QDir::currentPath() + "/DATA");
        QCOMPARE(s.value("SRV").toString(), QString());
        QCOMPARE(s.value("VT").toString(), QStringLiteral("1"));
        QCOMPARE(s.value("USR").toString(), QStringLiteral("DURV"));
        QCOMPARE(core.session.currentUser, QStringLiteral("DURV"));
        QFile raw(file);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray text = raw.readAll();
        // QSettings keeps keys that are outside any group under [General], so the raw text
        // confirms no group of their own was used.
        QVERIFY(text.startsWith("[General]"));
        QVERIFY(text.contains("\nYIL="));
    }

    void garbageOrUnreadableFileKeepsDefaults()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("s.ini");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Content that is not a usable INI file must still leave every value at its default.
            f.write("\x01\x02 this is [not ini\n=\n\xff\xfe");
        }
        const SettingsValues v = Settings(file).load();
        QCOMPARE(v.YIL, Settings::currentYear());
        QCOMPARE(v.VT, QStringLiteral("1"));
        QCOMPARE(v.USR, QStringLiteral("DURV"));
        // A folder in place of the file can be neither read nor written.
        const QString folder = dir.filePath("folder.ini");
        QVERIFY(QDir().mkpath(folder));
        const SettingsValues w = Settings(folder).load();
        QCOMPARE(w.YIL, Settings::currentYear());
        // write returns false instead of replacing the folder, and the folder is still there
        // afterwards.
        QVERIFY(!Settings(folder).write(w, {"YIL"}));
        QVERIFY(QFileInfo(folder).isDir());
    }

    void connectsWithStoredSettingsAndReadsDefinitions()
    {
        test::TempDatabase t;
        QVERIFY(t.ok());
        RecordingMessages msg;
        // writeSettings returns the path of a settings file that points at the temporary database,
        // with 2019 as the year.
        AppCore core(Settings(t.writeSettings("2019")), msg);
        core.IBASEAC();
        QVERIFY2(!core.session.ConnectFailed, qPrintable(core.db.lastError()));
        QCOMPARE(core.session.YIL(), QStringLiteral("2019"));
        // VERKONT after a good connection marks the schema checked and, on a new database, shows
        // nothing; TANIMOKU then reads the definitions into the session.
        core.VERKONT();
        QVERIFY(core.session.SchemaChecked);
        QVERIFY(msg.all().isEmpty());
        QVERIFY(core.TANIMOKU());
        // A new database names no office: placeholders and no province.
        QCOMPARE(core.session.KURUM, QString::fromUtf8(kSeedKurum));
        QVERIFY(core.session.ILKOD.isEmpty());
        QCOMPARE(core.session.UDUR, QStringLiteral("0"));
    }

    void unknownDatabaseKindConnectsNothing()
    {
        test::TempDatabase t;
        QVERIFY(t.ok());
        RecordingMessages msg;
        // An extra setting string with VT=7, a value the connection does not accept, leaves the
        // database closed.
        AppCore core(Settings(t.writeSettings(QString(), "VT=7")), msg);
        core.IBASEAC();
        QVERIFY(core.session.ConnectFailed);
        QVERIFY(!core.db.isOpen());
    }

    // Saving the settings screen connects to Firebird, so the desk's kind
    // of database becomes Firebird: the next start connects the same way.
    void settingsScreenSaveFixesUnknownKind()
    {
        test::TempDatabase t;
        QVERIFY(t.ok());
        const QString file = t.writeSettings("2020", "VT=7");
        RecordingMessages msg;
        AppCore core(Settings(file), msg);
        core.IBASEAC();
        QVERIFY(core.session.ConnectFailed);
        // save gets an empty first string, the database folder and year 2021; it connects and
        // rewrites VT and YIL in the file.
        QVERIFY(systemsettings::save(core, QString(), t.dir(), "2021", nullptr));
        QVERIFY(core.db.isOpen());
        QSettings s(file, QSettings::IniFormat);
        QCOMPARE(s.value("VT").toString(), QStringLiteral("1"));
        QCOMPARE(s.value("YIL").toString(), QStringLiteral("2021"));
        // The first connection is closed before a second AppCore opens the same database from the
        // rewritten file; msg is shared, so the final check covers both cores.
        core.db.close();
        AppCore next(Settings(file), msg);
        next.IBASEAC();
        QVERIFY(!next.session.ConnectFailed);
        QVERIFY(msg.all().isEmpty());
    }

    void closeStepsWriteBack()
    {
        test::TempDatabase t;
        QVERIFY(t.ok());
        const QString file = t.writeSettings("2020");
        RecordingMessages msg;
        AppCore core(Settings(file), msg);
        core.IBASEAC();
        // Values changed in the session during the run; closeSteps must write them all and keep
        // the year already stored.
        core.session.settings.BFORM = "1";
        core.session.settings.NYOL = "/tmp/nvi";
        core.session.currentUser = "ALI";
        core.closeSteps();
        QVERIFY(!core.db.isOpen());
        QSettings s(file, QSettings::IniFormat);
        QCOMPARE(s.value("BFORM").toString(), QStringLiteral("1"));
        QCOMPARE(s.value("NYOL").toString(), QStringLiteral("/tmp/nvi"));
        QCOMPARE(s.value("USR").toString(), QStringLiteral("ALI"));
        QCOMPARE(s.value("YIL").toString(), QStringLiteral("2020"));
    }

    void singleCopy()
    {
        // The key carries the process id, so separate test runs do not share a lock.
        const QString key = QStringLiteral("test-%1").arg(QCoreApplication::applicationPid());
        SingleInstance first(key);
        QVERIFY(first.tryAcquire());
        SingleInstance second(key);
        // A second holder of the same key is refused while the first is still alive in this scope.
        QVERIFY(!second.tryAcquire());
    }

    // A copy that died leaves its lock file behind; the next start takes it over.
    void staleLockFromCrashedCopy()
    {
        const QString key = QStringLiteral("stale-%1").arg(QCoreApplication::applicationPid());
        SingleInstance probe(key);
        QFile::remove(probe.lockPath());
        QProcess dead;
        dead.start("true");
        QVERIFY(dead.waitForFinished());
        // The process has finished, so its id names no live process; when Qt reports no id, the
        // fixed number is used instead.
        const qint64 deadPid = dead.processId() ? dead.processId() : 999999;
        QFile f(probe.lockPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::number(deadPid) + "\nevlendirme\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        f.close();
        SingleInstance next(key);
        QVERIFY(next.tryAcquire());
    }

    void passwordScrambling_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // The rows show type 1 moving each character by its 1-based position plus five (a+6 is g,
        // b+7 is i, c+8 is k); type 2 undoes it, and any other type yields empty.
        QTest::newRow("abc") << "1" << "abc" << "gik";
        QTest::newRow("gik back") << "2" << "gik" << "abc";
        QTest::newRow("empty") << "1" << "" << "";
        // Eleven characters come back as ten, a+6 through a+15: only the first ten positions are
        // kept.
        QTest::newRow("eleven to ten") << "1" << "aaaaaaaaaaa" << "ghijklmnop";
        QTest::newRow("other TUR") << "3" << "abc" << "";
    }

    void passwordScrambling()
    {
        QFETCH(QString, tur);
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(SIFRELE(tur, in), out);
    }

    void passwordLimits()
    {
        // ğ is 0xF0 in Windows-1254: at position 1 it becomes 0xF6 (ö) and back.
        QCOMPARE(SIFRELE("1", QString::fromUtf8("ğ")), QString::fromUtf8("ö"));
        QCOMPARE(SIFRELE("2", QString::fromUtf8("ö")), QString::fromUtf8("ğ"));
        // Passwords of up to five characters, non-ASCII ones included, pass the check and survive
        // scrambling and unscrambling.
        for (const QString &pw : {QStringLiteral("1234"), QStringLiteral("abcde"), QString::fromUtf8("çiçek")}) {
            QVERIFY2(passwordProblem(pw).isEmpty(), qPrintable(pw));
            QCOMPARE(SIFRELE("2", SIFRELE("1", pw)), pw);
        }
        // Six characters is one too many.
        QCOMPARE(passwordProblem("abcdef"), QString::fromUtf8(kPasswordTooLong));
        // ş (0xFE) at position 5 would need byte 0x108.
        QCOMPARE(passwordProblem(QString::fromUtf8("aaaaş")), QString::fromUtf8(kPasswordBadChar));
        // 0x88 + 1 + 5 = 0x8E, a byte Windows-1254 leaves undefined.
        QCOMPARE(passwordProblem(evl::cp1254::decode(QByteArray(1, char(0x88)))), QString::fromUtf8(kPasswordBadChar));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
