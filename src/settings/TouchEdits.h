#pragma once
#include <string>

namespace tolvex {

// The configuration dialog's on-screen entry for an edit, which other
// dialogs use for their own edits too. Only with Glob.TouchPanel on: the
// keypad (numbers) or the on-screen keyboard (text) opens with the edit's
// text as its caption and entry, and on OK `text` takes the entry; true
// when it did. Without a touch panel the edit is typed into: nothing opens.

// A number with three decimals; an unreadable one shows ParseNumber's error
// box and leaves the text.
bool TouchEditFloat(std::string& text);
// The integer part of the number typed.
bool TouchEditInt(std::string& text);
// The text, trimmed.
bool TouchEditText(std::string& text);

}  // namespace tolvex
