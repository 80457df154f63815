#pragma once

namespace tolvex {

// The name under which the built-in font is installed and which replaces a
// font a drawing names but the program does not have.
constexpr const char* InternalFontName = "YF01.SHP";

// Puts the built-in font into the first free slot; nothing when none is free.
void InstallInternalFont();

}  // namespace tolvex
