/*
 * Turns the per-axis settings in Glob.Ykc33 into register values and sends them to the stepper
 * drivers as text lines. The version text decides whether anything is sent. Each axis letter is
 * then mapped to its settings index, the two setting-dependent words are packed, and the registers
 * go out in table order. Nothing is read back, so the code relies on the pause after each line.
 */
#include "comm/checks/Ykc33Drivers.h"

#include <cstdint>

#include "base/BitHelpers.h"
#include "comm/link/LinkGuard.h"
#include "comm/link/RawLines.h"
#include "comm/link/Transports.h"
#include "config/Glob.h"
#include "platform/Clock.h"

namespace tolvex {
namespace {

// The driver takes a line's register write before the next line may come.
constexpr uint32_t DriverLinePauseMs = 5;

int AxisIndex(char axis) {
    switch (axis) {
        case 'X': return 0;
        case 'Y': return 1;
        case 'Z': return 2;
        case 'A': return 3;
        default: return -1;
    }
}

// Masking before the shift keeps an oversized value inside its field: 40 in 5 bits becomes 8. The
// width must stay below 32, or the shift is undefined.
uint32_t Field(uint32_t value, unsigned firstBit, unsigned width) {
    return (value & ((1u << width) - 1)) << firstBit;
}

void WordText(uint32_t word, std::string& text) { IntToBinText(static_cast<int32_t>(word), 31, text); }

std::string WordHex(const std::string& bits) {
    std::string hex;
    BinTextToHexText(bits, hex);
    return hex;
}

// The inner block ends the guard before the pause; a refused line is not written, yet its pause is
// still taken.
void WriteDriverLine(char axis, const char* command, const char* reg, const std::string& hex) {
    const std::string line = std::string(1, Glob.IpAdr) + "M" + axis + command + reg + "," + hex;
    {
        const LinkSendGuard guard(line);
        if (!guard.Refused()) ComWriteUncounted(RawWireLine(line));
    }
    SleepMs(DriverLinePauseMs);
}

}  // namespace

void BuildDriverWordA(char axis, std::string& text) {
    text.clear();
    const int a = AxisIndex(axis);
    if (a < 0) return;
    // The fixed fields add up to 0x10FC81F1; a MicroStep of 4 makes it 0x14FC81F1.
    const uint32_t word = Field(1, 0, 4) | Field(7, 4, 3) | Field(3, 7, 4) | Field(1, 15, 2) | Field(3, 18, 2) |
                          Field(15, 20, 4) | Field(Glob.Ykc33[a].MicroStep, 24, 4) | Field(1, 28, 1);
    WordText(word, text);
}

void BuildDriverWordB(char axis, std::string& text) {
    text.clear();
    const int a = AxisIndex(axis);
    if (a < 0) return;
    const TYkc33Axis& s = Glob.Ykc33[a];
    // StandCurrent 8, RunCurrent 16 and Byte4 6 pack to 0x00061008.
    WordText(Field(s.StandCurrent, 0, 5) | Field(s.RunCurrent, 8, 5) | Field(s.Byte4, 16, 4), text);
}

void ProgramAxisDriver(char axis) {
    const int a = AxisIndex(axis);
    if (a < 0) return;
    std::string wordA, wordB;
    BuildDriverWordA(axis, wordA);
    BuildDriverWordB(axis, wordB);
    const struct {
        const char* reg;
        std::string hex;
    } registers[] = {
        {"00", Glob.Ykc33[a].Dir ? "000000F8" : "000000E8"},
        {"09", "00010A0A"},
        {"6C", WordHex(wordA)},
        {"10", WordHex(wordB)},
        {"11", "00000004"},
        {"13", "00000064"},
        {"14", "00000000"},
        {"15", "00000010"},
        {"6D", "003F8E6A"},
        {"70", "01CC1D1F"},
    };
    // Both writes of one register go out before the next register; the pauses alone come to 100 ms
    // per axis.
    for (const auto& r : registers) {
        WriteDriverLine(axis, "EW", r.reg, r.hex);
        WriteDriverLine(axis, "IW", r.reg, r.hex);
    }
}

void ProgramDriversIfYkc33(const std::string& versionText) {
    if (versionText.find("IP33") == std::string::npos && versionText.find("IP43") == std::string::npos) return;
    for (char axis : {'X', 'Y', 'Z', 'A'}) ProgramAxisDriver(axis);
}

}  // namespace tolvex
