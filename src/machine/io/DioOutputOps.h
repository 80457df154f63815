#pragma once
#include <cstdint>

namespace tolvex {

// The outputs of the digital units that the program switches by name, each
// with its PLC events around the change (machine/io/OutputProtocol.h). True
// once the after-event passed or was ignored; false when the output already
// was in the state, and for the clamps also when no slot is wired to them.

// The automatic clamp (system output 9) at ClampOnIdleOpen to clamp.
bool SetClampAutoOn();
bool SetClampAutoOff();
// The clamp of M10/M11 (system output 10).
bool CodeM10();
bool CodeM11();
// The user outputs 11..15: M90/M91, M92/M93 .. M98/M99 (even on, odd off).
bool CodeM90();
bool CodeM91();
bool CodeM92();
bool CodeM93();
bool CodeM94();
bool CodeM95();
bool CodeM96();
bool CodeM97();
bool CodeM98();
bool CodeM99();
// M90..M99 by number; false for any other.
bool CodeUserM(int code);

// The drive-disable output of axis 1..12 (X, Y, Z, A of Ip1, then Ip2, Ip3)
// at its configured polarity, only when its level changes: system output
// 39 + axis, or without any digital unit the Ip1 output AxisDisableAlter
// names; then the axis's delay with the window alive.
void SetAxisDisable(int axis, bool disable);

}  // namespace tolvex
