#pragma once
#include <array>
#include <string>

#include "base/AxisTypes.h"

namespace tolvex {

// The drilling panel (TDrillDialog) and its parameter dialog
// (TDrillParamDialog): the jog panel's mechanics on the panel's own state,
// the cycle choice through the parameter dialog, the status line, the
// keyboard go-to and Start (manual/DrillCycles.h). The forms show DrillView
// and DrillParamView and call the routines below.
constexpr const char* DrillDialogName = "TDrillDialog";
constexpr const char* DrillParamDialogName = "TDrillParamDialog";
// Shows the panel modally; nothing when no form shows it.
void AskDrillDialog();

struct TDrillPanel {
    int DrillDir = 0;                 // 0 +X .. 7 -A; -1 none (released before it moved)
    long double DrillStepMm = 1;      // 0 one motor step .. 9999 continuous
    long double DrillMoveSpeed = 0;   // mm/s; a running cycle borrows it
    bool DrillKeyHeld = false;
    bool DrillReady = false;
    bool closeWaiting = false;        // the panel was closed while its move ran
    int feedSlider = 10000;           // 1..10000
    int spindleSlider = 0;            // 0..10000
};
extern TDrillPanel DrillPanel;

struct TDrillView {
    std::array<std::string, 4> positions;   // DrillPosX .. DrillPosA
    bool workColours = false;
    std::string coordCaption = "MCS";       // LabDrillCoordSet
    long double pressedStep = 1;
    std::array<bool, 4> refPressed{};       // ImgRefX .. ImgRefA
    // LabDrillXChar .. LabDrillAChar: 0 normal, 1 lime (placed by the
    // keyboard go-to), 2 red (after a run).
    std::array<int, 4> letterColour{};
    std::string feedText, feedUnit = "mm/s";
    std::string spindleText = "0";
    bool spindleLetterActive = false;
    bool spindleEnabled = true;
    std::string spinCaption = "OFF";        // LabSpin
    bool axisA = true;
    int pressedCycle = 0;                   // ImgDrill1 .. ImgDrill4 pressed, 0 none
    std::array<std::string, 4> statusLine{"----", "----", "----", "----"};
    bool controlsEnabled = true;            // steps, jog and cycle buttons
    bool startEnabled = false;
};
extern TDrillView DrillView;

// The parameter dialog's edits in the order EditDrillTraverseZ,
// EditDrillSafeZ, EditDrillFirstDepth, EditDrillIncrement, EditDrillDepth,
// EditDrillSpindleSpeed, EditDrillFeed, EditDrillDwell.
enum DrillEdit : int {
    DrillEditRetract, DrillEditTraverse, DrillEditFirstDepth, DrillEditIncrement,
    DrillEditDepth, DrillEditSpindle, DrillEditFeed, DrillEditDwell, DrillEditCount
};
struct TDrillParamView {
    std::array<std::string, DrillEditCount> edits;
    std::array<bool, DrillEditCount> changed{};   // the label in the changed colour
    bool pecks = false;                          // first depth and increment enabled
    int cycle = 0;                               // the illustration, ImgDrill<n>.bmp
    bool EndAtRetractChoice = true;
    bool FeedPerSecondChoice = true;
    bool loading = false;
};
extern TDrillParamView DrillParamView;

// The parameter dialog's texts the language file may replace.
struct TDrillTexts {
    std::string StrFeedUnits1 = "(mm/s)", StrFeedUnits2 = "(mm/ot)", StrSpindleUnits1 = "(ot/min)",
                StrDistUnits1 = "(mm)", StrHeightTraverse = "Výška výjezdu", StrHeightSafeZ = "Výška přejezdu",
                StrEndAt = "Skončit na: ", StrDepth = "Hloubka: ", StrFeed = "Posuv:", StrSpindleSpd = "Otáčky: ";
};
extern TDrillTexts DrillTexts;

void DrillPanelOpen();
void DrillPanelClose();
// Whether the panel may close now; while one of its moves runs, a
// continuous jog is halted and the close waits for the handler that moved
// (PanelMayClose, machine/sequences/JogSteps.h). A cycle runs to its end.
bool DrillPanelMayClose();

// Step buttons 0..5 (krok, 0.01, 0.1, 1, 10, kont); another value the 1 mm
// step chosen by the panel itself.
void DrillSelectStep(int button);
void DrillButtonDown(int dir);
void DrillButtonTimer();
void DrillButtonUp();
void DrillStopDown();

// The panel's keys, the jog panel's key set (manual/JogPad.h).
// FormKeyDown; true when the panel is to close (Esc without a move).
bool DrillKeyDown(int key, bool shift);
void DrillKeyUp();

void ToggleDrillSpindle();
void DrillSpindleSliderChange(int position);
void DrillSpindleKeypad();
void DrillFeedSliderChange(int position);
void DrillFeedKeypad();

// A click on a position value: the go-to of that axis (0 X .. 3 A).
void DrillGoTo(int axis);
// Shift+X .. Shift+A: the keyboard go-to of that axis.
void DrillKeyboardGoTo(int axis);
void DrillSetRefBod(int axis, bool shift);
void SwitchDrillCoordDisplay();

// A cycle button (1..4): the parameter dialog and the choice.
void ChooseDrillCycle(int cycle);
// Start.
void DrillStart();
void DisableDrillPanel();
void EnableDrillPanel();

// The parameter dialog.
void DrillParamOpen();
// OK (also Enter) and Cancel (also Esc); the panel reads the edits after OK.
void DrillParamOk();
void DrillParamCancel();
void DrillParamEdited(int edit);
void DrillParamEndAt(bool retract);
void DrillParamFeedUnits(bool perSecond);
// The keypad on an edit (touch panels).
void DrillParamKeypad(int edit);

}  // namespace tolvex
