#pragma once

namespace tolvex {

// The program's version code kept in the main unit's EEPROM at VerAdr: the
// start-up (with a controller that belongs to the configuration) reads it
// and writes this program's code when it differs. A unit that held another
// program's code (neither this one's nor the erased "FF") gets a line in
// VerTable.txt of the program folder.
constexpr const char* ProgramVersionCode = "10";
constexpr const char* ProgramVersionName = "Tolvex v2.634";

void CheckProgramVersionInController();

}  // namespace tolvex
