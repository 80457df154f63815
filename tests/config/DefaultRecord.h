#pragma once
#include <string>

#include "config/ConfigRecords.h"
#include "config/Glob.h"
#include "config/GlobDefaults.h"

namespace tolvex::test {

// The records as the start-up leaves them before reading a file: as at
// program start, then the three initialisers. The log's save policies stay off, so that the log
// writes no files of its own during a test.
inline void ResetToDefaults(const std::string& progDir) {
    ResetConfigRecords();
    Glob.ProgDir = progDir;
    Glob.ImedSysLogSave = Glob.ImedSysLogFlush = Glob.ImedPlcLogSave = Glob.ImedPlcLogFlush = 0;
    InitStartValues();
    InitGlobalCfg();
    InitParam();
    Glob.ImedSysLogSave = Glob.ImedSysLogFlush = Glob.ImedPlcLogSave = Glob.ImedPlcLogFlush = 0;
}

inline void QuietLog() { Glob.ImedSysLogSave = Glob.ImedSysLogFlush = Glob.ImedPlcLogSave = Glob.ImedPlcLogFlush = 0; }

}  // namespace tolvex::test
