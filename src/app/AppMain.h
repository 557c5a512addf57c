#pragma once
#include "CommandLine.h"

class QApplication;

namespace evl {

// The windowed program: single copy, settings, connection, schema check,
// main window, message loop.
int runProgram(QApplication &app, const CommandLine &cmd);
class Messages;
// The same with the given message service (tests read and answer through it).
int runProgram(QApplication &app, const CommandLine &cmd, Messages &messages);
class AppCore;
class TFRMMAIL;
class TFRMMENU;
class TFRMVERBILGI;
// PRGGUNCELLE with the session's settings; true when the updater started
// and the program must end.
bool programUpdate(AppCore &core);
// The vendor's windows under the main window: "BİZE YAZIN" opens the
// support mail, a click on the version or the year the version window.
struct VendorWindows {
    TFRMMAIL *mail = nullptr;
    TFRMVERBILGI *version = nullptr;
};
VendorWindows wireVendorServices(AppCore &core, TFRMMENU &menu);
// Hands the main window the password change and the users-and-rights
// screen; the windows belong to the main window.
void wireUserWindows(TFRMMENU &menu, AppCore &core);
// The desk's look: password boxes show one asterisk a character, as the
// office's screens always have, whatever the desktop's style draws.
void useOfficeStyle(QApplication &app);
// --export-pdf: renders a document of a stored record and exits.
int runExportPdf(const CommandLine &cmd);

} // namespace evl
