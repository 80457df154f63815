/*
 * Holds the state that the sends share, and the latch that keeps the first given-up command until
 * it is cleared, while a separate count goes on rising.
 */
#include "comm/link/ComStats.h"
#include "comm/link/LinkState.h"

#include "comm/link/ComResult.h"
#include "config/Glob.h"

namespace tolvex {

TComStats ComStats;
bool LinkOpen = false;
bool LinkLost = false;
std::string LastAnswer;
uint8_t CmdIndex = 0;
bool IntrPending = false;
bool IntrPendingIp2 = false;
bool IntrPendingIp3 = false;
int LinkSendDepth = 0;
int LinkWaitDepth = 0;
bool Halted = false;
bool HaltRequest = false;
int HaltEndsRetries = 0;
bool AutoRunActive = false;
uint8_t ComErrReport = 0;
uint8_t LogComErrors = 0;

namespace {

TGiveUp giveUp;
uint32_t giveUpCount = 0;

}  // namespace

bool GiveUpLatched() { return giveUp.latched; }

const TGiveUp& GivenUp() { return giveUp; }

uint32_t GiveUpCount() { return giveUpCount; }

void LatchGiveUp(const std::string& command, uint8_t code) {
    // Counted before the latch is tested, so a later give-up still shows in the count while the
    // first one holds the latch.
    ++giveUpCount;
    // The first give-up is the cause: what failed after it may be its consequence.
    if (giveUp.latched) return;
    giveUp = {true, command, code};
}

void ClearGiveUp() { giveUp = TGiveUp{}; }

bool FateUnknownCode(uint8_t code) {
    return code == ComBusy || code == ComUnreadable || code == ComNoAnswer || code == ComBadChecksum;
}

// Any number other than 1 and 2 selects channel 3.
char ChannelAddress(int ip) { return ip == 1 ? Glob.IpAdr : ip == 2 ? Glob.Ip2Adr : Glob.Ip3Adr; }

bool& ChannelInterruptFlag(int ip) { return ip == 1 ? IntrPending : ip == 2 ? IntrPendingIp2 : IntrPendingIp3; }

void RaiseFromRetrieved(bool& flag, int retrieved) {
    // A retrieved 9 (8 + 1) raises the flag; a 1 leaves it as it was.
    if ((retrieved & 8) != 0) flag = true;
}

}  // namespace tolvex
