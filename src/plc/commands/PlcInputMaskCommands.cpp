#include <string>

#include "base/BitHelpers.h"
#include "config/Glob.h"
#include "machine/io/DioSetup.h"
#include "config/records/DioUnits.h"
#include "machine/InputWords.h"
#include "machine/moves/UnitSetup.h"
#include "plc/commands/PlcCommands.h"
#include "plc/PlcKeywords.h"
#include "config/records/PlcRecord.h"
#include "plc/PlcRun.h"

namespace tolvex {
namespace {

// Which units a mask command reaches and what its texts say.
struct MaskCommand {
    const char* keyword;
    bool dio;           // the digital units
    bool interpolator;  // Ip1..Ip3
    const char* inputRange;
    const char* valueRange;
    const char* valueNotSet;  // after the keyword
    const char* label;
};

const MaskCommand kMaskCommands[] = {
    {"SETINPUTALARM1", true, false, "Alarm1 input num ", "Alarm1 state", " Alarm1 state not set", " Alarm1 State="},
    {"SETINPUTALARM2", true, false, "Alarm2 input num ", "Alarm2 state", " Alarm2 state not set", " Alarm2 State="},
    {"SETINPUTPOLARITY", true, true, "Polarity input num ", "Input Polarity ", " Polarity not set", " Polarity="},
    {"SETINPUTINTR", false, true, "Intr. enable input num ", "Intr. enable ", " Intr. enable not set",
     " Intr. enable="},
};

// The mask word a command changes on the addressed unit, and the set-up that
// sends it; nullptr when the command does not reach that unit.
uint16_t* MaskOf(const MaskCommand& c, char adr, bool (*&setup)()) {
    const std::string kw = c.keyword;
    if (c.interpolator) {
        const bool intr = kw == "SETINPUTINTR";
        if (adr == Glob.IpAdr) {
            setup = InitInterruptMasksIp1;
            return intr ? &Glob.IntrEnableMaskIp1 : &Glob.InputLevelMaskIp1;
        }
        if (adr == Glob.Ip2Adr) {
            setup = InitInterruptMasksIp2;
            return intr ? &Glob.IntrEnableMaskIp2 : &Glob.InputLevelMaskIp2;
        }
        if (adr == Glob.Ip3Adr) {
            setup = InitInterruptMasksIp3;
            return intr ? &Glob.IntrEnableMaskIp3 : &Glob.InputLevelMaskIp3;
        }
    }
    if (c.dio) {
        for (int n = 1; n <= 3; ++n) {
            if (DioAddress(n) != adr) continue;
            TDioUnit& unit = DioUnits[static_cast<size_t>(n)];
            setup = InitDio;
            if (kw == "SETINPUTALARM1") return &unit.IntrEnableMask;
            if (kw == "SETINPUTALARM2") return &unit.SetupMask;
            return &unit.LevelMask;
        }
    }
    return nullptr;
}

// <in>:<value> sets one bit of a unit's input mask and sets the unit up
// again. These commands write no trace line.
bool SetInputMask(TPlcRun& run) {
    TRPlc& p = RPlc;
    const MaskCommand* c = &kMaskCommands[0];
    for (const MaskCommand& m : kMaskCommands)
        if (run.keyword == m.keyword) c = &m;
    if (p.Adr == 'N') return PlcFail(run.keyword + " adr not set");
    bool (*setup)() = nullptr;
    uint16_t* mask = MaskOf(*c, p.Adr, setup);
    if (!mask) return PlcFail(run.keyword + " unknown Adr=" + p.Adr);
    const size_t colon = run.argument.find(':');
    int input = 0, value = 0;
    if (!PlcIntArg(run.argument.substr(0, colon), input, run, run.keyword + " input num. not set", c->inputRange, 0,
                   15, " out of range (0-15)"))
        return false;
    const std::string valueNotSet = run.keyword + c->valueNotSet;
    if (colon == std::string::npos) return PlcFail(valueNotSet);
    if (!PlcIntArg(run.argument.substr(colon + 1), value, run, valueNotSet, c->valueRange, 0, 1,
                   " out of range (0-1)"))
        return false;
    if (p.TestMode) {
        PlcCmdResult(true, "Input=" + std::to_string(input) + c->label + std::to_string(value), run);
        return true;
    }
    uint8_t bits[16] = {};
    WordToBits(*mask, bits);
    bits[input] = static_cast<uint8_t>(value);
    *mask = BitsToWord(bits);
    // The new mask stays in the record; a unit that refused it has not got it.
    if (setup()) return true;
    return PlcFail(run.keyword + " COM error");
}

}  // namespace

void RegisterPlcInputMaskCommands() {
    for (const MaskCommand& c : kMaskCommands) RegisterPlcCommand(c.keyword, SetInputMask);
}

}  // namespace tolvex
