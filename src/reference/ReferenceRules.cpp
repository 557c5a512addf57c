#include "ReferenceRules.h"
#include "Database.h"
#include <QSqlQuery>

namespace evl::reference {

bool codeReadsAsZero(const QVariant &code)
{
    if (code.isNull())
        return true;
    const QString t = code.toString().trimmed();
    if (t.isEmpty())
        return true;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n == 0;
}

int nextNumber(const QSqlDatabase &db, const QString &maxSql, QString *error)
{
    // A fresh statement: a prepared one would keep an old snapshot and miss
    // what another desk stored a moment ago.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(maxSql) || !q.next()) {
        if (error)
            *error = errorText(q.lastError());
        return -1;
    }
    const QVariant v = q.value(0);
    if (v.isNull())
        return 1;
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    if (!ok) {
        if (error)
            *error = QStringLiteral("DİKKAT! En Büyük Kod Sayı Değil: %1").arg(v.toString());
        return -1;
    }
    return n + 1;
}

ProvinceCode provinceCodeRule(const QVariant &code)
{
    // An empty text does not read as a number: it would be stored as no
    // code at all, and the key needs one.
    const QString t = code.toString().trimmed();
    if (code.isNull() || t.isEmpty())
        return ProvinceCode::Refuse;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n == 0 ? ProvinceCode::Renumber : ProvinceCode::Keep;
}

QString provinceCodeText(int number)
{
    if (number < 1 || number > 99)
        return {};
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString storeErrorMessage(const QString &code, const QString &databaseText)
{
    const int n = code.toInt();
    const char *sentence = kNotStored;
    if (n == -803)
        sentence = kCodeTaken;
    else if (n == -802 || n == -413)
        sentence = kValueTooLong;
    else if (n == -625)
        sentence = kValueRequired;
    QString text = QString::fromUtf8(sentence);
    if (!databaseText.isEmpty())
        text += u'\r' + databaseText;
    return text;
}

} // namespace evl::reference
