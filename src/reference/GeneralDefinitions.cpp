/*
 * Checks for the general definitions: the working year's form, whether the administrator still has
 * the password every new database starts with, and storing a new password. Each function reports
 * through its return value and shows nothing itself.
 */
#include "GeneralDefinitions.h"
#include "Database.h"
#include "Passwords.h"
#include "Schema.h"
#include <QSqlQuery>

namespace evl::gentan {

bool workingYearValid(const QString &year)
{
    // Exactly four characters, each in '0'..'9': "0042" passes, while "42" or "42a " fails.
    if (year.size() != 4)
        return false;
    for (QChar c : year)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool adminHasDefaultPassword(const QSqlDatabase &db, QString *error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT PSSWD FROM USERS WHERE USR=:U"));
    q.bindValue(QStringLiteral(":U"), QString::fromUtf8(kAdminUser));
    if (!q.exec()) {
        if (error)
            *error = errorText(q.lastError());
        return false;
    }
    // A missing administrator row gives false with error untouched.
    if (!q.next())
        return false;
    return SIFRELE(QStringLiteral("2"), q.value(0).toString()) == QString::fromLatin1(kDefaultAdminPassword);
}

QString changePassword(const QSqlDatabase &db, const QString &user, const QString &password)
{
    if (password.isEmpty())
        return QString::fromUtf8(kPasswordEmpty);
    // The text from passwordProblem is returned as it is.
    if (const QString p = passwordProblem(password); !p.isEmpty())
        return p;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE USERS SET PSSWD=:P WHERE USR=:U"));
    q.bindValue(QStringLiteral(":P"), SIFRELE(QStringLiteral("1"), password));
    q.bindValue(QStringLiteral(":U"), user);
    if (!q.exec())
        return errorText(q.lastError());
    // Any count other than one is reported as kNoAdminUser, whichever user was asked for.
    if (q.numRowsAffected() != 1)
        return QString::fromUtf8(kNoAdminUser);
    return {};
}

} // namespace evl::gentan
