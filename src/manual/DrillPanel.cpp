/*
 * Runs the manual drilling panel: button, key, slider and dialog events become jogs, go-to moves
 * and drill cycles, and the view structs are refreshed after them. Opening resets the speed, step
 * and parameters; choosing a cycle fills DrillParams from the parameter dialog and arms Start;
 * Start then runs the cycle with the controls disabled. The handlers share DrillPanel, DrillView
 * and DrillParams with the machine-wide flags MoveRunning and HaltRequest. Stopping works by
 * raising HaltRequest, which the running move has to notice, so the stop handlers return without
 * waiting for standstill.
 */
#include "manual/DrillPanel.h"

#include <algorithm>
#include <cmath>

#include "base/AppState.h"
#include "base/AxisHelpers.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "config/AxisAType.h"
#include "config/CoordConversions.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/OutputStates.h"
#include "machine/SpindleSeam.h"
#include "machine/MonitorHooks.h"
#include "machine/monitors/PositionMonitor.h"
#include "machine/moves/PointMoveSeam.h"
#include "machine/moves/PositionReadback.h"
#include "machine/sequences/HandWheelPanel.h"
#include "machine/sequences/JogSteps.h"
#include "machine/sequences/JogTravel.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/sequences/RefDialogPositions.h"
#include "manual/DrillCycles.h"
#include "manual/JogPad.h"
#include "manual/JogPanel.h"
#include "machine/moves/ManualMoveScope.h"
#include "manual/PanelSliders.h"
#include "manual/RefAxis.h"
#include "manual/RefPointDialog.h"
#include "tools/SpindleTool.h"

namespace tolvex {

TDrillPanel DrillPanel;
TDrillView DrillView;
TDrillParamView DrillParamView;
TDrillTexts DrillTexts;

namespace {

constexpr char kLetters[4] = {'X', 'Y', 'Z', 'A'};


bool AxisA() { return AxisATypeInUse() != AxisANone; }
// Directions 0 to 5 need only enabled controls, while 6 and 7 belong to A and also need that axis.
// The -1 that DrillButtonUp stores is refused here, which is how a cancelled press starts nothing.
bool DirEnabled(int dir) { return dir >= 0 && dir < 8 && DrillView.controlsEnabled && (dir < 6 || DrillView.axisA); }

void ShowPositions() { JogPadPositions(DrillView.positions, DrillView.workColours); }

void ShowFeed() { ShowPanelFeed(DrillPanel.DrillMoveSpeed, DrillView.feedText, DrillView.feedUnit); }

// The caption follows the spindle output and not the chosen speed, so a preset speed with the
// spindle standing still shows its number beside OFF.
void ShowSpindle() {
    DrillView.spindleText = std::to_string(ManualSpindleRpm);
    DrillView.spindleLetterActive = ManualSpindleRpm != 0;
    DrillView.spinCaption = OutputStates.SpindleOn ? "ON" : "OFF";
}

void ShowSliders() {
    ShowFeed();
    ShowSpindle();
}

// The shared slider functions reach this panel through these pointers, so a feed change made there
// lands directly in DrillMoveSpeed, the speed the next jog uses.
const TPanelSliders kSliders{&DrillPanel.feedSlider, &DrillPanel.DrillMoveSpeed, &DrillPanel.spindleSlider,
                             ShowSliders, ToggleDrillSpindle};

// Leaves DrillView alone: a caller must also clear startEnabled, or Start would stay lit with no
// cycle behind it.
void ClearDrillSelection() {
    DrillParams.CycleType = 0;
    DrillPanel.DrillReady = false;
}

// SetDrillType: cycle 1..4 pressed, any other value none.
void SetDrillType(int cycle) {
    if (cycle >= 1 && cycle <= 4) {
        DrillParams.CycleType = static_cast<uint8_t>(cycle);
        DrillView.pressedCycle = cycle;
    } else {
        DrillParams.CycleType = 0;
        DrillView.pressedCycle = 0;
        DrillView.statusLine = {"----", "----", "----", "----"};
    }
    DrillView.startEnabled = DrillParams.CycleType != 0;
}

// The spindle speed loses its fraction here (1500.8 shows as 1500), and the feed's unit text
// follows FeedPerSecond.
void ParamToStatBar() {
    const RDrillParam& p = DrillParams;
    const TDrillTexts& t = DrillTexts;
    DrillView.statusLine = {
        t.StrSpindleSpd + std::to_string(TruncFloat(p.SpindleSpeed)) + t.StrSpindleUnits1,
        t.StrFeed + FloatToTrimStr(p.Feed) + (p.FeedPerSecond ? t.StrFeedUnits1 : t.StrFeedUnits2),
        t.StrDepth + FloatToTrimStr(p.FinalDepth) + t.StrDistUnits1,
        t.StrEndAt + (p.EndAtRetract ? t.StrHeightTraverse : t.StrHeightSafeZ)};
}

// The parameter dialog's edits into `p`, in the dialog's reading order;
// false at the first entry that does not read (its error box shown).
bool ReadParamEdits(RDrillParam& p, bool pecks) {
    struct Field {
        int edit;
        long double RDrillParam::*value;
    };
    // The two peck fields stand last so that a loop bound of 6 leaves them out for cycles 1 and 2.
    // The order also decides which bad entry is reported first.
    static constexpr Field kOrder[8] = {
        {DrillEditRetract, &RDrillParam::RetractHeight}, {DrillEditTraverse, &RDrillParam::TraverseHeight},
        {DrillEditDepth, &RDrillParam::FinalDepth},      {DrillEditSpindle, &RDrillParam::SpindleSpeed},
        {DrillEditFeed, &RDrillParam::Feed},             {DrillEditDwell, &RDrillParam::Dwell},
        {DrillEditFirstDepth, &RDrillParam::FirstDepth}, {DrillEditIncrement, &RDrillParam::DepthIncrement}};
    // Cleared first because cycles 1 and 2 never read these two, and values from an earlier peck
    // cycle would otherwise stay in the parameters.
    p.FirstDepth = p.DepthIncrement = 0;
    for (int i = 0; i < (pecks ? 8 : 6); ++i) {
        const std::string text = Trim(DrillParamView.edits[static_cast<size_t>(kOrder[i].edit)]);
        long double v = 0;
        if (ParseNumber(text, v, 1, true) != 1) return false;
        // A value beyond any machine is no entry either.
        if (!std::isfinite(v)) {
            ShowMsg(Msg(74) + text, MkError, MbOk);
            return false;
        }
        // Fields read before a refusal stay written in p, so the caller must pass a copy and drop
        // it when the result is false.
        p.*kOrder[i].value = v;
    }
    int32_t count = 0;
    // Refuses an increment from which no pecks can be counted, such as 0, before the cycle can be
    // armed. Final depth 10, first depth 2 and increment 3 give 8 / 3, rounded to 3, plus 1: four
    // pecks. The count is an upper bound, as the cycle goes to 5, 8 and then 11 held at 10, and
    // ends on the third.
    if (pecks && !DrillPeckCount(p, count)) {
        ShowMsg(Msg(74) + Trim(DrillParamView.edits[DrillEditIncrement]), MkError, MbOk);
        return false;
    }
    return true;
}

AxisPos4 MeasuredOrTarget() { return Glob.Pmon.Use ? ScaleTarget : CurPosMm; }

}  // namespace

// The answer is not used: the work is done by the panel's handlers while the dialog is open.
void AskDrillDialog() {
    Question q{DrillDialogName, ""};
    q.safeResult = MrCancel;
    Op().Ask(q);
}

void DrillPanelOpen() {
    TDrillPanel& p = DrillPanel;
    TDrillView& v = DrillView;
    Log.AddComLog(" [Main] ;=== Drill ===");
    Log.AddSysLog("Sys:DrillDg Open");
    p.DrillKeyHeld = false;
    p.closeWaiting = false;
    v.refPressed = {};
    p.DrillMoveSpeed = Glob.DefaultRychloposuv;
    v.spindleEnabled = ManualSpindleAllowed();
    v.startEnabled = false;
    v.controlsEnabled = true;
    // DrillKeyDown ignores keys unless this mode is set, and DrillPanelClose hands the mode back
    // to the reference-point dialog.
    UiMode = UiDrillingPanel;
    SetDrillType(0);
    ShowFeed();
    // Takes over the reference-point dialog's slider position times ten, so 5 there becomes 50
    // here. It follows the default speed set above, which the slider code works on.
    SetPanelFeedSlider(kSliders, 10 * RefDlg.feedSlider);
    ShowSpindle();
    ShowMachineCoords = true;
    v.coordCaption = "MCS";
    DrillSelectStep(-1);
    if (Glob.Pmon.Use) ReadScales(ScalePosMm);
    ShowPositions();
    v.letterColour = {};
    v.axisA = AxisA();
    ClearDrillSelection();
    // Replaces the whole struct, so values confirmed in an earlier opening are gone and CycleType
    // is 0 again.
    DrillParams = DefaultDrillParams();
}

void DrillPanelClose() {
    UiMode = UiRefPointDialog;
    Log.AddSysLog("Sys:DrillDg Close");
}

bool DrillPanelMayClose() {
    // The jog controls are off while a cycle or a keyboard go-to runs.
    return PanelMayClose(DrillPanel.closeWaiting, DrillView.controlsEnabled && DrillPanel.DrillStepMm == kWholeTravel);
}

// The step is kept twice, for the jogs and for the pressed button in the view. The value
// kWholeTravel also changes how a release acts: the jog then lasts only as long as the button or
// key is held.
void DrillSelectStep(int button) {
    const long double step = JogPadSelectStep(button);
    DrillPanel.DrillStepMm = step;
    DrillView.pressedStep = step;
}

// Only notes the direction; the jog itself starts from DrillButtonTimer. An index out of range
// leaves the earlier direction in place.
void DrillButtonDown(int dir) {
    if (dir >= 0 && dir < 8) DrillPanel.DrillDir = dir;
}

void DrillButtonTimer() {
    const int dir = DrillPanel.DrillDir;
    // A tick that comes while a move runs is dropped, so steps do not pile up behind each other.
    if (!DirEnabled(dir) || MoveRunning) return;
    {
        const ManualMoveScope messages;
        JogPadStep(dir, DrillPanel.DrillStepMm, DrillPanel.DrillMoveSpeed);
    }
    ShowPositions();
}

void DrillButtonUp() {
    // A jog of a fixed step ends by itself, so releasing the button must not cut it short.
    if (DrillPanel.DrillStepMm != kWholeTravel) return;
    if (MoveRunning) {
        HaltRequest = true;
        Log.AddSysLog("Usr:StopBtn");
    } else {
        // Released before the panel's timer started the move: it would run
        // to the travel's end with no button held.
        DrillPanel.DrillDir = -1;
    }
}

// Halts a running move whatever the step is, unlike the release of a jog button, and does not
// depend on the controls being enabled.
void DrillStopDown() {
    if (!MoveRunning) return;
    HaltRequest = true;
    Log.AddSysLog("Usr:StopBtn");
}

// True only for Esc with no move running; every other key gives false, whether it was used or not.
// With Shift the arrows change feed and spindle speed, and an axis letter opens the keyboard
// go-to.
bool DrillKeyDown(int key, bool shift) {
    if (UiMode != UiDrillingPanel) return false;
    if (shift) {
        switch (key) {
            case JogKeyRight: PanelFeedStep(kSliders, 1); return false;
            case JogKeyLeft: PanelFeedStep(kSliders, -1); return false;
            case JogKeyArrowUp: PanelSpindleStep(kSliders, 1); return false;
            case JogKeyArrowDown: PanelSpindleStep(kSliders, -1); return false;
            // These two go on to the code below even with Shift, because JogKeyDirection is given
            // the shift state to pick their direction.
            case JogKeyPeriod: case JogKeyComma: break;
            default:
                if (JogKeyAxis(key) >= 0) DrillKeyboardGoTo(JogKeyAxis(key));
                return false;
        }
    }
    if (const int step = JogKeyStepButton(key); step >= 0) {
        DrillSelectStep(step);
        return false;
    }
    switch (key) {
        case JogKeyEscape: return !MoveRunning;
        case JogKeySpace: JogSpaceHalt(true); return false;
        case JogKeyC: SwitchDrillCoordDisplay(); return false;
        default: break;
    }
    const int dir = JogKeyDirection(key, shift);
    // DrillKeyHeld drops the repeated key-downs of a held key, so one press makes one jog until
    // DrillKeyUp clears the flag.
    if (!DirEnabled(dir) || DrillPanel.DrillKeyHeld || MoveRunning) return false;
    // Must be set before the move: a key-up handled while the jog runs clears it, and setting it
    // afterwards would block the jog keys until another key-up.
    DrillPanel.DrillKeyHeld = true;
    Log.AddSysLog(std::string("Usr:") + JogDirNames[dir] + " (key)");
    {
        const ManualMoveScope messages;
        JogPadStep(dir, DrillPanel.DrillStepMm, DrillPanel.DrillMoveSpeed);
    }
    ShowPositions();
    return false;
}

// Any key's release comes here, and with the whole-travel step it requests a halt without testing
// whether a move runs.
void DrillKeyUp() {
    if (DrillPanel.DrillStepMm == kWholeTravel) HaltRequest = true;
    DrillPanel.DrillKeyHeld = false;
}

void ToggleDrillSpindle() {
    if (DrillView.spindleEnabled) ToggleManualSpindle();
    // Shown even when the toggle was not allowed, so the caption goes back to what the output
    // really does.
    ShowSpindle();
}

void DrillSpindleSliderChange(int position) { PanelSpindleSlider(kSliders, position); }
void DrillSpindleKeypad() { PanelSpindleKeypad(kSliders); }
void DrillFeedSliderChange(int position) { PanelFeedSlider(kSliders, position); }
void DrillFeedKeypad() { PanelFeedKeypad(kSliders); }

// This go-to passes the panel's jog speed along, whereas DrillKeyboardGoTo makes a rapid move
// through MoveToPoint.
void DrillGoTo(int axis) {
    if (axis < 0 || axis > 3) return;
    PanelGoTo(axis, DrillPanel.DrillMoveSpeed, DrillView.positions[static_cast<size_t>(axis)], "Usr:DrillPos ");
    ShowPositions();
}

void DrillKeyboardGoTo(int axis) {
    if (axis < 0 || axis > 3 || (axis == 3 && !AxisA()) || MoveRunning) return;
    const size_t i = static_cast<size_t>(axis);
    // Both positions are copied before the question is asked, and the targets are built from the
    // copies. The axes that are not typed therefore aim at where they stood at that moment.
    const AxisPos4 measured = CurPosMm;
    const AxisPos4 monitored = ScaleTarget;
    const AxisPos4 shownFrom = ShowMachineCoords ? MeasuredOrTarget() : GlobToLoc(monitored);
    const Answer a = AskNumber(std::string("Poloha ") + kLetters[axis], FloatToTrimStr(AxisOf(shownFrom, axis)));
    if (a.result != MrOk) return;
    // From here on each way out has to call EnableDrillPanel, or the jog buttons and Start would
    // stay dead.
    DisableDrillPanel();
    long double typed = 0;
    if (ParseNumber(Trim(a.text), typed, 0, false) != 1 || !std::isfinite(typed)) {
        EnableDrillPanel();
        return;
    }
    Log.AddSysLog(std::string("Usr:SetPos") + kLetters[axis] + "=" + FloatToTrimStr(typed));
    // In MCS the typed value simply replaces one coordinate. In WCS the point is taken to local
    // coordinates, changed there and taken back, so the value counts from the workpiece: where
    // local X is machine X less 77, typing 30 aims at machine 107.
    auto replaced = [&](const AxisPos4& point) {
        if (ShowMachineCoords) {
            AxisPos4 p = point;
            AxisOf(p, axis) = typed;
            return p;
        }
        AxisPos4 local = GlobToLoc(point);
        AxisOf(local, axis) = typed;
        return LocToGlob(local);
    };
    // The first target drives the move; the second carries the same typed value on the monitor's
    // own position and serves only the scales below.
    AxisPos4 target = replaced(measured);
    AxisPos4 second = replaced(monitored);
    // Held in the travel, A as well: no typed value takes an axis past its end.
    const long double limit = Glob.Limit[0][i];
    // Z travels from its negative limit up to 0, the other axes from 0 up to theirs. With a Z
    // limit of -120, -150 becomes -120 and 5 becomes 0; with an X limit of 600, 650 becomes 600.
    // The inner min and max keep the lower bound at or below the upper one, which std::clamp
    // requires.
    auto held = [&](long double v) {
        return axis == 2 ? std::clamp(v, std::min(limit, 0.0L), 0.0L) : std::clamp(v, 0.0L, std::max(limit, 0.0L));
    };
    AxisOf(target, axis) = held(AxisOf(target, axis));
    AxisOf(second, axis) = held(AxisOf(second, axis));
    {
        const ManualMoveScope messages;
        MoveToPoint(target);
    }
    if (Glob.Pmon.Use) {
        // Only the typed axis is overwritten; the others keep what ScaleTarget holds after the
        // move.
        AxisOf(ScaleTarget, axis) = AxisOf(second, axis);
        ScaleCorrection();
        // The measuring column holds Z less the tool's correction, as every writer does.
        const long double reached = AxisOf(second, axis) - (axis == 2 ? SpindleTool.ToolLengthCorr : 0);
        // Z at -50 with a correction of 3 is shown as -53; X, Y and A are shown as reached.
        SetMeasureLabel(axis, FormatFixed4(reached));
    }
    DrillView.letterColour[i] = 1;
    ShowPositions();
    EnableDrillPanel();
}

void DrillSetRefBod(int axis, bool shift) {
    if (axis < 0 || axis > 3 || (axis == 3 && !AxisA())) return;
    if (MoveRunning) HaltRequest = true;
    const bool machine = ShowMachineCoords;
    SetRefAxis(axis + 1, CurPosMm, Glob.UseRefBodSetDrill != 0 || shift, 0);
    // SetRefAxis may change the coordinate display by itself. The old value is put back so that
    // SwitchDrillCoordDisplay flips it to the new one and updates caption, positions and log with
    // it: true before and false after is reset to true, then switched to WCS.
    if (ShowMachineCoords != machine) {
        ShowMachineCoords = machine;
        SwitchDrillCoordDisplay();
    }
    PollPositionIp1();
    ShowPositions();
}

void SwitchDrillCoordDisplay() {
    ShowMachineCoords = !ShowMachineCoords;
    DrillView.coordCaption = ShowMachineCoords ? "MCS" : "WCS";
    ShowPositions();
    Log.AddSysLog(ShowMachineCoords ? "Usr:Switch To MCS" : "Usr:Switch To WCS");
}

void ChooseDrillCycle(int cycle) {
    if (cycle < 1 || cycle > 4 || !DrillView.controlsEnabled) return;
    const std::string n = std::to_string(cycle);
    Log.AddSysLog("Usr:Set drill" + n + " Start");
    // Drops the earlier choice before asking, so a cancelled or refused dialog ends with no button
    // pressed and Start off.
    SetDrillType(0);
    DrillParamView.cycle = cycle;
    DrillParamView.pecks = cycle >= 3;
    Question q{DrillParamDialogName, ""};
    q.value = n;
    q.safeResult = MrCancel;
    const Answer a = Op().Ask(q);
    if (a.result == MrOk) {
        // Edits go into a copy, so a refused entry leaves the stored parameters whole.
        RDrillParam p = DrillParams;
        if (ReadParamEdits(p, cycle >= 3)) {
            p.FeedPerSecond = DrillParamView.FeedPerSecondChoice;
            p.EndAtRetract = DrillParamView.EndAtRetractChoice;
            DrillParams = p;
            // Has to follow the assignment above: the copy was taken after SetDrillType(0), so its
            // CycleType is 0 and would wipe out the chosen cycle.
            SetDrillType(cycle);
            ParamToStatBar();
            Log.AddSysLog("Usr:Sel. Type" + n);
            // Lets EnableDrillPanel light Start again after a run or a go-to, so the same cycle
            // can be repeated without another dialog.
            DrillPanel.DrillReady = true;
            DrillView.startEnabled = true;
        } else {
            // The earlier values stay, and the dialog shows them again at its
            // next opening (DrillParamOpen); the refused entries are dropped
            // and no cycle runs.
            ClearDrillSelection();
            DrillView.startEnabled = false;
        }
    } else {
        ClearDrillSelection();
        DrillView.startEnabled = false;
    }
    Log.AddSysLog("Usr:Set drill" + n + " End");
}

void DrillStart() {
    if (!DrillView.startEnabled || MoveRunning) return;
    DisableDrillPanel();
    Log.AddSysLog("Usr:Drill Start");
    // The result is not needed here, since refusals and failures are reported by the cycle code
    // itself. The controls come back on either way.
    RunSelectedDrillCycle();
    DrillView.letterColour = {2, 2, 2, 2};
    PollPositionIp1();
    // The cycle writes the caption on its own while it runs; this sets it from the actual output
    // once more.
    ShowSpindle();
    ShowPositions();
    EnableDrillPanel();
    Log.AddSysLog("Usr:Drill End");
}

// DrillReady and CycleType are left as they are, because EnableDrillPanel decides from them
// whether Start may return.
void DisableDrillPanel() {
    DrillView.controlsEnabled = false;
    DrillView.startEnabled = false;
}

void EnableDrillPanel() {
    DrillView.controlsEnabled = true;
    DrillView.startEnabled = DrillPanel.DrillReady && DrillParams.CycleType != 0;
}

void DrillParamOpen() {
    TDrillParamView& v = DrillParamView;
    const RDrillParam& p = DrillParams;
    Log.AddSysLog("Sys:DrillParamDg Open");
    // While this is set DrillParamEdited ignores changes, so filling the fields does not mark them
    // as edited by the operator.
    v.loading = true;
    v.edits[DrillEditRetract] = Trim(FormatFixed3(p.RetractHeight));
    v.edits[DrillEditTraverse] = Trim(FormatFixed3(p.TraverseHeight));
    v.edits[DrillEditFirstDepth] = Trim(FormatFixed3(p.FirstDepth));
    v.edits[DrillEditIncrement] = Trim(FormatFixed3(p.DepthIncrement));
    v.edits[DrillEditDepth] = Trim(FormatFixed3(p.FinalDepth));
    // The field gets whole revolutions only. As OK reads every field back from its text, a stored
    // 1500.7 becomes 1500 even if nobody touched it.
    v.edits[DrillEditSpindle] = std::to_string(TruncFloat(p.SpindleSpeed));
    v.edits[DrillEditFeed] = Trim(FormatFixed3(p.Feed));
    v.edits[DrillEditDwell] = Trim(FormatFixed3(p.Dwell));
    // The same functions serve the operator's clicks, so opening the dialog also writes their two
    // log lines.
    DrillParamEndAt(p.EndAtRetract);
    DrillParamFeedUnits(p.FeedPerSecond);
    v.changed = {};
    v.loading = false;
}

// Only logs the click; ChooseDrillCycle reads and checks the fields after the dialog has returned.
void DrillParamOk() { Log.AddSysLog("Usr:Ok"); }

// DrillReady is cleared afterwards by ChooseDrillCycle, when it sees an answer other than OK.
void DrillParamCancel() {
    DrillParams.CycleType = 0;
    DrillView.startEnabled = false;
}

void DrillParamEdited(int edit) {
    if (edit >= 0 && edit < DrillEditCount && !DrillParamView.loading) DrillParamView.changed[static_cast<size_t>(edit)] = true;
}

void DrillParamEndAt(bool retract) {
    Log.AddSysLog(retract ? "Usr:End height=retract" : "Usr:End height=traverse");
    DrillParamView.EndAtRetractChoice = retract;
}

void DrillParamFeedUnits(bool perSecond) {
    Log.AddSysLog(perSecond ? "Usr:Feed units=mm/s" : "Usr:Feed units=mm/rev");
    DrillParamView.FeedPerSecondChoice = perSecond;
}

void DrillParamKeypad(int edit) {
    if (edit < 0 || edit >= DrillEditCount || !Glob.TouchPanel) return;
    std::string& text = DrillParamView.edits[static_cast<size_t>(edit)];
    const Answer a = AskNumber(text, text);
    long double v = 0;
    // A cancelled, unreadable or infinite entry leaves the field's text as it was. An accepted one
    // is rewritten in the dialog's own number format and marked as changed.
    if (a.result == MrOk && ParseNumber(Trim(a.text), v, 0, true) == 1 && std::isfinite(v)) {
        text = Trim(FormatFixed3(v));
        DrillParamEdited(edit);
    }
}

}  // namespace tolvex
