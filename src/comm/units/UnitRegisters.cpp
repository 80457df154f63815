#include "comm/units/UnitRegisters.h"

#include <charconv>
#include <string>

#include "base/BitHelpers.h"
#include "comm/link/ComResult.h"
#include "comm/link/LinkState.h"
#include "comm/link/RawLines.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"

namespace tolvex {
namespace {

// The answer less its status and comma, read as a hex number.
bool AnswerHex(const std::string& answer, uint32_t& value) {
    if (answer.size() <= 2) return false;
    const char* first = answer.data() + 2;
    const char* last = answer.data() + answer.size();
    auto [end, ec] = std::from_chars(first, last, value, 16);
    return ec == std::errc() && end == last;
}

std::string Command(const char* verb, uint8_t address) { return std::string(1, Glob.IpAdr) + verb + ByteToHex(address); }

// The value of n register bytes from `address` on, 0 when a read fails.
uint32_t ReadRegisterBytes(uint8_t address, int n) {
    uint32_t value = 0;
    for (int i = 0; i < n; ++i) {
        SendCommand(Command("#R", static_cast<uint8_t>(address + i)));
        if (Halted) return 0;
        uint32_t read = 0;
        if (!AnswerHex(LastAnswer, read)) return 0;
        uint32_t byte = read & 0xFF;
        // An erased register cell reads FF; the units keep 1 there.
        if (byte == 0xFF) byte = 1;
        value |= byte << (8 * i);
    }
    return value;
}

}  // namespace

float ReadRegister24f(uint8_t address) { return static_cast<float>(ReadRegisterBytes(address, 3) / 1000.0); }

int32_t ReadRegister24(uint8_t address) { return static_cast<int32_t>(ReadRegisterBytes(address, 3)); }

int32_t ReadRegister32(uint8_t address) { return static_cast<int32_t>(ReadRegisterBytes(address, 4)); }

void WriteRegister24(uint8_t address, int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 3; ++i) {
        const uint8_t byte = static_cast<uint8_t>(bits >> (8 * i));
        // The unit answers "#W" too; that answer must not be read as the
        // answer of the next command, so it is waited for and dropped.
        RawWriteDrained(Command("#W", static_cast<uint8_t>(address + i)) + "," + ByteToHex(byte), Glob.TimeoutCmd);
    }
}

void WriteRegister24Cfg(uint8_t address, int32_t value) { WriteRegister24(address, value); }

uint8_t ReadEepromByte(const std::string& address, std::optional<uint8_t>& value, EepromSend send) {
    value.reset();
    const uint8_t result = send(std::string(1, Glob.IpAdr) + "ER" + address);
    if (result != ComAccepted) return result;
    uint32_t read = 0;
    if (AnswerHex(LastAnswer, read) && read <= 0xFF) value = static_cast<uint8_t>(read);
    return ComAccepted;
}

uint8_t WriteEepromByte(const std::string& address, uint8_t value, EepromSend send) {
    return send(std::string(1, Glob.IpAdr) + "EW" + address + "," + ByteToHex(value));
}

}  // namespace tolvex
