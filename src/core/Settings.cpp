/*
 * Reads and writes the desk settings through QSettings in INI format, using either the per-user
 * DURV/EVLENME store or an explicit file. load reads every key, leaving them empty when the store
 * reports an error, and then applyRules fills in defaults and trims widths. write stores only the
 * keys it is given. The free functions build the database path from SRV and YOL.
 */
#include "Settings.h"
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

namespace evl {

namespace {
const QStringList kAllKeys = {"YIL", "YOL", "SRV", "NYOL", "VT", "USR", "BFORM", "FORMYOL", "YEDEKTAR"};

std::unique_ptr<QSettings> open(const QString &file)
{
    if (file.isEmpty())
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                           QStringLiteral("DURV"), QStringLiteral("EVLENME"));
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}
} // namespace

Settings::Settings(QString file) : m_file(std::move(file)) {}

QString Settings::defaultYol()
{
    return QDir::currentPath() + QStringLiteral("/DATA");
}

QString Settings::currentYear()
{
    return QString::number(QDate::currentDate().year());
}

QString Settings::defaultExchangeDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/DURV/EVLENME/NVI");
}

SettingsValues Settings::applyRules(SettingsValues v)
{
    // For example, " 2023 " becomes "2023", while "23" or "20x3" fail the pattern and become the
    // current year.
    v.YIL = v.YIL.trimmed().left(4);
    // A year that is no year would break numbering and every list.
    static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}$"));
    if (!fourDigits.match(v.YIL).hasMatch())
        v.YIL = currentYear();
    if (v.YOL.isEmpty())
        v.YOL = defaultYol();
    // VT and BFORM keep only one character, and an empty VT becomes "1".
    v.VT = v.VT.left(1);
    if (v.VT.isEmpty())
        v.VT = QStringLiteral("1");
    if (v.USR.isEmpty())
        v.USR = QStringLiteral("DURV");
    v.BFORM = v.BFORM.left(1);
    return v;
}

SettingsValues Settings::load() const
{
    SettingsValues v;
    auto s = open(m_file);
    if (s->status() == QSettings::NoError) {
        auto get = [&](const char *k) {
            const QVariant val = s->value(QLatin1String(k));
            // A value that cannot become a string reads as empty.
            return val.canConvert<QString>() ? val.toString() : QString();
        };
        v.YIL = get("YIL");
        v.YOL = get("YOL");
        v.SRV = get("SRV");
        v.NYOL = get("NYOL");
        v.VT = get("VT");
        v.USR = get("USR");
        v.BFORM = get("BFORM");
        v.FORMYOL = get("FORMYOL");
        v.MAILSRV = get("MAILSRV").trimmed();
        v.MAILUSR = get("MAILUSR");
        v.MAILPSW = get("MAILPSW");
        v.MAILTO = get("MAILTO").trimmed();
        v.VERSRV = get("VERSRV").trimmed();
        v.UPDURL = get("UPDURL").trimmed();
        v.NETSURE = get("NETSURE").trimmed();
        v.YEDEKTAR = get("YEDEKTAR");
    }
    return applyRules(v);
}

bool Settings::write(const SettingsValues &v, const QStringList &keys) const
{
    auto s = open(m_file);
    if (s->status() != QSettings::NoError)
        return false;
    // Unknown keys are skipped, and the MAIL, VERSRV, UPDURL and NETSURE keys are only ever read,
    // never written.
    for (const QString &k : keys) {
        if (k == u"YIL") s->setValue(k, v.YIL);
        else if (k == u"YOL") s->setValue(k, v.YOL);
        else if (k == u"SRV") s->setValue(k, v.SRV);
        else if (k == u"NYOL") s->setValue(k, v.NYOL);
        else if (k == u"VT") s->setValue(k, v.VT);
        else if (k == u"USR") s->setValue(k, v.USR);
        else if (k == u"BFORM") s->setValue(k, v.BFORM);
        else if (k == u"FORMYOL") s->setValue(k, v.FORMYOL);
        else if (k == u"YEDEKTAR") s->setValue(k, v.YEDEKTAR);
    }
    // sync flushes the store, and the status after it tells whether the write succeeded.
    s->sync();
    return s->status() == QSettings::NoError;
}

int SettingsValues::netTimeoutSeconds() const
{
    bool ok = false;
    const int n = NETSURE.trimmed().toInt(&ok);
    // "abc", "0" or an empty value give 10, "500" gives 300, and "45" gives 45.
    if (!ok || n <= 0)
        return 10;
    return qMin(n, 300);
}

bool isWindowsPath(const QString &path)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    // A backslash anywhere, or a drive letter at the start, counts as a Windows path.
    return path.contains(u'\\') || drive.match(path).hasMatch();
}

QString databasePath(const QString &srv, const QString &yol)
{
    QString dir = yol;
    const QChar sep = isWindowsPath(yol) ? u'\\' : u'/';
    // One trailing separator is dropped so it is not doubled. SRV "host" with YOL "C:\DATA\" gives
    // "host:C:\DATA\EVLENME.GDB", and an empty SRV with "/srv/db" gives "/srv/db/EVLENME.GDB".
    if (dir.endsWith(sep))
        dir.chop(1);
    const QString file = dir + sep + QLatin1String(kDatabaseFileName);
    return srv.isEmpty() ? file : srv + u':' + file;
}

} // namespace evl
