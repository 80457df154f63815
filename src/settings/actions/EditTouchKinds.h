#pragma once
#include <string>

namespace tolvex {

// Which on-screen entry a click into an edit of the configuration dialog
// opens with the touch panel on: a real number (TouchEditFloat), a whole
// number (TouchEditInt), a text (TouchEditText), or none for an edit the
// operator does not type into (a shown value).
enum class TouchKind : uint8_t { None, Float, Int, Text };

// By the edit's name: the nine text edits by name, a number edit by the
// field its setting has (a real or a whole number).
TouchKind EditTouchKind(const std::string& edit);

}  // namespace tolvex
