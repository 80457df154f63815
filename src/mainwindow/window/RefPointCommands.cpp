#include "mainwindow/window/RefPointCommands.h"

#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/MsgBoxSeam.h"
#include "base/MsgTable.h"
#include "base/Operator.h"
#include "comm/link/CommErrorLog.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "machine/sequences/RefDialogPositions.h"
#include "config/Glob.h"
#include "config/records/StaticCorrections.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SmallDialogs.h"
#include "job/program/NcProgram.h"
#include "machine/MachineFlags.h"
#include "machine/moves/ShowPosition.h"
#include "machine/io/MachineButtons.h"
#include "machine/OutputStates.h"
#include "machine/sequences/ToolMeasure.h"
#include "machine/states/ActivityStates.h"
#include "machine/toolchange/ToolChange.h"
#include "machine/toolchange/ToolChangeSteps.h"
#include "tools/SpindleTool.h"
#include "tools/ToolCorrections.h"
#include "mainwindow/view/ViewCommands.h"
#include "mainwindow/view/JobMinMax.h"
#include "mainwindow/panel/MachineButtonSet.h"
#include "mainwindow/panel/MainPanelView.h"
#include "mainwindow/common/MachineLock.h"
#include "job/program/LoadedJob.h"
#include "job/ViewState.h"

namespace tolvex {

namespace {

// After a reference point changed: the extents, both views, the picture and
// the work position on the status bar (the axes may stand, so no position
// read would bring it).
void RefreshAfterRefChange() {
    if (NcLineList.Count() > 0 || LoadedJob.DrawingLoaded) SpocitejMinimaMaxima();
    Op().Show(Display::RefPointView, "");
    ShowPosition();
    ShowExtentsView();
    ViewState.View2DDirty = 1;
    ComRedraw();
}

// Without a changer the operator changes to the reference tool by hand; a
// tool in the spindle is measured first when corrections are checked on
// the fixed sensor. False ends the command.
bool ManualChangeToReferenceTool() {
    TGlob& g = Glob;
    bool measure = SpindleTool.AktTool != 0 && g.CorrectionUsage && g.DynamicCorrectionCheck && g.RSens[SensFixed].Use;
    if (measure) {
        ShowMsg(Msg(275), MkQuestion, MbYes | MbNo);
        measure = MsgResult == MrYes;
    }
    if (measure) {
        const int tool = SpindleTool.AktTool < 0 ? -SpindleTool.AktTool : SpindleTool.AktTool;
        AxisPos4 result;
        bool measured = MeasureToolCorrection(result);
        for (int tries = 1; !measured && !MoveStopped && tries < g.RSens[SensFixed].TryCnt; ++tries)
            measured = MeasureToolCorrection(result);
        if (!measured) return false;
        if (tool <= 64 && !CheckCorrectionDiff(DynamicCorrections[static_cast<size_t>(tool)].Length - result.Z))
            return false;
    }
    Op().Show(Display::ToolReleaseTimer, "1");
    TClampBtnEnab();
    ShowMsg(Msg(271) + "\r\n" + Msg(272) + std::to_string(SpindleTool.AktTool) + "\r\n" + Msg(273) +
                std::to_string(g.ReferenceToolNum) + "\r\n\r\n" + Msg(274),
            MkInfo, MbOk);
    // The operator cannot leave while the tool is still released.
    while (OutputStates.ToolReleased[0] && !Halted) ShowMsg(Msg(123), MkError, MbOk);
    TClampBtnDisab();
    Op().Show(Display::ToolReleaseTimer, "0");
    SpindleTool.LastTool = SpindleTool.AktTool;
    SpindleTool.AktTool = g.ReferenceToolNum;
    SetToolLengthCorr();
    return true;
}

// The reference tool into the spindle when the machine has a clamp button
// and a reference tool other than the one in it. False ends the command.
bool BringReferenceTool() {
    TGlob& g = Glob;
    const int refTool = g.ReferenceToolNum;
    const int inSpindle = SpindleTool.AktTool < 0 ? -SpindleTool.AktTool : SpindleTool.AktTool;
    if (!g.InputTClamp || refTool < 1 || refTool == inSpindle) return true;
    if (!AskConfirm(Msg(120) + "\r\n\r\n" + Msg(126) + "\r\n" + Msg(127))) {
        UiMode = UiIdle;
        return false;
    }
    Log.AddSysLog("Sys:RefBodGlob TC-RefTool");
    PanelSetOff();
    MenuOff();
    if (g.RVymenaNastroje.AutomatickaVymena) {
        if (!AutomaticToolChange(refTool)) {
            UiMode = UiIdle;
            PanelSetOn();
            MenuOn();
            return false;
        }
    } else if (!ManualChangeToReferenceTool()) {
        UiMode = UiIdle;
        PanelSetOn();
        MenuOn();
        return false;
    }
    PanelSetOn();
    return true;
}

void ChangeGlob() {
    // A job beyond the limits does not lock its own remedy.
    if (!PovoleniKlicem() || !MachineLockForWorkZero()) return;
    if (IntrPending) SendCommand(std::string(1, Glob.CntAdr) + "D");
    UiMode = UiRefPointDialog;
    if (!BringReferenceTool()) return;
    const bool stopOn = ButtonState(MachineButton::Stop) != 0;
    const bool refOn = ButtonState(MachineButton::Reference) != 0;
    const bool clampOn = ButtonState(MachineButton::ToolClamp) != 0;
    StartBtnDisab();
    StopBtnEnab();
    RefBtnDisab();
    TClampBtnDisab();
    for (int n = 1; n <= UserPlcButtons; ++n) UsrPlcBtnDisab(n);
    MenuOff();
    SetStateJog();
    const uint32_t boxes = MsgBoxesShown();
    AskRefBodDialog();
    // The dialog leaves the machine idle, whichever way it closed; the
    // question put back the mode this command opened it in.
    UiMode = UiIdle;
    RefreshAfterRefChange();
    {
        // A failure in the dialog that locked the machine (the hand wheel's
        // end, a lost link) told its own box: the lock's refusal as the
        // Start button is enabled names it no second time.
        const HeldCommErrorBoxes held(boxes);
        StartBtnEnab();
    }
    if (refOn) RefBtnEnab();
    if (clampOn) TClampBtnEnab();
    if (stopOn)
        StopBtnEnab();
    else
        StopBtnDisab();
}

}  // namespace

void SBtnLocGlobClick() {
    MinMaxGlobal = !MinMaxGlobal;
    ShowExtentsView();
    Log.AddSysLog(MinMaxGlobal ? "Usr:MinMax:=Glob" : "Usr:MinMax=Loc");
}

void SBtnChangeLocClick() {
    Log.AddSysLog("Usr:Change loc. ref. point Start");
    if (PovoleniKlicem()) {
        const int mode = UiMode;
        CtrlBtnSave();
        CtrlBtnDisab();
        AskLocalDialog();
        RefreshAfterRefChange();
        UiMode = mode;
        CtrlBtnRestore();
    }
    Log.AddSysLog("Usr:Change loc. ref. point End");
}

void SBtnChangeGlobClick() {
    Log.AddSysLog("Usr:Change glob. ref. point Start");
    ChangeGlob();
    Log.AddSysLog("Usr:Change glob. ref. point End");
}

}  // namespace tolvex
