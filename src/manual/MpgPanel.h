#pragma once
#include <array>
#include <string>

#include "base/Operator.h"

namespace tolvex {

// The hand-wheel panel (TMpg): the screen of the hand-wheel mode
// (machine/sequences/HandWheelMode.h). The mode shows its report lines on
// the panel's targets (machine/sequences/HandWheelPanel.h), which the form
// hands to MpgPanelShow. While the mode owns the link the spindle switch
// and the wheel's STOP key only queue their commands (MpgPendingCommands);
// the coolant, air-blow and laser switches go through the core's output
// operations, which queue theirs as well.
constexpr const char* MpgDialogName = "TMpg";

struct TMpgView {
    std::array<std::string, 4> positions;  // MpgPosX .. MpgPosA
    bool workColours = false;
    std::string coordCaption = "MCS";      // LabMpgCoordSet
    std::string axis = "S";                // AxisSwitch
    std::string step = "0.001";            // StepSwitch
    std::string spindleSpeed = "0";        // MpgSpinSpd
    // Captions of LabSpin, LabChlaz, LabBlow, Lablaser ("ON" with the
    // pressed picture, "OFF" with the normal one).
    bool spindleOn = false, coolantOn = false, airblowOn = false, laserOn = false;
    std::array<bool, 3> outputShown{true, true, true};  // coolant, air blow, laser
    bool switchesEnabled = true;
    bool stopLed = false;                  // the red alarm over the panel
    bool ledBright = false;                // its brush: red ($FF) or dark red ($80)
    std::array<bool, 4> refPressed{};
};
extern TMpgView MpgView;

// The panel's own words, which the language file may replace; the mode's
// reports on the switch targets keep "ON" and "OFF".
struct TMpgTexts {
    std::string StrBtnOn = "ON", StrBtnOff = "OFF", StrMCS = "MCS", StrWCS = "WCS";
};
extern TMpgTexts MpgTexts;

// FormShow, FormClose (the mode ends when it sees UiMode change).
void MpgPanelOpen();
void MpgPanelClose();
// A display of the mode on one of the panel's controls.
void MpgPanelShow(Display what, const std::string& text);

void MpgSpindleSwitch();
void MpgToggleCoolant();
void MpgToggleAirblow();
void MpgToggleLaser();
// The wheel's STOP key held (every shown output off, the alarm blinking)
// and released.
void MpgStopBtnStart();
void MpgStopBtnEnd();
// Timer1: the alarm's brush alternates.
void MpgAlarmBlink();
// A set-reference button or Shift+X .. Shift+A (axis 0 X .. 3 A).
void MpgSetRefBod(int axis, bool shift);
void SwitchMpgCoordDisplay();
// FormKeyDown with a key of the jog pads' set (manual/JogPad.h).
void MpgKeyDown(int key, bool shift);

}  // namespace tolvex
