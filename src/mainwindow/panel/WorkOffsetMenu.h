#pragma once

namespace tolvex {

// The main window's menu command of the work offsets (the reference-point
// buttons are mainwindow/window/RefPointCommands.h).

// The menu item "Referenční body": the work-offset table.
void RefoffsetsMNUClick();

}  // namespace tolvex
