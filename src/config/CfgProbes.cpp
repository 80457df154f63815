#include "config/CfgProbes.h"

#include <vector>

#include "app/TextHelpers.h"
#include "config/KeySplit.h"
#include "platform/FileOps.h"

namespace tolvex {

int ReadMachineType(const std::string& fileName, std::string& machineType) {
    machineType = "nenastaven";
    std::vector<std::string> lines;
    if (int err = ReadTextLines(fileName, lines)) return err;
    std::string key, value;
    for (const std::string& line : lines) {
        if (SplitKeyValue(UpperCaseStr(line), key, value) && key == "TYPSTROJE") {
            machineType = value;
            break;
        }
    }
    return 0;
}

int ReadUseCfgMan(const std::string& fileName, uint8_t& useCfgMan) {
    std::vector<std::string> lines;
    if (int err = ReadTextLines(fileName, lines)) return err;
    std::string key, value;
    for (const std::string& line : lines) {
        if (SplitKeyValue(line, key, value) && UpperCaseStr(key) == "USECFGMAN") {
            useCfgMan = UpperCaseStr(value) == "TRUE";
            break;
        }
    }
    return 0;
}

int ReadWindowOptions(const std::string& fileName, uint8_t& mainOnTop, uint8_t& mainFullScreen) {
    mainOnTop = 0;
    mainFullScreen = 0;
    std::vector<std::string> lines;
    if (int err = ReadTextLines(fileName, lines)) return err;
    std::string key, value;
    for (const std::string& line : lines) {
        if (!SplitKeyValue(line, key, value)) continue;
        const std::string upperKey = UpperCaseStr(key);
        if (upperKey == "MAINONTOP") mainOnTop = UpperCaseStr(value) == "TRUE";
        if (upperKey == "MAINFULLSCREEN") mainFullScreen = UpperCaseStr(value) == "TRUE";
    }
    return 0;
}

}  // namespace tolvex
