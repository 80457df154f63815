#pragma once
#include <string>

namespace tolvex {

// Which reader the main window hands a job file to, by its extension.
enum class JobFileKind {
    None,     // not a job file: nothing is read
    Drawing,  // ".ydf"
    Plot,     // ".plt" (HPGL)
    Drill,    // ".drl"
    Ncp,      // ".ncp", when the program mask lists it
    Program,  // an extension of the program mask: G-code (FC16 when chosen in the open dialog)
};

// Drawings go by their extension; programs by the G-code settings' mask
// (`Extenze`), in which the lower-cased extension with its point must occur.
// A name without an extension is a program named with ".nc".
JobFileKind JobFileKindOf(const std::string& fileName, const std::string& programMask);

}  // namespace tolvex
