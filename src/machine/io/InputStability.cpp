/*
 * Checks whether the marked inputs of one unit hold still, by comparing a burst of repeated
 * readings. CheckAllInputs maps the address to a table row, collects the marks (a bit mask for
 * digital units, a flag per input for analog ones) and hands them to the matching search, which
 * takes its whole series of readings before comparing them with the first. The input number that
 * comes back, or -1, decides between an OK line in the log and an error line with a message box.
 */
#include "machine/io/InputStability.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "config/records/DioUnits.h"
#include "machine/InputWords.h"
#include "platform/Clock.h"
#include "config/records/AioUnits.h"
#include "base/runstate/Diagnostics.h"

namespace tolvex {
namespace {

enum class Kind { Ip1, Ip2, Ip3, Dio, IndepZ, Aio };

struct UnitUnderTest {
    Kind kind;
    int number;          // DIO or AIO unit 1..3
    const char* label;   // as the result lines show it, four wide
    const char* name;    // as the failure names it
    int code;
};

// The rows stand in the order of the addresses in SelectUnit, which uses one index for both: a row
// added or moved here needs the same change there.
constexpr UnitUnderTest kUnits[] = {
    {Kind::Ip1, 0, " Ip1", "Ip1", 6116},   {Kind::Ip2, 0, " Ip2", "Ip2", 6117},    {Kind::Ip3, 0, " Ip3", "Ip3", 6118},
    {Kind::Dio, 1, "DIO1", "DIO1", 6119},  {Kind::Dio, 2, "DIO2", "DIO2", 6120},   {Kind::Dio, 3, "DIO3", "DIO3", 6121},
    {Kind::IndepZ, 0, "IndepZ", "IndepZ", 0},
    {Kind::Aio, 1, "AIO1", "AIO1", 6177},  {Kind::Aio, 2, "AIO2", "AIO2", 6178},   {Kind::Aio, 3, "AIO3", "AIO3", 6179},
};

const UnitUnderTest& SelectUnit(char address) {
    const char addresses[] = {Glob.IpAdr,   Glob.Ip2Adr,       Glob.Ip3Adr,  Glob.DIo1Adr, Glob.DIo2Adr,
                              Glob.DIo3Adr, Glob.IndepZPosAdr, Glob.AIo1Adr, Glob.AIo2Adr, Glob.AIo3Adr};
    for (size_t i = 0; i < std::size(addresses); ++i)
        if (addresses[i] == address) return kUnits[i];
    return kUnits[0];
}

// Kinds without a digital mask get 0, which the caller takes as nothing to test.
uint16_t TestMask(const UnitUnderTest& u) {
    switch (u.kind) {
        case Kind::Ip1: return Glob.IntrTestMaskIp1;
        case Kind::Ip2: return Glob.IntrTestMaskIp2;
        case Kind::Ip3: return Glob.IntrTestMaskIp3;
        case Kind::Dio: return DioUnits[u.number].TestMask;
        default: return 0;
    }
}

// The default branch treats the remaining kinds as DIO units, so the independent Z and analog
// kinds must not come here; CheckAllInputs keeps them out.
uint16_t ReadDigital(const UnitUnderTest& u) {
    switch (u.kind) {
        case Kind::Ip1: return ReadInputsIp1();
        case Kind::Ip2: return ReadInputsIp2();
        case Kind::Ip3: return ReadInputsIp3();
        default: return ReadDioInputs(u.number);
    }
}

std::string DigitalName(const UnitUnderTest& u, int input) {
    switch (u.kind) {
        case Kind::Ip1: return Glob.InputNamesIp1[input];
        case Kind::Ip2: return Glob.InputNamesIp2[input];
        case Kind::Ip3: return Glob.InputNamesIp3[input];
        default: return DioUnits[u.number].Names[input];
    }
}

// The first digital input (lowest first) that changed against reading 0; -1 when none.
int FirstDigitalChange(const UnitUnderTest& u, uint16_t mask) {
    std::vector<uint16_t> readings;
    for (int r = 0; r <= Glob.InputTestCount; ++r) readings.push_back(ReadDigital(u) & mask);
    // The earliest differing reading decides, and only then the lowest input. With readings 0x05,
    // 0x0D, 0x04 the second gives 0x0D ^ 0x05 = 0x08, so input 3 is returned although input 0
    // changes in the third.
    for (size_t r = 1; r < readings.size(); ++r) {
        const uint16_t changed = readings[r] ^ readings[0];
        for (int j = 0; j < 16; ++j)
            if ((changed >> j) & 1) return j;
    }
    return -1;
}

int FirstAnalogChange(const UnitUnderTest& u, const std::array<uint8_t, 8>& flags) {
    const auto& inputs = AioUnits[static_cast<size_t>(u.number)];
    std::vector<std::array<int32_t, 8>> readings(static_cast<size_t>(Glob.InputTestCount) + 1);
    // Only the inputs the unit has: a stale mark past its last input would
    // ask the unit for an input it does not have, and its refusal would stop
    // the start-up's link for a sensor that is not there.
    const int last = std::clamp(AioTopInput[static_cast<size_t>(u.number)], 0, AioInputCount - 1);
    for (auto& reading : readings) ReadCheckedAnalogInputs(u.number, last, reading, flags);
    // Readings are held against the first, not the one before, so slow drift adds up: with Hyst 5
    // the values 100, 104, 106 fail at 6 > 5, while a difference of exactly 5 passes. The
    // subtraction is done in 64 bits because two int32 values far apart would overflow.
    for (size_t r = 1; r < readings.size(); ++r)
        for (size_t j = 0; j < 8; ++j)
            if (flags[j] && std::llabs(int64_t{readings[r][j]} - readings[0][j]) > inputs[j].Hyst)
                return static_cast<int>(j);
    return -1;
}

}  // namespace

bool CheckAllInputs(char address) {
    const uint64_t started = GetTickCount64ms();
    // A negative count has to end here too, as FirstAnalogChange turns the count into an unsigned
    // size.
    if (Glob.InputTestCount <= 0) return true;
    const UnitUnderTest& u = SelectUnit(address);
    bool tested = false;
    int failing = -1;
    std::string name;
    if (u.kind == Kind::Aio) {
        std::array<uint8_t, 8> flags{};
        for (size_t j = 0; j < 8; ++j) {
            flags[j] = AioUnits[static_cast<size_t>(u.number)][j].Test != 0;
            tested = tested || flags[j];
        }
        if (tested) failing = FirstAnalogChange(u, flags);
        if (failing >= 0) name = AioUnits[static_cast<size_t>(u.number)][static_cast<size_t>(failing)].Name;
    } else if (u.kind != Kind::IndepZ) {
        const uint16_t mask = TestMask(u);
        tested = mask != 0;
        if (tested) failing = FirstDigitalChange(u, mask);
        if (failing >= 0) name = DigitalName(u, failing);
    }
    if (DebugMode)
        Log.AddSysLog(std::string("Dbg:Check ") + u.label + " inputs time:" + std::to_string(GetTickCount64ms() - started));
    // With no input marked, or for the independent Z unit, the check passes without an OK line,
    // since nothing was read.
    if (!tested) return true;
    if (failing < 0) {
        Log.AddSysLog(std::string("Sys:Check ") + u.label + " inputs OK");
        return true;
    }
    const std::string j = std::to_string(failing);
    Log.AddSysLog(std::string("Err:Check inputs FAILED, Unit=") + u.name + ", In=" + j + " (" + name + ")", u.code);
    ShowMsg(Msg(174) + j + " (" + name + ") \r\n" + Msg(175) + " " + u.name + Msg(176) + "\r\n\r\n" + Msg(177), MkError, MbOk);
    return false;
}

}  // namespace tolvex
