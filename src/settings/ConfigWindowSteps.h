#pragma once
#include <functional>
#include <string>

namespace tolvex {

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

}  // namespace tolvex
