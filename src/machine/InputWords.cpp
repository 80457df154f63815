/*
 * Reads the digital inputs of the interpolators, DIO units and independent Z unit as 16-bit words,
 * and the analog inputs as decimal numbers. A word takes two exchanges, one for each byte:
 * ReadWord or ReadInputsIndepZ sends the commands, AnswerByte checks each answer and Word joins
 * them. Selector calls go through ReadSelected, and UnitInputActive compares the word with the
 * unit's level mask. Failure travels through the shared flag Halted, not through a return value,
 * so a 0 counts as a reading only while Halted is clear.
 */
#include "machine/InputWords.h"

#include <charconv>
#include <string>

#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "config/UnitAddress.h"
#include "config/records/DioUnits.h"
#include "machine/BusyResend.h"
#include "machine/IndepZUnitLink.h"
#include "machine/MachineFlags.h"
#include "platform/Clock.h"

namespace tolvex {

namespace {

// The answer less its two leading characters, read in the given base; an
// answer that is no number sets Halted.
int64_t AnswerNumber(const std::string& answer, int base) {
    int64_t value = 0;
    // The size test comes first because substr(2) throws on an answer shorter than two characters.
    // "0,A5" in base 16 leaves "A5" and gives 165.
    const std::string text = answer.size() > 2 ? answer.substr(2) : std::string();
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes a minus sign but no plus, so a decimal "+12" would otherwise count as
    // unreadable.
    if (base == 10 && first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, value, base);
    // The end test refuses trailing characters: "12x" would otherwise pass as 12.
    if (text.empty() || ec != std::errc() || end != last) {
        Halted = true;
        return 0;
    }
    return value;
}

// One input byte: a number beyond a byte is as unreadable as no number at
// all (it would spill into the other byte's inputs), and sets Halted.
int64_t AnswerByte(const std::string& answer) {
    const int64_t value = AnswerNumber(answer, 16);
    // A Halted set before this answer also ends here, even when the number itself was readable.
    if (Halted) return 0;
    if (value < 0 || value > 0xFF) {
        Halted = true;
        return 0;
    }
    return value;
}

// With hi 0x02 and lo 0x81 the word is 2 * 256 + 129 = 0x0281: inputs 0, 7 and 9. The Halted test
// covers a failed high byte, so half a word is never returned.
uint16_t Word(int64_t hi, int64_t lo) {
    if (Halted) return 0;
    return static_cast<uint16_t>(hi * 256 + lo);
}

using Sender = uint8_t (*)(const std::string&);

// Two one-byte input commands: low byte first, then high byte.
uint16_t ReadWord(Sender send, char address, const char* low, const char* high) {
    send(std::string(1, address) + low);
    // The low byte must be taken out before the second send, which puts its own answer into
    // LastAnswer.
    const int64_t lo = AnswerByte(LastAnswer);
    if (Halted) return 0;
    send(std::string(1, address) + high);
    return Word(AnswerByte(LastAnswer), lo);
}

}  // namespace

char DioAddress(int dio) {
    switch (dio) {
        case 1: return Glob.DIo1Adr;
        case 2: return Glob.DIo2Adr;
        case 3: return Glob.DIo3Adr;
        default: return NotUsedMarker();
    }
}

bool DioFitted(int unit) {
    const char a = DioAddress(unit);
    // A zero character, an address that was never set, counts as not fitted too.
    return a != '\0' && a != NotUsedMarker();
}

char AioAddress(int aio) {
    switch (aio) {
        case 1: return Glob.AIo1Adr;
        case 2: return Glob.AIo2Adr;
        case 3: return Glob.AIo3Adr;
        default: return NotUsedMarker();
    }
}

uint16_t ReadInputsIp1() { return ReadWord(SendReadIp1, Glob.CntAdr, "I1", "I2"); }
uint16_t ReadInputsIp1(Sender send) { return ReadWord(send, Glob.CntAdr, "I1", "I2"); }
uint16_t ReadInputsIp2() { return ReadWord(SendReadIp2, Glob.Ip2Adr, "I1", "I2"); }
uint16_t ReadInputsIp3() { return ReadWord(SendReadIp3, Glob.Ip3Adr, "I1", "I2"); }

uint16_t ReadDioInputs(int dio) {
    // Without this test the not-used marker would go out as an address.
    if (dio < 1 || dio > 3) return 0;
    return ReadWord(SendReadIp1, DioAddress(dio), "I0", "I1");
}

uint16_t ReadInputsIndepZ() {
    const std::string address(1, Glob.IndepZPosAdr);
    // The answer is the returned string here, not LastAnswer. The line already carries its
    // address, so it goes through SendIndepZUntilTaken; IndepZExchange would put a second one in
    // front.
    const int64_t lo = AnswerByte(SendIndepZUntilTaken(address + "I1", kReadRules));
    if (Halted) return 0;
    return Word(AnswerByte(SendIndepZUntilTaken(address + "I2", kReadRules)), lo);
}

namespace {

uint16_t ReadSelected(int selector) {
    switch (selector) {
        case SelIp1: return ReadInputsIp1();
        case SelIp2: return ReadInputsIp2();
        case SelIp3: return ReadInputsIp3();
        // The DIO selectors are consecutive, so SelDio2 (4) gives 4 - 3 + 1 = unit 2.
        case SelDio1: case SelDio2: case SelDio3: return ReadDioInputs(selector - SelDio1 + 1);
        case SelIndepZ: return ReadInputsIndepZ();
        default: return 0;
    }
}

}  // namespace

uint16_t ReadUnitInputs(int selector) {
    const char absent = NotUsedMarker();
    switch (selector) {
        case SelIp2: if (Glob.Ip2Adr == absent) return 0; break;
        case SelIp3: if (Glob.Ip3Adr == absent) return 0; break;
        case SelDio1: case SelDio2: case SelDio3:
            if (DioAddress(selector - SelDio1 + 1) == absent) return 0;
            break;
        default: break;
    }
    return ReadSelected(selector);
}

void ReadUnitInputsAndLevels(int selector, uint16_t& inputs, uint16_t& levels) {
    inputs = 0;
    levels = 0;
    // SelIndepZ is refused here as well, since it has no level mask in the switch below.
    if (selector < SelIp1 || selector > SelDio3) return;
    inputs = ReadSelected(selector);
    switch (selector) {
        case SelIp1: levels = Glob.InputLevelMaskIp1; break;
        case SelIp2: levels = Glob.InputLevelMaskIp2; break;
        case SelIp3: levels = Glob.InputLevelMaskIp3; break;
        default: levels = DioUnits[selector - SelDio1 + 1].LevelMask; break;
    }
}

bool UnitInputActive(int selector, int input) {
    if (selector < SelIp1 || selector > SelDio3 || input < 0 || input > 15) return false;
    uint16_t inputs = 0, levels = 0;
    ReadUnitInputsAndLevels(selector, inputs, levels);
    // This must come before the comparison: a failed read leaves inputs at 0, which would match an
    // input whose active level is 0.
    if (Halted) return false;
    const uint16_t mask = static_cast<uint16_t>(1u << input);
    // For input 3 the mask is 8. With its level bit 0 the input is active while it reads 0, with
    // level bit 8 while it reads 1.
    return (inputs & mask) == (levels & mask);
}

int32_t ReadAnalogInput(int aio, int input) {
    if (aio == 99 || aio < 1 || aio > 3 || !LinkOpen) return 0;
    const char address = AioAddress(aio);
    if (address == 'N') return 0;
    SendReadIp1(std::string(1, address) + "I" + std::to_string(input));
    const int64_t value = AnswerNumber(LastAnswer, 10);
    if (Halted) return 0;
    return static_cast<int32_t>(value);
}

void ReadAnalogInputs(int aio, int last, std::array<int32_t, 8>& values) {
    std::array<uint8_t, 8> all;
    all.fill(1);
    ReadCheckedAnalogInputs(aio, last, values, all);
}

void ReadCheckedAnalogInputs(int aio, int last, std::array<int32_t, 8>& values, const std::array<uint8_t, 8>& flags) {
    values.fill(0);
    if (AioAddress(aio) == 'N') return;
    // The second bound keeps a larger `last` inside the eight-element arrays; a negative `last`
    // reads nothing.
    for (int i = 0; i <= last && i < 8; ++i) {
        if (!flags[i]) continue;
        SleepPositiveMs(Glob.AioRdSleep);
        values[i] = ReadAnalogInput(aio, i);
    }
}

}  // namespace tolvex
