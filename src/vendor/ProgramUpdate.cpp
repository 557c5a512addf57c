/*
 * Finds, fetches and starts an external updater program kept in a per-user folder. prepareFolder
 * creates the folder and narrows it to its owner, and check inspects a file with lstat so links
 * are not followed. download writes a fresh copy through QSaveFile, so a partial file never takes
 * the final name. PRGGUNCELLE ties these together in order: ask, prepare the folder, check the
 * file, download only when it is missing, check again, then start it detached. Each failure leaves
 * its reason in m_error and a distinct Result.
 */
#include "ProgramUpdate.h"
#include "Messages.h"
#include "VersionQuery.h"
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <sys/stat.h>
#include <unistd.h>

namespace evl {

namespace updater {

namespace {

bool ownedByMeAndClosed(const struct stat &st)
{
    // True only when the effective user owns the file and neither group nor others may write it:
    // modes 0700 or 0600 pass, 0720 or 0702 fail.
    return st.st_uid == geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

QString defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/DURV/EVLENME/GUNCELLE");
}

bool prepareFolder(const QString &folder, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // mkpath also succeeds for an existing folder, so the checks below run on every call.
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("Klasör oluşturulamadı: %1").arg(folder));
    const QByteArray f = QFile::encodeName(folder);
    struct stat st {};
    // lstat: the folder itself, not where a link would lead.
    if (::lstat(f.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return fail(QStringLiteral("Klasör değil: %1").arg(folder));
    if (st.st_uid != geteuid())
        return fail(QStringLiteral("Klasör başka bir kullanıcının: %1").arg(folder));
    // Any mode other than exactly 0700 is narrowed to 0700 (0755 from a usual umask becomes 0700);
    // if chmod fails, the folder is refused.
    if ((st.st_mode & 0777) != 0700 && ::chmod(f.constData(), 0700) != 0)
        return fail(QStringLiteral("Klasörün izinleri ayarlanamadı: %1").arg(folder));
    return true;
}

FileState check(const QString &path)
{
    struct stat st {};
    // lstat reports a symbolic link as a link, so a link pointing at an acceptable file still
    // yields NotRegularFile.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return FileState::Missing;
    if (!S_ISREG(st.st_mode))
        return FileState::NotRegularFile;
    // Ownership is tested before the write bits, so NotOwned is reported when both apply.
    if (st.st_uid != geteuid())
        return FileState::NotOwned;
    if (!ownedByMeAndClosed(st))
        return FileState::WritableByOthers;
    return FileState::Usable;
}

QString programFolder()
{
    QString dir = QCoreApplication::applicationDirPath();
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

// Returns the product code, then the folder with a trailing slash added when missing: /opt/app
// becomes /opt/app/.
QStringList arguments(const QString &productCode, const QString &folder)
{
    QString f = folder;
    if (!f.endsWith(u'/'))
        f += u'/';
    return {productCode, f};
}

bool download(const QString &urlText, const QString &path, int timeoutSeconds, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QUrl url(urlText.trimmed());
    // Only http and https with a host pass; a file: or ftp: address is refused before anything is
    // opened.
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") || url.host().isEmpty())
        return fail(QStringLiteral("Güncelleme adresi geçersiz: %1").arg(urlText));

    // QSaveFile writes to a temporary file beside path and renames it only on commit. Every
    // failure below therefore leaves an earlier file at path as it was.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());

    QNetworkAccessManager nam;
    QNetworkRequest req(url);
    // A server that stops sending gives up after the limit, not a whole
    // download that is merely long.
    req.setTransferTimeout(qMax(1, timeoutSeconds) * 1000);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = nam.get(req);
    bool writeFailed = false;
    // Each chunk is written as it arrives, so the whole download is never held in memory. The flag
    // makes the first short write abort the reply only once.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        const QByteArray chunk = reply->readAll();
        if (out.write(chunk) != chunk.size() && !writeFailed) {
            writeFailed = true;
            reply->abort();
        }
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished would never emit finished again, so exec is skipped then.
    // ExcludeUserInputEvents keeps clicks and keys away from the windows during the wait.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Bytes still buffered when finished fired are written as well.
    const QByteArray rest = reply->isOpen() ? reply->readAll() : QByteArray();
    if (!rest.isEmpty() && out.write(rest) != rest.size())
        writeFailed = true;
    // Status, error and text are read before deleteLater, which frees the reply on a later pass of
    // the event loop.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError netError = reply->error();
    const QString netText = reply->errorString();
    reply->deleteLater();
    // A write failure is reported first, then a network error, then any status other than 200,
    // such as 404. Each cancels the save.
    if (writeFailed) {
        out.cancelWriting();
        return fail(out.errorString());
    }
    if (netError != QNetworkReply::NoError) {
        out.cancelWriting();
        return fail(netText);
    }
    if (status != 200) {
        out.cancelWriting();
        return fail(QStringLiteral("HTTP %1").arg(status));
    }
    // Owner read, write and execute only, so a later check sees a file closed to group and others.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!out.commit())
        return fail(out.errorString());
    // QSaveFile keeps the permissions it was asked for; make sure nothing
    // wider was left by the umask.
    ::chmod(QFile::encodeName(path).constData(), 0700);
    return true;
}

} // namespace updater

// startDetached defaults to QProcess::startDetached. folder, productCode and programFolder are
// public, so callers can change them before PRGGUNCELLE.
ProgramUpdate::ProgramUpdate(Messages &messages, QString updateUrl, int timeoutSeconds)
    : productCode(QString::fromLatin1(versionprotocol::kProductCode)),
      startDetached([](const QString &program, const QStringList &args) { return QProcess::startDetached(program, args); }),
      m_msg(messages), m_url(std::move(updateUrl)), m_timeout(timeoutSeconds)
{
}

QString ProgramUpdate::updaterPath() const
{
    return folder + u'/' + QLatin1String(updater::kFileName);
}

ProgramUpdate::Result ProgramUpdate::PRGGUNCELLE()
{
    // Reset on every call, so lastError and downloaded describe this run alone.
    m_error.clear();
    m_downloaded = false;
    if (!m_msg.ask(QString::fromUtf8(kUpdateQuestion), QString()))
        return Result::Declined;
    if (!updater::prepareFolder(folder, &m_error))
        return Result::Refused;
    const QString path = updaterPath();
    updater::FileState state = updater::check(path);
    // Only a missing file is downloaded; a file that is present but not Usable is refused, never
    // replaced.
    if (state == updater::FileState::Missing) {
        if (m_url.trimmed().isEmpty()) {
            m_error = QStringLiteral("Güncelleme adresi tanımlı değil.");
            return Result::NotConfigured;
        }
        if (!updater::download(m_url, path, m_timeout, &m_error))
            return Result::DownloadFailed;
        m_downloaded = true;
        // A freshly downloaded file must pass the same check as one found in place before it may
        // start.
        state = updater::check(path);
    }
    if (state != updater::FileState::Usable) {
        m_error = QStringLiteral("Güncelleme programı başlatılmadı, güvenli değil: %1").arg(path);
        return Result::Refused;
    }
    // Started detached, the updater keeps running after this process ends.
    if (!startDetached(path, updater::arguments(productCode, programFolder))) {
        m_error = QStringLiteral("Güncelleme programı başlatılamadı: %1").arg(path);
        return Result::StartFailed;
    }
    return Result::Started;
}

} // namespace evl
