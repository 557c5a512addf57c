/*
 * Backs the settings screen with free functions. fullPath builds the database path from the
 * trimmed server and folder boxes, check and testLines look at a local folder and file, and save
 * ties these together. save validates the input and may create a database. It then closes every
 * record dataset and the connection and reopens on the new path. Only after that does it write the
 * settings file and copy the values into the session, so a failed step leaves the session's
 * settings as they were.
 */
#include "SystemSettings.h"
#include "AppCore.h"
#include "Messages.h"
#include "Schema.h"
#include "Settings.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace evl::systemsettings {

QString fileName()
{
    return QStringLiteral("EVLENME") + QStringLiteral(".GDB");
}

QString fullPath(const QString &srv, const QString &yol)
{
    return databasePath(srv.trimmed(), yol.trimmed());
}

QString defaultFolder()
{
    return QDir::currentPath() + QStringLiteral("/DATA/EVLENME");
}

QString folderOf(const QString &file)
{
    // Both separator kinds are searched and the later one wins: "D:\DATA\EVLENME.GDB" gives
    // "D:\DATA", and a bare file name gives an empty string.
    const int cut = qMax(file.lastIndexOf(u'\\'), file.lastIndexOf(u'/'));
    if (cut < 0)
        return QString();
    // "/EVLENME.GDB" at the root keeps the root.
    return cut == 0 ? file.left(1) : file.left(cut);
}

QStringList testLines(const QString &srv, const QString &yol)
{
    if (!srv.trimmed().isEmpty())
        return {};
    QStringList lines{QStringLiteral("Test işlemi başladı.....")};
    // Each test adds its own line and a passed one adds a "." line as well, so a full pass gives
    // five lines and a full failure three.
    if (QFileInfo(fullPath(srv, yol)).isFile())
        lines << QStringLiteral("Dosya Adı Doğrulandı.....") << QStringLiteral(".");
    else
        lines << QStringLiteral("!!!!!!Dosya Adı Bulunamadı.....");
    if (!yol.trimmed().isEmpty() && QFileInfo(yol.trimmed()).isDir())
        lines << QStringLiteral("Veritabanı Yolu Doğrulandı.....") << QStringLiteral(".");
    else
        lines << QStringLiteral("!!!!!!Veritabanı Yolu Bulunamadı.....");
    return lines;
}

Check check(const QString &srv, const QString &yol)
{
    if (!srv.trimmed().isEmpty())
        return Check::Ok;
    // The folder is checked before the file, so a missing folder reports FolderMissing even though
    // the file is then missing too.
    if (yol.trimmed().isEmpty() || !QFileInfo(yol.trimmed()).isDir())
        return Check::FolderMissing;
    if (!QFileInfo(fullPath(srv, yol)).isFile())
        return Check::FileMissing;
    return Check::Ok;
}

bool save(AppCore &core, const QString &srvBox, const QString &yolBox, const QString &yilBox, QString *detail)
{
    // detail is optional and tell writes to it only when given. It is cleared first, so a success
    // leaves it empty.
    auto tell = [detail](const QString &d) { if (detail) *detail = d; };
    tell(QString());
    const QString srv = srvBox.trimmed();
    const QString yol = yolBox.trimmed();
    // Only the first four characters count: "2006abc" becomes "2006" and passes, while "06" fails
    // the check below.
    const QString yil = yilBox.trimmed().left(4);
    Messages &m = core.messages;

    const Check c = check(srv, yol);
    if (c == Check::FolderMissing) {
        m.show(QString::fromUtf8(kFolderMissing));
        return false;
    }
    // A new office, or a new folder: the clerk may start a database here.
    if (c == Check::FileMissing
        && !m.ask(QString::fromUtf8(kFileMissing) + u'\n' + QString::fromUtf8(kOfferNewDatabase)))
        return false;

    // A year that is no year would number records and open lists wrongly.
    static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}$"));
    // The year is checked after the question, so a clerk who agreed to a new database can still be
    // stopped here before anything is created.
    if (!fourDigits.match(yil).hasMatch()) {
        tell(QStringLiteral("Çalışma yılı dört rakam olmalı."));
        m.show(QString::fromUtf8(kSettingsError));
        return false;
    }

    if (c == Check::FileMissing) {
        // createDatabase reports failure through a non-empty error text.
        const QString err = createDatabase(yol);
        if (!err.isEmpty()) {
            tell(err);
            m.show(QString::fromUtf8(kSettingsError));
            return false;
        }
    }

    // Every record dataset is closed before the connection, so none is left reading through the
    // old one.
    for (Dataset *d : core.dm.recordDatasets())
        d->close();
    core.db.close();
    if (!core.db.openPath(fullPath(srv, yol))) {
        tell(core.db.lastError());
        m.show(QString::fromUtf8(kSettingsError));
        return false;
    }
    // The write starts from a copy of the session's settings, so unlisted values are carried
    // along; keys names what changed.
    SettingsValues v = core.session.settings;
    v.YIL = yil;
    v.SRV = srv;
    v.YOL = yol;
    QStringList keys{QStringLiteral("YIL"), QStringLiteral("SRV"), QStringLiteral("YOL")};
    // The screen connects to Firebird; a desk whose stored kind is something
    // else would otherwise fail the same way at every start.
    if (v.VT != u"1") {
        v.VT = QStringLiteral("1");
        keys << QStringLiteral("VT");
    }
    if (!core.settings.write(v, keys)) {
        tell(QStringLiteral("Ayarlar yazılamadı: ") + core.settings.fileName());
        m.show(QString::fromUtf8(kSettingsError));
        return false;
    }
    // The session takes the new values only after the file was written; ConnectFailed is cleared
    // because the open above succeeded.
    core.session.settings.YIL = yil;
    core.session.settings.SRV = srv;
    core.session.settings.YOL = yol;
    core.session.settings.VT = v.VT;
    core.session.ConnectFailed = false;
    return true;
}

} // namespace evl::systemsettings
