/*
 * Sets the rate the main unit starts with: the divisor is computed from the baud rate, written as
 * two hex digits to each EEPROM address in turn, and put into use by a restart. Addresses that
 * hold magazine state are skipped.
 */
#include "comm/checks/BaudDivisor.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "base/BitHelpers.h"
#include "base/Log.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "comm/link/ComResult.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"

namespace tolvex {
namespace {

constexpr int32_t BaseRate = 115200;
constexpr int RestartWaitMs = 100;

// The EEPROM address of a magazine setting (hex text, empty = not used).
bool IsAddress(const std::string& setting, unsigned address) {
    const std::string text = Trim(setting);
    if (text.empty()) return false;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 16);
    // The whole text must be hexadecimal: "FE" matches 0xFE, but "FE;" stops early and matches
    // nothing.
    return *end == '\0' && value == address;
}

bool HoldsMagazineState(unsigned address) {
    return IsAddress(Glob.AtcWIndexAdr, address) || IsAddress(Glob.AtcTnumAdr, address);
}

}  // namespace

// Integer division: 19200 gives 6. The test also avoids dividing by zero.
uint8_t BaudDivisor(int32_t baud) { return baud > 0 ? static_cast<uint8_t>((BaseRate / baud) & 0xFF) : 0; }

bool SetUnitBaudDivisor(int32_t baud) {
    const std::string ip(1, Glob.IpAdr);
    const std::string divisor = ByteToHex(BaudDivisor(baud));
    std::vector<unsigned> addresses;
    for (unsigned a = 0xB0; a <= 0xBF; ++a) addresses.push_back(a);
    addresses.push_back(0xFE);
    for (unsigned a : addresses) {
        const std::string aa = ByteToHex(static_cast<uint8_t>(a));
        if (HoldsMagazineState(a)) {
            Log.AddSysLog("Sys:Set baud: EEPROM " + aa + " kept (tool magazine)");
            continue;
        }
        // Leaving here also skips the restart below, so the unit is not restarted on a partly
        // written divisor.
        if (SendCommand(ip + "EW" + aa + "," + divisor) != ComAccepted) return false;
    }
    // The unit restarts at the new rate, so its answer is not to be had.
    SendCommand(ip + "J");
    DelayWithMessages(RestartWaitMs);
    return true;
}

}  // namespace tolvex
