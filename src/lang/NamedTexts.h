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
// "Chyba PLC kódu M90" .. "Chyba PLC kódu M99" (index 0..9).
extern std::string StrOutIntUserM[10];
// The configuration dialog's sensor labels: production date, height, count
// of measurements.
extern std::string StrSensProdDate;
extern std::string StrSensHeight;
extern std::string StrSensMeaCount;
// The PLC page: the editor's label, the file dialogs' filter names and the
// line of the message window during a test run.
extern std::string StrPlcMakro;
extern std::string StrPlcCfgFilter;
extern std::string StrPlcMacroFilter;
extern std::string StrPlcEventRunning;

}  // namespace tolvex
