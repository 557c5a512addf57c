#pragma once
#include <QSqlDatabase>
#include <QString>

// Rules of the general definitions that need no window: the working year's
// form, and the built-in administrator's password that must not stay the
// one every new database starts with once user control is switched on.
namespace evl::gentan {

// Four digits, as the lists and the record numbering read the year.
bool workingYearValid(const QString &year);

// True when user "DURV" exists and still has the password a new database
// gives it. False with *error when the users could not be read.
bool adminHasDefaultPassword(const QSqlDatabase &db, QString *error);

// Stores a new password for `user`, scrambled as the login reads it. Empty
// on success, else the reason (a password the column cannot hold, a
// missing user, the database's refusal).
QString changePassword(const QSqlDatabase &db, const QString &user, const QString &password);

inline const char *kAdminUser = "DURV";
inline const char *kYearInvalid = "DİKKAT! Çalışma Yılı Dört Rakamlı Bir Yıl Olmalıdır..";
inline const char *kAdminDefaultPassword =
    "DİKKAT! DURV Kullanıcısının Şifresi Hâlâ İlk Kurulumdaki Şifre (1234).\r"
    "Kullanıcı Kontrolü Açılmadan Önce Bu Şifre Değiştirilmelidir. Şimdi Değiştirmek İster misiniz?";
inline const char *kUserControlNotOn =
    "DİKKAT! DURV Kullanıcısının Şifresi Değiştirilmediği İçin Kullanıcı Kontrolü Açılmadı.\r"
    "Tanımlar Kaydedilmedi; Şifreyi Değiştirin ya da Kullanıcı Kontrolü Seçimini Kaldırın..";
inline const char *kUserControlNextStart = "Kullanıcı Kontrolü Programın Bir Sonraki Açılışında Geçerli Olacaktır..";
inline const char *kPasswordsDiffer = "DİKKAT! Şifre ve Tekrarı Aynı Değil..";
inline const char *kPasswordEmpty = "DİKKAT! Şifre Boş Olamaz..";
inline const char *kPasswordStillDefault = "DİKKAT! Yeni Şifre İlk Kurulumdaki Şifreden Farklı Olmalıdır..";
inline const char *kNoAdminUser = "DİKKAT! DURV Kullanıcısı Bulunamadı..";

} // namespace evl::gentan
