/*
 * Describes the register's tables and indexes and builds new databases from them. Table
 * definitions are parsed from compact column lists, turned into CREATE statements followed by the
 * GEN_KAYNO generator and the needed indexes. ensureIndexes compares the indexes an open database
 * already has with the needed ones and creates only those no existing index serves. createDatabase
 * chains the steps: an empty Firebird file through the client API, the statements, then one
 * transaction of seed rows, removing the file if any step fails.
 */
#include "Schema.h"
#include "Database.h"
#include "Session.h"
#include "Passwords.h"
#include <ibase.h>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <map>

// Q_INIT_RESOURCE declares a function in the global namespace, so it is called from a global
// function outside namespace evl.
static void initSeedResource() { Q_INIT_RESOURCE(seed); }

namespace evl {

// Linear search by exact name; the pointer refers into the columns vector and stops being valid
// once that vector grows or shrinks.
ColumnDef *TableDef::column(const QString &n)
{
    for (auto &c : columns)
        if (c.name == n)
            return &c;
    return nullptr;
}

// Removes every column of that name; an unknown name leaves the list unchanged.
void TableDef::removeColumn(const QString &n)
{
    std::erase_if(columns, [&](const ColumnDef &c) { return c.name == n; });
}

namespace {

// "NAME TYPE [NN]; ..."; a name starting with * stands for the groom's (E)
// and the bride's (K) column of a pair.
TableDef table(const QString &name, const QString &columnList, QStringList pk = {}, QStringList idx = {})
{
    // Items are split at their first blank into name and type, and a trailing " NN" marks the
    // column required: "*ADI VARCHAR(25) NN" gives EADI and KADI, both VARCHAR(25) and required,
    // in that order.
    TableDef t;
    t.name = name;
    t.primaryKey = std::move(pk);
    t.indexes = std::move(idx);
    for (QString item : columnList.split(u';', Qt::SkipEmptyParts)) {
        item = item.trimmed();
        const int sp = item.indexOf(u' ');
        QString col = item.left(sp);
        QString type = item.mid(sp + 1).trimmed();
        bool nn = false;
        if (type.endsWith(QStringLiteral(" NN"))) {
            nn = true;
            type.chop(3);
        }
        if (col.startsWith(u'*')) {
            t.columns.push_back({u'E' + col.mid(1), type, nn});
            t.columns.push_back({u'K' + col.mid(1), type, nn});
        } else {
            t.columns.push_back({col, type, nn});
        }
    }
    return t;
}

const QString V1 = QStringLiteral("VARCHAR(1)");

} // namespace

// The tables come out in this order, which createStatements keeps. TANIM is given no key, and ILCE
// only two single-column indexes instead of one.
std::vector<TableDef> currentSchema()
{
    std::vector<TableDef> s;
    s.push_back(table("EVLENME",
        "KAYNO INTEGER NN; SIRANO SMALLINT; KAYTAR DATE; YIL VARCHAR(4); NTARIH DATE; NSAAT TIME;"
        "*TCKNO VARCHAR(11); *SOYADI VARCHAR(25); *ADI VARCHAR(25); *BABA VARCHAR(25); *BSAG VARCHAR(1);"
        "*ANA VARCHAR(25); *ASAG VARCHAR(1); *DYER VARCHAR(20); *DYKOD SMALLINT; *DTAR DATE;"
        "*MHKD VARCHAR(2); *DINKD VARCHAR(2); *UYKD VARCHAR(4); *ILKD VARCHAR(2); *ILCEKD VARCHAR(4);"
        "*NMAH VARCHAR(35); *CILT VARCHAR(4); *SIRA VARCHAR(5); *BSN VARCHAR(4); *NCSN VARCHAR(15);"
        "*NCVYER VARCHAR(50); *VNED VARCHAR(1); *VTAR DATE; *NKNO VARCHAR(20); *GECTAR DATE;"
        "*EVLSONNED VARCHAR(20); *EVSONTAR DATE; *TEL VARCHAR(15); *EPOS VARCHAR(30); *RESIM BLOB SUB_TYPE 0;"
        "EMAH VARCHAR(20); EKSN VARCHAR(10)",
        {"KAYNO"}, {"SIRANO", "NTARIH", "KAYTAR"}));
    s.push_back(table("BEYAN",
        "KAYNO INTEGER NN; NISTAR DATE; AKDER VARCHAR(1); IDDET VARCHAR(1); MALREJ VARCHAR(1); IZIN VARCHAR(1);"
        "MAHKEME VARCHAR(30); TARSAY VARCHAR(30); *SAGRAP VARCHAR(1); *EVIZ VARCHAR(1); *HAST VARCHAR(1);"
        "*EHBEL VARCHAR(1); *VASI VARCHAR(30); *ANASOYAD VARCHAR(15); *BABASOYAD VARCHAR(15)",
        {"KAYNO"}));
    // KAYNO was a SMALLINT in the first databases, which capped the register
    // at 32767 records; new databases take the full record number.
    s.push_back(table("IKAMET",
        "KAYNO INTEGER NN; *ILKD VARCHAR(2); *ILCEKD VARCHAR(4); *MAH VARCHAR(35); *CAD VARCHAR(50);"
        "*KAPI1 VARCHAR(5); *KAPI2 VARCHAR(5); *ADRES VARCHAR(100)",
        {"KAYNO"}));
    s.push_back(table("MERNIS",
        "KAYNO INTEGER NN; *MESKOD SMALLINT; *SGKOD SMALLINT; *VATAN VARCHAR(1); KSOYAD VARCHAR(15);"
        "OSOYAD VARCHAR(15); ESSOY VARCHAR(1); EVKAZ VARCHAR(1); VBTAR DATE; KTESTAR DATE; EVTUR VARCHAR(2);"
        "EVYTUR VARCHAR(2); EVTAR DATE; EMAKAM VARCHAR(50); ACUZNO VARCHAR(15); CKAYTAR DATE; CKAYNO SMALLINT;"
        "VGFNO INTEGER; OKSNO VARCHAR(6); ILKOD VARCHAR(2); ILCEKOD VARCHAR(5); KOYMAH VARCHAR(25);"
        "CADSOK VARCHAR(25); APT VARCHAR(15); DKNO VARCHAR(5); KNO VARCHAR(5); PKODU VARCHAR(6); GELTAR DATE;"
        "ACIK BLOB SUB_TYPE 1; MEMAD VARCHAR(25); MEMSOYAD VARCHAR(25); MEMGOR VARCHAR(20); MEMTCK VARCHAR(11);"
        "DUZAD VARCHAR(25); DUZSOYAD VARCHAR(25); DUZGOR VARCHAR(20); DUZTCK VARCHAR(11); DUZTAR DATE;"
        "ONAD VARCHAR(25); ONSOYAD VARCHAR(25); ONUNV VARCHAR(20); ONTCK VARCHAR(11); ONTAR DATE",
        {"KAYNO"}));
    s.push_back(table("ISTAT",
        "KAYNO INTEGER NN; KSNO VARCHAR(6); BELKOY VARCHAR(25); KOY VARCHAR(25); EODKOD VARCHAR(1);"
        "KODKOD VARCHAR(1); *EVLSAY VARCHAR(2); *COC VARCHAR(2); *IKAM VARCHAR(1)",
        {"KAYNO"}));
    s.push_back(table("ADRES",
        "KAYNO INTEGER NN; BEYTAR DATE; BBUL VARCHAR(1); BBUL1 VARCHAR(1); FNO VARCHAR(10); EKNO VARCHAR(10);"
        "EKTAR DATE; DACIK BLOB SUB_TYPE 1; TSEK VARCHAR(1); TTAR DATE; TTAR1 DATE; ILKD VARCHAR(2);"
        "ILKD1 VARCHAR(2); ILCEKD VARCHAR(5); ILCEKD1 VARCHAR(5); BUCAK VARCHAR(25); BUCAK1 VARCHAR(25);"
        "KOY VARCHAR(25); KOY1 VARCHAR(25); MAH VARCHAR(25); MAH1 VARCHAR(25); CAD VARCHAR(25); CAD1 VARCHAR(25);"
        "SOK VARCHAR(25); SOK1 VARCHAR(25); SITE1 VARCHAR(25); SITE2 VARCHAR(25); BLOK1 VARCHAR(25);"
        "BLOK2 VARCHAR(25); DKNO VARCHAR(8); DKNO1 VARCHAR(8); IKNO VARCHAR(8); IKNO1 VARCHAR(8);"
        "PKOD INTEGER; PKOD1 INTEGER",
        {"KAYNO"}));
    s.push_back(table("KISI",
        "KAYNO INTEGER NN; HARNO SMALLINT NN; TCKNO VARCHAR(11); ADI VARCHAR(25); SOYADI VARCHAR(25)",
        {"KAYNO", "HARNO"}));
    s.push_back(table("TANIM",
        "KURUM VARCHAR(30); BIRIM VARCHAR(40); NUFMUD VARCHAR(40); SAGOC VARCHAR(40); ILKOD VARCHAR(2);"
        "ILCEKOD VARCHAR(4); KOY VARCHAR(25); B VARCHAR(1); R VARCHAR(1); E VARCHAR(1); CYIL VARCHAR(4);"
        "VER VARCHAR(10); ADI VARCHAR(25); SOY VARCHAR(25); GOR VARCHAR(20); MEMTCK VARCHAR(11);"
        "DADI VARCHAR(25); DSOY VARCHAR(25); DGOR VARCHAR(20); DUZTCK VARCHAR(11); OADI VARCHAR(25);"
        "OSOY VARCHAR(25); OGOR VARCHAR(20); ONTCK VARCHAR(11); UDUR VARCHAR(1); EMAIL VARCHAR(50);"
        "NVIUSR VARCHAR(25); NVIPSWD VARCHAR(25); KPSVER VARCHAR(1); TUR VARCHAR(1); ABFORM VARCHAR(1);"
        "ONIZ VARCHAR(1); RNK VARCHAR(1); KDUR VARCHAR(1); IZL VARCHAR(1)"));
    s.push_back(table("TNM", "TKOD SMALLINT NN; TUR SMALLINT; KY VARCHAR(2); ACK VARCHAR(30)", {"TKOD"}));
    s.push_back(table("IL", "ILKOD VARCHAR(2) NN; ILADI VARCHAR(30)", {"ILKOD"}));
    s.push_back(table("ILCE", "ILKOD VARCHAR(2); ILCEKOD VARCHAR(5); ILCE VARCHAR(30)", {}, {"ILKOD", "ILCEKOD"}));
    s.push_back(table("DIN", "DKOD SMALLINT NN; DIN VARCHAR(10) NN", {"DKOD"}));
    s.push_back(table("UY", "UYKOD SMALLINT NN; UY VARCHAR(30); UY1 VARCHAR(30)", {"UYKOD"}));
    s.push_back(table("MESLEK", "MESKOD SMALLINT NN; MESLEK VARCHAR(15)", {"MESKOD"}));
    s.push_back(table("SOSGUV", "SGKOD SMALLINT NN; SOSGUV VARCHAR(15)", {"SGKOD"}));
    s.push_back(table("MEMUR",
        "MKAYNO SMALLINT NN; MEMAD VARCHAR(25); MEMSOYAD VARCHAR(25); MEMGOR VARCHAR(20); MEMTCK VARCHAR(11)",
        {"MKAYNO"}));
    s.push_back(table("USERS",
        "USR VARCHAR(10) NN; HNO SMALLINT NN; PSSWD VARCHAR(5) NN; ACIK VARCHAR(30); ACIK1 VARCHAR(30); OZEL INTEGER",
        {"USR"}));
    s.push_back(table("RIGHTS",
        "HNO SMALLINT NN; KOD SMALLINT NN; G VARCHAR(1) NN; K VARCHAR(1) NN; D VARCHAR(1) NN; S VARCHAR(1) NN",
        {"HNO", "KOD"}));
    return s;
}

// The widths are read once, on the first call, from the CHAR(n) and VARCHAR(n) columns of the
// schema. Lookup upper-cases both names, so ("evlenme", "eadi") gives 25; other types and unknown
// columns give 0.
int columnTextWidth(const QString &table, const QString &column)
{
    static const QHash<QString, int> widths = [] {
        QHash<QString, int> w;
        static const QRegularExpression re(QStringLiteral("^(?:VAR)?CHAR\\((\\d+)\\)"));
        for (const TableDef &t : currentSchema())
            for (const ColumnDef &c : t.columns)
                if (const auto m = re.match(c.type.toUpper()); m.hasMatch())
                    w.insert(t.name + u'.' + c.name, m.captured(1).toInt());
        return w;
    }();
    return widths.value(table.toUpper() + u'.' + column.toUpper(), 0);
}

// NOT NULL follows the required flag and a PRIMARY KEY clause is added only when the table has key
// columns. The generator and indexes follow the tables, which they need to exist first.
QStringList createStatements(const std::vector<TableDef> &tables)
{
    QStringList out;
    for (const TableDef &t : tables) {
        QStringList cols;
        for (const ColumnDef &c : t.columns)
            cols << QStringLiteral("  %1 %2%3").arg(c.name, c.type, c.required ? QStringLiteral(" NOT NULL") : QString());
        if (!t.primaryKey.isEmpty())
            cols << QStringLiteral("  PRIMARY KEY (%1)").arg(t.primaryKey.join(u','));
        out << QStringLiteral("CREATE TABLE %1 (\n%2)").arg(t.name, cols.join(QStringLiteral(",\n")));
    }
    // GEN_KAYNO supplies the record numbers read with GEN_ID(GEN_KAYNO,1).
    out << QStringLiteral("CREATE GENERATOR GEN_KAYNO");
    for (const IndexDef &i : neededIndexes())
        out << i.statement();
    return out;
}

// Each column listed in a table's indexes gets an ascending index named IX_<table>_<column>, such
// as IX_EVLENME_SIRANO; four indexes of EVLENME are added by hand.
std::vector<IndexDef> neededIndexes()
{
    std::vector<IndexDef> out;
    for (const TableDef &t : currentSchema())
        for (const QString &c : t.indexes)
            out.push_back({QStringLiteral("IX_%1_%2").arg(t.name, c), t.name, {c}, QString()});
    const QString e = QStringLiteral("EVLENME");
    // A new record's running number is the highest of its year: walked
    // from the top instead of reading the whole year.
    out.push_back({QStringLiteral("IX_EVLENME_SIRANO_DESC"), e, {QStringLiteral("SIRANO")}, QString(), true});
    // Lists and the running number select by the year of the registration date.
    out.push_back({QStringLiteral("IX_EVLENME_KAYIT_YILI"), e, {}, QStringLiteral("EXTRACT(YEAR FROM KAYTAR)")});
    // The search's two orders: its first rows come without sorting the register.
    out.push_back({QStringLiteral("IX_EVLENME_KADIN_ADI"), e, {QStringLiteral("KADI"), QStringLiteral("KSOYADI")}, QString()});
    out.push_back({QStringLiteral("IX_EVLENME_ERKEK_ADI"), e, {QStringLiteral("EADI"), QStringLiteral("ESOYADI")}, QString()});
    return out;
}

// A descending column index becomes "CREATE DESCENDING INDEX IX_EVLENME_SIRANO_DESC ON EVLENME
// (SIRANO)"; an expression index ignores columns and becomes "CREATE INDEX IX_EVLENME_KAYIT_YILI
// ON EVLENME COMPUTED BY (EXTRACT(YEAR FROM KAYTAR))".
QString IndexDef::statement() const
{
    const QString kind = descending ? QStringLiteral("DESCENDING INDEX") : QStringLiteral("INDEX");
    return expression.isEmpty()
        ? QStringLiteral("CREATE %1 %2 ON %3 (%4)").arg(kind, name, table, columns.join(u','))
        : QStringLiteral("CREATE %1 %2 ON %3 COMPUTED BY (%4)").arg(kind, name, table, expression);
}

namespace {
// One index found in the system tables, with its segment columns in position order.
struct ExistingIndex {
    QString name, expression; // expression without blanks, as "(EXTRACT(...))"
    bool descending = false;
    QStringList columns;
};

// The left join gives one row per segment, ordered by index name and then position, so rows of one
// index are consecutive and are gathered into a single entry. An expression index has no segments
// and so a null column name. RDB$INDEX_TYPE 1 marks a descending index, and blanks are removed
// from the expression so the comparison in serves ignores layout.
bool readIndexes(Database &db, const QString &table, std::vector<ExistingIndex> *out, QString *error)
{
    QSqlQuery q(db.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME),COALESCE(I.RDB$INDEX_TYPE,0),"
                             "CAST(I.RDB$EXPRESSION_SOURCE AS VARCHAR(1000)),TRIM(S.RDB$FIELD_NAME)\n"
                             "FROM RDB$INDICES I LEFT JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME=I.RDB$INDEX_NAME\n"
                             "WHERE I.RDB$RELATION_NAME=:T\n"
                             "ORDER BY I.RDB$INDEX_NAME,S.RDB$FIELD_POSITION"));
    q.bindValue(QStringLiteral(":T"), table);
    if (!q.exec()) {
        *error = errorText(q.lastError());
        return false;
    }
    while (q.next()) {
        const QString name = q.value(0).toString();
        if (out->empty() || out->back().name != name)
            out->push_back({name, q.value(2).toString().remove(u' '), q.value(1).toInt() == 1, {}});
        if (!q.isNull(3))
            out->back().columns << q.value(3).toString();
    }
    // When readFailed reports the query after the loop, its error is returned instead of the rows
    // read so far.
    if (readFailed(q)) {
        *error = errorText(q.lastError());
        return false;
    }
    return true;
}

// An expression index is served by one of the same name, or by one whose stored source, blanks
// removed, equals the needed expression in parentheses: "EXTRACT(YEAR FROM KAYTAR)" becomes
// "(EXTRACT(YEARFROMKAYTAR))". A column index is served by a non-expression index of the same
// direction whose leading columns equal the needed ones, so one on (KADI, KSOYADI, X) serves
// (KADI, KSOYADI).
bool serves(const ExistingIndex &have, const IndexDef &need)
{
    if (!need.expression.isEmpty())
        return have.name == need.name
            || (!have.expression.isEmpty() && have.expression == QStringLiteral("(%1)").arg(need.expression).remove(u' '));
    return have.expression.isEmpty() && have.descending == need.descending
        && have.columns.mid(0, need.columns.size()) == need.columns;
}
} // namespace

// Each table's indexes are read at most once and cached in the map. Needed indexes run in
// neededIndexes order, each missing one in its own statement. The first failure sets *error,
// prefixed with the index name, and returns the names created before it; otherwise *error stays
// empty.
QStringList ensureIndexes(Database &db, QString *error)
{
    error->clear();
    QStringList created;
    std::map<QString, std::vector<ExistingIndex>> existing;
    for (const IndexDef &i : neededIndexes()) {
        if (!existing.count(i.table) && !readIndexes(db, i.table, &existing[i.table], error))
            return created;
        const auto &have = existing[i.table];
        if (std::any_of(have.begin(), have.end(), [&](const ExistingIndex &x) { return serves(x, i); }))
            continue;
        const QString e = runStatements(db, {i.statement()});
        if (!e.isEmpty()) {
            *error = QStringLiteral("%1: %2").arg(i.name, e);
            return created;
        }
        created << i.name;
    }
    return created;
}

// A path with a colon that QFileInfo does not take as absolute, as in host:path, names a file on a
// server, so its existence cannot be checked locally and the server's own refusal is relied on.
QString createEmptyDatabaseFile(const QString &path)
{
    const bool remote = path.contains(u':') && !QFileInfo(path).isAbsolute();
    if (!remote && QFileInfo::exists(path))
        return QStringLiteral("Veritabanı dosyası zaten var, üzerine yazılmaz: %1").arg(path);
    // Doubling single quotes keeps the path and password inside their SQL string literals: O'x
    // becomes O''x.
    QString quoted = path;
    quoted.replace(u'\'', QStringLiteral("''"));
    QString pw = Database::password();
    pw.replace(u'\'', QStringLiteral("''"));
    const QByteArray sql = QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA' PASSWORD '%2' "
                                          "PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1254")
                               .arg(quoted, pw).toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle dbh = 0;
    isc_tr_handle trh = 0;
    // CREATE DATABASE runs with empty database and transaction handles in dialect 3. On failure
    // every status message is collected, joined with blanks; on success the new attachment is
    // detached straight away.
    if (isc_dsql_execute_immediate(status, &dbh, &trh, 0, sql.constData(), 3, nullptr)) {
        char buf[512];
        const ISC_STATUS *p = status;
        QString msg;
        while (fb_interpret(buf, sizeof buf, &p))
            msg += QString::fromLocal8Bit(buf) + u' ';
        return QStringLiteral("Veritabanı oluşturulamadı: %1").arg(msg.trimmed());
    }
    isc_detach_database(status, &dbh);
    return {};
}

// Each statement runs in its own query. The first failure returns the error text, a line break and
// the failing statement; an empty result means all ran.
QString runStatements(Database &db, const QStringList &statements)
{
    for (const QString &sql : statements) {
        QSqlQuery q(db.db());
        if (!q.exec(sql))
            return errorText(q.lastError()) + QStringLiteral("\n") + sql;
    }
    return {};
}

namespace {

// TKOD is the key of a TNM row, TUR the list it belongs to and KY the short code kept with its
// text.
struct Code { int tkod; int tur; const char *ky; const char *ack; };

// The nine general code lists. Lists 6 and 7 are stored by TKOD.
const Code kCodes[] = {
    {1, 1, "1", "BEKAR"}, {2, 1, "2", "EVLİ"}, {3, 1, "3", "BOŞANMIŞ"}, {4, 1, "4", "DUL"},
    {5, 2, "S", "SAĞ"}, {6, 2, "Ö", "ÖLÜ"},
    {7, 3, "E", "Evet"}, {8, 3, "H", "Hayır"},
    {9, 4, "V", "Var"}, {10, 4, "Y", "Yok"},
    {11, 5, "1", "DEĞİŞTİRME"}, {12, 5, "2", "YENİLEME"}, {13, 5, "3", "KAYIP"}, {14, 5, "4", "DOĞUM"},
    {17, 6, "1", "Normal Evlilik"}, {18, 6, "2", "YABANCI ERKEK İLE EVLİLİK"},
    {19, 6, "3", "YABANCI KADIN İLE EVLİLİK"}, {20, 6, "4", "Diğer Evlilik"},
    {21, 6, "5", "AF YASASINA GÖRE EVLİLİK"},
    {22, 7, "1", "Kentsel"}, {23, 7, "2", "Kırsal"},
    {24, 8, "1", "İl Merkezi"}, {25, 8, "2", "İlçe Merkezi"}, {26, 8, "3", "Bucak Veya Köy"},
    {27, 9, "0", "Bilmiyor"}, {28, 9, "1", "Biliyor"}, {29, 9, "2", "İlkokul"}, {30, 9, "3", "Ortaokul"},
    {31, 9, "4", "Lise"}, {32, 9, "5", "Yüksekokul"},
};

const std::pair<int, const char *> kReligions[] = {
    {11, "İSLAM"}, {12, "HRİSTİYAN"}, {13, "MUSEVİ"}, {14, "DİĞER"}};

const std::pair<int, const char *> kNationalities[] = {
    {9980, "TÜRKİYE CUMHURİYETİ"}, {9001, "ALMANYA"}, {9002, "AZERBAYCAN"}, {9003, "BULGARİSTAN"},
    {9004, "GÜRCİSTAN"}, {9005, "IRAK"}, {9006, "İRAN"}, {9007, "RUSYA FEDERASYONU"},
    {9008, "SURİYE"}, {9009, "UKRAYNA"}, {9010, "AMERİKA BİRLEŞİK DEVLETLERİ"}, {9011, "İNGİLTERE"},
    {9012, "FRANSA"}, {9013, "HOLLANDA"}, {9014, "KKTC"}};

const std::pair<int, const char *> kProfessions[] = {
    {1, "MEMUR"}, {2, "İŞÇİ"}, {3, "SERBEST MESLEK"}, {4, "ÇİFTÇİ"}, {5, "EV HANIMI"},
    {6, "ÖĞRENCİ"}, {7, "EMEKLİ"}, {8, "İŞSİZ"}, {9, "DİĞER"}};

const std::pair<int, const char *> kSocialSecurity[] = {
    {1, "SGK (SSK)"}, {2, "SGK (BAĞ-KUR)"}, {3, "EMEKLİ SANDIĞI"}, {4, "YOK"}, {5, "DİĞER"}};

// The codes for which the seed grants group 1 all four rights.
const int kRightCodes[] = {1, 2, 3, 4, 5, 11, 12, 13, 14, 21, 31, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51};

// Runs a prepared query and, on failure, stores its error text for the caller to return.
bool exec(QSqlQuery &q, QString *err)
{
    if (q.exec())
        return true;
    *err = errorText(q.lastError());
    return false;
}

} // namespace

// Every insert runs in one transaction that is committed only at the end; the first failure
// returns its error before the commit. The order is TNM codes, the four code tables, provinces and
// districts, one TANIM row, then the first user and its rights.
QString seedDatabase(Database &db)
{
    QString err;
    Transaction tx(db);
    QSqlDatabase d = db.db();
    {
        QSqlQuery q(d);
        q.prepare(QStringLiteral("INSERT INTO TNM (TKOD,TUR,KY,ACK) VALUES (:TKOD,:TUR,:KY,:ACK)"));
        for (const Code &c : kCodes) {
            q.bindValue(QStringLiteral(":TKOD"), c.tkod);
            q.bindValue(QStringLiteral(":TUR"), c.tur);
            q.bindValue(QStringLiteral(":KY"), QString::fromUtf8(c.ky));
            q.bindValue(QStringLiteral(":ACK"), QString::fromUtf8(c.ack));
            if (!exec(q, &err)) return err;
        }
    }
    // Binds each pair's number to the first placeholder and its UTF-8 text to the second; on
    // failure err, captured by reference, holds the message the caller returns.
    auto codeTable = [&](const char *sql, const auto &rows) {
        QSqlQuery q(d);
        q.prepare(QString::fromLatin1(sql));
        for (const auto &[k, v] : rows) {
            q.bindValue(0, k);
            q.bindValue(1, QString::fromUtf8(v));
            if (!exec(q, &err)) return false;
        }
        return true;
    };
    if (!codeTable("INSERT INTO DIN (DKOD,DIN) VALUES (?,?)", kReligions)) return err;
    if (!codeTable("INSERT INTO UY (UYKOD,UY) VALUES (?,?)", kNationalities)) return err;
    if (!codeTable("INSERT INTO MESLEK (MESKOD,MESLEK) VALUES (?,?)", kProfessions)) return err;
    if (!codeTable("INSERT INTO SOSGUV (SGKOD,SOSGUV) VALUES (?,?)", kSocialSecurity)) return err;

    // The resource must be registered before the ":/evl/seed/iller.tsv" path can be opened.
    initSeedResource();
    QFile f(QStringLiteral(":/evl/seed/iller.tsv"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("İl-ilçe listesi okunamadı.");
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    {
        QSqlQuery il(d), ilce(d);
        il.prepare(QStringLiteral("INSERT INTO IL (ILKOD,ILADI) VALUES (?,?)"));
        ilce.prepare(QStringLiteral("INSERT INTO ILCE (ILKOD,ILCEKOD,ILCE) VALUES (?,?,?)"));
        // Tab-separated lines: "IL", code, name needs at least three fields and "ILCE", province
        // code, district code, name at least four. Blank lines, lines starting with # and any
        // other line are passed over.
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (line.startsWith(u'#') || line.isEmpty())
                continue;
            const QStringList p = line.split(u'\t');
            if (p.value(0) == u"IL" && p.size() >= 3) {
                il.bindValue(0, p[1]);
                il.bindValue(1, p[2]);
                if (!exec(il, &err)) return err;
            } else if (p.value(0) == u"ILCE" && p.size() >= 4) {
                ilce.bindValue(0, p[1]);
                ilce.bindValue(1, p[2]);
                ilce.bindValue(2, p[3]);
                if (!exec(ilce, &err)) return err;
            }
        }
    }
    {
        QSqlQuery q(d);
        q.prepare(QStringLiteral(
            "INSERT INTO TANIM (KURUM,BIRIM,NUFMUD,SAGOC,ILKOD,ILCEKOD,CYIL,VER,UDUR,KPSVER,TUR,ABFORM) "
            "VALUES (:KURUM,:BIRIM,:NUFMUD,:SAGOC,:ILKOD,:ILCEKOD,:CYIL,:VER,:UDUR,:KPSVER,:TUR,:ABFORM)"));
        // A new database is no particular office: placeholders that say
        // what to fill in under "Genel Tanımlar", and no province chosen.
        q.bindValue(QStringLiteral(":KURUM"), QString::fromUtf8(kSeedKurum));
        q.bindValue(QStringLiteral(":BIRIM"), QString::fromUtf8(kSeedBirim));
        q.bindValue(QStringLiteral(":NUFMUD"), QString::fromUtf8(kSeedNufmud));
        q.bindValue(QStringLiteral(":SAGOC"), QString::fromUtf8(kSeedSagoc));
        // A QVariant of QString type with no value is a typed null, so ILKOD and ILCEKOD are
        // stored as NULL.
        q.bindValue(QStringLiteral(":ILKOD"), QVariant(QMetaType(QMetaType::QString)));
        q.bindValue(QStringLiteral(":ILCEKOD"), QVariant(QMetaType(QMetaType::QString)));
        // CYIL is the current year as text and VER the schema version the file is created with.
        q.bindValue(QStringLiteral(":CYIL"), QString::number(QDate::currentDate().year()));
        q.bindValue(QStringLiteral(":VER"), QString::fromLatin1(kSchemaVersion));
        q.bindValue(QStringLiteral(":UDUR"), QStringLiteral("0"));
        q.bindValue(QStringLiteral(":KPSVER"), QStringLiteral("1"));
        q.bindValue(QStringLiteral(":TUR"), QString());
        q.bindValue(QStringLiteral(":ABFORM"), QString());
        if (!exec(q, &err)) return err;
    }
    {
        QSqlQuery q(d);
        q.prepare(QStringLiteral("INSERT INTO USERS (USR,HNO,PSSWD,ACIK,ACIK1) VALUES (?,?,?,?,?)"));
        // The first user is in group 1, the group the rights below are granted to, with its
        // password stored through SIFRELE.
        q.bindValue(0, QStringLiteral("DURV"));
        q.bindValue(1, 1);
        q.bindValue(2, SIFRELE(QStringLiteral("1"), QString::fromLatin1(kDefaultAdminPassword)));
        q.bindValue(3, QStringLiteral("SİSTEM YÖNETİCİSİ"));
        q.bindValue(4, QString());
        if (!exec(q, &err)) return err;
        QSqlQuery r(d);
        r.prepare(QStringLiteral("INSERT INTO RIGHTS (HNO,KOD,G,K,D,S) VALUES (1,?,'E','E','E','E')"));
        for (int kod : kRightCodes) {
            r.bindValue(0, kod);
            if (!exec(r, &err)) return err;
        }
    }
    if (!tx.commit())
        return db.lastError();
    return {};
}

// Steps run in order and each one's failure returns a message: a folder name is required, the
// folder is made if missing, an existing file is never overwritten, and the folder must be
// writable before the file is created, opened, given its tables and seeded.
QString createDatabase(const QString &dir)
{
    if (dir.isEmpty())
        return QStringLiteral("Veritabanı klasörü belirtilmedi.");
    if (!QDir().mkpath(dir))
        return QStringLiteral("Veritabanı klasörü oluşturulamadı: %1").arg(dir);
    const QString path = QDir(dir).absoluteFilePath(QLatin1String(kDatabaseFileName));
    if (QFileInfo::exists(path))
        return QStringLiteral("Veritabanı dosyası zaten var, üzerine yazılmaz: %1").arg(path);
    if (!QFileInfo(QDir(dir).absolutePath()).isWritable())
        return QStringLiteral("Veritabanı klasörüne yazılamıyor: %1").arg(dir);
    if (QString e = createEmptyDatabaseFile(path); !e.isEmpty())
        return e;
    QString err;
    {
        // The connection lives in this scope so it is closed and destroyed before the file may be
        // removed below.
        Database db(QStringLiteral("evl-create"));
        if (!db.openPath(path)) {
            err = db.lastError();
        } else {
            err = runStatements(db, createStatements(currentSchema()));
            if (err.isEmpty())
                err = seedDatabase(db);
        }
        db.close();
    }
    if (!err.isEmpty()) {
        // A half-made database would be taken for a real one next time.
        QFile::remove(path);
        return QStringLiteral("Veritabanı oluşturulamadı: %1").arg(err);
    }
    return {};
}

} // namespace evl
