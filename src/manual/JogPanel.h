#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "base/AxisTypes.h"
#include "manual/JogPad.h"

namespace tolvex {

// The jog panel (TJogDialog): Ip1's axes from buttons and keys by a step or
// continuously, the jog feed and the manual spindle speed, the spindle,
// coolant, air-blow and laser switches, simple probing, a go-to of one
// axis, a reference axis from the current position and the MCS/WCS
// display. The form shows JogView and calls the routines below.
constexpr const char* JogDialogName = "TJogDialog";
// Shows the panel modally; nothing when no form shows it.
void AskJogDialog();

// The manual spindle speed (rev/min) the manual panels share.
extern int32_t ManualSpindleRpm;

// The probe touch of simple probing, which the probe area owns; the wiring
// installs ProbeTouch. Without it no touch is made (false).
using JogProbeTouch = bool (*)(const AxisPos4& vector, AxisPos4& point);
void InstallJogProbeTouch(JogProbeTouch touch);

struct TJogPanel {
    int JogDir = 0;              // 0 +X .. 7 -A; -1 none (released before it moved)
    long double JogStepMm = 1;   // 0 one motor step .. 9999 continuous
    long double JogFeed = 0;     // mm/s
    bool JogProbeMode = false;
    bool JogKeyHeld = false;
    bool closeWaiting = false;   // the panel was closed while its move ran
    int feedSlider = 10000;      // 1..10000
    int spindleSlider = 0;       // 0..10000
};
extern TJogPanel JogPanel;

// What the form shows.
struct TJogView {
    std::array<std::string, 4> positions;  // JogPosX .. JogPosA
    bool workColours = false;
    std::string coordCaption = "MCS";
    long double pressedStep = 1;
    std::array<bool, 4> refPressed{};      // ImgRefX .. ImgRefA in "RefBtn_down63x63.bmp"
    std::string feedText, feedUnit = "mm/s";
    std::string spindleText = "0";
    bool spindleLetterActive = false;      // the "S" letter in the normal colour
    bool spindleEnabled = true;            // switch, keypad and labels
    bool probeEnabled = false;             // ImgProbe
    bool axisA = true;                     // a four-axis unit
    std::array<bool, 3> outputShown{true, true, true};  // coolant, air blow, laser
};
extern TJogView JogView;

// The jog dialog's own words, which the language file may replace: the
// switches' captions, the units and the coordinate switch.
struct TJogTexts {
    std::string StrJogBtnOn = "ON", StrJogBtnOff = "OFF", StrJogDistUnits1 = "mm", StrJogSpindleUnits1 = "RPM",
                StrJogFeedUnits1 = "mm/s", StrJogFeedUnits2 = "mm/min", StrJogMcs = "MCS", StrJogWcs = "WCS";
};
extern TJogTexts JogTexts;

// Captions and pictures of the switches from the output states.
bool JogSpindleOn();
bool JogCoolantOn();
bool JogAirblowOn();
bool JogLaserOn();

void JogPanelOpen();
void JogPanelClose();
// Whether the panel may close now. While one of its moves runs the close
// must wait for it: the release that would end a continuous move is lost
// with the window, so the move is halted as the release halts it, and the
// form closes once the handler that moved returns (closeWaiting).
bool JogPanelMayClose();

// Step buttons 0..5 (krok, 0.01, 0.1, 1, 10, kont); any other value the
// 1 mm step chosen by the panel itself.
void JogSelectStep(int button);

// A button move: mouse-down sets the direction (the form starts its timer),
// the timer's tick moves, mouse-up ends a continuous move.
void JogButtonDown(int dir);
void JogButtonTimer();
void JogButtonUp();
void JogStopDown();

// FormKeyDown with a key of the jog pads' set (manual/JogPad.h); true when the panel is to close (Esc without a move).
bool JogKeyDown(int key, bool shift, bool ctrl);
void JogKeyUp();

void JogProbeSwitch();
void JogToggleCoolant();
void JogToggleAirblow();
void JogToggleLaser();
void ToggleJogSpindle();
void JogSpindleSliderChange(int position);
void JogSpindleKeypad();
void JogFeedSliderChange(int position);
void JogFeedKeypad();
// Shift+arrows: the sliders by their configured steps.
void JogFeedSliderStep(int sign);
void JogSpindleSliderStep(int sign);

// The go-to of one axis (0 X .. 3 A) through the keypad.
void JogGoTo(int axis);

// What the manual panels share with the jog panel.
// The reference point as the reference-point dialog's reference column shows it.
AxisPos4 RefColumnPoint();
// The spindle switch may be used (no probe in the spindle that forbids it).
bool ManualSpindleAllowed();
// The spindle on at ManualSpindleRpm (refused at 0: "Err:RPM=0") or off.
void ToggleManualSpindle();
// The feed shown in mm/s or, with FeedUnitmmpm, whole mm/min.
void ShowPanelFeed(long double feed, std::string& text, std::string& unit);
// The go-to of one axis through the keypad at `feed`, the keypad starting
// from `shown`; the typed value (Z with the tool's correction added, WCS
// through the reference column) held in the travel; the measuring column
// takes the reached value. Logged `logHead` + "EditX Start" / "End".
void PanelGoTo(int axis, long double feed, const std::string& shown, const std::string& logHead);
// The reference of one axis (0 X .. 3 A) from the current position; `shift`
// the Shift key held down.
void JogSetRefBod(int axis, bool shift);
void SwitchJogCoordDisplay();

}  // namespace tolvex
