/*
 * Describes the code tables and the rules that give a row its code just before it is stored.
 * members() lists the five specs in menu order, member() finds one by object name, and
 * districtSpec() describes the province window's second grid, filtered by :IK. prepareRow may
 * write the code, or the district's ILKOD, into the row and returns the refusal text, or an empty
 * string to let the post go on.
 */
#include "CodeTables.h"
#include "Dataset.h"
#include "ReferenceRules.h"

namespace evl::codetables {

// Each Spec is filled in field order: object name, caption, menu entry, heading, table, query,
// code column and title, code length, name column and title, name length, maximum query,
// numbering. The list is rebuilt on every call.
QVector<Spec> members()
{
    QVector<Spec> m;
    m.push_back({QStringLiteral("TFRMSOSGUV"), QStringLiteral("SOSYAL GÜVENLİK TANIMLARI"),
                 QStringLiteral("Sosyal Güvenlik Kurumları"), QStringLiteral("SOSYAL GÜVENLİK KURUMLARI"),
                 QStringLiteral("SOSGUV"), QStringLiteral("SELECT * FROM SOSGUV"), QStringLiteral("SGKOD"),
                 QStringLiteral("Kodu"), 0, QStringLiteral("SOSGUV"), QStringLiteral("Sosyal G. Kurum Adı"), 15,
                 QStringLiteral("SELECT MAX(SGKOD) SGKOD FROM SOSGUV"), Numbering::NextWhenZero});
    m.push_back({QStringLiteral("TFRMDIN"), QStringLiteral("DIN TANIMLARI"), QStringLiteral("DinTanımları"),
                 QStringLiteral("DİN LİSTESİ"), QStringLiteral("DIN"), QStringLiteral("SELECT * FROM DIN"),
                 QStringLiteral("DKOD"), QStringLiteral("Din Kodu"), 0, QStringLiteral("DIN"), QStringLiteral("Din Adı"),
                 10, QString(), Numbering::Typed});
    m.push_back({QStringLiteral("TFRMUYRUK"), QStringLiteral("UYRUK TANIMLARI"), QStringLiteral("Uyruk Tanımları"),
                 QStringLiteral("UYRUK LİSTESİ"), QStringLiteral("UY"), QStringLiteral("SELECT * FROM UY"),
                 QStringLiteral("UYKOD"), QStringLiteral("Kodu"), 0, QStringLiteral("UY"), QStringLiteral("Uyruğu"), 30,
                 QStringLiteral("SELECT MAX(UYKOD) UYKOD FROM UY"), Numbering::NextWhenZero});
    m.push_back({QStringLiteral("TFRMIL"), QStringLiteral("İL-İLÇE TANIMLARI"), QStringLiteral("İl-İlçe Tanımları"),
                 QStringLiteral("İL LİSTESİ"), QStringLiteral("IL"), QStringLiteral("SELECT * FROM IL"),
                 QStringLiteral("ILKOD"), QStringLiteral("Kodu"), 2, QStringLiteral("ILADI"), QStringLiteral("İl Adi"), 30,
                 QStringLiteral("SELECT MAX(ILKOD) ILKOD FROM IL"), Numbering::ProvinceText});
    m.push_back({QStringLiteral("TFRMMESLEK"), QStringLiteral("MESLEK TANIMLARI"), QStringLiteral("Meslek Tanımları"),
                 QStringLiteral("MESLEK LİSTESİ"), QStringLiteral("MESLEK"), QStringLiteral("SELECT * FROM MESLEK"),
                 QStringLiteral("MESKOD"), QStringLiteral("Kodu"), 0, QStringLiteral("MESLEK"),
                 QStringLiteral("Meslek Adı"), 15, QStringLiteral("SELECT MAX(MESKOD) MESKOD FROM MESLEK"),
                 Numbering::NextWhenZero});
    return m;
}

// Linear search over a fresh list; an unknown name gives a default Spec with an empty objectName.
Spec member(const QString &objectName)
{
    for (const Spec &s : members())
        if (s.objectName == objectName)
            return s;
    return {};
}

Spec districtSpec()
{
    // Caption and menu entry stay empty because the districts live inside the province window; no
    // maximum query is given because DistrictTyped never numbers.
    return {QStringLiteral("TFRMIL"), QString(), QString(), QStringLiteral("İLÇE LİSTESİ"), QStringLiteral("ILCE"),
            QStringLiteral("SELECT * FROM ILCE\nWHERE ILKOD=:IK"), QStringLiteral("ILCEKOD"), QStringLiteral("Kodu"), 5,
            QStringLiteral("ILCE"), QStringLiteral("İlçe Adi"), 30, QString(), Numbering::DistrictTyped};
}

namespace {
// Null or whitespace only counts as missing, so a code of spaces is refused like an empty one.
bool blank(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}
} // namespace

QString prepareRow(const Spec &spec, Dataset &row, const QSqlDatabase &db, const QVariant &provinceCode)
{
    const QVariant code = row.value(spec.codeColumn);
    switch (spec.numbering) {
    case Numbering::NextWhenZero: {
        if (!reference::codeReadsAsZero(code))
            return {};
        QString error;
        // nextNumber runs maxSql and gives a negative value with the reason in error on failure;
        // under the enum's maximum-plus-one rule, a largest SGKOD of 12 writes 13 into the row.
        const int next = reference::nextNumber(db, spec.maxSql, &error);
        if (next < 0)
            return error;
        row.setValue(spec.codeColumn, next);
        return {};
    }
    case Numbering::Typed:
        // Religion rows are checked, never numbered; the code is checked before the name, so a row
        // missing both reports the code.
        if (blank(code))
            return QString::fromUtf8(reference::kReligionCodeEmpty);
        if (blank(row.value(spec.nameColumn)))
            return QString::fromUtf8(reference::kReligionNameEmpty);
        return {};
    case Numbering::ProvinceText: {
        // Only a code that provinceCodeRule classes as Renumber falls through to the numbering
        // below.
        switch (reference::provinceCodeRule(code)) {
        case reference::ProvinceCode::Keep:
            return {};
        case reference::ProvinceCode::Refuse:
            return QString::fromUtf8(reference::kProvinceCodeEmpty);
        case reference::ProvinceCode::Renumber:
            break;
        }
        QString error;
        const int next = reference::nextNumber(db, spec.maxSql, &error);
        if (next < 0)
            return error;
        // An empty text for the next number refuses the row with kProvinceCodeFull.
        const QString text = reference::provinceCodeText(next);
        if (text.isEmpty())
            return QString::fromUtf8(reference::kProvinceCodeFull);
        row.setValue(spec.codeColumn, text);
        return {};
    }
    case Numbering::DistrictTyped:
        // A district always belongs to the province shown beside it. Without
        // a code it could never be found again to change or delete it.
        if (blank(provinceCode))
            return QString::fromUtf8(reference::kDistrictNoProvince);
        if (blank(code))
            return QString::fromUtf8(reference::kDistrictCodeEmpty);
        // ILKOD is overwritten on every store, so the district follows the province current at
        // that moment.
        row.setValue(QStringLiteral("ILKOD"), provinceCode);
        return {};
    }
    return {};
}

QString prepareOfficerRow(Dataset &row, const QSqlDatabase &db)
{
    // Only inserted rows are numbered, and they take the next MKAYNO whatever was typed; an edited
    // row keeps its number.
    if (row.state() != Dataset::State::Insert)
        return {};
    QString error;
    const int next = reference::nextNumber(db, QString::fromUtf8(kOfficerMaxSql), &error);
    if (next < 0)
        return error;
    row.setValue(QStringLiteral("MKAYNO"), next);
    return {};
}

} // namespace evl::codetables
