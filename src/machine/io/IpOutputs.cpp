#include "machine/io/IpOutputs.h"

#include <array>
#include <cmath>

#include "base/AppState.h"
#include "base/BitHelpers.h"
#include "base/DelphiDate.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "comm/link/ComResult.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "lang/NamedTexts.h"
#include "machine/BusyResend.h"
#include "machine/moves/Dwell.h"
#include "machine/io/LaserOkSignal.h"
#include "machine/MachineFlags.h"
#include "machine/io/OutputProtocol.h"
#include "machine/OutputStates.h"
#include "stats/StateTags.h"
#include "stats/StatsRecord.h"

namespace tolvex {

std::deque<std::string> MpgPendingCommands;

void QueueMpgCommand(const std::string& command) { MpgPendingCommands.push_back(command); }

uint8_t OwedOffIp1 = 0;

void BookOutputsOff(uint8_t before, uint8_t after, bool taken) {
    if (taken) OwedOffIp1 = static_cast<uint8_t>(OwedOffIp1 & ~(after & kWorkingOutputsIp1));
    else OwedOffIp1 = static_cast<uint8_t>(OwedOffIp1 | (after & ~before & kWorkingOutputsIp1));
}

uint8_t SendOutputCommand(uint8_t (*send)(const std::string&), const std::string& command, uint8_t before,
                          uint8_t after) {
    // A halt request does not end a byte that switches off: the unit took
    // nothing, and the halt's own clean-up depends on the byte (a spindle or
    // a laser switched off) having reached the unit; the bound still ends a
    // unit kept busy. One that switches a working output on is what the
    // halt stops: it is given up, and the output stays off.
    const bool switchesOn = (before & ~after & kWorkingOutputsIp1) != 0;
    BusyResendRules rules;
    rules.endOnHalt = switchesOn;
    if (InterruptBeingServed()) rules.endOnInterrupt = false;
    const uint8_t r = SendUntilTaken(send, command, rules);
    if (send == SendCommand && !command.empty() && command[0] == Glob.IpAdr) BookOutputsOff(before, after, r == 0);
    // A unit still busy at the bound names no cause of its own: the
    // operation that ends on it names this one.
    if (r == ComBusy && Halted && !LinkFailure.failed)
        NoteLinkFailure(command, ComBusy, command.empty() ? '\0' : command[0], Glob.ComPort, Glob.Baud);
    return r;
}

namespace {

enum class Kind { Laser, Coolant, Airblow, TClamp, MCover, TCover };

// What each output is on the units, in the logs and in the statistics.
struct OutputInfo {
    uint8_t bit;
    const char* logName;  // "Laser" (Ip1), "Laser2" ...: + the unit's number
    const char* onWord;
    const char* offWord;
    const char* offErr;  // the error end of the Ip1 off operation
    int onEvents[2], offEvents[2];
    const std::string* title;
    // The state line's operations of each unit; none for the machine cover.
    std::array<void (*)(), 3> setState;
    std::array<void (*)(), 3> clearState;
    int codeBase;         // code of Ip1, +1 per unit; 0: none
    const char* statKey;  // + the unit's number
    std::array<uint8_t, 3> TOutputStates::*flag;
};

const OutputInfo& Info(Kind k) {
    static const OutputInfo kInfo[] = {
        {0x02, "Laser", "ON", "Off", "(err)", {28, 29}, {30, 31}, &StrOutIntLaserCtrl,
         {SetStateLaser, SetStateLaser2, SetStateLaser3},
         {ClearStateLaser, ClearStateLaser2, ClearStateLaser3}, 4, "Laser",
         &TOutputStates::LaserOn},
        {0x04, "Coolant", "ON", "OFF", "(err)", {20, 21}, {22, 23}, &StrOutIntCoolanCtrl,
         {SetStateCoolant, SetStateCoolant2, SetStateCoolant3},
         {ClearStateCoolant, ClearStateCoolant2, ClearStateCoolant3}, 1, "Chlaz",
         &TOutputStates::CoolantOn},
        {0x08, "Airblow", "ON", "OFF", "(Err)", {24, 25}, {26, 27}, &StrOutIntAirBlowCtrl,
         {SetStateAirBlow, SetStateAirBlow2, SetStateAirBlow3},
         {ClearStateAirBlow, ClearStateAirBlow2, ClearStateAirBlow3}, 7, "Ofuk",
         &TOutputStates::AirblowOn},
        {0x20, "TClamp", "On", "Off", "(err)", {32, 33}, {34, 35}, &StrOutIntTClampCtrl,
         {SetStateToolReleased, SetStateToolReleased2, SetStateToolReleased3},
         {ClearStateToolReleased, ClearStateToolReleased2, ClearStateToolReleased3}, 0, "TClamp",
         &TOutputStates::ToolReleased},
        {0x10, "MCover", "On", "Off", "(err)", {36, 37}, {38, 39}, &StrOutIntMCoverCtrl, {}, {}, 0, "MCover",
         &TOutputStates::MCoverOn},
        {0x40, "TCover", "On", "Off", "(err)", {40, 41}, {42, 43}, &StrOutIntTCoverCtrl,
         {SetStateToolCover, SetStateToolCover2, SetStateToolCover3},
         {ClearStateToolCover, ClearStateToolCover2, ClearStateToolCover3}, 0, "TCover",
         &TOutputStates::TCoverOn},
    };
    return kInfo[static_cast<int>(k)];
}

// "" for Ip1, "2" and "3" for the twins.
std::string Suffix(int unit) { return unit == 0 ? std::string() : std::to_string(unit + 1); }

uint8_t& ImageOf(int unit) { return unit == 0 ? OutputByteIp1 : unit == 1 ? OutputByteIp2 : OutputByteIp3; }

char AddressOf(int unit) { return unit == 0 ? Glob.IpAdr : unit == 1 ? Glob.Ip2Adr : Glob.Ip3Adr; }

// The link gave up on a byte that went out: no answer, or one that could
// not be read. The unit may have taken it. A refusal and a busy answer are
// answers (it took nothing); a link not open sent nothing.
bool FateUnknown(uint8_t result, bool linkWasOpen) {
    return linkWasOpen && (result == ComNoAnswer || result == ComUnreadable || result == ComBadChecksum);
}

// The new image byte to the unit; in hand-wheel mode Ip1's command waits for
// the hand-wheel loop. A refused byte leaves the image at the unit's state;
// `lost` tells one whose fate is unknown.
SwitchResult SwitchBit(int unit, uint8_t bit, bool on, bool* lost = nullptr) {
    uint8_t& image = ImageOf(unit);
    const uint8_t before = image;
    image = on ? static_cast<uint8_t>(image & ~bit) : static_cast<uint8_t>(image | bit);
    const std::string command = std::string(1, AddressOf(unit)) + "O0," + ByteToHex(image);
    if (unit == 0 && UiMode == UiHandWheel) {
        QueueMpgCommand(command);
        return SwitchResult::Stored;
    }
    uint8_t (*send)(const std::string&) = unit == 0 ? SendCommand : unit == 1 ? SendCommandIp2 : SendCommandIp3;
    const bool linkWasOpen = LinkOpen;
    const uint8_t r = SendOutputCommand(send, command, before, image);
    if (r == 0) return SwitchResult::Accepted;
    if (lost) *lost = FateUnknown(r, linkWasOpen);
    image = before;
    return SwitchResult::Refused;
}

double Now() { return static_cast<double>(NowStamp()); }

void Book(Kind k, int unit, bool on) {
    const OutputInfo& o = Info(k);
    const std::string suffix = Suffix(unit);
    (OutputStates.*o.flag)[static_cast<size_t>(unit)] = on;
    if (void (*state)() = (on ? o.setState : o.clearState)[static_cast<size_t>(unit)]) state();
    const double now = Now();
    if (on) {
        if (o.codeBase) LastOutputCode = static_cast<uint8_t>(o.codeBase + unit);
        BookOutputOn(Rstatistic, o.statKey + suffix, now);
    } else {
        BookOutputOff(Rstatistic, o.statKey + suffix, now);
    }
    if (k == Kind::Laser) {
        if (!on) OutputStates.LaserDwell[static_cast<size_t>(unit)] = 0;
        if (unit == 0) Op().Show(Display::TorchOn, on ? "1" : "0");
    } else if (k == Kind::Coolant) {
        if (!on) OutputStates.CoolantDwell[static_cast<size_t>(unit)] = 0;
        if (unit == 0) CoolantOnTime = on ? now : 0;
    } else if (k == Kind::Airblow) {
        if (!on) OutputStates.AirblowDwell[static_cast<size_t>(unit)] = 0;
        if (unit == 0) AirblowOnTime = on ? now : 0;
    }
}

const TROutputDelay* DelayOf(Kind k, int unit) {
    const size_t u = static_cast<size_t>(unit);
    switch (k) {
        case Kind::Laser: return &Glob.Laser[u];
        case Kind::Coolant: return &Glob.Coolant[u];
        case Kind::Airblow: return &Glob.Airblow[u];
        default: return nullptr;
    }
}

int32_t DelayMs(const TROutputDelay& d) { return static_cast<int32_t>(TruncFloat(static_cast<long double>(d.StartDwell) * 1000)); }

// The start delay of an output switched on with `wait`: the laser always,
// coolant and air blow with start-dwell type 0 (other types wait at the next
// feed start). False when the dwell was interrupted.
bool StartDelay(Kind k, int unit, bool wait) {
    const TROutputDelay* d = DelayOf(k, unit);
    if (!d || !wait) return true;
    if (k != Kind::Laser && d->StartDwellType != 0) return true;
    return Dwell(DelayMs(*d), true);
}

bool SpindleTurning() {
    return OutputStates.SpindleOn || OutputStates.SpindleOnAux[0] || OutputStates.SpindleOnAux[1];
}

std::string Text(Kind k, int unit, bool on, const char* end) {
    const OutputInfo& o = Info(k);
    return std::string("Sys:Output=") + o.logName + Suffix(unit) + " " + (on ? o.onWord : o.offWord) + end;
}

// An output of Ip1 with its events.
bool SwitchIp1(Kind k, bool on, bool wait) {
    const OutputInfo& o = Info(k);
    if ((OutputStates.*o.flag)[0] == on) return true;
    if (k == Kind::TClamp && on && SpindleTurning()) {
        Log.AddSysLog("Err:Tool release FAILED, spindle is up", 0);
        return false;
    }
    Log.AddSysLog(Text(k, 0, on, " Start"), 0);
    OutputChange c;
    c.before = on ? o.onEvents[0] : o.offEvents[0];
    c.after = on ? o.onEvents[1] : o.offEvents[1];
    c.title = o.title;
    c.endText = Text(k, 0, on, " End");
    c.errText = Text(k, 0, on, on ? " End (err)" : (std::string(" End ") + o.offErr).c_str());
    bool lost = false;
    c.switchOutput = [&] { return SwitchBit(0, o.bit, on, &lost); };
    c.book = [&] { Book(k, 0, on); };
    c.stillSet = [&] { return (OutputStates.*o.flag)[0] == on; };
    if (on) {
        c.delay = [&](bool beforeIgnored) {
            if (k == Kind::Laser && Glob.IndepZUse && !beforeIgnored && !WaitLaserOkSignal()) {
                // The torch is not ready: switched off again, not left burning.
                if (SwitchBit(0, o.bit, false) == SwitchResult::Refused) Halted = true;
                else Book(k, 0, false);
                return DelayOutcome::FailsBefore;
            }
            if (StartDelay(k, 0, wait)) return DelayOutcome::Ran;
            Log.AddSysLog(Text(k, 0, true, " End (Intr)"), 0);
            return DelayOutcome::Interrupted;
        };
    }
    const OutputChangeResult r = RunOutputChange(c);
    if (on && lost && !(OutputStates.*o.flag)[0]) {
        // The byte that switches it on may have reached the unit (a lit
        // torch, a released clamp): it is booked on, so that every way out
        // sends the switch-off, and it is never sent again from here.
        Log.AddSysLog(Text(k, 0, true, " lost, taken as on"), 0);
        Book(k, 0, true);
    }
    return r.end == OutputChangeEnd::Done ? true : r.accepted;
}

// A twin of Ip2 or Ip3: the bit only.
bool SwitchTwin(Kind k, int unit, bool on, bool wait) {
    const OutputInfo& o = Info(k);
    if ((OutputStates.*o.flag)[static_cast<size_t>(unit)] == on) return true;
    if (k == Kind::TClamp && on && SpindleTurning()) {
        Log.AddSysLog("Err:Tool release FAILED, spindle is up", 0);
        return false;
    }
    Log.AddSysLog(Text(k, unit, on, ""), 0);
    if (SwitchBit(unit, o.bit, on) != SwitchResult::Accepted) return false;
    Book(k, unit, on);
    if (on && !StartDelay(k, unit, wait)) Log.AddSysLog(Text(k, unit, true, " End (Intr)"), 0);
    return true;
}

}  // namespace

bool SetLaserOn(bool wait) { return SwitchIp1(Kind::Laser, true, wait); }
bool SetLaserOff() { return SwitchIp1(Kind::Laser, false, false); }
bool SetCoolantOn(bool wait) { return SwitchIp1(Kind::Coolant, true, wait); }
bool SetCoolantOff() { return SwitchIp1(Kind::Coolant, false, false); }
bool SetAirblowOn(bool wait) { return SwitchIp1(Kind::Airblow, true, wait); }
bool SetAirblowOff() { return SwitchIp1(Kind::Airblow, false, false); }
bool SetTClampOn() { return SwitchIp1(Kind::TClamp, true, false); }
bool SetTClampOff() { return SwitchIp1(Kind::TClamp, false, false); }
bool SetMCoverOn() { return SwitchIp1(Kind::MCover, true, false); }
bool SetMCoverOff() { return SwitchIp1(Kind::MCover, false, false); }
bool SetTCoverOn() { return SwitchIp1(Kind::TCover, true, false); }
bool SetTCoverOff() { return SwitchIp1(Kind::TCover, false, false); }

bool SetLaser2On(bool wait) { return SwitchTwin(Kind::Laser, 1, true, wait); }
bool SetLaser2Off() { return SwitchTwin(Kind::Laser, 1, false, false); }
bool SetLaser3On(bool wait) { return SwitchTwin(Kind::Laser, 2, true, wait); }
bool SetLaser3Off() { return SwitchTwin(Kind::Laser, 2, false, false); }
bool SetCoolant2On(bool wait) { return SwitchTwin(Kind::Coolant, 1, true, wait); }
bool SetCoolant2Off() { return SwitchTwin(Kind::Coolant, 1, false, false); }
bool SetCoolant3On(bool wait) { return SwitchTwin(Kind::Coolant, 2, true, wait); }
bool SetCoolant3Off() { return SwitchTwin(Kind::Coolant, 2, false, false); }
bool SetAirblow2On(bool wait) { return SwitchTwin(Kind::Airblow, 1, true, wait); }
bool SetAirblow2Off() { return SwitchTwin(Kind::Airblow, 1, false, false); }
bool SetAirblow3On(bool wait) { return SwitchTwin(Kind::Airblow, 2, true, wait); }
bool SetAirblow3Off() { return SwitchTwin(Kind::Airblow, 2, false, false); }
bool SetTClamp2On() { return SwitchTwin(Kind::TClamp, 1, true, false); }
bool SetTClamp2Off() { return SwitchTwin(Kind::TClamp, 1, false, false); }
bool SetTClamp3On() { return SwitchTwin(Kind::TClamp, 2, true, false); }
bool SetTClamp3Off() { return SwitchTwin(Kind::TClamp, 2, false, false); }
bool SetMCover2On() { return SwitchTwin(Kind::MCover, 1, true, false); }
bool SetMCover2Off() { return SwitchTwin(Kind::MCover, 1, false, false); }
bool SetMCover3On() { return SwitchTwin(Kind::MCover, 2, true, false); }
bool SetMCover3Off() { return SwitchTwin(Kind::MCover, 2, false, false); }
bool SetTCover2On() { return SwitchTwin(Kind::TCover, 1, true, false); }
bool SetTCover2Off() { return SwitchTwin(Kind::TCover, 1, false, false); }
bool SetTCover3On() { return SwitchTwin(Kind::TCover, 2, true, false); }
bool SetTCover3Off() { return SwitchTwin(Kind::TCover, 2, false, false); }

}  // namespace tolvex
