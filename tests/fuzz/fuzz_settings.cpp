// A desk's settings file, as any bytes.
#include "Settings.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

// Feeds each fuzz input to the settings loader as a file on disk; an over-long YIL value returns
// 1.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The application and directory are static, so they are built on the first input and reused by
    // every later one; argc and argv are static so they outlive the application.
    static int argc = 1;
    static char name[] = "fuzz_settings";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("desk.ini"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const evl::SettingsValues v = evl::Settings(path).load();
    return v.YIL.size() > 1000000 ? 1 : 0;
}
