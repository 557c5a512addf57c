#include "SingleInstance.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>

namespace evl {

SingleInstance::SingleInstance(const QString &key)
{
    // The per-user runtime folder when the session has one.
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QFileInfo(dir).isWritable())
        dir = QDir::tempPath() + QStringLiteral("/evlendirme-") + QString::number(getuid());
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
    if (m_lock->error() == QLockFile::LockFailedError && m_lock->removeStaleLockFile())
        return m_lock->tryLock(0);
    return false;
}

} // namespace evl
