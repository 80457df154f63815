#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/AxisTypes.h"

namespace tolvex {

struct TPlcRun;

// How long a text may grow by putting the values of PLC variables in place
// of their names: a parameter whose value names itself twice doubles the
// text at every step.
constexpr size_t kPlcMaxExpandedText = 64 * 1024;

// Every `what` in `text` replaced by `with`, left to right. False, with
// ErrorText set and the text unchanged, when the text would grow beyond
// kPlcMaxExpandedText.
bool PlcReplaceAll(std::string& text, const std::string& what, const std::string& with);

// The next operand of a command argument: a number, a variable, "P" n, an
// expression of these for the run's calculator, or "P[" expression "]".
// `letter` is the axis letter the operand must start with, or '/' for none.
// On success the operand is removed from `text`; true is also answered with
// ErrorText kept when the operand gave a text that is not a number (the
// message commands show such texts; the others fail with it).
bool EvalPlcOperand(char letter, std::string& text, long double& value, std::string& valueText, TPlcRun& run);

// The axis words X, Y, Z, A (in this order) of a move argument for the unit in
// RPlc.Adr (Ip1, Ip2 or Ip3); an axis not given keeps the unit's position.
// False for any other unit, when no axis is given, or when an operand is no
// number (ErrorText then tells why). `given`, when passed, tells which axes
// the text named.
bool ParsePlcAxes(const std::string& text, AxisPos4& target, TPlcRun& run, std::array<bool, 4>* given = nullptr);

// The 16 inputs of the unit at `address`: part 0 both bytes, 1 the low, 2 the
// high byte. An unreadable answer sets Halted.
uint16_t ReadPlcUnitInputs(const std::string& address, int part);

}  // namespace tolvex
