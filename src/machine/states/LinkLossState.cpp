/*
 * Puts a lost link on the state line and into message text, and turns down machine actions while
 * LinkOpen is false. RefusedWithoutLink returns true for a refusal, so a caller goes on only after
 * false.
 */
#include "machine/states/LinkLossState.h"

#include "base/Log.h"
#include "base/MainWindowControls.h"
#include "base/MsgBoxSeam.h"
#include "base/MsgTable.h"
#include "comm/link/CommErrorLog.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "lang/NamedTexts.h"
#include "machine/MachineFlags.h"
#include "machine/io/MachineModes.h"
#include "stats/StateLine.h"
#include "stats/StateTags.h"
#include "tools/SpindleTool.h"

namespace tolvex {

void ShowLinkLostState() {
    // The line is emptied first, so the tags added below do not stand beside a stale one such as
    // ready.
    WriteStateLine(std::string());
    UpdateToolInSpindleTag(SpindleTool.AktTool, SpindleTool.LastTool, Glob.RVymenaNastroje.ShowSpinState != 0);
    AddStateTag(StLinkLost);
    AddStateTag(StNotHomed);
    ShowWaitColours();
}

std::string LinkLostText() {
    return Msg(kMsgLinkLost) + "\r\n" + Msg(Glob.YkcDetect ? kMsgLinkComesBack : kMsgRestartForLink);
}

bool RefusedWithoutLink(const std::string& what) {
    if (LinkOpen) return false;
    Log.AddSysLog("Err:" + what + " refused (no link)", 1220);
    // Within a job's cycle its end tells the lost link, once.
    ShowOrHoldLinkBox(LinkLost ? LinkLostText() : Msg(287));
    return true;
}

}  // namespace tolvex
