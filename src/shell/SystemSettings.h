#pragma once
#include <QString>
#include <QStringList>

namespace evl {

class AppCore;
class Messages;

// What the settings screen decides, apart from the screen: the database
// path from its boxes, the test lines, the checks and the save.
namespace systemsettings {

// File name display: "EVLENME.GDB".
QString fileName();
// Server + ":" + folder + separator + file name, or folder + separator +
// file name for a local database; the separator follows the folder's kind.
QString fullPath(const QString &srv, const QString &yol);
// "Default Değerler": the EVLENME folder inside DATA of the current directory.
QString defaultFolder();
// The folder of a chosen database file, without the file name.
QString folderOf(const QString &file);

// "Test Et" lines for a local database; nothing with a server.
QStringList testLines(const QString &srv, const QString &yol);

enum class Check { Ok, FolderMissing, FileMissing };
// Local checks before saving; a server is never checked here.
Check check(const QString &srv, const QString &yol);

// "F5-Kayıt": checks, offers a new database for a folder without one,
// connects, writes YIL, SRV and YOL and takes the year into the session.
// Every message goes through core.messages; detail receives what went
// wrong beneath the message. True when saved and connected.
bool save(AppCore &core, const QString &srv, const QString &yol, const QString &yil, QString *detail = nullptr);

} // namespace systemsettings

inline const char *kDefaultsQuestion =
    "DİKKAT! Mevcut Verilerin Değiştirilmesi Programın Çalışmasını Engelleyebilir. Onaylıyormusunuz.?";
inline const char *kFolderMissing = "DİKKAT! Veritabanı Yolu Bulunamadı..!";
inline const char *kFileMissing = "DİKKAT! Veritabanı Dosyası Bulunamadı..!";
inline const char *kSettingsError = "Veritabanı Tanımlarında Hata Var";
inline const char *kOfferNewDatabase = "Bu klasörde yeni, boş bir veritabanı oluşturulsun mu?";

} // namespace evl
