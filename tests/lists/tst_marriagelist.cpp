/*
 * Drives the marriage register list window TFRMEVLST, its search window TFRMEVLARA, its entry
 * window TFRMEVLENME and the query helpers in lists:: against a temporary database. Each test
 * builds a Desk that writes a settings file, connects an AppCore and creates one entry and one
 * search window, which every list window it opens shares by reference. Messages go to
 * RecordingMessages: shown holds what the clerk was told, asked holds questions and answers is the
 * queue of replies. A modal window is driven by calling onModal before the key or click that opens
 * it, because that action returns only once the modal closes; the queued step runs inside the
 * modal's own event loop.
 */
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
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

using namespace evl;

namespace {

// A database with records, a connected core and the three windows the
// list works with, as the main window builds them.
struct Desk {
    // Declared first, so it is destroyed last: the windows go first, then the core, and the
    // database only after both.
    test::TempDatabase t;
    // Handed to the core's constructor; being declared earlier, it is built before the core and
    // destroyed after it.
    RecordingMessages msg;
    // Context object for onModal's timers: Qt drops a pending single-shot whose context has been
    // destroyed, so a step never outlives its Desk.
    QObject guard;
    std::unique_ptr<AppCore> core;
    std::unique_ptr<TFRMEVLENME> entry;
    std::unique_ptr<TFRMEVLARA> search;
    // A QPointer because the window can destroy itself (Esc or the exit button); the tests check
    // that through isNull().
    QPointer<TFRMEVLST> list;

    explicit Desk(const QString &workingYear)
    {
        // The settings name the working year; ok() then tells whether IBASEAC left the connection
        // open.
        core = std::make_unique<AppCore>(Settings(t.writeSettings(workingYear)), msg);
        core->IBASEAC();
        // Built once per Desk, so order, search text and picks in these windows carry over from
        // one showing of the list to the next.
        entry = std::make_unique<TFRMEVLENME>(*core);
        search = std::make_unique<TFRMEVLARA>(*core);
    }
    // When the window has already destroyed itself, data() is null and the delete does nothing.
    ~Desk() { delete list.data(); }
    // False when the temporary database failed or the core's connection did not open.
    bool ok() const { return t.ok() && core->db.isOpen(); }

    // Returns addRecords' error text, empty on success, which is why the tests compare the result
    // with QString().
    QString add(int n, int year, int firstSirano = 1) { return test::addRecords(core->db, n, year, 0, firstSirano); }
    // Runs a statement on the core's own connection, so the windows see the change; values bind to
    // the '?' marks in the order given. Returns an empty string on success, else the error text.
    QString exec(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(core->db.db());
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        return q.exec() ? QString() : errorText(q.lastError());
    }
    // The first column of the first row as a number, or -1 when the query fails or yields no row,
    // so a failure cannot pass for a count of 0.
    int count(const QString &sql)
    {
        QSqlQuery q(core->db.db());
        return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
    }
    // The year is needed because each add() call numbers SIRANO from firstSirano (1 by default),
    // so the same SIRANO appears once per year; -1 when no such record exists.
    int kaynoOf(int year, int sirano)
    {
        QSqlQuery q(core->db.db());
        q.prepare("SELECT KAYNO FROM EVLENME WHERE EXTRACT(YEAR FROM KAYTAR)=? AND SIRANO=?");
        q.addBindValue(year);
        q.addBindValue(sirano);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }
    // On failure QVERIFY2 returns only from this helper; the failure is still recorded, but the
    // calling test goes on.
    void setNames(int kayno, const QVariant &kadi, const QVariant &ksoyadi, const QVariant &eadi, const QVariant &esoyadi)
    {
        const QString e = exec("UPDATE EVLENME SET KADI=?, KSOYADI=?, EADI=?, ESOYADI=? WHERE KAYNO=?",
                               {kadi, ksoyadi, eadi, esoyadi, kayno});
        QVERIFY2(e.isEmpty(), qPrintable(e));
    }
    // The pointer is stored before show() so the destructor can delete the window. It waits until
    // the window is active so key clicks reach it; offscreen, activation may never come, so only a
    // warning is printed.
    TFRMEVLST *open()
    {
        list = new TFRMEVLST(*core, *entry, *search);
        list->show();
        list->activateWindow();
        if (!QTest::qWaitForWindowActive(list))
            qWarning("list window not active");
        return list;
    }
    // An invalid current index has row -1, which is reported as -1 instead of being read from the
    // model.
    int currentSirano() const
    {
        const int row = list->grid()->currentIndex().row();
        return row < 0 ? -1 : list->model()->row(row).sirano;
    }
};

// Runs `step` on the modal window the next action opens, once it is up;
// forgotten when `guard` dies (the end of the test that asked for it).
void onModal(QObject *guard, std::function<void(QWidget *)> step, int triesLeft = 200)
{
    // Polls every 10 ms, up to 200 times, which gives the modal about two seconds to appear. The
    // timer fires inside the nested event loop of the action that opens the modal, which is why
    // onModal has to be called before that action.
    QTimer::singleShot(10, guard, [guard, step, triesLeft] {
        QWidget *w = QApplication::activeModalWidget();
        // No modal yet: re-arm with one try fewer. Once the tries run out, step is never called
        // and the test's later checks fail instead.
        if (!w && triesLeft > 0)
            return onModal(guard, step, triesLeft - 1);
        if (!w)
            return;
        // Keys go where the clerk's would: to the modal window once it is active.
        w->activateWindow();
        // Offscreen windows may never report active; the step acts on w regardless.
        (void)QTest::qWaitForWindowActive(w);
        // step runs while the modal is open; when step closes the modal, control goes back to the
        // key click or button that opened it.
        step(w);
    });
}

// Types text key by key; unlike QTest::keyClicks it carries Turkish letters.
void typeText(QWidget *w, const QString &text)
{
    // The key code is the upper-case letter's code point, for example 'z' gives 0x5A, Qt::Key_Z;
    // the event text carries the actual letter, so ş, ı and ü arrive as typed.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

void doubleClickRow(QTableView *grid, int row)
{
    // Scroll first, so that the row's visual rectangle lies inside the viewport; otherwise the
    // click would land outside any row.
    grid->scrollTo(grid->model()->index(row, 0));
    const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
    // The view acts on a double click only on the row the button went down on.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class TestMarriageList : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before any Desk opens a connection.
    void initTestCase() { Database::prepareEnvironment(); }

    // --- queries without a window -------------------------------------

    void statements()
    {
        // The year-filtered list binds the year to :K and orders by SIRANO; each name column joins
        // first name and surname with a space.
        QCOMPARE(lists::listSql(true),
                 QStringLiteral("SELECT KAYNO,KAYTAR,KADI||' '||KSOYADI KADSOY,KDTAR,KDYER,EADI||' '||ESOYADI EADSOY,"
                                "EDTAR,EDYER,SIRANO,NTARIH,NSAAT FROM EVLENME\n"
                                "WHERE EXTRACT(YEAR FROM KAYTAR)=:K\nORDER BY SIRANO"));
        // Without a year (TÜMÜ) the statement has no filter at all.
        QVERIFY(!lists::listSql(false).contains(u"WHERE"));
        // false orders by the bride's name and true by the groom's, the same flag the search tests
        // call groom.
        QVERIFY(lists::searchSql(false).endsWith(u"\nORDER BY KADI,KSOYADI"));
        QVERIFY(lists::searchSql(true).endsWith(u"\nORDER BY EADI,ESOYADI"));
        // Zero and a negative count both give the no-wedding line.
        QCOMPARE(lists::todayText(0), QStringLiteral("Bugün Nikah Yoktur"));
        QCOMPARE(lists::todayText(-1), QStringLiteral("Bugün Nikah Yoktur"));
        QCOMPARE(lists::todayText(12), QStringLiteral("Bugün 12 Nikah Bulunmaktadır"));
    }

    // Records are added in 2021 (3), 2023 (4) and 2024 (5). A working year with no records falls
    // back to TÜMÜ: 3 + 4 + 5 = 12 rows, and the last row has the highest SIRANO, 5.
    void yearListAndWorkingYear_data()
    {
        QTest::addColumn<QString>("workingYear");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("lastSirano");
        QTest::newRow("working year has records") << "2023" << "2023" << 4 << 4;
        QTest::newRow("older year") << "2021" << "2021" << 3 << 3;
        QTest::newRow("working year without records") << "2022" << "TÜMÜ" << 12 << 5;
    }
    void yearListAndWorkingYear()
    {
        QFETCH(QString, workingYear);
        QFETCH(QString, shown);
        QFETCH(int, rows);
        QFETCH(int, lastSirano);
        Desk d(workingYear);
        QVERIFY(d.ok());
        QCOMPARE(d.add(3, 2021), QString());
        QCOMPARE(d.add(4, 2023), QString());
        QCOMPARE(d.add(5, 2024), QString());

        // Items are TÜMÜ followed by only the years that have records, newest first; selected is
        // the index of the working year, or of TÜMÜ when that year has none.
        const lists::YearList y = lists::yearList(d.core->db.db(), workingYear);
        QCOMPARE(y.items, (QStringList{"TÜMÜ", "2024", "2023", "2021"}));
        QCOMPARE(y.items.value(y.selected), shown);

        TFRMEVLST *list = d.open();
        QCOMPARE(list->windowTitle(), QStringLiteral("EVLENDİRME BİLGİ GİRİŞ İŞLEMLERİ"));
        QVERIFY(list->loaded);
        QCOMPARE(list->yearBox()->count(), 4);
        QCOMPARE(list->yearBox()->currentText(), shown);
        QCOMPARE(list->model()->rowCount(), rows);
        // The cursor stands on the highest number.
        QCOMPARE(list->grid()->currentIndex().row(), rows - 1);
        QCOMPARE(d.currentSirano(), lastSirano);
        QVERIFY(d.msg.all().isEmpty());
    }

    // The year list steps through the index instead of reading every row:
    // it must give what the plain DISTINCT gives, whatever the dates.
    void yearListMatchesEveryRowRead_data()
    {
        // An empty string stands for a NULL KAYTAR; year 0001 and year 9999 test both ends of the
        // date range.
        QTest::addColumn<QStringList>("dates");
        QTest::newRow("empty register") << QStringList{};
        QTest::newRow("only records without a date") << QStringList{"", ""};
        QTest::newRow("year edges and gaps") << QStringList{"2019-12-31", "2020-01-01", "2020-12-31", "2023-06-15", "", "2023-01-01"};
        QTest::newRow("leap day and one record a year") << QStringList{"2024-02-29", "2025-03-01", "1999-07-07"};
        QTest::newRow("the last year a date holds") << QStringList{"9999-12-31", "9999-01-01", "2024-05-05", "0001-01-01"};
    }
    void yearListMatchesEveryRowRead()
    {
        QFETCH(QStringList, dates);
        Desk d("2024");
        QVERIFY(d.ok());
        // Every row gets SIRANO 1, since only KAYTAR decides the year list.
        int kayno = 1;
        for (const QString &date : dates)
            QCOMPARE(d.exec("INSERT INTO EVLENME (KAYNO,SIRANO,KAYTAR) VALUES (?,?,?)",
                            {kayno++, 1, date.isEmpty() ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(QDate::fromString(date, Qt::ISODate))}),
                     QString());
        QStringList expected{"TÜMÜ"};
        QSqlQuery q(d.core->db.db());
        // The reference reads every row; NULL years are skipped below because undated records add
        // no year to the list.
        QVERIFY(q.exec("SELECT DISTINCT EXTRACT(YEAR FROM KAYTAR) YIL FROM EVLENME\nORDER BY YIL DESC"));
        while (q.next())
            if (!q.isNull(0))
                expected << q.value(0).toString();
        const lists::YearList y = lists::yearList(d.core->db.db(), "2024");
        QCOMPARE(y.error, QString());
        QCOMPARE(y.items, expected);
        // The selection falls back to TÜMÜ when no record is dated 2024.
        QCOMPARE(y.items.value(y.selected), expected.contains("2024") ? QStringLiteral("2024") : QStringLiteral("TÜMÜ"));
    }

    // A register longer than the first fetch: the grid shows its first
    // rows at once, the rest follow between window events, and the cursor
    // still ends on the highest number; the search and the return to a
    // record see every row.
    void registerLongerThanOneFetch()
    {
        Desk d("2024");
        QVERIFY(d.ok());
        // rows - 10 = 2 * kFirstRows + 335, which is larger than kFirstRows, so the ZÜLAL record
        // lies beyond the first fetch.
        const int rows = MarriageListModel::kFirstRows * 2 + 345;
        QCOMPARE(d.add(rows, 2024), QString());
        const int late = d.kaynoOf(2024, rows - 10);
        d.setNames(late, "ZÜLAL", "ZORLU", "ZEKİ", "ZORLU");
        // Only SIRANO rows-2, rows-1 and rows get today's date, so the today line must show 3.
        QCOMPARE(d.exec("UPDATE EVLENME SET NTARIH=CURRENT_DATE WHERE SIRANO>?", {rows - 3}), QString());

        // Slices as small as a slow desk's, so that several follow each other.
        TFRMEVLST *list = new TFRMEVLST(*d.core, *d.entry, *d.search);
        d.list = list;
        // Set before show(), because showing is what starts the load.
        list->model()->setSliceMs(0);
        list->show();
        // The first fetch arrives at once when the window is shown, before any event is processed.
        QVERIFY(list->model()->rowCount() >= MarriageListModel::kFirstRows);
        // The remaining slices come only while events are processed, so the check waits for them.
        QTRY_VERIFY(list->model()->isComplete());
        QCOMPARE(list->model()->rowCount(), rows);
        // The cursor moves to the last row only after the final slice, so this check waits as
        // well.
        QTRY_COMPARE(list->grid()->currentIndex().row(), rows - 1);
        QCOMPARE(d.currentSirano(), rows);
        QVERIFY(list->findChild<QLineEdit *>("Edit1")->text().contains(u'3'));

        // Reopened and asked for a record before the rest has arrived.
        list->SORGULA();
        QVERIFY(!list->model()->isComplete());
        QCOMPARE(list->model()->rowCount(), MarriageListModel::kFirstRows);
        QCOMPARE(list->grid()->currentIndex().row(), 0);
        QVERIFY(list->locate(late));
        QCOMPARE(list->model()->rowCount(), rows);
        QCOMPARE(list->currentKayno(), late);

        // The search's own query: typing is not held up while the rest of
        // the register arrives; the name near its end is found when its row
        // is here, and a name nobody has leaves the cursor there.
        d.search->brideOrder()->setChecked(true);
        d.search->model()->setSliceMs(0);
        d.search->show();
        QTRY_VERIFY(d.search->model()->rowCount() > 0);
        typeText(d.search->searchBox(), "zül");
        // Right after typing, either every row is in or the search is still waiting for rows;
        // typing never waits for the fetch.
        QVERIFY(d.search->model()->isComplete() || d.search->searchPending());
        QTRY_COMPARE(d.search->model()->row(d.search->grid()->currentIndex().row()).kadsoy, QStringLiteral("ZÜLAL ZORLU"));
        QVERIFY(!d.search->searchPending());
        // "zülq" matches no name, and the search is no longer pending once every row is in.
        typeText(d.search->searchBox(), "q");
        QTRY_VERIFY(d.search->model()->isComplete());
        QVERIFY(!d.search->searchPending());
        QCOMPARE(d.search->model()->row(d.search->grid()->currentIndex().row()).kadsoy, QStringLiteral("ZÜLAL ZORLU"));
        // reject() closes the shared search window so the Desk ends with no modal open.
        d.search->reject();
        QVERIFY(d.msg.all().isEmpty());
    }

    void columnsAndCells()
    {
        Desk d("2024");
        QVERIFY(d.ok());
        QCOMPARE(d.add(2, 2024), QString());
        const int k = d.kaynoOf(2024, 2);
        // Turkish capitals in every text column check that they reach the cells unchanged; the
        // record is SIRANO 2, which is row index 1.
        QCOMPARE(d.exec("UPDATE EVLENME SET KAYTAR='2024-03-05', KDTAR='1999-12-31', KDYER='ÇORUM', EDTAR='1998-01-02',"
                        " EDYER='İZMİR', KADI='ŞULE', KSOYADI='IŞIK', EADI='İLHAN', ESOYADI='ÖZ' WHERE KAYNO=?", {k}),
                 QString());
        TFRMEVLST *list = d.open();
        // Ten columns; the untitled columns 2 and 6 are separators, painted with separatorColor.
        const QStringList titles{"S.No", "Kayıt Tarihi", "", "Kadının Adı ve Soyadı", "Doğum Yeri", "D.Tarihi",
                                 "", "Erkeğin Adı ve Soyadı", "Doğum Yeri", "D.Tarihi"};
        auto *m = list->model();
        QCOMPARE(m->columnCount(), titles.size());
        for (int c = 0; c < titles.size(); ++c)
            QCOMPARE(m->headerData(c, Qt::Horizontal).toString(), titles[c]);
        // Dates show as dd.MM.yyyy, for example 2024-03-05 becomes 05.03.2024, and birth place
        // comes before birth date.
        const QStringList cells{"2", "05.03.2024", "", "ŞULE IŞIK", "ÇORUM", "31.12.1999", "", "İLHAN ÖZ", "İZMİR", "02.01.1998"};
        for (int c = 0; c < cells.size(); ++c)
            QCOMPARE(m->index(1, c).data().toString(), cells[c]);
        for (int c : {2, 6})
            QCOMPARE(m->index(0, c).data(Qt::BackgroundRole).value<QColor>(), MarriageListModel::separatorColor());
        // Column 5, the bride's birth date, is centred.
        QCOMPARE(m->index(0, 5).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        QVERIFY(!(m->flags(m->index(0, 3)) & Qt::ItemIsEditable));
        QCOMPARE(list->grid()->selectionBehavior(), QAbstractItemView::SelectRows);
        // Buttons show their keys; the refresh button only its hint.
        QCOMPARE(list->newButton()->text(), QStringLiteral("F2-Yeni Giriş"));
        QCOMPARE(list->searchButton()->text(), QStringLiteral("F3-Ara"));
        QCOMPARE(list->changeButton()->text(), QStringLiteral("F4-Değiş"));
        QCOMPARE(list->deleteButton()->text(), QStringLiteral("F10-Sil"));
        QCOMPARE(list->exitButton()->text(), QStringLiteral("ESC-Çıkış"));
        QVERIFY(list->refreshButton()->text().isEmpty());
        QCOMPARE(list->refreshButton()->toolTip(), QStringLiteral("Listeyi Güncelle"));
    }

    // --- the year chooser typed by hand ---------------------------------

    void typedYear()
    {
        Desk d("2024");
        QVERIFY(d.ok());
        QCOMPARE(d.add(3, 2023), QString());
        QCOMPARE(d.add(5, 2024), QString());
        TFRMEVLST *list = d.open();
        // The working year 2024 has 5 records.
        QCOMPARE(list->model()->rowCount(), 5);

        // Only the first four characters count.
        list->yearBox()->setEditText(QStringLiteral("2023 yılı"));
        QCOMPARE(list->model()->rowCount(), 3);
        QCOMPARE(d.currentSirano(), 3);
        list->yearBox()->setEditText(QStringLiteral("TÜMÜ"));
        // TÜMÜ shows both years: 3 + 5 = 8.
        QCOMPARE(list->model()->rowCount(), 8);
        // A year nobody registered in: an empty list, no error.
        list->yearBox()->setEditText(QStringLiteral("1990"));
        QCOMPARE(list->model()->rowCount(), 0);
        QVERIFY(d.msg.shown.isEmpty());

        // Typed key by key the list follows the text.
        list->yearBox()->lineEdit()->selectAll();
        typeText(list->yearBox()->lineEdit(), QStringLiteral("2023"));
        QCOMPARE(list->yearBox()->currentText(), QStringLiteral("2023"));
        QCOMPARE(list->model()->rowCount(), 3);

        // Not a number: the server refuses and its text reaches the clerk.
        d.msg.clear();
        // The text goes to the server as the year, and the server's conversion error is shown once
        // while the list stays empty.
        list->yearBox()->setEditText(QStringLiteral("abcd"));
        QCOMPARE(d.msg.shown.size(), 1);
        QVERIFY2(d.msg.shown[0].contains(u"conversion", Qt::CaseInsensitive), qPrintable(d.msg.shown[0]));
        QCOMPARE(list->model()->rowCount(), 0);
    }

    // --- today's weddings -------------------------------------------------

    void todayCount()
    {
        Desk d("2024");
        QVERIFY(d.ok());
        QCOMPARE(d.add(6, 2024), QString());
        const QDate today = QDate::currentDate();
        // Before any NTARIH is set, no wedding counts for today.
        QCOMPARE(lists::todayCount(d.core->db.db(), QDateTime(today, QTime(23, 59)), nullptr), 0);
        TFRMEVLST *list = d.open();
        QCOMPARE(list->todayLine()->text(), QStringLiteral("Bugün Nikah Yoktur"));

        // SIRANO 2, 4 and 5 are today and 6 is tomorrow. A count taken at 00:01 still finds all 3,
        // so only the day counts, not the time of day.
        QCOMPARE(d.exec("UPDATE EVLENME SET NTARIH=? WHERE SIRANO IN (2,4,5)", {today}), QString());
        QCOMPARE(d.exec("UPDATE EVLENME SET NTARIH=? WHERE SIRANO=6", {today.addDays(1)}), QString());
        QCOMPARE(lists::todayCount(d.core->db.db(), QDateTime(today, QTime(0, 1)), nullptr), 3);
        list->refreshButton()->click();
        QCOMPARE(list->todayLine()->text(), QStringLiteral("Bugün 3 Nikah Bulunmaktadır"));
        // The window asks its own clock which day it is.
        list->now = [today] { return QDateTime(today.addDays(1), QTime(9, 0)); };
        list->refreshButton()->click();
        QCOMPARE(list->todayLine()->text(), QStringLiteral("Bugün 1 Nikah Bulunmaktadır"));
    }

    // --- entry screen hand-over -------------------------------------------

    void newRecordReturnsToLastRow()
    {
        // A new record is registered today, numbered in the working year.
        const int year = QDate::currentDate().year();
        Desk d(QString::number(year));
        QVERIFY(d.ok());
        QCOMPARE(d.add(4, year), QString());
        TFRMEVLST *list = d.open();
        list->grid()->setCurrentIndex(list->model()->index(0, 0));
        // Left over from an earlier showing: the list must ask for a fresh start.
        d.entry->mode = 2;
        d.entry->loaded = true;
        d.entry->freshInit = false;
        // Captured inside the step, while the entry window is up: the mode the list handed over
        // and whether the modal was that window.
        int handedMode = 0;
        bool entryWasUp = false;
        onModal(&d.guard, [&](QWidget *w) {
            entryWasUp = w == d.entry.get();
            handedMode = d.entry->mode;
            // The step fills the names through the core's shared dataset and presses F5; Esc goes
            // only to a window that is still visible, so no stray key reaches whatever lies below.
            Dataset &ev = d.core->dm.IBEVLENME;
            ev.setValue("ESOYADI", QStringLiteral("DAMAT"));
            ev.setValue("EADI", QStringLiteral("YENİ"));
            ev.setValue("KSOYADI", QStringLiteral("GELİN"));
            ev.setValue("KADI", QStringLiteral("YENİ"));
            QTest::keyClick(w, Qt::Key_F5);
            if (w->isVisible())
                QTest::keyClick(w, Qt::Key_Escape);
        });
        // F2 opens the entry modally, so this call returns only after the step has closed it.
        QTest::keyClick(list->grid(), Qt::Key_F2);
        QVERIFY(entryWasUp);
        QCOMPARE(handedMode, 1);
        QVERIFY(!d.entry->isVisible());
        QCOMPARE(d.msg.shown, QStringList());
        // After 4 records the new one becomes SIRANO 5; the list reloads to 5 rows with the cursor
        // on it, and its bride column joins KADI and KSOYADI into "YENİ GELİN".
        QCOMPARE(d.count("SELECT COUNT(*) FROM EVLENME WHERE ESOYADI='DAMAT' AND SIRANO=5"), 1);
        QCOMPARE(list->model()->rowCount(), 5);
        QCOMPARE(d.currentSirano(), 5);
        QCOMPARE(list->model()->row(4).kadsoy, QStringLiteral("YENİ GELİN"));
    }

    // Moving the record to 2019 takes it out of the 2024 list; the 6 rows left keep the cursor on
    // the last row, SIRANO 7.
    void changeReturnsToRecord_data()
    {
        QTest::addColumn<bool>("byDoubleClick");
        QTest::addColumn<bool>("moveToOtherYear");
        QTest::addColumn<int>("expectedSirano");
        QTest::newRow("F4") << false << false << 3;
        QTest::newRow("double click") << true << false << 3;
        QTest::newRow("record left the year") << false << true << 7;
    }
    void changeReturnsToRecord()
    {
        QFETCH(bool, byDoubleClick);
        QFETCH(bool, moveToOtherYear);
        QFETCH(int, expectedSirano);
        Desk d("2024");
        QVERIFY(d.ok());
        QCOMPARE(d.add(7, 2024), QString());
        const int k3 = d.kaynoOf(2024, 3);
        TFRMEVLST *list = d.open();
        // Row index 2 holds SIRANO 3.
        list->grid()->setCurrentIndex(list->model()->index(2, 0));
        QCOMPARE(list->currentKayno(), k3);
        d.entry->loaded = true;
        d.entry->freshInit = false;
        int handedMode = 0, handedNo = -1, openedKayno = -1;
        onModal(&d.guard, [&](QWidget *w) {
            handedMode = d.entry->mode;
            handedNo = d.entry->recordNo;
            Dataset &ev = d.core->dm.IBEVLENME;
            openedKayno = ev.value("KAYNO").toInt();
            if (moveToOtherYear)
                ev.setValue("KAYTAR", QDate(2019, 1, 1));
            else
                ev.setValue("EADI", QStringLiteral("DEĞİŞEN"));
            QTest::keyClick(w, Qt::Key_F5);
            if (w->isVisible())
                QTest::keyClick(w, Qt::Key_Escape);
        });
        if (byDoubleClick)
            doubleClickRow(list->grid(), 2);
        else
            QTest::keyClick(list->grid(), Qt::Key_F4);
        // Mode 2 opens an existing record; its number reaches the entry window and the loaded
        // dataset, and also the search window's selectedRecordNo.
        QCOMPARE(handedMode, 2);
        QCOMPARE(handedNo, k3);
        QCOMPARE(openedKayno, k3);
        QCOMPARE(d.search->selectedRecordNo, k3);
        QCOMPARE(d.msg.shown, QStringList());
        // The change is saved and the list reloaded, so a record moved to 2019 no longer counts
        // among the 2024 rows.
        QCOMPARE(list->model()->rowCount(), moveToOtherYear ? 6 : 7);
        // The reload put the cursor on the last row; it comes back to the record.
        QCOMPARE(d.currentSirano(), expectedSirano);
        if (!moveToOtherYear) {
            QCOMPARE(list->currentKayno(), k3);
            QCOMPARE(list->model()->row(2).eadsoy.section(u' ', 0, 0), QStringLiteral("DEĞİŞEN"));
        }
    }

    void emptyList()
    {
        Desk d("2024");
        QVERIFY(d.ok());
        QCOMPARE(d.add(2, 2023), QString());
        TFRMEVLST *list = d.open();
        // 2024 has no records here; on an empty list the current number is 0.
        list->yearBox()->setEditText(QStringLiteral("2024"));
        QCOMPARE(list->model()->rowCount(), 0);
        QCOMPARE(list->currentKayno(), 0);
        // The entry screen gets number 0, says so and closes by itself.
        list->changeButton()->click();
        QCOMPARE(d.entry->recordNo, 0);
        QCOMPARE(d.entry->mode, 2);
        QVERIFY(!d.entry->isVisible());
        QCOMPARE(d.msg.shown.size(), 1);
        QCOMPARE(list->model()->rowCount(), 0);
        d.msg.clear();
        // A Yes is queued, yet with no row the only effect is the question; nothing is deleted and
        // both counts stay at 2.
        d.msg.answers.push_back(true);
        list->deleteButton()->click();
        QCOMPARE(d.msg.asked.size(), 1);
        QCOMPARE(d.count("SELECT COUNT(*) FROM EVLENME"), 2);
        QCOMPARE(d.count("SELECT COUNT(*) FROM IKAMET"), 2);
    }

    // --- delete --------------------------------------------------------------

    void deleteRecord_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("answered No") << false;
        QTest::newRow("answered Yes") << true;
    }
    void deleteRecord()
    {
        QFETCH(bool, answer);
        Desk d("2024");
        QVERIFY(d.ok());
        QCOMPARE(d.add(3, 2024), QString());
        const int k = d.kaynoOf(2024, 2);
        // The loop below expects one row per table for a record that is kept, and these extra
        // ADRES and KISI rows must go as well.
        QCOMPARE(d.exec("INSERT INTO ADRES (KAYNO) VALUES (?)", {k}), QString());
        QCOMPARE(d.exec("INSERT INTO KISI (KAYNO,HARNO,ADI) VALUES (?,1,'AHMET')", {k}), QString());
        QCOMPARE(d.exec("INSERT INTO KISI (KAYNO,HARNO,ADI) VALUES (?,2,'AYŞE')", {k}), QString());
        TFRMEVLST *list = d.open();
        // Row index 1 is SIRANO 2, the record k.
        list->grid()->setCurrentIndex(list->model()->index(1, 0));
        d.msg.answers.push_back(answer);
        // The answer comes from the queue; the question text is checked word for word.
        QTest::keyClick(list->grid(), Qt::Key_F10);
        QCOMPARE(d.msg.asked,
                 QStringList{"DİKKAT! Evlenme İçin Girmiş Olduğunuz Bilgiler Silinecektir.Onaylıyormusunuz?"});
        QVERIFY(d.msg.shown.isEmpty());
        // With No everything stays: one row per table, and two KISI rows.
        const int left = answer ? 0 : 1;
        for (const char *table : {"EVLENME", "BEYAN", "IKAMET", "MERNIS", "ISTAT", "ADRES"})
            QCOMPARE(d.count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KAYNO=%2").arg(table).arg(k)), left);
        QCOMPARE(d.count(QStringLiteral("SELECT COUNT(*) FROM KISI WHERE KAYNO=%1").arg(k)), 2 * left);
        // With Yes two records remain and the list reloads to two rows; rowOfKayno returns a
        // negative value for a record it no longer holds.
        QCOMPARE(d.count("SELECT COUNT(*) FROM EVLENME"), 2 + left);
        QCOMPARE(list->model()->rowCount(), 2 + left);
        QCOMPARE(list->model()->rowOfKayno(k) >= 0, !answer);
    }

    // After a reconnection to another database the old rows are never acted
    // on: the record with that number there belongs to another couple.
    void reconnectionReloadsBeforeActing_data()
    {
        QTest::addColumn<bool>("told");
        QTest::newRow("list told by the main window") << true;
        QTest::newRow("list not told") << false;
    }
    void reconnectionReloadsBeforeActing()
    {
        QFETCH(bool, told);
        Desk d("2024");
        QVERIFY(d.ok());
        QCOMPARE(d.add(3, 2024), QString());
        test::TempDatabase other;
        QVERIFY(other.ok());
        QCOMPARE(test::addRecords(other.db(), 2, 2024), QString());
        TFRMEVLST *list = d.open();
        QCOMPARE(list->model()->rowCount(), 3);
        // A KAYNO read from the first database; the other database has a record with that number
        // too.
        const int k = list->model()->kaynoAt(0);
        // The core's connection now points at the other database while the list still holds rows
        // from the first.
        QVERIFY(d.core->db.openPath(other.file()));
        if (told)
            QVERIFY(QMetaObject::invokeMethod(list, "connectionChanged"));
        if (told)
            QCOMPARE(list->model()->rowCount(), 2);
        list->grid()->setCurrentIndex(list->model()->index(0, 0));
        // Two Yes answers are queued, but at most one question is expected.
        d.msg.answers = {true, true};
        QTest::keyClick(list->grid(), Qt::Key_F10);
        // Without being told, the list refuses the delete, reloads and says so, and record k in
        // the other database is still there.
        if (!told) {
            // The stale rows are replaced and nothing is deleted.
            QCOMPARE(d.msg.shown, QStringList{QString::fromUtf8(kListReloaded)});
            QVERIFY(d.msg.asked.isEmpty());
            QCOMPARE(list->model()->rowCount(), 2);
            QSqlQuery q(other.db().db());
            QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM EVLENME WHERE KAYNO=%1").arg(k)) && q.next());
            QCOMPARE(q.value(0).toInt(), 1);
        } else {
            // Rows read from the current connection are deleted as usual.
            QCOMPARE(d.msg.asked.size(), 1);
            QCOMPARE(list->model()->rowCount(), 1);
        }
    }

    // --- search ----------------------------------------------------------------

    void searchOrdersAndTurkishCase_data()
    {
        QTest::addColumn<bool>("groom");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found"); // empty: the cursor stays
        QTest::newRow("bride ş") << false << "şule" << "ŞULE IŞIK";
        QTest::newRow("bride dotless ı") << false << "ılgaz" << "ILGAZ KOÇ";
        QTest::newRow("bride dotted i") << false << "istanbul" << "İSTANBUL ÖZ";
        QTest::newRow("bride whole name") << false << "şule ı" << "ŞULE IŞIK";
        // The cursor stays where the longest matching prefix put it.
        QTest::newRow("bride no match stays") << false << "zzz" << "ZEHRA ZOR";
        QTest::newRow("bride ilgaz typed with i") << false << "ilgaz" << "ILGAZ KOÇ";
        QTest::newRow("groom ışık") << true << "ışık" << "IŞIK ÇETİN";
        QTest::newRow("groom işık typed with i") << true << "işık" << "IŞIK ÇETİN";
        // No bride's name begins with a plain S, only with Ş, so the cursor stays on row 4.
        QTest::newRow("bride s is not ş") << false << "s" << "";
        QTest::newRow("groom ö") << true << "öm" << "ÖMER ŞAHİN";
        // AHMET's surname is NULL, and in SQL joining text with NULL gives NULL, so the groom cell
        // is empty and cannot be found.
        QTest::newRow("groom never finds NULL") << true << "ahmet" << "";
    }
    void searchOrdersAndTurkishCase()
    {
        QFETCH(bool, groom);
        QFETCH(QString, typed);
        QFETCH(QString, found);
        Desk d("2024");
        QVERIFY(d.ok());
        QCOMPARE(d.add(5, 2024), QString());
        const int k1 = d.kaynoOf(2024, 1), k2 = d.kaynoOf(2024, 2), k3 = d.kaynoOf(2024, 3), k4 = d.kaynoOf(2024, 4),
                  k5 = d.kaynoOf(2024, 5);
        d.setNames(k1, "ŞULE", "IŞIK", "ÖMER", "ŞAHİN");
        d.setNames(k2, "ILGAZ", "KOÇ", "IŞIK", "ÇETİN");
        // A QVariant with a type but no value binds as NULL.
        d.setNames(k3, "İSTANBUL", "ÖZ", "AHMET", QVariant(QMetaType::fromType<QString>()));
        d.setNames(k4, "ASLI", "ARAS", "CEM", "ÇAKIR");
        d.setNames(k5, "ZEHRA", "ZOR", "ZEKİ", "ZOR");
        TFRMEVLARA &s = *d.search;
        (groom ? s.groomOrder() : s.brideOrder())->setChecked(true);
        s.show();
        QTRY_COMPARE(s.model()->rowCount(), 5);
        QCOMPARE(s.windowTitle(), QStringLiteral("EVLENME ARAMA"));
        // In the search grid the bride's name is column 2 and the groom's is column 4.
        const int nameCol = groom ? 4 : 2;
        // The rows come in the chosen name order; the cursor starts on the first.
        QCOMPARE(s.grid()->currentIndex().row(), 0);
        // A name with a NULL part shows as an empty cell (first in the groom's order).
        const QString first = s.model()->index(0, nameCol).data().toString();
        QCOMPARE(first, groom ? QString() : QStringLiteral("ASLI ARAS"));
        // Start from the last row so that "stays" is distinguishable.
        s.grid()->setCurrentIndex(s.model()->index(4, 0));
        s.searchBox()->clear();
        // Set again after the clear, so the typed search starts from row 4 whatever the clear did
        // to the cursor.
        s.grid()->setCurrentIndex(s.model()->index(4, 0));
        typeText(s.searchBox(), typed);
        const QString at = s.model()->index(s.grid()->currentIndex().row(), nameCol).data().toString();
        // An empty found means the cursor should still be on row 4's name.
        QCOMPARE(at, found.isEmpty() ? s.model()->index(4, nameCol).data().toString() : found);
        s.reject();
        s.searchBox()->clear();
        QVERIFY(d.msg.all().isEmpty());
    }

    void searchSwitchesOrderAndSearchesAtOnce()
    {
        Desk d("2024");
        QVERIFY(d.ok());
        QCOMPARE(d.add(3, 2024), QString());
        d.setNames(d.kaynoOf(2024, 1), "BANU", "TAŞ", "CAN", "ER");
        d.setNames(d.kaynoOf(2024, 2), "CANAN", "AK", "DENİZ", "UZ");
        d.setNames(d.kaynoOf(2024, 3), "DİLEK", "SU", "BORA", "AL");
        TFRMEVLARA &s = *d.search;
        s.brideOrder()->setChecked(true);
        s.show();
        // "d" in the bride's order lands on DİLEK SU.
        typeText(s.searchBox(), "d");
        QCOMPARE(s.model()->index(s.grid()->currentIndex().row(), 2).data().toString(), QStringLiteral("DİLEK SU"));
        // Switching order re-sorts (grooms BORA, CAN, DENİZ) and searches the same text again,
        // which lands on DENİZ UZ.
        s.groomOrder()->click();
        // Re-sorted by the groom's name, and the same text found among the grooms.
        QCOMPARE(s.model()->index(0, 4).data().toString(), QStringLiteral("BORA AL"));
        QCOMPARE(s.model()->index(s.grid()->currentIndex().row(), 4).data().toString(), QStringLiteral("DENİZ UZ"));
        QCOMPARE(s.searchBox()->text(), QStringLiteral("d"));
        s.reject();
        // The next showing keeps the order and the text, starting on the first row.
        s.show();
        QVERIFY(s.groomOrder()->isChecked());
        QCOMPARE(s.searchBox()->text(), QStringLiteral("d"));
        QCOMPARE(s.grid()->currentIndex().row(), 0);
        s.reject();
        QCOMPARE(s.model()->rowCount(), 0);
    }

    void pickMovesListCursor()
    {
        Desk d("2024");
        QVERIFY(d.ok());
        QCOMPARE(d.add(6, 2024), QString());
        const int k2 = d.kaynoOf(2024, 2);
        d.setNames(k2, "NAZLI", "GÜNEŞ", "UĞUR", "TEK");
        TFRMEVLST *list = d.open();
        QCOMPARE(d.currentSirano(), 6);

        // The modal must be the shared search window; "nazl" reaches NAZLI GÜNEŞ and a double
        // click picks it.
        onModal(&d.guard, [&](QWidget *w) {
            QCOMPARE(w, d.search.get());
            typeText(d.search->searchBox(), "nazl");
            doubleClickRow(d.search->grid(), d.search->grid()->currentIndex().row());
        });
        QTest::keyClick(list->grid(), Qt::Key_F3);
        QVERIFY(d.search->picked);
        QCOMPARE(d.search->selectedRecordNo, k2);
        QCOMPARE(list->currentKayno(), k2);
        QVERIFY(!d.search->isVisible());

        // A showing closed by its frame reports no pick.
        list->grid()->setCurrentIndex(list->model()->index(5, 0));
        // Closed by its frame: no pick, and the list cursor stays on row 5, SIRANO 6.
        onModal(&d.guard, [&](QWidget *w) { w->close(); });
        list->searchButton()->click();
        QVERIFY(!d.search->picked);
        QCOMPARE(d.currentSirano(), 6);

        // An earlier pick does not count for a later showing left by Esc.
        list->grid()->setCurrentIndex(list->model()->index(4, 0));
        // Left by Esc: the earlier pick is cleared and the cursor stays on row 4, SIRANO 5.
        onModal(&d.guard, [&](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
        list->searchButton()->click();
        QVERIFY(!d.search->picked);
        QCOMPARE(d.currentSirano(), 5);
    }

    // --- life of the window -------------------------------------------------------

    void frameCloseAndExit()
    {
        Desk d("2023");
        QVERIFY(d.ok());
        QCOMPARE(d.add(2, 2023), QString());
        QCOMPARE(d.add(3, 2024), QString());
        TFRMEVLST *list = d.open();
        // Index 1 of TÜMÜ, 2024, 2023.
        list->yearBox()->setCurrentIndex(1); // 2024
        QCOMPARE(list->model()->rowCount(), 3);
        // A close by the frame drops the rows and clears loaded, but the window itself stays
        // alive.
        list->close();
        QVERIFY(!list->loaded);
        QCOMPARE(list->model()->rowCount(), 0);
        QVERIFY(d.list); // the frame's close keeps the window
        // Brought back, it loads again on the working year.
        list->showNormal();
        QVERIFY(list->loaded);
        QCOMPARE(list->yearBox()->currentText(), QStringLiteral("2023"));
        QCOMPARE(list->model()->rowCount(), 2);

        list->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(list));
        // Esc destroys the window only after the key event returns, so the check waits.
        QTest::keyClick(list->grid(), Qt::Key_Escape);
        QTRY_VERIFY(d.list.isNull());
    }

    void insideTheMainWindowsArea()
    {
        Desk d("2024");
        QVERIFY(d.ok());
        QCOMPARE(d.add(3, 2024), QString());
        // A main window with an MDI area, as the program's own main window hosts the list.
        QMainWindow main;
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.resize(1200, 800);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        d.list = new TFRMEVLST(*d.core, *d.entry, *d.search);
        QPointer<QMdiSubWindow> sub = area->addSubWindow(d.list);
        sub->show();
        QTRY_VERIFY(d.list->loaded);
        // The list's subwindow must open at (10, 15).
        QCOMPARE(sub->pos(), QPoint(10, 15));
        QCOMPARE(sub->windowTitle(), QStringLiteral("EVLENDİRME BİLGİ GİRİŞ İŞLEMLERİ"));
        QCOMPARE(d.list->model()->rowCount(), 3);

        // The frame's close: the child goes down to an icon and forgets its rows.
        sub->close();
        QVERIFY(sub);
        QVERIFY(sub->isMinimized());
        QVERIFY(!d.list->loaded);
        QCOMPARE(d.list->model()->rowCount(), 0);
        // A record added while the window is an icon shows up after the restore, because the rows
        // are read afresh: 4 instead of 3.
        QCOMPARE(d.add(1, 2024, 4), QString());
        sub->showNormal();
        area->setActiveSubWindow(sub);
        QTRY_VERIFY(d.list->loaded);
        QCOMPARE(d.list->model()->rowCount(), 4);

        // "ESC-Çıkış" destroys the child with its frame.
        d.list->exitButton()->click();
        // The frame is destroyed later in the event loop, so the check waits; the list goes with
        // it.
        QTRY_VERIFY(sub.isNull());
        QVERIFY(d.list.isNull());
        QVERIFY(area->subWindowList().isEmpty());
    }
};

QTEST_MAIN(TestMarriageList)
#include "tst_marriagelist.moc"
