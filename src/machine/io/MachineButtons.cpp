/*
 * Keeps an on/off state for each machine button and runs the PLC event that belongs to a change.
 * The enable and disable functions end in Switch, which looks up the button's events, runs the
 * right one through RunButtonEvent if the button is configured, and stores the new state only once
 * that has passed. SetButtonState bypasses this and writes the state alone.
 */
#include "machine/io/MachineButtons.h"

#include <string>

#include "config/Glob.h"
#include "lang/NamedTexts.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "machine/moves/UnitSetup.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"

namespace tolvex {

ButtonStates MachineButtonStates{};

namespace {

struct ButtonEvents {
    uint8_t configured;
    int on;
    int off;
    const std::string& errorText;
};

bool InRange(int index) { return index >= FirstButtonState && index <= LastButtonState; }

ButtonEvents EventsOf(MachineButton b) {
    const TGlob& g = Glob;
    switch (b) {
        case MachineButton::Start: return {g.InputStart, 122, 123, StrOutIntStartBtnEnabCtrl};
        case MachineButton::Stop: return {g.InputStop, 124, 125, StrOutIntStopBtnEnabCtrl};
        case MachineButton::CoverTest: return {g.InputCover, 128, 129, StrOutIntMCoverBtnEnabCtrl};
        case MachineButton::KeyTest: return {g.InputKey, 126, 127, StrOutintKeyTestEnabCtrl};
        case MachineButton::Reference: return {g.InputRunRef, 132, 133, StrOutIntRefBtnEnabCtrl};
        case MachineButton::ToolClamp: return {g.InputTClamp, 130, 131, StrOutIntTClampBtnEnabCtrl};
        default: break;
    }
    // User buttons count from 30: value 33 gives n = 3, which picks InputUsrPlc[3] and the on and
    // off events for 3.
    const int n = static_cast<int>(b) - 30;
    return {g.InputUsrPlc[static_cast<size_t>(n)], UsrPlcBtnOnEvent(n), UsrPlcBtnOffEvent(n), StrOutIntPlcBtnEnabCtrl};
}

// There is no range check here: callers must ask InRange first, or the index leaves the array.
uint8_t& StateOf(MachineButton b) {
    return MachineButtonStates[static_cast<size_t>(static_cast<int>(b) - FirstButtonState)];
}

// Asking for the state already held succeeds without running the event again. A failed event
// leaves the old state, so a later call tries the change anew.
bool Switch(MachineButton b, bool on) {
    if (!InRange(static_cast<int>(b))) return false;
    uint8_t& state = StateOf(b);
    if (state == (on ? 1 : 0)) return true;
    const ButtonEvents e = EventsOf(b);
    if (e.configured && !RunButtonEvent(on ? e.on : e.off, e.errorText)) return false;
    state = on ? 1 : 0;
    return true;
}

// The number is checked before it is turned into a MachineButton, so one outside 1..UserPlcButtons
// fails without touching a state.
bool UserButton(int n, bool on) {
    if (n < 1 || n > UserPlcButtons) return false;
    return Switch(UserPlcButton(n), on);
}

}  // namespace

uint8_t ButtonState(int index) {
    return InRange(index) ? MachineButtonStates[static_cast<size_t>(index - FirstButtonState)] : 0;
}
uint8_t ButtonState(MachineButton b) { return ButtonState(static_cast<int>(b)); }

void SetButtonState(MachineButton b, bool on) {
    if (InRange(static_cast<int>(b))) StateOf(b) = on ? 1 : 0;
}

ButtonStates AllButtonStates() { return MachineButtonStates; }

// RunPlcEvent is called even with RPlc.Use off, but its failure then counts as passed. Otherwise
// the choice decides: Retry runs the event again without a limit, Ignore returns true so that
// Switch stores the new state, and End raises the halt and returns false so that the old state
// stays.
bool RunButtonEvent(int event, const std::string& errorText) {
    for (;;) {
        if (RunPlcEvent(event) || !RPlc.Use) return true;
        switch (ChoiceAfterFailedEvent(event, errorText)) {
            case OutRetryChoice::Retry: continue;
            case OutRetryChoice::Ignore: return true;
            case OutRetryChoice::End: RaiseHalt(event); return false;
        }
    }
}

bool EnableButton(MachineButton b) { return Switch(b, true); }
bool DisableButton(MachineButton b) { return Switch(b, false); }

bool StartBtnDisab() { return DisableButton(MachineButton::Start); }
bool StopBtnEnab() { return EnableButton(MachineButton::Stop); }
bool StopBtnDisab() { return DisableButton(MachineButton::Stop); }
bool KeyTestEnab() { return EnableButton(MachineButton::KeyTest); }
bool KeyTestDisab() { return DisableButton(MachineButton::KeyTest); }
bool CoverTestEnab() { return EnableButton(MachineButton::CoverTest); }
bool CovertestDisab() { return DisableButton(MachineButton::CoverTest); }
bool TClampBtnEnab() { return EnableButton(MachineButton::ToolClamp); }
bool TClampBtnDisab() { return DisableButton(MachineButton::ToolClamp); }
bool RefBtnEnab() { return EnableButton(MachineButton::Reference); }
bool RefBtnDisab() { return DisableButton(MachineButton::Reference); }
bool UsrPlcBtnEnab(int n) { return UserButton(n, true); }
bool UsrPlcBtnDisab(int n) { return UserButton(n, false); }

bool UsrPlcBtnEnabled(int n) {
    return n >= 1 && n <= UserPlcButtons && ButtonState(UserPlcButton(n)) != 0;
}

}  // namespace tolvex
