#include "AppCore.h"
#include "Messages.h"
#include "SchemaUpgrade.h"
#include "Schema.h"
#include <QSqlQuery>

namespace evl {

AppCore::AppCore(Settings s, Messages &m) : settings(std::move(s)), messages(m), dm(db) {}

AppCore::~AppCore()
{
    db.close();
}

bool AppCore::writeSettings(const QStringList &keys)
{
    SettingsValues v = session.settings;
    v.USR = session.currentUser;
    return settings.write(v, keys);
}

void AppCore::IBASEAC()
{
    const QString loggedUser = session.currentUser;
    session.settings = settings.load();
    // Before a login the status panel shows the last user; after one a
    // reconnection keeps the logged-in user.
    if (!session.loggedIn)
        session.currentUser = session.settings.USR.isEmpty() ? QStringLiteral("DURV") : session.settings.USR;
    else
        session.currentUser = loggedUser;
    writeSettings({"YIL", "YOL", "SRV", "NYOL", "VT", "USR"});

    session.ConnectFailed = false;
    if (session.settings.VT == u"1") {
        if (!connect())
            session.ConnectFailed = true;
    } else if (session.settings.VT == u"2") {
        if (!connect()) {
            session.ConnectFailed = true;
            messages.show(db.lastError());
        }
    } else {
        // No kind of database is known by that number: no connection.
        db.close();
        session.ConnectFailed = true;
    }
}

bool AppCore::connect()
{
    for (Dataset *d : dm.recordDatasets())
        d->close();
    return openConfigured();
}

bool AppCore::openConfigured()
{
    return session.settings.VT == u"2" ? db.openOracle(session.settings.SRV)
                                        : db.openFirebird(session.settings.SRV, session.settings.YOL);
}

bool AppCore::connectKeepingRecord()
{
    session.settings = settings.load();
    return openConfigured();
}

bool AppCore::TANIMOKU()
{
    QSqlQuery q(db.db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT * FROM TANIM")) || !q.next()) {
        definitionsError = readFailed(q) ? errorText(q.lastError()) : QString();
        return false;
    }
    definitionsError.clear();
    auto s = [&](const char *c, int width = 0) {
        const QString v = q.value(QLatin1String(c)).toString();
        return width > 0 ? v.left(width) : v;
    };
    session.KURUM = s("KURUM");
    session.ILKOD = s("ILKOD");
    session.ILCEKOD = s("ILCEKOD");
    session.UDUR = s("UDUR", 1);
    session.EMAIL = s("EMAIL", 60);
    session.NVIUSR = s("NVIUSR");
    session.NVIPSWD = s("NVIPSWD");
    session.KPSVER = s("KPSVER", 1);
    session.TUR = s("TUR", 1);
    return true;
}

void AppCore::VERKONT()
{
    SchemaUpgrader up(db, messages);
    if (up.VERKONT(&session) == SchemaUpgrader::Outcome::TooNew && offerProgramUpdate)
        offerProgramUpdate();
    if (!db.isOpen() || !session.StopRequested.isEmpty())
        return;
    // A register made by an older program lacks indexes its lists need; an
    // index that cannot be made now (another desk busy) is tried at the
    // next start, and the program works without it, only slower.
    QString error;
    const QStringList made = ensureIndexes(db, &error);
    if (!made.isEmpty())
        qInfo("Eklenen indeksler: %s", qPrintable(made.join(QStringLiteral(", "))));
    if (!error.isEmpty())
        qWarning("İndeks eklenemedi: %s", qPrintable(error));
}

void AppCore::RIGHTSAKTAR()
{
    session.SessionRights.clear();
    QSqlQuery q(db.db());
    q.prepare(QStringLiteral("SELECT * FROM RIGHTS\nWHERE HNO=:HN"));
    q.bindValue(QStringLiteral(":HN"), session.UserHno);
    if (!q.exec()) {
        messages.show(errorText(q.lastError()));
        return;
    }
    while (q.next())
        session.SessionRights.push_back({q.value("KOD").toString(), q.value("G").toString(), q.value("K").toString(),
                                         q.value("D").toString(), q.value("S").toString()});
    if (readFailed(q)) {
        // Half a list of rights is no list: the user gets none rather
        // than a partial set.
        session.SessionRights.clear();
        messages.show(errorText(q.lastError()));
    }
}

RightRow AppCore::HAKBUL(const QString &kod)
{
    RightRow r;
    const int n = qMin(22, int(session.SessionRights.size()));
    for (int i = 0; i < n; ++i) {
        if (session.SessionRights[i].KOD == kod) {
            r = session.SessionRights[i];
            break;
        }
    }
    session.lastRight = r;
    return r;
}

void AppCore::closeSteps()
{
    db.close(); // errors at this point change nothing for the clerk
    writeSettings({"YIL", "BFORM", "NYOL", "USR"});
}

} // namespace evl
