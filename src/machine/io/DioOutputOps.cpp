/*
 * Switches clamps, user outputs and drive-disable outputs, and books them in the statistics where
 * a key is given. The clamp and M-code functions describe their change in a DioChange, and Run
 * turns that into the callbacks RunOutputChange works with. SetAxisDisable does without that
 * protocol: it switches, waits the axis's delay and then books. Both paths first compare the
 * request with OutputStates, so asking for a state that already holds switches nothing.
 */
#include "machine/io/DioOutputOps.h"

#include <string>

#include "base/DelphiDate.h"
#include "base/Log.h"
#include "base/Operator.h"
#include "lang/NamedTexts.h"
#include "machine/io/DioSetup.h"
#include "machine/InputWords.h"
#include "config/records/DioUnits.h"
#include "machine/io/IpOutputs.h"
#include "machine/MachineFlags.h"
#include "machine/io/OutputProtocol.h"
#include "config/records/OutputSettings.h"
#include "machine/OutputStates.h"
#include "machine/moves/SystemOutputs.h"
#include "stats/StateTags.h"
#include "stats/StatsRecord.h"

namespace tolvex {
namespace {

constexpr int kClampAutoOutput = 9;
constexpr int kClampM10Output = 10;
constexpr int kFirstUserOutput = 11;
constexpr int kFirstDisableOutput = 40;

// One change as data. `on` is the logical state and `value` is what the output is given; they
// differ for a clamp whose polarity is reversed.
struct DioChange {
    int output;
    uint8_t value;
    int before, after;
    const std::string* title;
    uint8_t* flag;  // the output's state
    bool on;        // the state this change sets
    void (*state)();      // the state line's set or clear; nullptr: none
    int code;             // LastOutputCode when on; 0: none
    std::string statKey;  // empty: none
    std::string logName;  // "CodeM90": logged; empty: silent
    long double* dwell;   // the programmed dwell an off clears; nullptr: none
};

double Now() { return static_cast<double>(NowStamp()); }

bool Run(const DioChange& d) {
    // Leaving here means no PLC events, no log lines and no booking for an output already in the
    // wanted state.
    if ((*d.flag != 0) == d.on) return false;
    if (!d.logName.empty()) Log.AddSysLog("Sys:" + d.logName + " Start", 0);
    OutputChange c;
    c.before = d.before;
    c.after = d.after;
    c.title = d.title;
    if (!d.logName.empty()) {
        c.endText = "Sys:" + d.logName + " End";
        c.errText = "Sys:" + d.logName + " End (err)";
    }
    // The callbacks hold references to `d`, which outlives the RunOutputChange call below; they
    // must not be kept beyond it.
    c.switchOutput = [&] {
        return SetSystemOutput(d.output, d.value) ? SwitchResult::Accepted : SwitchResult::Refused;
    };
    c.book = [&] {
        *d.flag = d.on;
        if (d.state) d.state();
        if (d.on && d.code) LastOutputCode = static_cast<uint8_t>(d.code);
        if (!d.statKey.empty()) {
            if (d.on) BookOutputOn(Rstatistic, d.statKey, Now());
            else BookOutputOff(Rstatistic, d.statKey, Now());
        }
        // Switching on leaves the programmed dwell alone; only the off change resets it.
        if (!d.on && d.dwell) *d.dwell = 0;
    };
    // Compares the flag afresh on each call, so a change made to the output in the meantime is
    // noticed.
    c.stillSet = [&] { return (*d.flag != 0) == d.on; };
    return RunOutputChange(c).end == OutputChangeEnd::Done;
}

bool Clamp(bool automatic, bool on) {
    if (!ClampWired) return false;
    const uint8_t clamp = OutputSettings.ClampOnIdleOpen;
    DioChange d{};
    d.output = automatic ? kClampAutoOutput : kClampM10Output;
    // With ClampOnIdleOpen 1, clamping sends 1 and releasing 0; with 0 the two are swapped.
    d.value = on ? clamp : static_cast<uint8_t>(!clamp);
    d.on = on;
    if (automatic) {
        d.before = on ? 78 : 80;
        d.title = &StrOutIntClampAutoCtrl;
        d.flag = &OutputStates.ClampAutoOn;
        d.statKey = "ClampAuto";
    } else {
        d.before = on ? 82 : 84;
        d.title = &StrOutIntClampManCtrl;
        d.flag = &OutputStates.ClampManualOn;
        d.state = on ? SetStateClampManual : ClearStateClampManual;
    }
    // Events come in neighbouring pairs: 78/79 and 80/81 for the automatic clamp on and off, 82/83
    // for M10 and 84/85 for M11.
    d.after = d.before + 1;
    return Run(d);
}

}  // namespace

bool SetClampAutoOn() { return Clamp(true, true); }
bool SetClampAutoOff() { return Clamp(true, false); }
bool CodeM10() { return Clamp(false, true); }
bool CodeM11() { return Clamp(false, false); }

bool CodeUserM(int code) {
    if (code < 90 || code > 99) return false;
    // Traced for M93: n is 3 and pair 1, so output 12 is switched off with events 56 and 57. M92
    // has the same pair and output but events 54 and 55.
    const int n = code - 90;
    const size_t pair = static_cast<size_t>(n / 2);
    // Both codes of a pair book under the even one, so that M93 closes the entry M92 opened.
    const std::string even = "M" + std::to_string(90 + 2 * static_cast<int>(pair));
    DioChange d{};
    d.output = kFirstUserOutput + static_cast<int>(pair);
    d.on = n % 2 == 0;
    d.value = d.on ? 1 : 0;
    d.before = 50 + 2 * n;
    d.after = d.before + 1;
    d.title = StrOutIntMCtrl[n];
    d.flag = &OutputStates.UserOutputOn[pair];
    static void (*const kSet[])() = {SetStateM90, SetStateM92, SetStateM94, SetStateM96, SetStateM98};
    static void (*const kClear[])() = {ClearStateM90, ClearStateM92, ClearStateM94, ClearStateM96, ClearStateM98};
    d.state = d.on ? kSet[pair] : kClear[pair];
    // The pair gives codes 16 to 20. Run stores the code only when the output goes on, so an odd M
    // code leaves LastOutputCode unchanged.
    d.code = 16 + static_cast<int>(pair);
    d.statKey = even;
    d.logName = "CodeM" + std::to_string(code);
    d.dwell = &OutputStates.UserOutputDwell[pair];
    return Run(d);
}

bool CodeM90() { return CodeUserM(90); }
bool CodeM91() { return CodeUserM(91); }
bool CodeM92() { return CodeUserM(92); }
bool CodeM93() { return CodeUserM(93); }
bool CodeM94() { return CodeUserM(94); }
bool CodeM95() { return CodeUserM(95); }
bool CodeM96() { return CodeUserM(96); }
bool CodeM97() { return CodeUserM(97); }
bool CodeM98() { return CodeUserM(98); }
bool CodeM99() { return CodeUserM(99); }

void SetAxisDisable(int axis, bool disable) {
    if (axis < 1 || axis > 12) return;
    // The settings arrays count axes from 0, while AxisDisableLevel is indexed by the axis number
    // itself.
    const size_t a = static_cast<size_t>(axis - 1);
    // With AxisDisabOnIdleOpen set, disabling gives level 0 and enabling 1; with it clear,
    // disabling gives 1 and enabling 0.
    const uint8_t level = static_cast<uint8_t>((OutputSettings.AxisDisabOnIdleOpen[a] != 0) != disable);
    uint8_t& stored = OutputStates.AxisDisableLevel[static_cast<size_t>(axis)];
    if (stored == level) return;
    const uint8_t previous = stored;
    stored = level;
    if (!DioFitted(1) && !DioFitted(2) && !DioFitted(3)) {
        const bool on = level != 0;
        switch (OutputSettings.AxisDisableAlter) {
            case 1: on ? SetLaserOn(false) : SetLaserOff(); break;
            case 2: on ? SetCoolantOn(false) : SetCoolantOff(); break;
            case 3: on ? SetAirblowOn(false) : SetAirblowOff(); break;
            case 4: on ? SetMCoverOn() : SetMCoverOff(); break;
            case 5: on ? SetTClampOn() : SetTClampOff(); break;
            case 6: on ? SetTCoverOn() : SetTCoverOff(); break;
            default: break;
        }
    } else if (!SetSystemOutput(axis + kFirstDisableOutput - 1, level)) {
        // The drive keeps the level the unit has; the next call tries again.
        stored = previous;
        return;
    }
    // The delay comes before the booking, so the time stamp is that of the drive after its waiting
    // time. A refused switch has returned above and gets neither.
    DelayWithMessages(OutputSettings.AxisDisabDelay[a]);
    const std::string key = "Disab" + std::to_string(axis);
    if (disable) BookOutputOn(Rstatistic, key, Now());
    else BookOutputOff(Rstatistic, key, Now());
}

}  // namespace tolvex
