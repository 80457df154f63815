#pragma once
#include <cstdint>
#include <string>

#include "comm/link/FoundUnits.h"

namespace tolvex {

// The table of the units found, HwList, is the link's (comm/link/FoundUnits.h).

// The roles a unit is found in, in query order: 0 the main interpolator
// (IpAdr, also CntAdr), 1 Ip2Adr, 2 Ip3Adr, 3..5 FrekvAdr..Frekv3Adr,
// 6..8 DIo1Adr..DIo3Adr, 9..11 AIo1Adr..AIo3Adr, 12 IndepZPosAdr,
// 13 IndepZHgtAdr.
constexpr int HwRoleCount = 14;
constexpr uint8_t HwNoRole = 255;
// The configured address of a role.
char HwRoleAddress(int role);

// The position the hot-plug watch checks next (0..14).
extern uint8_t HwPollIndex;

// Logs "Sys:Init HwList"; every entry empty, the watch back at position 0.
void InitHwList();
// The first entry whose type is the role; 10 (the empty one) when none.
int FindHwEntryByRole(int role);
// Asks one address for its identity ("?" within 100 ms) and enters the unit
// in the role; an address that is no digit, no answer or an echo change
// nothing. A unit that answers, but not clearly, is entered with the
// identity the list had for it (none when it had another unit there).
void QueryHwUnit(char address, int role);
// InitHwList, then QueryHwUnit for every role whose unit is fitted.
void QueryHwList();
// QueryHwList, WriteHwList, then the configuration file in use gets the
// addresses found (WriteHwAddressesToCfg).
void InstallHw();

// Run-time state of the list and the watch back to the start.
void ResetHwState();

}  // namespace tolvex
