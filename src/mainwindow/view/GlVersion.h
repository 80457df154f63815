#pragma once
#include <string>

namespace tolvex {

// The driver's version check: the first three characters of the version
// text as a number, logged with the renderer and vendor; below 1.2 the view
// is refused (4007, messages 69 and 70) and the caller closes it.
bool GlCheckVersion(const std::string& version, const std::string& renderer, const std::string& vendor);

// What closing the view means for the program, once the form has released
// its context: "UseGL" off, the view inactive, the 2D view fitted to the
// travel limits.
void GlViewClosed();

}  // namespace tolvex
