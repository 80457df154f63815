/*
 * Runs the jog panel: JogPanel holds what the next move will use and JogView what the form paints.
 * Button and key input meet in MoveDir, which runs one step or, in probe mode, only builds the
 * vector that Touch then uses. Opening takes the feed and slider over from RefDlg and closing
 * writes them back. Moves run one at a time under MoveRunning and are ended through HaltRequest.
 * PanelGoTo, ShowPanelFeed and ToggleManualSpindle work without JogPanel's state, so another panel
 * can call them with its own values.
 */
#include "manual/JogPanel.h"
#include "base/runstate/ProbeRunState.h"
#include "manual/JogPad.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/AppState.h"
#include "base/AxisHelpers.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "config/AxisAType.h"
#include "config/CoordConversions.h"
#include "config/Glob.h"
#include "config/records/OutputSettings.h"
#include "dialogs/EntryDialogs.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/io/IpOutputs.h"
#include "machine/OutputStates.h"
#include "machine/SpindleSeam.h"
#include "machine/MonitorHooks.h"
#include "machine/moves/PositionReadback.h"
#include "machine/sequences/HandWheelPanel.h"
#include "machine/sequences/JogSteps.h"
#include "machine/sequences/JogTravel.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/sequences/RefDialogPositions.h"
#include "machine/moves/ManualMoveScope.h"
#include "manual/PanelSliders.h"
#include "manual/RefAxis.h"
#include "manual/RefPointDialog.h"
#include "stats/StateTags.h"
#include "tools/SpindleTool.h"

namespace tolvex {

int32_t ManualSpindleRpm = 0;
TJogPanel JogPanel;
TJogView JogView;
TJogTexts JogTexts;

namespace {

// Null until InstallJogProbeTouch is called; Touch tests it before each use.
JogProbeTouch installedTouch = nullptr;

constexpr char kLetters[4] = {'X', 'Y', 'Z', 'A'};
// Values of the single setting AxisDisableAlter, so at most one of the three outputs is withheld
// at a time.
constexpr int kDisableLaser = 1, kDisableCoolant = 2, kDisableAirblow = 3;


bool AxisA() { return AxisATypeInUse() != AxisANone; }
int DisableAlter() { return OutputSettings.AxisDisableAlter; }
bool ProbeSwitchAllowed() {
    // The tool number may carry a minus sign, so its absolute value is compared with the reference
    // tool.
    return Glob.ProbeUse != 0 && std::abs(SpindleTool.AktTool) == Glob.ReferenceToolNum;
}
bool ProbeActive() { return JogPanel.JogProbeMode && JogView.probeEnabled; }

void ShowPositions() { JogPadPositions(JogView.positions, JogView.workColours); }

void ShowFeed() {
    ShowPanelFeed(JogPanel.JogFeed, JogView.feedText, JogView.feedUnit);
    // ShowPanelFeed has just written a fixed unit; this replaces it with the language file's word
    // and must therefore come second.
    JogView.feedUnit = Glob.FeedUnitmmpm ? JogTexts.StrJogFeedUnits2 : JogTexts.StrJogFeedUnits1;
}

void ShowSpindle() {
    JogView.spindleText = std::to_string(ManualSpindleRpm);
    JogView.spindleLetterActive = ManualSpindleRpm != 0;
}

// The direction's probe vector and touch code (1 +X .. 8 -A).
void ProbeVector(int dir, AxisPos4& vector, int& code) {
    const int axis = dir / 2;
    const int sign = dir % 2 == 0 ? 1 : -1;
    vector = {};
    AxisOf(vector, axis) = StepDelta(sign, JogPanel.JogStepMm, Glob.StepsPerMmIp1[static_cast<size_t>(axis)]);
    // Direction 5 (-Z) gives axis 2 and sign -1, so the code is 2 + 1 + 4 = 7; +Z gives 3.
    code = axis + 1 + (sign < 0 ? 4 : 0);
}

void Touch(const AxisPos4& vector, int code) {
    AxisPos4 contact;
    // The contact point is read only after the touch has returned true; with no routine installed
    // or a failed touch the reference stays as it was.
    if (installedTouch && installedTouch(vector, contact)) SetRefAxis(code, contact, Glob.UseRefBodSetJog != 0, 1);
}

// One move of direction `dir`; in probe mode only the vector is built.
void MoveDir(int dir, const char* how, AxisPos4& vector, int& code) {
    const std::string line = std::string("Usr:") + JogDirNames[dir] + " (" + how + ")";
    // A -Y move from a button writes its line after the step, every other move before it. The line
    // is built once up front to serve both places.
    const bool lineAfter = dir == 3 && std::string(how) == "btn";
    if (!lineAfter) Log.AddSysLog(line);
    // Returns before any step is made: the caller checks ProbeActive again and passes the vector
    // and code to Touch.
    if (ProbeActive()) {
        ProbeVector(dir, vector, code);
        if (lineAfter) Log.AddSysLog(line);
        return;
    }
    // One move at a time: a key pressed while another move runs starts nothing.
    if (MoveRunning) return;
    const ManualMoveScope messages;
    // With the independent Z in use only directions 4 and 5 take another route; the remaining axes
    // still go through the pad's table.
    if ((dir == 4 || dir == 5) && Glob.IndepZUse) {
        (dir == 4 ? JogStepIndepZPlus : JogStepIndepZMinus)(JogPanel.JogStepMm, JogPanel.JogFeed);
    } else {
        JogPadStep(dir, JogPanel.JogStepMm, JogPanel.JogFeed);
    }
    if (lineAfter) Log.AddSysLog(line);
}

// Also turns away -1, which stands for a key without a direction and for a button released too
// early; 6 and 7 need an A axis.
bool DirEnabled(int dir) { return dir >= 0 && dir < 8 && (dir < 6 || AxisA()); }

void ShowSliders() {
    ShowFeed();
    ShowSpindle();
}

// The shared slider routines reach this panel through these pointers and call ShowSliders to
// refresh both texts. JogPanel must stay a global for the pointers to remain valid.
const TPanelSliders kSliders{&JogPanel.feedSlider, &JogPanel.JogFeed, &JogPanel.spindleSlider, ShowSliders,
                             ToggleJogSpindle};

}  // namespace

void InstallJogProbeTouch(JogProbeTouch touch) { installedTouch = touch; }

AxisPos4 RefColumnPoint() {
    // Starts from the stored reference and replaces an axis only where its label parses as a
    // number, so an unreadable label keeps the stored value.
    AxisPos4 ref = Glob.RefBodGlob;
    for (int a = 0; a < 4; ++a) {
        long double v = 0;
        if (ParseNumber(Trim(RefDialogView.refLabels[static_cast<size_t>(a)]), v, 0, false) == 1) AxisOf(ref, a) = v;
    }
    return ref;
}

bool ManualSpindleAllowed() {
    // Without a probe in use the spindle is always allowed. With one it is refused if the
    // reference tool is loaded, if no positive reference tool number is set, or if the prohibiting
    // flag is on.
    return !(Glob.ProbeUse != 0 && (std::abs(SpindleTool.AktTool) == Glob.ReferenceToolNum || Glob.ReferenceToolNum <= 0 ||
                                    Glob.ProbeProhibitSpindleStart != 0));
}

void ShowPanelFeed(long double feed, std::string& text, std::string& unit) {
    if (Glob.FeedUnitmmpm) {
        // The feed is held in mm/s throughout and converted for display only: 25 mm/s shows as
        // 1500.
        text = std::to_string(TruncFloat(feed * 60));
        unit = "mm/min";
    } else {
        text = Trim(FormatFixed3(feed));
        unit = "mm/s";
    }
}

void AskJogDialog() {
    Question q{JogDialogName, ""};
    q.safeResult = MrCancel;
    Op().Ask(q);
}

bool JogSpindleOn() { return OutputStates.SpindleOn != 0; }
bool JogCoolantOn() { return OutputStates.CoolantOn[0] != 0; }
bool JogAirblowOn() { return OutputStates.AirblowOn[0] != 0; }
bool JogLaserOn() { return OutputStates.LaserOn[0] != 0; }

void JogPanelOpen() {
    Log.AddSysLog("Sys:JogDg Open");
    Log.AddComLog(" [Main] ;=== JOG ===");
    TJogPanel& p = JogPanel;
    TJogView& v = JogView;
    // A flag left over from an earlier session would make JogKeyDown refuse each jog key.
    p.JogKeyHeld = false;
    p.closeWaiting = false;
    v.outputShown = {DisableAlter() != kDisableCoolant, DisableAlter() != kDisableAirblow,
                     DisableAlter() != kDisableLaser};
    v.refPressed = {};
    p.JogFeed = RefDlg.RefDlgFeed;
    v.probeEnabled = ProbeSwitchAllowed();
    v.spindleEnabled = ManualSpindleAllowed();
    // The switch's picture, the mode and the probe type agree from the start:
    // a switch that may not be used is off.
    if (!v.probeEnabled) p.JogProbeMode = false;
    ProbeRun.ProbeType = p.JogProbeMode ? 0 : -1;
    ShowFeed();
    // This slider runs ten times finer than the reference dialog's: 500 there is 5000 here, and
    // JogPanelClose divides by ten again.
    SetPanelFeedSlider(kSliders, 10 * RefDlg.feedSlider);
    ShowSpindle();
    ShowMachineCoords = true;
    v.coordCaption = JogTexts.StrJogMcs;
    // An index outside the buttons selects the 1 mm step, so the panel never opens on a continuous
    // jog.
    JogSelectStep(-1);
    // The scales are read before the texts are built, because ShowPositions then takes its values
    // from ScalePosMm.
    if (Glob.Pmon.Use) ReadScales(ScalePosMm);
    ShowPositions();
    v.axisA = AxisA();
}

void JogPanelClose() {
    // Each output is switched off only if it is on and the setting leaves it to this panel; a
    // withheld output keeps its state. The matching state tag is cleared along with it.
    if (JogCoolantOn() && DisableAlter() != kDisableCoolant) {
        SetCoolantOff();
        ClearStateCoolant();
    }
    if (JogAirblowOn() && DisableAlter() != kDisableAirblow) {
        SetAirblowOff();
        ClearStateAirBlow();
    }
    if (JogLaserOn() && DisableAlter() != kDisableLaser) {
        SetLaserOff();
        ClearStateLaser();
    }
    if (JogSpindleOn()) SpindleControl(SpindleOff, 0);
    // JogProbeMode is not touched here, so the next opening derives the probe type from it again.
    ProbeRun.ProbeType = 0;
    RefDlg.feedText = JogView.feedText;
    RefDlg.feedUnit = JogView.feedUnit;
    // Integer division turns slider values below 10 into 0, so 7 is stored as 1, the lowest slider
    // position.
    RefDlg.feedSlider = std::max(1, JogPanel.feedSlider / 10);
    RefDlg.RefDlgFeed = JogPanel.JogFeed;
    Log.AddComLog(" [Main] ;=== END JOG ===");
    Log.AddSysLog("Usr:JogDg close");
}

bool JogPanelMayClose() {
    // The second argument is true only for a continuous jog without probe contact, the case in
    // which the release would have ended the move.
    return PanelMayClose(JogPanel.closeWaiting, !ProbeRun.ProbeContact && JogPanel.JogStepMm == kWholeTravel);
}

void JogSelectStep(int button) {
    const long double step = JogPadSelectStep(button);
    JogPanel.JogStepMm = step;
    JogView.pressedStep = step;
}

void JogButtonDown(int dir) {
    // Only records the direction; JogButtonTimer makes the move. A code out of range leaves the
    // previous direction in place.
    if (dir >= 0 && dir < 8) JogPanel.JogDir = dir;
}

void JogButtonTimer() {
    const bool machine = ShowMachineCoords;
    const int dir = JogPanel.JogDir;
    if (!DirEnabled(dir)) return;
    AxisPos4 vector;
    int code = 0;
    MoveDir(dir, "btn", vector, code);
    if (ProbeActive()) Touch(vector, code);
    // If the display flag changed during the move, it is put back and switched again, so the new
    // value stays and caption, positions and log follow. True before and false after becomes true,
    // then SwitchJogCoordDisplay makes it false and shows StrJogWcs.
    if (ShowMachineCoords != machine) {
        ShowMachineCoords = machine;
        SwitchJogCoordDisplay();
    }
    PollPositionIp1();
    ShowPositions();
}

void JogButtonUp() {
    // During probe contact the release is ignored, and a step of fixed length runs to its end;
    // only a continuous move is ended by letting go.
    if (ProbeRun.ProbeContact) return;
    if (JogPanel.JogStepMm != kWholeTravel) return;
    if (MoveRunning) {
        Log.AddSysLog("Usr:JOG Stop");
        HaltRequest = true;
    } else {
        // Released before the panel's timer started the move (a quick tap,
        // or the program busy): started now, it would run to the travel's
        // end with no button held.
        JogPanel.JogDir = -1;
    }
}

void JogStopDown() {
    // Unlike the release, this halts a step of any length.
    if (!MoveRunning) return;
    HaltRequest = true;
    Log.AddSysLog("Usr:JOG Halt");
}

bool JogKeyDown(int key, bool shift, bool ctrl) {
    if (UiMode != UiJog) return false;
    const int letterAxis = JogKeyAxis(key);
    if (shift) {
        // With Shift held only "." and "," go on to the jog code below, since they are the A axis
        // keys; every other key is finished here.
        switch (key) {
            case JogKeyRight: JogFeedSliderStep(1); return false;
            case JogKeyLeft: JogFeedSliderStep(-1); return false;
            case JogKeyArrowUp: JogSpindleSliderStep(1); return false;
            case JogKeyArrowDown: JogSpindleSliderStep(-1); return false;
            case JogKeyF: JogFeedKeypad(); return false;
            case JogKeyS: JogSpindleKeypad(); return false;
            case JogKeyPeriod: case JogKeyComma: break;
            default:
                if (letterAxis >= 0) JogSetRefBod(letterAxis, true);
                return false;
        }
    }
    // No return is needed: a letter is neither a step key nor a direction, so the code below ends
    // without a move.
    if (ctrl && letterAxis >= 0) JogGoTo(letterAxis);
    if (const int step = JogKeyStepButton(key); step >= 0) {
        JogSelectStep(step);
        return false;
    }
    switch (key) {
        case JogKeyEscape: return !MoveRunning;
        case JogKeySpace: JogSpaceHalt(false); return false;
        case JogKeyC:
            if (!ctrl) SwitchJogCoordDisplay();
            return false;
        default: break;
    }
    const int dir = JogKeyDirection(key, shift);
    // A held key repeats its key-down, and JogKeyHeld lets only the first one start a move until
    // JogKeyUp clears it.
    if (!DirEnabled(dir) || JogPanel.JogKeyHeld) return false;
    JogPanel.JogKeyHeld = true;
    AxisPos4 vector;
    int code = 0;
    MoveDir(dir, "key", vector, code);
    if (ProbeActive() && !MoveRunning) Touch(vector, code);
    ShowPositions();
    return false;
}

void JogKeyUp() {
    if (ProbeRun.ProbeContact) return;
    if (JogPanel.JogStepMm == kWholeTravel) HaltRequest = true;
    JogPanel.JogKeyHeld = false;
}

void JogProbeSwitch() {
    if (!JogView.probeEnabled) return;
    // 0 means probing is on and -1 off. Another value is left alone, and JogProbeMode then becomes
    // false.
    if (ProbeRun.ProbeType == 0) {
        ProbeRun.ProbeType = -1;
        Log.AddSysLog("Usr:Probe disable");
    } else if (ProbeRun.ProbeType == -1) {
        ProbeRun.ProbeType = 0;
        Log.AddSysLog("Usr:Probe enable");
    }
    JogPanel.JogProbeMode = ProbeRun.ProbeType == 0;
}

namespace {

// The results of setOn and setOff are not read, so the "End" line says only that the call has
// returned.
void ToggleOutput(bool on, const char* name, bool (*setOn)(bool), bool (*setOff)()) {
    const std::string base = std::string("Usr:") + name;
    if (on) {
        Log.AddSysLog(base + " OFF Start");
        setOff();
        Log.AddSysLog(base + " OFF End");
    } else {
        Log.AddSysLog(base + " ON Start");
        setOn(false);
        Log.AddSysLog(base + " ON End");
    }
}

}  // namespace

void JogToggleCoolant() {
    if (DisableAlter() == kDisableCoolant) return;
    ToggleOutput(JogCoolantOn(), "Coolant", SetCoolantOn, SetCoolantOff);
}

void JogToggleAirblow() {
    if (DisableAlter() == kDisableAirblow) return;
    ToggleOutput(JogAirblowOn(), "Airblow", SetAirblowOn, SetAirblowOff);
}

void JogToggleLaser() {
    if (DisableAlter() == kDisableLaser) return;
    ToggleOutput(JogLaserOn(), "Laser", SetLaserOn, SetLaserOff);
}

void ToggleJogSpindle() {
    // The permission is checked here and not in ToggleManualSpindle, so any other caller must
    // check it for itself.
    if (JogView.spindleEnabled) ToggleManualSpindle();
}

void ToggleManualSpindle() {
    // Switching off comes before the speed check, so a running spindle can be stopped even with
    // the speed at 0.
    if (JogSpindleOn()) {
        Log.AddSysLog("Usr:Spindle OFF Start");
        SpindleControl(SpindleOff, 0);
        Log.AddSysLog("Usr:Spindle OFF End");
        return;
    }
    Log.AddSysLog("Usr:Spindle ON Start");
    if (ManualSpindleRpm == 0) {
        Log.AddSysLog("Err:RPM=0", 6017);
        return;
    }
    // The speed travels through ProgSpindleSpeed, which is set before the start is ordered.
    ProgSpindleSpeed = ManualSpindleRpm;
    SpindleControl(SpindleCW, 0);
    Log.AddSysLog("Usr:Spindle ON End");
}

void JogSpindleSliderChange(int position) { PanelSpindleSlider(kSliders, position); }
void JogSpindleKeypad() { PanelSpindleKeypad(kSliders); }
void JogFeedSliderChange(int position) { PanelFeedSlider(kSliders, position); }
void JogFeedKeypad() { PanelFeedKeypad(kSliders); }
void JogFeedSliderStep(int sign) { PanelFeedStep(kSliders, sign); }
void JogSpindleSliderStep(int sign) { PanelSpindleStep(kSliders, sign); }

void JogGoTo(int axis) {
    if (axis < 0 || axis > 3) return;
    PanelGoTo(axis, JogPanel.JogFeed, JogView.positions[static_cast<size_t>(axis)], "Usr:JogPos ");
    ShowPositions();
}

void PanelGoTo(int axis, long double feed, const std::string& shown, const std::string& logHead) {
    if (axis < 0 || axis > 3) return;
    // A on a unit without it: nothing at all, not even the log's lines.
    if ((axis == 3 && !AxisA()) || MoveRunning) return;
    const std::string edit = std::string("Edit") + kLetters[axis];
    Log.AddSysLog(logHead + edit + " Start");
    const Answer a = AskNumber(std::string("POLOHA ") + kLetters[axis], shown);
    long double typed = 0;
    // Only a finite number becomes a target; the travel holds it.
    if (a.result != MrOk || ParseNumber(Trim(a.text), typed, 0, true) != 1 || !std::isfinite(typed)) {
        Log.AddSysLog(logHead + edit + " End");
        return;
    }
    // The display has the tool correction taken off, so it is added back: -25 typed with a
    // correction of 5 aims at -20.
    if (axis == 2) typed += SpindleTool.ToolLengthCorr;
    long double m = ShowMachineCoords ? typed
                                      : ToMachine(AxisOf(Glob.RefBodLoc, axis), AxisOf(RefColumnPoint(), axis), typed);
    const long double limit = Glob.Limit[0][static_cast<size_t>(axis)];
    // Z travels from its limit up to 0, the other axes from 0 to theirs: with a Z limit of -100, 5
    // becomes 0 and -130 becomes -100. The inner min and max keep the bounds in order, which
    // std::clamp requires, whatever the limit's sign.
    if (axis == 2) m = std::clamp(m, std::min(limit, 0.0L), 0.0L);
    else m = std::clamp(m, 0.0L, std::max(limit, 0.0L));
    // Starts from the current position so that only the chosen axis gets a new target.
    AxisPos4 target = CurPosMm;
    AxisOf(target, axis) = m;
    const std::string line = std::string("Sys:MoveTo ") + kLetters[axis] + "=" + Trim(FormatFixed3(m)) +
                             " Feed=" + Trim(FormatFixed3(feed));
    // Y writes its line after the move, the other axes before it.
    if (axis != 1) Log.AddSysLog(line);
    {
        const ManualMoveScope messages;
        RunJogMove(target, feed);
    }
    if (axis == 1) Log.AddSysLog(line);
    // The measuring column holds Z less the tool's correction, as every writer does.
    const long double reached = axis == 2 ? m - SpindleTool.ToolLengthCorr : m;
    SetMeasureLabel(axis, FormatFixed4(reached));
    Log.AddSysLog(logHead + edit + " End");
}

void JogSetRefBod(int axis, bool shift) {
    if (axis < 0 || axis > 3 || (axis == 3 && !AxisA()) || ProbeActive()) return;
    if (MoveRunning) {
        HaltRequest = true;
        Log.AddSysLog("Sys:Flag HALT");
    }
    // axis + 1 is the touch code of the plus direction, 1 to 4. Shift has the effect of
    // UseRefBodSetJog for this one call, and the last argument is 0 here but 1 after a touch.
    SetRefAxis(axis + 1, CurPosMm, Glob.UseRefBodSetJog != 0 || shift, 0);
    PollPositionIp1();
    ShowPositions();
}

void SwitchJogCoordDisplay() {
    // The flag is global and also decides how PanelGoTo reads a typed value, so switching changes
    // more than the display.
    ShowMachineCoords = !ShowMachineCoords;
    JogView.coordCaption = ShowMachineCoords ? JogTexts.StrJogMcs : JogTexts.StrJogWcs;
    ShowPositions();
    Log.AddSysLog(ShowMachineCoords ? "Usr:SwitchToMCS" : "Usr:SwitchToWCS");
}

}  // namespace tolvex
