#pragma once
#include <string>

namespace tolvex {

// Milling-set files (".set" in the program's TOOL folder): the "TOOLS"
// section alone, so the machining parameters of every layer can be kept and
// used again apart from any drawing.

// The name of the last set file loaded ("" none); the work-time report
// names it.
extern std::string SetFileName;

// Reads the file's first "TOOLS" section into the set values and the tool
// layers (a name in another letter case is found too); a missing file is
// logged and changes nothing.
void LoadMillSet(const std::string& fileName);

// Appends the "TOOLS" section to the file, creating it when missing; a
// failure is logged and shown. True when written.
bool SaveMillSet(const std::string& fileName);
// The set file written whole in place of the one there: a write that fails
// leaves the old file as it was. Logged and shown as SaveMillSet.
bool ReplaceMillSet(const std::string& fileName);

// The set dialog's open button without its dialog (the start-up's set named
// on the command line): the named file is loaded as it is. A file without
// its whole "TOOLS" section is refused with message 332, the file and the
// cause, and changes nothing; false then, and for a missing file.
bool BtnOtevritSetClick(const std::string& fileName);

}  // namespace tolvex
