/*
 * Qt Test cases for the database layer, run through the Database class and the free functions
 * createDatabase, ensureIndexes and databasePath. Most cases build a fresh register with
 * test::TempDatabase and then check the result with plain QSqlQuery statements. They cover the
 * seeded contents of a new register, how the indexes of an older register are brought up to date,
 * and how create or open fails without harming existing files. They also check Turkish text in
 * every column and the paths and Oracle parameters built from settings. initTestCase prepares the
 * environment once before any of these cases runs.
 */
#include "Database.h"
#include "Schema.h"
#include "TestSupport.h"
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace evl;

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this slot once before every other slot, so the prepared environment holds for
    // all cases below.
    void initTestCase() { Database::prepareEnvironment(); }

    void newDatabaseHoldsSchemaAndSeed()
    {
        test::TempDatabase t;
        QVERIFY2(t.ok(), qPrintable(t.error()));
        QSqlQuery q(t.db().db());
        // The definitions table must hold exactly the seed values; its year column is compared
        // with the current calendar year because the register is created during the test run.
        QVERIFY_SQL(q, exec("SELECT VER, CYIL, UDUR, KPSVER FROM TANIM"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("21.001"));
        QCOMPARE(q.value(1).toString(), QString::number(QDate::currentDate().year()));
        QCOMPARE(q.value(2).toString(), QStringLiteral("0"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("1"));

        // Each entry pairs a COUNT query with the number the seed must give; an expectation of
        // zero, as for district codes longer than four characters, asserts that no such row
        // exists.
        struct Count { const char *sql; int expected; };
        const Count counts[] = {
            {"SELECT COUNT(*) FROM IL", 81},
            {"SELECT COUNT(*) FROM TNM WHERE TUR=6 AND TKOD BETWEEN 17 AND 21", 5},
            {"SELECT COUNT(*) FROM TNM WHERE TUR=7 AND TKOD IN (22,23)", 2},
            {"SELECT COUNT(*) FROM RIGHTS WHERE HNO=1 AND G='E' AND K='E' AND D='E' AND S='E'", 22},
            {"SELECT COUNT(*) FROM USERS WHERE USR='DURV' AND HNO=1", 1},
            {"SELECT COUNT(*) FROM DIN WHERE DKOD=11 AND DIN='İSLAM'", 1},
            {"SELECT COUNT(*) FROM UY WHERE UYKOD=9980 AND UY='TÜRKİYE CUMHURİYETİ'", 1},
            {"SELECT COUNT(*) FROM ILCE WHERE CHAR_LENGTH(ILCEKOD) > 4", 0},
            {"SELECT COUNT(*) FROM IL WHERE ILKOD='34' AND ILADI='İSTANBUL'", 1},
        };
        for (const Count &c : counts) {
            QVERIFY_SQL(q, exec(QString::fromUtf8(c.sql)));
            QVERIFY(q.next());
            // The query text is the failure message, so a broken seed count names which check
            // failed.
            QVERIFY2(q.value(0).toInt() == c.expected, c.sql);
        }
        // Every province has districts, and district codes are unique.
        QVERIFY_SQL(q, exec("SELECT COUNT(*) FROM IL WHERE NOT EXISTS (SELECT 1 FROM ILCE WHERE ILCE.ILKOD=IL.ILKOD)"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        // COUNT(*) counts every row while COUNT(DISTINCT ILCEKOD) counts each code once and skips
        // NULLs, so the two are equal only when no code repeats and none is NULL.
        QVERIFY_SQL(q, exec("SELECT COUNT(*), COUNT(DISTINCT ILCEKOD) FROM ILCE"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), q.value(1).toInt());
    }

    // A register made by an older program gets the indexes its lists need
    // at start; an index it already has under another name is kept.
    void missingIndexesAreMade()
    {
        test::TempDatabase t;
        QVERIFY2(t.ok(), qPrintable(t.error()));
        // What an older program left: some indexes missing, some under other
        // names, one of the wrong direction, one on too few columns.
        QCOMPARE(t.exec({"DROP INDEX IX_EVLENME_KAYIT_YILI", "DROP INDEX IX_EVLENME_NTARIH", "DROP INDEX IX_EVLENME_SIRANO",
                         "DROP INDEX IX_EVLENME_SIRANO_DESC", "DROP INDEX IX_EVLENME_KADIN_ADI",
                         "DROP INDEX IX_EVLENME_ERKEK_ADI", "CREATE INDEX ESKI_SIRA ON EVLENME (SIRANO)",
                         "CREATE INDEX ESKI_KADIN ON EVLENME (KADI,KSOYADI,KDTAR)",
                         "CREATE INDEX ESKI_ERKEK ON EVLENME (EADI)"}),
                 QString());
        QString error;
        // Of the six dropped indexes, IX_EVLENME_SIRANO and IX_EVLENME_KADIN_ADI are not made
        // again because ESKI_SIRA and ESKI_KADIN already cover their columns. The ascending
        // ESKI_SIRA does not stand in for the descending index, and the one-column ESKI_ERKEK does
        // not stand in either. The list is compared in the order ensureIndexes reports it.
        QCOMPARE(ensureIndexes(t.db(), &error),
                 (QStringList{"IX_EVLENME_NTARIH", "IX_EVLENME_SIRANO_DESC", "IX_EVLENME_KAYIT_YILI", "IX_EVLENME_ERKEK_ADI"}));
        QCOMPARE(error, QString());
        // A second call on the updated register makes nothing, so running the check at every start
        // does no further work.
        QCOMPARE(ensureIndexes(t.db(), &error), QStringList());
        QCOMPARE(error, QString());
        QSqlQuery q(t.db().db());
        // The year index serves the list's condition; the running number's is descending.
        QVERIFY(q.exec("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME='IX_EVLENME_KAYIT_YILI' "
                       "AND RDB$EXPRESSION_SOURCE IS NOT NULL")
                && q.next());
        // In Firebird's RDB$INDICES an expression index has a non-null RDB$EXPRESSION_SOURCE, so
        // one row proves the year index was built over an expression rather than plain columns.
        QCOMPARE(q.value(0).toInt(), 1);
        QVERIFY(q.exec("SELECT RDB$INDEX_TYPE FROM RDB$INDICES WHERE RDB$INDEX_NAME='IX_EVLENME_SIRANO_DESC'") && q.next());
        // An RDB$INDEX_TYPE of 1 marks a descending index in Firebird.
        QCOMPARE(q.value(0).toInt(), 1);
    }

    void refusesToOverwrite()
    {
        test::TempDatabase t;
        QVERIFY(t.ok());
        // The existing file is read before the attempt, so the size check below can show that
        // createDatabase left it alone.
        const QByteArray before = [&] { QFile f(t.file()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        const QString err = createDatabase(t.dir());
        // The refusal comes back as a Turkish message; only its fixed fragment is matched.
        QVERIFY(err.contains(QStringLiteral("zaten var")));
        QFile f(t.file());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().size(), before.size());
    }

    // Every text column of the marriage tables keeps every Turkish letter.
    void turkishLettersRoundTrip()
    {
        test::TempDatabase t;
        QVERIFY(t.ok());
        const QString letters = QStringLiteral("çğıİöşüÇĞIÖŞÜ");
        for (const TableDef &td : currentSchema()) {
            QStringList cols, marks;
            QVariantList vals;
            for (const ColumnDef &c : td.columns) {
                // Non-text columns are filled only when required, so the insert satisfies them
                // without inventing values for optional ones.
                if (!c.type.startsWith(u"VARCHAR") && !(c.required))
                    continue;
                cols << c.name;
                marks << "?";
                if (c.type.startsWith(u"VARCHAR")) {
                    // The width is parsed from the type text: for "VARCHAR(5)", mid(8) gives "5)"
                    // and chopped(1) gives "5", so left(5) cuts the 13-letter sample to "çğıİö"
                    // and it fits the column.
                    const int width = c.type.mid(8).chopped(1).toInt();
                    vals << letters.left(width);
                } else {
                    // Required non-text columns all get 777; the BLOB update at the end finds its
                    // MERNIS row through KAYNO=777.
                    vals << 777;
                }
            }
            // A table with neither a text column nor a required column is skipped.
            if (cols.isEmpty())
                continue;
            QSqlQuery ins(t.db().db());
            QVERIFY(ins.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(td.name, cols.join(','), marks.join(','))));
            for (int i = 0; i < vals.size(); ++i)
                ins.bindValue(i, vals[i]);
            QVERIFY2(ins.exec(), qPrintable(td.name + ": " + errorText(ins.lastError())));
            QSqlQuery rd(t.db().db());
            // Every row is read because the table may already hold seed rows; a single row that
            // matches all bound values is enough.
            QVERIFY_SQL(rd, exec(QStringLiteral("SELECT %1 FROM %2").arg(cols.join(','), td.name)));
            bool found = false;
            while (rd.next()) {
                bool all = true;
                for (int i = 0; i < vals.size(); ++i)
                    all = all && rd.value(i).toString() == vals[i].toString();
                found = found || all;
            }
            QVERIFY2(found, qPrintable(td.name));
        }
        // Text BLOB remarks too.
        QSqlQuery q(t.db().db());
        // The BLOB is read back as raw bytes and decoded as UTF-8, so the remark must be stored in
        // UTF-8 to compare equal.
        QVERIFY(q.prepare("UPDATE MERNIS SET ACIK=? WHERE KAYNO=777"));
        q.addBindValue(letters);
        QVERIFY_SQL(q, exec());
        QVERIFY_SQL(q, exec("SELECT ACIK FROM MERNIS WHERE KAYNO=777"));
        QVERIFY(q.next());
        QCOMPARE(QString::fromUtf8(q.value(0).toByteArray()), letters);
    }

    void badLocations_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing folder") << "nofolder";
        QTest::newRow("missing file") << "nofile";
        QTest::newRow("not a database") << "garbage";
    }

    void badLocations()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString yol = dir.path();
        // "nofolder" points at a subfolder that does not exist, "nofile" leaves the empty
        // temporary folder, and "garbage" puts bytes that are not a database where the register
        // file is expected.
        if (kind == "nofolder")
            yol += "/yok";
        if (kind == "garbage") {
            QFile f(QDir(yol).filePath("EVLENME.GDB"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("bu bir veritabanı değil");
        }
        Database db("bad");
        // Every kind must fail to open and leave a non-empty error.
        QVERIFY(!db.openFirebird(QString(), yol));
        QVERIFY(!db.lastError().isEmpty());
        // A failed open must leave an invalid file byte for byte as it was.
        if (kind == "garbage") {
            QFile f(QDir(yol).filePath("EVLENME.GDB"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("bu bir veritabanı değil"));
        }
    }

    void createInReadOnlyFolderFails()
    {
        // Root ignores directory permissions, so creating the file would succeed and the case
        // would not apply.
        if (geteuid() == 0)
            QSKIP("root writes everywhere");
        QTemporaryDir dir;
        // The owner keeps read and execute but loses write, so no file can be made in the folder.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        const QString err = createDatabase(dir.path());
        // Write permission is restored before any check, so QTemporaryDir can still remove the
        // folder when a QVERIFY returns early.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!err.isEmpty());
        QVERIFY(!QFile::exists(QDir(dir.path()).filePath("EVLENME.GDB")));
    }

    void pathsFromSettings_data()
    {
        QTest::addColumn<QString>("srv");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("path");
        // A server name is joined to the folder with a colon; without one the folder is used
        // alone. The folder's own separator style is kept.
        QTest::newRow("windows server") << "dbhost" << "D:\\DATA" << "dbhost:D:\\DATA\\EVLENME.GDB";
        QTest::newRow("windows local") << "" << "D:\\DATA" << "D:\\DATA\\EVLENME.GDB";
        QTest::newRow("linux server") << "dbhost" << "/srv/evl" << "dbhost:/srv/evl/EVLENME.GDB";
        QTest::newRow("linux local") << "" << "/home/evl/DATA" << "/home/evl/DATA/EVLENME.GDB";
        // A trailing separator on the folder is not doubled before the file name.
        QTest::newRow("trailing slash") << "" << "/home/evl/DATA/" << "/home/evl/DATA/EVLENME.GDB";
    }

    void pathsFromSettings()
    {
        QFETCH(QString, srv);
        QFETCH(QString, yol);
        QFETCH(QString, path);
        QCOMPARE(databasePath(srv, yol), path);
    }

    void oracleModeWithoutDriver()
    {
        const QStringList p = Database::oracleParameters("orasrv");
        // The parameters come in a fixed order of eight entries; the password is only checked to
        // be three digits.
        QCOMPARE(p.size(), 8);
        QCOMPARE(p[0], QStringLiteral("DriverID=ORA"));
        QCOMPARE(p[1], QStringLiteral("Database=DURVDATA"));
        QCOMPARE(p[2], QStringLiteral("Server=orasrv"));
        QCOMPARE(p[3], QStringLiteral("Protocol=TCPIP"));
        QCOMPARE(p[4], QStringLiteral("User_Name=SYSTEM"));
        QVERIFY(QRegularExpression("^Password=\\d{3}$").match(p[5]).hasMatch());
        QCOMPARE(p[6], QStringLiteral("OracleAdvanced=CURRENT_SCHEMA = EVLENME"));
        QCOMPARE(p[7], QStringLiteral("CharacterSet=UTF8"));
        // The open failure can be observed only where no QOCI driver is available.
        if (QSqlDatabase::isDriverAvailable("QOCI"))
            QSKIP("an Oracle driver is installed here");
        Database db("ora");
        QVERIFY(!db.openOracle("orasrv"));
        QVERIFY(db.lastError().contains("Oracle"));
    }
};

// Builds a main function around a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
