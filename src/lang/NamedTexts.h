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
// Heading of the output retry dialog after a failed calibration event of the independent Z unit.
extern std::string StrOutIntIndepZCal;
// Headings of the output retry dialog after a failed event of an output.
extern std::string StrOutIntCoolant;
extern std::string StrOutIntLaser;
extern std::string StrOutIntAirblow;
extern std::string StrOutIntMCover;
extern std::string StrOutIntTClamp;
extern std::string StrOutIntTCover;
extern std::string StrOutIntClampAuto;
extern std::string StrOutIntClamp;
// Heading of the output retry dialog after a failed user-button event (the
// event's number follows).
extern std::string StrOutIntUserEvent;
// "Chyba PLC kódu M90" .. "Chyba PLC kódu M99" (index 0..9).
extern std::string StrOutIntUserM[10];
// The configuration dialog's sensor labels: production date, height, count
// of measurements.
extern std::string StrSensProdDate;
extern std::string StrSensHeight;
extern std::string StrSensMeaCount;

}  // namespace tolvex
