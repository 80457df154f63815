#include "machine/io/OwedOutputs.h"

#include "base/BitHelpers.h"
#include "base/Log.h"
#include "base/MsgBoxSeam.h"
#include "base/MsgTable.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "machine/OutputStates.h"
#include "machine/SpindleSeam.h"
#include "machine/io/IpOutputs.h"

namespace tolvex {


namespace {

// The bits told (those paid since drop out when next looked at).
uint8_t told = 0;

constexpr int kMsgOutputsLeftOn = 572;  // they go off once the unit answers again

struct Owed {
    uint8_t bit;
    int nameMsg;
    bool (*off)();
};

bool SpindleOff() { return SpindleControl(tolvex::SpindleOff, 0); }

constexpr Owed kOwed[] = {
    {0x01, 573, SpindleOff},
    {0x02, 574, SetLaserOff},
    {0x04, 575, SetCoolantOff},
    {0x08, 576, SetAirblowOff},
};

}  // namespace

std::string OwedOutputNames() {
    std::string names;
    for (const Owed& o : kOwed)
        if (OwedOffIp1 & o.bit) names += (names.empty() ? "" : ", ") + Msg(o.nameMsg);
    return names;
}

std::string OwedOutputsToTell() {
    // A bit paid since it was told is told afresh when it is owed again.
    told = static_cast<uint8_t>(told & OwedOffIp1);
    if ((OwedOffIp1 & ~told) == 0) return {};
    told = static_cast<uint8_t>(told | OwedOffIp1);
    const std::string names = OwedOutputNames();
    Log.AddSysLog("Err:Outputs left on: " + names, 0);
    return Msg(kMsgOutputsLeftOn) + "\r\n" + names;
}

bool TellOwedOutputs() {
    const std::string lines = OwedOutputsToTell();
    if (lines.empty()) return false;
    ShowMsg(lines, MkError, MbOk);
    return true;
}

void ForgetOwedOutputs() { OwedOffIp1 = told = 0; }

bool SwitchOffOwedOutputs() {
    if (OwedOffIp1 == 0 || !LinkOpen) return OwedOffIp1 == 0;
    Log.AddSysLog("Sys:Outputs left on, switched off: " + OwedOutputNames(), 0);
    const bool halted = Halted;
    for (const Owed& o : kOwed) {
        if ((OwedOffIp1 & o.bit) == 0) continue;
        o.off();
        // Its own operation may find the output already off in the records
        // (booked before the byte was lost): the byte goes out all the same.
        if (OwedOffIp1 & o.bit) {
            const uint8_t before = OutputByteIp1;
            const uint8_t after = static_cast<uint8_t>(before | o.bit);
            if (SendOutputCommand(SendCommand, std::string(1, Glob.IpAdr) + "O0," + ByteToHex(after), before, after) == 0)
                OutputByteIp1 = after;
        }
    }
    Halted = halted;
    return OwedOffIp1 == 0;
}

}  // namespace tolvex
