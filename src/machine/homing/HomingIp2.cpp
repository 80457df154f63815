/*
 * Homes the axes of Ip2 in the order Z, Y, X, A and then loads the counters of the homed ones with
 * their reference position. An axis goes through a search to its switch, a slow leave until the
 * switch opens and a retract. CurStepsIp2 and DestStepsIp2 describe each move and must be set
 * before MoveAndWait sends it. The first failure ends the run; the failed axis is then counted,
 * the communication log saved and the stored positions zeroed.
 */
#include <cstdlib>
#include <string>

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "machine/moves/AxesAtRest.h"
#include "machine/homing/Homing.h"
#include "machine/homing/HomingAxis.h"
#include "machine/homing/HomingWait.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/moves/MoveLoopAux.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"
#include "machine/moves/UnitSetup.h"
#include "base/BitHelpers.h"
#include "stats/StatsRecord.h"

namespace tolvex {
namespace {

size_t At(int axis) { return static_cast<size_t>(axis); }
long double Steps(int axis) { return Glob.StepsPerMmIp2[At(axis)]; }
bool Send(const std::string& command) {
    return SendHomingCommandOn(SendCommandIp2, std::string(1, Glob.Ip2Adr) + command) == 0;
}

// The 16-bit mask goes out as two bytes, the low one under `first`, the high one under the next
// number: 0x0104 with first 0 puts 04 in SW0 and 01 in SW1.
bool Masks(int first, uint16_t mask) {
    return Send("SW" + std::to_string(first) + "," + ByteToHex(static_cast<uint8_t>(mask & 0xFF))) &&
           Send("SW" + std::to_string(first + 1) + "," + ByteToHex(static_cast<uint8_t>(mask >> 8)));
}

// Ip2 counts Z the way it moves (its blocks and its "NZ" carry Z as they
// are, unlike Ip1's), so Z homes as X, Y and A do: towards the origin when
// that is its reference point, towards the far end otherwise; leave and
// retract run the other way.
int SearchSign(int axis) { return Glob.RefOrig[1][At(axis)] != 0 ? -1 : 1; }

// The speed value in the unit's 16-bit field; false (logged) when it does not fit.
bool SpeedValue(long double mmPerS, int axis, int64_t& v) {
    // At 400 steps per mm, 20 mm/s gives 8000 and passes; 200 mm/s gives 80000 and is refused
    // before anything is sent.
    v = RoundHalfEven(mmPerS * Steps(axis));
    if (v >= 1 && v <= 65535) return true;
    Log.AddSysLog("Err:RefMove Ip2 speed value does not fit (V" + std::to_string(v) + ")");
    return false;
}

// Speed mode, "V", optionally "D", the block; then the SR6 wait.
HomingWaitEnd MoveAndWait(int64_t v, bool deleteFirst, int64_t steps) {
    if (!SetSpeedModeIp2() || Halted || !Send("V" + std::to_string(v))) return HomingWaitEnd::Failed;
    LastSpeedValueIp2 = static_cast<int32_t>(v);
    if (deleteFirst && !Send("D")) return HomingWaitEnd::Failed;
    SendMoveIp2('L');
    if (Halted) return HomingWaitEnd::Failed;
    // `steps` serves only the time bound, so it must match the move set up in DestStepsIp2.
    // SpeedValue has kept v at 1 or more, so the division holds: 126000 steps at 8000 give 15750
    // ms.
    const long double ms = static_cast<long double>(std::llabs(steps)) * 1000 / static_cast<long double>(v);
    return WaitForSwitchOn(std::string(1, Glob.Ip2Adr), SendCommandIp2, IntrPendingIp2, ms);
}

// Drops what the stopped move left over and reads the position only once the axes stand; a halt
// requested meanwhile counts as a failure.
bool Settled(int ms) {
    DelayWithMessages(ms);
    if (!Send("D") || !WaitAxesAtRest(std::string(1, Glob.Ip2Adr), SendCommandIp2)) return false;
    ReadPositionIp2();
    return !Halted && !HaltRequest;
}

bool HomeAxis(int axis) {
    const int input = axis == 3 ? Glob.InAxARefNum : axis;
    const uint16_t bit = static_cast<uint16_t>(input >= 0 && input < 16 ? 1u << input : 0);
    // The leave of an earlier axis inverted these levels, so they are set back first, even when
    // this axis is not to be homed.
    if (!Masks(2, Glob.InputLevelMaskIp2)) return false;
    AxisPos4 search;
    // The search is laid out as a move that ends at 0: towards the origin, with limit 300, retract
    // 5 and overtravel 10, it starts at +315 mm.
    for (int a = 0; a < 4; ++a)
        AxisValue(search, a) = -SearchSign(a) * (std::abs(Glob.Limit[1][At(a)]) + Glob.RefRetract[1][At(a)] +
                                                 Glob.RefOverTravel[1][At(a)]);
    CurStepsIp2 = MmToStepsIp2(search);
    DestStepsIp2 = CurStepsIp2;
    if (!Glob.UseRefer[1][At(axis)]) return true;
    int64_t v = 0;
    if (!Masks(0, bit) || !SpeedValue(Glob.Vref[1][At(axis)], axis, v)) return false;
    const int64_t length = AxisStep(CurStepsIp2, axis);
    // The other axes keep a target equal to their start, so they stand still.
    AxisStep(DestStepsIp2, axis) = 0;
    // The wait stopped the axes on every other way out.
    if (MoveAndWait(v, false, length) != HomingWaitEnd::Switch) return false;
    // With the levels inverted, the same input now reports the switch opening.
    if (!Settled(100) || !Masks(2, static_cast<uint16_t>(~Glob.InputLevelMaskIp2))) return false;
    CurStepsIp2 = DestStepsIp2 = AxisSteps4{};
    AxisStep(DestStepsIp2, axis) = RoundHalfEven(-SearchSign(axis) * Glob.RefRetreat[1][At(axis)] * Steps(axis));
    if (!Masks(0, bit) || !SpeedValue(1, axis, v)) return false;
    // A leave that covers all of RefRetreat without the switch opening comes back as Ended and
    // fails the axis.
    if (MoveAndWait(v, true, AxisStep(DestStepsIp2, axis)) != HomingWaitEnd::Switch) return false;
    if (!Settled(10)) return false;
    CurStepsIp2 = AxisSteps4{};
    // The input mask is cleared for the retract, so Ended is its normal result.
    if (!Masks(0, 0) || !SpeedValue(Glob.Vref[1][At(axis)], axis, v)) return false;
    AxisStep(DestStepsIp2, axis) = RoundHalfEven(-SearchSign(axis) * Glob.RefRetract[1][At(axis)] * Steps(axis));
    switch (MoveAndWait(v, false, AxisStep(DestStepsIp2, axis))) {
        case HomingWaitEnd::Switch:
        case HomingWaitEnd::Ended:
            break;
        case HomingWaitEnd::Halt:
        case HomingWaitEnd::Failed:
            return false;
    }
    return Settled(0);
}

bool Counters() {
    static const char* const kNames[] = {"NX", "NY", "NZ", "NA"};
    for (int a = 0; a < 4; ++a) {
        if (!Glob.UseRefer[1][At(a)]) continue;
        // An axis homed at its far end gets its limit in steps: 300 mm at 400 steps per mm gives
        // 120000.
        const int64_t n = Glob.RefOrig[1][At(a)] ? 0 : RoundHalfEven(Glob.Limit[1][At(a)] * Steps(a));
        if (!Send(kNames[a] + std::to_string(n))) return false;
    }
    return true;
}

bool Run(int& failedAxis) {
    Log.AddComLog(" [AUX1] ;=== Zacatek referenci Ip2 ===");
    if (!Send("MU") || !Send("@")) return false;
    StatusIp1 = static_cast<uint8_t>(std::strtoul(LastAnswer.size() > 2 ? LastAnswer.substr(2).c_str() : "0", nullptr, 16));
    if (!Send("D") || !InitInterruptMasksIp2() || !Send("T" + std::to_string(Glob.Delay[1]))) return false;
    LastBValue = 100;
    if (!Send("B100")) return false;
    for (int axis : {2, 1, 0, 3}) {
        failedAxis = axis;
        if (!HomeAxis(axis)) return false;
    }
    // A failure from here on belongs to no axis, so the caller counts none.
    failedAxis = -1;
    std::string line = "Sys:RefMoveDist Ip2=";
    for (int a = 0; a < 4; ++a) {
        const long double d = static_cast<long double>(AxisStep(LastReadStepsIp2, a)) / Steps(a);
        Rstatistic.RefStats[1].DistSum[static_cast<size_t>(a)] += d;
        line += (a ? " " : "") + FloatToTrimStr(d).substr(0, 6) + " mm";
    }
    Log.AddSysLog(line);
    if (!Counters()) return false;
    ReadPositionIp2();
    if (Halted || !Send("MD")) return false;
    InitInterruptMasksIp2();
    return true;
}

}  // namespace

bool MachineReferenceIp2() {
    if (SpindleCheckFault()) {
        ShowSpindleCheckRefusal();
        return false;
    }
    int failedAxis = -1;
    if (Run(failedAxis)) return true;
    if (failedAxis >= 0) ++Rstatistic.RefErrs[1][static_cast<size_t>(failedAxis)];
    ProcessMessages();
    Log.AddComLog(" [AUX1] ;=== Error referenci Ip2 ===");
    Log.SaveComLog(Glob.ProgDir + "Logs/Refer-" + Glob.ControllerId + ".log");
    DestStepsIp2 = CurStepsIp2 = PrevStepsIp2 = LastReadStepsIp2 = AxisSteps4{};
    AutoRunActive = false;
    InitInterruptMasksIp2();
    Log.AddSysLog("Err:RefMove Ip2", 6115);
    return false;
}

}  // namespace tolvex
