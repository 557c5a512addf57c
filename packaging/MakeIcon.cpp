// Writes the program's icon, drawn by the program's own picture code, as a
// PNG file: the package installs it for the desktop menu.
#include "Pictures.h"
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    // Drawing needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const int side = args.value(2).toInt(&ok);
    if (args.size() != 3 || !ok || side < 16) {
        std::fprintf(stderr, "Kullanım: evl_makeicon DOSYA.png KENAR\n");
        return 64;
    }
    if (!evl::pictures::icon(side).save(args[1], "PNG")) {
        std::fprintf(stderr, "Yazılamadı: %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
