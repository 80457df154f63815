#pragma once
#include <string>
#include <vector>

#include "base/AxisTypes.h"
#include "mainwindow/common/RunUseGL.h"
#include "mainwindow/common/StatisticsFile.h"

namespace tolvex {

// The start-up the main window runs on its first showing (TMainForm.FormShow):
// program data and defaults, the machine type and the configuration, the
// link and the controller's identity, the controller checks, the view, the
// last state, PLC event 0, the control-input and spindle checks; it ends by
// arming TimerWarning. Does nothing once StartupDone is set.
void MainFormShow();

// TimerWarning's one run, 500 ms after the first showing: the operator
// screen, the homing question (or OnStartRefer), homing and park, the
// command line's milling set and job, IntTimer on.
void TimerWarningTimer();

// The possible causes of a link that did not come up, shown modally in the
// message window ("TMessageDialog"): caption and memo lines in the
// question's text and items.
constexpr const char* CommCausesDialogName = "TMessageDialog";
void ShowCommCauses();

}  // namespace tolvex
