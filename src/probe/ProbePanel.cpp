/*
 * Serves the operator's probe panel: single touches by key or button, measuring cycles, moves of
 * one axis to a typed position, and the measurement of probe characteristics. A jog direction
 * becomes a vector and a reference code, and the axis reference is set from the contact only if
 * the touch found one. A cycle goes from a type button through its checked entries and a plan to
 * the start button, which plans again before it runs. ProbeRun holds the type, step, direction and
 * held key between these events, ProbeDialogView what the window shows, and ShowMachineCoords how
 * typed and shown positions are read. ProbeDialogOpen sets this state up, so it has to come before
 * the handlers.
 */
#include "probe/ProbePanel.h"

#include <algorithm>
#include <cmath>

#include "base/AppState.h"
#include "base/AxisHelpers.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/runstate/ProbeRunState.h"
#include "base/TextHelpers.h"
#include "comm/link/LinkGuard.h"
#include "config/AxisAType.h"
#include "config/CoordConversions.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "job/view/PathBuffers.h"
#include "machine/MachineFlags.h"
#include "machine/sequences/JogSteps.h"
#include "machine/Positions.h"
#include "machine/InputWords.h"
#include "machine/MonitorHooks.h"
#include "machine/moves/PositionReadback.h"
#include "machine/sequences/HandWheelPanel.h"
#include "machine/sequences/JogTravel.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/sequences/RefDialogPositions.h"
#include "manual/JogPad.h"
#include "manual/RefAxis.h"
#include "probe/ProbeCharacteristic.h"
#include "probe/ProbeCycles.h"
#include "probe/ProbeDialogs.h"
#include "probe/ProbeParamDialogs.h"
#include "probe/ProbeParams.h"
#include "probe/ProbePath.h"
#include "probe/ProbeTouch.h"
#include "stats/StatsRecord.h"
#include "tools/SpindleTool.h"

namespace tolvex {
namespace {

constexpr char kLetters[4] = {'X', 'Y', 'Z', 'A'};

// The reference point as the reference-point dialog's labels show it; an
// axis whose label holds no number keeps the global reference point's.
AxisPos4 LabelledReference() {
    AxisPos4 ref = Glob.RefBodGlob;
    for (int a = 0; a < 4; ++a) {
        long double v = 0;
        if (ParseNumber(Trim(RefDialogView.refLabels[static_cast<size_t>(a)]), v, 0, false) == 1) AxisOf(ref, a) = v;
    }
    return ref;
}

// Takes the values as they are: the caller has already chosen between scale and step positions and
// converted them to the coordinates on display.
void ShowPositions(const AxisPos4& p) {
    for (int a = 0; a < 4; ++a) ProbeDialogView.positions[static_cast<size_t>(a)] = FormatFixed3(AxisOf(p, a));
}

// The touch of a jog direction from the current step: false for a direction
// whose button is disabled (A on a unit without it).
bool JogVector(int dir, AxisPos4& vector, int& code) {
    if (dir < 0 || dir > 7) return false;
    const int axis = dir / 2;
    if (axis == 3 && !ProbeAxisA()) return false;
    const int sign = dir % 2 == 0 ? 1 : -1;
    vector = {};
    AxisOf(vector, axis) = StepDelta(sign, ProbeRun.ProbeStepMm, Glob.StepsPerMmIp1[static_cast<size_t>(axis)]);
    // Codes 1 to 4 stand for X, Y, Z, A in the positive direction and 5 to 8 for the negative one.
    // Direction 5, for example, gives axis 2 and sign -1, so a Z vector downwards and code 3 + 4 =
    // 7.
    code = axis + 1 + (sign < 0 ? 4 : 0);
    return true;
}

// The reference is written only after a touch that returned true; without contact, or after a
// halt, the axis keeps the reference it had.
void TouchAndSetAxis(const AxisPos4& vector, int code) {
    AxisPos4 contact;
    if (ProbeTouchTellingNoContact(vector, contact)) SetRefAxis(code, contact, Glob.UseRefBodSetProbe != 0, 1);
}

// Any number other than 1 and 3 reads as "boss", so the type has to be checked before it gets
// here, as ProbeTypeButton does.
const char* TypeName(int type) { return type == 1 ? "corner" : type == 3 ? "hole" : "boss"; }

// Ends a characteristic measurement with the common failure line and message. A null line leaves
// out the specific log entry, for a failure that came from the measurement itself. The constant
// false lets a caller return the call directly.
bool Fail(const char* line, int code) {
    if (line) Log.AddSysLog(line, code);
    Log.AddSysLog("Err:Cal probe FAILED", 6071);
    ShowMsg(Msg(380), MkError, MbOk);
    return false;
}

}  // namespace

void ShowProbeDialog() {
    Question q{ProbeDialogName, ""};
    q.safeResult = MrCancel;
    // The key handler acts only while UiMode is UiProbeDialog. The previous mode is kept and put
    // back once Ask returns, so the window underneath gets its own keys again.
    const int mode = UiMode;
    UiMode = UiProbeDialog;
    Op().Ask(q);
    UiMode = mode;
}

bool ProbeAxisA() { return AxisATypeInUse() != AxisANone; }

void ProbeDialogOpen() {
    Log.AddComLog(" [Main] ;=== Sonda ===");
    Log.AddSysLog("Sys:ProbeDg Open");
    ProbeRun.ProbeKeyHeld = false;
    ProbeRun.closeWaiting = false;
    ProbeRun.ProbeType = 0;
    TProbeDialogView& v = ProbeDialogView;
    SetProbeType(0);
    ShowProbeParams(0);
    auto& cells = ProbePanelView.cells;
    cells[0] = {"Osa", "Ref.Bod", "X1", "X2", "Y1", "Y2", "Z1", "Z2", "A1", "A2"};
    for (int a = 0; a < 4; ++a) {
        cells[static_cast<size_t>(a + 1)][0] = std::string(1, kLetters[a]);
        cells[static_cast<size_t>(a + 1)][1] = FormatFixed3(AxisOf(Glob.RefBodGlob, a));
    }
    ShowMachineCoords = true;
    v.coordCaption = "MCS";
    v.workColours = false;
    // No step matches -1, so SetProbeStep falls back to 1 mm: the panel opens with a short step
    // and not with continuous travel.
    SetProbeStep(-1);
    // The scales are read before the positions are shown, because with Pmon in use the next line
    // displays ScalePosMm.
    ReadScales(ScalePosMm);
    ShowPositions(Glob.Pmon.Use ? ScalePosMm : CurPosMm);
    v.axisA = ProbeAxisA();
    v.irEnabled = Glob.ProbeWireless != 0;
    v.irLamp = v.irEnabled ? LampColour::Green : LampColour::Grey;
    v.lampTimer = true;
}

void ProbeDialogClose() {
    ProbeRun.ProbeType = 0;
    // The measuring labels hold Z less the tool's length correction; the other axes go in as
    // machine positions. ProbeGoTo writes its label by the same rule.
    const AxisPos4 at{CurPosMm.X, CurPosMm.Y, CurPosMm.Z - SpindleTool.ToolLengthCorr, CurPosMm.A};
    for (int a = 0; a < 4; ++a) {
        SetMeasureLabel(a, FormatFixed4(AxisOf(at, a)));
    }
    ProbeDialogView.lampTimer = false;
    Log.AddSysLog("Sys:ProbeDg Close");
}

bool ProbeDialogMayClose() {
    // A cycle runs with the step 0 and is not cut short.
    return PanelMayClose(ProbeRun.closeWaiting, !ProbeRun.ProbeContact && ProbeRun.ProbeStepMm == kWholeTravel);
}

// Types other than 1, 3 and 4 fall back to 0, the simple touch, which has no cycle and therefore
// leaves the start button disabled.
void SetProbeType(int type) {
    if (type != 1 && type != 3 && type != 4) type = 0;
    ProbeRun.ProbeType = type;
    ProbeDialogView.pressedType = type;
    ProbeDialogView.startEnabled = type > 0;
}

void ProbeTypeButton(int type) {
    if (type != 1 && type != 3 && type != 4) {
        Log.AddSysLog("Usr:Probe simple Start");
        ShowProbeParams(0);
        SetProbeType(0);
        Log.AddSysLog("Usr:Probe simple End");
        return;
    }
    Log.AddSysLog(std::string("Usr:Probe ") + TypeName(type) + " Start");
    std::vector<std::string> edits;
    if (AskProbeParams(type, edits) == MrOk) {
        TRProbingSet& b = Glob.Probing[static_cast<size_t>(type)];
        // The order of these fields is the order of the edits in the parameter window. A type with
        // fewer edits uses only the first ones, and the remaining fields keep their values.
        long double* fields[4] = {&b.Dist, &b.Depth, &b.Dia, &b.Height};
        long double values[4] = {};
        const size_t count = static_cast<size_t>(ProbeParamEditCount(type));
        for (size_t i = 0; i < count; ++i) {
            const std::string text = Trim(edits[i]);
            if (ParseNumber(text, values[i], 1, true) != 1) return;  // the type stays
            // A value beyond any machine is no entry either: a NaN would
            // pass the plan's travel check, which only compares.
            if (!std::isfinite(values[i])) {
                ShowMsg(Msg(74) + text, MkError, MbOk);
                return;
            }
        }
        // Stored in a second pass, after every entry has been accepted: a bad third entry must not
        // leave the first two already changed in Glob.Probing.
        for (size_t i = 0; i < count; ++i) *fields[i] = values[i];
        // The new values are planned at once. Only a plan that can run makes this the current
        // type; otherwise the start button stays disabled although the values are stored.
        ProbeDialogView.startEnabled = ShowProbeParams(static_cast<uint8_t>(type));
        if (ProbeDialogView.startEnabled) SetProbeType(type);
    } else {
        ProbeDialogView.startEnabled = false;
        ShowProbeParams(0);
        SetProbeType(0);
    }
    Log.AddSysLog(std::string("Usr:Probe ") + TypeName(type) + " End");
}

void ProbeStartCycle() {
    const int type = ProbeRun.ProbeType;
    // The type is checked again besides the button's state, since it is used as the index of the
    // cycle to plan and run.
    if (!ProbeDialogView.startEnabled || (type != 1 && type != 3 && type != 4)) return;
    // Planned again from where the probe now stands; a plan that left the
    // travel in the meantime does not run.
    if (!ShowProbeParams(static_cast<uint8_t>(type))) {
        ProbeDialogView.startEnabled = false;
        return;
    }
    if (Glob.UseGL) GlClearDonePath();
    RunProbeCycle(static_cast<uint8_t>(type));
    PollPositionIp1();
}

void SetProbeStep(long double step) {
    struct StepRow {
        long double step;
        const char* line;
    };
    // Steps are compared exactly, so callers must pass the same long double literals: a plain 0.01
    // can differ from 0.01L, match no row and end up as 1 mm. The table kStepOfButton in
    // ProbeFormKeyDown has to stay in line with these rows.
    static constexpr StepRow kSteps[] = {{0, "Usr:Step pulse"}, {0.01L, "Usr:Step 0,01"}, {0.1L, "Usr:Step 0.1"},
                                         {1, "Usr:Step 1"},     {10, "Usr:Step 10"},     {kWholeTravel, "Usr:Step cont"}};
    const char* line = "Sys:Step 1";
    long double chosen = 1;
    for (const StepRow& r : kSteps)
        if (step == r.step) chosen = r.step, line = r.line;
    Log.AddSysLog(line);
    ProbeRun.ProbeStepMm = chosen;
    ProbeDialogView.pressedStep = chosen;
}

// Returns true only for Escape while no move is running. Step keys, halt and coordinate switch are
// served before the jog keys, so they still work while a jog key is held.
bool ProbeFormKeyDown(int key, bool shift) {
    if (UiMode != UiProbeDialog) return false;
    MoveStopped = false;
    static constexpr long double kStepOfButton[6] = {0, 0.01L, 0.1L, 1, 10, kWholeTravel};
    if (const int step = JogKeyStepButton(key); step >= 0) {
        SetProbeStep(kStepOfButton[step]);
        return false;
    }
    switch (key) {
        case JogKeyEscape: return !MoveRunning;
        case JogKeySpace: JogSpaceHalt(false); return false;
        case JogKeyC: SwitchProbeCoordDisplay(); return false;
        default: break;
    }
    const int dir = JogKeyDirection(key, shift);
    AxisPos4 vector;
    int code = 0;
    // A key whose button is disabled sets up nothing, and nothing moves.
    if (dir < 0 || (dir >= 6 && !ProbeAxisA())) return false;
    // A held key repeats its key-down event. The flag lets only the first one start a touch; the
    // release clears it.
    if (ProbeRun.ProbeKeyHeld) return false;
    ProbeRun.ProbeKeyHeld = true;
    Log.AddSysLog(std::string("Usr:") + JogDirNames[dir] + " (key)");
    // The result can be ignored here: the A directions of a unit without that axis were turned
    // away above, before the key was marked as held.
    JogVector(dir, vector, code);
    if (MoveRunning) return false;
    TouchAndSetAxis(vector, code);
    ShowProbeParams(static_cast<uint8_t>(ProbeRun.ProbeType));
    return false;
}

// Releasing the key halts only continuous travel; a fixed step runs to its end. From the contact
// on the release asks for no halt, because the probing move still has to back off, measure and
// retract.
void ProbeFormKeyUp() {
    if (ProbeRun.ProbeContact) return;
    if (ProbeRun.ProbeStepMm == kWholeTravel) HaltRequest = true;
    ProbeRun.ProbeKeyHeld = false;
}

// Only notes the direction and clears an old stop. The touch itself is made by ProbeButtonTouch,
// which reads the direction from ProbeRun, so this has to run first.
void ProbeMoveDown(int dir) {
    MoveStopped = false;
    ProbeRun.ProbeJogDir = dir;
}

void ProbeButtonTouch() {
    const bool machine = ShowMachineCoords;
    AxisPos4 vector;
    int code = 0;
    const int dir = ProbeRun.ProbeJogDir;
    if (!JogVector(dir, vector, code)) return;
    Log.AddSysLog(std::string("Usr:") + JogDirNames[dir] + " (btn)");
    TouchAndSetAxis(vector, code);
    if (ShowMachineCoords != machine) {
        // The touch may have changed the coordinate mode. This flip and the one inside
        // SwitchProbeCoordDisplay cancel out: the new mode stays, and caption, colours and
        // positions are redrawn for it. If the mode went from machine to work, the flag is false,
        // becomes true here, and the switch makes it false again while showing "WCS".
        ShowMachineCoords = !ShowMachineCoords;
        SwitchProbeCoordDisplay();
    }
    PollPositionIp1();
    ShowProbeParams(static_cast<uint8_t>(ProbeRun.ProbeType));
}

// During a contact the stop is not passed on, so the measurement can finish. Before it, only
// continuous travel is halted.
void ProbeStopDown() {
    if (ProbeRun.ProbeContact) {
        MoveStopped = false;
        return;
    }
    if (MoveRunning && ProbeRun.ProbeStepMm == kWholeTravel) {
        HaltRequest = true;
        Log.AddSysLog("Usr:Probe Stop");
    }
}

void ProbeGoTo(int axis) {
    if (axis < 0 || axis > 3 || (axis == 3 && !ProbeAxisA())) return;
    const std::string edit = std::string("Edit") + kLetters[axis];
    Log.AddSysLog("Usr:ProbePos " + edit + " Start");
    const Answer a = AskNumber(std::string("POLOHA ") + kLetters[axis], ProbeDialogView.positions[static_cast<size_t>(axis)]);
    const long double ref = AxisOf(LabelledReference(), axis);
    const long double local = AxisOf(Glob.RefBodLoc, axis);
    long double typed = 0;
    // Only a finite number becomes a target: a NaN passes every clamp.
    if (a.result != MrOk || ParseNumber(Trim(a.text), typed, 0, true) != 1 || !std::isfinite(typed)) {
        Log.AddSysLog("Usr:ProbePos " + edit + " End");
        return;
    }
    // A typed Z counts without the tool's length correction, so the correction is added before the
    // conversion and the clamp. With a correction of 50, an entry of -80 in machine coordinates
    // becomes the target -30, and the label written at the end shows -80 again.
    if (axis == 2) typed += SpindleTool.ToolLengthCorr;
    long double m = ShowMachineCoords ? typed : ToMachine(local, ref, typed);
    const long double limit = Glob.Limit[0][static_cast<size_t>(axis)];
    // Z travels from its negative limit up to 0, the other axes from 0 up to their limit. With a Z
    // limit of -120, a target of -150 becomes -120 and 5 becomes 0. The inner min and max keep the
    // lower bound from exceeding the upper one, which std::clamp requires.
    if (axis == 2) m = std::clamp(m, std::min(limit, 0.0L), 0.0L);
    else m = std::clamp(m, 0.0L, std::max(limit, 0.0L));
    Log.AddSysLog(std::string("Sys:MoveTo ") + kLetters[axis] + "=" + Trim(FormatFixed3(m)));
    AxisPos4 target = CurPosMm;
    AxisOf(target, axis) = m;
    AxisPos4 vector;
    TargetToVector(target, vector);
    AxisPos4 contact;
    // The move is made as a touch, so the probe's input can stop it on the way. A contact is
    // therefore the unwanted case here and is reported as a collision. An axis already at its
    // target has a zero vector and is not moved.
    if (AxisOf(vector, axis) != 0 && ProbeTouch(vector, contact)) {
        Log.AddSysLog("Err:Probe collision", 6020);
        ShowMsg(Msg(168), MkError, MbOk);
        return;
    }
    // A move that was halted or failed did not get there. The measuring
    // column holds Z less the tool's correction, as every writer does.
    if (!MoveStopped && !Halted) {
        SetMeasureLabel(axis, FormatFixed4(axis == 2 ? m - SpindleTool.ToolLengthCorr : m));
    }
    Log.AddSysLog("Usr:ProbePos " + edit + " End");
}

void SwitchProbeCoordDisplay() {
    const AxisPos4 ref = LabelledReference();
    const AxisPos4 work = PointToWork(CurPosMm, ref);
    const AxisPos4 workScale = PointToWork(ScalePosMm, ref);
    TProbeDialogView& v = ProbeDialogView;
    if (ShowMachineCoords) {
        ShowMachineCoords = false;
        v.coordCaption = "WCS";
        v.workColours = true;
        ShowPositions(Glob.Pmon.Use ? workScale : work);
        Log.AddSysLog("Usr:SwitchToWCS");
    } else {
        ShowMachineCoords = true;
        v.coordCaption = "MCS";
        v.workColours = false;
        ShowPositions(Glob.Pmon.Use ? ScalePosMm : CurPosMm);
        Log.AddSysLog("Usr:SwitchToMCS");
    }
}

void ProbeLampTick() {
    // As the program's other timers: no exchange of its own into another.
    if (LinkBusy() || MoveRunning || Halted) return;
    const uint16_t inputs = ReadInputsIp1();
    if (Halted) return;  // no reading: the lamps stay as they were
    const uint16_t levels = Glob.InputLevelMaskIp1;
    // An input is active when it equals its configured level, whether that is 0 or 1. Bit 15 is
    // the probe, red while in contact; bit 14 is the wireless receiver, red while it does not see
    // the probe.
    const auto active = [&](int bit) { return ((inputs >> bit) & 1) == ((levels >> bit) & 1); };
    ProbeDialogView.probeLamp = active(15) ? LampColour::Red : LampColour::Green;
    if (Glob.ProbeWireless) ProbeDialogView.irLamp = active(14) ? LampColour::Red : LampColour::Green;
}

// An empty name marks a free entry; -1 means that none is left, and EntriesFree turns that value
// down.
int FindFreeProbeCharEntry() {
    const auto& chars = Rstatistic.ProbeChars;
    for (size_t i = 0; i < chars.size(); ++i)
        if (chars[i].Name.empty()) return static_cast<int>(i);
    return -1;
}

namespace {

// A measurement never replaces one the operator keeps: every entry the
// series writes must be there and free.
bool EntriesFree(int first, int64_t count) {
    const auto& chars = Rstatistic.ProbeChars;
    // The range is checked before any entry is read. A series needs its entries side by side: if
    // entry 3 is the first free one and entry 4 is taken, a series of two from 3 is refused.
    if (first < 0 || first + count > static_cast<int64_t>(chars.size())) return false;
    for (int64_t k = 0; k < count; ++k)
        if (!chars[static_cast<size_t>(first + k)].Name.empty()) return false;
    return true;
}

constexpr const char* kNoFreeEntry = "Err:Cal probe no free entry";
constexpr int kNoFreeEntryCode = 6205;

}  // namespace

// Also true when the operator does not confirm the window; false only after a failure that has
// been logged and shown. All entries are checked before the first measurement starts.
bool ProbeCharacteristicButton() {
    if (AskCalProbe() != MrYes) return true;
    const TCalProbeFields& f = CalProbeFields;
    std::string name = f.name;
    if (name.empty()) return Fail("Err:Cal probe name not set", 6201);
    if (name.size() > 255) name.resize(255);
    long double dia = 0, points = 0;
    // A value the number reader's arithmetic overflowed is no value either.
    if (ParseNumber(Trim(f.diameter), dia, 1, false) != 1 || !std::isfinite(dia))
        return Fail("Err:Cal probe dia not set", 6202);
    if (ParseNumber(Trim(f.points), points, 1, false) != 1 || !std::isfinite(points))
        return Fail("Err:Cal probe points num not set", 6204);
    const int32_t n = static_cast<int32_t>(TruncFloat(points));
    const AxisPos4 ref = LabelledReference();
    const AxisPos4 centre{ref.X, ref.Y, ref.Z, 0};
    const int32_t colour = static_cast<int32_t>(f.colour);
    const int entry = FindFreeProbeCharEntry();
    auto& chars = Rstatistic.ProbeChars;
    if (!f.spread) {
        if (!EntriesFree(entry, 1)) return Fail(kNoFreeEntry, kNoFreeEntryCode);
        chars[static_cast<size_t>(entry)].SpreadCnt = 0;
        // Fail is called only when the measurement returned false, and its own false then becomes
        // the result.
        return MeasureProbeCharacteristic(entry, name, centre, n, dia, colour) || Fail(nullptr, 0);
    }
    long double spread = 0;
    if (ParseNumber(Trim(f.spreadCount), spread, 0, false) != 1)
        return Fail("Err:Cal probe mea spread count not set", 6203);
    const int64_t count = TruncFloat(spread);
    if (count < 2) return Fail("Err:Cal probe spread count lower then 2", 6204);
    if (!EntriesFree(entry, count)) return Fail(kNoFreeEntry, kNoFreeEntryCode);
    for (int64_t k = 0; k < count; ++k) {
        // The count belongs to the first entry of the series, not to the one measured in this
        // pass. A count of 3 from entry 5 fills entries 5, 6 and 7 with the suffixes /S0, /S1 and
        // /S2, and entry 5 holds the 3.
        chars[static_cast<size_t>(entry)].SpreadCnt = static_cast<int32_t>(count);
        const std::string nameK = name + " /S" + std::to_string(k);
        // The first failed measurement ends the series; the entries of the earlier passes are not
        // cleared here.
        if (!MeasureProbeCharacteristic(entry + static_cast<int>(k), nameK, centre, n, dia, colour)) return Fail(nullptr, 0);
    }
    return true;
}

}  // namespace tolvex
