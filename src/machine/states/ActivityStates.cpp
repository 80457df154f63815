/*
 * Keeps the operator's state line in step with the machine's activity: tags are swapped and, where
 * an activity has them, PLC events run or the machine mode switches. Rapid and work feed displace
 * each other, so each setter first clears the other. Jog, tool manager and hand wheel take the
 * line over through SaveStateLabel, and SetStateReady leads back to idle unless the link is lost.
 */
#include "machine/states/ActivityStates.h"
#include "machine/states/LinkLossState.h"

#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "lang/NamedTexts.h"
#include "machine/MachineFlags.h"
#include "machine/moves/ABrake.h"
#include "machine/io/GuardedPlcEvent.h"
#include "machine/OutputStates.h"
#include "machine/io/MachineModes.h"
#include "stats/StateLine.h"
#include "stats/StateTags.h"
#include "tools/SpindleTool.h"

namespace tolvex {

void SetStateRapid() {
    ClearStateWorkFeed();
    // A repeated call while the tag is shown stops here, so event 98 runs once per appearance of
    // the tag, not once per call.
    if (StateTagShown(StRapid)) return;
    AddStateTag(StRapid);
    RunGuardedPlcEvent(98, StrOutIntWorkCtrl);
}

void ClearStateRapid() {
    // Several functions here call this freely; without the check event 99 would run for a rapid
    // that was not shown.
    if (!StateTagShown(StRapid)) return;
    DeleteStateTag(StRapid);
    RunGuardedPlcEvent(99, StrOutIntRapidCtrl);
}

void SetStateWorkFeed() {
    ClearStateRapid();
    AddStateTag(StWorkFeed);
}

void ClearStateFeeds() {
    ClearStateWorkFeed();
    ClearStateRapid();
}

void SetStateParking() {
    if (RunGuardedPlcEvent(100, StrOutIntParkCtrl) == GuardedEnd::Halt) return;
    AddStateTag(StParking);
}

void ClearStateParking() {
    if (RunGuardedPlcEvent(101, StrOutIntParkCtrl) == GuardedEnd::Halt) return;
    DeleteStateTag(StParking);
}

void SetStateHoming() {
    ClearStateReady();
    SetMachineWait();
    AddStateTag(StHoming);
}

void SetStateJog() {
    SetMachineWait();
    // The feeds go before SaveStateLabel copies the line, so the saved text holds no feed tag.
    ClearStateFeeds();
    SaveStateLabel();
    AddStateTag(StJog);
}

void SetStateToolManager() {
    SetMachineWait();
    ClearStateFeeds();
    SaveStateLabel();
    AddStateTag(StToolManager);
}

void SetStateMpg() {
    ClearStateFeeds();
    SaveStateLabel();
    AddStateTag(StMpg);
}

void SaveStateLabel() {
    // Copied before the clears below, or the saved text would lack the tags they drop.
    StateLine.SavedText = StateLine.Text;
    ClearStateDwell();
    ClearStateAirBlow();
    ClearStateLaser();
    ClearStateSpindleCW();
    ClearStateSpindleCCW();
    ClearStateCoolant();
    ClearStateFeeds();
    ClearStateHoming();
}

void SetStateReady() {
    // Nothing reaches the unit, and the machine behind it is not known.
    if (LinkLost) return ShowLinkLostState();
    DeleteStateTag(StLinkLost);
    if (ABrakeWired && !OutputStates.ABrakeEngaged) ABrakeEngage();
    ClearStateFeeds();
    // Wanted here for the tags it drops; it also replaces StateLine.SavedText with the present
    // line.
    SaveStateLabel();
    ClearStateJog();
    // After a failed homing the idle machine waits for a homing: its lamps
    // and its line must not tell the operator that it is ready to run.
    if (HomingFailed)
        SetMachineWait();
    else
        SetMachineReady();
    ClearStateClampAuto();
    ClearStateClampManual();
    ClearStateM90();
    ClearStateM92();
    ClearStateM94();
    ClearStateM96();
    ClearStateM98();
    ClearStateToolManager();
    if (HomingFailed) {
        DeleteStateTag(StReady);
        AddStateTag(StNotHomed);
        return;
    }
    DeleteStateTag(StNotHomed);
    if (!StateTagShown(StReady) && LinkOpen) AddStateTag(StReady);
}

void UpdateToolInSpindleTag() { UpdateToolInSpindleTag(SpindleTool.AktTool, SpindleTool.LastTool, Glob.RVymenaNastroje.ShowSpinState != 0); }

}  // namespace tolvex
