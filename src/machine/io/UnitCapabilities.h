#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tolvex {

// What an interpolator's version reply tells about the unit: its model, the
// largest speed value it takes and, for the main unit, which optional
// features the configuration may use.

// The main unit's optional features, from its version text; no file keeps them.
struct TUnitFeatures {
    uint8_t JerkAvailable = 0;       // the unit takes jerk: its settings may be edited
    uint8_t NewGlobZAvailable = 0;   // the job-interruption dialog offers its new-Z item
    // The main spindle's frequency output (FrekvAdr) answered the
    // identification: it takes the speed ("V").
    uint8_t SpindleFreqOutput = 0;
};
extern TUnitFeatures UnitFeatures;

// The configuration dialog's controls that the reply decides; an empty
// member leaves the control as it is. The dialog puts them in place.
struct TUnitVersionControls {
    std::optional<bool> driverPageVisible;  // first page of PageControlYkcSelect (the YKC33 drivers)
    std::optional<bool> driverAxisAEnabled; // GrboxYkc33AxisA (the B variant's options)
    std::optional<bool> useMpgEnabled;      // ChBoxUseMpg
    std::optional<bool> useMpgChecked;
    std::optional<bool> mpgMulEnabled;      // EditMpgMul
    std::optional<std::string> mpgMulText;
    std::optional<bool> jerkEditEnabled;    // EditJerk
    std::optional<bool> useJerkEnabled;     // ChBoxUseJerk
};

// `reply` is the unit's whole answer line to "?" (LastAnswer); its model
// starts at its third character ("IP171B" is told from "IP171"). A known
// model raises `minSpeed` to at least 10 and lowers `maxSpeed` to the
// model's cap and to its rate suffix ("/100" ...; a suffix counts only where
// no further digit follows it, so "/150" is not "/15"). Only for the main
// interpolator (address IpAdr) it also sets the feature flags (JerkAvailable,
// UseJerk, NewGlobZAvailable, VmonActive, AxisASlaved, AccessoryDetectFeature,
// UseMpg, MpgStepMul), some models after reading EEPROM byte 0C through
// CntAdr ("ER0C"). An unknown model changes nothing but the driver page,
// which every call hides first.
// Caller: the configuration dialog's showing (Ip1, then Ip2 and Ip3 when
// they answer), with Glob.MinSpeedValue/MaxSpeedValue and the Ip2/Ip3 pairs.
TUnitVersionControls ApplyUnitVersion(char address, const std::string& reply, int32_t& minSpeed, int32_t& maxSpeed);

// One unit as the identification poll found it. A unit whose address is not
// "0".."7" is not asked. `version` is the answer to "?" from its third
// character, StrUnknown when the unit did not answer; `id` likewise for the
// answer to "Q".
struct TUnitAnswer {
    char address = 0;
    bool asked = false;
    bool answered = false;
    std::string version;
    bool idAnswered = false;
    std::string id;
};

// What the configuration dialog shows of the poll.
struct TUnitPollResult {
    TUnitAnswer ip1, cnt, ip2, ip3;
    std::array<TUnitAnswer, 3> freq, dio, aio;
    TUnitAnswer indepZPos, indepZHgt;
    TUnitVersionControls controls;  // Ip1's version: the model-dependent controls
};

// Asks every configured unit who it is and which firmware it runs: Ip1 "Q"
// and "?" (its version becomes ControllerVer and goes through
// ApplyUnitVersion with MinSpeedValue/MaxSpeedValue), the counter address,
// Ip2 and Ip3 ("Q", "?", Ip2Id/Ip2Ver, Ip3Id/Ip3Ver, their speed limits
// through ApplyUnitVersion), the speed outputs, the DIO and AIO units (over
// Ip1's link), and the independent Z units through SendIndepZ (their own
// port opened first). Each unit is asked once. While the start-up runs
// (StartupDone clear) each asked unit writes its log line: the version it
// answered, or "not responding" with its code.
TUnitPollResult PollUnitIdentities();

// The frequency outputs of the three spindles (FrekvAdr, Frekv2Adr,
// Frekv3Adr) asked "?" over Ip1's link, as the poll asks them: an answer
// becomes that spindle's SpindleUnitVersion (SpindleUnits,
// base/runstate/SpindleUnits.h) and sets its SpindleIp31Flag when it begins with "IP31" (never cleared); the first
// output's answer, or its silence, sets SpindleFreqOutput and
// SpindleDriveType. Logged like the poll while the start-up runs.
std::array<TUnitAnswer, 3> IdentifySpindleUnits();
// The same when an address differs from those the last identification
// asked: the configuration's OK, so that a spindle unit chosen there
// drives the spindle at once.
void IdentifyChangedSpindleUnits();

}  // namespace tolvex
