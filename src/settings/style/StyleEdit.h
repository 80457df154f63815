#pragma once
#include <string>

#include "lang/ColourSet.h"

namespace tolvex {

// The style page's working colour set and style name: the opening takes
// them from the records, a load takes the loaded colours, OK puts them back.
// Outside an opening (taken clear) OK leaves the records' style as it is.
struct TConfigStyleEdit {
    TColourSet set{};
    std::string name;
    bool taken = false;
};
extern TConfigStyleEdit ConfigStyleEdit;
void StyleToEdit();
void ForgetStyleEdit();

// The style file of a style as the case-insensitive search finds it (the
// path the start read it from and kept its damage under); the exact path
// when there is none; empty for a name that is no plain file name.
std::string StyleFileOnDisk(const std::string& styleName);
// Writes the colours into the style's file. A file refused at its reading
// is written only after the operator's yes to message 531 (its damaged copy
// stays kept); no is logged and leaves the file. False when not written.
bool WriteStyleColours(const std::string& styleName, const TColourSet& colours);

}  // namespace tolvex
