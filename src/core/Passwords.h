#pragma once
#include <QString>

namespace evl {

// Password scrambling of the user table: TUR "1" scrambles for storing,
// "2" unscrambles a stored value; any other TUR gives an empty text. Each
// Windows-1254 byte moves by its position plus five; at most ten characters.
QString SIFRELE(const QString &TUR, const QString &BLG);

// Why a password cannot be stored, or an empty text when it can. USERS.PSSWD
// holds five characters, and every scrambled byte must stay a Windows-1254
// character, so nothing is ever truncated or wrapped.
QString passwordProblem(const QString &password);

inline const char *kPasswordTooLong = "DİKKAT! Şifre En Fazla 5 Karakter Olabilir..";
inline const char *kPasswordBadChar = "DİKKAT! Şifrede Kullanılamayan Bir Karakter Var..";

} // namespace evl
