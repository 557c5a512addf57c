/*
 * Checks the user and rights rules in two ways: the pure helpers on a session filled by hand, and
 * UserStore's checks, saves, deletes and password changes on a fresh TempDatabase. Office builds
 * each database-backed test: a core connected through its settings file, plus small SQL helpers on
 * that core's own connection, so every UserStore write is visible to the next query at once. Each
 * data-driven test pairs a _data table with a slot that fetches the same columns in the same
 * order. The last test opens two Database connections on a private FirebirdServer to show that one
 * connection's writes, and the numbers they take, are seen by the other.
 */
#include "AppCore.h"
#include "Messages.h"
#include "Passwords.h"
#include "Schema.h"
#include "UserRules.h"
#include "TestSupport.h"
#include <QSqlQuery>
#include <QtTest>
#include <memory>

using namespace evl;

namespace {

// A connected core on a fresh database that holds DURV (1, "1234") and
// ALI (2, "abc"), with the starting rights of user 1.
struct Office {
    // Declared before core, so the temporary database exists before the core opens it and is
    // removed only after the core is gone; members are destroyed in reverse order.
    test::TempDatabase t;
    // The core keeps using this recorder, and it outlives core because it is declared earlier.
    RecordingMessages msg;
    std::unique_ptr<AppCore> core;

    Office()
    {
        // writeSettings() with no year and no extra lines gives a settings file for this database;
        // IBASEAC is then expected to connect, and ok() reports whether core->db ended up open.
        core = std::make_unique<AppCore>(Settings(t.writeSettings()), msg);
        core->IBASEAC();
    }
    // Both conditions matter: a failed setup leaves m_error set, and a setup that succeeded can
    // still leave the core unconnected. Every test checks this before any other query.
    bool ok() const { return t.ok() && core->db.isOpen(); }
    // Binds the values positionally, in list order. It returns an empty string on success and the
    // database's error text otherwise, so a QCOMPARE against QString() shows the reason when it
    // fails.
    QString exec(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(core->db.db());
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        return q.exec() ? QString() : errorText(q.lastError());
    }
    // ALI is stored as SIFRELE("1", "abc"), the same form the save path writes (see
    // newUserRights). The checks below therefore read it like a user saved through UserStore.
    QString addAli() { return exec("INSERT INTO USERS (USR,HNO,PSSWD,ACIK) VALUES ('ALI',2,?,'ALİ ER')", {SIFRELE("1", "abc")}); }
    // Returns an invalid QVariant both when the query fails and when it yields no row, so count()
    // reads either case as 0.
    QVariant one(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(core->db.db());
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec() || !q.next())
            return {};
        return q.value(0);
    }
    // COUNT(*) always yields one row, so here 0 means either "none" or a failed query.
    int count(const QString &sql, const QVariantList &values = {}) { return one(sql, values).toInt(); }
    // "KOD:GKDS" lines of a user's rights, in code order.
    QStringList rights(int hno)
    {
        QStringList out;
        QVector<RightRow> rows;
        UserStore s(core->db);
        if (!s.rights(hno, &rows))
            return {"error: " + s.error()};
        // Flags are joined in G, K, D, S order: a row for code 49 with E, H, E, H becomes
        // "49:EHEH".
        for (const RightRow &r : rows)
            out << r.KOD + ':' + r.G + r.K + r.D + r.S;
        return out;
    }
};

// Splits a four-letter flag string by position: "EHEH" gives G "E", K "H", D "E", S "H". A shorter
// string leaves the missing positions as empty strings.
RightRow right(const QString &kod, const QString &flags)
{
    return {kod, flags.mid(0, 1), flags.mid(1, 1), flags.mid(2, 1), flags.mid(3, 1)};
}

} // namespace

class TestUserRules : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before every other slot of this class.
    void initTestCase() { Database::prepareEnvironment(); }

    void names_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("name");
        QTest::newRow("1") << "1" << "Abone Kayıt İşlemleri";
        QTest::newRow("21") << "21" << "Tahsilat İşlemi";
        QTest::newRow("47") << "47" << "Dağıtım Şebekesi Tanımları";
        QTest::newRow("49") << "49" << "Kullanıcı Tanımları";
        QTest::newRow("50") << "50" << "Şifre Değiştirme";
        QTest::newRow("51") << "51" << "İşlem İzleyici";
        // Code 22 is not in the name table, so its name is the code itself.
        QTest::newRow("unknown code shows its number") << "22" << "22";
    }

    void names()
    {
        QFETCH(QString, kod);
        QFETCH(QString, name);
        QCOMPARE(rightName(kod), name);
    }

    void flags_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("text");
        QTest::newRow("E") << "E" << "Evet";
        QTest::newRow("H") << "H" << "Hayır";
        QTest::newRow("other") << "X" << "X";
        // Anything but "E" or "H" comes back unchanged, and so does the empty flag.
        QTest::newRow("empty") << "" << "";
    }

    void flags()
    {
        QFETCH(QString, flag);
        QFETCH(QString, text);
        QCOMPARE(flagText(flag), text);
    }

    // Right 49 on the users-and-rights screen: K new, D change, S delete;
    // K "H" also refuses editing rights, while no row at all does not.
    void screenRights_data()
    {
        QTest::addColumn<QString>("udur");
        QTest::addColumn<QString>("row49");   // GKDS, or empty for no row
        QTest::addColumn<bool>("canNew");
        QTest::addColumn<bool>("canChange");
        QTest::addColumn<bool>("canDelete");
        QTest::addColumn<bool>("mayEditRights");
        // With UDUR "0", every result is true even though the row refuses everything.
        QTest::newRow("control off") << "0" << "HHHH" << true << true << true << true;
        QTest::newRow("all allowed") << "1" << "EEEE" << true << true << true << true;
        // K is "H" here, which is the one case where mayEditRights() is false under control.
        QTest::newRow("change only") << "1" << "EHEH" << false << true << false << false;
        QTest::newRow("add and delete") << "1" << "HEHE" << true << false << true << true;
        // Without a row every button is refused, but mayEditRights() stays true because no K of
        // "H" was found.
        QTest::newRow("no row") << "1" << "" << false << false << false << true;
        // Only upper-case "E" counts as yes, so all three buttons are refused. mayEditRights()
        // stays true because "e" is not "H" either.
        QTest::newRow("lower case is not yes") << "1" << "eeee" << false << false << false << true;
    }

    void screenRights()
    {
        QFETCH(QString, udur);
        QFETCH(QString, row49);
        QFETCH(bool, canNew);
        QFETCH(bool, canChange);
        QFETCH(bool, canDelete);
        QFETCH(bool, mayEditRights);
        RecordingMessages msg;
        QTemporaryDir dir;
        // The settings path points into an empty folder and IBASEAC is never called. The session
        // fields set below are all that changes between rows.
        AppCore core(Settings(dir.filePath("s.ini")), msg);
        core.session.UDUR = udur;
        // Rights 1 and 50 are always present, so the rows differ only in the 49 entry and the
        // lookup must find 49 among other codes.
        core.session.SessionRights = {right("1", "EEEE"), right("50", "EEEE")};
        if (!row49.isEmpty())
            core.session.SessionRights.push_back(right("49", row49));
        const UserScreenRights r = userScreenRights(core);
        QCOMPARE(r.canNew, canNew);
        QCOMPARE(r.canChange, canChange);
        QCOMPARE(r.canDelete, canDelete);
        QCOMPARE(r.mayEditRights(), mayEditRights);
    }

    // Right 50: "Kayıt" of the password change needs K or D.
    void passwordSave_data()
    {
        QTest::addColumn<QString>("udur");
        QTest::addColumn<QString>("row50");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("control off, no row") << "0" << "" << true;
        QTest::newRow("control off, all no") << "0" << "HHHH" << true;
        // Only the K and D letters decide; G and S vary freely in these rows.
        QTest::newRow("K yes") << "1" << "EEHH" << true;
        QTest::newRow("K no, D yes") << "1" << "EHEH" << true;
        QTest::newRow("both no") << "1" << "EHHE" << false;
        // With no row50, SessionRights keeps whatever the core starts with, and under control that
        // must refuse the save.
        QTest::newRow("no row") << "1" << "" << false;
    }

    void passwordSave()
    {
        QFETCH(QString, udur);
        QFETCH(QString, row50);
        QFETCH(bool, allowed);
        RecordingMessages msg;
        QTemporaryDir dir;
        AppCore core(Settings(dir.filePath("s.ini")), msg);
        core.session.UDUR = udur;
        if (!row50.isEmpty())
            core.session.SessionRights = {right("49", "EEEE"), right("50", row50)};
        QCOMPARE(passwordSaveAllowed(core), allowed);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("remove");
        // kNotOnThisUser is the change refusal that fires only when the selected user is DURV and
        // the current user is someone else.
        const QString durv = QString::fromUtf8(kNotOnThisUser);
        QTest::newRow("DURV on DURV") << "DURV" << "DURV" << "" << QString::fromUtf8(kCannotDeleteDurv);
        QTest::newRow("other on DURV") << "DURV" << "ALI" << durv << QString::fromUtf8(kCannotDeleteDurv);
        // Changing oneself is allowed; only deleting oneself is refused.
        QTest::newRow("oneself") << "ALI" << "ALI" << "" << QString::fromUtf8(kCannotDeleteActive);
        QTest::newRow("another") << "VELI" << "ALI" << "" << "";
        QTest::newRow("DURV on another") << "ALI" << "DURV" << "" << "";
        // Names compare case-sensitively, so "durv" is treated as an ordinary user and draws no
        // refusal.
        QTest::newRow("name case counts") << "durv" << "ALI" << "" << "";
    }

    void refusals()
    {
        QFETCH(QString, selected);
        QFETCH(QString, current);
        QFETCH(QString, change);
        QFETCH(QString, remove);
        QCOMPARE(changeRefusal(selected, current), change);
        QCOMPARE(deleteRefusal(selected, current), remove);
    }

    // The checks of a user's save, in their order, against the stored users.
    void checkUser_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("hno");
        QTest::addColumn<QString>("usr");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        // Refusal::Field values go into the table as ints, so they can be compared after the int()
        // cast in checkUser().
        const int name = int(Refusal::Field::Name), pw = int(Refusal::Field::Password), none = int(Refusal::Field::None);
        const QString bad = QString::fromUtf8(kUserNameBad), check = QString::fromUtf8(kCheckPassword),
                      taken = QString::fromUtf8(kUserNameTaken);
        // The name is checked before the repeat: "a" and "b" differ, yet the name message is the
        // one that comes back.
        QTest::newRow("empty name first") << 1 << 0 << "" << "a" << "b" << bad << name;
        QTest::newRow("blank name") << 1 << 0 << "   " << "a" << "a" << bad << name;
        QTest::newRow("repeat differs") << 1 << 0 << "ALI" << "abc" << "abd" << check << pw;
        QTest::newRow("too long") << 1 << 0 << "VELI" << "abcdef" << "abcdef" << QString::fromUtf8(kPasswordTooLong) << pw;
        // Five characters is within the length limit, but "ş" draws kPasswordBadChar. The byte
        // check is separate from the length check.
        QTest::newRow("no byte for it") << 1 << 0 << "VELI" << "aaaaş" << "aaaaş" << QString::fromUtf8(kPasswordBadChar) << pw;
        QTest::newRow("new, name taken") << 1 << 0 << "ALI" << "x" << "x" << taken << name;
        // The taken-name lookup is case-sensitive, so "ali" is free even though ALI exists.
        QTest::newRow("new, case differs") << 1 << 0 << "ali" << "x" << "x" << "" << none;
        QTest::newRow("new, free name") << 1 << 0 << "VELI" << "12345" << "12345" << "" << none;
        // An empty password with an empty repeat passes every check.
        QTest::newRow("new, empty password") << 1 << 0 << "VELI" << "" << "" << "" << none;
        // Mode 2 with hno 2 is ALI being changed. Taking DURV's name is refused, while ALI's own
        // name (next row) is not counted as taken.
        QTest::newRow("change, onto another's name") << 2 << 2 << "DURV" << "x" << "x" << taken << name;
        QTest::newRow("change, own name kept") << 2 << 2 << "ALI" << "x" << "x" << "" << none;
        // "ALİ" with a dotted capital İ is a different name from ALI, so the rename passes.
        QTest::newRow("change, new name") << 2 << 2 << "ALİ" << "x" << "x" << "" << none;
    }

    void checkUser()
    {
        QFETCH(int, mode);
        QFETCH(int, hno);
        QFETCH(QString, usr);
        QFETCH(QString, password);
        QFETCH(QString, repeat);
        QFETCH(QString, message);
        QFETCH(int, focus);
        // A fresh database for every row: no row sees another row's writes.
        Office o;
        QVERIFY(o.ok());
        QCOMPARE(o.addAli(), QString());
        UserStore s(o.core->db);
        // The mode is 1 in the rows labelled new and 2 in those labelled change. hno is the number
        // of the user being changed, and 0 for a new one.
        const Refusal r = s.checkUser(mode, hno, usr, password, repeat);
        QCOMPARE(r.message, message);
        QCOMPARE(int(r.focus), focus);
    }

    // A new user copies user 1's codes: access and change allowed, add and
    // delete refused, access to code 22 refused.
    void newUserRights_data()
    {
        QTest::addColumn<QStringList>("user1Extra");   // extra rights rows of user 1
        QTest::addColumn<bool>("user1HasRights");
        QTest::addColumn<QStringList>("expected");
        QStringList seed;
        // The 22 starting codes, in code order. A new user gets each as EHEH, whatever user 1
        // holds.
        for (int k : {1, 2, 3, 4, 5, 11, 12, 13, 14, 21, 31, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51})
            seed << QString::number(k) + ":EHEH";
        QTest::newRow("starting rights") << QStringList{} << true << seed;
        QStringList with22 = seed;
        // Index 10 falls between "21" (index 9) and "31", which keeps the code order that rights()
        // returns. Code 22 is copied with access refused, as HHEH.
        with22.insert(10, "22:HHEH");
        QTest::newRow("user 1 has code 22") << QStringList{"22"} << true << with22;
        QTest::newRow("user 1 has no rights") << QStringList{} << false << QStringList{};
    }

    void newUserRights()
    {
        QFETCH(QStringList, user1Extra);
        QFETCH(bool, user1HasRights);
        QFETCH(QStringList, expected);
        Office o;
        QVERIFY(o.ok());
        QCOMPARE(o.addAli(), QString());
        // User 1's own flags do not matter: the new user's are fixed.
        QCOMPARE(o.exec("UPDATE RIGHTS SET K='H', S='H' WHERE HNO=1 AND KOD=50"), QString());
        // Each extra code is given to user 1 with every flag "E"; the new user still gets the
        // fixed flags for it.
        for (const QString &k : user1Extra)
            QCOMPARE(o.exec("INSERT INTO RIGHTS (HNO,KOD,G,K,D,S) VALUES (1,?,'E','E','E','E')", {k.toInt()}), QString());
        // User 1 with no rights at all leaves the new user with none. The save itself still
        // succeeds.
        if (!user1HasRights)
            QCOMPARE(o.exec("DELETE FROM RIGHTS WHERE HNO=1"), QString());
        // ALI's rights are taken before the save so the test can show the copy writes only under
        // the new number.
        const QStringList aliBefore = o.rights(2);

        UserStore s(o.core->db);
        UserRow row;
        row.USR = "VELI";
        row.PSSWD = "v1";
        row.ACIK = "VELİ KAYA";
        row.ACIK1 = "MEMUR";
        int hno = 0;
        // Mode 1 with an empty old name is a new user. The number it receives comes back through
        // the last argument.
        QVERIFY2(s.saveUser(1, row, QString(), &hno), qPrintable(s.error()));
        // DURV holds 1 and ALI 2, so the next number is 3.
        QCOMPARE(hno, 3);
        QCOMPARE(o.rights(3), expected);
        QCOMPARE(o.rights(2), aliBefore);
        // The row itself: the password scrambled, the texts as typed.
        const std::optional<UserRow> v = s.user("VELI");
        QVERIFY(v);
        QCOMPARE(v->HNO, 3);
        QCOMPARE(v->PSSWD, SIFRELE("1", "v1"));
        QVERIFY(v->PSSWD != "v1");
        QCOMPARE(v->ACIK, QStringLiteral("VELİ KAYA"));
        QCOMPARE(v->ACIK1, QStringLiteral("MEMUR"));
    }

    void firstUserNumber()
    {
        Office o;
        QVERIFY(o.ok());
        QCOMPARE(o.exec("DELETE FROM RIGHTS"), QString());
        QCOMPARE(o.exec("DELETE FROM USERS"), QString());
        UserStore s(o.core->db);
        // On an empty USERS table the first number is 1.
        QCOMPARE(s.nextHno(), 1);
        UserRow row;
        row.USR = "DURV";
        int hno = 0;
        QVERIFY2(s.saveUser(1, row, QString(), &hno), qPrintable(s.error()));
        QCOMPARE(hno, 1);
        QCOMPARE(s.nextHno(), 2);
        // An empty password is stored as an empty text and read back so.
        QCOMPARE(o.one("SELECT PSSWD FROM USERS WHERE USR='DURV'").isNull(), false);
        QCOMPARE(SIFRELE("2", s.user("DURV")->PSSWD), QString());
        // No rights exist to copy from, so user 1 starts with none.
        QCOMPARE(o.rights(1), QStringList{});
    }

    // The user row and its rights rows are written together or not at all:
    // rights left behind under the next number make the copy fail, and the
    // user row goes with it.
    void newUserAllOrNothing()
    {
        Office o;
        QVERIFY(o.ok());
        // HNO 2 is the number the next new user will take, so this stray row collides with the
        // copied rights.
        QCOMPARE(o.exec("INSERT INTO RIGHTS (HNO,KOD,G,K,D,S) VALUES (2,41,'H','H','H','H')"), QString());
        UserStore s(o.core->db);
        UserRow row;
        row.USR = "VELI";
        row.PSSWD = "v1";
        QVERIFY(!s.saveUser(1, row, QString()));
        QVERIFY(!s.error().isEmpty());
        QCOMPARE(o.count("SELECT COUNT(*) FROM USERS WHERE USR='VELI'"), 0);
        // DURV is the only user left: the failed save removed its own user row.
        QCOMPARE(o.count("SELECT COUNT(*) FROM USERS"), 1);
        // The stray row is left exactly as it was inserted.
        QCOMPARE(o.rights(2), QStringList{"41:HHHH"});
        // No transaction is left open after the rollback, which is why the save below can start
        // cleanly.
        QVERIFY(!o.core->db.inTransaction());
        // The connection works on afterwards.
        QCOMPARE(o.exec("DELETE FROM RIGHTS WHERE HNO=2"), QString());
        QVERIFY2(s.saveUser(1, row, QString()), qPrintable(s.error()));
        // Once the clash is gone, the same save goes through and copies all 22 codes to number 2.
        QCOMPARE(o.count("SELECT COUNT(*) FROM RIGHTS WHERE HNO=2"), 22);
    }

    void changeUser_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("password");
        QTest::newRow("own name kept") << "ALI" << "yeni";
        QTest::newRow("renamed") << "ALİ" << "";
    }

    // A change keeps the number and the rights; the rights follow the
    // number, not the name.
    void changeUser()
    {
        QFETCH(QString, newName);
        QFETCH(QString, password);
        Office o;
        QVERIFY(o.ok());
        QCOMPARE(o.addAli(), QString());
        // ALI gets a single rights row, so the check at 451 shows a change leaves rights exactly
        // as they were.
        QCOMPARE(o.exec("INSERT INTO RIGHTS (HNO,KOD,G,K,D,S) VALUES (2,49,'E','H','E','H')"), QString());
        UserStore s(o.core->db);
        UserRow row = *s.user("ALI");
        row.USR = newName;
        // In the "renamed" row the password is set to empty; SIFRELE("2", ...) at 448 reads that
        // back as empty.
        row.PSSWD = password;
        row.ACIK1 = "ŞEF";
        // In mode 2 the third argument is the name the row is expected to have now; the write
        // targets that row.
        QVERIFY2(s.saveUser(2, row, "ALI"), qPrintable(s.error()));
        const std::optional<UserRow> a = s.userByHno(2);
        QVERIFY(a);
        QCOMPARE(a->USR, newName);
        QCOMPARE(SIFRELE("2", a->PSSWD), password);
        QCOMPARE(a->ACIK, QStringLiteral("ALİ ER"));
        QCOMPARE(a->ACIK1, QStringLiteral("ŞEF"));
        QCOMPARE(o.rights(2), QStringList{"49:EHEH"});
        QCOMPARE(o.count("SELECT COUNT(*) FROM USERS"), 2);
        // Saving again under the name the row no longer has (renamed at
        // another desk meanwhile) writes nothing.
        if (newName != "ALI") {
            row.USR = "X";
            QVERIFY(!s.saveUser(2, row, "ALI"));
            QCOMPARE(s.userByHno(2)->USR, newName);
        }
    }

    void deleteUser()
    {
        Office o;
        QVERIFY(o.ok());
        QCOMPARE(o.addAli(), QString());
        QCOMPARE(o.exec("INSERT INTO RIGHTS (HNO,KOD,G,K,D,S) VALUES (2,49,'E','H','E','H')"), QString());
        UserStore s(o.core->db);
        QVERIFY2(s.deleteUser(2), qPrintable(s.error()));
        QCOMPARE(o.count("SELECT COUNT(*) FROM USERS WHERE HNO=2"), 0);
        QCOMPARE(o.count("SELECT COUNT(*) FROM RIGHTS WHERE HNO=2"), 0);
        // User 1's 22 starting rights are untouched by the delete.
        QCOMPARE(o.count("SELECT COUNT(*) FROM RIGHTS WHERE HNO=1"), 22);
    }

    // The checks of the password change, in their order.
    void passwordChange_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("oldPw");
        QTest::addColumn<QString>("newPw");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        const int old = int(Refusal::Field::OldPassword), pw = int(Refusal::Field::Password), none = int(Refusal::Field::None);
        const QString wrong = QString::fromUtf8(kOldPasswordWrong), check = QString::fromUtf8(kCheckPassword);
        QTest::newRow("right") << "abc" << "abc" << "xyz" << "xyz" << "" << none;
        QTest::newRow("old wrong") << "abc" << "abd" << "xyz" << "xyz" << wrong << old;
        // The old password is checked first: its refusal comes back even though the repeat also
        // differs.
        QTest::newRow("old wrong before repeat") << "abc" << "ABC" << "xyz" << "xy" << wrong << old;
        // The old password comparison is case-sensitive.
        QTest::newRow("old in other case") << "abc" << "ABC" << "x" << "x" << wrong << old;
        // An empty old password passes only when the stored password is empty too (next row).
        QTest::newRow("empty old, stored empty") << "" << "" << "x" << "x" << "" << none;
        QTest::newRow("empty old, stored not empty") << "abc" << "" << "x" << "x" << wrong << old;
        QTest::newRow("repeat differs") << "abc" << "abc" << "xyz" << "xyy" << check << pw;
        QTest::newRow("six characters") << "abc" << "abc" << "abcdef" << "abcdef" << QString::fromUtf8(kPasswordTooLong) << pw;
        QTest::newRow("five characters") << "abc" << "abc" << "abcde" << "abcde" << "" << none;
        QTest::newRow("Turkish letters") << "abc" << "abc" << "çğab" << "çğab" << "" << none;
        // Four characters, so the length limit is not reached, yet these letters draw
        // kPasswordBadChar where "çğab" passes.
        QTest::newRow("letter pushed past the code page") << "abc" << "abc" << "çğış" << "çğış"
                                                          << QString::fromUtf8(kPasswordBadChar) << pw;
        QTest::newRow("empty new") << "abc" << "abc" << "" << "" << "" << none;
    }

    void passwordChange()
    {
        QFETCH(QString, stored);
        QFETCH(QString, oldPw);
        QFETCH(QString, newPw);
        QFETCH(QString, repeat);
        QFETCH(QString, message);
        QFETCH(int, focus);
        Office o;
        QVERIFY(o.ok());
        // An empty stored password goes in as an empty text, not as SIFRELE of it; any other is
        // scrambled as the save path does.
        QCOMPARE(o.exec("INSERT INTO USERS (USR,HNO,PSSWD) VALUES ('ALI',2,?)", {stored.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(SIFRELE("1", stored))}), QString());
        UserStore s(o.core->db);
        const std::optional<UserRow> row = s.user("ALI");
        QVERIFY(row);
        // A static check on the row already read, so it runs no query.
        const Refusal r = UserStore::checkPasswordChange(*row, oldPw, newPw, repeat);
        QCOMPARE(r.message, message);
        QCOMPARE(int(r.focus), focus);
        // Refused rows stop here; only accepted ones store the new password.
        if (r.refused())
            return;
        // Stores the repeat, which equals newPw in every accepted row.
        QVERIFY2(s.storePassword("ALI", repeat), qPrintable(s.error()));
        QCOMPARE(SIFRELE("2", s.user("ALI")->PSSWD), repeat);
        // Only that user's row changes.
        QCOMPARE(SIFRELE("2", s.user("DURV")->PSSWD), QString::fromLatin1("1234"));
    }

    void passwordOfNobody()
    {
        Office o;
        QVERIFY(o.ok());
        UserStore s(o.core->db);
        // A missing user is not an error: user() returns nothing and leaves error() empty.
        QVERIFY(!s.user("NOBODY"));
        QVERIFY(s.error().isEmpty());
        // Storing for a missing name fails and sets an error, and no row is added.
        QVERIFY(!s.storePassword("NOBODY", "x"));
        QVERIFY(!s.error().isEmpty());
        QCOMPARE(o.count("SELECT COUNT(*) FROM USERS"), 1);
    }

    // Two desks on one server: a user saved at one desk, with its rights,
    // is there for the other at once, and numbers follow each other.
    void twoDesksThroughServer()
    {
        test::FirebirdServer server;
        QVERIFY2(server.ok(), qPrintable(server.error()));
        // createDatabase() builds the database under the server's data folder and returns an empty
        // string on success.
        const QString dir = server.dataDir() + "/DATA";
        QCOMPARE(createDatabase(dir), QString());
        // Each Database gets its own connection name, so the two are separate sessions on the
        // server.
        Database a(QStringLiteral("users-a")), b(QStringLiteral("users-b"));
        QVERIFY2(a.openFirebird(server.srv(), dir), qPrintable(a.lastError()));
        QVERIFY2(b.openFirebird(server.srv(), dir), qPrintable(b.lastError()));
        UserStore sa(a), sb(b);
        UserRow row;
        row.USR = "VELI";
        row.PSSWD = "v1";
        int hno = 0;
        QVERIFY2(sa.saveUser(1, row, QString(), &hno), qPrintable(sa.error()));
        // The fresh database already holds one user, so the first save takes 2.
        QCOMPARE(hno, 2);
        QVERIFY(sb.user("VELI"));
        QVector<RightRow> rights;
        QVERIFY(sb.rights(2, &rights));
        QCOMPARE(rights.size(), 22);
        row.USR = "AYSE";
        // Saved through the other connection, yet it takes 3. The next number comes from what is
        // stored, not from anything this connection keeps.
        QVERIFY2(sb.saveUser(1, row, QString(), &hno), qPrintable(sb.error()));
        QCOMPARE(hno, 3);
        // The same name from the other desk is refused by the check.
        QCOMPARE(sa.checkUser(1, 0, "AYSE", "x", "x").message, QString::fromUtf8(kUserNameTaken));
        QVERIFY2(sa.deleteUser(3), qPrintable(sa.error()));
        QVERIFY(!sb.user("AYSE"));
        // Reading rights for a deleted number succeeds and returns an empty list.
        QVERIFY(sb.rights(3, &rights));
        QVERIFY(rights.isEmpty());
        // Both connections close while the server still runs; server was declared first, so it is
        // destroyed last.
        a.close();
        b.close();
    }
};

// Only QCoreApplication is needed: no window is created in these tests.
QTEST_GUILESS_MAIN(TestUserRules)
#include "tst_userrules.moc"
