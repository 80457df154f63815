/*
 * Homes the axes one by one: HomeAll takes them in the order of HomingOrder, and HomeOne runs each
 * between its two PLC events. Phases does the moving: Search runs until the switch closes, Leave
 * backs off until it opens, and Retract adds a fixed distance with the inputs masked. Before each
 * of these moves the step records are set to values that give the move its length, so CurSteps is
 * no machine position meanwhile. A failed phase goes to AxisFailed for a retry, except when the
 * link halts at the speed mode in Leave: phaseFailed_ then ends the homing at once.
 */
#include "machine/homing/HomingAxis.h"

#include <cmath>
#include <string>

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/AxisAType.h"
#include "config/Glob.h"
#include "lang/NamedTexts.h"
#include "machine/moves/AxesAtRest.h"
#include "machine/io/DioOutputOps.h"
#include "config/records/DioUnits.h"
#include "machine/homing/Homing.h"
#include "machine/homing/HomingLabels.h"
#include "machine/homing/HomingWait.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/moves/MoveLoop.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "config/records/OutputSettings.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"
#include "machine/moves/UnitSetup.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "stats/StatsRecord.h"
#include "base/runstate/AxisARun.h"

namespace tolvex {

// Returns a reference, so the callers also assign through it. An index other than 0, 1 or 2 lands
// on A; callers must keep to 0 to 3.
long double& AxisValue(AxisPos4& p, int a) { return a == 0 ? p.X : a == 1 ? p.Y : a == 2 ? p.Z : p.A; }
int64_t& AxisStep(AxisSteps4& s, int a) { return a == 0 ? s.X : a == 1 ? s.Y : a == 2 ? s.Z : s.A; }

// Axis numbers in homing order, Z first. When A follows another axis and the setting asks for it,
// A comes directly after that axis: Z, Y, A, X behind Y, or Z, A, Y, X behind Z.
std::array<int, 4> HomingOrder() {
    if (Glob.RefSlaveAfterMasterAxis) {
        if (AxisATypeInUse() == AxisAFollowsY) return {2, 1, 3, 0};
        if (AxisATypeInUse() == AxisAFollowsZ) return {2, 3, 1, 0};
    }
    return {2, 1, 0, 3};
}

namespace {

constexpr const char* kLetters = "XYZA";

std::string Letter(int axis) { return std::string(1, kLetters[axis]); }
std::string Ip(const std::string& command) { return std::string(1, Glob.IpAdr) + command; }
void ComLog(const std::string& text) { Log.AddComLog(" [MAIN] ;=== " + text + " ==="); }
size_t At(int axis) { return static_cast<size_t>(axis); }
long double Steps(int axis) { return Glob.StepsPerMmIp1[At(axis)]; }

// The direction of the search in the program's coordinates. X, Y and A find
// their origin switch at the low end; Z is counted downwards from 0 at the
// top, so its origin switch is above. Leaving the switch and the retract
// always run the other way: a move in the search direction could never open
// the switch.
int SearchSign(int axis) {
    const bool origin = Glob.RefOrig[0][At(axis)] != 0;
    if (axis == 2) return origin ? 1 : -1;
    return origin ? -1 : 1;
}

// The search length of the axis: its travel, the retract and the overtravel.
long double SearchLengthMm(int axis) {
    // The limit may be negative, and only its size counts; A takes a full turn whatever its limit.
    // A travel of 300 with a retract of 5 and an overtravel of 10 gives 315.
    const long double travel = axis == 3 ? 360 : std::fabs(Glob.Limit[0][At(axis)]);
    return travel + Glob.RefRetract[0][At(axis)] + Glob.RefOverTravel[0][At(axis)];
}

// X, Y and Z have their switches on the inputs 0 to 2; only A's input is configurable here.
int ReferenceInput(int axis) { return axis == 3 ? Glob.InAxARefNum : axis; }

// Input 3 gives 0x0008. A number outside 0 to 15 gives 0, a mask that enables no input.
uint16_t InputBit(int input) { return static_cast<uint16_t>(input >= 0 && input < 16 ? 1u << input : 0); }

// "V" with the speed value; remembered when accepted.
bool SendSpeed(int64_t v) {
    if (SendHomingCommand(Ip("V" + std::to_string(v))) != 0) return false;
    LastSpeedValue = static_cast<int32_t>(v);
    return true;
}

// The move of the homed axis to DestSteps at speed value v: the speed mode,
// "V", optionally "D", then the block.
bool StartMove(int64_t v, bool deleteFirst, bool speedModeSent = false) {
    // Leave sends the speed mode itself, to tell a halted link from another failure, and passes
    // speedModeSent so that it is not sent twice.
    if (!speedModeSent && (!SetSpeedModeIp1() || Halted)) return false;
    if (!SendSpeed(v)) return false;
    if (deleteFirst && SendHomingCommand(Ip("D")) != 0) return false;
    // A failed block is seen only through Halted, which the return value therefore reads.
    SendMoveIp1('L');
    return !Halted;
}

// The time the move takes at v steps per second, handed to WaitForSwitch as the move's length in
// time: 126000 steps at 4000 give 31500 ms. A v of 0 or less counts as 1, which avoids a division
// by zero.
long double MoveBoundMs(int64_t steps, int64_t v) {
    return static_cast<long double>(std::llabs(steps)) * 1000 / static_cast<long double>(v > 0 ? v : 1);
}

// Changes this axis alone in DestSteps; the others keep their value, equal to CurSteps, and stand
// still.
void SetAxisDest(int axis, long double mm) { AxisStep(DestSteps, axis) = RoundHalfEven(mm * Steps(axis)); }

}  // namespace

bool HomingAxes::Event(int event) {
    lastEvent_ = event;
    return RunPlcEvent(event) || !RPlc.PlcErrStopMach;
}

// Counts the error, stores the history and asks the operator. This happens at each failed attempt,
// so an axis that homes on its second try still leaves one error in RefErrs.
HomingAxes::Result HomingAxes::AxisFailed(int axis) {
    TRMeaStat& s = Rstatistic.RefStats[0];
    ++Rstatistic.RefErrs[0][At(axis)];
    if (!s.DistHistory.empty()) {
        s.DistHistory.front() = {measured_[0], measured_[1], measured_[2], measured_[3]};
        // 9999 marks the axis that failed; the others show what was measured so far, or the
        // starting value of measured_.
        s.DistHistory.front()[At(axis)] = 9999;
    }
    if (!s.SumHistory.empty()) s.SumHistory.front() = s.DistSum;
    if (PlcCfgOk && !RPlc.PlcCfgName.empty() && lastEvent_ >= 0 && PlcEventProps(lastEvent_).Retry) {
        const OutRetryChoice c = ChoiceAfterFailedEvent(lastEvent_, StrOutIntRefCtrl);
        if (c == OutRetryChoice::Retry) return Result::RetryEvent;
        if (c == OutRetryChoice::Ignore) return Result::IgnoreEvent;
        RaiseHalt(lastEvent_);
    }
    // Reached only when the axis gives up. After Retry or Ignore the first drive stays disabled,
    // because Phases goes on with the second one.
    if (slavePass_) SetAxisDisable(axis + 1, false);
    return Result::Failed;
}

bool HomingAxes::Search(int axis, int input) {
    const std::string x = Letter(axis);
    AxisPos4 search;
    // The axis is taken to stand one search length before 0, and the move goes to 0. X with an
    // origin switch searches downwards, so a length of 315 mm starts it at +315.
    for (int a = 0; a < 4; ++a) AxisValue(search, a) = -SearchSign(a) * SearchLengthMm(a);
    CurSteps = MmToStepsIp1(search);
    DestSteps = CurSteps;
    // Only this axis's switch may interrupt the move, with the configured level, so that its
    // closing is what ends the search.
    if (!SetInputLevelMaskIp1(Glob.InputLevelMaskIp1) || !SetIntrEnableMaskIp1(InputBit(input))) return false;
    AxisStep(DestSteps, axis) = 0;
    const int64_t v = RoundHalfEven(Glob.Vref[0][At(axis)] * Steps(axis));
    if (axis == 3) AxisARun.HomingAlone = true;
    const long double moveMs = MoveBoundMs(AxisStep(CurSteps, axis), v);
    ShowRefState(axis, StrRefSearch);
    ProcessMessages();
    if (!StartMove(v, false)) return false;
    switch (WaitForSwitch(Ip(""), moveMs)) {
        case HomingWaitEnd::Switch:
            break;
        case HomingWaitEnd::Halt:
            Log.AddSysLog("Err:RefMove search HALTed", 6037);
            ComLog("Zastaveno");
            ShowRefState(axis, StrRefHalt, LabelColour::Error);
            return false;
        // The move ran its full length and no switch answered.
        case HomingWaitEnd::Ended:
            Log.AddSysLog("Err:RefMove search FAILED", 6112);
            ComLog("nenalezen");
            ShowRefState(axis, StrRefErr2, LabelColour::Error);
            return false;
        case HomingWaitEnd::Failed:
            return false;
    }
    // The axes stop over their ramp after the switch closed.
    DelayWithMessages(100);
    if (SendHomingCommand(Ip("D")) != 0 || !WaitAxesAtRest(Ip(""), SendHomingCommand)) return false;
    ReadPositionIp1();
    if (Halted) return false;
    if (HaltRequest) {
        Log.AddSysLog("Err:RefMove HALTed", 6037);
        ComLog("zastaveno");
        return false;
    }
    ShowRefState(axis, StrRefHoming);
    // With the levels inverted, the opening of the switch raises the interrupt that Leave waits
    // for.
    return SetInputLevelMaskIp1(static_cast<uint16_t>(~Glob.InputLevelMaskIp1));
}

bool HomingAxes::Leave(int axis, int input) {
    const std::string x = Letter(axis);
    // The place where the axis stopped on the switch becomes 0, so the target below is simply the
    // retreat distance.
    CurSteps = DestSteps = AxisSteps4{};
    Log.AddSysLog("Sys:Ref." + x + " found, homing");
    ComLog("nalezen, reference spinace " + x + ", L:" + FormatFixed3(Glob.RefRetreat[0][At(axis)]));
    ComLog("nalezen, odjezd od spinace " + x);
    SetAxisDest(axis, -SearchSign(axis) * Glob.RefRetreat[0][At(axis)]);
    if (!SetIntrEnableMaskIp1(InputBit(input))) return false;
    // One millimetre (A: one degree) per second per unit of the homing speed.
    const int64_t v = RoundHalfEven(Steps(axis));
    // A halted link here ends the whole homing, not just this axis.
    const bool speedMode = SetSpeedModeIp1();
    // Tells HomeOne to skip AxisFailed: no retry dialog there and no error counted for the axis.
    if (Halted) {
        phaseFailed_ = true;
        return false;
    }
    if (!speedMode || !StartMove(v, true, true)) return false;
    switch (WaitForSwitch(Ip(""), MoveBoundMs(AxisStep(DestSteps, axis), v))) {
        case HomingWaitEnd::Switch:
            break;
        case HomingWaitEnd::Halt:
            Log.AddSysLog("Err:RefMove HALTed", 6037);
            ComLog("zastaveno");
            ShowRefState(axis, StrRefHalt, LabelColour::Error);
            return false;
        // The whole retreat distance was run and the switch is still closed.
        case HomingWaitEnd::Ended:
            Log.AddSysLog("Err:RefMove homing FAILED", 6113);
            ComLog("neodjeto");
            ShowRefState(axis, StrRefErr1, LabelColour::Error);
            return false;
        case HomingWaitEnd::Failed:
            return false;
    }
    DelayWithMessages(10);
    if (SendHomingCommand(Ip("D")) != 0 || !WaitAxesAtRest(Ip(""), SendHomingCommand)) return false;
    ReadPositionIp1();
    return !Halted && !HaltRequest;
}

bool HomingAxes::Retract(int axis) {
    const std::string x = Letter(axis);
    // Zero again, now where the axis stopped after leaving the switch; the retract is measured
    // from there.
    CurSteps = AxisSteps4{};
    // Nothing may stop the retract.
    if (!SetIntrEnableMaskIp1(0)) return false;
    Log.AddSysLog("Sys:Ref." + x + " retract");
    ComLog("odjezd " + x + ", L:" + FormatFixed3(Glob.RefRetract[0][At(axis)]) +
           " V:" + FormatFixed3(Glob.Vref[0][At(axis)]));
    const int64_t v = RoundHalfEven(Glob.Vref[0][At(axis)] * Steps(axis));
    SetAxisDest(axis, -SearchSign(axis) * Glob.RefRetract[0][At(axis)]);
    ShowRefState(axis, StrRefDeparture);
    if (!StartMove(v, false)) return false;
    switch (WaitForSwitch(Ip(""), MoveBoundMs(AxisStep(DestSteps, axis), v))) {
        case HomingWaitEnd::Switch:
            break;
        // The good end here: with no input enabled, the move is expected to run its full length.
        case HomingWaitEnd::Ended:
            IntrPending = true;
            break;
        case HomingWaitEnd::Halt:
            Log.AddSysLog("Err:Ref.retract HALTed", 6037);
            ComLog("zastaveno");
            ShowRefState(axis, StrRefHalt, LabelColour::Error);
            return false;
        case HomingWaitEnd::Failed:
            return false;
    }
    if (SendHomingCommand(Ip("D")) != 0) return false;
    ReadPositionIp1();
    if (Halted || HaltRequest) return false;
    // How far the position read back lies from the expected one, which is 0 at an origin switch
    // and otherwise the limit. X at 400 steps per mm with a limit of 300 reads 120040 steps as
    // 300.1 mm, which gives 0.1.
    measured_[At(axis)] = static_cast<long double>(AxisStep(LastReadSteps, axis)) / Steps(axis) -
                          (Glob.RefOrig[0][At(axis)] ? 0 : Glob.Limit[0][At(axis)]);
    return true;
}

bool HomingAxes::Phases(int axis) {
    // Runs once, or twice for an axis with a second drive. A retry during the second pass finds
    // slavePass_ still set and repeats that pass only.
    for (;;) {
        int input = ReferenceInput(axis);
        const int32_t slaveInput = OutputSettings.AxisDisabSlaveRefInNum[At(axis)];
        // A value of 255 or more means the second drive has no input of its own and uses the
        // axis's switch.
        if (slavePass_ && slaveInput < 255) input = slaveInput;
        if (!Search(axis, input) || !Leave(axis, input)) return false;
        if (!slave_[At(axis)]) break;
        // The second drive of the axis homes on its own switch with the first one disabled.
        ComLog("reference " + Letter(axis) + "2");
        SetAxisDisable(axis + 1, true);
        // Cleared before the second pass, so that the loop ends after it.
        slave_[At(axis)] = false;
        slavePass_ = true;
    }
    // Both drives must be enabled again before the retract, which moves them together. The axis
    // number counts from 1 here.
    SetAxisDisable(axis + 1, false);
    slavePass_ = false;
    return Retract(axis);
}

bool HomingAxes::HomeOne(int axis) {
    const std::string x = Letter(axis);
    // Two events for each axis: X has 88 and 89, Y 90 and 91, Z 92 and 93, A 94 and 95.
    const int first = 88 + 2 * axis, second = first + 1;
    TRMeaStat& stats = Rstatistic.RefStats[0];
    Log.AddSysLog("Sys:Ref." + x + " search");
    ComLog("hledani spinace " + x);
    if (axis != 2 && !stats.SumHistory.empty()) stats.SumHistory.front()[At(axis)] = -9999;
    const bool used = Glob.UseRefer[0][At(axis)] != 0;
    bool runFirst = true;
    bool homed = false;
    while (!homed) {
        if (runFirst && !Event(first)) {
            const Result r = AxisFailed(axis);
            if (r == Result::Failed) return false;
            // Retry runs the first event again; Ignore goes on without it.
            runFirst = r == Result::RetryEvent;
            continue;
        }
        // An unused axis does not move, yet its two events still run.
        if (!used) {
            Log.AddSysLog("Sys:Ref." + x + " not used");
            if (axis == 2 && !stats.SumHistory.empty()) stats.SumHistory.front()[2] = -9999;
            break;
        }
        if (!Phases(axis)) {
            if (phaseFailed_) {
                if (slavePass_) SetAxisDisable(axis + 1, false);
                return false;
            }
            const Result r = AxisFailed(axis);
            if (r == Result::Failed) return false;
            runFirst = r == Result::RetryEvent;
            continue;
        }
        homed = true;
    }
    // The axis is already homed here, so a retry repeats only the event and not the phases.
    while (!Event(second)) {
        const Result r = AxisFailed(axis);
        if (r == Result::Failed) return false;
        if (r == Result::IgnoreEvent) break;
    }
    if (used) {
        Log.AddSysLog("Sys:Ref." + x + " OK");
        ComLog("reference " + x + " OK");
        ShowRefState(axis, StrRefOk, LabelColour::Ok);
        ProcessMessages();
    }
    return true;
}

bool HomingAxes::HomeAll() {
    // An output function from 40 to 43 on the units 1 to 3 gives the axis X to A a second drive;
    // 41 marks Y.
    for (int u = 1; u <= 3; ++u)
        for (int32_t f : DioUnits[static_cast<size_t>(u)].Outputs)
            if (f >= 40 && f <= 43) slave_[static_cast<size_t>(f - 40)] = true;
    for (int axis : HomingOrder()) {
        const bool ok = HomeOne(axis);
        // Search set this for A; it is cleared before the result is looked at, so a failure clears
        // it too.
        if (axis == 3) AxisARun.HomingAlone = false;
        if (!ok) {
            failedAxis_ = axis;
            return false;
        }
    }
    return true;
}

}  // namespace tolvex
