#include "ui/main/StartupSequence.h"

#include <string>

#include "app/AppState.h"
#include "app/StartVars.h"
#include "comm/LinkStart.h"
#include "config/ConfigFile.h"
#include "config/Glob.h"
#include "config/GlobDefaults.h"
#include "platform/FileOps.h"
#include "platform/Folders.h"
#include "plc/PlcRuntime.h"

namespace tolvex {

void RunStartupSequence() {
    const std::string cfg = StartVars.CfgPath + StartVars.CfgName;
    if (FileExists(cfg)) {
        // The configuration switches the logs to saving at once: their folders must exist.
        CreateFolder(Glob.ProgDir + "Logs");
        CreateFolder(Glob.ProgDir + "Int");
        InitGlobalCfg();
        InitParam();
        FileToParam(cfg);
        StartLink();
        PlcInit();
    }
    UiMode = UiIdle;
}

}  // namespace tolvex
