/*
 * Refills the text tables by calling one reset for each.
 */
#include "lang/CzechLanguage.h"

#include "base/Log.h"
#include "base/MsgTable.h"
#include "lang/AnaInFuncNames.h"
#include "lang/DioFuncNames.h"
#include "lang/MStatNames.h"
#include "lang/ToolTypeNames.h"
#include "lang/UsrPanelFuncNames.h"

namespace tolvex {

// Names replaced earlier in the DIO and analog-input tables are lost, so replacements must be
// loaded after this.
void ResetTextTables() {
    InitMStatNames();
    InitMsgTable();
    InitDioFuncNames();
    InitAnaInFuncNames();
    InitUsrPanelFuncNames();
    InitToolTypeNames();
}

void InitCzechLanguage() {
    Log.AddSysLog("Sys:Init Czech language", 0);
    ResetTextTables();
}

}  // namespace tolvex
