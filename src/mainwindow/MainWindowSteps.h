#pragma once
#include <string>

namespace tolvex {

// What the start-up, the shut-down and the hardware buttons ask of the
// windows. Each step is a display of the operator seam, its target named
// after the window's own routine; the window registers the steps it takes,
// and a step that no window takes yet is logged once by the Qt operator.
// Texts: "1"/"0" switch a timer or a button set on/off; a file step carries
// the path.
constexpr const char* TimerWarningTarget = "TMainForm.TimerWarning";  // "500": armed, "0": off
constexpr const char* IntTimerTarget = "TMainForm.IntTimer";          // "1" on, "0" off
constexpr const char* MainCloseTarget = "TMainForm.Close";            // the window closes; the shut-down has run
constexpr const char* MainCaptionTarget = "TMainForm.Caption";
constexpr const char* SplashHideTarget = "TSplashScreen.Hide";
constexpr const char* InitViewTarget = "TMainForm.InitGL";            // the view is made and drawn once
constexpr const char* CloseViewTarget = "TMainForm.CloseGL";
constexpr const char* MenusTarget = "TMainForm.Menus";                // "magazine;refoffsets;corrections", each 0/1
constexpr const char* ColSetToEditTarget = "TYarvilConfigDialog.ColSetToEdit";
constexpr const char* CorrectionMenuTarget = "TMainForm.CorrectionMNU";      // "1" enabled, "0" disabled
constexpr const char* YlpDirectoryTarget = "TMainForm.YlpLblDirectory";      // the label's caption
constexpr const char* YlpMeasureTarget = "TMainForm.YlpLblMereni";         // the label's caption
constexpr const char* YlpGridViewTarget = "TMainForm.YlpStrGridPositionView";
constexpr const char* YlpGridKeyTarget = "TMainForm.YlpStrGridPositionKeyDown";  // the key's code
constexpr const char* YlpInitTarget = "TMainForm.Ylpinit";            // with the YLP panel's sizes and its reference button
constexpr const char* LogViewerHideTarget = "TErrLogDialog.Hide";
constexpr const char* TimerWinMaxTarget = "TMainForm.TimerWinMax";   // arms the one tick that maximizes

void WindowStep(const char* target, const std::string& text = {});

}  // namespace tolvex
