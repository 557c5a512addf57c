#pragma once
#include <QString>

namespace evl {

class Dataset;

// The login rule: four tries, the name matched exactly (case included),
// the stored password unscrambled and compared exactly.
class LoginCheck {
public:
    enum class Outcome { Accepted, UnknownName, WrongPassword, Unavailable };

    explicit LoginCheck(Dataset &users);

    // Result 0, first try; opens the user list. False when it cannot be read.
    bool start();
    // One press of "Tamam".
    Outcome attempt(const QString &name, const QString &password);
    // "Çıkış".
    void quit() { m_result = QStringLiteral("2"); m_closeRequested = true; }
    // Closes the user list.
    void finish();

    QString result() const { return m_result; }       // "", "1" or "2"
    int attemptNumber() const { return m_attempt; }   // the try that comes next
    bool closeRequested() const { return m_closeRequested; }
    int hno() const { return m_hno; }
    QString userName() const { return m_user; }       // as typed, on success

    static QString message(Outcome o);

private:
    Dataset &m_users;
    QString m_result;
    int m_attempt = 1;
    bool m_closeRequested = false;
    int m_hno = 0;
    QString m_user;
};

inline const char *kUnknownUser = " KULLANICI ADI HATALI";
inline const char *kWrongPassword = " YANLIŞ ŞİFRE ";

} // namespace evl
