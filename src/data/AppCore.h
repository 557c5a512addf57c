#pragma once
#include "DataModule.h"
#include "Database.h"
#include "Session.h"
#include "Settings.h"
#include <functional>

namespace evl {

class Messages;

// What the main window owns: the settings, the session, the one database
// connection and the shared datasets. Windows get it by reference.
class AppCore {
public:
    AppCore(Settings settings, Messages &messages);
    ~AppCore();

    Settings settings;
    Messages &messages;
    Session session;
    Database db;
    TFRMDM1 dm;

    // Settings and connection: reads the stored values, writes them back
    // and connects. A Firebird failure sets ConnectFailed; an Oracle
    // failure is shown.
    void IBASEAC();
    // Connects with the session's current values; false with db.lastError().
    bool connect();
    // Reads the settings again and connects where they now point, keeping
    // what the record's screens hold (an unsaved record written there
    // next). False with db.lastError().
    bool connectKeepingRecord();
    // Reads the institution items of the first TANIM row into the session.
    // False without a row, or with definitionsError set when the read failed.
    bool TANIMOKU();
    QString definitionsError;
    // Version check and upgrade of the schema. A database newer than the
    // program offers the program update through offerProgramUpdate.
    void VERKONT();
    // PRGGUNCELLE, set by the program entry (the update lives in a layer
    // above this one).
    std::function<void()> offerProgramUpdate;

    // Rights of the logged-in user, and the lookup of one code.
    void RIGHTSAKTAR();
    RightRow HAKBUL(const QString &kod);

    // Writes YIL, BFORM, NYOL and USR back and closes the connection.
    void closeSteps();
    // Writes the given settings keys from the session.
    bool writeSettings(const QStringList &keys);

private:
    // Opens the database the session's settings name (Firebird or Oracle).
    bool openConfigured();
};

} // namespace evl
