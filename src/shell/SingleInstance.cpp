/*
 * Builds a lock-file path in the runtime directory, or in the temp directory when there is none,
 * and tries to hold a QLockFile on it, so a second process using the same key cannot acquire it.
 * The key is hashed with SHA-1 and cut to 12 hex digits; an empty key gives the plain name. The
 * lock is held for as long as m_lock holds it.
 */
#include "SingleInstance.h"
#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

namespace evl {

SingleInstance::SingleInstance(const QString &key)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    QString name = QStringLiteral("evlendirme");
    if (!key.isEmpty())
        name += u'-' + QString::fromLatin1(
            QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
    m_path = dir + u'/' + name + QStringLiteral(".lock");
}

bool SingleInstance::tryAcquire()
{
    m_lock = std::make_unique<QLockFile>(m_path);
    // A lock is stale only when its process is gone; never by age.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return true;
    // Only a lock whose owning process is gone is removed, and then the lock is tried once more; a
    // live owner makes this return false.
    if (m_lock->error() == QLockFile::LockFailedError && m_lock->removeStaleLockFile())
        return m_lock->tryLock(0);
    return false;
}

} // namespace evl
