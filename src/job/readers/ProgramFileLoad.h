#pragma once
#include <string>

#include "job/program/GcodeReader.h"

namespace tolvex {

// The readers of NC program files.
enum class ProgramReader { None, Gcode, Fc16, Ncp };

// The reader of a program file, by its extension (lower-cased, with its
// point; a name without one gets ".nc"): none when the extension does not
// occur in the settings' file mask, the NCP reader for ".ncp", the FC16
// reader when the operator picked the FC16 file type, else the G-code reader.
ProgramReader ChooseProgramReader(std::string& fileName, bool fc16Chosen);

struct ProgramReadResult {
    ProgramReader Reader = ProgramReader::None;
    // What the G-code, FC16 or NCP reader returned.
    GcodeLoadResult Load;
};

// Reads a program file with its reader, after the drawing, its view and the
// old program were freed; nothing is freed or read when no reader takes it.
ProgramReadResult ReadProgramFile(std::string fileName, bool fc16Chosen);

}  // namespace tolvex
