/*
 * Plans the points of the selected probe cycle, checks them against the machine's travel and fills
 * the texts of the probe panel. ShowProbeParams clears the type's points, lets the cycle plan
 * them, then judges the result and refreshes labels and grid. FillProbeGrid turns the stored
 * points into cell texts, and SetProbeGridPoint changes one coordinate and redraws through it. The
 * points live in Glob.Probing, while ProbePanelView holds only what is displayed.
 */
#include "probe/ProbeParams.h"

#include <string>

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/runstate/ProbeRunState.h"
#include "config/Glob.h"
#include "probe/ProbeCycles.h"

namespace tolvex {

TProbePanelView ProbePanelView;

namespace {

constexpr long double kSupplied = 9999;
constexpr const char* kNotPlanned = "---.---";
constexpr const char* kReady = "Připraven";

void ShowLabels() {
    Op().Show(Display::ProbeType, ProbePanelView.typeLabel);
    Op().Show(Display::ProbeOrder, ProbePanelView.orderLabel);
    Op().Show(Display::ProbeState, ProbePanelView.stateLabel);
}

// Both marker values fall outside the open range, so neither 9999 nor -9999 is held against the
// travel limits.
bool Planned(long double c) { return c > -kSupplied && c < kSupplied; }

// Every planned coordinate of the points the cycle goes to, those of its
// axes (ProbeRun.ProbeAxes), inside the travel: X and Y 0..limit, Z
// limit..0. The corner's plan also places the points of axes it does not
// measure; no move goes there, so they must not refuse an edge the machine
// can probe.
bool WithinTravel(const TRProbingSet& set) {
    const Axis4& lim = Glob.Limit[0];
    for (const uint8_t axis : ProbeRun.ProbeAxes) {
        // Axis numbers are 1-based and anything outside 1..4 marks an unused place, which must be
        // skipped before it becomes an index.
        if (axis < 1 || axis > 4) continue;
        const size_t i = axis - 1u;
        for (const AxisPos4* p : {&set.FirstPoint[i], &set.SecondPoint[i]}) {
            // The limits themselves are allowed. With lim[0] at 300, X 300 passes and 300.5
            // refuses; with lim[2] at -120, Z -121 refuses.
            if (Planned(p->X) && (p->X < 0 || p->X > lim[0])) return false;
            if (Planned(p->Y) && (p->Y < 0 || p->Y > lim[1])) return false;
            if (Planned(p->Z) && (p->Z < lim[2] || p->Z > 0)) return false;
        }
    }
    return true;
}

std::string AxisOrder() {
    static const char* const kLetters[] = {"", "X", "Y", "Z", "A"};
    std::string order;
    // Axes 1, 3, 2 give "XZY"; 0 and numbers above 4 add nothing.
    for (uint8_t a : ProbeRun.ProbeAxes) order += a <= 4 ? kLetters[a] : "";
    return order;
}

}  // namespace

bool ShowProbeParams(uint8_t type) {
    TProbePanelView& v = ProbePanelView;
    const ProbeCycleKind* kind = type >= 1 && type <= ProbingSetCount ? ProbeCycleOf(type) : nullptr;
    if (!kind) {
        // Simple probing, or a type whose cycle this program does not have.
        v.typeLabel = type == 0 ? "Jednoduché" : "";
        for (size_t row = 1; row <= 4; ++row)
            for (size_t col = 2; col <= 9; ++col) v.cells[row][col] = kNotPlanned;
        v.stateLabel = kReady;
        v.gridRed = false;
        ShowLabels();
        Op().Show(Display::ProbeGrid, "");
        return false;
    }
    TRProbingSet& set = Glob.Probing[type];
    Log.AddSysLog("Sys:Probe type=" + std::to_string(type) + " Origin=" + std::to_string(set.Origin) +
                  " Depth=" + FloatToTrimStr(set.Depth) + " Edge=" + FloatToTrimStr(set.Dist) +
                  " Dia=" + FloatToTrimStr(set.Dia));
    // Points are reset before planning, so a coordinate the plan does not set reads as not planned
    // instead of keeping an earlier value.
    for (size_t i = 0; i < 4; ++i)
        for (AxisPos4* p : {&set.FirstPoint[i], &set.SecondPoint[i]}) p->X = p->Y = p->Z = -kSupplied;
    kind->plan();
    v.typeLabel = kind->name;
    // A cycle without its own runnable check is judged by travel alone, and that check is not
    // called once the travel test has failed.
    const bool valid = WithinTravel(set) && (!kind->runnable || kind->runnable());
    v.orderLabel = AxisOrder();
    v.stateLabel = valid ? kReady : "Mimo limity";
    v.gridRed = !valid;
    ShowLabels();
    FillProbeGrid(type);
    return valid;
}

void FillProbeGrid(uint8_t type) {
    if (type < 1 || type > ProbingSetCount) return;
    const TRProbingSet& set = Glob.Probing[type];
    auto& cells = ProbePanelView.cells;
    // Columns X1/X2, Y1/Y2, Z1/Z2 hold the first and second point of that axis.
    for (size_t axis = 0; axis < 3; ++axis) {
        const AxisPos4& first = set.FirstPoint[axis];
        const AxisPos4& second = set.SecondPoint[axis];
        const long double a[3] = {first.X, first.Y, first.Z};
        const long double b[3] = {second.X, second.Y, second.Z};
        for (size_t row = 0; row < 3; ++row) {
            // Axis 1 (Y) fills columns 4 and 5, with X, Y and Z of each point in rows 1 to 3.
            cells[row + 1][2 + 2 * axis] = FormatFixed3(a[row]);
            cells[row + 1][3 + 2 * axis] = FormatFixed3(b[row]);
        }
    }
    // Works on the cell texts, so the markers are recognised after formatting; cells that do not
    // read as a number are left alone.
    for (size_t row = 1; row <= 4; ++row)
        for (size_t col = 2; col <= 9; ++col) {
            long double value = 0;
            if (ParseNumber(cells[row][col], value, 0, false) != 1) continue;
            if (value == kSupplied) cells[row][col] = "???";
            if (value == -kSupplied) cells[row][col] = kNotPlanned;
        }
    Op().Show(Display::ProbeGrid, "");
}

void SetProbeGridPoint(int slot, int coordinate, int kind, long double value) {
    const int type = ProbeRun.ProbeType;
    if (slot < 1 || slot > 4 || type < 1 || type > ProbingSetCount) return;
    TRProbingSet& set = Glob.Probing[static_cast<size_t>(type)];
    // Kind 2 selects the second point and any other kind the first. Slot 2, coordinate 3, kind 2
    // sets SecondPoint[1].Z, shown in row 3, column 5.
    AxisPos4& p = (kind == 2 ? set.SecondPoint : set.FirstPoint)[static_cast<size_t>(slot - 1)];
    if (coordinate == 1) p.X = value;
    if (coordinate == 2) p.Y = value;
    if (coordinate == 3) p.Z = value;
    // Redraws the grid only: the travel check is not repeated, so state label and red flag keep
    // their last values. Slot 4 is stored but has no column of its own in the grid.
    FillProbeGrid(static_cast<uint8_t>(type));
}

}  // namespace tolvex
