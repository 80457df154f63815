#pragma once
#include <string>

namespace tolvex {

// Finds an existing file or folder whose path equals `path` when letter case
// is ignored (names a user or an older file wrote in another case, or that a
// reader upper-cased). A backslash counts as a separator. Returns the real
// path, keeping a trailing "/" when `path` had one; an exact match wins over
// other spellings. Empty when nothing matches.
std::string FindPathNoCase(const std::string& path);

}  // namespace tolvex
