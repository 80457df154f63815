#include "machine/sequences/UnitSetUp.h"

#include <string>

#include "base/Log.h"
#include "base/MsgBoxSeam.h"
#include "base/MsgTable.h"
#include "base/runstate/MagazineState.h"
#include "comm/checks/IpolIdCheck.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "comm/units/LinkStart.h"
#include "config/Glob.h"
#include "machine/BusyResend.h"
#include "machine/MachineStartSeam.h"
#include "machine/SettleTime.h"
#include "machine/checks/MpgConfigCheck.h"
#include "machine/io/AioSetup.h"
#include "machine/io/DioSetup.h"
#include "machine/moves/GiveUpScope.h"
#include "machine/moves/UnitSetup.h"
#include "machine/moves/VelocityLimits.h"
#include "machine/sequences/RestoredUnit.h"
#include "tools/SpindleTool.h"
#include "tools/ToolMagStatus.h"
#include "tools/ToolStartSeam.h"

namespace tolvex {
namespace {

constexpr const char* kNoId = "00000000";
constexpr const char* kLine = "\r\n";

// Another unit answers where the program spoke to one before the loss: its
// axes, limits and magazine may be other ones. Told as the start tells a
// unit foreign to the configuration, and the machine stays locked.
void TellAnotherUnit(const std::string& before) {
    IpolIdOk = false;
    Log.AddSysLog("Err:Another unit on the port (ID was " + before + ", is " + Glob.ControllerId + ")", 6165);
    ShowMsg(Msg(256) + kLine + kLine + Msg(143) + " " + Msg(257), MkError, MbOk);
    ShowMsg(Msg(259) + kLine + "ID:" + Glob.ControllerId + kLine + kLine + Msg(258) + kLine + "ID:" + before, MkInfo,
            MbOk);
}

// One set-up step: a failure is logged by its name; the steps after it
// still run, so that one refusal leaves no other unit on its own limits.
bool Step(const char* name, bool done, std::string& failed) {
    if (done && !Halted) return true;
    Log.AddSysLog(std::string("Err:Unit set-up ") + name + " FAILED", 0);
    failed += failed.empty() ? name : std::string(", ") + name;
    Halted = false;
    return false;
}

// A sequence the lost link broke off may have left a unit's interrupt
// masks as it set them for itself (a service move clears them for its
// move, and gives them back only over the link): the restored unit's inputs
// must stop the machine again before anything moves it. Ip2 and Ip3 when
// fitted.
bool InterruptMasksBack() {
    bool ok = InitInterruptMasksIp1();
    if (Glob.Ip2Adr >= '0' && Glob.Ip2Adr <= '7') ok = InitInterruptMasksIp2() && ok;
    if (Glob.Ip3Adr >= '0' && Glob.Ip3Adr <= '7') ok = InitInterruptMasksIp3() && ok;
    return ok;
}

// One box for the whole set-up, however many of its steps failed: the
// sends' own boxes are kept back while it runs.
void TellSetUpFailed(const std::string& failed) {
    ShowMsg(Msg(kMsgUnitSetUpFailed) + " " + failed + kLine + Msg(143) + " " + Msg(kMsgUntilUnitSetUp), MkError,
            MbOk);
}

// The start's set-up steps, after those of a restored unit (`failed` names
// the ones that failed already; `restored`: its masks are given back too).
bool RunSetUpSteps(std::string failed, bool restored) {
    const bool wasOk = UnitSetUpOk;
    const uint8_t report = ComErrReport;
    ComErrReport = 0;
    Halted = false;
    bool ok = failed.empty();
    if (restored) ok = Step("interrupt masks", InterruptMasksBack(), failed) && ok;
    ok = Step("DIO", InitDio(), failed) && ok;
    ok = Step("AIO", InitAio(), failed) && ok;
    ok = Step("speed mode", SetSpeedModeIp1(), failed) && ok;
    if (Glob.Pmon.Use) MachineStartServices().PmonStart();
    ok = Step("VL", SetVelocityLimits(), failed) && ok;
    ok = Step("VL Ip2", SetVelocityLimitsIp2(), failed) && ok;
    ok = Step("VL Ip3", SetVelocityLimitsIp3(), failed) && ok;
    ComErrReport = report;
    UnitSetUpOk = ok;
    // Told when it first fails; the supervision's repeats log only.
    if (!ok && wasOk) TellSetUpFailed(failed);
    if (!ok) return false;
    // Without a tool-release input nothing checks the state against the
    // unit; only a stored state taken unconfirmed holds the machine. A unit
    // whose copies a save could not write gets them now, and the save's own
    // check verifies them.
    if (!Glob.InputTClamp) {
        MagStatusOk = ToolMagStateAwaitsOperator ? 0 : 1;
    } else if (ToolMagUnitCopyOwed) {
        Log.AddSysLog("Sys:ToolMag state owed to the unit, written again");
        ToolStartServices().SaveToolMagStatus();
    } else {
        MagStatusOk = ToolStartServices().CheckToolMagStatus(true) ? 1 : 0;
    }
    // The files and the unit's copy agree on the empty spindle a given-up
    // change recorded, which tells nothing of what it holds: the lock stays
    // until the operator confirms it.
    if (SpindleTool.Unknown && MagStatusOk) {
        Log.AddSysLog("Err:Tool in spindle unknown since a change given up on, magazine locked", 0);
        MagStatusOk = 0;
    }
    return true;
}

}  // namespace

bool UnitSetUpOk = true;

bool SetUpHandWheel() {
    if (!Glob.UseMpg) return true;
    Log.AddSysLog("Sys:Init MPG");
    // A busy unit took nothing: asked again, within one bound for the three.
    const SettleTimer bound;
    bool left = false;
    for (int i = 0; i < 3; ++i)
        left = SendUntilTaken(SendCommand, std::string(1, Glob.IpAdr) + "Y-", {&bound, false, false, true}) == 0 || left;
    CheckMpgConfig();
    return left;
}

bool SetUpHandWheelAtStart() {
    // Its give-up (a "Y-" busy past the bound) is the set-up's own: settled
    // here, it would otherwise fail the start's homing as a halt.
    const GiveUpScope giveUps;
    std::string failed;
    return Step("hand wheel", SetUpHandWheel(), failed);
}

// The set-up is the sequence that gave up on a step of its: the step is
// told and the machine stays locked until a set-up holds.
bool SetUpUnits(bool handWheelLeft) {
    const GiveUpScope giveUps;
    return RunSetUpSteps(handWheelLeft ? std::string() : std::string("hand wheel"), false);
}

bool SetUpUnitsAgain() {
    const GiveUpScope giveUps;
    Log.AddSysLog("Sys:Unit set-up again Start");
    // Whatever it still runs or holds on comes to rest before anything else.
    std::string failed;
    {
        const uint8_t report = ComErrReport;
        ComErrReport = 0;
        // Stopped, switched off and its position read: whatever the lost
        // link left unknown is settled here.
        if (Step("to rest", SecureRestoredUnit(), failed)) ClearGiveUp();
        ComErrReport = report;
    }
    const std::string before = Glob.ControllerId;
    ReadControllerId();
    CheckIpolId();
    if (LinkOpen && before != kNoId && Glob.ControllerId != before) TellAnotherUnit(before);
    if (!LinkOpen || !IpolIdOk) {
        Log.AddSysLog("Err:Unit set-up again not done, machine locked");
        return false;
    }
    // A unit that may still be in hand-wheel mode moves its axes from the
    // wheel: no set-up holds until it has left it.
    Step("hand wheel", SetUpHandWheel(), failed);
    if (!RunSetUpSteps(failed, true)) {
        Log.AddSysLog("Err:Unit set-up again not done, machine locked");
        return false;
    }
    Log.AddSysLog("Sys:Unit set-up again End");
    return true;
}

}  // namespace tolvex
