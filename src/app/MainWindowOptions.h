#pragma once
#include <string>

namespace tolvex {

// Reads UseCfgMan, MainOnTop and MainFullScreen straight from the
// configuration file named by StartVars (before the configuration reader
// runs) and, when the chooser is wanted and more than one configuration
// exists, asks the operator through the seam ("TCfgManDialog") which one to
// use. Failures are logged with code 5124 and shown; the start goes on with
// the options as far as they were read. The caller applies MainOnTop and
// MainFullScreen to the main window.
void ReadMainWindowOptions();
// The chooser's question; no form answering it keeps the current file.
constexpr const char* CfgManDialogName = "TCfgManDialog";

// The configuration files the chooser lists (app/CfgChooser.h); -1 when
// the folder cannot be read.
int CountMachineConfigs(const std::string& folder);

}  // namespace tolvex
