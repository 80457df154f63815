#pragma once

namespace tolvex {

// The main window's two commands of the reference points.

// SbtnChangeGlob: the reference-point dialog after the service key and the
// machine lock, with the JOG tag on the state line and the menus off
// while it is open.
void SbtnChangeGlobClick();
// The menu item "Referenční body": the work-offset table.
void RefoffsetsMNUClick();

}  // namespace tolvex
