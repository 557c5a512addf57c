/*
 * Holds one marriage record's address declaration: the ADRES row and its KISI person rows, both
 * filtered by KAYNO through the KN parameter, plus the province and district lists for the
 * residence and the other address. openStored resets everything through close, finds how DACIK is
 * stored, opens the lists and both tables, and sets m_counter from the highest stored HARNO. open
 * adds the defaults of a new declaration when none is stored. Every write goes through writeRows,
 * which writes the person row, can count persons, then writes the declaration in one Transaction,
 * and restores the counter and HARNO when any step fails. The snapshot in m_personBefore lets a
 * person edit that ends where it began be cancelled rather than written.
 */
#include "AddressDeclaration.h"
#include "MarriageRecord.h"
#include "Database.h"
#include <QSqlQuery>

namespace evl {

namespace {
const QString KAYNO = QStringLiteral("KAYNO");
const QString HARNO = QStringLiteral("HARNO");
// These three person columns are compared to spot an edit returned to its old values, and
// personTouched checks them.
const QStringList personColumns{QStringLiteral("TCKNO"), QStringLiteral("ADI"), QStringLiteral("SOYADI")};
} // namespace

AddressDeclaration::AddressDeclaration(Database &db, QObject *parent)
    : QObject(parent), IBADRES(db, QStringLiteral("IBADRES"), this), IBKISI(db, QStringLiteral("IBKISI"), this),
      QRIL(db, QStringLiteral("QRIL"), this), QRILCE(db, QStringLiteral("QRILCE"), this),
      QRIL1(db, QStringLiteral("QRIL1"), this), QRILCE1(db, QStringLiteral("QRILCE1"), this),
      QRTANIM(db, QStringLiteral("QRTANIM"), this), m_db(db)
{
    IBADRES.setSql(QStringLiteral("SELECT * FROM ADRES \nWHERE KAYNO=:KN"));
    IBADRES.setTable(QStringLiteral("ADRES"), {KAYNO});
    IBKISI.setSql(QStringLiteral("SELECT * FROM KISI\nWHERE KAYNO=:KN"));
    // KISI rows are keyed by KAYNO and HARNO, so each HARNO may appear only once per declaration.
    IBKISI.setTable(QStringLiteral("KISI"), {KAYNO, HARNO});
    // Numbers each person row through numberPerson as it is posted.
    IBKISI.beforePost = [this](Dataset &k) { numberPerson(k); };
    QRIL.setSql(QStringLiteral("SELECT * FROM IL"));
    QRIL1.setSql(QStringLiteral("SELECT * FROM IL"));
    QRILCE.setSql(QStringLiteral("SELECT * FROM ILCE\nWHERE ILKOD=:IK"));
    QRILCE1.setSql(QStringLiteral("SELECT * FROM ILCE\nWHERE ILKOD=:IK"));
    QRTANIM.setSql(QStringLiteral("SELECT * FROM TANIM"));

    // The lookup columns IL, ILCE, IL1 and ILCE1 are the texts that provinceText and districtText
    // return.
    IBADRES.addLookup(QStringLiteral("IL"), QStringLiteral("ILKD"), &QRIL, QStringLiteral("ILKOD"), QStringLiteral("ILADI"));
    IBADRES.addLookup(QStringLiteral("ILCE"), QStringLiteral("ILCEKD"), &QRILCE, QStringLiteral("ILCEKOD"), QStringLiteral("ILCE"));
    IBADRES.addLookup(QStringLiteral("IL1"), QStringLiteral("ILKD1"), &QRIL1, QStringLiteral("ILKOD"), QStringLiteral("ILADI"));
    IBADRES.addLookup(QStringLiteral("ILCE1"), QStringLiteral("ILCEKD1"), &QRILCE1, QStringLiteral("ILCEKOD"), QStringLiteral("ILCE"));
    // Street lines of the character-box form.
    IBADRES.addCalculated(QStringLiteral("CADSOK"), [](const Dataset &a) {
        // A space joins the two parts: CAD "Gül" and SOK "5" give "Gül 5". An empty CAD gives a
        // leading space.
        return QVariant(a.text(QStringLiteral("CAD")) + u' ' + a.text(QStringLiteral("SOK")));
    });
    IBADRES.addCalculated(QStringLiteral("CADSOK1"), [](const Dataset &a) {
        return QVariant(a.text(QStringLiteral("CAD1")) + u' ' + a.text(QStringLiteral("SOK1")));
    });
    // What a person row held when its editing began: a row edited back to
    // what it was is not written (and keeps its number).
    connect(&IBKISI, &Dataset::stateChanged, this, [this] {
        // Only entering Edit records the snapshot. An inserted row has none, and writeRows
        // compares only in Edit.
        if (IBKISI.state() != Dataset::State::Edit)
            return;
        m_personBefore.clear();
        for (const QString &c : personColumns)
            m_personBefore << IBKISI.text(c);
    });
    connect(&IBADRES, &Dataset::fieldChanged, this, [this](const QString &c) {
        if (c == u"ILKD")
            refilterDistricts(false);
        else if (c == u"ILKD1")
            refilterDistricts(true);
    });
}

bool AddressDeclaration::fail(const QString &e)
{
    m_error = e;
    return false;
}

// Reads the BLOB subtype of ADRES.DACIK from the Firebird system tables, where subtype 1 is text.
// A failed query or a missing column sets *ok to false and still returns true, so text handling is
// the default.
bool AddressDeclaration::remarksColumnIsText(Database &db, bool *ok)
{
    QSqlQuery q(db.db());
    q.setForwardOnly(true);
    const bool run = q.exec(QStringLiteral(
        "SELECT F.RDB$FIELD_SUB_TYPE FROM RDB$RELATION_FIELDS R\n"
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME=R.RDB$FIELD_SOURCE\n"
        "WHERE R.RDB$RELATION_NAME='ADRES' AND R.RDB$FIELD_NAME='DACIK'"));
    const bool found = run && q.next();
    if (ok)
        *ok = found;
    return !found || q.value(0).toInt() == 1;
}

// Returns false both when no row exists and when the query fails; only *error tells the two apart.
bool AddressDeclaration::exists(Database &db, int kn, QString *error)
{
    QSqlQuery q(db.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT COUNT(KAYNO) FROM ADRES WHERE KAYNO=:KN"));
    q.bindValue(QStringLiteral(":KN"), kn);
    if (!q.exec() || !q.next()) {
        if (error)
            *error = errorText(q.lastError());
        return false;
    }
    return q.value(0).toInt() > 0;
}

bool AddressDeclaration::openLists()
{
    // The district lists are not opened here; refilterDistricts opens them once IBADRES gives
    // their province codes.
    for (Dataset *d : {&QRIL, &QRIL1, &QRTANIM})
        if (!d->open())
            return fail(d->lastError());
    return true;
}

void AddressDeclaration::close()
{
    for (Dataset *d : {&IBKISI, &IBADRES}) {
        d->cancel();
        d->close();
    }
    for (Dataset *d : {&QRILCE, &QRILCE1, &QRIL, &QRIL1, &QRTANIM})
        d->close();
    // The next openStored sets the counter again from the database.
    m_counter = 0;
}

bool AddressDeclaration::open(int kn, const QDate &today)
{
    if (!openStored(kn)) {
        // Every error path in openStored leaves IBADRES closed. An open IBADRES after a failure
        // can therefore only mean the declaration was empty, and only a real error returns false
        // here.
        if (!m_error.isEmpty() && !IBADRES.isOpen())
            return false;
        // No declaration yet: the defaults of a first opening.
        IBADRES.append();
        IBADRES.setValue(KAYNO, kn);
        IBADRES.setValue(QStringLiteral("BEYTAR"), today);
        IBADRES.setValue(QStringLiteral("BBUL"), QStringLiteral("E"));
        IBADRES.setValue(QStringLiteral("BBUL1"), QStringLiteral("E"));
        IBADRES.setValue(QStringLiteral("TSEK"), QStringLiteral("B"));
        // The empty person row goes after any persons stored without a declaration.
        IBKISI.last();
        IBKISI.append();
        // Drops the not-found message that openStored left.
        m_error.clear();
    } else {
        IBADRES.edit();
    }
    emit personsChanged();
    return true;
}

bool AddressDeclaration::openStored(int kn)
{
    close();
    m_error.clear();
    m_kayno = kn;
    bool known = false;
    m_remarksText = remarksColumnIsText(m_db, &known);
    IBADRES.setTextBlobColumns(m_remarksText ? QStringList{QStringLiteral("DACIK")} : QStringList{});
    // DACIK goes into exactly one of the two lists, according to how the column is stored.
    IBADRES.setCp1254BlobColumns(m_remarksText ? QStringList{} : QStringList{QStringLiteral("DACIK")});
    if (!openLists())
        return false;
    IBADRES.setParam(QStringLiteral("KN"), kn);
    IBKISI.setParam(QStringLiteral("KN"), kn);
    if (!IBADRES.open())
        return fail(IBADRES.lastError());
    if (!IBKISI.open()) {
        IBADRES.close();
        return fail(IBKISI.lastError());
    }
    // Numbers go on from the highest stored one, also when persons were
    // left behind without their declaration: a number is never given twice.
    QSqlQuery q(m_db.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT MAX(HARNO) HARNO FROM KISI WHERE KAYNO=:KN"));
    q.bindValue(QStringLiteral(":KN"), kn);
    if (!q.exec()) {
        const QString e = errorText(q.lastError());
        close();
        return fail(e);
    }
    // MAX over no rows yields NULL, which reads as 0. Example: stored HARNO values 1, 2 and 5 give
    // a counter of 5, so the next person gets 6.
    m_counter = q.next() ? q.value(0).toInt() : 0;
    refilterDistricts(false);
    refilterDistricts(true);
    // Checked last, with every dataset left open, so open can append a new declaration to the
    // empty result.
    if (IBADRES.isEmpty())
        return fail(QString::fromUtf8(kNoAddressDeclaration).arg(kn));
    return true;
}

void AddressDeclaration::refilterDistricts(bool other)
{
    Dataset &list = other ? QRILCE1 : QRILCE;
    list.close();
    list.setParam(QStringLiteral("IK"), IBADRES.value(other ? QStringLiteral("ILKD1") : QStringLiteral("ILKD")));
    // Reopened with IK set to the current province code, so the list holds only that province's
    // districts.
    list.open();
}

QString AddressDeclaration::provinceText(bool other) const
{
    return IBADRES.text(other ? QStringLiteral("IL1") : QStringLiteral("IL"));
}

QString AddressDeclaration::districtText(bool other) const
{
    return IBADRES.text(other ? QStringLiteral("ILCE1") : QStringLiteral("ILCE"));
}

QString AddressDeclaration::choiceText(const QString &column, const QString &code)
{
    // TSEK codes map to moving types and every other column to groom and bride. An unknown code
    // gives an empty string.
    if (column == u"TSEK")
        return code == u"B" ? QStringLiteral("Boş Konuta") : code == u"M" ? QStringLiteral("Mevcut Konuta") : QString();
    return code == u"E" ? QStringLiteral("Erkek") : code == u"K" ? QStringLiteral("Kadın") : QString();
}

QString AddressDeclaration::choiceCode(const QString &column, const QString &text)
{
    if (column == u"TSEK")
        return text == u"Boş Konuta" ? QStringLiteral("B") : text == u"Mevcut Konuta" ? QStringLiteral("M") : QString();
    return text == u"Erkek" ? QStringLiteral("E") : text == u"Kadın" ? QStringLiteral("K") : QString();
}

void AddressDeclaration::setChoice(const QString &column, const QString &code)
{
    // Puts the row into edit first, so the value is taken as a change of the row.
    IBADRES.edit();
    IBADRES.setValue(column, code);
}

void AddressDeclaration::numberPerson(Dataset &k)
{
    // Every written row takes the next number, a changed one too: numbers
    // stay unique within the declaration and only grow. Another desk may
    // have stored persons of this declaration since it was opened: the
    // number goes on from theirs as well.
    QSqlQuery q(m_db.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT MAX(HARNO) HARNO FROM KISI WHERE KAYNO=:KN"));
    q.bindValue(QStringLiteral(":KN"), m_kayno);
    if (q.exec() && q.next())
        m_counter = qMax(m_counter, q.value(0).toInt());
    k.setValue(KAYNO, m_kayno);
    ++m_counter;
    k.setValue(HARNO, m_counter);
}

bool AddressDeclaration::personTouched(const Dataset &k)
{
    // A row counts as touched when any of TCKNO, ADI and SOYADI is not empty.
    for (const QString &c : personColumns)
        if (!k.value(c).toString().isEmpty())
            return true;
    return false;
}

bool AddressDeclaration::writeRows(bool person, bool declaration, int *persons)
{
    m_error.clear();
    if (person && IBKISI.state() == Dataset::State::Edit) {
        QStringList now;
        for (const QString &c : personColumns)
            now << IBKISI.text(c);
        // Example: a row changed from ADI "Ali" to "Veli" and back to "Ali" is cancelled here. It
        // is therefore not written, and numberPerson does not renumber it.
        if (now == m_personBefore)
            IBKISI.cancel();
    }
    const bool writePersonRow = person && IBKISI.isModified();
    const bool writeDeclaration = declaration && IBADRES.isModified();
    // With no write and no count asked for, this returns true without opening a transaction.
    if (!writePersonRow && !writeDeclaration && !persons)
        return true;
    // Saved before the write, because numberPerson raises the counter and sets HARNO during it.
    const int counter = m_counter;
    const QVariant harno = IBKISI.value(HARNO);
    auto undo = [&](const QString &e) {
        // Nothing was stored: the number is not used up and the row stays pending.
        m_counter = counter;
        if (writePersonRow)
            IBKISI.setValue(HARNO, harno);
        return fail(QString::fromUtf8(kAddressNotSaved).arg(e));
    };
    Transaction tx(m_db);
    if (!tx.active())
        return fail(m_db.lastError());
    if (writePersonRow && !IBKISI.write())
        return undo(IBKISI.lastError());
    // Counted after the person write and in the same transaction, so the count includes that row.
    if (persons) {
        QSqlQuery q(m_db.db());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT COUNT(KAYNO) KSAY FROM KISI WHERE KAYNO=:KN"));
        q.bindValue(QStringLiteral(":KN"), m_kayno);
        if (!q.exec() || !q.next())
            return undo(errorText(q.lastError()));
        *persons = q.value(0).toInt();
    }
    if (writeDeclaration && !IBADRES.write())
        return undo(IBADRES.lastError());
    if (!tx.commit())
        return undo(m_db.lastError());
    // Rows are marked written only after the commit, so a failed commit leaves them pending for
    // the next try.
    if (writePersonRow)
        IBKISI.markWritten();
    if (writeDeclaration) {
        IBADRES.markWritten();
        // The declaration goes back into edit so that further changes can follow.
        IBADRES.edit();
    }
    return true;
}

bool AddressDeclaration::writePerson()
{
    return writeRows(true, false, nullptr);
}

bool AddressDeclaration::movePerson(int row)
{
    if (row == IBKISI.currentRow())
        return true;
    if (IBKISI.state() == Dataset::State::Insert && !personTouched(IBKISI)) {
        const int dropped = IBKISI.currentRow();
        IBKISI.cancel();
        // Cancelling the dropped row moves later rows up by one. For example, a target of 4
        // becomes 3 when row 2 is dropped.
        if (row > dropped)
            --row;
        emit personsChanged();
    } else if (!writePerson()) {
        return false;
    }
    return IBKISI.moveTo(row);
}

bool AddressDeclaration::addPerson()
{
    if (IBKISI.state() == Dataset::State::Insert && !personTouched(IBKISI))
        return true; // the empty row waiting for its person is the new row
    if (!writePerson())
        return false;
    IBKISI.last();
    IBKISI.append();
    emit personsChanged();
    return true;
}

bool AddressDeclaration::deletePerson(int row)
{
    m_error.clear();
    // An out-of-range row returns false with lastError left empty.
    if (row < 0 || row >= IBKISI.rowCount())
        return false;
    // The current appended row has nothing stored, so cancelling it is the whole deletion.
    if (row == IBKISI.currentRow() && IBKISI.state() == Dataset::State::Insert) {
        IBKISI.cancel();
        emit personsChanged();
        return true;
    }
    // Another row's pending change is stored first, as moving away from it would.
    if (row != IBKISI.currentRow()) {
        if (!movePerson(row))
            return false;
        // Read again because movePerson may have dropped a row and shifted the index.
        row = IBKISI.currentRow();
    }
    IBKISI.cancel();
    // The row's stored number is the key of the DELETE.
    const QVariant harno = IBKISI.value(row, HARNO);
    Transaction tx(m_db);
    if (!tx.active())
        return fail(m_db.lastError());
    QSqlQuery q(m_db.db());
    q.prepare(QStringLiteral("DELETE FROM KISI WHERE KAYNO=:KN AND HARNO=:HN"));
    q.bindValue(QStringLiteral(":KN"), m_kayno);
    q.bindValue(QStringLiteral(":HN"), harno);
    if (!q.exec())
        return fail(QString::fromUtf8(kPersonNotDeleted).arg(errorText(q.lastError())));
    if (!tx.commit())
        return fail(QString::fromUtf8(kPersonNotDeleted).arg(m_db.lastError()));
    if (!IBKISI.open())
        return fail(IBKISI.lastError());
    // Example: deleting row 2 of three leaves two rows and moves to row 1. Deleting the only row
    // gives qMin(0, -1) = -1.
    IBKISI.moveTo(qMin(row, IBKISI.rowCount() - 1));
    emit personsChanged();
    return true;
}

bool AddressDeclaration::save()
{
    return writeRows(true, true, nullptr);
}

void AddressDeclaration::discard()
{
    IBKISI.cancel();
    IBADRES.cancel();
}

bool AddressDeclaration::writeForPrint(int *persons)
{
    int n = 0;
    // The count is always asked for, so printing always runs the transaction, even when persons is
    // null.
    if (!writeRows(true, true, &n))
        return false;
    if (persons)
        *persons = n;
    return true;
}

int AddressDeclaration::countPersons(QString *error)
{
    QSqlQuery q(m_db.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT COUNT(KAYNO) KSAY FROM KISI WHERE KAYNO=:KN"));
    q.bindValue(QStringLiteral(":KN"), m_kayno);
    // Returns 0 on failure; only *error separates that case from a declaration with no persons.
    if (!q.exec() || !q.next()) {
        if (error)
            *error = errorText(q.lastError());
        return 0;
    }
    return q.value(0).toInt();
}

QString AddressDeclaration::belongsHere()
{
    QString error;
    const bool stored = MarriageRecord::isStored(m_db, m_kayno, &error);
    if (!error.isEmpty())
        return error;
    // An empty result means the record is stored; a failed lookup returns its error instead.
    return stored ? QString() : QString::fromUtf8(kAddressRecordNotHere).arg(m_kayno);
}

} // namespace evl
