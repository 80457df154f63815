/*
 * Asks the machine's units who they are and turns an interpolator's version text into speed
 * limits, feature flags and dialog control states. PollUnitIdentities fills one TUnitPollResult in
 * steps, from Ip1 to the independent Z unit. On the command links an answer goes from LastAnswer
 * through Ask into a local line; for an interpolator, ApplyUnitVersion matches that line against
 * the model table, caps the speeds and, for the main address, runs the row's feature function.
 * Results also land in shared state such as Glob, UnitFeatures, AxisARun and SpindleDriveType, the
 * last of which decides how spindle speeds are sent.
 */
#include "machine/io/UnitCapabilities.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "base/AppState.h"
#include "base/Log.h"
#include "comm/link/ComResult.h"
#include "comm/link/CommandExchange.h"
#include "comm/units/DeviceDetect.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/AxisAType.h"
#include "config/Glob.h"
#include "lang/NamedTexts.h"
#include "machine/IndepZUnitLink.h"
#include "machine/io/AioSetup.h"
#include "machine/io/SpindleOutputs.h"
#include "config/records/AioUnits.h"
#include "machine/MonitorHooks.h"
#include "comm/units/UnitReports.h"
#include "base/runstate/AxisARun.h"
#include "base/runstate/SpindleUnits.h"

namespace tolvex {

TUnitFeatures UnitFeatures;

namespace {

using Controls = TUnitVersionControls;

bool Has(const std::string& reply, const char* marker) { return reply.find(marker) != std::string::npos; }

bool HasAny(const std::string& reply, std::initializer_list<const char*> markers) {
    return std::any_of(markers.begin(), markers.end(), [&](const char* m) { return Has(reply, m); });
}

// A rate suffix stands alone: "/15" inside "/150" is the other rate.
bool HasSuffix(const std::string& reply, const std::string& suffix) {
    // The search goes on after a rejected match, since a later one may stand alone: in "/150 /15"
    // the first "/15" is followed by a digit and the second ends the text.
    for (size_t at = reply.find(suffix); at != std::string::npos; at = reply.find(suffix, at + 1)) {
        const size_t next = at + suffix.size();
        if (next >= reply.size() || !std::isdigit(static_cast<unsigned char>(reply[next]))) return true;
    }
    return false;
}

void NewGlobZWhen(bool condition) {
    // Only ever sets the flag; a version without the marker leaves it as it was.
    if (condition) UnitFeatures.NewGlobZAvailable = 1;
}

void HandWheelFixedMultiplier(Controls& c) {
    c.useMpgEnabled = true;
    c.mpgMulEnabled = false;
    c.mpgMulText = "1";
    // The configuration is forced to the same 1 that the locked edit field shows, so the dialog
    // and the value in use cannot differ.
    Glob.MpgStepMul = 1;
    AccessoryDetectFeature = false;
}

void HandWheelNotAllowed(Controls& c) {
    c.useMpgEnabled = false;
    // The setting is cleared along with the control, so a hand wheel saved for another controller
    // does not stay in use.
    Glob.UseMpg = 0;
    AccessoryDetectFeature = false;
}

void HandWheelAllowed(Controls& c) {
    // Glob.UseMpg is left alone here: the unit permits the hand wheel, and the configuration still
    // decides whether it is used.
    c.useMpgEnabled = true;
    c.mpgMulEnabled = true;
}

// Both hand-wheel controls off and the hand wheel unchecked.
void HandWheelOff(Controls& c) {
    c.useMpgEnabled = false;
    c.useMpgChecked = false;
    c.mpgMulEnabled = false;
    Glob.UseMpg = 0;
}

void JerkNotAvailable(Controls& c) {
    UnitFeatures.JerkAvailable = 0;
    // Cleared together with the flag, because a saved jerk setting would otherwise stay on while
    // its check box is disabled.
    Glob.UseJerk[0] = 0;
    c.jerkEditEnabled = false;
    c.useJerkEnabled = false;
}

// EEPROM byte 0C of the counter unit tells whether its A channel follows
// another axis; a refused or unreadable read falls back to the configuration.
void AxisATest() {
    const bool accepted = SendCommand(std::string(1, Glob.CntAdr) + "ER0C") == ComAccepted;
    // The first two characters of an answer are its status, so the data starts at the third. The
    // length test keeps substr from throwing on a shorter answer.
    const std::string payload = LastAnswer.size() > 2 ? LastAnswer.substr(2) : std::string();
    // A first digit other than F means the A channel is slaved: "3F" settles it. With "FF" the
    // configured A axis type is still consulted, just as after a failed read, so F alone does not
    // rule a slaved axis out.
    AxisARun.Slaved = (accepted && !payload.empty() && std::toupper(static_cast<unsigned char>(payload[0])) != 'F') ||
                       AxisAFollowsAnother(AxisATypeInUse());
}

void DriverUnit(const std::string& reply, const char* bVariant, Controls& c) {
    UnitFeatures.NewGlobZAvailable = 1;
    // ApplyUnitVersion hides this page before any model is looked up, so only the models that come
    // through here show it.
    c.driverPageVisible = true;
    HandWheelNotAllowed(c);
    c.driverAxisAEnabled = Has(reply, bVariant);
    AxisATest();
}

// The IP181 and IP191, which differ only in their A axis.
void NoJerkNoHandWheel(bool axisASlaved, Controls& c) {
    VmonActive = true;
    AxisARun.Slaved = axisASlaved;
    JerkNotAvailable(c);
    UnitFeatures.NewGlobZAvailable = 1;
    HandWheelOff(c);
    AccessoryDetectFeature = false;
}

// How the rate suffixes of a row combine. Each applies all that occur in the reply, so the lowest
// rate wins; FirstFound stops at the first one in table order, which makes the order of a row's
// suffixes matter.
enum class Suffixes { Each, FirstFound };

// One interpolator model: the speed caps for any unit of that model, and the feature function,
// which writes global state and runs only for the main address.
struct ModelRow {
    const char* model;
    int32_t cap;
    int32_t spectreCap;  // the cap of a "Spectre" unit, which has no rate suffixes; 0: no such variant
    Suffixes rule;
    std::vector<std::pair<const char*, int32_t>> suffixes;
    void (*features)(const std::string& reply, Controls& c);
};

// "IP171B" comes before "IP171", which it starts with.
const std::vector<ModelRow>& Models() {
    static const std::vector<ModelRow> rows = {
        {"IP21", 125000, 200000, Suffixes::Each, {{"/50", 50000}},
         [](const std::string& r, Controls& c) {
             NewGlobZWhen(HasAny(r, {"v25", "v26", "v27", "v28"}));
             HandWheelFixedMultiplier(c);
             AxisATest();
         }},
        {"IP23", 150000, 0, Suffixes::Each, {{"/75", 75000}},
         [](const std::string& r, Controls& c) {
             NewGlobZWhen(HasAny(r, {"v7", "v8"}));
             HandWheelNotAllowed(c);
             AxisATest();
         }},
        {"IP31", 200000, 0, Suffixes::Each, {},
         [](const std::string& r, Controls& c) {
             NewGlobZWhen(Has(r, "v4"));
             HandWheelFixedMultiplier(c);
         }},
        {"IP33", 200000, 0, Suffixes::Each, {{"/100", 100000}},
         [](const std::string& r, Controls& c) { DriverUnit(r, "IP33B", c); }},
        {"IP43", 200000, 0, Suffixes::Each, {{"/100", 100000}},
         [](const std::string& r, Controls& c) { DriverUnit(r, "IP43B", c); }},
        {"IP41", 150000, 0, Suffixes::Each,
         {{"/15", 15000}, {"/25", 25000}, {"/50", 50000}, {"/100", 100000}, {"/150", 150000}},
         [](const std::string& r, Controls& c) {
             NewGlobZWhen(Has(r, "v7"));
             // This model counts as slaved without the EEPROM read that AxisATest would make.
             AxisARun.Slaved = 1;
             HandWheelNotAllowed(c);
         }},
        {"IP52", 450000, 0, Suffixes::Each, {},
         [](const std::string& r, Controls& c) {
             NewGlobZWhen(Has(r, "v10"));
             HandWheelFixedMultiplier(c);
             AxisATest();
             UnitFeatures.JerkAvailable = 1;
             c.jerkEditEnabled = true;
             c.useJerkEnabled = true;
             VmonActive = true;
         }},
        {"IP161", 100000, 0, Suffixes::Each, {},
         [](const std::string&, Controls& c) {
             VmonActive = false;
             // Decided from the configured A axis type alone; no EEPROM read is sent to this
             // model.
             AxisARun.Slaved = AxisAFollowsAnother(AxisATypeInUse());
             c.useMpgEnabled = false;
             c.mpgMulEnabled = false;
             c.mpgMulText = "1";
             Glob.UseMpg = 0;
             Glob.MpgStepMul = 1;
         }},
        {"IP171B", 100000, 0, Suffixes::Each, {},
         [](const std::string&, Controls& c) {
             VmonActive = true;
             AxisARun.Slaved = 0;
             UnitFeatures.NewGlobZAvailable = 1;
             UnitFeatures.JerkAvailable = 1;
             c.jerkEditEnabled = true;
             // Jerk is always on for this model: the setting is forced to 1 and its check box
             // locked, while the jerk value itself stays editable.
             c.useJerkEnabled = false;
             Glob.UseJerk[0] = 1;
             HandWheelAllowed(c);
             AccessoryDetectFeature = false;
             AxisATest();
         }},
        {"IP171", 500000, 0, Suffixes::FirstFound,
         {{"/500", 500000}, {"/200", 200000}, {"/125", 125000}, {"/100", 100000}, {"/50", 50000}},
         [](const std::string& r, Controls& c) {
             VmonActive = true;
             AxisARun.Slaved = 0;
             JerkNotAvailable(c);
             UnitFeatures.NewGlobZAvailable = 1;
             HandWheelAllowed(c);
             // Only the marker turns detection on; a reply without it keeps the present value of
             // the flag.
             if (Has(r, "x19")) AccessoryDetectFeature = true;
             AxisATest();
         }},
        {"IP181", 250000, 0, Suffixes::FirstFound,
         {{"/250", 250000}, {"/200", 200000}, {"/125", 125000}, {"/100", 100000}, {"/50", 50000}},
         [](const std::string&, Controls& c) { NoJerkNoHandWheel(true, c); }},
        {"IP191", 250000, 0, Suffixes::FirstFound,
         {{"/150", 150000}, {"/125", 125000}, {"/100", 100000}, {"/50", 50000}},
         [](const std::string&, Controls& c) { NoJerkNoHandWheel(false, c); }},
    };
    return rows;
}

const ModelRow* FindModel(const std::string& reply) {
    for (const ModelRow& row : Models()) {
        const std::string model = row.model;
        // The length is tested first because compare throws when its start lies past the end of
        // the text, as it would for an empty or one-character reply. The first matching row wins,
        // so a longer model name must stand before its own prefix.
        if (reply.size() >= 2 + model.size() && reply.compare(2, model.size(), model) == 0) return &row;
    }
    return nullptr;
}

void LimitSpeeds(const ModelRow& row, const std::string& reply, int32_t& minSpeed, int32_t& maxSpeed) {
    minSpeed = std::max<int32_t>(minSpeed, 10);
    const bool spectre = row.spectreCap > 0 && Has(reply, "Spectre");
    // Limits are only ever tightened, so a lower configured maximum survives. An IP21 with "/50"
    // takes 180000 down to 125000 and then to 50000; a "Spectre" IP21 leaves 180000 as it is,
    // under its cap of 200000.
    maxSpeed = std::min(maxSpeed, spectre ? row.spectreCap : row.cap);
    // A suffix found in a "Spectre" reply must not lower the cap, so the suffix loop is skipped.
    if (spectre) return;
    for (const auto& [suffix, rate] : row.suffixes) {
        if (!HasSuffix(reply, suffix)) continue;
        maxSpeed = std::min(maxSpeed, rate);
        if (row.rule == Suffixes::FirstFound) return;
    }
}

}  // namespace

TUnitVersionControls ApplyUnitVersion(char address, const std::string& reply, int32_t& minSpeed, int32_t& maxSpeed) {
    Controls controls;
    controls.driverPageVisible = false;
    const ModelRow* row = FindModel(reply);
    // The returned controls then hold only the hidden driver page; the speed limits and the global
    // flags stay untouched.
    if (!row) return controls;
    LimitSpeeds(*row, reply, minSpeed, maxSpeed);
    if (address == Glob.IpAdr) row->features(reply, controls);
    return controls;
}

namespace {

using Sender = uint8_t (*)(const std::string&);

// A unit that does not answer is the poll's result, not an error to report
// in a box: its own line says it.
struct QuietErrors {
    // Initialised before the constructor's body clears ComErrReport, so it holds the caller's
    // setting. The destructor puts that back on every way out of the scope, and copying is barred
    // because a copy would restore it a second time.
    uint8_t saved = ComErrReport;
    QuietErrors() { ComErrReport = 0; }
    ~QuietErrors() { ComErrReport = saved; }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;
};

bool Configured(char address) { return address >= '0' && address <= '7'; }

std::string AfterStatus(const std::string& answer) { return answer.size() > 2 ? answer.substr(2) : std::string(); }

// "?" (or another question) to a unit; true with the answer line in `line`.
bool Ask(Sender send, char address, const char* command, std::string& line) {
    // Cleared before sending, so a refused question cannot leave an earlier unit's answer in
    // `line`.
    line.clear();
    if (send(std::string(1, address) + command) != ComAccepted) return false;
    // Copied at once, since LastAnswer belongs to the latest exchange: ApplyUnitVersion may send
    // "ER0C" while it still works on this line.
    line = LastAnswer;
    return true;
}

// The version question of one unit; `line` keeps the whole answer.
TUnitAnswer Version(Sender send, char address, std::string& line) {
    TUnitAnswer u;
    u.address = address;
    // Both texts start as unknown and are replaced only by an accepted answer, so a unit that is
    // silent or not configured needs no handling of its own.
    u.version = u.id = StrUnknown;
    u.asked = Configured(address);
    if (u.asked && Ask(send, address, "?", line)) {
        u.answered = true;
        u.version = AfterStatus(line);
    }
    return u;
}

TUnitAnswer Version(Sender send, char address) {
    std::string line;
    return Version(send, address, line);
}

void Identity(Sender send, TUnitAnswer& u) {
    std::string line;
    // Needs `asked` and `address` filled in beforehand; without an accepted answer the id keeps
    // the text the caller gave it.
    if (!u.asked || !Ask(send, u.address, "Q", line)) return;
    u.idAnswered = true;
    u.id = AfterStatus(line);
}

// The start-up's record of which units answered.
void LogUnit(const TUnitAnswer& u, const std::string& name, const char* blanks, int code, const std::string& tail = "") {
    if (StartupDone || !u.asked) return;
    const std::string at = name + "=" + std::string(1, u.address);
    if (!u.answered) Log.AddSysLog("Err:" + at + " not responding", code);
    else Log.AddSysLog("Sys:" + at + blanks + "Ver=" + u.version + tail, 0);
}

// The spindle units' addresses the last identification asked: the
// configuration's OK asks again only after one of them changed.
std::array<char, 3>& IdentifiedSpindleUnits() {
    // Starts as zero characters, which no configured address "0" to "7" equals, so the first
    // comparison with a configured spindle unit leads to an identification.
    static std::array<char, 3> addresses{};
    return addresses;
}

std::array<char, 3> SpindleUnitAddresses() { return {Glob.FrekvAdr, Glob.Frekv2Adr, Glob.Frekv3Adr}; }

// The frequency outputs of the three spindles over Ip1's link. The first
// one's answer decides how the main spindle's speed goes out.
std::array<TUnitAnswer, 3> AskSpindleUnits() {
    const std::array<char, 3> freq = SpindleUnitAddresses();
    // Recorded before the questions go out, whatever the answers: a unit that stays silent is not
    // asked again by IdentifyChangedSpindleUnits until an address changes.
    IdentifiedSpindleUnits() = freq;
    const char* freqNames[] = {"FreqAdr", "Freq2Adr", "Freq3Adr"};
    const char* freqBlanks[] = {"  ", " ", " "};
    std::array<TUnitAnswer, 3> units;
    for (size_t k = 0; k < 3; ++k) {
        units[k] = Version(SendCommand, freq[k]);
        TSpindleUnit& spindle = SpindleUnits[k];
        // A silent unit keeps the version recorded from an earlier answer in SpindleUnits, while
        // its entry in the returned array shows it as unknown.
        if (units[k].answered) {
            spindle.SpindleUnitVersion = units[k].version;
            if (units[k].version.rfind("IP31", 0) == 0) spindle.SpindleIp31Flag = 1;
        }
        LogUnit(units[k], freqNames[k], freqBlanks[k], 1005 + static_cast<int>(k));
    }
    // Unlike the records above, these two are reset when the first unit is silent, so no speed
    // goes out in the format of a unit that no longer answers.
    UnitFeatures.SpindleFreqOutput = units[0].answered ? 1 : 0;
    SpindleDriveType = units[0].answered ? units[0].version : std::string();
    return units;
}

// Ip1 and its counter address are always asked; Ip1's answers set the
// controller's identity, version and speed limits.
void PollIp1(TUnitPollResult& r) {
    // An address outside "0" to "7" falls back to "0", so the controller can be found even with an
    // unusable configuration.
    const char ip = Configured(Glob.IpAdr) ? Glob.IpAdr : '0';
    r.ip1.address = ip;
    r.ip1.asked = true;
    r.ip1.version = r.ip1.id = StrUnknown;
    std::string line;
    // The identity shown and logged is the answer, not the one the
    // configuration saved: after a controller is swapped the operator sees
    // the new one before anything is saved.
    if (Ask(SendCommand, ip, "Q", line)) {
        r.ip1.idAnswered = true;
        r.ip1.id = AfterStatus(line);
    }
    if (Ask(SendCommand, ip, "?", line)) {
        r.ip1.answered = true;
        r.ip1.version = AfterStatus(line);
        Glob.ControllerVer = r.ip1.version;
        // Passes the configured address, not the fallback in `ip`: ApplyUnitVersion compares it
        // with Glob.IpAdr, and the feature function has to run for Ip1 even when it was reached at
        // "0".
        r.controls = ApplyUnitVersion(Glob.IpAdr, line, Glob.MinSpeedValue, Glob.MaxSpeedValue);
    }
    LogUnit(r.ip1, "IpAdr", "    ", 1001, " ID=" + r.ip1.id);
    // Without a counter address of its own, the counter question goes to the address just used for
    // Ip1.
    const char cnt = Configured(Glob.CntAdr) ? Glob.CntAdr : ip;
    r.cnt = Version(SendCommand, cnt);
    LogUnit(r.cnt, "CntAdr", "   ", 1002);
}

// The interpolators on the channels Ip2 and Ip3, each over its own link.
void PollOtherInterpolators(TUnitPollResult& r) {
    // The members are references, so the loop writes straight into the poll result, UnitReports
    // and the speed limits in Glob. The array being const does not prevent that, as constness does
    // not reach through a reference.
    const struct {
        TUnitAnswer& unit;
        char address;
        Sender send;
        std::string &id, &ver;
        int32_t &minSpeed, &maxSpeed;
        const char* name;
        int code;
    } ips[] = {
        {r.ip2, Glob.Ip2Adr, SendCommandIp2, UnitReports.Ip2Id, UnitReports.Ip2Ver, Glob.MinSpeedValueIp2, Glob.MaxSpeedValueIp2,
         "Ip2Adr", 1003},
        {r.ip3, Glob.Ip3Adr, SendCommandIp3, UnitReports.Ip3Id, UnitReports.Ip3Ver, Glob.MinSpeedValueIp3, Glob.MaxSpeedValueIp3,
         "Ip3Adr", 1004},
    };
    std::string line;
    for (const auto& i : ips) {
        i.unit.address = i.address;
        i.unit.asked = Configured(i.address);
        i.unit.version = i.unit.id = StrUnknown;
        if (!i.unit.asked) continue;
        Identity(i.send, i.unit);
        // The shared id changes only on an answer; a silent unit leaves the one stored before.
        if (i.unit.idAnswered) i.id = i.unit.id;
        if (Ask(i.send, i.address, "?", line)) {
            i.unit.answered = true;
            i.unit.version = i.ver = AfterStatus(line);
            // Only the speed limits are wanted here. The returned controls are dropped, because
            // the dialog's controls follow Ip1's version.
            ApplyUnitVersion(i.address, line, i.minSpeed, i.maxSpeed);
        }
        LogUnit(i.unit, i.name, "   ", i.code, " ID=" + i.id);
    }
}

void PollSpindleUnits(TUnitPollResult& r) { r.freq = AskSpindleUnits(); }

// The digital and analog I/O units; an analog unit's answer tells its kind.
void PollIoUnits(TUnitPollResult& r) {
    const char dio[] = {Glob.DIo1Adr, Glob.DIo2Adr, Glob.DIo3Adr};
    const char aio[] = {Glob.AIo1Adr, Glob.AIo2Adr, Glob.AIo3Adr};
    for (size_t k = 0; k < 3; ++k) {
        r.dio[k] = Version(SendCommand, dio[k]);
        LogUnit(r.dio[k], "DIO" + std::to_string(k + 1) + "Adr", "  ", 1008 + static_cast<int>(k));
    }
    std::string line;
    for (size_t k = 0; k < 3; ++k) {
        // A unit that is not configured is never asked and leaves the previous unit's answer in
        // `line`, so the tests below must check `answered` before searching it. The two arrays
        // they fill count the units from 1, hence k + 1.
        r.aio[k] = Version(SendCommand, aio[k], line);
        // The eight-input unit has the threshold outputs, the two-input
        // accessory none; the accessory's answer wins when both match.
        if (r.aio[k].answered && Has(line, "Ana27")) AioHasComparators[k + 1] = 1, AioTopInput[k + 1] = 7;
        if (r.aio[k].answered && Has(line, "AnaIn")) AioHasComparators[k + 1] = 0, AioTopInput[k + 1] = 1;
        LogUnit(r.aio[k], "AIO" + std::to_string(k + 1) + "Adr", "  ", 1011 + static_cast<int>(k));
    }
}

// The independent Z unit's position and height addresses, on its own port.
void PollIndepZUnits(TUnitPollResult& r) {
    // The port has to be open before the questions below are sent; a port number of 0 or less
    // opens none.
    if (Glob.IndepZPort > 0) IndepZOpenPort();
    const struct {
        TUnitAnswer& unit;
        char address;
        const char* name;
        int code;
    } indepZ[] = {{r.indepZPos, Glob.IndepZPosAdr, "IndepZPosAdr", 1014},
                  {r.indepZHgt, Glob.IndepZHgtAdr, "IndepZHgtAdr", 1015}};
    for (const auto& z : indepZ) {
        z.unit.address = z.address;
        z.unit.asked = Configured(z.address);
        z.unit.version = z.unit.id = StrUnknown;
        if (z.unit.asked) {
            // Declared inside the loop, so the height unit cannot be taken as present on the
            // strength of the position unit's answer.
            std::string answer;
            SendIndepZ(std::string(1, z.address) + "?", answer);
            // Each unit is judged by its own answer only.
            if (!answer.empty() && answer[0] == '0') {
                z.unit.answered = true;
                z.unit.version = AfterStatus(answer);
            }
        }
        LogUnit(z.unit, z.name, " ", z.code);
    }
}

}  // namespace

std::array<TUnitAnswer, 3> IdentifySpindleUnits() {
    // The guard needs a name: an unnamed temporary would be destroyed at the end of its own
    // statement, and error reports would be back on before the units are asked.
    const QuietErrors quiet;
    return AskSpindleUnits();
}

void IdentifyChangedSpindleUnits() {
    // The comparison is by position, so swapping the addresses of two spindles also counts as a
    // change. The returned answers are not needed, since the identification stores its results in
    // the shared state.
    if (SpindleUnitAddresses() != IdentifiedSpindleUnits()) IdentifySpindleUnits();
}

TUnitPollResult PollUnitIdentities() {
    // One guard spans the whole poll, which is why the spindle step calls AskSpindleUnits directly
    // instead of going through IdentifySpindleUnits and its own guard.
    const QuietErrors quiet;
    TUnitPollResult r;
    PollIp1(r);
    PollOtherInterpolators(r);
    PollSpindleUnits(r);
    PollIoUnits(r);
    PollIndepZUnits(r);
    return r;
}

}  // namespace tolvex
