#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The rules of the reference tables that do not need a window: when a code
// is taken as "not given", the next free number, the province code check,
// and what the clerk reads when a row cannot be stored.
namespace evl::reference {

// A numeric code left empty or typed as 0 (also "00") means "give me the
// next number".
bool codeReadsAsZero(const QVariant &code);

// Runs a "SELECT MAX(...)" statement and gives its result plus one (1 for
// an empty table). The maximum of a text column must read as a number.
// -1 with *error on failure.
int nextNumber(const QSqlDatabase &db, const QString &maxSql, QString *error);

// What becomes of a province code before its row is stored.
enum class ProvinceCode { Keep, Renumber, Refuse };
ProvinceCode provinceCodeRule(const QVariant &code);
// The number written back into the two-character province code: "07".
// Empty when it does not fit into two characters.
QString provinceCodeText(int number);

// What the clerk reads when a row of a reference table could not be
// written: a Turkish sentence naming the problem, then the database's own
// text. `code` is the database's error number (lastErrorCode()).
QString storeErrorMessage(const QString &code, const QString &databaseText);

inline const char *kProvinceCodeEmpty = "DİKKAT! İl Kodu Boş Bırakılamaz. Yeni Bir İl İçin Kodu 0 Yazarsanız Sıradaki Numara Verilir..";
inline const char *kProvinceCodeFull = "DİKKAT! İl Kodları Doldu, Yeni Numara İki Haneye Sığmıyor..";
inline const char *kDistrictNoProvince = "DİKKAT! İlçe Eklemek İçin Önce İli Kaydediniz..";
inline const char *kDistrictCodeEmpty = "DİKKAT! İlçe Kodu Boş Bırakılamaz..";
inline const char *kReligionCodeEmpty = "DİKKAT! Din Kodu Boş Bırakılamaz..";
inline const char *kReligionNameEmpty = "DİKKAT! Din Adı Boş Bırakılamaz..";
inline const char *kCodeTaken = "DİKKAT! Bu Kod Başka Bir Kayıtta Kullanılıyor. Başka Bir Bilgisayar Aynı Anda "
                                "Aynı Kodu Kaydetmiş Olabilir; Satırınız Duruyor, Yeniden Kaydedebilirsiniz..";
inline const char *kValueTooLong = "DİKKAT! Girilen Bilgi Alana Sığmıyor..";
inline const char *kValueRequired = "DİKKAT! Doldurulması Gereken Bir Alan Boş..";
inline const char *kNotStored = "DİKKAT! Kayıt Yazılamadı..";
inline const char *kDeleteQuestion = "Kayıt Silinsin mi?";

} // namespace evl::reference
