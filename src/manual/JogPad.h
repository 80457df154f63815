#pragma once
#include <array>
#include <string>

namespace tolvex {

// What the manual panels' jog pads share: the keys the forms hand over, the
// direction and step each key stands for, and the halt by Space. Direction
// codes are 0 +X, 1 -X, 2 +Y, 3 -Y, 4 +Z, 5 -Z, 6 +A, 7 -A.
enum JogKey : int {
    JogKeyRight = 1, JogKeyLeft, JogKeyArrowUp, JogKeyArrowDown, JogKeyPageUp, JogKeyPageDown, JogKeyPeriod, JogKeyComma,
    JogKeyF1, JogKeyF2, JogKeyF3, JogKeyF4, JogKeyF5, JogKeyEscape, JogKeySpace,
    JogKeyC, JogKeyX, JogKeyY, JogKeyZ, JogKeyA, JogKeyF, JogKeyS
};

constexpr const char* JogDirNames[8] = {"+X", "-X", "+Y", "-Y", "+Z", "-Z", "+A", "-A"};

// The direction of a jog key: the arrows X and Y, Page Up / Page Down Z,
// "." / "," A with Shift held; -1 for any other key.
int JogKeyDirection(int key, bool shift);
// F1 .. F5: the step buttons 1 .. 5 (0.01, 0.1, 1, 10, continuous); -1 else.
int JogKeyStepButton(int key);
// The letter keys X, Y, Z, A: axis 0 .. 3; -1 else.
int JogKeyAxis(int key);
// The step button 0 .. 5 (motor step, 0.01, 0.1, 1, 10 mm, continuous)
// chosen: its "Usr:Step …" line is logged (another button: the opening's
// 1 mm, "Sys:Step 1") and a running move gets the halt request; the step in
// mm comes back.
long double JogPadSelectStep(int button);
// One jog step of the reference point's axes in direction 0 .. 7 by `step`
// mm (continuous: the travel's end) at `speed` mm/s.
void JogPadStep(int dir, long double step, long double speed);
// The panels' position texts: machine or work coordinates as the switch
// says, the scales' reading when the position monitor is on, Z less the
// tool's length correction; `workColours` follows the switch.
void JogPadPositions(std::array<std::string, 4>& texts, bool& workColours);
// Space: a running move gets the halt request ("Sys:Flag HALT");
// `stopped` marks the move as stopped as well.
void JogSpaceHalt(bool stopped);

}  // namespace tolvex
