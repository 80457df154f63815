#pragma once
#include <string>

namespace tolvex {

// Named texts of the forms that the language file may replace.

// The configuration dialog's entry for a unit that is not fitted; its first
// character is the not-used marker of the unit addresses.
extern std::string StrCBoxUnused;
// Heading of the output retry dialog after a failed A-axis brake event.
extern std::string StrOutIntABrakeOn;
// The configuration dialog's sensor labels: production date, height, count
// of measurements.
extern std::string StrSensProdDate;
extern std::string StrSensHeight;
extern std::string StrSensMeaCount;

}  // namespace tolvex
