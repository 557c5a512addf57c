#pragma once
#include "Session.h"
#include <QString>
#include <QVector>
#include <optional>

namespace evl {

class AppCore;
class Database;

// The rules of the user administration and of the password change, kept
// apart from the windows: names of the right codes, who may press which
// button, the checks of a user's save in their order, and the reads and
// writes of USERS and RIGHTS (the several rows of one action in one
// transaction).

// The name a right code is shown by on the users-and-rights screen; the
// number itself for a code the program does not know.
QString rightName(const QString &kod);
// "E" shows as "Evet", "H" as "Hayır", anything else as it is.
QString flagText(const QString &flag);

// One USERS row as the screens show it.
struct UserRow {
    int HNO = 0;
    QString USR, PSSWD, ACIK, ACIK1; // PSSWD as stored (scrambled)
};

// What the current user may do on the users-and-rights screen. With user
// control off nothing is checked and every button works.
struct UserScreenRights {
    bool canNew = true, canChange = true, canDelete = true;
    QString K; // the K flag of right 49 found at activation (empty: no row)
    bool mayEditRights() const { return K != u"H"; }
};
UserScreenRights userScreenRights(AppCore &core);
// "Kayıt" of the password change: right 50's K or D, when user control is on.
bool passwordSaveAllowed(AppCore &core);

// Refusals before a change or a delete (empty when allowed).
QString changeRefusal(const QString &selected, const QString &current);
// After the password prompt was passed.
QString deleteRefusal(const QString &selected, const QString &current);
QString rightsEditRefusal(const UserScreenRights &r, const QString &selected);

// A refused save: the message and the box that takes the focus.
struct Refusal {
    enum class Field { None, Name, Password, OldPassword };
    QString message;
    Field focus = Field::None;
    bool refused() const { return !message.isEmpty(); }
};

// Reads and writes users and rights on the program's connection. Every
// failing statement leaves its Turkish text in error().
class UserStore {
public:
    explicit UserStore(Database &db) : m_db(db) {}

    bool users(QVector<UserRow> *out);
    bool rights(int hno, QVector<RightRow> *out);
    // One rights row by its key; nullopt when there is none (or the read
    // failed: see error()).
    std::optional<RightRow> right(int hno, const QString &kod);
    // The row of a user name, matched exactly; nullopt when there is none
    // (or the read failed: see error()).
    std::optional<UserRow> user(const QString &usr);
    std::optional<UserRow> userByHno(int hno);
    // The highest HNO plus one; 1 when there are no users; -1 on failure.
    int nextHno();
    // Users other than `exceptHno` (0: none excepted) holding this name;
    // -1 on failure.
    int nameCount(const QString &usr, int exceptHno);

    // The checks of "F5-Kayıt" in the user window, in their order. Mode 1
    // new user, 2 change of the user `hno`.
    Refusal checkUser(int mode, int hno, const QString &usr, const QString &password, const QString &repeat);
    // Mode 1: the new row with the next HNO and its default rights, copied
    // from user 1's codes; mode 2: the row of `hno` and `originalUsr`. The
    // password is given as typed and stored scrambled. All or nothing.
    bool saveUser(int mode, UserRow row, const QString &originalUsr, int *hnoOut = nullptr);
    // The rights rows and the user row, all or nothing.
    bool deleteUser(int hno);
    bool saveRight(int hno, const RightRow &r);

    // The checks of the password change, in their order; `stored` is the
    // current user's row.
    static Refusal checkPasswordChange(const UserRow &stored, const QString &oldPassword, const QString &newPassword,
                                       const QString &repeat);
    bool storePassword(const QString &usr, const QString &newPassword);

    QString error() const { return m_error; }

private:
    Database &m_db;
    QString m_error;
};

inline const char *kNotOnThisUser = "DİKKAT! Bu Kullanıcı üzerinde değişiklik yapamazsınız.";
inline const char *kWrongPasswordPrompt = "Yanlış Şifre Girdiniz...";
inline const char *kCannotDeleteDurv = "DURV Kullanıcısını Silemezsiniz....";
inline const char *kCannotDeleteActive = "DİKKAT! Aktif Kullanıcı Silinemez....";
inline const char *kDeleteQuestion = "BU KULLANICI SİLİNECEKTİR ONAYLIYORMUSUNUZ";
inline const char *kNoRightToAct = "İşlem Yapma Yetkiniz Yoktur..";
inline const char *kDurvRightsFixed = "DURV Kullanıcısının Yetkilerini Değiştiremezsiniz....";
inline const char *kUserNameBad = "KULLANICI ADI HATALI..";
inline const char *kCheckPassword = "ŞİFRENİZİ KONTROL EDİNİZ..";
inline const char *kUserNameTaken = "BU KULLANICI ADI KAYITLIDIR..";
inline const char *kOldPasswordWrong = "ESKİ ŞİFRE HATALI..";
// The current user has no USERS row (user control off with a name that was
// never defined, or a row deleted at another desk): nothing is changed.
inline const char *kNoUserRow = "DİKKAT! %1 Kullanıcısı Kullanıcı Tanımlarında Kayıtlı Değil.\rŞifre Değiştirilemez..";
inline const char *kNoUserRowPrompt = "DİKKAT! %1 Kullanıcısı Kullanıcı Tanımlarında Kayıtlı Değil.\rİşlem Yapılamaz..";
inline const char *kUserNotSaved = "DİKKAT! Kullanıcı Kaydedilemedi..";
inline const char *kUserNotDeleted = "DİKKAT! Kullanıcı Silinemedi..";
inline const char *kRightNotSaved = "DİKKAT! Yetki Kaydedilemedi..";
inline const char *kPasswordNotSaved = "DİKKAT! Şifre Kaydedilemedi..";
// The tooltip of every password box that stores into USERS.PSSWD.
inline const char *kPasswordWidthHint = "Şifre en fazla 5 karakter olabilir.";

} // namespace evl
