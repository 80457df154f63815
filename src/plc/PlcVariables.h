#pragma once
#include <string>

namespace tolvex {

// The PLC's named machine values and the parameters P1..P64. Texts reaching
// here are upper case (the line interpreter upper-cases its lines).

// The value of the first variable the text contains, as text, and the name
// as written in the text. False with RPlc.ErrorText set when none is found or
// the one found cannot be read; `value` then holds the text itself.
bool GetPlcVariable(const std::string& text, std::string& value, std::string& name);

// Writes the first writable variable the target names from the source text.
bool SetPlcVariable(const std::string& target, const std::string& source, std::string& name);

// The number test of a write: false with ErrorText := token + " is not a number".
bool PlcParseNumber(const std::string& text, long double& value, const std::string& token);

// Shortest exact decimal form with up to 15 significant digits.
std::string PlcFullFloat(long double value);

}  // namespace tolvex
