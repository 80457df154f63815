#pragma once
#include <string>

#include "config/Glob.h"
#include "config/GlobDefaults.h"
#include "job/HpglImportSettings.h"

namespace tolvex::test {

// The record as the start-up leaves it before reading a file: zero, then the
// three initialisers. The log's save policies stay off, so that the log
// writes no files of its own during a test.
inline void ResetToDefaults(const std::string& progDir) {
    Glob = TGlob{};
    // Filled by the file, but none of the initialisers sets it.
    HpglImportSettings = THpglImportSettings{};
    Glob.ProgDir = progDir;
    Glob.ImedSysLogSave = Glob.ImedSysLogFlush = Glob.ImedPlcLogSave = Glob.ImedPlcLogFlush = 0;
    InitStartValues();
    InitGlobalCfg();
    InitParam();
    Glob.ImedSysLogSave = Glob.ImedSysLogFlush = Glob.ImedPlcLogSave = Glob.ImedPlcLogFlush = 0;
}

inline void QuietLog() { Glob.ImedSysLogSave = Glob.ImedSysLogFlush = Glob.ImedPlcLogSave = Glob.ImedPlcLogFlush = 0; }

}  // namespace tolvex::test
