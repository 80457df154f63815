#pragma once
#include <cstdint>
#include <string>

#include "comm/units/HwList.h"

namespace tolvex {

// Positions of the detection (and of the hot-plug watch's cycle): 0..9 the
// unit addresses "0".."9", 10 nothing, then the accessories.
constexpr int HwPosNone = 10;
constexpr int HwPosToolSensor1 = 11;  // the movable sensor
constexpr int HwPosToolSensor2 = 12;  // the fixed sensor
constexpr int HwPosProbe = 13;
constexpr int HwPosStartStop = 14;
constexpr int HwPosCount = 15;

// What the accessories report as address and identity.
constexpr char HwAdrToolSensor1 = 'X';
constexpr char HwAdrToolSensor2 = 'Y';
constexpr char HwAdrProbe = 'Z';
constexpr char HwAdrStartStop = 'S';
extern const char* const HwIdToolSensor1;  // "YSN2"
extern const char* const HwIdToolSensor2;  // "YSN4"
extern const char* const HwIdProbe;        // "Probe"
extern const char* const HwIdStartStop;    // "StartStop box"

// The main unit's firmware shows tool sensors and the probe in its
// registers (set from its version text).
extern bool AccessoryDetectFeature;

// The accessory probes: one raw line each, answered within 4 ms or absent.
// Kind 0 none, 1 tool sensor 1, 2 tool sensor 2, 3 probe.
void DetectToolSensor(int& kind);
void DetectToolSensor2(int& kind);
void DetectProbe(int& kind);
bool DetectStartStopBox();

// One detection at one position. The connect side reports a unit that is no
// configured unit, or an accessory that answers but is not in use; the
// disconnect side a configured unit or an accessory in use that does not
// answer. "N" with an empty text: nothing to report (also while the link is
// not open, without writing anything).
void DetectUnit(bool connectSide, int number, RDetectHWItem& item);

// The number's digit is one of the fifteen configured unit addresses.
bool IsUnitAddress(int number);
// An entry of the hardware list has the number's digit as its address.
bool IsInHwList(int number);

// The date a unit keeps in its registers: day bits 8..15, month 16..23,
// year 24..31, as "dd.mm.yy".
std::string FormatUnitDate(int32_t packed);

}  // namespace tolvex
