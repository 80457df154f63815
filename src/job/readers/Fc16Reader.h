#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "job/program/GcodeReader.h"

namespace tolvex {

// How far an FC16 program's control flow may go. Jumps and calls are
// followed while the program is read, so a jump back without end would read
// for ever: the lines handled and the lines written are bounded by fixed
// budgets, whatever the file's length, so that the time and the memory a
// load may take are bounded too; calls nest at most `MaxCallDepth` deep.
struct Fc16Limits {
    long long MaxLinesHandled = 10000000;
    long long MaxLinesWritten = 5000000;
    size_t MaxCallDepth = 10000;
};

// Reads an FC16 program into NcLineList (which the caller has emptied),
// following its calls, repetitions and jumps, and builds the preview. The
// result is that of the G-code reader: a stopped load leaves no program, and
// its tool is that of the last T word when a word group could not be
// translated (0 when the program's control flow or parameters failed).
// Window messages are processed every few thousand lines, so the window
// stays alive through a long load.
[[nodiscard]] GcodeLoadResult LoadFC16(const std::string& fileName);

// The translation of the program's lines (each at most 255 characters; an
// empty one writes nothing, so that a line's place is its number in the
// file), with the G-code settings as they are; LoadFC16 after the file and
// the settings were read. A stopped load's message names the line and,
// when the control flow or the parameters stopped it, the cause.
[[nodiscard]] GcodeLoadResult TranslateFc16(const std::vector<std::string>& source,
                                            const Fc16Limits& limits = {});

}  // namespace tolvex
