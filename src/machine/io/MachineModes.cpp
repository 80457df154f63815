/*
 * Switches the machine between its modes and the lubrication on and off, wrapping each change in a
 * pair of PLC events. SetMachineReady, SetMachineWait and SetMachineBusy go through SwitchMode,
 * which takes the events, lamps, colours and statistics key from one table row and hands the work
 * to RunGuardedPlcSequence as a callback. MachineMode changes before that call and goes back when
 * it does not end as Done. Lubrication uses the same sequence, but its flag changes only inside
 * the callback.
 */
#include "machine/io/MachineModes.h"

#include <array>
#include <string>

#include "base/DelphiDate.h"
#include "config/Glob.h"
#include "lang/ColourSet.h"
#include "lang/NamedTexts.h"
#include "machine/MachineFlags.h"
#include "machine/io/GuardedPlcEvent.h"
#include "machine/moves/SystemOutputs.h"
#include "stats/StateLine.h"
#include "stats/StateTags.h"
#include "stats/StatsRecord.h"

namespace tolvex {

TMachineMode MachineMode = TMachineMode::None;
bool LubricationActive = false;

namespace {

struct ModeSpec {
    int firstEvent;
    int secondEvent;
    std::array<uint8_t, 3> lamps;  // system outputs 1, 2, 3
    const std::string* failureText;
    const char* statKey;
    CsField colour;
    CsField invert;
};

// The table starts at Ready, so callers must keep None out: it would index -1. Wait (2) reads row
// 1, with events 46 and 47 and lamps 0, 1, 0.
const ModeSpec& SpecOf(TMachineMode m) {
    static const ModeSpec specs[] = {
        {44, 45, {1, 0, 0}, &StrOutIntReadyStateCtrl, "Ready", CsField::StateIdleCol, CsField::StateIdleInv},
        {46, 47, {0, 1, 0}, &StrOutIntWaitStateCtrl, "Wait", CsField::StateWaitCol, CsField::StateWaitInv},
        {48, 49, {0, 0, 1}, &StrOutIntBussyStateCtrl, "Bussy", CsField::StateRunCol, CsField::StateRunInv},
    };
    return specs[static_cast<int>(m) - 1];
}

constexpr int kLubricationOutput = 6;

double Now() { return static_cast<double>(NowStamp()); }

void ShowModeColours(TMachineMode m) {
    if (m == TMachineMode::None) {
        ClearMachineStateColours();
        return;
    }
    const ModeSpec& s = SpecOf(m);
    // Through the set's own layout: the three inversion flags share a slot.
    const int colour = CsValue(Glob.ColourSet, s.colour);
    const int other = CsValue(Glob.ColourSet, CsField::AxisValText1BckCol);
    if (CsFlag(Glob.ColourSet, s.invert))
        ShowMachineStateColours(other, colour);
    else
        ShowMachineStateColours(colour, other);
}

void SwitchLamps(TMachineMode m) {
    static constexpr std::array<uint8_t, 3> kAllOff{};
    const std::array<uint8_t, 3>& lamps = m == TMachineMode::None ? kAllOff : SpecOf(m).lamps;
    // All three outputs are written, so the old mode's lamp goes out without knowing which it was:
    // Busy writes 0, 0, 1.
    for (int output = 1; output <= 3; ++output) SetSystemOutput(output, lamps[static_cast<size_t>(output - 1)]);
}

TOutputStat* ModeStat(TMachineMode m) {
    return m == TMachineMode::None ? nullptr : &Rstatistic.Outputs[SpecOf(m).statKey];
}

void SwitchMode(TMachineMode m) {
    if (MachineMode == m) return;
    const TMachineMode previous = MachineMode;
    // Set before the first event: a switch to the same mode from a handler
    // that runs during the events returns at once.
    MachineMode = m;
    // Tells a failure before the callback ran, when only the mode byte has to go back, from one
    // after it, when lamps, colours and statistics changed too.
    bool acted = false;
    TOutputStat previousStat, newStat;
    const ModeSpec& spec = SpecOf(m);
    const auto action = [&] {
        acted = true;
        ShowModeColours(m);
        SwitchLamps(m);
        if (TOutputStat* p = ModeStat(previous)) {
            // Both records are copied before either booking changes them, for the restore after a
            // failure. From None there is no old record, so only the new mode's is kept and
            // nothing is booked off.
            previousStat = *p;
            newStat = *ModeStat(m);
            BookOutputOff(Rstatistic, SpecOf(previous).statKey, Now());
        } else {
            newStat = *ModeStat(m);
        }
        BookOutputOn(Rstatistic, spec.statKey, Now());
        if (m == TMachineMode::Wait && CycleRunning) SetStateClampAuto();
    };
    if (RunGuardedPlcSequence(spec.firstEvent, spec.secondEvent, action, *spec.failureText) == GuardedEnd::Done) return;
    MachineMode = previous;
    if (!acted) return;
    // The old mode stays in force, so its lamps, colours and statistics do too.
    *ModeStat(m) = newStat;
    if (TOutputStat* p = ModeStat(previous)) *p = previousStat;
    // Going back to None clears the colours and sets the three lamps to 0.
    ShowModeColours(previous);
    SwitchLamps(previous);
}

}  // namespace

void SetMachineReady() { SwitchMode(TMachineMode::Ready); }
void SetMachineWait() { SwitchMode(TMachineMode::Wait); }
void SetMachineBusy() { SwitchMode(TMachineMode::Busy); }
void ShowWaitColours() { ShowModeColours(TMachineMode::Wait); }

// The flag tells what the unit has: a byte it refused switched nothing, is
// not booked, and goes out again with the next switch.
void LubricationOn() {
    RunGuardedPlcSequence(
        70, 71,
        [] {
            if (!SetSystemOutput(kLubricationOutput, 1)) return;
            LubricationActive = true;
            BookOutputOn(Rstatistic, "Lub", Now());
        },
        StrOutIntLubOn, [] { return !LubricationActive; });
}

void LubricationOff() {
    RunGuardedPlcSequence(
        72, 73,
        [] {
            if (!SetSystemOutput(kLubricationOutput, 0)) return;
            LubricationActive = false;
            BookOutputOff(Rstatistic, "Lub", Now());
        },
        StrOutIntLubOn, [] { return LubricationActive; });
}

// Sets the variables only: no event runs and no output, colour or booking changes. The next mode
// switch runs in full, with no previous mode to book off.
void ResetMachineModes() {
    MachineMode = TMachineMode::None;
    LubricationActive = false;
}

}  // namespace tolvex
