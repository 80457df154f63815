#pragma once
#include <functional>
#include <string>

#include "config/CfgTestFiles.h"
#include "config/ConfigFile.h"
#include "config/DefaultRecord.h"

namespace tolvex::test {

// A few machine lines and what must hold once they were read into the defaults.
struct LineCase {
    const char* lines;
    std::function<bool()> holds;
};

inline void ReadLinesFromDefaults(const TempProgDir& dir, const std::string& lines) {
    ResetToDefaults(dir.Path());
    FileToParam(WriteCfg(dir, lines));
    QuietLog();
}

}  // namespace tolvex::test
