#pragma once
#include <functional>
#include <string>
#include <vector>

#include "lang/ColourSet.h"
#include "settings/ConfigControls.h"

namespace tolvex {

// What the configuration dialog does with the edited settings: OK (take
// back, save, apply to the units, the main window and the style), saving
// under a chosen name and loading a configuration file into the dialog.

// The main window's parts that OK refreshes. The wiring installs them; a
// member left empty is a stand-in that logs the routine's name.
struct TConfigWindowSteps {
    std::function<void()> InitMainPanel;
    std::function<void()> InitRefPtPanel;
    std::function<void()> InitTolvUsrPanel;
    std::function<void(bool enabled)> CorrectionMenu;            // CorrectionMNU
    std::function<void(const std::string& flags)> Menus;         // "magazine;refoffsets;corrections", each 0/1
    std::function<void(const std::string& folder)> YlpDirectory; // the YLP screen's folder label
    std::function<bool()> ViewOnAtStart;                         // UseGL as the program started
    std::function<void(bool keepCamera)> GlApplyColours;
    std::function<void()> FormResize;
    // The user panel's editor on panel 0 (idle) or 1 (run); true when its
    // OK stored the panel (the main window then shows it at once).
    std::function<bool(int panel)> EditUsrPanel;
};
void InstallConfigWindowSteps(TConfigWindowSteps steps);
const TConfigWindowSteps& ConfigWindowSteps();

// The panel page's user-panel buttons: the editor of the idle (0) or the
// run (1) panel. Like the input LEDs' settings, the panel is stored at the
// editor's OK, whatever closes the dialog.
void UsrPanelCfgClick(int panel);

// The style page's working colour set and style name: the opening takes
// them from the records, a load takes the loaded colours, OK puts them back.
// Outside an opening (taken clear) OK leaves the records' style as it is.
struct TConfigStyleEdit {
    TColourSet set{};
    std::string name;
    bool taken = false;
};
extern TConfigStyleEdit ConfigStyleEdit;
void StyleToEdit();
void ForgetStyleEdit();

// The style file of a style as the case-insensitive search finds it (the
// path the start read it from and kept its damage under); the exact path
// when there is none; empty for a name that is no plain file name.
std::string StyleFileOnDisk(const std::string& styleName);
// Writes the colours into the style's file. A file refused at its reading
// is written only after the operator's yes to message 531 (its damaged copy
// stays kept); no is logged and leaves the file. False when not written.
bool WriteStyleColours(const std::string& styleName, const TColourSet& colours);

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
// after the unit's identity.
std::string SetupLogFile();

}  // namespace tolvex
