#pragma once
#include "Settings.h"
#include <QString>
#include <QVector>
#include <array>

namespace evl {

// One row of the rights loaded at login: code and the four flags.
struct RightRow {
    QString KOD, G, K, D, S;
};

// What the whole program knows about this run: settings, institution
// items, the user and the flags of the start-up sequence.
struct Session {
    SettingsValues settings;      // YIL, YOL, SRV, NYOL, VT, USR, BFORM
    QString &YIL() { return settings.YIL; }
    const QString &YIL() const { return settings.YIL; }

    // From TANIM (TANIMOKU)
    QString KURUM, ILKOD, ILCEKOD, UDUR, EMAIL, NVIUSR, NVIPSWD, KPSVER, TUR;

    QString currentUser;          // the LUSR text
    bool loggedIn = false;
    int UserHno = 0;
    QVector<RightRow> SessionRights; // at most 22 rows are consulted
    RightRow lastRight;           // the last flags HAKBUL found

    bool CloseAllowed = false;
    bool ConnectFailed = false;
    bool SchemaChecked = false;
    QString StopRequested;        // "1" when the program must stop

    bool userControl() const { return UDUR == u"1"; }
};

inline const char *kProgramVersion = "22.001";
inline const char *kBuildTag = "G0";
inline const char *kSchemaVersion = "21.001";

} // namespace evl
