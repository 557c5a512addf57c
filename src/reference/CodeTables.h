#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>

namespace evl {

class Dataset;

// The code tables the record chooses from (social-security institutions,
// nationalities, professions, religions, provinces with their districts):
// what each one shows and how a stored row gets its code. No widgets here.
namespace codetables {

// How a row's code is given.
enum class Numbering {
    NextWhenZero,   // empty or 0: the maximum plus one; a typed code stays
    Typed,          // typed by the clerk and required, as is the name
    ProvinceText,   // text code; "0"/"00" takes the next number, empty is refused
    DistrictTyped   // text code typed by the clerk; belongs to the current province
};

struct Spec {
    QString objectName;   // TFRMSOSGUV, ...
    QString caption;      // window caption
    QString menuEntry;    // the main menu entry that opens it
    QString heading;
    QString table;
    QString sql;
    QString codeColumn, codeTitle;
    int codeLength = 0;   // characters of a text code; 0 for a number
    QString nameColumn, nameTitle;
    int nameLength = 0;
    QString maxSql;       // the statement giving the largest code
    Numbering numbering = Numbering::NextWhenZero;
};

// The five members, in the order of the main menu; the province member's
// district grid is districtSpec().
QVector<Spec> members();
Spec member(const QString &objectName);
Spec districtSpec();

// Numbering and checks just before a row is stored. `provinceCode` is the
// current province's code (districts only). Empty when the row may be
// written, else the message that refuses it.
QString prepareRow(const Spec &spec, Dataset &row, const QSqlDatabase &db, const QVariant &provinceCode = {});

// The officers' rule: a new row takes the largest MKAYNO plus one; a
// changed row keeps its number.
QString prepareOfficerRow(Dataset &row, const QSqlDatabase &db);
inline const char *kOfficerMaxSql = "SELECT MAX(MKAYNO) KAYNO  FROM MEMUR";

} // namespace codetables
} // namespace evl
