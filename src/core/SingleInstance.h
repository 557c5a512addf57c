#pragma once
#include <QLockFile>
#include <QString>
#include <memory>

namespace evl {

// Keeps one running copy per user session. A lock left by a copy that
// crashed is taken over, since its process no longer exists.
class SingleInstance {
public:
    // key tells apart independent installations (another settings file).
    explicit SingleInstance(const QString &key = QString());
    bool tryAcquire();
    QString lockPath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

inline const char *kAlreadyRunning =
    "Dikkat! Evlenme Proragramı zaten çalışıyor....\nBirden Fazla Çalıştıramazsınız.";

} // namespace evl
