#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "comm/link/SendCommand.h"

namespace tolvex {

// The main unit's byte-wide registers and EEPROM (addresses 00..FF, two
// upper-case hex digits). Wider values sit in consecutive addresses, lowest
// byte first, the address of byte i being address + i modulo 256; a byte
// that reads FF counts as 1.

// "#R": 0 after the first failed send (Halted) or unreadable byte; nothing
// is logged here, the send reports its own failure.
float ReadRegister24f(uint8_t address);  // the 24-bit value / 1000
int32_t ReadRegister24(uint8_t address);
int32_t ReadRegister32(uint8_t address);  // byte 3 lands in the sign bit

// "#W" of bytes 0..2 of value as raw lines; nothing is reported. The tool
// measurement calls the first, the configuration dialog the second.
void WriteRegister24(uint8_t address, int32_t value);
void WriteRegister24Cfg(uint8_t address, int32_t value);

// "ER" and "EW" of the main unit through SendCommand, the address as the
// configuration writes it (two hex digits): the send's result
// (comm/link/ComResult.h). An accepted read whose answer holds no single hex
// byte leaves `value` empty: the callers take that as a byte that differs
// (the version and hand-wheel checks write theirs) or as no state (the
// magazine), never as a refusal. `send` carries the command (a caller above
// the link gives its busy rule here).
using EepromSend = uint8_t (*)(const std::string&);
uint8_t ReadEepromByte(const std::string& address, std::optional<uint8_t>& value, EepromSend send = SendCommand);
uint8_t WriteEepromByte(const std::string& address, uint8_t value, EepromSend send = SendCommand);

}  // namespace tolvex
