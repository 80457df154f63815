#pragma once
#include <string>

#include "config/CfgText.h"

namespace tolvex {

// The machine configuration file: key=value lines, CR LF, written in UTF-8
// (read as UTF-8, else as Windows-1250), ending with the SETUP block.

// Reads the file into Glob (and the records it fills). A missing file changes
// nothing but the password, which starts empty; a read failure is logged
// (5132) and shown (338), and the values read so far stay. Then the SETUP
// block is read, the visual style loaded and the derived values rebuilt.
void FileToParam(const std::string& fileName);
// The same for a file its caller has already read.
void FileToParam(const std::string& fileName, const TCfgText& text);

// Writes the whole file (machine part and SETUP block) through a temporary
// file renamed into place; a failure is logged (3024) and shown (348). With
// DoNotSaveRefPt on, the reference point's snapshot is put back first.
// Returns true when the file was written.
bool ParamToFile(const std::string& fileName);

// What a save does: keeps the previous file under the name with the
// extension ".bak", then writes.
bool SaveConfigFile(const std::string& fileName);

// The machine part as the writer writes it (no SETUP block).
std::string FormatMachinePart();

// The speed scales and lowest feeds of the three interpolators from their
// steps per mm and speed limits (SpeedScaleIp1 .. MinFeedIp3); the reader
// calls it after the last line.
void DeriveSpeedScales();

}  // namespace tolvex
