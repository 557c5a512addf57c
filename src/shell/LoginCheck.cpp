#include "LoginCheck.h"
#include "Dataset.h"
#include "Passwords.h"

namespace evl {

LoginCheck::LoginCheck(Dataset &users) : m_users(users) {}

bool LoginCheck::start()
{
    m_result.clear();
    m_attempt = 1;
    m_closeRequested = false;
    m_hno = 0;
    m_user.clear();
    m_users.close();
    return m_users.open();
}

void LoginCheck::finish()
{
    m_users.close();
}

LoginCheck::Outcome LoginCheck::attempt(const QString &name, const QString &password)
{
    // The fourth try is the last one: the window closes after it whatever
    // its outcome, and a right answer still logs in.
    if (m_attempt >= 4) {
        m_result = QStringLiteral("2");
        m_closeRequested = true;
    }
    if (!m_users.isOpen()) {
        ++m_attempt;
        return Outcome::Unavailable;
    }
    int row = -1;
    for (int i = 0; i < m_users.rowCount(); ++i) {
        if (m_users.value(i, QStringLiteral("USR")).toString() == name) {
            row = i;
            break;
        }
    }
    if (row < 0) {
        ++m_attempt;
        return Outcome::UnknownName;
    }
    const QString stored = m_users.value(row, QStringLiteral("PSSWD")).toString();
    const QString plain = SIFRELE(QStringLiteral("2"), stored);
    // A stored value that does not unscramble must not pass as an empty password.
    if ((plain.isEmpty() && !stored.isEmpty()) || plain != password) {
        ++m_attempt;
        return Outcome::WrongPassword;
    }
    m_hno = m_users.value(row, QStringLiteral("HNO")).toInt();
    m_user = name;
    m_result = QStringLiteral("1");
    m_closeRequested = true;
    return Outcome::Accepted;
}

QString LoginCheck::message(Outcome o)
{
    switch (o) {
    case Outcome::UnknownName: return QString::fromUtf8(kUnknownUser);
    case Outcome::WrongPassword: return QString::fromUtf8(kWrongPassword);
    default: return {};
    }
}

} // namespace evl
