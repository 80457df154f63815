#pragma once
#include <string>

#include "job/text/FontSlots.h"

namespace tolvex {

// Reads the shape font file FONT/<name> of the program folder into a slot
// (the slot already named so, else the first free one; nothing when all are
// used). A file that cannot be read or is malformed is logged (5128) and shown
// (message 334); the slot keeps the shapes read until then.
void LoadFont(const std::string& name);

// The reading of a font file's text into a slot, shapes added as they come.
// False at the first malformed line: a header without a valid shape number or
// byte count, an item that is no byte value, or more definition bytes than
// the declared count plus 16.
bool ReadShpText(const std::string& text, FontSlot& slot);

// One item of a definition line: a leading "-" makes it negative, a leading
// "0" (after the sign) hexadecimal, else decimal. False for anything else.
bool ParseShpNumber(const std::string& item, long& value);

}  // namespace tolvex
