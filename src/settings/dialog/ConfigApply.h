#pragma once
#include <string>
#include <vector>

#include "settings/ConfigControls.h"

namespace tolvex {

// What the configuration dialog does with the edited settings: OK (take
// back, save, apply to the units, the main window and the style), saving
// under a chosen name and loading a configuration file into the dialog.

// The current configuration file (folder and name of the start).
std::string CurrentCfgFile();

// OK's saves: the G-code settings always; with AutoSaveCfgChange the
// configuration file (one read damaged only after the operator's yes; no
// means it stays as it is, and OK goes on) and the style file (one refused
// at its reading only when a colour changed and the operator says yes). False when the configuration file could not be
// written (the operator has been told).
bool SaveChangedConfiguration();

// OK after every entry was judged good and taken back: the records are
// saved first (the G-code settings always, as the reader reads them from
// their file at every load; when AutoSaveCfgChange: the configuration file
// with its ".bak" and the style file; when PlcAutoSave: the PLC file), and a configuration file that cannot be written keeps the dialog
// open with the error shown and the units untouched (false). Then the
// units (a spindle unit whose address changed identified again), the main
// window and the style take the settings, the set-up log
// is written, and with the link up the control inputs are checked and the
// YKC33 drivers programmed after `controls`' Ip1 version box.
bool ApplyConfiguration(const TConfigControls& controls);

// Saving under a chosen name (the dialog stays open). Refused while the
// settings are locked for a name holding "DEFAULT.CFG" in any case ("Err:
// CfgLock", 6003, message 61); an existing file is overwritten only on the
// operator's yes. `refused` gets entries the pass would refuse (nothing is
// then saved). True when the file was written.
bool SaveConfigAs(const std::string& fileName, const TConfigControls& controls, std::vector<std::string>& refused);

// Loading a configuration file into the records and the dialog; the current
// file's name stays, so OK saves into the current file.
void LoadConfigIntoDialog(const std::string& fileName, TConfigControls& controls);

// The set-up log of OK: the communication of the dialog's tests, named
// after the identity the controller answered.
std::string SetupLogFile();

}  // namespace tolvex
