#pragma once
#include <string>

namespace tolvex {

// What the log takes from the settings. The configuration fills it (the
// wiring installs Glob's source first of all, app/CoreLinks.h); until then
// the log sees these defaults, those of a machine never configured.
struct TLogSettings {
    std::string progDir;                 // Logs/ and the diagnostics file lie below it
    std::string controllerId = "00000000";  // names the files; "00000000" and "" are no controller
    // The save policies (0..3) of the system and PLC logs (DecideLogSave).
    int sysSave = 3;
    int sysFlush = 3;
    int plcSave = 3;
    int plcFlush = 3;
    bool debugMode = false;  // every communication line also goes to the diagnostics file
};

// Fills the record from wherever the settings are kept, at each call (the
// log, base/Log.cpp, keeps the installed source).
using LogSettingsSource = const TLogSettings& (*)();
// nullptr puts back the defaults.
void InstallLogSettings(LogSettingsSource source);
// The settings as they are now.
const TLogSettings& LogSettings();

}  // namespace tolvex
