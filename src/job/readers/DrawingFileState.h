#pragma once
#include <string>
#include <vector>

namespace tolvex {

// What the main window keeps for the drawing file.

// The SETUP lines of the last drawing file read, written back unchanged by
// the next save (the hidden memo MemoSaveYDFsetup); empty at start.
extern std::vector<std::string> MemoSaveYDFsetup;

// The check state of the menu item AllOneToolMnu ("Vše jedním nástrojem").
extern bool AllOneToolMnuChecked;

// TMainForm.ByOneTool: shows the whole-job-with-one-tool state. The window
// installs its handler; without one the call does nothing.
using ByOneToolFn = void (*)(bool on);
void InstallByOneTool(ByOneToolFn handler);
void ByOneTool(bool on);

}  // namespace tolvex
