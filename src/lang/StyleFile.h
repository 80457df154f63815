#pragma once
#include <string>

#include "lang/ColourSet.h"

namespace tolvex {

// The style file: the header line "[Yarvil Tolvex ColorSet file]" and the 112
// key lines " Key=value" (CR LF), colours and widths in decimal, the frame
// width as its byte, flags as TRUE/FALSE. Replaces an existing file; a
// failure logs "Err:Visual style write FAILED (<file>) ErCode:..." (5142)
// and returns false.
bool WriteStyleFile(const std::string& file, const TColourSet& set);
// The file's text as WriteStyleFile writes it.
std::string StyleFileText(const TColourSet& set);

// Splits a style line: the key before the first "=" without its leading
// blanks, the value after it cut before its first blank, both upper-cased.
// False for a line without "=".
bool ReadStyleLine(const std::string& line, std::string& key, std::string& value);

// Reads a style file into `set`: only the fields whose keys the file holds
// with a usable value change (a flag always: on for "TRUE"); keys match in
// any case, later lines win. A missing file changes nothing, silently. A read
// failure, or a damaged line (empty key), stops there with "Err:ViewStyle
// load FAILED (<file>) ErCode:..." (5119); the lines above it stay applied.
// Returns what makes the file unfit to stand as a style of its own: the read
// failure, the damaged line, or the colour keys no line gave a usable value
// ("no colour for FormCol, ..."); empty for a whole file (and a missing one).
std::string ReadStyleFile(const std::string& file, TColourSet& set);
// The same over the file's text; false at a damaged line (nothing logged).
bool ReadStyleText(const std::string& text, TColourSet& set);

// The colour set of the style the program ships (Img/dezazaverazir.ysf),
// built into the program: the colours in force before a style file is read,
// and those that stand in for a style file that is missing or refused, so
// that no window is ever black on black.
const TColourSet& ShippedColourSet();

}  // namespace tolvex
