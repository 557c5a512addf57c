/*
 * Holds the user-administration rules and the USERS and RIGHTS storage behind the user and
 * password windows. Free functions turn right codes and E/H flags into display text, read the
 * current user's rights 49 and 50 through AppCore::HAKBUL when session user control is on, and
 * return refusal messages for changes, deletes and rights edits around the DURV user and the
 * active user. UserStore runs every statement on the Database connection and leaves each failure's
 * text in m_error, which most methods clear on entry. A save is meant to follow checkUser, which
 * checks the name, the password pair and name uniqueness. saveUser and deleteUser wrap their
 * several statements in one Transaction.
 */
#include "UserRules.h"
#include "AppCore.h"
#include "Database.h"
#include "Passwords.h"
#include <QSqlQuery>

namespace evl {

namespace {

// Right codes and their display names, searched in order by rightName; a code not listed here is
// shown as its number.
const struct {
    int kod;
    const char *name;
} kRightNames[] = {
    {1, "Abone Kayıt İşlemleri"},      {2, "Sicil Kayıtları"},
    {3, "Abone Kapatma İşlemleri"},    {4, "Sayaç Endeks Hareketleri"},
    {5, "Sayaç İşlemleri"},            {11, "Tahakkuk Fişleri"},
    {12, "Endeks Girişleri"},          {13, "Tahakkuk Aktarma İşlemi"},
    {14, "İhbarname Dökümleri"},       {21, "Tahsilat İşlemi"},
    {31, "Liste ve Raporlar"},         {41, "Genel Tanımlar"},
    {42, "Hesap Tanımları"},           {43, "Mahalle Tanımları"},
    {44, "Abone Türü Tanımları"},      {45, "Endeks Dönem Tanımları"},
    {46, "Tahakkuk Şablonları"},       {47, "Dağıtım Şebekesi Tanımları"},
    {48, "Gecikme Faizi Tanımları"},   {49, "Kullanıcı Tanımları"},
    {50, "Şifre Değiştirme"},          {51, "İşlem İzleyici"},
};

// Converts the UTF-8 literals of this file and of the header's messages to QString.
QString S(const char *s)
{
    return QString::fromUtf8(s);
}

// PSSWD is required: an empty password is stored as an empty text, never
// as no value.
QVariant required(const QString &s)
{
    // Only a null string is replaced; an empty but non-null string is bound as it is.
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

// Unlike required, an empty or null text is bound as a null QString variant, so ACIK and ACIK1 are
// written as SQL NULL rather than as empty text.
QVariant optionalText(const QString &s)
{
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

// Reads each column by name, so the column order of SELECT * does not matter; a NULL ACIK or ACIK1
// reads back as an empty string.
UserRow rowOf(const QSqlQuery &q)
{
    UserRow r;
    r.HNO = q.value(QStringLiteral("HNO")).toInt();
    r.USR = q.value(QStringLiteral("USR")).toString();
    r.PSSWD = q.value(QStringLiteral("PSSWD")).toString();
    r.ACIK = q.value(QStringLiteral("ACIK")).toString();
    r.ACIK1 = q.value(QStringLiteral("ACIK1")).toString();
    return r;
}

} // namespace

// Only a code that parses as an integer after trimming is looked up: " 12 " gives its name, while
// "abc" or an unlisted number such as 7 comes back unchanged, spaces included.
QString rightName(const QString &kod)
{
    bool ok = false;
    const int k = kod.trimmed().toInt(&ok);
    if (ok)
        for (const auto &r : kRightNames)
            if (r.kod == k)
                return S(r.name);
    return kod;
}

QString flagText(const QString &flag)
{
    if (flag == u"E")
        return QStringLiteral("Evet");
    if (flag == u"H")
        return QStringLiteral("Hayır");
    return flag;
}

// With user control off the defaults stand: every button allowed and K empty, so mayEditRights is
// true. Otherwise the buttons come from right 49's flags, K for new, D for change and S for
// delete, each allowed only when it is exactly "E".
UserScreenRights userScreenRights(AppCore &core)
{
    UserScreenRights r;
    if (!core.session.userControl())
        return r;
    const RightRow h = core.HAKBUL(QStringLiteral("49"));
    r.K = h.K;
    r.canNew = h.K == u"E";
    r.canChange = h.D == u"E";
    r.canDelete = h.S == u"E";
    return r;
}

// Right 50 allows the save when either its K or its D flag is "E"; with user control off the save
// is always allowed.
bool passwordSaveAllowed(AppCore &core)
{
    if (!core.session.userControl())
        return true;
    const RightRow h = core.HAKBUL(QStringLiteral("50"));
    return h.K == u"E" || h.D == u"E";
}

// Only the DURV row is guarded here: it may be changed while DURV itself is the current user, and
// any other selected user passes.
QString changeRefusal(const QString &selected, const QString &current)
{
    if (selected == u"DURV" && current != u"DURV")
        return S(kNotOnThisUser);
    return {};
}

// DURV is tested before the active user, so selecting DURV while logged in as DURV gives the DURV
// message.
QString deleteRefusal(const QString &selected, const QString &current)
{
    if (selected == u"DURV")
        return S(kCannotDeleteDurv);
    if (selected == current)
        return S(kCannotDeleteActive);
    return {};
}

// The right to act is checked first, so a user without it sees the general message even when DURV
// is selected.
QString rightsEditRefusal(const UserScreenRights &r, const QString &selected)
{
    if (!r.mayEditRights())
        return S(kNoRightToAct);
    if (selected == u"DURV")
        return S(kDurvRightsFixed);
    return {};
}

// On a failed read *out stays empty and the reason is left in m_error.
bool UserStore::users(QVector<UserRow> *out)
{
    out->clear();
    m_error.clear();
    QSqlQuery q(m_db.db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT * FROM USERS"))) {
        m_error = errorText(q.lastError());
        return false;
    }
    while (q.next())
        out->push_back(rowOf(q));
    return true;
}

// Rows of one user sorted by KOD, each column copied as text in the order KOD, G, K, D, S.
bool UserStore::rights(int hno, QVector<RightRow> *out)
{
    out->clear();
    m_error.clear();
    QSqlQuery q(m_db.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM RIGHTS\nWHERE HNO=:HN\nORDER BY KOD"));
    q.bindValue(QStringLiteral(":HN"), hno);
    if (!q.exec()) {
        m_error = errorText(q.lastError());
        return false;
    }
    while (q.next())
        out->push_back({q.value(QStringLiteral("KOD")).toString(), q.value(QStringLiteral("G")).toString(),
                        q.value(QStringLiteral("K")).toString(), q.value(QStringLiteral("D")).toString(),
                        q.value(QStringLiteral("S")).toString()});
    return true;
}

// The code is bound as an integer, so a text that does not parse binds 0.
std::optional<RightRow> UserStore::right(int hno, const QString &kod)
{
    m_error.clear();
    QSqlQuery q(m_db.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM RIGHTS\nWHERE HNO=:HN AND KOD=:KOD"));
    q.bindValue(QStringLiteral(":HN"), hno);
    q.bindValue(QStringLiteral(":KOD"), kod.toInt());
    if (!q.exec()) {
        m_error = errorText(q.lastError());
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return RightRow{q.value(QStringLiteral("KOD")).toString(), q.value(QStringLiteral("G")).toString(),
                    q.value(QStringLiteral("K")).toString(), q.value(QStringLiteral("D")).toString(),
                    q.value(QStringLiteral("S")).toString()};
}

std::optional<UserRow> UserStore::user(const QString &usr)
{
    m_error.clear();
    QSqlQuery q(m_db.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM USERS WHERE USR=:UU"));
    q.bindValue(QStringLiteral(":UU"), usr);
    if (!q.exec()) {
        m_error = errorText(q.lastError());
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return rowOf(q);
}

// Same as user, but keyed by HNO.
std::optional<UserRow> UserStore::userByHno(int hno)
{
    m_error.clear();
    QSqlQuery q(m_db.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM USERS WHERE HNO=:HN"));
    q.bindValue(QStringLiteral(":HN"), hno);
    if (!q.exec()) {
        m_error = errorText(q.lastError());
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return rowOf(q);
}

// MAX over an empty table is NULL, which gives 1; with rows 1, 2 and 5 the result is 6, so gaps
// are not reused. m_error is only set here, never cleared.
int UserStore::nextHno()
{
    QSqlQuery q(m_db.db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select MAX(HNO) SAY from USERS")) || !q.next()) {
        m_error = errorText(q.lastError());
        return -1;
    }
    return q.value(0).isNull() ? 1 : q.value(0).toInt() + 1;
}

// With exceptHno 3, saving user 3 under its present name counts 0 instead of 1; with 0 or below
// every row with the name counts. The name is matched as given, without trimming.
int UserStore::nameCount(const QString &usr, int exceptHno)
{
    QSqlQuery q(m_db.db());
    q.setForwardOnly(true);
    if (exceptHno > 0) {
        q.prepare(QStringLiteral("select COUNT(*) SAY from USERS\nWHERE USR=:U AND HNO<>:H"));
        q.bindValue(QStringLiteral(":H"), exceptHno);
    } else {
        q.prepare(QStringLiteral("select COUNT(*) SAY from USERS\nWHERE USR=:U"));
    }
    q.bindValue(QStringLiteral(":U"), usr);
    if (!q.exec() || !q.next()) {
        m_error = errorText(q.lastError());
        return -1;
    }
    return q.value(0).toInt();
}

Refusal UserStore::checkUser(int mode, int hno, const QString &usr, const QString &password, const QString &repeat)
{
    m_error.clear();
    // A name of blanks only cannot be typed at the login either.
    if (usr.trimmed().isEmpty())
        return {S(kUserNameBad), Refusal::Field::Name};
    // The typed pair must match before the password itself is judged.
    if (password != repeat)
        return {S(kCheckPassword), Refusal::Field::Password};
    // A password the column cannot hold is refused, never cut.
    if (const QString p = passwordProblem(password); !p.isEmpty())
        return {p, Refusal::Field::Password};
    // Mode 2 leaves the edited user's own HNO out of the count; in any other mode every row with
    // the name counts. A failed count gives no focus field and puts the database text after a CR.
    const int n = nameCount(usr, mode == 2 ? hno : 0);
    if (n < 0)
        return {S(kUserNotSaved) + u'\r' + m_error, Refusal::Field::None};
    if (n > 0)
        return {S(kUserNameTaken), Refusal::Field::Name};
    return {};
}

bool UserStore::saveUser(int mode, UserRow row, const QString &originalUsr, int *hnoOut)
{
    m_error.clear();
    // The password is checked again because saveUser does not rely on checkUser having run; a
    // refused password writes nothing and opens no transaction.
    if (const QString p = passwordProblem(row.PSSWD); !p.isEmpty()) {
        m_error = p;
        return false;
    }
    // Scrambled once, before the transaction; the same value is written in both modes.
    const QString scrambled = SIFRELE(QStringLiteral("1"), row.PSSWD);
    // Every statement below runs inside this transaction; each failure path rolls it back, and
    // only a successful commit fills *hnoOut.
    Transaction tx(m_db);
    if (!tx.active()) {
        m_error = m_db.lastError();
        return false;
    }
    // Records the failing statement's text, rolls back and returns false, so each failure can be
    // returned directly.
    auto fail = [&](const QSqlQuery &q) {
        m_error = errorText(q.lastError());
        tx.rollback();
        return false;
    };
    if (mode == 1) {
        // Numbered just before the row is written, so that a user added at
        // another desk since the window opened does not share the number.
        row.HNO = nextHno();
        // nextHno has already left its reason in m_error.
        if (row.HNO < 0) {
            tx.rollback();
            return false;
        }
        QSqlQuery q(m_db.db());
        q.prepare(QStringLiteral("INSERT INTO USERS (USR,HNO,PSSWD,ACIK,ACIK1)\nVALUES(:USR,:HNO,:PSSWD,:ACIK,:ACIK1)"));
        q.bindValue(QStringLiteral(":USR"), row.USR);
        q.bindValue(QStringLiteral(":HNO"), row.HNO);
        q.bindValue(QStringLiteral(":PSSWD"), required(scrambled));
        q.bindValue(QStringLiteral(":ACIK"), optionalText(row.ACIK));
        q.bindValue(QStringLiteral(":ACIK1"), optionalText(row.ACIK1));
        if (!q.exec())
            return fail(q);

        // Default rights: user 1's codes, access and change allowed, add and
        // delete refused.
        QVector<int> codes;
        {
            // The codes are read completely, and this query destroyed, before any insert runs on
            // the same connection.
            QSqlQuery r(m_db.db());
            r.setForwardOnly(true);
            if (!r.exec(QStringLiteral("select * from RIGHTS\nWHERE HNO=1 ORDER BY KOD")))
                return fail(r);
            while (r.next())
                codes << r.value(QStringLiteral("KOD")).toInt();
        }
        // One prepared insert is reused, each pass binding all six values again; if user 1 holds
        // codes 1, 2 and 49, the new user gets three rows.
        QSqlQuery ins(m_db.db());
        ins.prepare(QStringLiteral("INSERT INTO RIGHTS (HNO,KOD,G,K,D,S)\nVALUES(:HNO,:KOD,:G,:K,:D,:S)"));
        for (int kod : codes) {
            ins.bindValue(QStringLiteral(":HNO"), row.HNO);
            ins.bindValue(QStringLiteral(":KOD"), kod);
            ins.bindValue(QStringLiteral(":G"), QStringLiteral("E"));
            ins.bindValue(QStringLiteral(":K"), QStringLiteral("H"));
            ins.bindValue(QStringLiteral(":D"), QStringLiteral("E"));
            ins.bindValue(QStringLiteral(":S"), QStringLiteral("H"));
            if (!ins.exec())
                return fail(ins);
        }
        QSqlQuery u(m_db.db());
        // If user 1 has no code 22 this update touches no row, which is not treated as a failure.
        u.prepare(QStringLiteral("UPDATE RIGHTS SET G='H'\nWHERE KOD=22 AND HNO=:HN"));
        u.bindValue(QStringLiteral(":HN"), row.HNO);
        if (!u.exec())
            return fail(u);
    } else {
        QSqlQuery q(m_db.db());
        // HNO and originalUsr must both match, so a row whose name no longer equals originalUsr is
        // not updated at all.
        q.prepare(QStringLiteral("UPDATE USERS SET USR=:USR,PSSWD=:PSSWD,ACIK=:ACIK,ACIK1=:ACIK1\n"
                                 "WHERE HNO=:HNO AND USR=:OLD"));
        q.bindValue(QStringLiteral(":USR"), row.USR);
        q.bindValue(QStringLiteral(":PSSWD"), required(scrambled));
        q.bindValue(QStringLiteral(":ACIK"), optionalText(row.ACIK));
        q.bindValue(QStringLiteral(":ACIK1"), optionalText(row.ACIK1));
        q.bindValue(QStringLiteral(":HNO"), row.HNO);
        q.bindValue(QStringLiteral(":OLD"), originalUsr);
        if (!q.exec())
            return fail(q);
        if (q.numRowsAffected() != 1) {
            // Deleted or renamed at another desk meanwhile.
            m_error = QStringLiteral("%1 kullanıcısı bulunamadı.").arg(originalUsr);
            tx.rollback();
            return false;
        }
    }
    // A failed commit leaves *hnoOut untouched and takes its text from the connection.
    if (!tx.commit()) {
        m_error = m_db.lastError();
        return false;
    }
    if (hnoOut)
        *hnoOut = row.HNO;
    return true;
}

// Rights rows go first, then the user row, in one transaction; an HNO with no rows deletes nothing
// and still returns true.
bool UserStore::deleteUser(int hno)
{
    m_error.clear();
    Transaction tx(m_db);
    if (!tx.active()) {
        m_error = m_db.lastError();
        return false;
    }
    for (const char *sql : {"DELETE FROM RIGHTS\nWHERE HNO=:HN", "DELETE FROM USERS\nWHERE HNO=:HN"}) {
        QSqlQuery q(m_db.db());
        q.prepare(QString::fromLatin1(sql));
        q.bindValue(QStringLiteral(":HN"), hno);
        if (!q.exec()) {
            m_error = errorText(q.lastError());
            tx.rollback();
            return false;
        }
    }
    if (!tx.commit()) {
        m_error = m_db.lastError();
        return false;
    }
    return true;
}

// A single UPDATE with no transaction. Unless exactly one row changed, false is returned with the
// code in the message, and no row is inserted for a missing HNO and KOD pair.
bool UserStore::saveRight(int hno, const RightRow &r)
{
    m_error.clear();
    QSqlQuery q(m_db.db());
    q.prepare(QStringLiteral("UPDATE RIGHTS SET G=:G,K=:K,D=:D,S=:S\nWHERE HNO=:HN AND KOD=:KOD"));
    q.bindValue(QStringLiteral(":G"), r.G);
    q.bindValue(QStringLiteral(":K"), r.K);
    q.bindValue(QStringLiteral(":D"), r.D);
    q.bindValue(QStringLiteral(":S"), r.S);
    q.bindValue(QStringLiteral(":HN"), hno);
    q.bindValue(QStringLiteral(":KOD"), r.KOD.toInt());
    if (!q.exec()) {
        m_error = errorText(q.lastError());
        return false;
    }
    if (q.numRowsAffected() != 1) {
        m_error = QStringLiteral("%1 numaralı yetki satırı bulunamadı.").arg(r.KOD);
        return false;
    }
    return true;
}

// The stored value passed through SIFRELE with "2" must equal the typed old password before the
// new pair is looked at. repeat is judged in place of newPassword because the two are equal once
// the pair has matched. Being static, it sets no m_error.
Refusal UserStore::checkPasswordChange(const UserRow &stored, const QString &oldPassword, const QString &newPassword,
                                       const QString &repeat)
{
    if (SIFRELE(QStringLiteral("2"), stored.PSSWD) != oldPassword)
        return {S(kOldPasswordWrong), Refusal::Field::OldPassword};
    if (newPassword != repeat)
        return {S(kCheckPassword), Refusal::Field::Password};
    if (const QString p = passwordProblem(repeat); !p.isEmpty())
        return {p, Refusal::Field::Password};
    return {};
}

// The user is found by name, not by HNO; the password gets the same width check and SIFRELE "1"
// scrambling as in saveUser. Unless exactly one row changed, false is returned with the name in
// error().
bool UserStore::storePassword(const QString &usr, const QString &newPassword)
{
    m_error.clear();
    if (const QString p = passwordProblem(newPassword); !p.isEmpty()) {
        m_error = p;
        return false;
    }
    QSqlQuery q(m_db.db());
    q.prepare(QStringLiteral("UPDATE USERS SET PSSWD=:P\nWHERE USR=:U"));
    q.bindValue(QStringLiteral(":P"), required(SIFRELE(QStringLiteral("1"), newPassword)));
    q.bindValue(QStringLiteral(":U"), usr);
    if (!q.exec()) {
        m_error = errorText(q.lastError());
        return false;
    }
    if (q.numRowsAffected() != 1) {
        m_error = QStringLiteral("%1 kullanıcısı bulunamadı.").arg(usr);
        return false;
    }
    return true;
}

} // namespace evl
