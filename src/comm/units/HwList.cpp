#include "comm/units/HwList.h"

#include <algorithm>
#include <iterator>

#include "base/Log.h"
#include "base/StartVars.h"
#include "comm/units/DeviceDetect.h"
#include "comm/units/HwCfgAddresses.h"
#include "comm/units/HwListFile.h"
#include "comm/units/HwWatch.h"
#include "comm/link/RawLines.h"
#include "config/Glob.h"

namespace tolvex {

uint8_t HwPollIndex = 0;

namespace {

// A unit's answer to "?" comes within this time or not at all.
constexpr int kQueryTimeoutMs = 100;

bool IsDigitAddress(char address) { return address >= '0' && address <= '9'; }

// Asks the unit at `address` who it is and enters it in the role. A unit
// that answers but not clearly (an error, a damaged line) is there all the
// same: it keeps its address and the identity `known` has for it, so that
// nothing is switched off for an answer that is none.
void Enter(char address, int role, const RDetectHWItem& known) {
    std::string answer;
    const RawReply reply = RawAsk(std::string(1, address) + "?", kQueryTimeoutMs, answer);
    if (reply == RawReply::None || reply == RawReply::NotUnit) return;
    RDetectHWItem& e = HwList[address - '0'];
    if (reply == RawReply::Clear) e.identity = answer.size() > 2 ? answer.substr(2) : std::string();
    else e.identity = known.address == address ? known.identity : std::string();
    e.address = address;
    e.type = static_cast<uint8_t>(role);
}

}  // namespace

char HwRoleAddress(int role) {
    switch (role) {
        case 0: return Glob.IpAdr;
        case 1: return Glob.Ip2Adr;
        case 2: return Glob.Ip3Adr;
        case 3: return Glob.FrekvAdr;
        case 4: return Glob.Frekv2Adr;
        case 5: return Glob.Frekv3Adr;
        case 6: return Glob.DIo1Adr;
        case 7: return Glob.DIo2Adr;
        case 8: return Glob.DIo3Adr;
        case 9: return Glob.AIo1Adr;
        case 10: return Glob.AIo2Adr;
        case 11: return Glob.AIo3Adr;
        case 12: return Glob.IndepZPosAdr;
        case 13: return Glob.IndepZHgtAdr;
        default: return 'N';
    }
}

void InitHwList() {
    Log.AddSysLog("Sys:Init HwList");
    HwPollIndex = 0;
    for (RDetectHWItem& e : HwList) e = RDetectHWItem{};
}

int FindHwEntryByRole(int role) {
    for (int i = 0; i < HwListSize; ++i)
        if (HwList[i].type == role) return i;
    return HwListSize - 1;
}

void QueryHwUnit(char address, int role) {
    // Only the digit addresses have an entry; a letter is never asked.
    if (!IsDigitAddress(address)) return;
    Enter(address, role, RDetectHWItem(HwList[address - '0']));
}

void QueryHwList() {
    // What the list knew (the file of the last run) stands for a unit whose
    // answer tells nothing now.
    RDetectHWItem known[HwListSize];
    std::copy(std::begin(HwList), std::end(HwList), std::begin(known));
    InitHwList();
    for (int role = 0; role < HwRoleCount; ++role) {
        const char a = HwRoleAddress(role);
        if (IsDigitAddress(a)) Enter(a, role, known[a - '0']);
    }
}

void InstallHw() {
    QueryHwList();
    WriteHwList();
    WriteHwAddressesToCfg(StartVars.CfgPath + StartVars.CfgName);
}

void ResetHwState() {
    for (RDetectHWItem& e : HwList) e = RDetectHWItem{};
    HwPollIndex = 0;
    AccessoryDetectFeature = false;
    ResetHwWatch();
}

}  // namespace tolvex
