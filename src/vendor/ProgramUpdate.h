#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace evl {

class Messages;

// Where the vendor's updater is kept and whether a file found there may be
// started. The folder belongs to the user alone: a program that another
// local user could have placed or changed is never started.
namespace updater {

// The updater's file name inside the folder.
inline const char *kFileName = "DURVGUNCELLE";

enum class FileState {
    Missing,          // nothing there: download it
    Usable,           // a regular file of this user, writable by no one else
    NotRegularFile,   // a folder, a link or a device
    NotOwned,         // belongs to another user
    WritableByOthers  // group or others may change it
};

// The per-user folder (~/.local/share/DURV/EVLENME/GUNCELLE).
QString defaultFolder();
// Creates the folder with access for its owner only; false when it cannot
// be made so, or belongs to someone else, or others can write to it.
bool prepareFolder(const QString &folder, QString *error = nullptr);
FileState check(const QString &path);
// The program's folder with its final separator, as the updater expects.
QString programFolder();
// The updater's arguments: product code and the program's folder.
QStringList arguments(const QString &productCode, const QString &programFolder);

// Downloads url into path (through a file beside it, renamed at the end),
// marked executable for its owner only. Waits with an event loop; gives up
// when no byte arrives within timeoutSeconds. Only http and https.
bool download(const QString &url, const QString &path, int timeoutSeconds, QString *error = nullptr);

} // namespace updater

// PRGGUNCELLE: asks, fetches the updater when it is not there yet, and
// starts it without waiting. Ending the program is the caller's: it
// happens only when the updater started.
class ProgramUpdate {
public:
    enum class Result { Declined, NotConfigured, DownloadFailed, Refused, StartFailed, Started };

    ProgramUpdate(Messages &messages, QString updateUrl, int timeoutSeconds);

    QString folder = updater::defaultFolder();
    QString productCode;
    QString programFolder = updater::programFolder();
    // Starts the updater detached; replaced by tests that want to see the
    // call without a process. Returns false when it could not start.
    std::function<bool(const QString &program, const QStringList &args)> startDetached;

    Result PRGGUNCELLE();
    QString updaterPath() const;
    QString lastError() const { return m_error; }
    bool downloaded() const { return m_downloaded; }

private:
    Messages &m_msg;
    QString m_url;
    int m_timeout;
    QString m_error;
    bool m_downloaded = false;
};

inline const char *kUpdateQuestion = "DİKKAT! Programınızın Daha Yeni Sürümü Mevcuttur.\rŞimdi Güncellemek İstermisiniz.";

} // namespace evl
