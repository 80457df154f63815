#pragma once
#include <string>

namespace tolvex {

// The CAM operation table as text for diagnosis: "OpCount=", then per
// operation in use its name, index, master, status, depth, type, layers, 3D
// switch and angle, its parents ("OpPars=") and children ("OpChils="), each
// entity by its address followed by a comma, and a line "--".
std::string CamOpDumpText();

// Writes that text to Logs/CamOpDump.txt of the program folder, replacing the
// previous dump; a failed write is logged and changes nothing else.
void DumpCamOps();

}  // namespace tolvex
