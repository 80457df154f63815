#pragma once
#include <string>

namespace tolvex {

// The stepper drivers built into the YKC33 and YKC43 main units, one per
// axis X, Y, Z, A, set from the [YKC33CFG] settings of Glob.Ykc33. Each
// driver register is written twice: to the driver's stored set ("EW") and
// to its live set ("IW").

// The two register words that depend on the settings, as 32 characters
// "0"/"1", bit 31 first: A (register 6C) carries the microstep code, B
// (register 10) the standstill and run currents. A setting wider than its
// field is cut to the field, so that it cannot switch neighbouring bits. An
// axis letter other than X, Y, Z, A gives the empty text.
void BuildDriverWordA(char axis, std::string& text);
void BuildDriverWordB(char axis, std::string& text);

// The twenty lines of one axis ("!" + IpAdr + "M" + axis + "EW"/"IW" +
// register + "," + 8 hex digits + CR) over the active link, each followed by
// a 5 ms pause; no answer is awaited. Does nothing for another axis letter.
void ProgramAxisDriver(char axis);

// Programs X, Y, Z, A in this order when the main unit's version text (the
// configuration dialog's EditVerIP; its OK calls this) names a unit with
// drivers ("IP33" or "IP43"); otherwise does nothing.
void ProgramDriversIfYkc33(const std::string& versionText);

}  // namespace tolvex
