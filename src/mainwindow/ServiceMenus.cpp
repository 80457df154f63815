#include "mainwindow/ServiceMenus.h"

#include <string>
#include <utility>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/Operator.h"
#include "comm/link/LinkConnect.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SmallDialogs.h"
#include "job/ViewMenuChecks.h"
#include "lang/NamedTexts.h"
#include "machine/io/GuardedPlcEvent.h"
#include "mainwindow/common/MainTexts.h"
#include "mainwindow/view/View2D.h"
#include "mainwindow/view/ViewCamera.h"
#include "mainwindow/view/ViewCommands.h"
#include "machine/toolchange/ToolChange.h"
#include "tools/ToolCorrections.h"
#include "tools/ToolMagStatus.h"
#include "mainwindow/jobfiles/CycleCounter.h"
#include "mainwindow/view/JobMinMax.h"
#include "mainwindow/panel/MachineButtonSet.h"
#include "mainwindow/panel/MainPanelView.h"
#include "mainwindow/common/MachineLock.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

TServiceDialogs& Dialogs() {
    static TServiceDialogs dialogs;
    return dialogs;
}

int AskByName(const char* dialog) {
    Question q{dialog};
    q.safeResult = MrClosed;
    return Op().Ask(q).result;
}

int Open(const std::function<int()>& dialog, const char* name) { return dialog ? dialog() : AskByName(name); }

// A settings dialog between PLC events, as both service menus open theirs.
struct ServiceMenu {
    const char* word;  // "Usr:MachineParam"
    int before, afterOk, afterOther;
    std::function<bool()> condition;  // the extra condition, checked after the key
    std::function<int()> dialog;
    std::function<void()> finish;     // after the closing event, before " End"
    std::function<void()> failed;     // after " End (err)"
};

void RunServiceMenu(const ServiceMenu& m) {
    const std::string word = m.word;
    Log.AddSysLog(word + " Start");
    const auto fail = [&] {
        Log.AddSysLog(word + " End (err)");
        if (m.failed) m.failed();
    };
    if (!PovoleniKlicem() || !m.condition()) return fail();
    if (RunGuardedPlcEvent(m.before, StrOutIntNotesDg) == GuardedEnd::Halt) return fail();
    CtrlBtnSave();
    CtrlBtnDisab();
    const int mode = UiMode;
    const int result = m.dialog();
    UiMode = mode;
    CtrlBtnRestore();
    if (RunGuardedPlcEvent(result == MrYes ? m.afterOk : m.afterOther, StrOutIntNotesDg) == GuardedEnd::Halt)
        return fail();
    if (m.finish) m.finish();
    Log.AddSysLog(word + " End");
}

}  // namespace

void InstallServiceDialogs(TServiceDialogs dialogs) { Dialogs() = std::move(dialogs); }

void VolbaStrojeClick() {
    RunServiceMenu({"Usr:MachineParam", 214, 215, 216,
                    [] {
                        // The configuration dialog covers the viewer; the
                        // supervision must not read units meanwhile.
                        Op().Show(Display::LogViewerHide, "");
                        Op().Show(Display::PollTimer, "0");
                        return true;
                    },
                    [] { return Open(Dialogs().machineSettings, "TYarvilConfigDialog"); },
                    [] {
                        ComRedraw();
                        Op().Show(Display::RefPointView, "");
                        ShowExtentsView();
                        // The settings may have changed the link: it is tried
                        // again (a closed link sends nothing) and kept only when
                        // the controller answers.
                        LinkOpen = true;
                        LinkOpen = PingController();
                        Op().Show(Display::YlpMeasure, Glob.DirMeas ? MainTexts[YlpStrMeaYesText] : MainTexts[YlpStrMeaNoText]);
                        Op().Show(Display::YlpPositionGrid, "");
                        Op().Show(Display::PollTimer, "1");
                    },
                    [] { Op().Show(Display::PollTimer, "1"); }});
}

void CorrectionMNUClick() {
    RunServiceMenu({"Usr:Corrections", 211, 212, 213,
                    [] {
                        if (Glob.InputTClamp) return true;
                        Log.AddSysLog("Err:No TClamp Btn", 6045);
                        return false;
                    },
                    [] {
                        const int result = Open(Dialogs().corrections, CorrectionDialogName);
                        if (result == MrYes) {
                            // The moves read the table at once; the extents
                            // and the panels' Z must not lag behind it.
                            SpocitejMinimaMaxima();
                            SetToolLengthCorr();
                            // The state files are what the next start takes:
                            // they follow the table now, not at the program's
                            // end, which a power cut never reaches. A running
                            // state that is not the magazine's is not written
                            // over them, as at the end.
                            if (ToolMagStateTaken) SaveToolChangeState();
                        }
                        return result;
                    },
                    {}, {}});
}

void ExitMnuClick() {
    Log.AddSysLog("Usr:Tolvex Exit");
    Op().Show(Display::MainClose, "");
}

void SbtnResetCycleCounterClick() {
    const int32_t count = GetCycleCounter(LoadedJob.JobFileName);
    if (count <= 0) return;
    Log.AddSysLog("Usr:Cycle counter reset (" + std::to_string(count) + ")");
    SetCycleCounter(0);
}

void TCPosMNUClick() { ViewMenuChecks.TCPosMNU = !ViewMenuChecks.TCPosMNU; }

namespace {
int zoomDirection = 0;  // 1 in, -1 out, 0 released
}  // namespace

void ViewButtonClick(ViewButton button) {
    FbtnMouseDown(button);
    switch (button) {
        case ViewButton::Top: GlViewTop(); break;
        case ViewButton::Left: GlViewLeft(); break;
        case ViewButton::Front: GlViewFront(); break;
        case ViewButton::Objects: ComZoomObject(); break;
        case ViewButton::Limits: ComZoomLimits(); break;
        case ViewButton::ToolView:
        case ViewButton::Other: break;
    }
}

void ZoomPanelDown(bool in) { zoomDirection = in ? 1 : -1; }
void ZoomPanelUp() { zoomDirection = 0; }
bool ZoomPanelHeld() { return zoomDirection != 0; }

void GLZoomTimerTimer() {
    if (zoomDirection == 0) return;
    if (zoomDirection > 0)
        GlZoomIn();
    else
        GlZoomOut();
    GlCameraStepped();
}

void ToolCam3dMnuClick(bool ylpVisible) {
    if (ylpVisible) return Op().Show(Display::YlpGridKey, "117");
    FbtnMouseDown(ViewButton::ToolView);
}

}  // namespace tolvex
