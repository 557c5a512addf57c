#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace evl {

class Database;

struct ColumnDef {
    QString name;
    QString type;        // Firebird type text: "VARCHAR(25)", "SMALLINT", ...
    bool required = false;
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;
    QStringList primaryKey;
    QStringList indexes;  // single-column indexes, by column name

    ColumnDef *column(const QString &n);
    void removeColumn(const QString &n);
};

// The tables as a database of the current schema version holds them.
std::vector<TableDef> currentSchema();
QStringList createStatements(const std::vector<TableDef> &tables);
// Characters a text column of the current schema holds (VARCHAR/CHAR n);
// 0 for a column that is not text of a fixed width or is unknown.
int columnTextWidth(const QString &table, const QString &column);

// Creates dir/EVLENME.GDB (dialect 3, WIN1254) with the current schema and
// the data an office starts with. Refuses an existing file. Returns an
// empty string on success, else what went wrong.
QString createDatabase(const QString &dir);
// Creates an empty database file at path (no tables).
QString createEmptyDatabaseFile(const QString &path);
// Runs statements one by one, committing after each.
QString runStatements(Database &db, const QStringList &statements);
// The starting data of a new database, on an open connection.
QString seedDatabase(Database &db);

// The indexes the program's queries need, as a new database has them.
struct IndexDef {
    QString name, table;
    QStringList columns;  // the columns in order, or empty for an expression
    QString expression;   // "EXTRACT(YEAR FROM KAYTAR)"
    bool descending = false;
    QString statement() const;
};
std::vector<IndexDef> neededIndexes();
// Creates the needed indexes that a database made by an older program
// lacks (one of the same direction whose columns begin with the same
// columns, or one on the same expression, under any name counts). An index changes no data and older programs ignore it.
// Returns the names created; *error says what failed.
QStringList ensureIndexes(Database &db, QString *error);
// The institution texts of a new database: placeholders naming what the
// office fills in under "Genel Tanımlar".
inline const char *kSeedKurum = "BELEDİYE ADI";
inline const char *kSeedBirim = "BİRİM ADI";
inline const char *kSeedNufmud = "NÜFUS MÜDÜRLÜĞÜ ADI";
inline const char *kSeedSagoc = "SAĞLIK OCAĞI ADI";

// The default password of the built-in user DURV in a new database.
inline const char *kDefaultAdminPassword = "1234";

} // namespace evl
