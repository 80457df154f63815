/*
 * Edits the user panels and runs the functions of their buttons. The panel dialog works on
 * UsrPanelEdit, filled by UsrPanelDialogShow and copied back to Glob by UsrPanelDialogOk;
 * EditUsrPanel then rebuilds the main window's indexes. A click on a main window button while the
 * configuration dialog runs edits Glob's panel directly. Otherwise click, press and release go
 * through RunOrQueue, which runs the function, queues it for the move loop or logs that it was not
 * run.
 */
#include "mainwindow/userpanel/UsrPanelEditor.h"

#include <algorithm>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "comm/link/LinkGuard.h"
#include "comm/link/LinkState.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "machine/moves/MoveLoopSteps.h"
#include "machine/moves/Overrides.h"
#include "mainwindow/userpanel/UsrPanelFunctions.h"

namespace tolvex {

TUsrPanelEdit UsrPanelEdit;
TUsrBtnCfgTarget UsrBtnCfgTarget;

namespace {

constexpr const char* kLineLabels[3] = {"Výška řádku (px)", "Počet tlačítek (1-9)", "Mezi tlačítky (px)"};

bool TakeNumber(const std::string& text, const char* label, long double& value) {
    if (ParseNumber(text, value, 1, false)) return true;
    ShowMsg(Msg(74) + label, MkError, MbOk);
    return false;
}

}  // namespace

bool AskUsrPanelDialog(int panel) {
    UsrPanelEdit.panel = panel == UsrPanelRunNo ? UsrPanelRunNo : UsrPanelIdleNo;
    Question q{UsrPanelDialogName, "Nastavení uživ. panelu"};
    q.value = std::to_string(UsrPanelEdit.panel);
    q.safeResult = MrCancel;
    return Op().Ask(q).result == MrOk;
}

bool AskUsrPanelLine(std::string& height, std::string& count, std::string& spacing) {
    Question q{UsrPanelLineDialogName};
    q.items = {"25", "1", "3"};
    q.safeResult = MrCancel;
    const Answer a = Op().Ask(q);
    // The three outputs are set only when OK brought all three items; on false the caller's
    // strings keep what they held.
    if (a.result != MrOk || a.items.size() < 3) return false;
    height = a.items[0];
    count = a.items[1];
    spacing = a.items[2];
    return true;
}

bool AskUsrPanelBtnCfg(TRTolvUsrPanel& settings, int line, int button) {
    // This global holds a bare pointer, so settings must stay alive until Ask returns; the target
    // is cleared right after, so that no stale pointer is left.
    UsrBtnCfgTarget = {&settings, line, button};
    Question q{UsrPanelBtnCfgDialogName};
    q.safeResult = MrCancel;
    const bool ok = Op().Ask(q).result == MrOk;
    UsrBtnCfgTarget = {};
    return ok;
}

bool EditUsrPanel(int panel) {
    if (!AskUsrPanelDialog(panel)) return false;
    InitTolvUsrPanel();
    return true;
}

void UsrPanelDialogShow(int panel) {
    UsrPanelEdit.panel = panel;
    UsrPanelEdit.copy = UsrPanelSettings(panel);
    UsrPanelEdit.sizes = UsrPanelSizes(panel);
    BuildUsrButtonIndex(UsrPanelEdit.copy, UsrPanelEdit.runtime);
}

bool UsrPanelAppendLine(TRTolvUsrPanel& p, TUsrLineSizes& sizes, const std::string& height,
                        const std::string& count, const std::string& spacing) {
    long double h = 0, c = 0, s = 0;
    // All three texts are parsed before anything changes, and the first bad one ends the check, so
    // a refusal shows one message and leaves the panel as it was.
    if (!TakeNumber(height, kLineLabels[0], h) || !TakeNumber(count, kLineLabels[1], c) ||
        !TakeNumber(spacing, kLineLabels[2], s))
        return false;
    // A line holds six buttons and a panel ten lines, as the configuration
    // file keeps them; more would be lost at the next start.
    if (TruncFloat(c) > UsrPanelButtons) {
        ShowMsg(Msg(74) + kLineLabels[1], MkError, MbOk);
        return false;
    }
    if (p.Lines >= UsrPanelLines) return false;
    // Lines is raised first because the slots count from 1: the first line of an empty panel goes
    // to slot 1.
    const size_t l = static_cast<size_t>(++p.Lines);
    // Capped while still 64 bits wide, so a huge entry becomes 10000 and does not overflow the
    // 32-bit field.
    sizes.Height[l] = static_cast<int32_t>(std::min<int64_t>(TruncFloat(h), 10000));
    p.BtnCount[l] = static_cast<int32_t>(TruncFloat(c));
    sizes.Spacing[l] = static_cast<int32_t>(std::min<int64_t>(TruncFloat(s), 10000));
    p.Btn[l].fill(TRUsrButton{});
    return true;
}

bool UsrPanelAddLine() {
    // Checked before asking, so a full panel opens no dialog.
    if (UsrPanelEdit.copy.Lines >= UsrPanelLines) return false;
    std::string height, count, spacing;
    if (!AskUsrPanelLine(height, count, spacing)) return false;
    if (!UsrPanelAppendLine(UsrPanelEdit.copy, UsrPanelEdit.sizes, height, count, spacing)) return false;
    BuildUsrButtonIndex(UsrPanelEdit.copy, UsrPanelEdit.runtime);
    return true;
}

bool UsrPanelDeleteLine(TRTolvUsrPanel& p, TUsrLineSizes& sizes) {
    if (p.Lines <= 0) return false;
    const size_t l = static_cast<size_t>(std::min(p.Lines, UsrPanelLines));
    p.BtnCount[l] = 0;
    sizes.Height[l] = 25;
    sizes.Spacing[l] = 3;
    p.Btn[l].fill(TRUsrButton{});
    --p.Lines;
    // The built index belongs to the working copy alone; without the rebuild its last tags would
    // still name buttons of the dropped line.
    if (&p == &UsrPanelEdit.copy) BuildUsrButtonIndex(p, UsrPanelEdit.runtime);
    return true;
}

void UsrPanelDialogButtonClick(int tag) {
    const auto& index = UsrPanelEdit.runtime.Index;
    if (tag < 0 || tag >= static_cast<int>(index.size())) return;
    // The result is not needed: OK has changed the copy itself, and a button's settings do not
    // alter the counts the index is built from.
    AskUsrPanelBtnCfg(UsrPanelEdit.copy, index[static_cast<size_t>(tag)].first,
                      index[static_cast<size_t>(tag)].second);
}

void UsrPanelDialogOk() {
    UsrPanelSettings(UsrPanelEdit.panel) = UsrPanelEdit.copy;
    UsrPanelSizes(UsrPanelEdit.panel) = UsrPanelEdit.sizes;
}

TUsrBtnCfg UsrBtnCfgShow(const TRTolvUsrPanel& settings, int line, int button) {
    const TRUsrButton& b = settings.Btn[static_cast<size_t>(line)][static_cast<size_t>(button)];
    TUsrBtnCfg c{b.Capt, b.Ico, b.Value, b.Func, UsrFunctionList()};
    // A stored PLC function can lie past the end of the list while the PLC functions are not
    // listed; it is then shown as none.
    if (c.function >= static_cast<int>(c.functions.size())) c.function = -1;
    return c;
}

void UsrBtnCfgOk(TRTolvUsrPanel& settings, int line, int button, const TUsrBtnCfg& edited) {
    TRUsrButton& b = settings.Btn[static_cast<size_t>(line)][static_cast<size_t>(button)];
    b.Capt = edited.caption;
    b.Ico = edited.icon;
    b.Func = edited.function;
    b.Value = edited.value;
}

void UsrLineDialogShow() { Log.AddSysLog("Sys:UsrLineCfgDg Open"); }

void UsrLineDialogClose(bool ok) {
    Log.AddSysLog(ok ? "Usr:Ok" : "Usr:Cancel");
    Log.AddSysLog("Sys:UsrLineCfgDg Close");
}

namespace {

const TRUsrButton* ButtonOf(const TUsrButtonRef& ref) {
    if (ref.panel < 0) return nullptr;
    return &UsrPanelSettings(ref.panel).Btn[static_cast<size_t>(ref.line)][static_cast<size_t>(ref.button)];
}

// A send that lets window messages through cannot be joined by another (the
// run panel's buttons are pressed while the job's sends wait): while a job
// runs the function waits for the move loop; otherwise it is not run.
void RunOrQueue(const TRUsrButton& b, UsrAction action) {
    // Func is a list position from 0 and function numbers start at 1, so a button with none (-1)
    // yields 0, a number OutputOf has no output for.
    const int function = b.Func + 1;
    if (LinkWaitDepth == 0 && !LinkBusy()) {
        RunUsrFunction(function, action, b.Value);
    } else if (JobInProgress) {
        // The value is captured as a copy, because the button's settings may have changed by the
        // time the queued action runs.
        QueueOperatorAction([function, action, value = b.Value] { RunUsrFunction(function, action, value); });
    } else {
        Log.AddSysLog("Err:Link busy, user button function " + std::to_string(function) + " not run");
    }
}

}  // namespace

int UsrButtonFunction(int tag) {
    const TRUsrButton* b = ButtonOf(FindUsrButton(tag));
    return b ? b->Func + 1 : 0;
}

void TolvUsrPanSbtnClick(int tag) {
    const TUsrButtonRef ref = FindUsrButton(tag);
    const TRUsrButton* b = ButtonOf(ref);
    if (!b) return;
    if (UiMode == UiConfigDialog) {
        if (AskUsrPanelBtnCfg(UsrPanelSettings(ref.panel), ref.line, ref.button)) InitTolvUsrPanel();
        return;
    }
    RunOrQueue(*b, UsrAction::Click);
}

void TolvUsrPanSbtnMouseDown(int tag) {
    const TRUsrButton* b = ButtonOf(FindUsrButton(tag));
    // Press and release are ignored while configuring, so clicking a button to edit it does not
    // switch its output.
    if (b && UiMode != UiConfigDialog) RunOrQueue(*b, UsrAction::Down);
}

void TolvUsrPanSbtnMouseUp(int tag) {
    const TRUsrButton* b = ButtonOf(FindUsrButton(tag));
    if (b && UiMode != UiConfigDialog) RunOrQueue(*b, UsrAction::Up);
}

}  // namespace tolvex
