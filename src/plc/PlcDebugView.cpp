/*
 * Turns the runtime's PLC state into the texts and colours a debugger window draws, and passes the
 * operator's step and unit clicks back. The runtime's hooks fill the event history, line grid and
 * labels from the shared RPlc record; a periodic Refresh adds positions and live I/O values.
 * Changes reach the window through the registered display's callbacks, and visible_ can be true
 * only while a display is registered. SetInUnitNum chooses the I/O unit and its labels, then
 * RefreshValues fills in the values, reading the unit over the link when that is free. ShowEvent
 * must lay out the rows before ShowLine can mark them.
 */
#include "plc/PlcDebugView.h"

#include <utility>

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "comm/link/LinkGuard.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "config/UnitAddress.h"
#include "lang/DioFuncNames.h"
#include "config/records/DioUnits.h"
#include "machine/InputWords.h"
#include "machine/MachineFlags.h"
#include "machine/OutputStates.h"
#include "machine/Positions.h"
#include "machine/moves/SystemOutputs.h"
#include "platform/FileOps.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"

namespace tolvex {
namespace {

constexpr const char* kOk = "Ok";
constexpr const char* kFailed = "Chyba";
constexpr const char* kSkipped = "Přeskočeno";
constexpr const char* kWaiting = "- čeká -";
constexpr const char* kActive = "Aktivní";
constexpr const char* kFulfilled = "Splněna";
constexpr const char* kNotFulfilled = "Nesplněna";
constexpr const char* kWorking = "Pracuji";
constexpr const char* kStopped = "Zastaveno";
constexpr const char* kEndRow = "    [ Konec události ]";
constexpr const char* kNone = "---";

// Entry n names values[n] of IpOutputFlags, so the order here and in IpOutputsOf must stay the
// same.
constexpr const char* kIpOutputs[8] = {"Vřeteno CW", "Vřeteno CCW", "Chlazení", "Laser",
                                       "Ofuk", "Kryt stroje", "Uvolnění nástroje", "Kryt nástrojů"};

constexpr const char* kUnitNames[9] = {"Ip1", "Ip2", "Ip3", "DIO1", "DIO2", "DIO3", "AIO1", "AIO2", "AIO3"};

// Lines whose result is the condition they tested.
constexpr const char* kConditionLines[] = {"INPUT", "MINPUT", "IF INPUT", "IF HALTED",
                                           "IF TIMEOUT", "IF ERROR", "IF PANELACTIVE"};

// The interpolator shown as unit 0, 1 or 2.
char IpAddress(int unit) { return ChannelAddress(unit + 1); }

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

struct IpOutputFlags {
    uint8_t values[8];
};

// The main spindle has its own field and the auxiliary array starts at the second interpolator, so
// ip 2 reads SpindleOnAux[1] but CoolantOn[2]. The value 0xFF marks a state that is not known.
IpOutputFlags IpOutputsOf(int ip) {
    const TOutputStates& o = OutputStates;
    const uint8_t spindle = ip == 0 ? o.SpindleOn : o.SpindleOnAux[ip - 1];
    // No output state tells the reversed spindle: its row stays "-".
    return {{spindle, 0xFF, o.CoolantOn[ip], o.LaserOn[ip], o.AirblowOn[ip], o.MCoverOn[ip],
             o.ToolReleased[ip], o.TCoverOn[ip]}};
}

}  // namespace

std::string DbgUnitName(int unit) { return unit >= 0 && unit < 9 ? kUnitNames[unit] : kNone; }

// Row 0 is the header and has to exist from the start, because ShowEvent cuts the grid back to one
// row and LastRow counts from it. Unit -1 reads nothing from the link.
TPlcDebugView::TPlcDebugView() {
    lines.push_back({"Řádek", "Příkaz", "Stav"});
    SetInUnitNum(-1);
}

TPlcDebugView& ProgramPlcDebugger() {
    static TPlcDebugView debugger;
    return debugger;
}

void TPlcDebugView::RegisterDisplay(PlcDebugDisplay display) {
    display_ = std::move(display);
    displayed_ = true;
}

void TPlcDebugView::UnregisterDisplay() {
    display_ = {};
    displayed_ = false;
    visible_ = false;
}

// The callbacks are optional: each is tested before the call, since calling an empty std::function
// throws.
void TPlcDebugView::Changed() {
    if (display_.changed) display_.changed();
}

void TPlcDebugView::Show() {
    if (visible_ || !displayed_) return;
    visible_ = true;
    if (display_.show) display_.show();
}

// The flag is cleared before the callback, so a callback that leads back into Close returns at
// once, and a running WaitForStep ends.
void TPlcDebugView::Close() {
    if (!visible_) return;
    visible_ = false;
    if (display_.close) display_.close();
}

void TPlcDebugView::WindowShown() {
    visible_ = displayed_;
    Log.AddSysLog("Sys:PLC debug Open");
}

void TPlcDebugView::WindowClosed() { visible_ = false; }

// The header row is saved along with the others, so RestoreRows can replace the whole grid and row
// numbers still fit. Nothing saved leaves the present grid alone.
void TPlcDebugView::SaveRows() {
    RPlc.DebugRows.clear();
    for (const DbgRow& row : lines) RPlc.DebugRows.push_back({{row[0], row[1], row[2]}});
}

void TPlcDebugView::RestoreRows() {
    if (RPlc.DebugRows.empty()) return;
    lines.clear();
    for (const RDbgSav& row : RPlc.DebugRows) lines.push_back({row.Cells[0], row.Cells[1], row.Cells[2]});
    Changed();
}

// Adds a history row for the started event and rebuilds the line grid. A body of two lines gives
// the header, "1)", "2)" and the end row, so LastRow() is 3. An event without a body gets only the
// end row, which is then the selected one.
void TPlcDebugView::ShowEvent(int event) {
    ++RPlc.PrevEventsCount;
    prevEvents.push_back({std::to_string(RPlc.Depth), PlcEventLabel(event), kActive});
    prevEventsSel = static_cast<int>(prevEvents.size()) - 1;
    lines.resize(1);
    std::vector<std::string> text;
    if (event >= 0 && static_cast<size_t>(event) < RPlc.EventBodies.size())
        SplitLines(RPlc.EventBodies[event], text);
    int i = 1;
    for (const std::string& line : text) {
        // Only a semicolon in the very first column makes a comment here; an indented one waits
        // like a command.
        const bool comment = !line.empty() && line[0] == ';';
        lines.push_back({std::to_string(i++) + ")", line, comment ? kSkipped : kWaiting});
    }
    lines.push_back({"", kEndRow, ""});
    linesSel = 1;
    Changed();
}

// Sets the verdict of the selected history row. An error text outranks ok, and without either the
// event is still active.
void TPlcDebugView::MarkEvent(int event, bool ok) {
    const TRPlc& p = RPlc;
    const char* verdict = !p.ErrorText.empty() ? kFailed : ok ? kOk : kActive;
    if (prevEvents.empty()) return;
    DbgRow& current = prevEvents[static_cast<size_t>(prevEventsSel < 0 ? 0 : prevEventsSel)];
    // With LastDepth 2 and Depth 1 the else branch runs: the finished event's row is closed at
    // depth 1 and a new active row names Levels[0].Event. At depth 0 there is no caller, so the
    // new row's name is empty. The row must be written before push_back, which may move the rows
    // and leave the reference dangling.
    if (p.Depth >= p.LastDepth) {
        current[2] = verdict;
    } else {
        // An event has returned to its caller: close its row and open one for
        // the caller, which is the event started one level further out.
        current = {std::to_string(p.Depth), PlcEventLabel(event), !p.ErrorText.empty() ? kFailed : kOk};
        ++RPlc.PrevEventsCount;
        const std::string resuming = p.Depth > 0 ? PlcEventLabel(p.Levels[static_cast<size_t>(p.Depth - 1)].Event) : "";
        prevEvents.push_back({std::to_string(p.Depth), resuming, kActive});
        prevEventsSel = static_cast<int>(prevEvents.size()) - 1;
    }
    Changed();
}

// Copies the runtime's state into the labels, then writes the line's result, but only when the
// line is neither stepping nor stopped. Row 0 is the header and never gets a result; rows outside
// the grid are ignored.
void TPlcDebugView::ShowLine(int /*event*/, int row, const std::string& text, bool resultDone, bool stepping,
                             bool stopped) {
    const TRPlc& p = RPlc;
    for (int i = 1; i <= kPlcParams; ++i) vars[i] = p.ParamValues[i];
    state = resultDone ? kWorking : kStopped;
    stateColour = resultDone ? DbgColour::Maroon : DbgColour::Olive;
    depth = std::to_string(p.Depth);
    mode = p.CmdMode ? "Instrukční" : "Příkazový";
    adr = std::string(1, p.Adr);
    speed = FormatFixed1(p.Speed);
    timeout = std::to_string(p.Timeout);
    conditionAct = p.IfActive && p.Condition ? "True" : "False";
    runPlc = p.RunPlc ? "Zapnuto" : "Vypnuto";
    if (row >= 0 && row < static_cast<int>(lines.size())) linesSel = row;
    if (row > 0 && row < static_cast<int>(lines.size()) && !stepping && !stopped) {
        bool failed = false;
        // A pending ENDEVENT or ENDPLC is how a program ends itself, not a failure, so it clears
        // the last error even when an error text is set.
        if (Contains(p.PendingError, "ENDEVENT")) {
            lastErr = kNone;
        } else if (!Contains(p.PendingError, "ENDPLC") && (p.Error || !p.ErrorText.empty())) {
            lastErr = p.ErrorText;
            failed = true;
        } else {
            lastErr = kNone;
        }
        const std::string upper = UpperCaseStr(text);
        bool condition = false;
        for (const char* c : kConditionLines) condition = condition || Contains(upper, c);
        const bool skipped = (!upper.empty() && upper[0] == ';') || (p.IfActive && !p.Condition);
        std::string& result = lines[static_cast<size_t>(row)][2];
        // The order decides. An IF INPUT that tested false shows its own condition as not
        // fulfilled, while plain lines after it, with IfActive set and Condition false, show as
        // skipped. A plain line that did not fail keeps its text while resultDone is true.
        if (condition) result = p.Condition ? kFulfilled : kNotFulfilled;
        else if (skipped) result = kSkipped;
        else if (failed) result = kFailed;
        else if (!resultDone) result = kOk;
    }
    // The I/O page follows the address the PLC uses now, so a unit picked with the arrows lasts
    // only until the next line is shown.
    SetInUnitNum(GetInUnitNum());
    Changed();
    // Lets the window handle its messages, so that it can draw the stopped line.
    if (stopped) ProcessMessages();
}

// StepClick sets DebugStepDone and nothing in this class clears it, so it must be 0 before the
// call or the wait is over at once.
void TPlcDebugView::WaitForStep() {
    // The operator's step, or the window closed (nobody is left to step).
    while (visible_ && !RPlc.DebugStepDone) ProcessMessages();
}

void TPlcDebugView::StepClick() { RPlc.DebugStepDone = 1; }

void TPlcDebugView::PrevUnitClick() {
    if (unit > 0) SetInUnitNum(unit - 1);
}

// From -1, no unit, this leads to unit 0, while PrevUnitClick cannot go back below 0.
void TPlcDebugView::NextUnitClick() {
    if (unit < 8) SetInUnitNum(unit + 1);
}

// Matches the PLC's address against the fitted units only, so an absent unit is never selected.
// The analog units are not searched; they can be reached only with the arrows.
int TPlcDebugView::GetInUnitNum() {
    const char a = RPlc.Adr;
    if (a == 'N') return -1;
    for (int u = 0; u < 3; ++u)
        if (!UnitAbsent(IpAddress(u)) && IpAddress(u) == a) return u;
    for (int d = 1; d <= 3; ++d)
        if (DioFitted(d) && DioAddress(d) == a) return 2 + d;
    return -1;
}

// Units 3 to 5 are the DIO slots 1 to 3, hence selected - 2: unit 4 uses DioUnits[2]. Units 6 to 8
// become analog units 1 to 3 in the same way. An absent unit keeps its caption, but its rows all
// show "---".
void TPlcDebugView::SetInUnitNum(int selected) {
    unit = selected;
    prevEnabled = selected > 0;
    nextEnabled = selected < 8;
    unitName = DbgUnitName(selected);
    bool present = false;
    if (selected >= 0 && selected <= 2) present = !UnitAbsent(IpAddress(selected));
    else if (selected >= 3 && selected <= 5) present = DioFitted(selected - 2);
    else if (selected >= 6 && selected <= 8) present = !UnitAbsent(AioAddress(selected - 5));
    for (int n = 0; n < 16; ++n) {
        DbgIoRow& in = inputs[n];
        in.label = kNone;
        in.name = kNone;
        // The analog units show eight inputs and no outputs, so their upper input rows stay
        // unlabelled.
        if (!present || (selected >= 6 && n >= 8)) continue;
        in.label = "In." + std::to_string(n);
        if (selected == 0) in.name = Glob.InputNamesIp1[n];
        else if (selected == 1) in.name = Glob.InputNamesIp2[n];
        else if (selected == 2) in.name = Glob.InputNamesIp3[n];
        else if (selected <= 5) in.name = DioUnits[selected - 2].Names[n];
        else in.name.clear();  // the analog units' input names are not configured yet
    }
    for (int n = 0; n < 8; ++n) {
        DbgIoRow& out = outputs[n];
        out.label = kNone;
        if (!present || selected >= 6) continue;
        if (selected <= 2) out.label = kIpOutputs[n];
        else out.label = "Out." + std::to_string(n) + "-" + DioFuncName(DioUnits[selected - 2].Outputs[n]);
    }
    // Must come last: it takes unit and the labels set above and fills in the values.
    RefreshValues();
}

void TPlcDebugView::Refresh() {
    positions[0] = {FormatFixed1(CurPosMm.X), FormatFixed1(CurPosMm.Y), FormatFixed1(CurPosMm.Z),
                    FormatFixed1(CurPosMm.A)};
    positions[1] = {FormatFixed1(PosIp2Mm.X), FormatFixed1(PosIp2Mm.Y), FormatFixed1(PosIp2Mm.Z),
                    FormatFixed1(PosIp2Mm.A)};
    positions[2] = {FormatFixed1(PosIp3Mm.X), FormatFixed1(PosIp3Mm.Y), FormatFixed1(PosIp3Mm.Z),
                    FormatFixed1(PosIp3Mm.A)};
    RefreshValues();
    Changed();
}

// Every row first falls back to a grey "-", so each early return below leaves blanks instead of
// stale values. Analog units always end that way.
void TPlcDebugView::RefreshValues() {
    for (DbgIoRow& row : inputs) row = {"-", DbgColour::Grey, row.label, row.name};
    for (DbgIoRow& row : outputs) row = {"-", DbgColour::Grey, row.label, ""};
    const bool ip = unit >= 0 && unit <= 2 && !UnitAbsent(IpAddress(unit));
    const bool dio = unit >= 3 && unit <= 5 && DioFitted(unit - 2);
    // A display must not disturb the operation it shows: it skips its round
    // while the link is busy or already failed, and its own failed read does
    // not end the running event. With no window nothing is shown, so nothing
    // is read.
    if ((!ip && !dio) || !displayed_ || LinkBusy() || Halted) return;
    uint16_t word = 0;
    uint16_t levels = 0;
    uint16_t intr = 0;
    std::array<uint8_t, 8> outs{};
    if (ip) {
        word = unit == 0 ? ReadInputsIp1() : unit == 1 ? ReadInputsIp2() : ReadInputsIp3();
        levels = unit == 0 ? Glob.InputLevelMaskIp1 : unit == 1 ? Glob.InputLevelMaskIp2 : Glob.InputLevelMaskIp3;
        intr = unit == 0 ? Glob.IntrEnableMaskIp1 : unit == 1 ? Glob.IntrEnableMaskIp2 : Glob.IntrEnableMaskIp3;
        const IpOutputFlags flags = IpOutputsOf(unit);
        for (int n = 0; n < 8; ++n) outs[n] = flags.values[n];
    } else {
        const int d = unit - 2;
        word = ReadDioInputs(d);
        levels = DioUnits[d].LevelMask;
        for (int n = 0; n < 8; ++n) outs[n] = DioOutputs.SlotStates[d][n];
    }
    // Halted was false at the check above, so it was raised during this read and can be cleared
    // without hiding an earlier halt.
    if (Halted) {
        Halted = false;
        return;
    }
    for (int n = 0; n < 16; ++n) {
        const bool bit = (word >> n) & 1;
        // An input is active when its bit equals its bit in the level mask: bit 3 read as 0 with a
        // mask bit of 0 is active. It is then red if its interrupt is enabled, else yellow. DIO
        // inputs have no interrupt mask here and are never red.
        const bool active = bit == static_cast<bool>((levels >> n) & 1);
        const bool interrupt = (intr >> n) & 1;
        inputs[n].value = bit ? "1" : "0";
        inputs[n].colour = !active ? DbgColour::Green : interrupt ? DbgColour::Red : DbgColour::Yellow;
    }
    for (int n = 0; n < 8; ++n) {
        // An unknown state keeps the grey "-" instead of being shown as off.
        if (outs[n] == 0xFF) continue;
        const bool on = outs[n] == 1;
        outputs[n].value = on ? "1" : "0";
        outputs[n].colour = on ? DbgColour::Red : DbgColour::Maroon;
    }
}

}  // namespace tolvex
