#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tolvex {

// The machine's own push buttons. Each has a lamp or enable output that a
// numbered PLC event switches, so enabling or disabling a button runs its
// event and keeps its state. The states carry the function indices 25 .. 46
// of the outputs.
enum class MachineButton : uint8_t {
    Start = 25,
    Stop = 26,
    CoverTest = 27,
    KeyTest = 28,
    Reference = 29,
    ToolClamp = 30,
    // User PLC button n is UserPlc1 + n - 1 (31 .. 46).
    UserPlc1 = 31,
};
constexpr int FirstButtonState = 25;
constexpr int LastButtonState = 46;
constexpr int UserPlcButtons = 16;

// A user PLC button n (1..16) has its own pair of lamp events: the ones the
// PLC's ENABUSRPLCBTN and DISABUSRPLCBTN run for it, so that arming it from
// an event and enabling it from the window light the same lamp.
constexpr int UsrPlcBtnOnEvent(int n) { return 133 + n; }
constexpr int UsrPlcBtnOffEvent(int n) { return 134 + n; }

constexpr MachineButton UserPlcButton(int n) { return static_cast<MachineButton>(30 + n); }

// The state of a button (1 = enabled); 0 for an index outside 25 .. 46.
uint8_t ButtonState(MachineButton b);
uint8_t ButtonState(int index);
// Sets a state without running an event: for the PLC's own arming, which
// ran its event itself, and for tests.
void SetButtonState(MachineButton b, bool on);

// The 22 states 25 .. 46 in order (1 = the button is enabled); all 0 at
// start-up (ResetRunState).
using ButtonStates = std::array<uint8_t, 22>;
extern ButtonStates MachineButtonStates;
// A copy, for saving and restoring around activities.
ButtonStates AllButtonStates();

// One lamp event with the retry choice: success, or a failure while the PLC
// is not in use, succeeds; otherwise the output retry dialog (when the
// event asks for it) offers Retry, Ignore (success) and End, which raises the
// halt with the event's number and fails; without the dialog the halt is
// raised at once.
bool RunButtonEvent(int event, const std::string& errorText);

// Enabling a button already enabled (disabling one already dark) runs
// nothing; a button the machine does not have ("InputStart" .. "InputUsrPlc"
// n clear) changes its state only; a failed event leaves the state. True when
// the button ends in the requested state. The start button's own conditions
// are the main window's (StartBtnEnab); EnableButton(Start) does not check them.
bool EnableButton(MachineButton b);
bool DisableButton(MachineButton b);

bool StartBtnDisab();
bool StopBtnEnab();
bool StopBtnDisab();
bool KeyTestEnab();
bool KeyTestDisab();
bool CoverTestEnab();
bool CovertestDisab();
bool TClampBtnEnab();
bool TClampBtnDisab();
bool RefBtnEnab();
bool RefBtnDisab();
// n = 1 .. 16; false for another n.
bool UsrPlcBtnEnab(int n);
bool UsrPlcBtnDisab(int n);
// User PLC button n is enabled: the hardware and message-box polls serve it.
bool UsrPlcBtnEnabled(int n);

}  // namespace tolvex
