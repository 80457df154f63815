#pragma once
#include <functional>

#include "tools/CorrectionTable.h"
#include "mainwindow/panel/MainPanelView.h"

namespace tolvex {

// The main window's service menus: machine settings and corrections open
// their dialog between PLC events under the service key; exit; the cycle
// counter's reset; the two view toggles of the menu. The tool magazine's
// menu is ToolMagMenuClick (mainwindow/ToolMagMenu.h), the work offsets'
// RefoffsetsMNUClick (mainwindow/panel/WorkOffsetMenu.h).

// The dialogs the menus open, each answering its modal result (MrYes after
// OK). The wiring installs the configuration dialog; a member left empty
// asks its form through the seam (safe answer Cancel).
struct TServiceDialogs {
    std::function<int()> machineSettings;  // "TYarvilConfigDialog"
    std::function<int()> corrections;      // "TCorrectionDialog"
};
void InstallServiceDialogs(TServiceDialogs dialogs);

// "Usr:MachineParam": the log viewer closed and the supervision timer off,
// events 214 / 215 after OK / 216 otherwise, then the window's displays
// refreshed, the link pinged and the timer on again.
void VolbaStrojeClick();
// "Usr:Corrections": only with a tool-release input ("Err:No TClamp Btn",
// 6045, otherwise), events 211 / 212 / 213. After OK the job's extents and
// the spindle tool's correction follow the edited table.
void CorrectionMNUClick();
// "Usr:Tolvex Exit" and the main window closes (the shut-down follows).
void ExitMnuClick();
// A count above 0 of the loaded job is logged and set to 0.
void SbtnResetCycleCounterClick();
// The tool-change positions' tick toggled.
void TCPosMNUClick();
// A view button of the job view: its picture, then the view it stands for
// (top, left, front; fit to the objects or to the limits, in the 2D view
// too); the tool-view button toggles the camera following the tool.
void ViewButtonClick(ViewButton button);

// The zoom panels: held down, the view zooms in (or out) every 20 ms until
// released (GLZoomTimer); the tick zooms once in the held direction.
void ZoomPanelDown(bool in);
void ZoomPanelUp();
bool ZoomPanelHeld();
void GLZoomTimerTimer();

// The camera following the tool: on the YLP screen the key F6 goes to its
// grid instead; otherwise the button picture follows and the tick toggles.
void ToolCam3dMnuClick(bool ylpVisible);

}  // namespace tolvex
