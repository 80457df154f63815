#pragma once
#include <string>

#include "lang/ColourSet.h"

namespace tolvex {

// The style file: the header line "[Yarvil Tolvex ColorSet file]" and a key
// line " Key=value" (CR LF) for each of the 110 values, in the key table's
// order, colours and widths in decimal, the frame width as its byte, flags as
// TRUE/FALSE. The table's second keys of fields 12 and 13 ("StatBarCol",
// "StatBarTextCol") are not written: the reader takes them for the first. Replaces an existing file; a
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
// any case. A key found again is damage, the first line's value in force:
// when the file stands whole as a style, it is taken so and the file told
// with both lines and kept (ReportDamagedFile, 5119, message 325). The
// second "StatbarCol" or "StatbarTextCol" line that earlier writers wrote
// with the same value is no damage. A missing file changes nothing, silently. A read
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
