#include "AppCore.h"
#include "Database.h"
#include "MarriageRecord.h"
#include "Messages.h"
#include "Schema.h"
#include "TFRMADRES.h"
#include "TFRMEVLENME.h"
#include "TestSupport.h"
#include <QLineEdit>
#include <QTabWidget>
#include <QSqlQuery>
#include <QtTest>

using namespace evl;

namespace {
// A desk connected to the test server through its settings file.
struct ServerDesk {
    RecordingMessages msg;
    AppCore core;
    explicit ServerDesk(const QString &ini) : core(Settings(ini), msg)
    {
        core.IBASEAC();
        core.TANIMOKU();
    }
};

// The entry screen on a new record, as F2 on the list opens it.
void openNewRecord(TFRMEVLENME &s)
{
    s.mode = 1;
    s.freshInit = true;
    s.loaded = false;
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    QVERIFY(s.loaded);
}
} // namespace

// The server goes away under an open entry screen and comes back: the clerk
// is told in Turkish, may connect again, and saves what was typed, once.
class TestLostConnection : public QObject {
    Q_OBJECT
    std::unique_ptr<test::FirebirdServer> server;
    QString dir, otherDir;
    QTemporaryDir tmp;

    QString writeIni(const QString &name, const QString &yol) { return server->writeSettings(tmp.filePath(name), yol); }

    // The couple's four names typed on the entry screen.
    static void typeNames(TFRMEVLENME &s, const QStringList &names)
    {
        const QStringList cols{"ESOYADI", "EADI", "KSOYADI", "KADI"};
        for (int i = 0; i < cols.size(); ++i)
            type(s, cols[i], names[i]);
    }

    static void type(TFRMEVLENME &s, const QString &column, const QString &text)
    {
        auto *e = qobject_cast<QLineEdit *>(s.field("EVLENME." + column));
        QVERIFY(e);
        e->setFocus();
        e->selectAll();
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    int rows(Database &db, const QString &table, int kayno)
    {
        QSqlQuery q(db.db());
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KAYNO=:K").arg(table));
        q.bindValue(":K", kayno);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }

private slots:
    void initTestCase()
    {
        Database::prepareEnvironment();
        server = std::make_unique<test::FirebirdServer>();
        QVERIFY2(server->ok(), qPrintable(server->error()));
        dir = server->dataDir() + "/DATA";
        QCOMPARE(createDatabase(dir), QString());
        otherDir = server->dataDir() + "/BASKA";
        QCOMPARE(createDatabase(otherDir), QString());
    }
    void cleanupTestCase() { server.reset(); }

    void entryScreenSurvivesTheServerRestart()
    {
        ServerDesk desk(writeIni("desk.ini", dir));
        AppCore &core = desk.core;
        RecordingMessages &msg = desk.msg;
        QVERIFY2(!core.session.ConnectFailed, qPrintable(core.db.lastError()));
        TFRMEVLENME s(core);
        openNewRecord(s);
        const int kayno = s.record().kayno();
        typeNames(s, {"KORKMAZ", "ÇETİN", "ŞEN", "İLAYDA"});

        server->stop();
        // Asked to connect again while the server is still away: refused,
        // the screen stays with what was typed.
        msg.answers = {true};
        QTest::keyClick(&s, Qt::Key_F5);
        QVERIFY(s.isVisible());
        QCOMPARE(msg.asked.size(), 1);
        QVERIFY2(msg.asked[0].startsWith(QString::fromUtf8(kConnectionLost)), qPrintable(msg.asked[0]));
        for (const QString &m : msg.all())
            QVERIFY2(!m.contains("connection", Qt::CaseInsensitive) && !m.contains("network", Qt::CaseInsensitive),
                     qPrintable(m));
        QCOMPARE(qobject_cast<QLineEdit *>(s.field("EVLENME.KADI"))->text(), QStringLiteral("İLAYDA"));
        QCOMPARE(core.dm.IBEVLENME.value("ESOYADI").toString(), QStringLiteral("KORKMAZ"));

        QVERIFY2(server->start(), qPrintable(server->error()));
        msg.clear();
        msg.answers = {true};
        QTest::keyClick(&s, Qt::Key_F5);
        QVERIFY2(!s.isVisible(), qPrintable(msg.all().join('|')));
        QCOMPARE(s.result(), int(QDialog::Accepted));

        Database check("lost-check");
        QVERIFY(check.openFirebird(server->srv(), dir));
        for (const char *t : {"EVLENME", "BEYAN", "IKAMET", "MERNIS", "ISTAT"})
            QCOMPARE(rows(check, t, kayno), 1);
        QSqlQuery q(check.db());
        QVERIFY(q.exec(QStringLiteral("SELECT KADI, ESOYADI FROM EVLENME WHERE KAYNO=%1").arg(kayno)) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("İLAYDA"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("KORKMAZ"));
    }

    // The server stays away: the clerk is offered the settings screen, says
    // where the database is now, and the record is stored there once. A
    // database that is not the record's own is refused and nothing typed is lost.
    void settingsScreenWhenTheServerStaysAway()
    {
        const QString ini = writeIni("moved.ini", dir);
        ServerDesk desk(ini);
        AppCore &core = desk.core;
        RecordingMessages &msg = desk.msg;
        QVERIFY2(!core.session.ConnectFailed, qPrintable(core.db.lastError()));
        int chosen = 0;
        QString pointTo = dir;
        core.db.chooseServer = [&] {
            ++chosen;
            QSettings(ini, QSettings::IniFormat).setValue("YOL", pointTo);
            return server->start() && core.connectKeepingRecord();
        };

        TFRMEVLENME s(core);
        openNewRecord(s);
        const int kayno = s.record().kayno();
        typeNames(s, {"ARSLAN", "ÖMER", "GÜNEŞ", "IŞIL"});

        server->stop();
        msg.answers = {true, true};
        QTest::keyClick(&s, Qt::Key_F5);
        QVERIFY2(!s.isVisible(), qPrintable(msg.all().join('|')));
        QCOMPARE(chosen, 1);
        QCOMPARE(msg.asked.size(), 2);
        QCOMPARE(msg.asked[1], QString::fromUtf8(kAskSettings));
        for (const char *t : {"EVLENME", "BEYAN", "IKAMET", "MERNIS", "ISTAT"})
            QCOMPARE(rows(core.db, t, kayno), 1);

        // The same record opened again; the server goes, and the clerk
        // points at another office's database: refused, nothing written
        // there, the typed change still on the screen.
        s.mode = 2;
        s.recordNo = kayno;
        s.freshInit = true;
        s.loaded = false;
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QVERIFY(s.loaded);
        type(s, "KADI", "İPEK");
        server->stop();
        pointTo = otherDir;
        msg.clear();
        msg.answers = {true, true};
        QTest::keyClick(&s, Qt::Key_F5);
        QVERIFY(s.isVisible());
        QCOMPARE(chosen, 2);
        QCOMPARE(msg.shown.size(), 1);
        QCOMPARE(msg.shown[0], QString::fromUtf8(kRecordNotHere).arg(kayno));
        QCOMPARE(qobject_cast<QLineEdit *>(s.field("EVLENME.KADI"))->text(), QStringLiteral("İPEK"));
        QCOMPARE(rows(core.db, "EVLENME", kayno), 0);
        QCOMPARE(rows(core.db, "BEYAN", kayno), 0);
        core.db.chooseServer = nullptr;
    }

    // The address declaration's screen survives the same: connected again
    // through the settings screen, the declaration is stored once.
    void addressScreenWhenTheServerStaysAway()
    {
        ServerDesk desk(writeIni("address.ini", dir));
        AppCore &core = desk.core;
        RecordingMessages &msg = desk.msg;
        QVERIFY2(!core.session.ConnectFailed, qPrintable(core.db.lastError()));
        {
            QSqlQuery q(core.db.db());
            QVERIFY(q.exec("INSERT INTO EVLENME (KAYNO,SIRANO,ESOYADI) VALUES (900,1,'ADRESLİ')"));
        }
        int chosen = 0;
        core.db.chooseServer = [&] {
            ++chosen;
            return server->start() && core.connectKeepingRecord();
        };
        TFRMADRES s(core.db, msg);
        s.recordNo = 900;
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        s.pages()->setCurrentIndex(1);
        QTest::keyClicks(s.field("ADRES.MAH"), QStringLiteral("ÇAMLICA"));

        server->stop();
        msg.answers = {true, true};
        QTest::keyClick(&s, Qt::Key_F5);
        QVERIFY2(!s.isVisible(), qPrintable(msg.all().join('|')));
        QCOMPARE(chosen, 1);
        QCOMPARE(msg.asked.size(), 2);
        QVERIFY(msg.asked[0].contains(QString::fromUtf8(kConnectionLost)));
        QCOMPARE(rows(core.db, "ADRES", 900), 1);
        QSqlQuery q(core.db.db());
        QVERIFY(q.exec("SELECT MAH FROM ADRES WHERE KAYNO=900") && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ÇAMLICA"));
        core.db.chooseServer = nullptr;
    }
};

QTEST_MAIN(TestLostConnection)
#include "tst_lostconnection.moc"
