#pragma once

namespace evl {

class TFRMMENU;

// Ends the program on SIGTERM, SIGINT or SIGHUP the way the exit entry does
// (settings written back, connection closed), without a dialog: open
// windows are closed first, innermost first, discarding what they had not
// written. Lives as long as the main window.
void endOnSignals(TFRMMENU &menu);

} // namespace evl
