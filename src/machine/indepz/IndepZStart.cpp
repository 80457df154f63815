#include "machine/indepz/IndepZStart.h"

#include <string>

#include "machine/indepz/IndepZMoves.h"
#include "base/Log.h"
#include "base/MainWindowControls.h"
#include "dialogs/MessageBox.h"
#include "base/Operator.h"
#include "comm/link/ComResult.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "config/UnitAddress.h"
#include "base/MsgTable.h"
#include "machine/indepz/IndepZCalibrate.h"
#include "machine/indepz/IndepZControl.h"
#include "machine/indepz/IndepZEmulation.h"
#include "machine/IndepZUnitLink.h"
#include "machine/IndepZState.h"
#include "machine/MachineFlags.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"
#include "platform/Clock.h"
#include "stats/StateTags.h"
#include "stats/StatsRecord.h"

namespace tolvex {
namespace {

constexpr unsigned kIndepZUnit = 6;  // the CAL input belongs to the unit itself

uint16_t WithBit(uint16_t mask, unsigned bit, bool level) {
    const uint16_t b = static_cast<uint16_t>(1u << (bit & 15));
    return static_cast<uint16_t>(level ? (mask | b) : (mask & ~b));
}

// The CAL input of the unit armed at `level`; nothing to arm when the input
// belongs to another unit.
bool ArmCalInput(bool level) {
    if (Glob.IndepZInCalAdr != kIndepZUnit) return true;
    return IndepZArmInput(Glob.IndepZInCalNum, WithBit(Glob.IndepZInputLevelMask, Glob.IndepZInCalNum, level));
}

bool ArmSearch() {
    const TGlob& g = Glob;
    if (g.IndepZControl == 1 || g.IndepZCalType == 1) return ArmCalInput(g.IndepZInCalPol != 0);
    if (g.IndepZControl == 2) return IndepZArmInput(g.IndepZInUpNum, g.IndepZInputLevelMask);
    return IndepZArmInput(g.IndepZInDnNum, static_cast<uint16_t>(~g.IndepZInputLevelMask));
}

uint64_t MoveBoundMs(long double mm, long double speed) {
    return static_cast<uint64_t>((mm < 0 ? -mm : mm) / (speed > 0 ? speed : 1) * 1000) + 10000;
}

// A final failure of the link since `failures` that its box told (a unit
// kept busy past the bound is told by none).
bool LinkToldFailureSince(uint32_t failures) {
    return LinkFailureCount != failures && ComErrReport && LinkFailure.code != ComBusy;
}

// The set-up for the search, the unit then halted and cleared.
bool PrepareSearch() {
    const TGlob& g = Glob;
    SleepMs(10);
    IndepZRegFirst = true;
    if (g.IndepZMulCmd == 1 && g.IndepZControl == 2) IndepZRegSentDir = -1;
    if (!IndepZSetUpMotion(g.IndepZCalType == 0 ? g.IndepZVMax : g.IndepZVCal)) return false;
    IndepZExchange("H");
    if (!IndepZAccepted("D")) return false;
    SleepMs(10);
    return true;
}

// The descent to the lower travel limit, ended by the armed interrupt; with
// the plasma calibration, then the rise until the CAL signal goes away.
bool SearchMaterial() {
    const TGlob& g = Glob;
    ReadPositionIndepZ();
    if (!IndepZMoveFromKnownPosition("start")) return false;
    const long double down = -g.IndepZLimit - IndepZPosMm;
    // A search the unit did not take would end at once where the head
    // stands, and the top would pass for the material.
    if (!IndepZAccepted("L" + std::to_string(IndepZSteps(down)))) return false;
    Log.AddSysLog("Sys:IndepZ axis wait for CAL signal", 0);
    Log.AddComLog(" [Indp] ;=== zacatek wait for CAL. ===");
    const uint64_t start = GetTickCount64ms();
    const long double speed = g.IndepZCalType == 0 ? g.IndepZVMax : g.IndepZVCal;
    if (!IndepZWaitMoveEnd(MoveBoundMs(down, speed), "Err:wait for CAL signal HALTed")) return false;
    if (g.IndepZCalType != 1) return true;
    IndepZCalActive = true;
    Log.AddSysLog("Sys:IndepZ axis CAL signal in " + std::to_string(GetTickCount64ms() - start) + " ms", 0);
    if (!IndepZAccepted("D")) return false;
    if (g.IndepZInCalAdr == kIndepZUnit) {
        if (!ArmCalInput(g.IndepZInCalPol == 0)) return false;
        if (!IndepZAccepted("L" + std::to_string(IndepZSteps(10)))) return false;
        if (!IndepZWaitMoveEnd(MoveBoundMs(10, speed))) return false;
        IndepZCalActive = false;
    }
    return true;
}

// The height set-point of the analog height unit.
bool SetAnalogHeight() {
    const TGlob& g = Glob;
    if (!g.IndepZSetAnalog || g.IndepZHgtAdr == NotUsedMarker() || g.IndepZHgtAdr == '\0') return true;
    if (SendCommand(std::string(1, g.IndepZHgtAdr) + "V" + std::to_string(g.IndepZAnalogValue)) != 0) return false;
    // The spindle bit of Ip1's image goes active; it is sent with the next output change.
    OutputByteIp1 = static_cast<uint8_t>(OutputByteIp1 & ~1u);
    return true;
}

bool EngageSteps() {
    const TGlob& g = Glob;
    if (g.IndepZCalType == 0 && !IndepZCalibrate(true)) return false;
    if (!SetAnalogHeight()) return false;
    if (!PrepareSearch()) return false;
    if (!ArmSearch()) return false;
    if (!SearchMaterial()) return false;
    IndepZExchange("D");
    if (g.IndepZCalType == 1 && !IndepZCalibrate(false)) return false;
    if (!IndepZAccepted(IndepZAccelCommand(g.IndepZAccReg))) return false;
    if (g.IndepZUseMult && !IndepZAccepted(IndepZSpeedCommand(g.IndepZRegStart))) return false;
    return !Halted;
}

}  // namespace

bool IndepZStart() {
    // Mode 0 needs no unit: Ip1's Z carries the head.
    if (Glob.IndepZControl == 0) return !Glob.IndepZUse || IndepZStartEmul();
    if (IndepZAbsent() || IndepZTorchOn) return true;
    IndepZRegSentDir = 0;
    MainWindow().SetPollTimer(false);
    Log.AddSysLog("Sys:IndepZ axis ON Start", 0);
    Log.AddComLog(" [Indp] ;=== zacatek IndepZaxis Start ===");
    ++Rstatistic.Outputs["IndepZ"].Start;
    SetStateHeightControl();
    IndepZTorchOn = true;
    IndepZAtCutHeight = false;
    const uint32_t failures = LinkFailureCount;
    if (EngageSteps()) {
        IndepZRegSentDir = IndepZRegDir = -1;
        IndepZTimers.regIntervalMs = Glob.IndepZInPeriod;
        IndepZTimers.regEnabled = true;
        Log.AddComLog(" [Indp] ;=== konec wait for CAL. ===");
        Log.AddSysLog("Sys:IndepZ axis ON End", 0);
        return true;
    }
    if (HaltRequest)
        Log.AddSysLog("Err:IndepZ axis Start HALTed", 6040);
    else
        Log.AddSysLog("Err:IndepZ axis Start FAILED", 6149);
    Log.AddComLog(" [Indp] ;=== Error wait for CAL. ===");
    // A start the link failed under is told by the link's box (or, in a
    // job, by its end, which names the failure): one failure, one box.
    if (!LinkToldFailureSince(failures)) ShowMsg(Msg(172), MkError, MbOk);
    IndepZStop(true);
    HaltRequest = true;
    Log.AddSysLog("Sys:Flag HALT", 0);
    // Height control is not engaged: a later start must engage it, never
    // report success without it.
    IndepZTorchOn = false;
    return false;
}

}  // namespace tolvex
