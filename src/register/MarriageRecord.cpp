/*
 * Keeps one marriage record open on the data module's record datasets, with EVLENME as the main
 * row and BEYAN, IKAMET, MERNIS and ISTAT rows alongside it. openNew and openExisting both start
 * with close(), then set m_loading under a scope guard so that filling values does not trigger the
 * field-change handler. save runs checkNames and then writePending, which passes writeOnce and
 * numberBelongsHere to writeWithReconnect. Later edits to the birth-date and marital-status
 * columns reach onMarriageFieldChanged, which refreshes the age texts and the evlsay flags.
 * deleteRecord and isStored are static and work on any Database handed to them.
 */
#include "MarriageRecord.h"
#include <optional>
#include "AgeText.h"
#include "DataModule.h"
#include "Database.h"
#include "Messages.h"
#include "Session.h"
#include <QScopeGuard>
#include <QSqlQuery>

namespace evl {

MarriageRecord::MarriageRecord(TFRMDM1 &dm, Session &session, Messages &messages, QObject *parent)
    : QObject(parent), m_dm(dm), m_session(session), m_msg(messages)
{
    // Every column change of IBEVLENME comes here, including those made while a record is being
    // filled; the handler drops those while m_loading is set.
    connect(&m_dm.IBEVLENME, &Dataset::fieldChanged, this, &MarriageRecord::onMarriageFieldChanged);
}

// Stores the text in m_error, shows it and returns false, so callers can end with `return
// fail(...)`.
bool MarriageRecord::fail(const QString &error)
{
    m_error = error;
    m_msg.show(error);
    return false;
}

int MarriageRecord::kayno() const
{
    return m_dm.IBEVLENME.value(QStringLiteral("KAYNO")).toInt();
}

bool MarriageRecord::isOpen() const
{
    // An opened dataset without a current row counts as closed, so a failed or empty open reads as
    // no record.
    return m_dm.IBEVLENME.isOpen() && m_dm.IBEVLENME.currentRow() >= 0;
}

void MarriageRecord::close()
{
    // Cancelling before closing drops pending edits, and clearing the age texts keeps the previous
    // record's ages from showing.
    for (Dataset *d : m_dm.recordDatasets()) {
        d->cancel();
        d->close();
    }
    m_groomAge.clear();
    m_brideAge.clear();
}

bool MarriageRecord::openNew()
{
    close();
    m_loading = true;
    // The guard clears m_loading on every return, including each early failure below.
    const auto done = qScopeGuard([this] { m_loading = false; });
    Database &db = m_dm.database();
    const QDate today = now().date();

    // The record number: the generator on Firebird, never reused; the
    // highest number plus one on Oracle.
    QVariant kayno;
    {
        QSqlQuery q(db.db());
        const QString sql = db.isOracle() ? QStringLiteral("SELECT MAX(KAYNO) YENINO FROM EVLENME.EVLENME")
                                          : QStringLiteral("SELECT GEN_ID(GEN_KAYNO,1) YENINO FROM RDB$DATABASE ");
        if (!q.exec(sql) || !q.next())
            return fail(errorText(q.lastError()));
        // On Oracle an empty table gives a NULL maximum, which converts to 0, so the first number
        // is 1. On Firebird each call advances the generator, so a new record that is never saved
        // leaves its number unused.
        kayno = db.isOracle() ? QVariant(q.value(0).toLongLong() + 1) : q.value(0);
    }
    // The running number within the working year.
    int sirano = 1;
    {
        QSqlQuery q(db.db());
        // The next running number is the year's highest plus one, where the year is the session's
        // working year. For example, a maximum of 41 gives 42, and a year with no rows (NULL)
        // keeps 1.
        q.prepare(QStringLiteral("SELECT MAX(SIRANO) SIRANO FROM EVLENME WHERE EXTRACT(YEAR FROM KAYTAR)=:KT "));
        q.bindValue(QStringLiteral(":KT"), m_session.YIL().toInt());
        if (!q.exec())
            return fail(errorText(q.lastError()));
        if (q.next() && !q.value(0).isNull())
            sirano = q.value(0).toInt() + 1;
    }
    // The institution's definitions, read fresh.
    Dataset &t = m_dm.QRTANIM;
    if (!t.open())
        return fail(t.lastError());

    // The key must be set before openRecordRows so that the datasets open on the new number.
    m_dm.setRecordKey(kayno);
    if (Dataset *failed = m_dm.openRecordRows())
        return fail(failed->lastError());

    Dataset &e = m_dm.IBEVLENME;
    // Fixed defaults for a new record; the dates are today's by the replaceable clock `now`.
    e.append();
    e.setValue("KAYNO", kayno);
    e.setValue("SIRANO", sirano);
    e.setValue("KAYTAR", today);
    e.setValue("NTARIH", today);
    e.setValue("EMHKD", "1");
    e.setValue("KMHKD", "1");
    e.setValue("EDINKD", "11");
    e.setValue("KDINKD", "11");
    e.setValue("EUYKD", "9980");
    e.setValue("KUYKD", "9980");
    e.setValue("YIL", m_session.YIL());

    m_dm.IBBEYAN.append();
    m_dm.IBIKAMET.append();
    Dataset &m = m_dm.IBMERNIS;
    m.append();
    m.setValue("ILKOD", m_session.ILKOD);
    m.setValue("ILCEKOD", m_session.ILCEKOD);
    // The EVYTUR code depends only on whether the institution's KOY text is empty.
    m.setValue("EVYTUR", t.value("KOY").toString().isEmpty() ? "22" : "23");
    m.setValue("ESSOY", "H");
    m.setValue("EVTUR", "17");
    m.setValue("EVTAR", today);
    m.setValue("CKAYTAR", today);
    m.setValue("ONTAR", today);
    m.setValue("EMAKAM", t.value("BIRIM"));
    // The officials' names and identity numbers are copied only when the institution's TUR is not
    // "K".
    if (t.value("TUR").toString() != u"K") {
        m.setValue("MEMAD", t.value("ADI"));
        m.setValue("MEMSOYAD", t.value("SOY"));
        m.setValue("MEMGOR", t.value("GOR"));
        m.setValue("MEMTCK", t.value("MEMTCK"));
        m.setValue("DUZAD", t.value("DADI"));
        m.setValue("DUZSOYAD", t.value("DSOY"));
        m.setValue("DUZGOR", t.value("DGOR"));
        m.setValue("DUZTCK", t.value("DUZTCK"));
        m.setValue("DUZTAR", today);
        m.setValue("ONAD", t.value("OADI"));
        m.setValue("ONSOYAD", t.value("OSOY"));
        m.setValue("ONUNV", t.value("OGOR"));
        m.setValue("ONTCK", t.value("ONTCK"));
    }
    m_dm.QRISTAT.append();
    // Both answers start enabled, because the defaults just set for EMHKD and KMHKD are "1", not
    // "B".
    m_groomEvlsay = m_brideEvlsay = true;
    m_groomAge.clear();
    m_brideAge.clear();
    m_error.clear();
    return true;
}

bool MarriageRecord::openExisting(int kn)
{
    close();
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    m_dm.setRecordKey(kn);
    // The five rows and the district lists read in one snapshot: the same
    // moment of the record for all of them, and through a server one
    // transaction's round trips instead of ten.
    std::optional<Transaction> reading;
    // A transaction is opened only when none is active. Otherwise the reads join the caller's
    // transaction, and nothing is committed here.
    if (!m_dm.database().inTransaction())
        reading.emplace(m_dm.database());
    Dataset &e = m_dm.IBEVLENME;
    // "Not found" only when the database answered with no row.
    if (Dataset *failed = m_dm.openRecordRows()) {
        // A dependent row that could not be read must not be made again.
        const QString why = failed->lastError();
        // Closing every dataset makes isOpen false, so the half-read record cannot be edited or
        // saved.
        for (Dataset *x : m_dm.recordDatasets())
            x->close();
        return fail(QString::fromUtf8(kRecordUnreadable).arg(kn) + u'\n' + why);
    }
    if (e.isEmpty()) {
        for (Dataset *x : m_dm.recordDatasets())
            x->close();
        return fail(QStringLiteral("DİKKAT! %1 Numaralı Evlenme Kaydı Bulunamadı..").arg(kn));
    }
    // Missing dependent rows are made again; they are stored with the next save.
    for (Dataset *d : m_dm.dependents()) {
        // A dependent is treated as missing when it has no row or when its row carries another
        // number.
        if (d->isEmpty() || d->value("KAYNO").toInt() != kn) {
            d->append();
            d->setValue("KAYNO", kn);
        }
    }
    // The district lists are filtered again for the codes of the record just read.
    m_dm.refilterGroomRegister();
    m_dm.refilterBrideRegister();
    m_dm.refilterGroomResidence();
    m_dm.refilterBrideResidence();
    m_dm.refilterCommonResidence();
    if (reading)
        reading->commit(); // nothing was written: the end of the snapshot
    m_groomEvlsay = e.value("EMHKD").toString() != u"B";
    m_brideEvlsay = e.value("KMHKD").toString() != u"B";
    // The record is put into edit state, not insert state, which is what numberBelongsHere uses to
    // expect the row to be stored.
    e.edit();
    // Ages are computed after loading ends, and the bride's age is computed with the warning on,
    // so opening an underage bride's record shows the warning.
    m_loading = false;
    updateGroomAge();
    updateBrideAge(true);
    m_error.clear();
    return true;
}

std::optional<MarriageRecord::NameCheck> MarriageRecord::checkNames() const
{
    const Dataset &e = m_dm.IBEVLENME;
    struct C { const char *col; const char *msg; const char *page; };
    const C checks[] = {{"ESOYADI", kGroomSurnameMissing, kGroomPage},
                        {"EADI", kGroomNameMissing, kGroomPage},
                        {"KSOYADI", kBrideSurnameMissing, kBridePage},
                        {"KADI", kBrideNameMissing, kBridePage}};
    // The first empty column in array order wins; a null value reads as an empty string.
    for (const C &c : checks)
        if (e.value(QLatin1String(c.col)).toString().isEmpty())
            return NameCheck{QString::fromUtf8(c.msg), QString::fromUtf8(c.page), QString::fromLatin1(c.col)};
    return std::nullopt;
}

bool MarriageRecord::save()
{
    // The result is kept so the caller can read the page and column through failedCheck; it
    // becomes nullopt when every name is given.
    m_failedCheck = checkNames();
    if (m_failedCheck) {
        m_msg.show(m_failedCheck->message);
        return false;
    }
    return writePending();
}

bool MarriageRecord::writePending()
{
    // The rows stay pending in memory while the clerk connects again; a
    // write is committed whole or not at all, so a retry stores each once.
    QString error;
    // Written returns true. Declined stores the reason without showing it here. Failed goes
    // through fail, which shows the message.
    switch (writeWithReconnect(
        m_dm.database(), m_msg, [this](QString *e) { return writeOnce(e); }, [this] { return numberBelongsHere(); },
        &error)) {
    case WriteOutcome::Written:
        return true;
    case WriteOutcome::Declined:
        m_error = error;
        return false;
    case WriteOutcome::Failed:
        break;
    }
    return fail(error);
}

bool MarriageRecord::isStored(Database &db, int kn, QString *error)
{
    QSqlQuery q(db.db());
    q.setForwardOnly(true);
    // COUNT always returns one row, so a missing row reads as 0, not as a failure.
    q.prepare(QStringLiteral("SELECT COUNT(KAYNO) FROM EVLENME WHERE KAYNO=CAST(:K AS INTEGER)"));
    q.bindValue(QStringLiteral(":K"), kn);
    // A read failure also returns false, so callers tell it apart from "not stored" only by a
    // non-empty *error.
    if (!q.exec() || !q.next()) {
        *error = errorText(q.lastError());
        return false;
    }
    return q.value(0).toInt() > 0;
}

QString MarriageRecord::numberBelongsHere()
{
    const Dataset &e = m_dm.IBEVLENME;
    const int kn = e.value("KAYNO").toInt();
    QString error;
    const bool stored = isStored(m_dm.database(), kn, &error);
    if (!error.isEmpty())
        return error;
    // For example, a new record numbered 120, written after reconnecting to a database that
    // already holds 120, is refused. An edited record is refused when its row is absent there.
    if (e.state() == Dataset::State::Insert && stored)
        return QString::fromUtf8(kNumberTakenHere).arg(kn);
    if (e.state() != Dataset::State::Insert && !stored)
        return QString::fromUtf8(kRecordNotHere).arg(kn);
    return {};
}

bool MarriageRecord::writeOnce(QString *error)
{
    Database &db = m_dm.database();
    std::vector<Dataset *> pending;
    // Only modified datasets are written; with none, the method returns true without opening a
    // transaction.
    for (Dataset *d : m_dm.recordDatasets())
        if (d->isModified())
            pending.push_back(d);
    if (pending.empty())
        return true;
    // The record's rows are stored together or not at all.
    Transaction tx(db);
    if (!tx.active()) {
        *error = db.lastError();
        return false;
    }
    for (Dataset *d : pending) {
        // Rows are written in recordDatasets order, and the first failure rolls back all the
        // others.
        if (!d->write()) {
            *error = d->lastError();
            tx.rollback();
            return false;
        }
    }
    if (!tx.commit()) {
        *error = db.lastError();
        return false;
    }
    // Rows are marked written only after a successful commit, so after a rollback or a failed
    // commit every row stays pending for the retry.
    for (Dataset *d : pending)
        d->markWritten();
    return true;
}

bool MarriageRecord::deleteRecord(Database &db, int kn, QString *error)
{
    // The number goes in as a full integer: a 16-bit residence column of an
    // old database would otherwise be searched for a wrapped number.
    static const char *statements[] = {
        "DELETE FROM BEYAN WHERE KAYNO=CAST(:KK AS INTEGER)", "DELETE FROM ISTAT WHERE KAYNO=CAST(:KK AS INTEGER)",
        "DELETE FROM MERNIS WHERE KAYNO=CAST(:KK AS INTEGER)", "DELETE FROM EVLENME WHERE KAYNO=CAST(:KK AS INTEGER)",
        "DELETE FROM IKAMET WHERE KAYNO=CAST(:KK AS INTEGER)", "DELETE FROM ADRES WHERE KAYNO=CAST(:KK AS INTEGER)",
        "DELETE FROM KISI WHERE KAYNO=CAST(:KK AS INTEGER)"};
    // Seven tables are cleared in the listed order. A null error pointer discards the reason.
    Transaction tx(db);
    if (!tx.active()) {
        if (error) *error = db.lastError();
        return false;
    }
    for (const char *sql : statements) {
        QSqlQuery q(db.db());
        q.prepare(QString::fromLatin1(sql));
        q.bindValue(QStringLiteral(":KK"), kn);
        if (!q.exec()) {
            if (error) *error = errorText(q.lastError());
            return false; // the transaction rolls back
        }
    }
    if (!tx.commit()) {
        if (error) *error = db.lastError();
        return false;
    }
    return true;
}

void MarriageRecord::onMarriageFieldChanged(const QString &column)
{
    // Values set by openNew or openExisting arrive here too and are ignored.
    if (m_loading)
        return;
    // EDTAR and KDTAR are the birth dates. A marital code of "B" turns off the matching "how many
    // times married" input.
    if (column == u"EDTAR")
        updateGroomAge();
    else if (column == u"KDTAR")
        updateBrideAge(true);
    else if (column == u"EMHKD")
        m_groomEvlsay = m_dm.IBEVLENME.value(column).toString() != u"B";
    else if (column == u"KMHKD")
        m_brideEvlsay = m_dm.IBEVLENME.value(column).toString() != u"B";
}

void MarriageRecord::recomputeAges()
{
    updateGroomAge();
    // Recomputes both ages without the underage warning.
    updateBrideAge(false);
}

void MarriageRecord::updateGroomAge()
{
    const QVariant v = m_dm.IBEVLENME.value(QStringLiteral("EDTAR"));
    // A null date gives an empty text; the signal is emitted even when the text is unchanged.
    m_groomAge = v.isNull() ? QString() : groomAgeText(v.toDate(), now());
    emit groomAgeChanged(m_groomAge);
}

void MarriageRecord::updateBrideAge(bool warn)
{
    const QVariant v = m_dm.IBEVLENME.value(QStringLiteral("KDTAR"));
    // Unlike the groom's path, nothing is cleared or emitted here.
    if (v.isNull() || !v.toDate().isValid())
        return; // the bride's texts stay as they are while her date is empty
    m_brideAge = brideAgeText(v.toDate(), now());
    emit brideAgeChanged(m_brideAge);
    // The warning is shown only when asked for, and only after the new text has been emitted.
    if (warn && brideUnderage(v.toDate(), now()))
        m_msg.show(QString::fromUtf8(kBrideUnderage));
}

} // namespace evl
