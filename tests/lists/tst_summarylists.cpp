/*
 * Exercises the two summary lists, TFRMEVTURLST for marriage types and TFRMEVIZLST for
 * permissions, along with the lists:: helpers that build their SQL and type texts. Each window
 * test builds a Desk. The Desk fills a temporary database, edits MERNIS and BEYAN rows into known
 * cases, and only then opens an AppCore on settings whose working year is 2024. The windows are
 * driven through their choosers. The model's rows, the grid cursor and the RecordingMessages are
 * then checked against record numbers the Desk read back in newest-first order.
 */
#include "AppCore.h"
#include "ListQueries.h"
#include "Messages.h"
#include "SummaryListModel.h"
#include "SummaryLists.h"
#include "SummaryQueries.h"
#include "TestSupport.h"
#include <QComboBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

using namespace evl;

namespace {

// A register of two years: 2023 with four records, 2024 with three. One
// 2024 record has no MERNIS row, one has type 18; permission answers: the
// bride of a 2023 record, the groom of a 2024 record.
struct Desk {
    test::TempDatabase t;
    RecordingMessages msg;
    std::unique_ptr<AppCore> core;
    QList<int> y2023, y2024;

    Desk()
    {
        // addRecords returns an empty string on success, so any error text fails the comparison
        // and is printed.
        QCOMPARE(test::addRecords(t.db(), 4, 2023), QString());
        QCOMPARE(test::addRecords(t.db(), 3, 2024), QString());
        // The record numbers are read back rather than assumed, so later indexes name concrete
        // records; for example y2024[0] is the newest 2024 registration.
        y2023 = kaynos(2023);
        y2024 = kaynos(2024);
        QCOMPARE(y2023.size(), 4);
        QCOMPARE(y2024.size(), 3);
        // Every BEYAN row is first set to 'H', so exactly two permissions exist afterwards: the
        // KEVIZ of y2023[2] and the EEVIZ of y2024[2]. y2024[0] loses its MERNIS row and y2024[1]
        // becomes type 18. y2024[2] keeps its type, which the Normal cases below read as 17.
        QCOMPARE(t.exec({QStringLiteral("DELETE FROM MERNIS WHERE KAYNO=%1").arg(y2024[0]),
                         QStringLiteral("UPDATE MERNIS SET EVTUR='18' WHERE KAYNO=%1").arg(y2024[1]),
                         "UPDATE BEYAN SET KEVIZ='H', EEVIZ='H'",
                         QStringLiteral("UPDATE BEYAN SET KEVIZ='E' WHERE KAYNO=%1").arg(y2023[2]),
                         QStringLiteral("UPDATE BEYAN SET EEVIZ='E' WHERE KAYNO=%1").arg(y2024[2])}),
                 QString());
        // The fixture's own connection is closed once the rows are written; the AppCore is then
        // built from settings written with working year 2024.
        t.db().close();
        core = std::make_unique<AppCore>(Settings(t.writeSettings("2024")), msg);
        core->IBASEAC();
    }
    // Record numbers of a year, newest registration first.
    QList<int> kaynos(int year)
    {
        QList<int> out;
        QSqlQuery q(t.db().db());
        // KAYNO breaks ties between equal KAYTAR values, so the order is fixed even when records
        // share a registration date.
        q.prepare("SELECT KAYNO FROM EVLENME WHERE EXTRACT(YEAR FROM KAYTAR)=? ORDER BY KAYTAR DESC, KAYNO");
        q.addBindValue(year);
        // The result of exec is not checked; a failing query yields an empty list, which the size
        // comparisons in the constructor then reject.
        q.exec();
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
};

// Reduces rows to their record numbers in row order, so results compare as plain QLists.
QList<int> kaynosOf(const QVector<lists::SummaryRow> &rows)
{
    QList<int> out;
    for (const lists::SummaryRow &r : rows)
        out << r.kayno;
    return out;
}

} // namespace

class TestSummaryLists : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test function.
    void initTestCase() { Database::prepareEnvironment(); }

    // The statements as the lists run them, line by line.
    void statements_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("condition");
        QTest::newRow("types, every year, every type") << lists::typeListSql(false, false) << "";
        QTest::newRow("types, a year") << lists::typeListSql(true, false) << "WHERE EXTRACT(YEAR FROM KAYTAR)=:K";
        QTest::newRow("types, a type") << lists::typeListSql(false, true) << "WHERE M.EVTUR=:e";
        QTest::newRow("types, both")
            << lists::typeListSql(true, true) << "WHERE EXTRACT(YEAR FROM KAYTAR)=:K AND M.EVTUR=:e";
        QTest::newRow("permissions, every year") << lists::permissionListSql(false)
                                                 << "WHERE (B.KEVIZ='E' OR B.EEVIZ='E')";
        // The parentheses matter because AND binds tighter than OR in SQL. Without them the year
        // would limit only the EEVIZ alternative, and KEVIZ permissions of every year would be
        // listed.
        QTest::newRow("permissions, a year: both alternatives grouped before the year")
            << lists::permissionListSql(true) << "WHERE (B.KEVIZ='E' OR B.EEVIZ='E') AND EXTRACT(YEAR FROM KAYTAR)=:K";
    }
    void statements()
    {
        QFETCH(QString, sql);
        QFETCH(QString, condition);
        // A statement is expected as lines: the select ending in FROM EVLENME E, the LEFT JOIN, an
        // optional WHERE line, then ORDER BY KAYTAR DESC. That makes 3 lines without a condition
        // and 4 with one.
        const QStringList lines = sql.split(u'\n');
        QCOMPARE(lines.last(), QStringLiteral("ORDER BY KAYTAR DESC"));
        QCOMPARE(lines.size(), condition.isEmpty() ? 3 : 4);
        if (!condition.isEmpty())
            QCOMPARE(lines[2], condition);
        QVERIFY(lines[0].endsWith(QStringLiteral(" FROM EVLENME E")));
        QVERIFY(lines[1].startsWith(QStringLiteral("LEFT JOIN ")));
    }

    void typeTexts_data()
    {
        QTest::addColumn<QVariant>("evtur");
        QTest::addColumn<QString>("text");
        QTest::newRow("17") << QVariant("17") << "Normal Evlilik";
        QTest::newRow("21") << QVariant("21") << "Af Yasasına Göre Evlilik";
        // Only known codes have a text; an unknown code, a null variant (no MERNIS row) and a
        // non-number all give an empty string.
        QTest::newRow("unknown code") << QVariant("22") << "";
        QTest::newRow("no row") << QVariant() << "";
        QTest::newRow("not a number") << QVariant("X") << "";
    }
    void typeTexts()
    {
        QFETCH(QVariant, evtur);
        QFETCH(QString, text);
        QCOMPARE(lists::marriageTypeText(evtur), text);
    }

    // The marriage-type list's rows for the choosers' states.
    void typeList_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("expect"); // which records, by a rule of the fixture
        // Expectations: "all" is both years, "2024" the three 2024 records, "2024/17" only
        // y2024[2] (y2024[0] has no type, y2024[1] is 18), "18" only y2024[1], and "none" an empty
        // list.
        QTest::newRow("TÜMÜ and Tümü: every record, newest first") << "TÜMÜ" << 0 << "all";
        QTest::newRow("a year, every type, the one without MERNIS included") << "2024" << 0 << "2024";
        QTest::newRow("a year and Normal: neither type 18 nor the record without MERNIS") << "2024" << 1 << "2024/17";
        QTest::newRow("every year, type 18") << "TÜMÜ" << 2 << "18";
        QTest::newRow("a year without records") << "2019" << 0 << "none";
    }
    void typeList()
    {
        QFETCH(QString, year);
        QFETCH(int, type);
        QFETCH(QString, expect);
        Desk d;
        QVERIFY(d.core->db.isOpen());
        TFRMEVTURLST w(*d.core);
        w.show();
        QCOMPARE(w.yearBox()->currentText(), QStringLiteral("2024"));
        QCOMPARE(w.typeBox()->currentText(), QStringLiteral("Tümü"));
        // Type index 0 is Tümü, 1 is Normal (bound as 17) and 2 is type 18, as the expectations
        // assume.
        w.typeBox()->setCurrentIndex(type);
        w.yearBox()->setEditText(year);
        QList<int> want;
        if (expect == u"all")
            want = d.y2024 + d.y2023;
        else if (expect == u"2024")
            want = d.y2024;
        else if (expect == u"2024/17")
            want = {d.y2024[2]};
        else if (expect == u"18")
            want = {d.y2024[1]};
        const QVector<lists::SummaryRow> &rows = w.model()->rows();
        const QList<int> got = kaynosOf(rows);
        QCOMPARE(got.size(), want.size());
        // Membership is compared as sets because records with equal KAYTAR may come back in either
        // order; the newest-first rule is checked on kaytar just below.
        QCOMPARE(QSet<int>(got.begin(), got.end()), QSet<int>(want.begin(), want.end()));
        for (int i = 1; i < rows.size(); ++i)
            QVERIFY(rows[i - 1].kaytar >= rows[i].kaytar);
        // The record without a MERNIS row shows an empty type.
        for (int i = 0; i < rows.size(); ++i) {
            // Column 5 holds the type text; for y2024[0] it must be empty and its evtur empty too,
            // since no MERNIS row was joined.
            const QString shown = w.model()->index(i, 5).data().toString();
            QCOMPARE(shown, rows[i].kayno == d.y2024[0] ? QString() : lists::marriageTypeText(rows[i].evtur));
            QVERIFY(rows[i].kayno != d.y2024[0] || rows[i].evtur.isEmpty());
        }
        // A non-empty type list puts the grid cursor on its first row.
        if (!rows.isEmpty())
            QCOMPARE(w.grid()->currentIndex().row(), 0);
        // None of these chooser states may raise a message.
        QVERIFY(d.msg.all().isEmpty());
    }

    // Every activation returns the year to the working year and runs the
    // query again; the type chooser keeps its choice, also for the next showing.
    void activationReturnsToTheWorkingYear()
    {
        Desk d;
        TFRMEVTURLST w(*d.core);
        w.show();
        w.typeBox()->setCurrentIndex(1);
        w.yearBox()->setEditText("TÜMÜ");
        // Normal over TÜMÜ gives 5 rows: the four 2023 records plus y2024[2].
        QCOMPARE(w.model()->rowCount(), 5);
        QVector<lists::SummaryRow> printed;
        // Replacing print with a lambda captures what the print button hands over, which must be
        // the model's rows in the same order.
        w.print = [&](const QVector<lists::SummaryRow> &rows) { printed = rows; };
        w.printButton()->click();
        QCOMPARE(kaynosOf(printed), kaynosOf(w.model()->rows()));
        // activate puts the year text back to 2024 and requeries while keeping type index 1, so
        // only y2024[2] is left.
        w.activate();
        QCOMPARE(w.yearBox()->currentText(), QStringLiteral("2024"));
        QCOMPARE(w.typeBox()->currentIndex(), 1);
        QCOMPARE(w.model()->rowCount(), 1);
        w.exitButton()->click();
        QVERIFY(!w.isVisible());
        // After exit and a new showing the type chooser still holds Normal; the last bound
        // parameters are e=17 from the chooser and K=2024 from the year text.
        w.show();
        QCOMPARE(w.typeBox()->currentIndex(), 1);
        QCOMPARE(w.lastParams().value("e").toInt(), 17);
        QCOMPARE(w.lastParams().value("K").toString(), QStringLiteral("2024"));
    }

    // The permission list: either partner's answer; an earlier year's
    // permission is not listed under the current year; the cursor on the
    // last row.
    void permissionList_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("expect");
        QTest::newRow("working year: the groom's permission only") << "2024" << "2024";
        QTest::newRow("the earlier year: the bride's permission") << "2023" << "2023";
        QTest::newRow("TÜMÜ: both") << "TÜMÜ" << "both";
    }
    void permissionList()
    {
        QFETCH(QString, year);
        QFETCH(QString, expect);
        Desk d;
        TFRMEVIZLST w(*d.core);
        w.show();
        QCOMPARE(w.yearBox()->currentText(), QStringLiteral("2024"));
        w.yearBox()->setEditText(year);
        QList<int> want;
        // Each year lists only its own permission. TÜMÜ lists both, the 2024 one first because
        // rows run newest first, so the exact order is compared below.
        if (expect == u"2024")
            want = {d.y2024[2]};
        else if (expect == u"2023")
            want = {d.y2023[2]};
        else
            want = {d.y2024[2], d.y2023[2]};
        QCOMPARE(kaynosOf(w.model()->rows()), want);
        // Unlike the type list, the permission list puts the cursor on its last row.
        QCOMPARE(w.grid()->currentIndex().row(), w.model()->rowCount() - 1);
        QCOMPARE(w.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Kayıt No"));
        QVERIFY(d.msg.all().isEmpty());
    }

    // A year text that is not a year: the server's refusal, the list as it was.
    void yearTextNotAYear()
    {
        Desk d;
        TFRMEVTURLST w(*d.core);
        w.show();
        const int before = w.model()->rowCount();
        // "20x4" is not a year: exactly one message is shown and the model keeps the rows it had
        // before.
        w.yearBox()->setEditText("20x4");
        QCOMPARE(d.msg.shown.size(), 1);
        QCOMPARE(w.model()->rowCount(), before);
    }
};

// QTEST_MAIN is used here because these tests create and show windows.
QTEST_MAIN(TestSummaryLists)
#include "tst_summarylists.moc"
