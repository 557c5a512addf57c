#include "DataModule.h"
#include "Database.h"
#include <QSqlQuery>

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
    IBEVLENME.setTable(QStringLiteral("EVLENME"), {QStringLiteral("KAYNO")});
    IBBEYAN.setTable(QStringLiteral("BEYAN"), {QStringLiteral("KAYNO")});
    IBIKAMET.setTable(QStringLiteral("IKAMET"), {QStringLiteral("KAYNO")});
    IBMERNIS.setTable(QStringLiteral("MERNIS"), {QStringLiteral("KAYNO")});
    QRISTAT.setTable(QStringLiteral("ISTAT"), {QStringLiteral("KAYNO")});
    IBMERNIS.setTextBlobColumns({QStringLiteral("ACIK")});

    // A dependent row always takes the number of the marriage row it is
    // written with.
    for (Dataset *d : dependents())
        d->beforePost = [this](Dataset &ds) { ds.setValue(QStringLiteral("KAYNO"), IBEVLENME.value(QStringLiteral("KAYNO"))); };

    QRTANIM.setSql(QStringLiteral("SELECT * FROM TANIM"));
    QRUSERS.setSql(QStringLiteral("SELECT * FROM USERS"));
    QRUSERS.setTable(QStringLiteral("USERS"), {QStringLiteral("USR")});

    QRIL.setSql(QStringLiteral("SELECT * FROM IL"));
    QRILCE1.setSql(QStringLiteral("SELECT * FROM ILCE"));
    QREILCE.setSql(QStringLiteral("SELECT * FROM ILCE\nWHERE ILKOD=:IK"));
    QRKILCE.setSql(QStringLiteral("SELECT * FROM ILCE\nWHERE ILKOD=:IK"));
    QRIKEILCE.setSql(QStringLiteral("SELECT * FROM ILCE\nWHERE ILKOD=:IIKK"));
    QRIKKILCE.setSql(QStringLiteral("SELECT * FROM ILCE\nWHERE ILKOD=:IK"));
    QRILCE.setSql(QStringLiteral("SELECT * FROM ILCE\nWHERE ILKOD=:IK"));
    QRDIN.setSql(QStringLiteral("SELECT * FROM DIN"));
    QRUYRUK.setSql(QStringLiteral("SELECT * FROM UY"));
    QRMESLEK.setSql(QStringLiteral("SELECT * FROM MESLEK"));
    QRSOSGUV.setSql(QStringLiteral("SELECT * FROM SOSGUV"));
    const auto lists = codeLists();
    for (int i = 0; i < int(lists.size()); ++i)
        lists[size_t(i)]->setSql(QStringLiteral("SELECT * FROM TNM\nWHERE TUR='%1'").arg(i + 1));

    setupLookups();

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
    connect(&QRIL, &Dataset::currentChanged, this, [this] {
        if (!QRIL.isOpen() || QRIL.currentRow() < 0)
            return;
        QRILCE.close();
        QRILCE.setParam(QStringLiteral("IK"), QRIL.value(QStringLiteral("ILKOD")));
        QRILCE.open();
    });
}

std::vector<Dataset *> TFRMDM1::codeLists()
{
    return {&QRMHAL, &QRSAGOLU, &QRYESNO, &QRVARYOK, &QRVNED, &QREVLTUR, &QREVYERTUR, &QRIKM, &QROGRDUR};
}

std::vector<Dataset *> TFRMDM1::lookupLists()
{
    std::vector<Dataset *> v{&QRIL, &QRILCE1, &QRDIN, &QRUYRUK, &QRMESLEK, &QRSOSGUV};
    for (Dataset *d : codeLists())
        v.push_back(d);
    return v;
}

void TFRMDM1::setupLookups()
{
    for (QChar p : {u'E', u'K'}) {
        const QString P(p);
        IBEVLENME.addLookup(P + "DIN", P + "DINKD", &QRDIN, "DKOD", "DIN");
        IBEVLENME.addLookup(P + "UYRUK", P + "UYKD", &QRUYRUK, "UYKOD", "UY", 30);
        IBEVLENME.addLookup(P + "MHAL", P + "MHKD", &QRMHAL, "KY", "ACK");
        IBEVLENME.addLookup(P + "IL", P + "ILKD", &QRIL, "ILKOD", "ILADI");
        IBEVLENME.addLookup(P + "ILCE", P + "ILCEKD", &QRILCE1, "ILCEKOD", "ILCE");
        IBEVLENME.addLookup(P + "VERNED", P + "VNED", &QRVNED, "KY", "ACK");
        IBMERNIS.addLookup(P + "MESLEK", P + "MESKOD", &QRMESLEK, "MESKOD", "MESLEK");
    }
    IBMERNIS.addLookup("EVLTUR", "EVTUR", &QREVLTUR, "TKOD", "ACK");
    IBMERNIS.addLookup("EVYERTUR", "EVYTUR", &QREVYERTUR, "TKOD", "ACK");
    IBMERNIS.addLookup("ILCE", "ILCEKOD", &QRILCE, "ILCEKOD", "ILCE", 25);

    // The institution's province and district names, read by code.
    auto nameOf = [this](const char *sql, const QVariant &code) -> QVariant {
        QSqlQuery q(m_db.db());
        q.prepare(QString::fromLatin1(sql));
        q.bindValue(QStringLiteral(":IK"), code);
        if (q.exec() && q.next())
            return q.value(0);
        return QVariant();
    };
    QRTANIM.addCalculated("ILADI", [nameOf](const Dataset &t) {
        return nameOf("SELECT ILADI FROM IL \nWHERE ILKOD=:IK ", t.value("ILKOD"));
    });
    QRTANIM.addCalculated("ILCE", [nameOf](const Dataset &t) {
        return nameOf("SELECT ILCE FROM ILCE \nWHERE ILCEKOD=:IK ", t.value("ILCEKOD"));
    });
}

bool TFRMDM1::openLookups()
{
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
    for (Dataset *d : {&QREILCE, &QRKILCE, &QRIKEILCE, &QRIKKILCE, &QRILCE})
        d->close();
}

void TFRMDM1::setRecordKey(const QVariant &kayno)
{
    for (Dataset *d : recordDatasets())
        d->setParam(QStringLiteral("KAYNO"), kayno);
}

// Register provinces: an empty province empties the district list.
void TFRMDM1::refilterGroomRegister()
{
    QREILCE.close();
    QREILCE.setParam(QStringLiteral("IK"), IBEVLENME.value(QStringLiteral("EILKD")));
    QREILCE.open();
    QREILCE.last();
}

void TFRMDM1::refilterBrideRegister()
{
    QRKILCE.close();
    QRKILCE.setParam(QStringLiteral("IK"), IBEVLENME.value(QStringLiteral("KILKD")));
    QRKILCE.open();
    QRKILCE.last();
}

// Residence provinces: an empty province keeps the previous filter.
void TFRMDM1::refilterGroomResidence()
{
    QRIKEILCE.close();
    const QVariant v = IBIKAMET.value(QStringLiteral("EILKD"));
    if (!v.toString().isEmpty())
        QRIKEILCE.setParam(QStringLiteral("IIKK"), v);
    QRIKEILCE.open();
    QRIKEILCE.last();
}

void TFRMDM1::refilterBrideResidence()
{
    QRIKKILCE.close();
    const QVariant v = IBIKAMET.value(QStringLiteral("KILKD"));
    if (!v.toString().isEmpty())
        QRIKKILCE.setParam(QStringLiteral("IK"), v);
    QRIKKILCE.open();
    QRIKKILCE.last();
}

void TFRMDM1::refilterCommonResidence()
{
    QRILCE.close();
    QRILCE.setParam(QStringLiteral("IK"), IBMERNIS.value(QStringLiteral("ILKOD")));
    QRILCE.open();
}

} // namespace evl
