#include "mainwindow/common/MachineLock.h"

#include <cstdint>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/MainWindowControls.h"
#include "base/MsgTable.h"
#include "base/Operator.h"
#include "comm/link/CommErrorLog.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "config/records/CycleToolCheckSettings.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SmallDialogs.h"
#include "machine/MachineFlags.h"
#include "machine/homing/Homing.h"
#include "machine/states/LinkLossState.h"
#include "machine/InputWords.h"
#include "machine/sequences/SequenceScope.h"
#include "machine/sequences/UnitSetUp.h"
#include "config/records/PlcRecord.h"
#include "tools/JobTools.h"
#include "tools/SpindleTool.h"
#include "tools/ToolMagStatus.h"
#include "tools/ToolStartSeam.h"
#include "mainwindow/common/MainTexts.h"
#include "job/program/LoadedJob.h"
#include "base/runstate/MagazineState.h"

namespace tolvex {

int LockCauseShown = 0;

namespace {

constexpr int kMsgSpindleToolUnknown = 578;

// MainTexts index of each cause's text (0 unused).
constexpr int kCauseText[18] = {40, 41, 42, 43, 45, 44, 46, 48, 47, 49, 53, 52, 50, 51, 54, 55, 56, 57};

bool JobLoaded() { return !LoadedJob.JobFileName.empty(); }

int SpindleCheckCause() {
    switch (SpindleCheckFault()) {
        case 0: return 0;
        case 6108: return 3;
        default: return 4;
    }
}

void ShowLockBox(const std::string& text) { ShowMsg(text, MkError, MbOk); }

// The five causes with their own lines and texts, in the order the lock
// tests them; a cause that `counts` does not count is passed over.
bool FirstLockTests(bool (*counts)(int)) {
    // A lost link is the truer cause than the homing it took away: homing
    // needs the link first, and the operator is told how it comes back.
    if (LinkLost && counts(1)) {
        Log.AddSysLog("Err:COM not OK (link lost)", 3105);
        // Within a cycle its end has told the lost link already.
        ShowOrHoldLinkBox(LinkLostText());
        return false;
    }
    if (counts(2) && !HomedWhereRequired()) return false;
    if (!PlcCfgOk && Glob.RequirePlcOk && counts(3)) {
        Log.AddSysLog("Err:Machine lock (PLC not OK)", 3102);
        ShowLockBox(Msg(143) + "\r\n" + Msg(201));
        return false;
    }
    if (const int cause = SpindleCheckCause(); cause != 0 && counts(cause)) {
        if (cause == 3)
            Log.AddSysLog("Err:Machine lock (SpindleCheck-PLC not OK)", 3103);
        else
            Log.AddSysLog("Err:Machine lock (SpindleCheck-Events 120 and 121 empty)", 3104);
        ShowLockBox(Msg(232) + "\r\n" + Msg(143) + " " + Msg(233));
        return false;
    }
    if (!LinkOpen && counts(1)) {
        Log.AddSysLog("Err:COM not OK", 3105);
        ShowLockBox(Msg(287));
        return false;
    }
    // A unit on its own limits, or one whose axes were not seen to stand
    // after the link came back, is no unit to move.
    if (!UnitSetUpOk && counts(1)) {
        Log.AddSysLog("Err:COM not OK (unit set-up not done)", 3105);
        // Where the failure that cleared the set-up told its own box (the
        // hand wheel's end in the reference-point dialog), the lock's
        // check on the way out tells it no second time.
        ShowOrHoldLinkBox(Msg(143) + " " + Msg(kMsgUntilUnitSetUp));
        return false;
    }
    if (!MagStatusOk && counts(5)) {
        Log.AddSysLog("Err:Machine lock (Mag status not OK)", 3106);
        // A spindle a given-up change left unknown is the cause the operator
        // must check first; the files' box alone would say they are at fault.
        ShowLockBox(SpindleTool.Unknown ? Msg(kMsgSpindleToolUnknown) + "\r\n\r\n" + ToolMagLockText() : ToolMagLockText());
        return false;
    }
    return true;
}

}  // namespace

bool PovoleniKlicem() {
    if (!Glob.InputKey) return true;
    // The key is judged with its own unit's levels, as the cycle's cover
    // check judges it: a key on a DIO unit follows that unit's wiring.
    MainWindow().SetPollTimer(false);
    const bool keyActive = UnitInputActive(Glob.InKeyAdr, Glob.InKeyNum & 15);
    MainWindow().SetPollTimer(true);
    if (Halted) return false;
    if (keyActive) return true;
    Log.AddSysLog("Err:Service key", 6058);
    // The refusal in the window itself, large and bold, not in its caption.
    MessageWindowSetup box;
    box.caption = StrWarning;
    box.memo = {Msg(95)};
    box.okVisible = false;
    box.fontHeight = 20;
    box.bold = true;
    OpenMessageWindow(box);
    DelayWithMessages(1000);
    CloseMessageWindow();
    return false;
}

namespace {

// The first cause that applies among those `counts` lets count.
int CauseOf(bool (*counts)(int)) {
    const TGlob& g = Glob;
    const auto hit = [counts](bool applies, int cause) { return applies && counts(cause); };
    if (hit(!LinkOpen || !UnitSetUpOk, 1)) return 1;
    if (hit(!MachineHomed && g.RequireRefMoveOk, 2)) return 2;
    if (hit(!PlcCfgOk && g.RequirePlcOk, 3)) return 3;
    if (const int cause = SpindleCheckCause(); hit(cause != 0, cause)) return cause;
    if (hit(!IpolIdOk, 7)) return 7;
    if (hit(!MagStatusOk, 5)) return 5;
    if (hit(!DynCorrOk, 6)) return 6;
    if (hit(!InputStabOk && g.RequireInputStabOk, 8)) return 8;
    if (JobLoaded()) {
        if (hit(!JobToolsAvailable, 9)) return 9;
        if (hit(!LayerToolsOk, 12)) return 12;
        if (hit(!ClampsOk, 13)) return 13;
    }
    if (hit(!LoadedJob.MinMaxOk && g.RequireMinMaxOk, 10)) return 10;
    if (hit(!JobListOk, 11)) return 11;
    const TCycleToolCheckSettings& wear = CycleToolCheckSettings;
    if (hit(wear.CycleTCheckUse && wear.CycleTCheckVal == 0, 14)) return 14;
    if (hit(wear.CycleTCheckUse && wear.CycleTCheckVal < -9999, 15)) return 15;
    if (hit(!DiskOk, 16)) return 16;
    if (hit(!RamOk, 17)) return 17;
    return 0;
}

bool EveryCause(int) { return true; }
bool AllButLimits(int cause) { return cause != 10; }
// The tool manager runs no job, and it is where a missing tool is
// registered and a missing correction measured: causes that only the
// loaded job has (9 to 13) or that the manager itself sets right (6) must
// not keep the operator out of it.
bool ManagerCauses(int cause) { return cause != 6 && (cause < 9 || cause > 13); }
// Opening the manager, the operator is also where the magazine state the
// unit refused is checked and confirmed (5).
bool ManagerOpenCauses(int cause) { return cause != 5 && ManagerCauses(cause); }

bool LockOpen(bool (*counts)(int)) {
    if (!FirstLockTests(counts)) return false;
    const int cause = CauseOf(counts);
    if (cause == 0) return true;
    bool changes = true;
    const std::string text = LockCauseText(cause, changes);
    Log.AddSysLog("Err:Machine lock (" + text + ")", 3107);
    ShowLockBox(Msg(143) + "\r\n" + text);
    return false;
}

}  // namespace

int MachineLockCause() { return CauseOf(EveryCause); }

bool MachineLock() { return LockOpen(EveryCause); }

bool MachineLockForWorkZero() { return LockOpen(AllButLimits); }

bool MachineLockForToolManager() { return LockOpen(ManagerCauses); }

bool MachineLockToOpenToolManager() { return LockOpen(ManagerOpenCauses); }

bool ShowLockCause() {
    LockCauseShown = MachineLockCause();
    if (LockCauseShown == 0) {
        if (InterruptBox.visible && InterruptBox.lockCause) ShowInterruptBox(false);
        return false;
    }
    bool changes = true;
    const std::string text = LockCauseText(LockCauseShown, changes);
    if (changes) ShowInterruptLabel(text);
    ShowInterruptBox(true);
    InterruptBox.lockCause = true;
    return true;
}

std::string LockCauseText(int cause, bool& changes) {
    changes = true;
    if (cause <= 0 || cause > 17) return {};
    std::string text = MainTexts[static_cast<size_t>(kCauseText[cause])];
    switch (cause) {
        case 6: {
            int tool = 0;
            if (ToolStartServices().CheckDynCorrections(tool) || tool == 0) {
                changes = false;
                return text;
            }
            return text + " T" + std::to_string(tool);
        }
        case 9: return text + " T" + std::to_string(MissingToolCount > 0 ? MissingTools[1].Tool : 0);
        case 12:
        case 13: return text + " T" + std::to_string(BadToolLayer);
        default: return text;
    }
}

void LockNoJob() {
    ClearMissingTools();
    JobToolsAvailable = true;
    LayerToolsOk = true;
    ClampsOk = true;
    BadToolLayer = 0;
}

}  // namespace tolvex
