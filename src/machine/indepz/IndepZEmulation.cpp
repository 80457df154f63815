#include "machine/indepz/IndepZEmulation.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "machine/BusyResend.h"
#include "machine/homing/Homing.h"
#include "machine/IndepZUnitLink.h"
#include "machine/indepz/IndepZPictures.h"
#include "machine/IndepZState.h"
#include "machine/InputWords.h"
#include "machine/MachineFlags.h"
#include "machine/moves/MoveLoop.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"
#include "machine/moves/StatusRegister6.h"
#include "machine/moves/StopButton.h"
#include "machine/moves/UnitSetup.h"
#include "platform/Clock.h"
#include "stats/IndepZSampling.h"
#include "stats/StateTags.h"

namespace tolvex {
namespace {

void ComLog(const std::string& text) { Log.AddComLog(" [Indp] ;=== " + text + " ==="); }

// A command to Ip1, asked again while the unit answers busy (it took
// nothing); the result of the last answer.
uint8_t SendIp1(const std::string& command) {
    return SendUntilTaken(SendCommand, std::string(1, Glob.IpAdr) + command);
}

// A command to Ip1; false when refused or when it left the link halted.
bool Ip1(const std::string& command) { return SendIp1(command) == 0 && !Halted; }

// Ip1's speed value for a head speed (mm/s): within the unit's limits and
// never above the traverse speed.
int64_t EmulSpeed(long double speedMm) {
    const int64_t s = std::max<int64_t>(Glob.MinSpeedValue, std::min<int64_t>(IndepZSpeedValue(speedMm), Glob.MaxSpeedValue));
    return std::min(s, IndepZSpeedValue(Glob.IndepZVMax));
}

bool SendSpeed(int64_t s) {
    if (!Ip1("V" + std::to_string(s))) return false;
    LastSpeedValue = static_cast<int32_t>(s);
    return true;
}

uint16_t CalBit() { return static_cast<uint16_t>(1u << (Glob.IndepZInCalNum & 15)); }

bool CalActive() { return ((ReadInputsIp1() & CalBit()) != 0) == (Glob.IndepZInCalPol != 0); }

// The CAL input of Ip1 interrupts when it reaches `level`.
bool ArmCal(bool level) {
    const uint16_t levels = level ? static_cast<uint16_t>(Glob.InputLevelMaskIp1 | CalBit())
                                  : static_cast<uint16_t>(Glob.InputLevelMaskIp1 & ~CalBit());
    return SetIntrEnableMaskIp1(static_cast<uint16_t>(Glob.IntrEnableMaskIp1 | CalBit())) &&
           SetInputLevelMaskIp1(levels) && !Halted;
}

// The axes stand once two position answers agree; CurSteps takes Z from there.
bool ReadZ() {
    ReadPositionIp1();
    CurSteps.Z = LastReadSteps.Z;
    return !Halted;
}

// Ip1's Z alone to `target` (program steps, 0 at the top, below negative);
// never above the top.
bool MoveZ(int64_t target) {
    if (target > 0) return false;
    DestSteps = CurSteps;
    DestSteps.Z = target;
    SendMoveIp1('L');
    return !Halted && CurSteps == DestSteps;
}

// A move of the start that would end above the top fails with its own line.
bool StartMoveZ(int64_t target) {
    if (target <= 0) return MoveZ(target);
    Log.AddSysLog("Err:IndepZ axis On vector over 0", 6145);
    return false;
}

// The time the move to `target` takes at speed value s.
uint64_t MoveMs(int64_t target, int64_t s) {
    return static_cast<uint64_t>(std::llabs(target - CurSteps.Z) * 1000 / std::max<int64_t>(s, 1));
}

constexpr uint64_t kBeyondMoveMs = 10000;

// The search down to the lower travel limit, ended by the CAL input.
bool Search(int64_t s) {
    if (!ArmCal(Glob.IndepZInCalPol != 0)) return false;
    if (!SendSpeed(s)) return false;
    ShowIndepZDown();
    const int64_t target = IndepZSteps(-Glob.IndepZLimit);
    const uint64_t ms = MoveMs(target, s);
    IntrPending = false;
    return StartMoveZ(target) && WaitEmulMoveEnd("Sys:IndepZ axis On (search)", ms + kBeyondMoveMs);
}

// Up until the CAL input goes away, by the pierce height at most.
bool Retreat(int64_t s) {
    if (!Ip1("D")) return false;
    // The axes stop over their ramp after the interrupt; the unit takes the
    // new masks and the next move once they stand.
    if (!ReadZ() || !ArmCal(Glob.IndepZInCalPol == 0)) return false;
    ShowIndepZUp();
    const int64_t target = CurSteps.Z + IndepZSteps(Glob.IndepZCalRetract);
    const uint64_t ms = MoveMs(target, s);
    IntrPending = false;
    return StartMoveZ(target) && WaitEmulMoveEnd("Err:IndepZ axis On (retreat)", ms + kBeyondMoveMs);
}

// From where the signal went away up by the pierce height, at traverse speed
// with the normal masks.
bool ToPierceHeight(int64_t retreatTarget) {
    if (!Ip1("D") || !ReadZ()) return false;
    if (!SendSpeed(EmulSpeed(Glob.IndepZVMax)) || !InitInterruptMasksIp1() || Halted) return false;
    if (retreatTarget > CurSteps.Z)
        ShowIndepZUp();
    else
        ShowIndepZDown();
    const int64_t target = CurSteps.Z + IndepZSteps(Glob.IndepZCalRetract);
    if (target < TruncFloat(-Glob.IndepZLimit * Glob.IndepZKrNaMm)) {
        Log.AddSysLog("Err:IndepZ axis On vector under lim", 6146);
        return false;
    }
    IntrPending = false;
    if (!StartMoveZ(target)) return false;
    SendMoveIp1('L');
    if (IntrPending) {
        Log.AddSysLog("Err:IndepZ axis On (retract to torch on) FAILED", 6147);
        return false;
    }
    return !Halted;
}

bool StartSteps() {
    if (CalActive() || Halted) {
        if (!Halted) {
            Log.AddSysLog("Err:IndepZ axis Cal.OK active", 6144);
            ShowMsg(Msg(291), MkError, MbOk);
        }
        return false;
    }
    if (!ReadZ() || !InitInterruptMasksIp1() || !Ip1("D")) return false;
    LastBValue = 100;
    if (!Ip1("B100")) return false;
    const int64_t s = EmulSpeed(Glob.IndepZVCal);
    if (!Search(s) || !Retreat(s)) return false;
    return ToPierceHeight(DestSteps.Z);
}

}  // namespace

bool WaitEmulMoveEnd(const std::string& phaseText, uint64_t boundMs) {
    IntrPending = false;
    Log.AddComLog(" [MAIN] ;=== zacatek wait to move ===");
    const std::string ip(1, Glob.IpAdr);
    const uint64_t period = Glob.IndepZInPeriod > 0 ? static_cast<uint64_t>(Glob.IndepZInPeriod) : 1;
    const uint64_t start = GetTickCount64ms();
    uint64_t lastPoll = start;
    while (!IntrPending) {
        const uint64_t now = GetTickCount64ms();
        if (now - lastPoll >= period) {
            lastPoll = now;
            PollPositionIp1();
            if (Halted) return false;
            if (UiMode == UiConfigDialog) Op().Show(Display::IndepZPosition, FormatFixed3(CurPosMm.Z) + " mm");
            RecordIndepZSample();
        }
        // The stop serves the halt: a busy answer is asked again whatever
        // the halt request says, or the axis would run on to the travel's end.
        const BusyResendRules serving{nullptr, false, false, true};
        if (HaltRequest || StopButtonPressed()) {
            Log.AddSysLog("Err:" + phaseText + " HALTed", 6142);
            SendUntilTaken(SendCommand, ip + "H", serving);
            SendUntilTaken(SendCommand, ip + "D", serving);
            return false;
        }
        if (Halted) return false;
        if (now - start > boundMs) {
            Log.AddSysLog("Err:" + phaseText + " timeouted");
            SendUntilTaken(SendCommand, ip + "H", serving);
            Halted = true;
            return false;
        }
        // A busy answer is the unit's "ask again", not the end of the wait.
        if (SendReadIp1(ip + "SR6") != 0) return false;
        const unsigned sr6 = Sr6Register(LastAnswer);
        // The interrupt may come with the answer's status as well as in bit 7.
        IntrPending = IntrPending || (sr6 & 0x80) != 0;
        if (!IntrPending && (sr6 & 0x40) == 0) {
            Log.AddSysLog("Err:" + phaseText + " FAILED, limit reached", 6143);
            ShowMsg(Msg(298), MkError, MbOk);
            return false;
        }
        ProcessMessages();
        if (!IntrPending) SleepMs(1);
    }
    IndepZTorchOn = true;
    Log.AddComLog(" [MAIN] ;=== konec Wait to move ===");
    return true;
}

bool IndepZStartEmul() {
    if (IndepZTorchOn) return true;
    IndepZAtCutHeight = false;
    ComLog("zacatek IndepZAxis start (emul)");
    Log.AddSysLog("Sys:IndepZ axis CAL Start (emul)");
    SetStateHeightControl();
    if (StartSteps()) {
        ShowIndepZOk();
        PollPositionIp1();
        ComLog(" konec IndepZAxis start (emul)");
        return true;
    }
    ComLog("Error IndepZAxis start (emul)");
    Log.AddSysLog("Err:IndepZAxis On (emul) FAILED", 6148);
    ShowMsg(Msg(172), MkError, MbOk);
    // Height control is not engaged: a later start must engage it, never
    // report success without it.
    IndepZTorchOn = false;
    ClearStateHeightControl();
    return false;
}

bool IndepZLowerEmul() {
    const int64_t s = std::min<int64_t>(IndepZSpeedValue(Glob.IndepZVMax), Glob.MaxSpeedValue);
    SendIp1("V" + std::to_string(s));
    if (Halted) return false;
    LastSpeedValue = static_cast<int32_t>(s);
    // Mode 1 arms the unit's own masks here; in mode 0 Ip1's masks are the
    // ones that matter, and sending them once is enough.
    InitInterruptMasksIp1();
    if (Halted || !ReadZ()) return false;
    // The head stands at the pierce height above where the CAL signal went
    // away; the cut height is measured from there too.
    IntrPending = false;
    // From here on the descent may run: it is never sent again.
    IndepZAtCutHeight = true;
    if (!MoveZ(CurSteps.Z - IndepZSteps(Glob.IndepZCalRetract) + IndepZSteps(Glob.IndepZCutHeightEmul))) return false;
    SendMoveIp1('L');
    if (IntrPending) {
        Log.AddSysLog("Err:IndepZAxis On (down to cut height) interupt", 6140);
        return false;
    }
    return !Halted;
}

void IndepZStopEmul(bool force) {
    ComLog("zacatek IndepZAxis stop (emul)");
    Log.AddSysLog("Sys:IndepZ axis End (emul)");
    InitInterruptMasksIp1();
    bool ok = ReadZ();
    ShowIndepZUp();
    const int64_t s = EmulSpeed(Glob.IndepZVMax);
    if (ok) {
        Ip1("XA");
        Ip1("XM100");
        SendIp1("V" + std::to_string(s));
        ok = !Halted;
    }
    if (ok) {
        LastSpeedValue = static_cast<int32_t>(s);
        const bool toTop = force || !Glob.IndepZUseRapidHeight;
        const int64_t target =
            toTop ? 0
                  : CurSteps.Z - IndepZSteps(Glob.IndepZCutHeightEmul) + IndepZSteps(Glob.IndepZRapidHeight);
        ok = MoveZ(target);
        if (ok) SendMoveIp1('L');
        ok = ok && !Halted;
    }
    IndepZTorchOn = false;
    if (!ok) {
        HaltRequest = true;
        Log.AddSysLog("Sys:Flag HALT");
        return;
    }
    Log.AddSysLog("Sys:IndepZ axis End (emul)");
    ComLog("konec IndepZAxis stop (emul)");
    ClearStateHeightControl();
}

}  // namespace tolvex
