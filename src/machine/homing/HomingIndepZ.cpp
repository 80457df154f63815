#include "machine/homing/HomingIndepZ.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/BitHelpers.h"
#include "base/Log.h"
#include "base/Operator.h"
#include "comm/link/ComResult.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "lang/NamedTexts.h"
#include "machine/homing/Homing.h"
#include "machine/homing/HomingLabels.h"
#include "machine/homing/HomingWait.h"
#include "machine/homing/IndepZHalt.h"
#include "machine/IndepZUnitLink.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"
#include "machine/moves/ShowPosition.h"
#include "machine/moves/StatusRegister6.h"
#include "machine/moves/UnitSetup.h"
#include "platform/Clock.h"

namespace tolvex {
namespace {

THomingIndepZServices services;

bool Ip1(const std::string& command) { return SendHomingCommand(std::string(1, Glob.IpAdr) + command) == 0; }

// Homing's commands to the unit: a busy answer is sent again, as on Ip1.
bool UnitAccepted(const std::string& command) { return SendHomingCommandOn(IndepZUnitSend, command) == 0; }

// The unit's "SR6" in a wait, its bits when it could be read. A link that
// gave up (Halted) tells nothing, whatever answer it left.
Sr6Answer UnitSr6(bool& bit7, bool& bit6) {
    unsigned sr6 = 0;
    Halted = false;
    const Sr6Answer answer = ClassifySr6Answer(IndepZExchange("SR6"), sr6);
    bit7 = (sr6 & 0x80) != 0;
    bit6 = (sr6 & 0x40) != 0;
    return Halted ? Sr6Answer::Unreadable : answer;
}

// A wait of the unit that gives up leaves the head moving towards the end
// of its travel: it is stopped as homing stops Ip1.
void StopUnit() { HaltIndepZAxis(); }

// The axis was stopped by the wait that saw the halt.
bool Halt() {
    Log.AddSysLog("Err:Ref.IndepZ HALTed", 6036);
    ShowRefState(2, StrRefHalt, LabelColour::Error);
    return false;
}

// A status the unit would not give: nothing tells whether the head still
// moves, so it is stopped, and its homing shows as cut off.
bool StatusFailed() {
    StopUnit();
    Log.AddSysLog("Err:Ref.IndepZ status FAILED");
    ShowRefState(2, StrRefHalt, LabelColour::Error);
    return false;
}

bool NotFound() {
    Log.AddSysLog("Err:Ref.IndepZ NOT FOUND", 6111);
    ShowRefState(2, StrRefErr2, LabelColour::Error);
    return false;
}

// The release wait has no end of its own but the switch opening: the time
// bound and a move that ended with the switch still closed end it too.
bool ReleaseFailed() {
    Log.AddSysLog("Err:Ref.IndepZ release FAILED");
    ShowRefState(2, StrRefErr1, LabelColour::Error);
    return false;
}

// The time a move of `steps` takes at speed value v.
long double MoveMs(int64_t steps, int64_t v) {
    return static_cast<long double>(std::llabs(steps)) * 1000 / static_cast<long double>(v > 0 ? v : 1);
}

// The unit's waits give up 10 s beyond twice the move's time, as homing's
// waits on Ip1 do.
uint64_t Deadline(int64_t steps, int64_t v) {
    return GetTickCount64ms() + static_cast<uint64_t>(2 * MoveMs(steps, v)) + 10000;
}

void Found() {
    ShowRefState(2, StrRefHoming);
    Log.AddSysLog("Sys:Ref.IndepZ FOUND");
    ProcessMessages();
}

void Finish() {
    if (Glob.IndepZCalAfterRef && Glob.IndepZCalType == 0 && services.calibrate) services.calibrate(true);
    Log.AddSysLog("Sys:Ref.IndepZ OK");
    ShowRefState(2, StrRefOk, LabelColour::Ok);
    ProcessMessages();
}

bool WithUnit() {
    if (!HomingIndepZInit()) return false;
    ProcessMessages();
    const long double k = Glob.IndepZKrNaMm;
    const int64_t v = RoundHalfEven(Glob.IndepZVRef * k), length = RoundHalfEven((Glob.IndepZLimit + 10) * k);
    if (!IndepZArmInput(Glob.IndepZInRefNum, Glob.IndepZInputLevelMask, UnitAccepted)) return false;
    if (!UnitAccepted("V" + std::to_string(v)) || !UnitAccepted("L" + std::to_string(length))) return false;
    for (uint64_t deadline = Deadline(length, v);;) {
        ReadPositionIndepZ();
        ShowPosition();
        if (HaltRequest) return StopUnit(), Halt();
        bool bit7 = false, bit6 = false;
        const Sr6Answer status = UnitSr6(bit7, bit6);
        if (status == Sr6Answer::Unreadable) return StatusFailed();
        ProcessMessages();
        // The switch stopped the move: the status may come once the head stands.
        if (bit7) break;
        if (status == Sr6Answer::Read && !bit6) return NotFound();
        if (GetTickCount64ms() > deadline) return Halted = true, StopUnit(), NotFound();
        DelayWithMessages(5);
    }
    DelayWithMessages(100);
    if (!UnitAccepted("D")) return false;
    ReadPositionIndepZ();
    if (Halted || HaltRequest) return false;
    Found();
    if (!IndepZArmInput(Glob.IndepZInRefNum, static_cast<uint16_t>(~Glob.IndepZInputLevelMask), UnitAccepted))
        return false;
    const int64_t slow = RoundHalfEven(k), release = RoundHalfEven(10 * k + Glob.IndepZLimit);
    if (!UnitAccepted("V" + std::to_string(slow)) || !UnitAccepted("L" + std::to_string(-release))) return false;
    for (uint64_t deadline = Deadline(release, slow);;) {
        if (HaltRequest) return StopUnit(), Halt();
        bool bit7 = false, bit6 = false;
        const Sr6Answer status = UnitSr6(bit7, bit6);
        if (status == Sr6Answer::Unreadable) return StatusFailed();
        if (bit7) break;
        if (status == Sr6Answer::Read && !bit6) return ReleaseFailed();
        if (GetTickCount64ms() > deadline) return StopUnit(), ReleaseFailed();
        DelayWithMessages(5);
    }
    if (!UnitAccepted("D") || !UnitAccepted("N")) return false;
    Finish();
    return true;
}

// The Z axis of Ip1 stands in for the unit.
bool Emulated() {
    const std::string ip(1, Glob.IpAdr);
    ProcessMessages();
    if (!SetInputLevelMaskIp1(Glob.InputLevelMaskIp1) || !SetIntrEnableMaskIp1(4)) return false;
    const long double k = Glob.IndepZKrNaMm;
    const int64_t v = RoundHalfEven(Glob.IndepZVRef * k), length = RoundHalfEven((10 - Glob.IndepZLimit) * k);
    if (!SetSpeedModeIp1() || Halted) return false;
    if (!Ip1("V" + std::to_string(v))) return false;
    LastSpeedValue = static_cast<int32_t>(v);
    if (!Ip1("L0,0," + std::to_string(length))) return false;
    IntrPending = false;
    switch (WaitForSwitch(ip, MoveMs(length, v))) {
        case HomingWaitEnd::Switch: break;
        case HomingWaitEnd::Halt: return Halt();
        case HomingWaitEnd::Ended: return NotFound();
        // Halted here: the bound passed (or the link gave up).
        case HomingWaitEnd::Failed: return Halted ? NotFound() : false;
    }
    DelayWithMessages(100);
    if (!Ip1("D")) return false;
    PollPositionIp1();
    if (Halted || HaltRequest) return false;
    Found();
    if (!IndepZArmInput(Glob.IndepZInRefNum, static_cast<uint16_t>(~Glob.IndepZInputLevelMask), Ip1)) return false;
    const int64_t slow = RoundHalfEven(k), release = RoundHalfEven(10 * k + Glob.IndepZLimit);
    if (!Ip1("V" + std::to_string(slow)) || !Ip1("L0,0," + std::to_string(release))) return false;
    IntrPending = false;
    switch (WaitForSwitch(ip, MoveMs(release, slow))) {
        case HomingWaitEnd::Switch: break;
        case HomingWaitEnd::Halt: return Halt();
        case HomingWaitEnd::Ended: return ReleaseFailed();
        case HomingWaitEnd::Failed: return Halted ? ReleaseFailed() : false;
    }
    if (!Ip1("D") || !Ip1("N")) return false;
    Finish();
    return true;
}

}  // namespace

void InstallHomingIndepZServices(THomingIndepZServices s) { services = std::move(s); }

bool HomingIndepZInit() { return services.init ? services.init() : true; }

bool HomeIndepZIfUsed() {
    if (!Glob.IndepZUse || !Glob.IndepZRefAxis) return true;
    Log.AddSysLog("Sys:Ref.IndepZ SEARCH");
    return Glob.IndepZControl == 0 ? Emulated() : WithUnit();
}

}  // namespace tolvex
