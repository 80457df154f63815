/*
 * Keeps the settings lock: one flag, ConfigDialogState.SettingsLocked, decides whether a fixed set
 * of pages and controls is enabled. The opening and the lock button may change the flag, then pass
 * its state to GuardSet and the log, and return the caption and picture for the dialog to show.
 */
#include "settings/dialog/ConfigLock.h"

#include "base/runstate/ConfigDialogState.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "config/CfgPassword.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "lang/NamedTexts.h"
#include "settings/dialog/ConfigApply.h"

namespace tolvex {
namespace {

// Indexing by name creates an entry for a control the map does not hold yet, so the whole set
// carries the state afterwards.
void GuardSet(bool locked, TConfigControls& controls) {
    for (const std::string& name : GuardedControls()) controls[name].enabled = !locked;
}

std::string Caption(bool locked) { return locked ? StrYarvilConfigDialogLock : StrYarvilConfigDialogUnlock; }

void LogState(bool locked) { Log.AddSysLog(locked ? "Sys:MachineParam Locked" : "Sys:MachineParam UnLocked"); }

}  // namespace

const std::vector<std::string>& GuardedControls() {
    static const std::vector<std::string> names = {
        "TabSheetKomunikace", "TabSheetVstupy",     "TabSheetControl",  "TabSheetOsaA",       "TabSheetMechanika",
        "TabSheetExtIO",      "EditMinOtacky",      "EditMaxOtacky",    "ChBoxInvertRpm",     "ChBoxSpindleRamp",
        "GrBoxSensUse",       "EditPohybSensThick", "EditPohybVsens",   "ChBoxPohybTlac",     "EditPevnyLim",
        "EditPevnyVsens",     "ChBoxPevnyTlac",     "ChBoxPevnyAutoMea", "ChBoxPohybAutoPos", "ChBoxUseMpg",
        "EditRAngleError",
    };
    return names;
}

TLockView ConfigLockAtOpening(TConfigControls& controls) {
    // This step can only open the lock. Without the sentinel the flag keeps its earlier value, so
    // a lock opened by password stays open at the next opening until something sets it again.
    if (CfgLockOpen(Glob.CfgHeslo)) ConfigDialogState.SettingsLocked = 0;
    const bool locked = ConfigDialogState.SettingsLocked != 0;
    GuardSet(locked, controls);
    LogState(locked);
    return {Caption(locked), {}};
}

TLockView ConfigLock(bool locked, TConfigControls& controls) {
    GuardSet(locked, controls);
    LogState(locked);
    return {Caption(locked), locked ? LockClosedPicture : LockOpenPicture};
}

// The branch order matters: closing needs no password, the sentinel is tried before the
// missing-password notice, and the box comes last. Each path ends in ConfigLock, so the controls
// are set and the state logged even when nothing changed.
TLockView BtnLockClick(TConfigControls& controls) {
    if (!ConfigDialogState.SettingsLocked) {
        ConfigDialogState.SettingsLocked = 1;
    } else if (CfgLockOpen(Glob.CfgHeslo)) {
        ConfigDialogState.SettingsLocked = 0;
    } else if (Glob.CfgHeslo.empty()) {
        // No password is built into the program: a configuration without
        // its key has a lock that nothing opens, which the operator is told
        // with the place to set one, instead of a box that refuses all.
        Log.AddSysLog("Err:CfgLock no password set (" + CurrentCfgFile() + ")");
        ShowMsg(Msg(529) + "\r\n" + Msg(530) + " " + CurrentCfgFile(), MkWarning, MbOk);
    } else {
        // However the box closes, what was typed is judged.
        const Answer entry = AskPassword();
        if (CfgPasswordMatches(Glob.CfgHeslo, entry.text)) {
            ConfigDialogState.SettingsLocked = 0;
        } else if (!entry.text.empty()) {
            // An empty entry, as when the box is left blank, keeps the lock but is neither counted
            // nor logged. The count is not reset here after a correct password.
            ++ConfigDialogState.WrongPasswords;
            Log.AddSysLog("Err:CfgLock wrong password (" + std::to_string(ConfigDialogState.WrongPasswords) + ")");
        }
    }
    return ConfigLock(ConfigDialogState.SettingsLocked != 0, controls);
}

}  // namespace tolvex
