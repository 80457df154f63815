/*
 * Shows nothing until StartupDone is set, so a call during the start-up raises no message box.
 */
#include "settings/RestartNotice.h"

#include "base/AppState.h"
#include "base/MsgTable.h"
#include "base/MsgBoxSeam.h"

namespace tolvex {

void NeedRestart() {
    if (StartupDone) ShowMsg(Msg(60), MkInfo, MbOk);
}

}  // namespace tolvex
