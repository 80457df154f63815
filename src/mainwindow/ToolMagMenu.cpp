/*
 * Opens the tool manager between two guarded PLC events, with the window's state saved before and
 * restored after. A refusal by the key, the lock or the first event returns before anything is
 * switched off, so it has nothing to undo. Every way out passes through End, which logs the
 * outcome and saves both logs.
 */
#include "mainwindow/ToolMagMenu.h"

#include "base/AppState.h"
#include "base/Log.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "lang/NamedTexts.h"
#include "machine/interrupt/LineSteps.h"
#include "machine/io/GuardedPlcEvent.h"
#include "machine/states/ActivityStates.h"
#include "machine/toolmanager/ToolManagerActions.h"
#include "stats/StateTags.h"
#include "mainwindow/panel/MachineButtonSet.h"
#include "mainwindow/panel/MainPanelView.h"
#include "mainwindow/common/MachineLock.h"

namespace tolvex {
namespace {

constexpr int kBeforeManager = 199;
constexpr int kAfterManager = 200;
// The flush setting that writes the logs through at once.
constexpr uint8_t kFlushNow = 3;

void End(const char* line) {
    Log.AddSysLog(line);
    Log.SaveSysLog(Glob.ImedSysLogFlush == kFlushNow);
    Log.SavePlcLog(Glob.ImedPlcLogFlush == kFlushNow);
}

}  // namespace

void ToolMagMenuClick() {
    Log.AddSysLog("Usr:Toolmag man Start");
    if (!PovoleniKlicem() || !MachineLockToOpenToolManager()) return End("Usr:Toolmag man End (err1)");
    if (RunGuardedPlcEvent(kBeforeManager, StrOutIntClampAutoCtrl) == GuardedEnd::Halt)
        return End("Usr:Toolmag man End (err2)");
    // Saving must come before CtrlBtnDisab, or the restore would bring back disabled buttons.
    CtrlBtnSave();
    CtrlBtnDisab();
    MenuOff();
    SetStateToolManager();
    if (IntrPending) SendIp1("D");
    const int mode = UiMode;
    AskToolManager();
    UiMode = mode;
    ClearStateToolManager();
    MenuOn();
    CtrlBtnRestore();
    // Buttons, menus and UiMode are already restored, so a halt here changes only the closing log
    // line.
    if (RunGuardedPlcEvent(kAfterManager, StrOutIntClampAutoCtrl) == GuardedEnd::Halt)
        return End("Usr:Toolmag man End (err2)");
    End("Usr:Toolmag man End");
}

}  // namespace tolvex
