#pragma once
#include <string>

#include "base/FileNames.h"  // SaveFileName, which the saves share

namespace tolvex {

// Writing the job out: the drawing as YDF, the program as G-code. Each asks
// the save dialog, adds the default extension to a name without one,
// refuses any other extension, and asks before overwriting. A written file
// becomes JobFileName with its full path, so the cycle counter and the notes
// find the job under the name it now has.

// The menu's "Uložit 2D", the panel's "Uložit" and the shut-down's save.
void Save2DMnuClick();
// The menu's "Uložit 3D": a drawing's program is generated anew first.
void Save3DMnuClick();

// The overwrite question's text.
std::string OverwriteText(const std::string& file);

}  // namespace tolvex
