#pragma once
#include <string>

namespace tolvex {

// Named texts of the forms that the language file may replace.

// The configuration dialog's entry for a unit that is not fitted; its first
// character is the not-used marker of the unit addresses.
extern std::string StrCBoxUnused;
// Heading of the output retry dialog after a failed A-axis brake event.
extern std::string StrOutIntABrakeOn;
// Heading of the output retry dialog after a failed spindle event.
extern std::string StrOutIntSpindleCtrl;

}  // namespace tolvex
