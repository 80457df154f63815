/*
 * Puts the main window's shared state back to its starting values in one call: plain records are
 * overwritten with fresh ones, and parts that keep their state private are reset through their own
 * functions. New state of this kind must be added here, or it carries over into the next run.
 */
#include "mainwindow/MainPanelReset.h"

#include "mainwindow/ServiceMenus.h"
#include "mainwindow/interrupt/IntrDialogActions.h"
#include "mainwindow/jobfiles/JobLoads.h"
#include "mainwindow/joblist/JobList.h"
#include "mainwindow/panel/InputLeds.h"
#include "mainwindow/panel/MachineButtonSet.h"
#include "mainwindow/panel/MainPanelLayout.h"
#include "mainwindow/panel/MainPanelView.h"
#include "mainwindow/plasma/PlasmaConfigKeep.h"
#include "mainwindow/plasma/PlasmaPanel.h"
#include "mainwindow/plasma/PlasmaPresets.h"
#include "mainwindow/supervision/IndepZTick.h"
#include "mainwindow/supervision/SupervisionTick.h"
#include "mainwindow/userpanel/UsrPanel.h"
#include "mainwindow/window/MainFormKeys.h"
#include "mainwindow/ylp/YlpScreen.h"

namespace tolvex {

void ResetMainPanelState() {
    MainPanelView = TMainPanelView{};
    MainPanelLayout = TMainPanelLayout{};
    RefPtPanel = TRefPtPanelLayout{};
    ButtonStateSave = {};
    InputLedOn = {};
    ResetSupervision();
    ResetIndepZTick();
    ResetPlasmaPanel();
    ResetUsrPanels();
    ResetPlasmaConfigKeep();
    ClearPresetBuffer();
    ResetJobList();
    IntrDialogCreate();
    // Releases a held zoom direction; otherwise the next zoom tick would go on zooming.
    ZoomPanelUp();
    ResetJobFileDialogs();
    ResetMainWindowHandlers();
    ResetYlpScreen();
}

}  // namespace tolvex
