/*
 * Cuts a line at its first equals sign; without one, only the key and the flag change.
 */
#include "config/KeySplit.h"

#include "base/TextHelpers.h"

namespace tolvex {

void ReadCfgLine(const std::string& line, CfgLine& out) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
        out.key = line;
        out.hasValue = false;
        return;
    }
    size_t first = 0;
    while (first < eq && line[first] == ' ') ++first;
    out.key = UpperCaseStr(line.substr(first, eq - first));
    out.raw = line.substr(eq + 1);
    std::string upper = UpperCaseStr(out.raw);
    // "TRUE old" gives TRUE; a value starting with a blank gives an empty word.
    out.word = upper.substr(0, upper.find(' '));
    out.hasValue = true;
}

}  // namespace tolvex
