/*
 * Builds the shared set of datasets for one marriage register and ties their rules together. The
 * constructor gives each dataset its statement, its table and key, and its lookups. It then
 * connects field changes on the record datasets to the district lists that depend on a province. A
 * caller sets the key with setRecordKey, then openRecordRows reads the five record rows: it tries
 * one joined statement first and falls back to five separate reads. District lists are cut from
 * QRILCE1's rows in memory whenever QRILCE1 is open, so after openLookups no district list needs
 * its own query.
 */
#include "DataModule.h"
#include "Database.h"
#include <QSqlQuery>
#include <QSqlRecord>

namespace evl {

TFRMDM1::TFRMDM1(Database &db, QObject *parent)
    : QObject(parent),
      IBEVLENME(db, "IBEVLENME"), IBBEYAN(db, "IBBEYAN"), IBIKAMET(db, "IBIKAMET"), IBMERNIS(db, "IBMERNIS"),
      QRISTAT(db, "QRISTAT"), QRTANIM(db, "QRTANIM"), QRUSERS(db, "QRUSERS"), QRIL(db, "QRIL"),
      QRILCE1(db, "QRILCE1"), QREILCE(db, "QREILCE"), QRKILCE(db, "QRKILCE"), QRIKEILCE(db, "QRIKEILCE"),
      QRIKKILCE(db, "QRIKKILCE"), QRILCE(db, "QRILCE"), QRDIN(db, "QRDIN"), QRUYRUK(db, "QRUYRUK"),
      QRMESLEK(db, "QRMESLEK"), QRSOSGUV(db, "QRSOSGUV"), QRMHAL(db, "QRMHAL"), QRSAGOLU(db, "QRSAGOLU"),
      QRYESNO(db, "QRYESNO"), QRVARYOK(db, "QRVARYOK"), QRVNED(db, "QRVNED"), QREVLTUR(db, "QREVLTUR"),
      QREVYERTUR(db, "QREVYERTUR"), QRIKM(db, "QRIKM"), QROGRDUR(db, "QROGRDUR"), m_db(db)
{
    // Record datasets are read by key: a register of tens of thousands of
    // records with photos must open one record as fast as a small one.
    IBEVLENME.setSql(QStringLiteral("SELECT * FROM EVLENME\nWHERE KAYNO=CAST(:KAYNO AS INTEGER)"));
    IBBEYAN.setSql(QStringLiteral("SELECT * FROM BEYAN\nWHERE KAYNO=CAST(:KAYNO AS INTEGER)"));
    IBIKAMET.setSql(QStringLiteral("SELECT * FROM IKAMET\nWHERE KAYNO=CAST(:KAYNO AS INTEGER)"));
    IBMERNIS.setSql(QStringLiteral("SELECT * FROM MERNIS \nWHERE KAYNO=CAST(:KAYNO AS INTEGER)"));
    QRISTAT.setSql(QStringLiteral("SELECT * FROM ISTAT\nWHERE KAYNO=CAST(:KAYNO AS INTEGER)"));
    // setTable gives write(), remove() and refresh() the table and its key columns; all five
    // record tables are keyed by KAYNO alone, so refresh() can find the same row again after
    // reopening.
    IBEVLENME.setTable(QStringLiteral("EVLENME"), {QStringLiteral("KAYNO")});
    IBBEYAN.setTable(QStringLiteral("BEYAN"), {QStringLiteral("KAYNO")});
    IBIKAMET.setTable(QStringLiteral("IKAMET"), {QStringLiteral("KAYNO")});
    IBMERNIS.setTable(QStringLiteral("MERNIS"), {QStringLiteral("KAYNO")});
    QRISTAT.setTable(QStringLiteral("ISTAT"), {QStringLiteral("KAYNO")});
    // ACIK in MERNIS arrives as bytes and is stored as a UTF-8 decoded string by
    // Dataset::addFetchedRow.
    IBMERNIS.setTextBlobColumns({QStringLiteral("ACIK")});

    // A dependent row always takes the number of the marriage row it is
    // written with.
    for (Dataset *d : dependents())
        d->beforePost = [this](Dataset &ds) { ds.setValue(QStringLiteral("KAYNO"), IBEVLENME.value(QStringLiteral("KAYNO"))); };

    // QRTANIM and QRUSERS read whole tables; only QRUSERS has a table and key, so only it can be
    // written, keyed by USR.
    QRTANIM.setSql(QStringLiteral("SELECT * FROM TANIM"));
    QRUSERS.setSql(QStringLiteral("SELECT * FROM USERS"));
    QRUSERS.setTable(QStringLiteral("USERS"), {QStringLiteral("USR")});

    // QRILCE1 holds every district and is the source openDistricts filters from; the five keyed
    // district statements below run only while QRILCE1 is closed.
    QRIL.setSql(QStringLiteral("SELECT * FROM IL"));
    QRILCE1.setSql(QStringLiteral("SELECT * FROM ILCE"));
    QREILCE.setSql(QStringLiteral("SELECT * FROM ILCE\nWHERE ILKOD=:IK"));
    QRKILCE.setSql(QStringLiteral("SELECT * FROM ILCE\nWHERE ILKOD=:IK"));
    // QRIKEILCE binds IIKK instead of IK, and refilterGroomResidence sets and passes that same
    // name.
    QRIKEILCE.setSql(QStringLiteral("SELECT * FROM ILCE\nWHERE ILKOD=:IIKK"));
    QRIKKILCE.setSql(QStringLiteral("SELECT * FROM ILCE\nWHERE ILKOD=:IK"));
    QRILCE.setSql(QStringLiteral("SELECT * FROM ILCE\nWHERE ILKOD=:IK"));
    QRDIN.setSql(QStringLiteral("SELECT * FROM DIN"));
    QRUYRUK.setSql(QStringLiteral("SELECT * FROM UY"));
    QRMESLEK.setSql(QStringLiteral("SELECT * FROM MESLEK"));
    QRSOSGUV.setSql(QStringLiteral("SELECT * FROM SOSGUV"));
    // Each code list reads the TNM rows of one TUR, numbered by its place in codeLists(): QRMHAL
    // gets TUR='1', QRSAGOLU TUR='2', through QROGRDUR TUR='9'. Reordering codeLists() changes
    // which rows each list holds.
    const auto lists = codeLists();
    for (int i = 0; i < int(lists.size()); ++i)
        lists[size_t(i)]->setSql(QStringLiteral("SELECT * FROM TNM\nWHERE TUR='%1'").arg(i + 1));

    // Lookups only record which list and which columns to use; the lists are filled later by
    // openLookups.
    setupLookups();

    // fieldChanged carries the column name in upper case, as Dataset::setValue emits it, so these
    // comparisons match whatever case the screen used.
    connect(&IBEVLENME, &Dataset::fieldChanged, this, [this](const QString &c) {
        if (c == u"EILKD") refilterGroomRegister();
        else if (c == u"KILKD") refilterBrideRegister();
    });
    connect(&IBIKAMET, &Dataset::fieldChanged, this, [this](const QString &c) {
        if (c == u"EILKD") refilterGroomResidence();
        else if (c == u"KILKD") refilterBrideResidence();
    });
    connect(&IBMERNIS, &Dataset::fieldChanged, this, [this](const QString &c) {
        if (c == u"ILCEKOD") refilterCommonResidence();
    });
    // A new current province on QRIL refills QRILCE with that province's districts. A closed QRIL,
    // or one with no current row, returns early and leaves QRILCE as it was.
    connect(&QRIL, &Dataset::currentChanged, this, [this] {
        if (!QRIL.isOpen() || QRIL.currentRow() < 0)
            return;
        QRILCE.close();
        QRILCE.setParam(QStringLiteral("IK"), QRIL.value(QStringLiteral("ILKOD")));
        openDistricts(QRILCE, QStringLiteral("IK"));
    });
}

std::vector<Dataset *> TFRMDM1::codeLists()
{
    return {&QRMHAL, &QRSAGOLU, &QRYESNO, &QRVARYOK, &QRVNED, &QREVLTUR, &QREVYERTUR, &QRIKM, &QROGRDUR};
}

// QRIL opens before QRILCE1. So when openLookups opens QRIL, its currentChanged refills QRILCE
// through QRILCE's own statement, unless QRILCE1 is still open from an earlier call.
std::vector<Dataset *> TFRMDM1::lookupLists()
{
    std::vector<Dataset *> v{&QRIL, &QRILCE1, &QRDIN, &QRUYRUK, &QRMESLEK, &QRSOSGUV};
    for (Dataset *d : codeLists())
        v.push_back(d);
    return v;
}

void TFRMDM1::setupLookups()
{
    // Each lookup is built twice, with prefix E and prefix K. For example EDIN shows DIN from
    // QRDIN for the code in EDINKD, and KDIN does the same for KDINKD.
    for (QChar p : {u'E', u'K'}) {
        const QString P(p);
        IBEVLENME.addLookup(P + "DIN", P + "DINKD", &QRDIN, "DKOD", "DIN");
        // The width 30 cuts the shown nationality text to its first 30 characters.
        IBEVLENME.addLookup(P + "UYRUK", P + "UYKD", &QRUYRUK, "UYKOD", "UY", 30);
        IBEVLENME.addLookup(P + "MHAL", P + "MHKD", &QRMHAL, "KY", "ACK");
        IBEVLENME.addLookup(P + "IL", P + "ILKD", &QRIL, "ILKOD", "ILADI");
        IBEVLENME.addLookup(P + "ILCE", P + "ILCEKD", &QRILCE1, "ILCEKOD", "ILCE");
        IBEVLENME.addLookup(P + "VERNED", P + "VNED", &QRVNED, "KY", "ACK");
        IBMERNIS.addLookup(P + "MESLEK", P + "MESKOD", &QRMESLEK, "MESKOD", "MESLEK");
    }
    IBMERNIS.addLookup("EVLTUR", "EVTUR", &QREVLTUR, "TKOD", "ACK");
    IBMERNIS.addLookup("EVYERTUR", "EVYTUR", &QREVYERTUR, "TKOD", "ACK");
    // IBMERNIS's ILCE looks up in QRILCE, the list refilterCommonResidence keeps to one province,
    // and shows at most 25 characters.
    IBMERNIS.addLookup("ILCE", "ILCEKOD", &QRILCE, "ILCEKOD", "ILCE", 25);

    // The institution's province and district names, read by code.
    auto nameOf = [this](const char *sql, const QVariant &code) -> QVariant {
        // Each call runs a fresh query on the current connection. A missing row or a failed
        // statement gives a null value, not an error.
        QSqlQuery q(m_db.db());
        q.prepare(QString::fromLatin1(sql));
        q.bindValue(QStringLiteral(":IK"), code);
        if (q.exec() && q.next())
            return q.value(0);
        return QVariant();
    };
    // Dataset::value computes a calculated column only for the current row, so every read of ILADI
    // or ILCE runs one query.
    QRTANIM.addCalculated("ILADI", [nameOf](const Dataset &t) {
        return nameOf("SELECT ILADI FROM IL \nWHERE ILKOD=:IK ", t.value("ILKOD"));
    });
    QRTANIM.addCalculated("ILCE", [nameOf](const Dataset &t) {
        return nameOf("SELECT ILCE FROM ILCE \nWHERE ILCEKOD=:IK ", t.value("ILCEKOD"));
    });
}

bool TFRMDM1::openLookups()
{
    // Stops at the first list that fails and copies its error for error(); lists opened before it
    // stay open.
    for (Dataset *d : lookupLists()) {
        if (!d->open()) {
            m_error = d->lastError();
            return false;
        }
    }
    return true;
}

void TFRMDM1::closeLookups()
{
    for (Dataset *d : lookupLists())
        d->close();
    // The five district lists are not in lookupLists() but are filled from it, so they are closed
    // here as well.
    for (Dataset *d : {&QREILCE, &QRKILCE, &QRIKEILCE, &QRIKKILCE, &QRILCE})
        d->close();
}

void TFRMDM1::setRecordKey(const QVariant &kayno)
{
    // Only the parameter is set; nothing is read until openRecordRows, whose joined read takes the
    // key from IBEVLENME's parameter.
    for (Dataset *d : recordDatasets())
        d->setParam(QStringLiteral("KAYNO"), kayno);
}

Dataset *TFRMDM1::openRecordRows()
{
    // After a joined read every dataset was already opened by openFromRow, so no separate read
    // runs. m_joined is kept for lastRecordReadJoined().
    m_joined = openRecordRowsJoined();
    if (m_joined)
        return nullptr;
    // On this path a failure returns at once: datasets before the failing one are open and those
    // after it are untouched.
    for (Dataset *d : recordDatasets())
        if (!d->open())
            return d;
    return nullptr;
}

// False when the joined read cannot stand for the five statements (columns
// not known yet or changed, or the statement refused): the caller reads
// them one by one, which also learns the columns for the next time.
bool TFRMDM1::openRecordRowsJoined()
{
    const std::vector<Dataset *> sets = recordDatasets();
    QStringList expected, select;
    QString from;
    // Aliases A to E follow the order of recordDatasets(), so A is always EVLENME and every other
    // table joins on A.KAYNO.
    const char aliases[] = "ABCDE";
    for (size_t i = 0; i < sets.size(); ++i) {
        const QStringList cols = sets[i]->knownColumns();
        // knownColumns() stays empty until a dataset has been opened once, which makes the first
        // record read go one by one.
        if (cols.isEmpty())
            return false;
        expected << cols;
        const QString a(QLatin1Char(aliases[i]));
        select << a + QStringLiteral(".*");
        // With the five tables this builds FROM EVLENME A, then LEFT JOIN BEYAN B ON
        // B.KAYNO=A.KAYNO, and so on to ISTAT E.
        from += i == 0 ? QStringLiteral("FROM %1 %2").arg(sets[i]->table(), a)
                       : QStringLiteral("\nLEFT JOIN %1 %2 ON %2.KAYNO=A.KAYNO").arg(sets[i]->table(), a);
    }
    QSqlQuery q(m_db.db());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT %1 %2\nWHERE A.KAYNO=CAST(:KAYNO AS INTEGER)").arg(select.join(u','), from)))
        return false;
    // setRecordKey gives all five datasets the same KAYNO, so IBEVLENME's parameter stands for
    // them all.
    q.bindValue(QStringLiteral(":KAYNO"), IBEVLENME.param(QStringLiteral("KAYNO")));
    if (!q.exec())
        return false;
    const QSqlRecord rec = q.record();
    QStringList got;
    for (int i = 0; i < rec.count(); ++i)
        got << rec.fieldName(i);
    // The joined column names must equal each dataset's known columns, in order. A column added to
    // any table since the last read makes the lists differ, and the one-by-one read then learns
    // the new layout.
    if (got != expected)
        return false;
    // row stays empty when no marriage row matches, so every dataset then opens with its columns
    // and no rows.
    QVector<QVariant> row;
    if (q.next()) {
        row.resize(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row[i] = q.value(i);
        if (q.next()) // a dependent table with two rows of one number: not a join's answer
            return false;
    }
    if (readFailed(q))
        return false;
    // at walks along the joined record. For example, with 10 EVLENME columns and 6 BEYAN columns,
    // BEYAN's slice starts at 10 and IKAMET's at 16.
    int at = 0;
    for (Dataset *d : sets) {
        const int n = int(d->knownColumns().size());
        // A dependent row that is not there comes back as nulls, its key too.
        const int key = d->knownColumns().indexOf(QStringLiteral("KAYNO"));
        // A dataset whose columns lack KAYNO is always treated as missing here.
        const bool present = !row.isEmpty() && key >= 0 && !row.at(at + key).isNull();
        d->openFromRow(rec, at, n, present ? &row : nullptr);
        at += n;
    }
    return true;
}

// Register provinces: an empty province empties the district list.
// The district lists are the rows of QRILCE1 (every district, read with
// the code lists) for one province: answered here instead of asking the
// database five times for every record opened.
void TFRMDM1::openDistricts(Dataset &list, const QString &param)
{
    // Filtering compares ILKOD as text with trailing blanks dropped, and a null province gives an
    // empty list.
    if (QRILCE1.isOpen())
        list.openFiltered(QRILCE1, QStringLiteral("ILKOD"), list.param(param));
    else
        list.open();
}

void TFRMDM1::refilterGroomRegister()
{
    QREILCE.close();
    QREILCE.setParam(QStringLiteral("IK"), IBEVLENME.value(QStringLiteral("EILKD")));
    openDistricts(QREILCE, QStringLiteral("IK"));
    // Ends on the last district; on an empty list last() fails and the cursor stays at -1.
    QREILCE.last();
}

void TFRMDM1::refilterBrideRegister()
{
    QRKILCE.close();
    QRKILCE.setParam(QStringLiteral("IK"), IBEVLENME.value(QStringLiteral("KILKD")));
    openDistricts(QRKILCE, QStringLiteral("IK"));
    QRKILCE.last();
}

// Residence provinces: an empty province keeps the previous filter.
void TFRMDM1::refilterGroomResidence()
{
    QRIKEILCE.close();
    const QVariant v = IBIKAMET.value(QStringLiteral("EILKD"));
    // An empty province leaves IIKK as it was, so the list is filtered again by the previous
    // province.
    if (!v.toString().isEmpty())
        QRIKEILCE.setParam(QStringLiteral("IIKK"), v);
    openDistricts(QRIKEILCE, QStringLiteral("IIKK"));
    QRIKEILCE.last();
}

void TFRMDM1::refilterBrideResidence()
{
    QRIKKILCE.close();
    const QVariant v = IBIKAMET.value(QStringLiteral("KILKD"));
    if (!v.toString().isEmpty())
        QRIKKILCE.setParam(QStringLiteral("IK"), v);
    openDistricts(QRIKKILCE, QStringLiteral("IK"));
    QRIKKILCE.last();
}

void TFRMDM1::refilterCommonResidence()
{
    QRILCE.close();
    QRILCE.setParam(QStringLiteral("IK"), IBMERNIS.value(QStringLiteral("ILKOD")));
    openDistricts(QRILCE, QStringLiteral("IK"));
}

} // namespace evl
