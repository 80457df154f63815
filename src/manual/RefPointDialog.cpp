/*
 * Runs the dialog where the operator sets the reference point and the measuring start, jogs the
 * axes, measures, and opens the jog, hand-wheel and drill panels. Keys, clicks and a timer come in
 * as plain calls that change one shared state, RefDlg, and the two columns of cell text in
 * RefDialogView; moves read their target back from that text. Cells show Z less the tool's
 * correction, so code that turns a cell into a machine position adds it back. Handlers lock the
 * dialog before a long sequence and unlock it after, and most refuse to start while a move runs.
 * OK stores the cells in Glob; Cancel leaves without storing them.
 */
#include "manual/RefPointDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/AppState.h"
#include "base/AxisHelpers.h"
#include "base/Log.h"
#include "base/MainWindowControls.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "config/AxisAType.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "lang/NamedTexts.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/moves/PositionView.h"
#include "machine/interrupt/ParkPosition.h"
#include "machine/ProgramState.h"
#include "machine/io/GuardedPlcEvent.h"
#include "machine/MonitorHooks.h"
#include "machine/monitors/PositionMonitor.h"
#include "machine/moves/Overrides.h"
#include "machine/moves/PointMoveSeam.h"
#include "machine/sequences/HandWheelMode.h"
#include "machine/sequences/JogSteps.h"
#include "machine/sequences/JogTravel.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/sequences/RefDialogPositions.h"
#include "machine/sequences/ServiceDialog.h"
#include "machine/states/ActivityStates.h"
#include "manual/JogPad.h"
#include "manual/DrillCycles.h"
#include "manual/DrillPanel.h"
#include "manual/JogPanel.h"
#include "manual/MpgPanel.h"
#include "machine/moves/ManualMoveScope.h"
#include "manual/RefAxis.h"
#include "manual/RefAxisDialog.h"
#include "tools/SpindleTool.h"
#include "tools/ToolCorrections.h"
#include "tools/ToolQueries.h"
#include "machine/ToolChangeRun.h"

namespace tolvex {

// The handlers below share this one state, so a flag set by one call, such as TypingActive,
// decides what the next call accepts.
TRefPointDialog RefDlg;

namespace {

// Null until a dialog is installed; MeasureToolOrProbe checks it before the call, so the probe
// sequence can run without one.
void (*installedProbeDialog)() = nullptr;

// Indexed by column less 1 and cell less 1. The empty last name marks the place that has no cell,
// and typing is refused where the name is empty.
constexpr const char* kCellNames[2][5] = {{"RefX", "RefY", "RefZ", "RefA", "Tnum"},
                                          {"MeaX", "MeaY", "MeaZ", "MeaA", ""}};


bool AxisACopied() { return AxisAFollowsAnother(AxisATypeInUse()); }
// Read-only on purpose of its type: the places that store a new start go to Glob.RSens directly.
const TRSens& Sensor() { return Glob.RSens[SensMovable]; }
bool HandWheel() { return Glob.UseMpg != 0; }
// Decides where OK and Cancel send the machine: back to a job's tool-change position, or to park.
bool JobPaused() { return JobInProgress && !RunEnabled; }

// Any column other than 1 gives the measuring cells. The reference is to the live text, so a write
// through it reaches the screen only after ShowCell.
std::array<std::string, 4>& Column(int column) {
    return column == 1 ? RefDialogView.refLabels : RefDialogView.merLabels;
}

// The axis counts from 0 here, while SelCell counts from 1; callers that start from a cell take
// one off.
void ShowCell(int column, int axis) {
    Op().Show(ForAxis(column == 1 ? Display::RefLabelX : Display::MeasureLabelX, axis),
              Column(column)[static_cast<size_t>(axis)]);
}

void WriteCell(int column, int axis, const std::string& text) {
    Column(column)[static_cast<size_t>(axis)] = text;
    ShowCell(column, axis);
}

long double AxisLimit(int axis) { return Glob.Limit[0][static_cast<size_t>(axis)]; }

// A value of an axis held in Ip1's travel: X, Y, A from 0 up, Z from 0 down.
long double HeldInAxis(int axis, long double v) {
    // The limit is compared with 0 first because clamp needs its lower bound not above its upper
    // one. With a Z limit of -120, -150 becomes -120 and 5 becomes 0; a Z limit above 0 leaves 0
    // as the sole value.
    const long double limit = AxisLimit(axis);
    if (axis == 2) return std::clamp(v, std::min(limit, 0.0L), 0.0L);
    return std::clamp(v, 0.0L, std::max(limit, 0.0L));
}

// The four cells of a column as a point; false when one is not a finite
// number (X, Y, A not negative). `box` shows the parser's error box.
bool ParseColumn(int column, AxisPos4& p, bool box) {
    // Stops at the first bad cell, so on false the point may be partly filled and callers drop it.
    for (int a = 0; a < 4; ++a) {
        long double v = 0;
        // Z is parsed with the other mode because its cell, being less the tool's correction, may
        // have either sign. The finite check is separate from the parser's own result.
        if (ParseNumber(Trim(Column(column)[static_cast<size_t>(a)]), v, a == 2 ? 0 : 1, box) != 1 || !std::isfinite(v))
            return false;
        AxisOf(p, a) = v;
    }
    return true;
}

// The tool cell takes a number only with the tool-clamp input and no
// reference tool configured.
bool ToolCellOpen() { return Glob.InputTClamp != 0 && Glob.ReferenceToolNum <= 0; }

// RefDlgFeed stays in mm/s whatever is shown; only the text is converted. A feed of 25 is shown as
// 1500 mm/min.
void ShowRefFeed() {
    if (Glob.FeedUnitmmpm == 1) {
        RefDlg.feedText = std::to_string(TruncFloat(RefDlg.RefDlgFeed * 60));
        RefDlg.feedUnit = "mm/min";
    } else {
        RefDlg.feedText = Trim(FormatFixed3(RefDlg.RefDlgFeed));
        RefDlg.feedUnit = "mm/s";
    }
}

// The A keys need more than the others: they stay off when axis A follows another axis or is not
// there at all.
void SetJogKeys(bool on) {
    RefDlg.jogKeysXyz = on;
    RefDlg.jogKeysA = on && !AxisACopied() && AxisATypeInUse() != AxisANone;
}

// Without the tool-clamp input the status is left blank, though it still counts as current.
void ShowToolStatus() {
    RefDlg.toolStatusCurrent = true;
    RefDlg.toolStatus = Glob.InputTClamp ? "T" + std::to_string(SpindleTool.AktTool) + " AKTUÁLNÍ" : "";
}

// The pending reference tool's status after the tool cell changed.
void ShowToolCellStatus(int tool) {
    if (tool != SpindleTool.AktTool) {
        RefDlg.toolStatusCurrent = false;
        RefDlg.toolStatus = " NEAKTUÁLNÍ";
    } else {
        RefDlg.toolStatusCurrent = true;
        RefDlg.toolStatus = "T" + std::to_string(tool) + " AKTUÁLNÍ";
    }
}

// Gives the selected cell's own text for editing in place. With no cell selected it gives a static
// dummy, so that callers can bind the reference before they know whether a cell is there.
std::string& SelectedText() {
    static std::string none;
    if (RefDlg.SelCell == 5 && RefDlg.SelColumn == 1) return RefDlg.toolCell;
    if (RefDlg.SelCell < 1 || RefDlg.SelCell > 4) return none;
    return Column(RefDlg.SelColumn)[static_cast<size_t>(RefDlg.SelCell - 1)];
}

// An empty name means that nothing can be edited; the key handler tests for it before it starts or
// accepts typing.
std::string CellName() {
    if (RefDlg.SelCell < 1 || RefDlg.SelCell > 5 || RefDlg.SelColumn < 1 || RefDlg.SelColumn > 2) return "";
    return kCellNames[RefDlg.SelColumn - 1][RefDlg.SelCell - 1];
}

// The tool cell has no display call here, so selecting it makes this do nothing.
void ShowSelected() {
    if (RefDlg.SelCell >= 1 && RefDlg.SelCell <= 4) ShowCell(RefDlg.SelColumn, RefDlg.SelCell - 1);
}

// Enter while typing: a valid value, held in the travel, replaces the cell.
void AcceptTyped() {
    TRefPointDialog& d = RefDlg;
    std::string& text = SelectedText();
    const bool tool = d.SelCell == 5;
    long double v = 0;
    // The cell already holds the typed characters, so a refused value must put back the text saved
    // when typing began.
    if (ParseNumber(Trim(d.EditBuffer), v, 0, true) != 1 || !std::isfinite(v)) {
        text = d.EditSaved;
        ShowSelected();
        return;
    }
    if (tool) {
        // Tools are whole numbers from 1 up: 2.7 gives 3, while 0 or a negative entry gives 1.
        int n = static_cast<int>(std::max<long double>(std::nearbyint(v), 1));
        // An automatic change can fetch a tool from the magazine, and a manual tool is accepted
        // too. For any other number the cell falls back to the tool in the spindle, which also
        // leaves the change button off below.
        if (Glob.RVymenaNastroje.AutomatickaVymena && !Tools().IsToolInMagazine(n) && !Tools().IsManualTool(n)) {
            Log.AddSysLog("Err:T" + std::to_string(n) + " not in tool mag", 6002);
            ShowMsg(Msg(24) + std::to_string(n) + " " + Msg(112), MkError, MbOk);
            n = SpindleTool.AktTool;
        }
        ShowToolCellStatus(n);
        d.vymenit = n != SpindleTool.AktTool;
        text = std::to_string(n);
        // The tool cell counts as column 1, so the column the operator came from is put back once
        // the entry is done.
        d.SelColumn = d.SavedColumn;
    } else {
        const int axis = d.SelCell - 1;
        text = FormatFixed4(HeldInAxis(axis, v));
        ShowSelected();
    }
    // The tool's name is taken from row 0 by the flag, because SelColumn has already gone back and
    // may point at the row whose fifth name is empty.
    Log.AddSysLog("Usr:Edit " + std::string(kCellNames[tool ? 0 : d.SelColumn - 1][d.SelCell - 1]) + " (" +
                  Trim(text) + ") End (ok)");
}

// Both ways out: the main window's menus come back with its Ready state,
// which the command that opened the dialog took away. Opened from a job's
// interruption (a new Z at a tool change), the job goes on: its menus stay
// off, or a file could be opened or the settings changed under the run.
void EndSequence() {
    Log.SaveComLog(Glob.ProgDir + "Logs/Pojezdy-" + FileNamePart(Glob.ControllerId) + ".log");
    if (!RunEnabled) MainWindow().SetMenus(true);
    UiMode = UiIdle;
    // Releases the lock that OK or Cancel took at its start; without a lock held it changes
    // nothing.
    LockRefDialog(true);
}

}  // namespace

// The one rule for which cells can be edited, shared by clicks, typing and Tab. When axis A
// follows another axis, its cell is closed in both columns.
bool RefDialogCellOpen(int column, int cell) {
    if (cell == 4) return !AxisACopied();
    if (cell == 5) return column == 1 && ToolCellOpen();
    return cell >= 1 && cell <= 3;
}

// Works on cells that are still being typed: a text that does not parse counts as 0, with no error
// box. Values are held to their axis's sign but not to the limit, and A is not read.
AxisPos4 RefMarkerPoint() {
    AxisPos4 p;
    const std::array<std::string, 4>& cells = Column(RefDlg.SelColumn == 1 ? 1 : 2);
    for (int a = 0; a < 3; ++a) {
        long double v = 0;
        if (ParseNumber(Trim(cells[static_cast<size_t>(a)]), v, 0, false) != 1 || !std::isfinite(v)) v = 0;
        AxisOf(p, a) = a == 2 ? std::min(v, 0.0L) : std::max(v, 0.0L);
    }
    return p;
}

// A later call replaces the earlier dialog, and null takes it out again.
void InstallRefDialogProbe(void (*showProbeDialog)()) { installedProbeDialog = showProbeDialog; }

// Puts the panels' state back to its defaults. RefDialogView and the installed probe dialog are
// not touched here.
void ResetManualPanels() {
    RefDlg = TRefPointDialog{};
    JogPanel = TJogPanel{};
    JogView = TJogView{};
    RefAxisDlg = TRefAxisDialog{};
    DrillPanel = TDrillPanel{};
    DrillView = TDrillView{};
    DrillParamView = TDrillParamView{};
    DrillParams = RDrillParam{};
    MpgView = TMpgView{};
    ManualSpindleRpm = 0;
}

// Prepares the state before the mode is chosen at the end: the cells must be filled and typing
// switched off first, because MereniAktive returns early while typing and compares the machine
// with the cells.
void RefDialogOpen() {
    TRefPointDialog& d = RefDlg;
    const AxisPos4& g = Glob.RefBodGlob;
    Log.AddSysLog("Sys:RefBodGlobDg Open (X" + FloatToTrimStr(g.X) + " Y" + FloatToTrimStr(g.Y) + " Z" +
                  FloatToTrimStr(g.Z) + " A" + FloatToTrimStr(g.A) + ")");
    d.SavedColumn = 0;
    d.keyLatch = false;
    d.toolCell = std::to_string(SpindleTool.AktTool);
    ShowToolStatus();
    d.vymenit = false;
    // A negative memory means that no feed was kept from an earlier opening, so the default is
    // taken; otherwise RefDlgFeed stands as it was left.
    if (d.RefDlgFeedMemory < 0) d.RefDlgFeed = Glob.DefaultRychloposuv;
    d.RefDlgFeedMemory = d.RefDlgFeed;
    ShowRefFeed();
    Log.AddSysLog("Sys:RefPos active");
    d.TypingActive = false;
    d.EditBuffer.clear();
    UiMode = UiRefPointDialog;
    d.locked = false;
    d.ok = d.cancel = d.columns = d.naPolohu = true;
    // The stored points are held in the travel before they are shown.
    for (int a = 0; a < 3; ++a) AxisOf(Glob.RefBodGlob, a) = HeldInAxis(a, AxisOf(Glob.RefBodGlob, a));
    TRSens& sensor = Glob.RSens[SensMovable];
    for (int a = 0; a < 3; ++a) AxisOf(sensor.Start, a) = HeldInAxis(a, AxisOf(sensor.Start, a));
    // Copied in the order X, Y, Z, A so that the loop can index the flags like the axes.
    const uint8_t use[4] = {sensor.UseAxis.X, sensor.UseAxis.Y, sensor.UseAxis.Z, sensor.UseAxis.A};
    for (int a = 0; a < 4; ++a) {
        RefDialogView.refLabels[static_cast<size_t>(a)] = FormatFixed4(AxisOf(Glob.RefBodGlob, a));
        // An axis the sensor does not use has no start of its own and shows the current position.
        // Both sources are machine positions, so Z loses the correction: -50 with a correction of
        // -20 is shown as -30.
        long double m = use[a] ? AxisOf(sensor.Start, a) : AxisOf(CurPosMm, a);
        if (a == 2) m -= SpindleTool.ToolLengthCorr;
        RefDialogView.merLabels[static_cast<size_t>(a)] = FormatFixed4(m);
        ShowCell(1, a);
        ShowCell(2, a);
    }
    // A number outside the rows selects the default step of 1.
    RefDialogSelectStep(-1);
    d.SelColumn = 2;
    d.SelCell = 1;
    MereniAktive();
}

// Keeps the feed for the next opening, where a memory of 0 or more prevents the default from
// replacing it.
void RefDialogClose() {
    RefDlg.RefDlgFeedMemory = RefDlg.RefDlgFeed;
    const AxisPos4& g = Glob.RefBodGlob;
    Log.AddSysLog("Sys:RefBodGlobDg Close (X" + FloatToTrimStr(g.X) + " Y" + FloatToTrimStr(g.Y) + " Z" +
                  FloatToTrimStr(g.Z) + " A" + FloatToTrimStr(g.A) + ")");
}

// Compares the machine with the selected column's text, so it turns false as soon as a cell is
// edited to another point. A cell that does not parse also gives false, without an error box,
// since this runs on plain refreshes.
bool StrojNaPoloze() {
    const int column = RefDlg.SelColumn == 1 ? 1 : 2;
    AxisPos4 p;
    if (!ParseColumn(column, p, false)) return false;
    // The cells hold Z less the tool's correction, which IsAtPoint adds back.
    return IsAtPoint(p);
}

// Jogging and the panels need the machine at the shown point. Measuring is also offered away from
// it when the sensor is in use and automatic, because MeasureToolOrProbe then moves there first.
void RefreshRefDialogButtons() {
    TRefPointDialog& d = RefDlg;
    const bool at = StrojNaPoloze();
    const bool sensorOrProbe = Sensor().Use != 0 || Glob.ProbeUse != 0;
    SetJogKeys(at);
    d.jog = at;
    d.mpg = at && HandWheel();
    d.drill = at;
    d.mereni = at ? d.MeasuringActive && sensorOrProbe : Sensor().Auto != 0 && Sensor().Use != 0;
}

// Switches to the reference column and turns the panels and measuring off; the jog keys stay on if
// the machine stands at that column's point. Ignored while typing, as the typed text belongs to
// the selected cell.
void RefBodAktive() {
    TRefPointDialog& d = RefDlg;
    if (d.TypingActive) return;
    d.SelColumn = 1;
    d.mpg = d.jog = d.drill = d.mereni = false;
    SetJogKeys(StrojNaPoloze());
    d.MeasuringActive = false;
    // The motion sequences write positions into the column of this mode
    // (after an interrupted move, during the hand wheel).
    RefDialogView.refMode = true;
}

// The column and MeasuringActive are set before the refresh, which reads both to decide on the
// buttons.
void MereniAktive() {
    TRefPointDialog& d = RefDlg;
    if (d.TypingActive) return;
    d.SelColumn = 2;
    d.MeasuringActive = true;
    // Never the reference point, which OK commits, while measuring.
    RefDialogView.refMode = false;
    RefreshRefDialogButtons();
}

// False locks and true unlocks. Locks do not nest: a second lock returns at once, so that it
// cannot save the switched-off states over the real ones, and the first unlock ends the lock.
void LockRefDialog(bool enable) {
    TRefPointDialog& d = RefDlg;
    if (!enable) {
        if (d.locked) return;
        // The order fixes the indexes read at unlock, so a button added here needs its place there
        // too. The change button is left out because unlocking works it out anew.
        const bool states[7] = {d.naPolohu, d.mereni, d.mpg, d.jog, d.ok, d.cancel, d.drill};
        std::copy(states, states + 7, d.saved);
        d.naPolohu = d.mereni = d.mpg = d.jog = d.ok = d.cancel = d.drill = d.vymenit = false;
        d.columns = false;
        SetJogKeys(false);
        d.locked = true;
        return;
    }
    if (!d.locked) return;
    d.locked = false;
    // These come back on whatever they were before the lock; the buttons below take their saved
    // states.
    d.columns = d.ok = d.cancel = true;
    SetJogKeys(true);
    d.naPolohu = d.saved[0];
    d.mereni = d.saved[1];
    d.mpg = d.saved[2];
    d.jog = d.saved[3];
    d.drill = d.saved[6];
    // Only a tool other than the one in the spindle is there to change to.
    d.vymenit = d.naPolohu && Glob.ReferenceToolNum <= 0 && std::atoi(d.toolCell.c_str()) != SpindleTool.AktTool;
}

void RefDialogSelectStep(int button) {
    struct StepRow {
        long double step;
        const char* line;
    };
    static constexpr StepRow kRows[6] = {{0, "Usr:Step pulse"}, {0.01L, "Usr:Step 0,01"}, {0.1L, "Usr:Step 0,1"},
                                         {1, "Usr:Step 1"},     {10, "Usr:Step 10"},     {kWholeTravel, "Usr:Step Cont"}};
    // Rows 0 to 5 are the operator's choices; any other number means the program's own default and
    // is logged as the system's.
    const bool own = button < 0 || button > 5;
    RefDlg.RefDlgStep = own ? 1 : kRows[button].step;
    Log.AddSysLog(own ? "Sys:Step 1" : kRows[button].line);
    // Choosing a limited step also asks for a halt, which ends a jog still running to the end of
    // the travel.
    if (RefDlg.RefDlgStep != kWholeTravel) HaltRequest = true;
}

// The slider scales the default feed in thousandths: position 250 gives a quarter of it. Holding
// the position at 1 or more keeps the low end from giving a feed of zero.
void RefDialogFeedSlider(int position) {
    RefDlg.feedSlider = std::clamp(position, 1, 1000);
    RefDlg.RefDlgFeed = Glob.DefaultRychloposuv / 1000 * RefDlg.feedSlider;
    ShowRefFeed();
}

// Directions come in pairs, plus then minus, for X, Y, Z and A, so direction 5 is axis 2, Z,
// downwards. The key states are checked here as well, so a locked dialog refuses jogs from the
// timer too.
void RefDialogJog(int dir) {
    TRefPointDialog& d = RefDlg;
    if (dir < 0 || dir > 7 || !(dir < 6 ? d.jogKeysXyz : d.jogKeysA) || MoveRunning) return;
    const int axis = dir / 2;
    const ManualMoveScope messages;
    // The independent Z is jogged by its own steps, and the cells are left as they are.
    if (axis == 2 && Glob.IndepZUse) {
        (dir == 4 ? JogStepIndepZPlus : JogStepIndepZMinus)(d.RefDlgStep, d.RefDlgFeed);
        return;
    }
    JogPadStep(dir, d.RefDlgStep, d.RefDlgFeed);
    // While position monitoring is active the cell takes the target, otherwise the current
    // position. Writing it keeps the cells in step with the jog, as StrojNaPoloze compares the
    // machine with this text.
    long double v = AxisOf(PmonActive ? ScaleTarget : CurPosMm, axis);
    if (axis == 2) v -= SpindleTool.ToolLengthCorr;
    WriteCell(d.SelColumn == 1 ? 1 : 2, axis, FormatFixed4(v));
}

// Matters only for a jog over the whole travel, which lasts as long as the key is held; a limited
// step ends by itself.
void RefDialogJogUp() {
    if (RefDlg.RefDlgStep != kWholeTravel) return;
    if (MoveRunning) {
        HaltRequest = true;
    } else if (RefDlg.RefDlgAction >= 0 && RefDlg.RefDlgAction <= 7) {
        // Released before the dialog's timer started the jog: it would run
        // to the travel's end with no key held.
        RefDlg.RefDlgAction = -1;
    }
}

void RefDialogStopDown() {
    if (!MoveRunning) return;
    HaltRequest = true;
    Log.AddSysLog("Sys:Flag HALT");
}

// Carries out the action a button left in RefDlgAction: 0 to 7 jog, 8 to 13 start the sequences,
// and other values do nothing. The number is copied first, so a release that sets it to -1 cannot
// change the branch being run.
void RefDialogTimer() {
    const int action = RefDlg.RefDlgAction;
    if (action >= 0 && action <= 7) {
        Log.AddSysLog(std::string("Usr:") + JogDirNames[action] + " (btn)");
        RefDialogJog(action);
    } else if (action == 8) {
        MoveToSelectedPoint();
    } else if (action == 9) {
        MeasureToolOrProbe();
    } else if (action == 10) {
        OpenMpgPanel();
    } else if (action == 11) {
        OpenJogPanel();
    } else if (action == 12) {
        OpenDrillPanel();
    } else if (action == 13) {
        ChangeToolFromRefDialog();
    }
}

// Handles the keys that act on being pressed; characters go through RefDialogKeyPress. During the
// hand wheel it ignores them all.
void RefDialogKeyDown(int key, bool shift) {
    if (UiMode == UiHandWheel) return;
    int dir = -1;
    switch (key) {
        case RefKeyF1: RefDialogSelectStep(1); return;
        case RefKeyF2: RefDialogSelectStep(2); return;
        case RefKeyF3: RefDialogSelectStep(3); return;
        case RefKeyF4: RefDialogSelectStep(4); return;
        case RefKeyF5: RefDialogSelectStep(5); return;
        case RefKeyF8: MeasureToolOrProbe(); return;
        case RefKeyF10: MoveToSelectedPoint(); return;
        case RefKeyP:
            // The service dialog over this one; it gives the mode back.
            if (shift && !RefDlg.TypingActive && !MoveRunning) OpenServiceDialog();
            return;
        case RefKeyRight: dir = 0; break;
        case RefKeyLeft: dir = 1; break;
        case RefKeyUp: dir = 2; break;
        case RefKeyDown: dir = 3; break;
        case RefKeyPageUp: dir = 4; break;
        case RefKeyPageDown: dir = 5; break;
        // Period and comma jog axis A only with Shift, because without it they are typed into
        // numbers.
        case RefKeyPeriod: dir = shift ? 6 : -1; break;
        case RefKeyComma: dir = shift ? 7 : -1; break;
        default: return;
    }
    TRefPointDialog& d = RefDlg;
    if (dir < 0 || d.keyLatch || d.TypingActive || !(dir < 6 ? d.jogKeysXyz : d.jogKeysA)) return;
    // A held key repeats its key-down; the latch lets the first one through and blocks the rest
    // until a key is released.
    d.keyLatch = true;
    Log.AddSysLog(std::string("Usr:") + JogDirNames[dir] + " (key)");
    RefDialogJog(dir);
}

// The release of any key clears the latch and ends a whole-travel jog before Tab is looked at.
void RefDialogKeyUp(int key, bool alt) {
    TRefPointDialog& d = RefDlg;
    d.keyLatch = false;
    RefDialogJogUp();
    if (key != RefKeyTab || alt || d.TypingActive) return;
    // Tab passes by the cells a click would refuse; the place with no cell
    // (after measuring A) is always a stop.
    const int from = d.SelColumn;
    for (int step = 0; step < 10; ++step) {
        // Numbers the ten places from 0 and steps to the next one. Column 1 cell 4 gives 4, the
        // tool cell; column 2 cell 5 gives 10, which wraps to 0, column 1 cell 1.
        const int index = (d.SelColumn * 5 + d.SelCell - 5) % 10;
        d.SelColumn = index / 5 + 1;
        d.SelCell = index % 5 + 1;
        if (index == 9 || RefDialogCellOpen(d.SelColumn, d.SelCell)) break;
    }
    // Remembers where Tab came from, as a click on the tool cell does, so that ending the entry
    // can go back there.
    if (d.SelCell == 5 && d.SelColumn == 1) d.SavedColumn = from;
}

// Returns MrOk or MrCancel when the dialog may close and 0 while it stays open. The cell's text is
// a live reference, so what is typed shows in the cell at once.
int RefDialogKeyPress(char key) {
    TRefPointDialog& d = RefDlg;
    if (key == ' ' && MoveRunning) {
        HaltRequest = true;
        Log.AddSysLog("Sys:Flag HALT");
    }
    // Shift with the period or comma key jogs axis A at key-down, so the characters it produces
    // must not count as input.
    if (UiMode == UiHandWheel || key == '>' || key == '<' || key == ':' || key == '?') return 0;
    if (!d.TypingActive && (key == 'J' || key == 'j')) {
        OpenJogPanel();
        return 0;
    }
    if (!d.TypingActive && (key == 'T' || key == 't')) {
        OpenMpgPanel();
        return 0;
    }
    std::string& text = SelectedText();
    const std::string cell = CellName();
    // The first Enter ends typing and the next one is the dialog's OK. Typing ends even for a
    // refused value, as AcceptTyped has put the old text back.
    if (key == '\r') {
        if (!d.TypingActive) return RefDialogOk() ? MrOk : 0;
        if (!cell.empty()) AcceptTyped();
        d.TypingActive = false;
        return 0;
    }
    // While typing, Escape drops the entry and keeps the dialog open; otherwise it cancels the
    // dialog, which stays open if a move was running.
    if (key == 27) {
        const bool wasTool = d.SelCell == 5;
        if (d.TypingActive) {
            text = d.EditSaved;
            ShowSelected();
            d.TypingActive = false;
            Log.AddSysLog("Usr:Edit " + cell + " End (Cancel)");
            if (wasTool) d.SelColumn = d.SavedColumn;
            return 0;
        }
        if (wasTool) d.SelColumn = d.SavedColumn;
        return RefDialogCancel() ? MrCancel : 0;
    }
    if (key == '\b') {
        if (d.TypingActive && !d.EditBuffer.empty()) d.EditBuffer.pop_back();
    } else if (key == '+' || key == ',' || key == '-' || key == '.' || (key >= '0' && key <= '9')) {
        // Checked on each character, so a locked dialog takes no digits either.
        if (cell.empty() || !d.columns || !RefDialogCellOpen(d.SelColumn, d.SelCell)) return 0;
        // The first character replaces the old value instead of adding to it. EditSaved is then
        // the only copy of the old text, since the cell is overwritten below.
        if (!d.TypingActive) {
            d.EditSaved = text;
            d.EditBuffer.clear();
            d.TypingActive = true;
            Log.AddSysLog("Usr:Edit " + cell + " (" + Trim(text) + ") Start");
        }
        // An entry holds at most nine characters; further ones are dropped without a message.
        if (d.EditBuffer.size() < 9) d.EditBuffer += key;
    } else if (key == 'R' || (key == 'r' && !d.TypingActive)) {
        RefBodAktive();
        return 0;
    } else if (key == 'M' || (key == 'm' && !d.TypingActive)) {
        MereniAktive();
        return 0;
    } else {
        return 0;
    }
    if (d.TypingActive) {
        text = d.EditBuffer;
        ShowSelected();
    }
    return 0;
}

// On a touch panel the click asks for the number at once and leaves SelCell alone; otherwise it
// selects the cell for typing. In both cases the column's mode becomes active, even when the
// number was not confirmed.
void RefDialogCellClick(int column, int cell) {
    TRefPointDialog& d = RefDlg;
    if (column < 1 || column > 2 || cell < 1 || cell > 4 || !d.columns || !RefDialogCellOpen(column, cell)) return;
    if (Glob.TouchPanel) {
        std::string& text = Column(column)[static_cast<size_t>(cell - 1)];
        const std::string caption = std::string(column == 1 ? "Ref. bod" : "Měření") + " " + "XYZA"[cell - 1] + " (" +
                                    Trim(text) + ")";
        const Answer a = AskNumber(caption, Trim(text));
        long double v = 0;
        if (a.result == MrOk && ParseNumber(Trim(a.text), v, 0, true) == 1 && std::isfinite(v))
            WriteCell(column, cell - 1, FormatFixed4(HeldInAxis(cell - 1, v)));
    } else {
        if (d.TypingActive || UiMode == UiHandWheel) return;
        d.SelCell = cell;
        d.SelColumn = column;
    }
    if (column == 1) RefBodAktive();
    else MereniAktive();
}

void RefDialogToolCellClick() {
    TRefPointDialog& d = RefDlg;
    if (d.TypingActive || UiMode == UiHandWheel || !Glob.InputTClamp) return;
    // The clamp input was checked above, so the cell can be closed here only because a reference
    // tool is configured.
    if (!ToolCellOpen()) {
        Log.AddSysLog("Err:Tool cannot be changed (RefTool)", 6050);
        ShowMsg(Msg(145) + "\n" + Msg(146), MkError, MbOk);
        return;
    }
    d.SelCell = 5;
    // Must come before SelColumn is overwritten, or the column to go back to is lost.
    d.SavedColumn = d.SelColumn;
    d.SelColumn = 1;
}

// Returns true when the dialog may close. A bad reference cell refuses the OK before anything is
// stored.
bool RefDialogOk() {
    TRefPointDialog& d = RefDlg;
    Log.AddSysLog("Usr:Ok");
    LockRefDialog(false);
    AxisPos4 ref;
    if (!ParseColumn(1, ref, true)) {
        LockRefDialog(true);
        return false;
    }
    // Whatever wrote the column, the stored point stays in the travel.
    for (int a = 0; a < 3; ++a) AxisOf(ref, a) = HeldInAxis(a, AxisOf(ref, a));
    // Compared before the new point replaces the old one. A changed Z was set with the tool now in
    // the spindle, so that tool becomes the reference for the corrections.
    if (ref.Z != Glob.RefBodGlob.Z) {
        SpindleTool.RefTool = std::abs(SpindleTool.AktTool);
        if (Glob.CorrectionUsage) RecalcToolCorrections();
    }
    Glob.RefBodGlob = ref;
    if (!Glob.DoNotSaveSens1Pos) {
        // The start is a machine position: the cell shows Z less the tool's
        // correction, which goes back on, or every OK would lower it by it.
        TRSens& sensor = Glob.RSens[SensMovable];
        const uint8_t use[4] = {sensor.UseAxis.X, sensor.UseAxis.Y, sensor.UseAxis.Z, sensor.UseAxis.A};
        for (int a = 0; a < 4; ++a) {
            // An axis the sensor does not use, or a cell that does not parse, keeps its stored
            // start and does not stop the OK. A shown Z of -30 with a correction of -20 is stored
            // as -50.
            long double v = 0;
            if (use[a] && ParseNumber(Trim(RefDialogView.merLabels[static_cast<size_t>(a)]), v, a == 2 ? 0 : 1, true) == 1 &&
                std::isfinite(v))
                AxisOf(sensor.Start, a) = HeldInAxis(a, a == 2 ? v + SpindleTool.ToolLengthCorr : v);
        }
    }
    if (JobPaused()) {
        if (!MoveStopped) {
            // Back to the tool-change position of the program's tool, on the
            // axes that use it; the others stay where the operator left them.
            const TRVymenaNastroje& tc = Glob.RVymenaNastroje;
            // The tool number is held to 0 to MagazineSize before it is used as an index.
            const size_t tool = static_cast<size_t>(std::clamp(ToolChangeRun.NewTool, 0, MagazineSize));
            const AxisPos4& pos = tc.PosTool[tool];
            d.EndMoveTarget = CurPosMm;
            if (tc.UseTCPos.X) d.EndMoveTarget.X = pos.X;
            if (tc.UseTCPos.Y) d.EndMoveTarget.Y = pos.Y;
            if (tc.UseTCPos.Z) d.EndMoveTarget.Z = pos.Z;
            if (tc.UseTCPos.A) d.EndMoveTarget.A = pos.A;
            // Tells a later Cancel that EndMoveTarget holds a real target to go back to.
            d.endMoveTargetSet = true;
            // With a new Z pending the target is kept, but no move starts from here.
            if (!NewGlobZPending) {
                MoveToPoint(d.EndMoveTarget);
                ScaleTarget = d.EndMoveTarget;
            }
        }
    } else {
        if (MoveRunning) {
            HaltRequest = true;
            Log.AddSysLog("Sys:Flag HALT");
        }
        // The independent Z is parked before the other axes travel to the park position.
        if (!IsIndepZParked()) {
            SetStateParking();
            ParkIndepZ();
            ClearStateParking();
        }
        if (!IsAtParkPosition()) {
            d.EndMoveTarget = ParkTarget();
            MoveToParkPosition();
            ScaleTarget = d.EndMoveTarget;
        }
    }
    EndSequence();
    return true;
}

// During a move it only asks for the halt and returns false, so leaving takes a second Cancel. The
// cells are not stored on this way out.
bool RefDialogCancel() {
    TRefPointDialog& d = RefDlg;
    Log.AddSysLog("Usr:Cancel");
    if (MoveRunning) {
        Log.AddSysLog("Sys:Motion HALT");
        HaltRequest = true;
        return false;
    }
    LockRefDialog(false);
    if (!IsIndepZParked()) ParkIndepZ();
    // Only a target an OK of this paused job set is gone back to.
    if (!IsAtParkPosition() && JobPaused() && d.endMoveTargetSet) {
        SetStateParking();
        ParkIndepZ();
        MoveToPoint(d.EndMoveTarget);
        ClearStateParking();
        ScaleTarget = d.EndMoveTarget;
    }
    EndSequence();
    return true;
}

void MoveToSelectedPoint() {
    TRefPointDialog& d = RefDlg;
    if (MoveRunning) return;
    Log.AddSysLog("Usr:MoveToPos Start");
    // The tool cell is no point of its own, so the column of the active mode supplies the target.
    if (d.SelCell == 5) d.SelColumn = d.MeasuringActive ? 2 : 1;
    AxisPos4 target;
    if (!ParseColumn(d.SelColumn, target, true)) return;
    // The correction goes on before the limits are applied, because they hold for machine Z. A
    // shown -30 with a correction of -20 moves to -50, and a sum above 0 is held at 0.
    target.Z = std::max(std::min<long double>(target.Z + SpindleTool.ToolLengthCorr, 0), std::min(AxisLimit(2), 0.0L));
    for (int a : {0, 1, 3}) AxisOf(target, a) = HeldInAxis(a, AxisOf(target, a));
    Log.AddSysLog("Sys:RefPtTool=" + std::to_string(SpindleTool.RefTool) + " AktLength=" + Trim(FormatFixed3(SpindleTool.ToolLengthCorr)));
    {
        const ManualMoveScope messages;
        MoveToPoint(target);
        if (PmonActive) {
            ScaleTarget = target;
            ScaleCorrection();
        }
    }
    // Must run before the cells are rewritten: it compares the machine with the point that was
    // asked for. Afterwards the cells would hold the position itself, and a move cut short would
    // look complete.
    RefreshRefDialogButtons();
    // The cells take the position actually reached, whether or not it is the target.
    for (int a = 0; a < 4; ++a) {
        long double v = AxisOf(CurPosMm, a);
        if (a == 2) v -= SpindleTool.ToolLengthCorr;
        WriteCell(d.SelColumn, a, FormatFixed4(v));
    }
    Log.AddSysLog("Sys:MoveToPos X=" + Trim(FormatFixed3(target.X)) + " Y=" + Trim(FormatFixed3(target.Y)) +
                  " Z=" + Trim(FormatFixed3(target.Z)) + " A=" + Trim(FormatFixed3(target.A)) +
                  " Tlen=" + Trim(FormatFixed3(SpindleTool.ToolLengthCorr)) + " RefPtTool=" + std::to_string(SpindleTool.RefTool));
    Log.AddSysLog("Usr:MoveToPos End");
}

void MeasureToolOrProbe() {
    TRefPointDialog& d = RefDlg;
    // The drilling panel may measure although its lock has switched the button off. The reference
    // column is refused because the start is read from the measuring cells.
    if (!(d.mereni || UiMode == UiDrillingPanel) || MoveRunning || d.SelColumn == 1) return;
    AxisPos4 start;
    // Read before the move below, which rewrites the cells with the position reached.
    if (!ParseColumn(2, start, true)) return;
    SetJogKeys(true);
    d.columns = d.ok = true;
    if (Sensor().Auto && !StrojNaPoloze()) MoveToSelectedPoint();
    // Set before the lock, which saves this state and gives it back at the end.
    d.mereni = d.MeasuringActive && (Sensor().Use != 0 || Glob.ProbeUse != 0);
    LockRefDialog(false);
    // When a reference tool is configured but another one is in the spindle, the sensor is used
    // even if a probe is enabled.
    const bool otherTool = Glob.ReferenceToolNum > 0 && std::abs(SpindleTool.AktTool) != Glob.ReferenceToolNum;
    if (Glob.ProbeUse == 0 || otherTool) {
        // The measurement starts where the column's point is: Z with the
        // tool's correction back on, as the go-to moves there.
        start.Z += SpindleTool.ToolLengthCorr;
        // The cell's Z is shown less the correction and takes either sign;
        // the start is stored as the configuration reads it back (held in
        // the travel, as the OK stores it), or the next start refuses it.
        for (int a = 0; a < 3; ++a) AxisOf(start, a) = HeldInAxis(a, AxisOf(start, a));
        Glob.RSens[SensMovable].Start = start;
        Log.AddSysLog("Usr:Tool mea1 Start");
        AxisPos4 measured;
        // When the measurement fails, the reference tool and the reference Z cell stay as they
        // were.
        if (MeasureOnSensor(Glob.RSens[SensMovable], measured)) {
            SpindleTool.RefTool = std::abs(SpindleTool.AktTool);
            if (Glob.UseRefBodSetSens) {
                // The operator takes a pad's height off in the reference-axis
                // dialog. It works in machine coordinates and takes the tool's
                // correction off itself: it gets the measured machine Z.
                Log.AddSysLog("Sys:SetRefZ Open");
                SetRefAxis(3, measured, true, 0);
            } else {
                // Changes only the cell; the reference point itself is stored by OK.
                WriteCell(1, 2, FormatFixed3(measured.Z - SpindleTool.ToolLengthCorr));
            }
        }
        Log.AddSysLog("Usr:Tool mea1 End");
    } else {
        UiMode = UiProbeDialog;
        Log.AddSysLog("Usr:Probe Start");
        // Both ways the sequence can end lead to the same steps after it; a halt changes only the
        // log text.
        const GuardedEnd end = RunGuardedPlcSequence(
            225, 226, [] { if (installedProbeDialog) installedProbeDialog(); }, StrOutIntNotesDg);
        Log.AddSysLog(end == GuardedEnd::Halt ? "Usr:Probe End (err)" : "Usr:Probe End");
        UiMode = UiRefPointDialog;
    }
    LockRefDialog(true);
}

void OpenJogPanel() {
    TRefPointDialog& d = RefDlg;
    // Tested again here because the J key calls this directly, whatever state the button is in.
    if (MoveRunning || !d.jog || !d.MeasuringActive || !StrojNaPoloze()) {
        Log.AddSysLog("Err:JOG panel FAILED", 6166);
        return;
    }
    Log.AddSysLog("Usr:Jog panel Start");
    LockRefDialog(false);
    UiMode = UiJog;
    const GuardedEnd end = RunGuardedPlcSequence(219, 220, [] { AskJogDialog(); }, StrOutIntNotesDg);
    Log.AddSysLog(end == GuardedEnd::Halt ? "Usr:Jog panel End (err)" : "Usr:Jog panel End");
    UiMode = UiRefPointDialog;
    LockRefDialog(true);
    // Follows the unlock, which brings back the states from before the panel; the refresh then
    // sets them for where the machine stands now.
    RefreshRefDialogButtons();
}

void OpenMpgPanel() {
    TRefPointDialog& d = RefDlg;
    if (MoveRunning || !HandWheel() || !d.MeasuringActive || !StrojNaPoloze()) {
        Log.AddSysLog("Err:MPG panel FAILED", 6166);
        return;
    }
    Log.AddSysLog("Usr:MPG panel Start");
    LockRefDialog(false);
    // In this mode the key and click handlers turn input away, so the cells cannot be edited while
    // the wheel moves the axes.
    UiMode = UiHandWheel;
    MpgPanelOpen();
    Op().Show(Display::MpgPanelVisible, "1");
    MpgMode();
    Op().Show(Display::MpgPanelVisible, "0");
    UiMode = UiRefPointDialog;
    LockRefDialog(true);
    // Z as every other writer puts it: machine Z less the tool's correction.
    const int column = d.SelColumn == 1 ? 1 : 2;
    WriteCell(column, 0, FormatFixed4(CurPosMm.X));
    WriteCell(column, 1, FormatFixed4(CurPosMm.Y));
    WriteCell(column, 2, FormatFixed4(CurPosMm.Z - SpindleTool.ToolLengthCorr));
    // Comes after the cells are rewritten, so that the machine is compared with its new position
    // and not with the point it was moved away from.
    RefreshRefDialogButtons();
    Log.AddSysLog("Usr:MPG panel End");
}

void OpenDrillPanel() {
    TRefPointDialog& d = RefDlg;
    // Unlike the jog and hand-wheel panels, this one does not test for measuring mode itself; it
    // relies on the drill button's state.
    if (MoveRunning || !d.drill || !StrojNaPoloze()) {
        Log.AddSysLog("Err:Drill panel FAILED", 6166);
        return;
    }
    Log.AddSysLog("Usr:Drill panel Start");
    LockRefDialog(false);
    // This mode is what lets MeasureToolOrProbe run from the panel while the dialog's measuring
    // button is locked.
    UiMode = UiDrillingPanel;
    const GuardedEnd end = RunGuardedPlcSequence(227, 228, [] { AskDrillDialog(); }, StrOutIntNotesDg);
    Log.AddSysLog(end == GuardedEnd::Halt ? "Usr:Drill panel End (err)" : "Usr:Drill panel End");
    UiMode = UiRefPointDialog;
    LockRefDialog(true);
    RefreshRefDialogButtons();
}

}  // namespace tolvex
