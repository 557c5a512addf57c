/*
 * Builds the statements and named parameters of the marriage-type and permission-certificate
 * lists, maps stored marriage-type codes to their texts and runs a statement into SummaryRow
 * values. The type chooser's positions and typeListParams both index the same marriageTypes()
 * vector, so its order ties the chooser to the bound code. fetchSummary finds each column by name
 * in the result, so one row type serves both statements even though each selects only some of the
 * columns.
 */
#include "SummaryQueries.h"
#include "Database.h"
#include <QSqlQuery>
#include <QSqlRecord>

namespace evl::lists {

QVector<MarriageType> marriageTypes()
{
    // The order matters: position in this vector is the chooser's index, and position 0 means no
    // type condition.
    return {{0, QStringLiteral("Tümü")},
            {17, QStringLiteral("Normal Evlilik")},
            {18, QStringLiteral("Yabancı Erkek İle Evlilik")},
            {19, QStringLiteral("Yabancı Kadın İle Evlilik")},
            {20, QStringLiteral("Diğer Evlilik")},
            {21, QStringLiteral("Af Yasasına Göre Evlilik")}};
}

QString marriageTypeText(const QVariant &evtur)
{
    if (evtur.isNull())
        return {};
    bool ok = false;
    // Text such as " 18 " is trimmed to "18", giving "Yabancı Erkek İle Evlilik"; a non-number, 0
    // or an unlisted code such as 22 gives an empty text.
    const int code = evtur.toString().trimmed().toInt(&ok);
    if (!ok || code == 0)
        return {};
    for (const MarriageType &t : marriageTypes())
        if (t.code == code)
            return t.text;
    return {};
}

QString typeListSql(bool yearFilter, bool typeFilter)
{
    QStringList lines{QStringLiteral("SELECT E.KAYNO,E.KAYTAR,E.KADI||' '||E.KSOYADI KADSOY,E.KDYER,"
                                     "E.EADI||' '||E.ESOYADI EADSOY,E.EDYER,M.EVTUR,E.KTCKNO,E.ETCKNO FROM EVLENME E"),
                      QStringLiteral("LEFT JOIN MERNIS M ON(M.KAYNO=E.KAYNO)")};
    // With both filters the statement ends "WHERE EXTRACT(YEAR FROM KAYTAR)=:K AND M.EVTUR=:e"
    // then the ORDER BY line; with a type condition, records without a MERNIS row have a null
    // EVTUR and drop out despite the left join.
    if (yearFilter && typeFilter)
        lines << QStringLiteral("WHERE EXTRACT(YEAR FROM KAYTAR)=:K AND M.EVTUR=:e");
    else if (yearFilter)
        lines << QStringLiteral("WHERE EXTRACT(YEAR FROM KAYTAR)=:K");
    else if (typeFilter)
        lines << QStringLiteral("WHERE M.EVTUR=:e");
    lines << QStringLiteral("ORDER BY KAYTAR DESC");
    return lines.join(u'\n');
}

QString permissionListSql(bool yearFilter)
{
    QStringList lines{QStringLiteral("SELECT E.KAYNO,E.KAYTAR,E.KADI||' '||E.KSOYADI KADSOY,E.KDYER,"
                                     "E.EADI||' '||E.ESOYADI EADSOY,E.EDYER,B.KEVIZ,E.SIRANO FROM EVLENME E"),
                      QStringLiteral("LEFT JOIN BEYAN B ON(B.KAYNO=E.KAYNO)")};
    // The parentheses keep the year condition applying to both partners' answers; records without
    // a BEYAN row fail the condition and are not listed.
    if (yearFilter)
        lines << QStringLiteral("WHERE (B.KEVIZ='E' OR B.EEVIZ='E') AND EXTRACT(YEAR FROM KAYTAR)=:K");
    else
        lines << QStringLiteral("WHERE (B.KEVIZ='E' OR B.EEVIZ='E')");
    lines << QStringLiteral("ORDER BY KAYTAR DESC");
    return lines.join(u'\n');
}

QVariantMap typeListParams(bool yearFilter, const QString &yearText, int typePosition)
{
    QVariantMap p;
    if (yearFilter)
        p.insert(QStringLiteral("K"), yearText.left(4));
    const QVector<MarriageType> types = marriageTypes();
    // A position outside the vector binds no type code.
    if (typePosition > 0 && typePosition < types.size())
        p.insert(QStringLiteral("e"), types[typePosition].code);
    return p;
}

bool fetchSummary(const QSqlDatabase &db, const QString &sql, const QVariantMap &params, QVector<SummaryRow> *rows,
                  QString *error)
{
    // The output is emptied first, so a failed prepare or exec leaves no rows.
    rows->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        *error = errorText(q.lastError());
        return false;
    }
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bindValue(u':' + it.key(), it.value());
    if (!q.exec()) {
        *error = errorText(q.lastError());
        return false;
    }
    const QSqlRecord r = q.record();
    // Columns are looked up once by name; a name the statement does not select gives -1.
    auto col = [&r](const char *name) { return r.indexOf(QLatin1String(name)); };
    const int cKayno = col("KAYNO"), cKaytar = col("KAYTAR"), cKadsoy = col("KADSOY"), cKdyer = col("KDYER"),
              cEadsoy = col("EADSOY"), cEdyer = col("EDYER"), cEvtur = col("EVTUR"), cKtck = col("KTCKNO"),
              cEtck = col("ETCKNO"), cKeviz = col("KEVIZ"), cSirano = col("SIRANO");
    // A column that is not selected reads as an empty text instead of being fetched.
    auto text = [&q](int c) { return c < 0 ? QString() : q.value(c).toString(); };
    while (q.next()) {
        SummaryRow row;
        row.kayno = q.value(cKayno).toInt();
        row.kaytar = q.value(cKaytar).toDate();
        row.kadsoy = text(cKadsoy);
        row.kdyer = text(cKdyer);
        row.eadsoy = text(cEadsoy);
        row.edyer = text(cEdyer);
        row.evtur = text(cEvtur);
        row.ktckno = text(cKtck);
        row.etckno = text(cEtck);
        row.keviz = text(cKeviz);
        // SIRANO is only selected by the permission list; for the type list it stays 0.
        row.sirano = cSirano < 0 ? 0 : q.value(cSirano).toInt();
        rows->push_back(std::move(row));
    }
    return true;
}

} // namespace evl::lists
