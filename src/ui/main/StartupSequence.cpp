#include "ui/main/StartupSequence.h"

#include <string>

#include "app/AppState.h"
#include "app/Log.h"
#include "app/StartVars.h"
#include "comm/CtrlInputCheck.h"
#include "comm/IpolIdCheck.h"
#include "comm/LinkStart.h"
#include "comm/MpgConfigCheck.h"
#include "comm/SendCommand.h"
#include "comm/LinkState.h"
#include "config/ConfigFile.h"
#include "config/Glob.h"
#include "config/GlobDefaults.h"
#include "machine/AioSetup.h"
#include "machine/DioSetup.h"
#include "machine/SpindleOutputs.h"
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
        // The units behind the link: the speed-output unit's type (taken
        // where the configuration dialog fills its controls) and the digital
        // units' set-up, which also tells whether the A-axis brake is wired,
        // and the analog units' override inputs.
        if (LinkOpen) CheckIpolId();
        if (LinkOpen && IpolIdOk && Glob.UseMpg) {
            Log.AddSysLog("Sys:Init MPG");
            for (int i = 0; i < 3; ++i) SendCommand(std::string(1, Glob.IpAdr) + "Y-");
            CheckMpgConfig();
        }
        if (LinkOpen) {
            TakeSpindleDriveType();
            InitDio();
            InitAio();
        }
        PlcInit();
        // The operator's choices in the check's dialogs end the repetition.
        if (LinkOpen)
            while (!CheckCtrlInputs()) {
            }
    }
    UiMode = UiIdle;
}

}  // namespace tolvex
