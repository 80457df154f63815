#include "comm/units/DeviceDetect.h"

#include <charconv>

#include "base/BitHelpers.h"
#include "comm/link/LinkState.h"
#include "comm/link/RawLines.h"
#include "config/Glob.h"

namespace tolvex {

const char* const HwIdToolSensor1 = "YSN2";
const char* const HwIdToolSensor2 = "YSN4";
const char* const HwIdProbe = "Probe";
const char* const HwIdStartStop = "StartStop box";

bool AccessoryDetectFeature = false;

namespace {

// Short enough that the hot-plug watch can run from a timer.
constexpr int kAccessoryTimeoutMs = 4;

std::string MainUnit() { return std::string(1, Glob.IpAdr); }

// What an accessory probe tells. No answer, or the main unit's clear answer
// without the mark, says absent; an answer that answers nothing (an error,
// a damaged line) says nothing, and nothing is switched on or off for it.
enum class Presence { Absent, Present, Unknown };

// The register of an accessory holds its mark ("01") when it is plugged in;
// the answer's interrupt bit (status 8) belongs to the unit, not the mark.
Presence RegisterMark(uint8_t reg, const char* mark) {
    std::string answer;
    switch (RawAsk(MainUnit() + "#R" + ByteToHex(reg), kAccessoryTimeoutMs, answer)) {
        case RawReply::Clear: return answer.size() > 2 && answer.substr(2) == mark ? Presence::Present : Presence::Absent;
        case RawReply::Unclear: return Presence::Unknown;
        default: return Presence::Absent;
    }
}

// The box holds input 6 up and input 7 down.
Presence StartStopBox() {
    std::string answer;
    switch (RawAsk(MainUnit() + "I1", kAccessoryTimeoutMs, answer)) {
        case RawReply::Clear: break;
        case RawReply::Unclear: return Presence::Unknown;
        default: return Presence::Absent;
    }
    if (answer.size() <= 2) return Presence::Unknown;
    unsigned value = 0;
    const char* last = answer.data() + answer.size();
    auto [end, ec] = std::from_chars(answer.data() + 2, last, value, 16);
    if (ec != std::errc() || end != last || value > 0xFFFF) return Presence::Unknown;
    return (value & 0x40) != 0 && (value & 0x80) == 0 ? Presence::Present : Presence::Absent;
}

Presence SensorOrProbe(int number) {
    switch (number) {
        case HwPosToolSensor1: return RegisterMark(0x00, "01");
        case HwPosToolSensor2: return RegisterMark(0x10, "12");
        default: return RegisterMark(0x20, "23");
    }
}

char Digit(int number) { return static_cast<char>('0' + number); }

RDetectHWItem Item(char address, const std::string& identity) {
    RDetectHWItem item;
    item.address = address;
    item.identity = identity;
    return item;
}

// The accessory side of a detection; false when `number` is no accessory.
bool DetectAccessory(bool connectSide, int number, RDetectHWItem& item) {
    Presence presence = Presence::Unknown;
    if (number == HwPosStartStop) {
        presence = StartStopBox();
    } else if (number >= HwPosToolSensor1 && number <= HwPosProbe) {
        // Without the firmware's registers nothing is known of the sensors
        // and the probe; taking "no answer" for "gone" would switch off a
        // sensor in use.
        if (!AccessoryDetectFeature) return true;
        presence = SensorOrProbe(number);
    } else {
        return false;
    }
    if (presence == Presence::Unknown) return true;
    const bool present = presence == Presence::Present;
    const bool sens1 = Glob.RSens[SensMovable].Use != 0;
    const bool sens2 = Glob.RSens[SensFixed].Use != 0;
    const bool probe = Glob.ProbeUse != 0;
    const bool startStop = Glob.InputStart && Glob.InputStop;
    const bool startStopFree = !Glob.InputStart && !Glob.InputStop;
    bool report = false;
    switch (number) {
        case HwPosToolSensor1: report = connectSide ? present && !sens1 : !present && sens1; break;
        case HwPosToolSensor2: report = connectSide ? present && !sens2 : !present && sens2; break;
        case HwPosProbe: report = connectSide ? present && !probe : !present && probe; break;
        default: report = connectSide ? present && startStopFree : !present && startStop; break;
    }
    if (!report) return true;
    switch (number) {
        case HwPosToolSensor1: item = Item(HwAdrToolSensor1, HwIdToolSensor1); break;
        case HwPosToolSensor2: item = Item(HwAdrToolSensor2, HwIdToolSensor2); break;
        case HwPosProbe: item = Item(HwAdrProbe, HwIdProbe); break;
        default: item = Item(HwAdrStartStop, HwIdStartStop); break;
    }
    return true;
}

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

void DetectToolSensor(int& kind) { kind = SensorOrProbe(HwPosToolSensor1) == Presence::Present ? 1 : 0; }
void DetectToolSensor2(int& kind) { kind = SensorOrProbe(HwPosToolSensor2) == Presence::Present ? 2 : 0; }
void DetectProbe(int& kind) { kind = SensorOrProbe(HwPosProbe) == Presence::Present ? 3 : 0; }

bool DetectStartStopBox() { return StartStopBox() == Presence::Present; }

bool IsUnitAddress(int number) {
    if (number < 0 || number > 9) return false;
    const char d = Digit(number);
    for (char a : {Glob.IpAdr, Glob.Ip2Adr, Glob.Ip3Adr, Glob.CntAdr, Glob.FrekvAdr, Glob.Frekv2Adr, Glob.Frekv3Adr,
                   Glob.DIo1Adr, Glob.DIo2Adr, Glob.DIo3Adr, Glob.AIo1Adr, Glob.AIo2Adr, Glob.AIo3Adr, Glob.IndepZPosAdr,
                   Glob.IndepZHgtAdr})
        if (a == d) return true;
    return false;
}

bool IsInHwList(int number) {
    if (number < 0 || number > 9) return false;
    for (const RDetectHWItem& e : HwList)
        if (e.address == Digit(number)) return true;
    return false;
}

void DetectUnit(bool connectSide, int number, RDetectHWItem& item) {
    item = RDetectHWItem{};
    // Inside another send's wait every raw line is refused; a refused query
    // must not pass for a unit that stopped answering.
    if (!LinkOpen || LinkWaitDepth > 0) return;
    if (DetectAccessory(connectSide, number, item)) return;
    if (number < 0 || number > 9) return;
    std::string answer;
    const RawReply reply = RawAsk(std::string(1, Digit(number)) + "?", Glob.TimeoutDetect, answer);
    if (connectSide) {
        // Only a clear answer tells who the unit is.
        if (reply != RawReply::Clear) return;
        const std::string identity = answer.size() > 2 ? answer.substr(2) : std::string();
        if (!IsUnitAddress(number)) item = Item(Digit(number), identity);
        if (!IsInHwList(number)) {
            HwList[number].address = Digit(number);
            HwList[number].identity = identity;
        }
    } else if (reply == RawReply::None && IsUnitAddress(number) && !HwList[number].identity.empty()) {
        item = Item(Digit(number), HwList[number].identity);
    }
}

std::string FormatUnitDate(int32_t packed) {
    const uint32_t v = static_cast<uint32_t>(packed);
    return TwoDigits((v >> 8) & 0xFF) + "." + TwoDigits((v >> 16) & 0xFF) + "." + TwoDigits((v >> 24) & 0xFF);
}

}  // namespace tolvex
