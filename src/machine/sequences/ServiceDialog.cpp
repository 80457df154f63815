/*
 * Runs the logic behind the service dialog: jogging each interpolator, showing its position and
 * storing that position as one of the machine's set points. The panels share ServiceDialogState: a
 * button press leaves a direction there, the panel's timer tick turns it into one move, and the
 * release or a new step asks for a halt through HaltRequest. Captures go the other way, from the
 * texts in the edits through parsing and travel checks into Glob. Opening must come first, since
 * it fills in the panels' top speeds.
 */
#include "machine/sequences/ServiceDialog.h"

#include <cmath>

#include "base/AppState.h"
#include "base/AxisHelpers.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "config/UnitAddress.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "machine/MachineFlags.h"
#include "machine/OutputStates.h"
#include "machine/sequences/JogSteps.h"
#include "machine/Positions.h"
#include "machine/InputWords.h"
#include "machine/moves/PositionReadback.h"
#include "machine/sequences/JogTravel.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/sequences/RefDialogPositions.h"
#include "machine/sequences/ServiceMoves.h"
#include "stats/StateLine.h"
#include "stats/StateTags.h"
#include "tools/SpindleTool.h"

namespace tolvex {

TServiceDialogState ServiceDialogState;

// Indexed by step button. ServiceJogRelease compares a panel's step with 9999 exactly, so the last
// entry and that test must change together.
const std::array<long double, 6> ServiceSteps = {0, 0.01L, 0.1L, 1, 10, 9999};

namespace {

const char* const kIpNames[3] = {"Ip1", "Ip2", "Ip3"};
const char* const kAxes = "XYZA";

// Gives the live global, not a copy, so callers see what the latest poll wrote there.
AxisPos4& PositionOf(int panel) { return panel == 0 ? CurPosMm : panel == 1 ? PosIp2Mm : PosIp3Mm; }

long double MaxSpeedOf(int panel) {
    const Axis4& v = panel == 0 ? Glob.AxisMaxSpeedIp1 : panel == 1 ? Glob.AxisMaxSpeedIp2 : Glob.AxisMaxSpeedIp3;
    return MaxOfAxes(AxisPos4{v[0], v[1], v[2], v[3]});
}

std::string StepLog(int panel, int button) {
    const std::string ip = kIpNames[panel];
    switch (button) {
        case 0: return "Usr:" + ip + " Step pulse";
        case 1: return "Usr:" + ip + " Step 0,01";
        case 2: return "Usr:" + ip + " Step 0,1";
        case 3: return ip + " Usr:Step 1";
        case 4: return ip + " Usr:Step 10";
        default: return "Usr:" + ip + " Step Cont";
    }
}

// Within the travel of interpolator `ip`, as the jog moves see it.
bool InTravel(int ip, int axis, long double v) {
    // Both ends count as inside. With travel from 0 to 300, the values 0 and 300 pass, while
    // 300.001, an infinity or a NaN does not.
    return std::isfinite(v) && v >= TravelEnd(ip, axis, -1) && v <= TravelEnd(ip, axis, 1);
}

// Where a capture item stores, and the travel its values must lie in (-1: any).
struct CaptureTarget {
    AxisPos4* point = nullptr;
    int travelOf = -1;
    bool limits = false;
};

// Maps a row of ServiceTargetItems to its storage, so the two must keep the same order: row 7 is
// PosTool[1] and row 70 is PosTool[64]. Row 0 and unknown rows give a null point, which the caller
// has to test.
CaptureTarget TargetOf(int item, int panel) {
    TGlob& g = Glob;
    static AxisPos4 limitPoint;
    switch (item) {
        case 1: return {&g.RVymenaNastroje.Park, 0};
        case 2: return {&g.RSens[SensFixed].Start, 0};
        case 3: return {&g.RSens[SensMovable].Start, 0};
        case 4: return {&g.RefBodGlob, -1};
        case 5: return {&g.RefBodLoc, -1};
        case 6: {
            const Axis4& l = g.Limit[static_cast<size_t>(panel)];
            // The limits are an array rather than an AxisPos4, so the capture works on this static
            // copy. It is refilled from the current limits on each call, which lets unticked axes
            // keep their values, and ServiceCapture must write it back itself.
            limitPoint = AxisPos4{l[0], l[1], l[2], l[3]};
            return {&limitPoint, -1, true};
        }
        default:
            if (item >= 7 && item <= 70) return {&g.RVymenaNastroje.PosTool[static_cast<size_t>(item - 6)], 0};
            return {};
    }
}

void ShowRefLabels(bool reference, const std::array<bool, 4>& use, const AxisPos4& p) {
    AxisPos4 copy = p;
    // The measuring column holds Z less the tool's correction, as every
    // writer puts it and its OK takes it back.
    if (!reference) copy.Z -= SpindleTool.ToolLengthCorr;
    for (int a = 0; a < 4; ++a) {
        if (!use[static_cast<size_t>(a)]) continue;
        const std::string text = FormatFixed4(AxisOf(copy, a));
        reference ? SetRefLabel(a, text) : SetMeasureLabel(a, text);
    }
}

}  // namespace

void ResetServiceDialogState() { ServiceDialogState = TServiceDialogState{}; }

namespace {

// The outputs whose switching on takes the ready tag off the state line.
bool AnOutputOn() {
    const TOutputStates& o = OutputStates;
    const auto any = [](const auto& flags) {
        for (auto f : flags)
            if (f) return true;
        return false;
    };
    return o.SpindleOn || any(o.SpindleOnAux) || any(o.LaserOn) || any(o.CoolantOn) || any(o.AirblowOn) ||
           any(o.ToolReleased) || any(o.TCoverOn);
}

}  // namespace

void OpenServiceDialog() {
    if (MoveRunning) return;
    // ServiceDialogOpen overwrites UiMode, so the mode has to be saved before the dialog is asked
    // for.
    const int before = UiMode;
    const bool wasReady = StateTagShown(StReady);
    Question q{ServiceDialogName};
    q.safeResult = MrClosed;
    Op().Ask(q);
    UiMode = before;
    // An output switched on and off again in the dialog took the ready tag
    // off; the machine stands idle as it did, so the line says so again.
    // An output left on keeps its own tag and no ready one.
    if (wasReady && !StateTagShown(StReady) && !AnOutputOn()) AddStateTag(StReady);
}

// Selecting button 3 on each panel goes through the normal step path, so it also raises
// HaltRequest and logs a line per panel. SpeedFactor is left alone, while MaxSpeed is taken afresh
// from the configuration and the soft limits are all switched on again.
void ServiceDialogOpen() {
    Log.AddSysLog("Sys:ServisDg Open", 0);
    UiMode = UiServiceDialog;
    ServiceDialogState.closeWaiting = false;
    for (int p = 0; p < 3; ++p) {
        ServiceSelectStep(p, 3);
        ServiceDialogState.Panels[static_cast<size_t>(p)].MaxSpeed = MaxSpeedOf(p);
        ServiceDialogState.Panels[static_cast<size_t>(p)].SoftLimit = {true, true, true, true};
    }
}

void ServiceDialogClose() { Log.AddSysLog("Sys:ServisDg Close", 0); }

// The index test comes first because movingPanel is -1 while nothing moves. The second argument is
// true only if the panel in motion has the whole-travel step, the kind of move that would
// otherwise wait for a button release.
bool ServiceDialogMayClose() {
    TServiceDialogState& s = ServiceDialogState;
    return PanelMayClose(s.closeWaiting,
                         s.movingPanel >= 0 && s.Panels[static_cast<size_t>(s.movingPanel)].Step == kWholeTravel);
}

char ServiceUnitAddress(int unit) {
    switch (unit) {
        case 0: return Glob.IpAdr;
        case 1: return Glob.Ip2Adr;
        case 2: return Glob.Ip3Adr;
        // Units 3 to 5 become DIO numbers 1 to 3, the numbering the DIO tables use as well.
        default: return DioAddress(unit - 2);
    }
}

bool ServiceUnitPresent(int unit) { return !UnitAbsent(ServiceUnitAddress(unit)); }

std::string ServiceUnitTitle(int unit, const std::string& version) {
    // There is no range check here: the unit must be 0 to 5.
    static const char* const kTitles[6] = {" IP1 (", " IP2 (", " IP3 (", " Dio1 (", " Dio2 (", " Dio3 ("};
    const std::string head = kTitles[unit];
    if (!ServiceUnitPresent(unit)) return head + "(nepřipojeno)" + ")";
    return head + "Adr:" + std::string(1, ServiceUnitAddress(unit)) + " " + version + ")";
}

void ServiceSelectStep(int panel, int button) {
    if (panel < 0 || panel > 2 || button < 0 || button > 5) return;
    ServiceDialogState.Panels[static_cast<size_t>(panel)].Step = ServiceSteps[static_cast<size_t>(button)];
    // Choosing a step stops whatever moves now; a continuous move is ended by
    // releasing its button instead.
    if (button != 5) HaltRequest = true;
    Log.AddSysLog(StepLog(panel, button), 0);
}

// An out-of-range direction leaves the earlier one in place, so what is stored here can always
// index the eight moves in ServiceJogTick.
void ServiceJogPress(int direction) {
    if (direction >= 0 && direction <= 7) ServiceDialogState.Dir = static_cast<uint8_t>(direction);
}

void ServiceJogTick(int panel) {
    if (panel < 0 || panel > 2 || !ServiceUnitPresent(panel)) return;
    const TServicePanel& p = ServiceDialogState.Panels[static_cast<size_t>(panel)];
    const long double speed = p.MaxSpeed * p.SpeedFactor;
    // Directions come in plus and minus pairs, so halving gives the axis: direction 5 gives axis
    // 2, Z, and entry 5 of the table below is ServiceMoveZMinus. The table must keep the order of
    // Dir.
    const int axis = ServiceDialogState.Dir / 2;
    const bool clamp = p.SoftLimit[static_cast<size_t>(axis)];
    using Move = void (*)(int, bool, long double, long double);
    static const Move kMoves[8] = {ServiceMoveXPlus, ServiceMoveXMinus, ServiceMoveYPlus, ServiceMoveYMinus,
                                   ServiceMoveZPlus, ServiceMoveZMinus, ServiceMoveAPlus, ServiceMoveAMinus};
    // Set only around the call, so that a close request arriving while the move runs finds the
    // panel in ServiceDialogMayClose. The step and speed are passed by value, so changing them on
    // the panel affects the next tick and not this move.
    ServiceDialogState.movingPanel = panel;
    kMoves[ServiceDialogState.Dir](panel, clamp, p.Step, speed);
    ServiceDialogState.movingPanel = -1;
}

// Only the continuous step is halted by the release. A move of a fixed step, such as 0.1 mm, runs
// to its end even if the button is let go early.
void ServiceJogRelease(int panel) {
    if (panel >= 0 && panel <= 2 && ServiceDialogState.Panels[static_cast<size_t>(panel)].Step == 9999)
        HaltRequest = true;
}

void ServiceSetSpeed(int panel, int sliderPosition) {
    if (panel < 0 || panel > 2) return;
    // The floor of 1 keeps the factor from reaching zero: a slider at 0 gives 0.01, one at 50
    // gives 0.5 and one at 250 gives 1.
    const int pos = sliderPosition < 1 ? 1 : sliderPosition > 100 ? 100 : sliderPosition;
    ServiceDialogState.Panels[static_cast<size_t>(panel)].SpeedFactor = pos / 100.0L;
}

std::string ServiceSpeedText(int panel) {
    // The panel must be 0 to 2, as it is not checked here.
    const TServicePanel& p = ServiceDialogState.Panels[static_cast<size_t>(panel)];
    return "Rychlost:" + Trim(FormatFixed3(p.MaxSpeed * p.SpeedFactor));
}

// With the link down it returns at once with every unit marked as not present and all texts empty,
// so the caller must look at `refreshed` before showing them. Otherwise the polls come first,
// because the texts are then made from the globals they update.
std::array<ServicePositionTexts, 3> ServicePositions(bool& refreshed) {
    std::array<ServicePositionTexts, 3> out;
    refreshed = LinkOpen;
    if (!LinkOpen) return out;
    if (ServiceUnitPresent(0)) PollPositionIp1();
    if (ServiceUnitPresent(1)) PollPositionIp2();
    if (ServiceUnitPresent(2)) PollPositionIp3();
    for (int u = 0; u < 3; ++u) {
        ServicePositionTexts& t = out[static_cast<size_t>(u)];
        t.present = ServiceUnitPresent(u);
        AxisPos4 pos = PositionOf(u);
        for (int a = 0; a < 4; ++a) {
            if (t.present) {
                t.edits[static_cast<size_t>(a)] = FormatFixed3(AxisOf(pos, a));
                t.labels[static_cast<size_t>(a)] = std::string(1, kAxes[a]) + t.edits[static_cast<size_t>(a)];
            } else {
                t.labels[static_cast<size_t>(a)] = std::string(1, kAxes[a]) + "  ---.---";
            }
        }
    }
    return out;
}

// Nothing is polled here: the texts show the position as last read. The four decimals matter
// because these edits can be captured, whereas the refresh shows three.
std::array<std::string, 4> ServiceStoredPositionEdits(int panel) {
    AxisPos4 pos = PositionOf(panel);
    std::array<std::string, 4> edits;
    for (int a = 0; a < 4; ++a) edits[static_cast<size_t>(a)] = FormatFixed4(AxisOf(pos, a));
    return edits;
}

std::vector<std::string> ServiceTargetItems() {
    std::vector<std::string> items = {"Vyberte polohu",   "Parkovací poloha", "Poloha pevneho sensoru",
                                      "Poloha pohyb. sensoru", "Ref. bod globalní", "Ref. bod lokální",
                                      "Limita osy"};
    // Seven fixed rows precede these, so tool T1 lands on row 7 and T64 on row 70, as TargetOf
    // expects.
    for (int t = 1; t <= 64; ++t) items.push_back(std::string("Poloha výměny") + " T" + std::to_string(t));
    return items;
}

// Stores in two stages: everything is parsed, checked and confirmed first, and only then is
// anything written, so a refusal on one axis never leaves a point half changed. All four edits
// must parse, even those of unticked axes.
CaptureResult ServiceCapture(int panel, int item, const std::array<bool, 4>& use,
                             const std::array<std::string, 4>& edits) {
    if (panel < 0 || panel > 2) return CaptureResult::NoTarget;
    Log.AddSysLog(std::string("Usr:Use pos ") + kIpNames[panel], 0);
    AxisPos4 typed;
    for (int a = 0; a < 4; ++a)
        if (!ParseNumber(Trim(edits[static_cast<size_t>(a)]), AxisOf(typed, a), 0, true))
            return CaptureResult::BadNumber;
    // Looked up after the parsing, so a bad number is reported ahead of a missing target.
    const CaptureTarget target = TargetOf(item, panel);
    if (!target.point) return CaptureResult::NoTarget;
    // A stored position is driven to later, by moves that trust it: it must
    // lie where the machine can go. Travel limits themselves only need to be
    // numbers, but changing them is confirmed first.
    for (int a = 0; a < 4; ++a) {
        // Unticked axes are not checked, since their typed values are never stored.
        if (!use[static_cast<size_t>(a)]) continue;
        const long double v = AxisOf(typed, a);
        // The travel checked is that of the target, not of the panel: a park position captured
        // from the Ip2 panel must still lie within the travel of interpolator 0. Targets with
        // travelOf -1 only need a finite number.
        const bool ok = target.travelOf >= 0 ? InTravel(target.travelOf, a, v) : std::isfinite(v);
        if (!ok) {
            Log.AddSysLog(std::string("Err:ServisDg pos out of travel ") + kAxes[a], 0);
            ShowMsg(Msg(35), MkWarning, MbOk);
            return CaptureResult::OutOfTravel;
        }
    }
    // With no axis ticked nothing would change, so no question is asked.
    if (target.limits && (use[0] || use[1] || use[2] || use[3]) && !AskConfirm(Msg(499)))
        return CaptureResult::Declined;
    for (int a = 0; a < 4; ++a)
        if (use[static_cast<size_t>(a)]) AxisOf(*target.point, a) = AxisOf(typed, a);
    // The point written above was only the copy, so the limits are put back here. With limits 300,
    // 200, 100, 360 and only X ticked at 280, the row becomes 280, 200, 100, 360.
    if (target.limits) {
        Axis4& l = Glob.Limit[static_cast<size_t>(panel)];
        l = {target.point->X, target.point->Y, target.point->Z, target.point->A};
    }
    // Only these two targets have labels to refresh, and they show the ticked axes alone. The
    // labels are made after the store, so they show the new values.
    if (item == 3) ShowRefLabels(false, use, *target.point);
    if (item == 4) ShowRefLabels(true, use, *target.point);
    return CaptureResult::Stored;
}

}  // namespace tolvex
