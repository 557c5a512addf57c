/*
 * Brings an older database up to the schema version the program expects and reports how the start
 * should go on. VERKONT reads TANIM.VER, turns it into a number, and calls every upgrade step
 * whose number is above it, in ascending order. All steps share one connection and one transaction
 * through m_db. exec opens the connection and begins a transaction when needed, and commit starts
 * the next transaction at once. A failed step rolls back to the last commit, closes the connection
 * and shows a message, and m_lastError keeps the text of the latest failure.
 */
#include "SchemaUpgrade.h"
#include "Database.h"
#include "Messages.h"
#include "Session.h"
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

namespace evl {

SchemaUpgrader::SchemaUpgrader(Database &db, Messages &messages) : m_db(db), m_msg(messages) {}

// Splits a dotted code into at most four parts. For example, "12.002" gives K1 "12" and K2 "002",
// with K3 and K4 left empty, while "1.2.3.4.5" gives "1", "2", "3" and K4 "4.5".
void SchemaUpgrader::KODCOZ(const QString &KOD, QString &K1, QString &K2, QString &K3, QString &K4)
{
    // The parts are cleared first so that an early return, when no dot is left, leaves the later
    // parts empty.
    K1.clear(); K2.clear(); K3.clear(); K4.clear();
    QString rest = KOD;
    QString *parts[] = {&K1, &K2, &K3};
    for (QString *p : parts) {
        const int dot = rest.indexOf(u'.');
        if (dot < 0) {
            *p = rest;
            return;
        }
        *p = rest.left(dot);
        rest = rest.mid(dot + 1);
    }
    K4 = rest;
}

// The number is the first two parts joined. For example, "21.001" gives "21" + "001" = 21001,
// "0000" gives 0, and an empty or non-numeric text gives nullopt.
std::optional<int> SchemaUpgrader::versionNumber(const QString &ver)
{
    QString k1, k2, k3, k4;
    KODCOZ(ver, k1, k2, k3, k4);
    bool ok = false;
    const int n = (k1 + k2).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

QString SchemaUpgrader::readVersion(QString *error)
{
    QString ver;
    {
        QSqlQuery q(m_db.db());
        q.setForwardOnly(true);
        // Only the first row of TANIM is read.
        if (!q.exec(QStringLiteral("SELECT VER FROM TANIM"))) {
            // Only a database older than the version column (or the table)
            // counts as version "0000"; any other refusal is not an answer.
            const QString code = q.lastError().nativeErrorCode();
            if (code != u"-206" && code != u"-204") {
                if (error)
                    *error = errorText(q.lastError());
                return {};
            }
        } else if (q.next()) {
            ver = q.value(0).toString();
        } else if (readFailed(q)) {
            if (error)
                *error = errorText(q.lastError());
            return {};
        }
    }
    // Both an empty VER and a table with no row count as "0000", so VERKONT runs every step.
    return ver.isEmpty() ? QStringLiteral("0000") : ver;
}

// For example, a database at "15.001" (15001) runs the steps from 15002 to 21001 and returns
// Upgraded. One at "21.001" runs none and returns Current, and one at 22001 runs none and returns
// TooNew.
SchemaUpgrader::Outcome SchemaUpgrader::VERKONT(Session *session)
{
    QString readError;
    const QString ver = readVersion(&readError);
    if (!readError.isEmpty()) {
        // Running upgrade steps against a database whose version is unknown
        // would change a current database: stop instead.
        if (session) session->SchemaChecked = false;
        m_lastError = readError;
        m_msg.show(QString::fromUtf8(kVersionUnreadable) + u'\n' + readError);
        return Outcome::ReadFailed;
    }
    const auto n = versionNumber(ver);
    if (!n) {
        if (session) session->SchemaChecked = false;
        m_msg.show(QStringLiteral("'%1' geçerli bir sürüm numarası değil.").arg(ver));
        return Outcome::Unreadable;
    }
    if (session) session->SchemaChecked = true;

    using Step = void (SchemaUpgrader::*)();
    // The steps must stay in ascending order. Each one expects the tables as the step before it
    // left them.
    const std::pair<int, Step> steps[] = {
        {12002, &SchemaUpgrader::GUNCELLE12002}, {15001, &SchemaUpgrader::GUNCELLE15001},
        {15002, &SchemaUpgrader::GUNCELLE15002}, {17001, &SchemaUpgrader::GUNCELLE17001},
        {17002, &SchemaUpgrader::GUNCELLE17002}, {18001, &SchemaUpgrader::GUNCELLE18001},
        {18002, &SchemaUpgrader::GUNCELLE18002}, {19001, &SchemaUpgrader::GUNCELLE19001},
        {20001, &SchemaUpgrader::GUNCELLE20001}, {20002, &SchemaUpgrader::GUNCELLE20002},
        {21001, &SchemaUpgrader::GUNCELLE21001}};
    // The loop calls each step without checking how it ended.
    for (const auto &[number, step] : steps)
        if (number > *n)
            (this->*step)();
    // What a step left uncommitted is kept, as closing the connection would.
    if (m_db.inTransaction())
        m_db.commit();

    // Once any step has run, the program's open state reflects the old schema, so the check is not
    // marked done and a restart is asked for.
    if (*n < 21001) {
        if (session) session->SchemaChecked = false;
        m_msg.show(QString::fromUtf8(kRestartMessage));
        return Outcome::Upgraded;
    }
    if (*n > 21001) {
        m_msg.show(QString::fromUtf8(kProgramTooOld));
        if (session) {
            session->StopRequested = QStringLiteral("1");
            session->SchemaChecked = false;
        }
        return Outcome::TooNew;
    }
    return Outcome::Current;
}

// Reopens the connection that a failed step or GUNCELLE12002 closed. It also makes sure a
// transaction is running, so every statement runs inside one and can be rolled back to the last
// commit.
bool SchemaUpgrader::ensureOpen()
{
    if (!m_db.isOpen() && !m_db.openPath(m_db.path())) {
        m_lastError = m_db.lastError();
        return false;
    }
    if (!m_db.inTransaction() && !m_db.begin()) {
        m_lastError = m_db.lastError();
        return false;
    }
    return true;
}

// The lines are joined with newlines and sent to the database as one statement.
bool SchemaUpgrader::exec(const QStringList &lines)
{
    if (!ensureOpen())
        return false;
    QSqlQuery q(m_db.db());
    if (!q.exec(lines.join(u'\n'))) {
        m_lastError = errorText(q.lastError());
        return false;
    }
    return true;
}

// A new transaction is begun right after the commit, so the next exec and rollbackToLastCommit
// have one. A failure of that begin returns false without setting m_lastError.
bool SchemaUpgrader::commit()
{
    if (!m_db.commit()) {
        m_lastError = m_db.lastError();
        return false;
    }
    return m_db.begin();
}

void SchemaUpgrader::rollbackToLastCommit()
{
    m_db.rollback();
}

// Always returns false. It rolls back only what followed the last commit, so parts of a step that
// were already committed stay in place.
bool SchemaUpgrader::fail(const QString &version)
{
    rollbackToLastCommit();
    m_db.close();
    m_msg.show(QStringLiteral("Veritabanı(%1) Güncellemeleri Yapılamadı.\n Program çalışmasında hatalarla karşılaşabilirsiniz..")
                   .arg(version));
    return false;
}

void SchemaUpgrader::succeed(const QString &version)
{
    m_msg.show(QStringLiteral("Veritabanı(%1) Güncellemeleri Başarıyla Yapıldı...").arg(version));
}

// Each step: its statements in order; a failure rolls the step back to the
// last commit, closes the connection and names the step's version.

void SchemaUpgrader::GUNCELLE12002()
{
    // Every step writes its own version into TANIM.VER inside the same transaction as its last
    // changes. A step that is rolled back therefore leaves the earlier version behind.
    const QString v = QStringLiteral("12.002");
    if (!exec({"CREATE TABLE KISI (", " KAYNO INTEGER NOT NULL,", " HARNO SMALLINT NOT NULL,", " TCKNO VARCHAR(11),",
               " ADI VARCHAR(25),", " SOYADI VARCHAR(25), PRIMARY KEY (KAYNO,HARNO))"})
        || !exec({"ALTER TABLE ADRES", "ADD\tDACIK BLOB SUB_TYPE -1 SEGMENT SIZE 80"})
        || !exec({"UPDATE TANIM SET VER='12.002'"}) || !commit()) {
        fail(v);
        return;
    }
    // This step alone closes the connection after it succeeds. The next step reopens it through
    // ensureOpen.
    m_db.close();
    succeed(v);
}

void SchemaUpgrader::GUNCELLE15001()
{
    const QString v = QStringLiteral("15.001");
    if (!exec({"ALTER TABLE TANIM", "ADD\tMEMTCK VARCHAR(11),", "ADD\tDUZTCK VARCHAR(11),", "ADD\tONTCK VARCHAR(11)"})
        || !exec({"ALTER TABLE MEMUR", "ADD\tMEMTCK VARCHAR(11),", "ADD\tDUZTCK VARCHAR(11),", "ADD\tONTCK VARCHAR(11)"})
        || !exec({"UPDATE TANIM SET VER='15.001'"}) || !commit()) {
        fail(v);
        return;
    }
    succeed(v);
}

void SchemaUpgrader::GUNCELLE15002()
{
    const QString v = QStringLiteral("15.002");

    // Part A: columns that some databases already have; a failure is no error.
    bool aFailed = !exec({"ALTER TABLE EVLENME", "ADD\tYIL VARCHAR(4)"});
    // The rollback discards only this failed ALTER, because nothing else has happened since the
    // last commit.
    if (aFailed) rollbackToLastCommit();
    if (!exec({"ALTER TABLE MERNIS", "ADD\tMEMAD VARCHAR(15),", "ADD\tMEMSOYAD VARCHAR(15),", "ADD\tMEMGOR VARCHAR(20),",
               "ADD\tDUZAD VARCHAR(15),", "ADD\tDUZSOYAD VARCHAR(15),", "ADD\tDUZGOR VARCHAR(20),", "ADD\tDUZTAR DATE,",
               "ADD\tONAD VARCHAR(15),", "ADD\tONSOYAD VARCHAR(15),", "ADD\tONUNV VARCHAR(20),", "ADD\tONTAR DATE,",
               "ADD\tMEMTCK VARCHAR(11),", "ADD\tDUZTCK VARCHAR(11),", "ADD\tONTCK VARCHAR(11),",
               "ADD\tEVATAN VARCHAR(1),", "ADD\tKVATAN VARCHAR(1)"})) {
        aFailed = true;
        rollbackToLastCommit();
    }
    // Firebird knows new columns only after a commit; without it the move of
    // the officers below would fail and their names would be lost.
    commit();
    if (aFailed) {
        // A failed ALTER can leave stale metadata in this attachment.
        m_db.close();
    }

    // Part B: move the officers of the old per-record MEMUR table into
    // MERNIS, then rebuild MEMUR as the officer list.
    [&] {
        // An early return anywhere in Part B ends only this block. No failure is shown, and Part C
        // still runs.
        if (!ensureOpen())
            return;
        // The positions in x match cols and the placeholders :X0 to :X11. For example, x[3] holds
        // MEMTCK and is bound to :X3.
        struct Row { QVariant x[12]; QVariant kayno; };
        std::vector<Row> rows;
        {
            QSqlQuery rd(m_db.db());
            if (!rd.exec(QStringLiteral("SELECT * FROM MEMUR WHERE MEMAD<>''")))
                return;
            const char *cols[] = {"MEMAD", "MEMSOYAD", "MEMGOR", "MEMTCK", "DUZAD", "DUZSOYAD",
                                  "DUZGOR", "DUZTCK", "ONAD", "ONSOYAD", "ONUNV", "ONTCK"};
            const QSqlRecord rec = rd.record();
            // A MEMUR table without KAYNO is already the officer list keyed by MKAYNO, so there is
            // nothing to move.
            if (rec.indexOf(QStringLiteral("KAYNO")) < 0)
                return;
            while (rd.next()) {
                Row r;
                for (int i = 0; i < 12; ++i) {
                    const int idx = rec.indexOf(QLatin1String(cols[i]));
                    // A column that MEMUR lacks is bound as a null value, which sets the MERNIS
                    // column to NULL.
                    r.x[i] = idx >= 0 ? rd.value(idx) : QVariant();
                }
                r.kayno = rd.value(QStringLiteral("KAYNO"));
                rows.push_back(r);
            }
        }
        const QDateTime now = QDateTime::currentDateTime();
        for (const Row &r : rows) {
            // toInt gives 0 for a null or non-numeric KAYNO, so such rows are skipped along with
            // the non-positive ones.
            if (r.kayno.toInt() <= 0)
                continue;
            QSqlQuery up(m_db.db());
            up.prepare(QStringLiteral(
                "UPDATE MERNIS SET MEMAD=:X0,MEMSOYAD=:X1,MEMGOR=:X2,MEMTCK=:X3,DUZAD=:X4,DUZSOYAD=:X5,DUZGOR=:X6,DUZTCK=:X7,ONAD=:X8,ONSOYAD=:X9,\n"
                "ONUNV=:X10,ONTCK=:X11,DUZTAR=:X12,ONTAR=:X13\n"
                "WHERE KAYNO=:KN"));
            for (int i = 0; i < 12; ++i)
                up.bindValue(QStringLiteral(":X%1").arg(i), r.x[i]);
            // DUZTAR and ONTAR are not read from MEMUR. Both are set to today's date.
            up.bindValue(QStringLiteral(":X12"), now.date());
            up.bindValue(QStringLiteral(":X13"), now.date());
            up.bindValue(QStringLiteral(":KN"), r.kayno);
            if (!up.exec()) {
                m_lastError = errorText(up.lastError());
                rollbackToLastCommit();
                return;
            }
        }
        // The moved names are committed before the drop. A later failure of the drop or of the
        // create then still leaves them in MERNIS.
        if (!commit())
            return;
        if (!exec({"DROP TABLE MEMUR"})) {
            rollbackToLastCommit();
            return;
        }
        // The new table can take the old name only once the drop is committed.
        if (!commit())
            return;
        if (!exec({"CREATE TABLE MEMUR", "(\tMKAYNO\tSMALLINT NOT NULL,", "MEMAD VARCHAR(15),", "MEMSOYAD VARCHAR(15),",
                   "MEMGOR VARCHAR(20),", "MEMTCK VARCHAR(11),", "PRIMARY KEY (MKAYNO) ) "})) {
            rollbackToLastCommit();
            return;
        }
        commit();
    }();

    // Part C: committed with the next step.
    if (!exec({"ALTER TABLE EVLENME", "Alter Column  enkno TYPE Varchar(20),", "Alter Column  Knkno TYPE Varchar(20)"})
        || !exec({"ALTER TABLE IKAMET", "ADD\tKADRES VARCHAR(100),", "ADD\tEADRES VARCHAR(100)"})
        || !exec({"ALTER TABLE TANIM", "ADD\tTUR VARCHAR(1)"})
        || !exec({"UPDATE TANIM SET VER='15.002'"})) {
        fail(v);
        return;
    }
    succeed(v);
}

void SchemaUpgrader::GUNCELLE17001()
{
    const QString v = QStringLiteral("17.001");
    if (!exec({"ALTER TABLE ADRES", "ADD\tPKOD INTEGER,", "ADD\tPKOD1 INTEGER"})
        || !exec({"UPDATE TANIM SET VER='17.001'"}) || !commit()) {
        fail(v);
        return;
    }
    succeed(v);
}

void SchemaUpgrader::GUNCELLE17002()
{
    const QString v = QStringLiteral("17.002");
    if (!exec({"ALTER TABLE ADRES", "ADD\tSITE1 VARCHAR(25),", "ADD\tSITE2 VARCHAR(25),", "ADD\tBLOK1 VARCHAR(25),",
               "ADD\tBLOK2 VARCHAR(25)"})
        || !exec({"UPDATE TANIM SET VER='17.002'"}) || !commit()) {
        fail(v);
        return;
    }
    succeed(v);
}

void SchemaUpgrader::GUNCELLE18001()
{
    const QString v = QStringLiteral("18.001");
    // The wider ACK column is committed before the updates, because the longer texts need the new
    // width.
    if (!exec({"ALTER TABLE TNM", "Alter Column  ACK TYPE Varchar(30)"}) || !commit()
        || !exec({"UPDATE TNM SET ACK='YABANCI ERKEK İLE EVLİLİK'", "WHERE TKOD=18"})
        || !exec({"UPDATE TNM SET ACK='YABANCI KADIN İLE EVLİLİK'", "WHERE TKOD=19"})
        || !exec({"UPDATE TNM SET ACK='AF YASASINA GÖRE EVLİLİK'", "WHERE TKOD=21"})
        || !exec({"UPDATE TANIM SET VER='18.001'"}) || !commit()) {
        fail(v);
        return;
    }
    succeed(v);
}

void SchemaUpgrader::GUNCELLE18002()
{
    const QString v = QStringLiteral("18.002");
    if (!exec({"ALTER TABLE EVLENME", "Alter Column  ENCVYER TYPE Varchar(50),", "Alter Column  KNCVYER TYPE Varchar(50)"})
        || !exec({"UPDATE TANIM SET VER='18.002'"}) || !commit()) {
        fail(v);
        return;
    }
    succeed(v);
}

void SchemaUpgrader::GUNCELLE19001()
{
    const QString v = QStringLiteral("19.001");
    if (!exec({"ALTER TABLE MEMUR", "Alter Column  MEMAD TYPE Varchar(25),", "Alter Column  MEMSOYAD TYPE Varchar(25)"})
        || !exec({"ALTER TABLE TANIM", "Alter Column  ADI TYPE Varchar(25),", "Alter Column  SOY TYPE Varchar(25),",
                  "Alter Column  DADI TYPE Varchar(25),", "Alter Column  DSOY TYPE Varchar(25),",
                  "Alter Column  OADI TYPE Varchar(25),", "Alter Column  OSOY TYPE Varchar(25)"})
        || !exec({"ALTER TABLE MERNIS", "Alter Column  MEMAD TYPE Varchar(25),", "Alter Column  MEMSOYAD TYPE Varchar(25),",
                  "Alter Column  DUZAD TYPE Varchar(25),", "Alter Column  DUZSOYAD TYPE Varchar(25),",
                  "Alter Column  ONAD TYPE Varchar(25),", "Alter Column  ONSOYAD TYPE Varchar(25)"})
        || !exec({"UPDATE TANIM SET VER='19.001'"}) || !commit()) {
        fail(v);
        return;
    }
    succeed(v);
}

void SchemaUpgrader::GUNCELLE20001()
{
    const QString v = QStringLiteral("20.001");
    if (!exec({"ALTER TABLE IKAMET", "Alter Column  ECAD TYPE Varchar(50),", "Alter Column  KCAD TYPE Varchar(50)"})
        || !exec({"UPDATE TANIM SET VER='20.001'"}) || !commit()) {
        fail(v);
        return;
    }
    succeed(v);
}

void SchemaUpgrader::GUNCELLE20002()
{
    const QString v = QStringLiteral("20.002");
    // ABFORM must be committed before the update that fills it where TUR is 'K'.
    if (!exec({"ALTER TABLE EVLENME", "ADD\tETEL VARCHAR(15),", "ADD\tKTEL VARCHAR(15),", "ADD\tEEPOS VARCHAR(30),",
               "ADD\tKEPOS VARCHAR(30)"})
        || !exec({"ALTER TABLE TANIM", "ADD\tABFORM VARCHAR(1)"}) || !commit()
        || !exec({"UPDATE TANIM SET ABFORM='1'", "WHERE TUR='K' "})
        || !exec({"UPDATE TANIM SET VER='20.002'"}) || !commit()) {
        fail(v);
        return;
    }
    succeed(v);
}

void SchemaUpgrader::GUNCELLE21001()
{
    const QString v = QStringLiteral("21.001");
    if (!exec({"ALTER TABLE EVLENME", "ADD\tEGECTAR DATE,", "ADD\tKGECTAR DATE"})
        || !exec({"UPDATE TANIM SET VER='21.001'"}) || !commit()) {
        fail(v);
        return;
    }
    succeed(v);
}

} // namespace evl
