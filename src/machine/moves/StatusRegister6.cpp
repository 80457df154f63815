/*
 * Asks a unit for SR6 and decodes the answer in a strict or a lenient way. ReadSR6Register is
 * strict: ClassifySr6Answer checks the answer first, so a failed read differs from a register of
 * 0. TestSR6Bit6 and ReadSR6Bits are lenient and see a failure as 0.
 */
#include "machine/moves/StatusRegister6.h"

#include <charconv>
#include <cstdint>

#include "base/BitHelpers.h"
#include "comm/link/ComResult.h"
#include "machine/IndepZUnitLink.h"

namespace tolvex {

unsigned Sr6Register(const std::string& answer) {
    // Status and comma are skipped without a check: "0,C0" gives 0xC0. Fewer than three characters
    // leave no digits and give 0.
    const std::string digits = answer.size() > 2 ? answer.substr(2, 2) : std::string();
    unsigned value = 0;
    const char* end = digits.data() + digits.size();
    auto r = std::from_chars(digits.data(), end, value, 16);
    if (digits.empty() || r.ec != std::errc() || r.ptr != end) return 0;
    return value;
}

namespace {

// A busy answer tells nothing of the register: it is asked again.
unsigned ReadSR6(const std::string& address) { return Sr6Register(SendIndepZUntilTaken(address + "SR6")); }

// An accepted status digit (the interrupt bit aside) followed by the register.
bool ReadableSr6Answer(const std::string& answer) {
    if (answer.size() < 4 || answer[1] != ',') return false;
    unsigned status = 0;
    const auto r = std::from_chars(answer.data(), answer.data() + 1, status, 16);
    // Mask 7 drops the interrupt bit, so status 8 passes like 0 while 9 fails.
    if (r.ec != std::errc() || (status & 7) != 0) return false;
    unsigned value = 0;
    const char* end = answer.data() + 4;
    const auto v = std::from_chars(answer.data() + 2, end, value, 16);
    return v.ec == std::errc() && v.ptr == end;
}

}  // namespace

Sr6Answer ClassifySr6Answer(const std::string& answer, unsigned& value) {
    if (ReadableSr6Answer(answer)) {
        // `value` is written on this path only; after Busy or Unreadable it keeps what the caller
        // had in it.
        value = Sr6Register(answer);
        return Sr6Answer::Read;
    }
    const int status = answer.empty() ? -1 : HexDigitValue(answer[0]);
    return status >= 0 && (status & ~8) == ComBusy ? Sr6Answer::Busy : Sr6Answer::Unreadable;
}

bool ReadSR6Register(const std::string& address, unsigned& value) {
    return ClassifySr6Answer(SendIndepZUntilTaken(address + "SR6"), value) == Sr6Answer::Read;
}

bool TestSR6Bit6(const std::string& address) { return (ReadSR6(address) & 0x40) != 0; }

void ReadSR6Bits(const std::string& address, bool& bit7, bool& bit6) {
    // One read serves both bits, so they describe the same moment; two reads could straddle a
    // change.
    const unsigned value = ReadSR6(address);
    bit7 = (value & 0x80) != 0;
    bit6 = (value & 0x40) != 0;
}

}  // namespace tolvex
