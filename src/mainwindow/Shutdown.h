#pragma once

namespace tolvex {

// The main window's close (TMainForm.FormClose): the loaded drawing may be
// saved, or the close cancelled (false, nothing changed); otherwise the
// machine is brought to rest, the state files, the configuration (when it is
// saved automatically), the logs and the statistics are written, and the
// link is closed. Runs once: after it, a second call returns true at once.
bool MainFormClose();

// A close the program itself asks for (the start-up's stop): the shut-down
// runs now, once, and the window is told to close.
void CloseMainWindow();

}  // namespace tolvex
