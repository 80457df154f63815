/*
 * Picks single settings out of lines already read, in one pass per call, with keys matched in any
 * case. A switch is on for TRUE in any case and off for every other value.
 */
#include "config/CfgProbes.h"

#include "base/TextHelpers.h"
#include "config/KeySplit.h"

namespace tolvex {

std::string MachineTypeOf(const std::vector<std::string>& lines) {
    std::string key, value;
    for (const std::string& line : lines)
        if (SplitKeyValue(UpperCaseStr(line), key, value) && key == "TYPSTROJE") return value;
    // The fallback stays lower case, unlike a value found, which was upper-cased with its line.
    return "nenastaven";
}

void TakeUseCfgMan(const std::vector<std::string>& lines, uint8_t& useCfgMan) {
    std::string key, value;
    for (const std::string& line : lines) {
        if (SplitKeyValue(line, key, value) && UpperCaseStr(key) == "USECFGMAN") {
            useCfgMan = UpperCaseStr(value) == "TRUE";
            return;
        }
    }
}

void TakeWindowOptions(const std::vector<std::string>& lines, uint8_t& mainOnTop, uint8_t& mainFullScreen) {
    // A file without these keys therefore turns both off, whatever the caller held before.
    mainOnTop = 0;
    mainFullScreen = 0;
    std::string key, value;
    for (const std::string& line : lines) {
        if (!SplitKeyValue(line, key, value)) continue;
        const std::string upperKey = UpperCaseStr(key);
        if (upperKey == "MAINONTOP") mainOnTop = UpperCaseStr(value) == "TRUE";
        if (upperKey == "MAINFULLSCREEN") mainFullScreen = UpperCaseStr(value) == "TRUE";
    }
}

}  // namespace tolvex
