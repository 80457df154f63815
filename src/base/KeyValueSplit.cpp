/*
 * Finds each operator's first position, picks one by fixed precedence, and cuts the line there.
 */
#include "base/KeyValueSplit.h"

#include "base/TextHelpers.h"

namespace tolvex {
namespace {

// Operators are searched only here: the original positions were 8-bit.
constexpr size_t kSearchLimit = 255;
constexpr size_t kMaxKeyLength = 200;

}  // namespace

bool SplitKeyValue(const std::string& line, std::string& key, std::string& value) {
    const std::string searched = line.substr(0, kSearchLimit);
    auto at = [&](const char* op) { return searched.find(op); };
    constexpr auto none = std::string::npos;
    const size_t eq = at("="), lt = at("<"), gt = at(">");
    const size_t le = at("<="), ge = at(">="), ne = at("<>");

    key.clear();
    size_t pos = none;
    size_t len = 1;
    // An operator anywhere in the searched part counts, even inside the value: "a=b<=c" splits at
    // "<=" into "a=b" and "c".
    if (eq != none && le == none && ge == none) {
        pos = eq;
    } else if (lt != none && le == none && ne == none) {
        pos = lt;
    } else if (gt != none && ge == none && ne == none) {
        pos = gt;
    } else if (le != none) {
        pos = le, len = 2;
    } else if (ge != none) {
        pos = ge, len = 2;
    } else if (ne != none) {
        pos = ne, len = 2;
    }
    if (pos == none) {
        key = Trim(line);
        return false;
    }
    // For a key that is too long only the key stays empty; the value is still set and the result
    // is true.
    if (pos <= kMaxKeyLength) key = TrimLeft(line.substr(0, pos));
    value = line.substr(pos + len);
    return true;
}

}  // namespace tolvex
