/*
 * Turns keys on a grid of machine positions into stored points and machine moves. A key builds the
 * row's point, changes at most one axis, holds X, Y and Z within the travel, shows the row and
 * drives there unless it was Enter; the point then goes straight into the records in Glob. The
 * hand-wheel and measuring functions first apply Enter and go on only when the machine already
 * stands at the resulting point. Opening fills the cells, whose text Enter later reads back as a
 * number.
 */
#include "machine/sequences/KeyPositions.h"

#include <algorithm>
#include <cmath>

#include "base/AppState.h"
#include "base/AxisHelpers.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "machine/moves/PositionView.h"
#include "machine/Positions.h"
#include "machine/moves/PointMoveSeam.h"
#include "machine/sequences/HandWheelMode.h"
#include "machine/sequences/JogTravel.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/ToolChangeRun.h"

namespace tolvex {

TKeyPositions KeyPositions;

namespace {

bool Uses(const AxisFlags4& f, int axis) {
    const uint8_t v[4] = {f.X, f.Y, f.Z, f.A};
    return v[axis] != 0;
}

// The use flags of a row whose point mixes stored and measured axes.
const AxisFlags4* RowFlags(int row) {
    if (row == KeyRowSensMovable) return &Glob.RSens[SensMovable].UseAxis;
    if (row == KeyRowSensFixed) return &Glob.RSens[SensFixed].UseAxis;
    if (row == KeyRowPark) return &Glob.RVymenaNastroje.UsePark;
    return nullptr;
}

// The pointer leads into Glob itself, so a write through it changes the live settings; the limits
// row and unknown rows give null.
AxisPos4* StoredOfRow(int row) {
    switch (row) {
        case KeyRowSensMovable: return &Glob.RSens[SensMovable].Start;
        case KeyRowSensFixed: return &Glob.RSens[SensFixed].Start;
        case KeyRowWorkZero: return &Glob.RefBodGlob;
        case KeyRowToolChange: return &Glob.RVymenaNastroje.PosTool[1];
        case KeyRowPark: return &Glob.RVymenaNastroje.Park;
        default: return nullptr;
    }
}

// Within the table's travel; a limit on the wrong side of 0 holds the axis at 0.
long double Clamped(long double v, int axis) {
    // With Z ends of -80 and 0, a Z of -95 becomes -80 and a Z of 3 becomes 0. std::clamp is
    // undefined when its low bound exceeds the high one, hence the std::max.
    const long double low = TravelEnd(0, axis, -1);
    return std::clamp(v, low, std::max(low, TravelEnd(0, axis, 1)));
}

// One move at a time: while a move or the hand wheel started from a table
// still runs, a further key that would move is ignored.
bool MoveBusy() { return MoveRunning || UiMode == UiHandWheel; }

void ShowRow(int row, const AxisPos4& p) {
    auto& cells = KeyPositions.Cells[static_cast<size_t>(row)];
    cells[1] = FormatFixed3(p.X);
    cells[2] = FormatFixed3(p.Y);
    cells[3] = FormatFixed3(-p.Z);
}

// The key-positions grid: rows 2 to 5, tool change of T1.
const PositionTable& Grid() {
    static const PositionTable table{KeyRowToolChange, false, ShowRow, {}};
    return table;
}

void Warn(const std::string& text) { ShowMsg(text, MkWarning, MbOk); }

}  // namespace

// Axes the row does not use take CurPosMm, so that a move to the row leaves them where they stand.
AxisPos4 KeyRowPoint(int row) {
    const AxisPos4* stored = StoredOfRow(row);
    if (!stored) return {};
    const AxisFlags4* flags = RowFlags(row);
    if (!flags) return *stored;
    AxisPos4 p = CurPosMm;
    for (int a = 0; a < 4; ++a)
        if (Uses(*flags, a)) AxisOf(p, a) = AxisOf(*stored, a);
    return p;
}

void StoreKeyRowPoint(const PositionTable& table, int row, const AxisPos4& p) {
    AxisPos4* stored = StoredOfRow(row);
    if (!stored) return;
    // One edit goes to tools 1 to MagazineSize, while StoredOfRow reads the row back from tool 1.
    if (row == KeyRowToolChange && table.everyToolChange) {
        for (int t = 1; t <= MagazineSize; ++t) Glob.RVymenaNastroje.PosTool[static_cast<size_t>(t)] = p;
        return;
    }
    // On a sensor or park row `p` carries measured values for the unused axes; they are skipped so
    // that the record keeps its own.
    const AxisFlags4* flags = RowFlags(row);
    for (int a = 0; a < 4; ++a)
        if (!flags || Uses(*flags, a)) AxisOf(*stored, a) = AxisOf(p, a);
}

AxisPos4 ApplyPositionKey(const PositionTable& table, int row, int col, PosKey key, long double step,
                          const std::string& cellText) {
    if (row < KeyRowSensMovable || row > table.lastRow || col < 1 || col > 3) return {};
    AxisPos4 p = KeyRowPoint(row);
    const int axis = col - 1;
    const bool moves = key != PosKey::Enter;
    // Enter gets past this test because it never moves the machine; the other keys return here
    // before anything is shown or stored.
    if (moves && MoveBusy()) {
        p.A = 0;
        return p;
    }
    std::string text = Trim(cellText);
    // A decimal comma is accepted: "12,5" is read as 12.5.
    if (const size_t comma = text.find(','); comma != std::string::npos) text[comma] = '.';
    long double v = 0;
    switch (key) {
        case PosKey::Enter:
            // A text that does not read leaves the axis where it was, and so
            // does one that reads beyond any number ("1e4900*1e4900*0" is
            // NaN): it would pass the clamp to the table, which only
            // compares, be kept and be sent.
            if (!text.empty() && ParseNumber(text, v, 0, false) && std::isfinite(v)) AxisOf(p, axis) = col == 3 ? -v : v;
            break;
        // Z counts downwards on the screen but is negative in the point: from -10 a step of 1
        // gives -11, shown as 11.
        case PosKey::Plus: AxisOf(p, axis) += col == 3 ? -step : step; break;
        case PosKey::Minus: AxisOf(p, axis) -= col == 3 ? -step : step; break;
        case PosKey::None: break;
    }
    // The machine never goes, and no point is kept, beyond the table.
    for (int a = 0; a < 3; ++a) AxisOf(p, a) = Clamped(AxisOf(p, a), a);
    // The target is shown before the move; if the move fails, the row is drawn again from the
    // stored point, its unused axes at the measured position.
    table.show(row, p);
    if (!moves || MoveToPoint(p)) {
        StoreKeyRowPoint(table, row, p);
        if (table.stored) table.stored(row);
    } else
        table.show(row, KeyRowPoint(row));
    // A is zeroed after the store and in the returned copy alone, so the record's A is not lost.
    p.A = 0;
    return p;
}

bool MeasureOnKeySensor(int sensor, long double& z) {
    const TRSens& fixed = Glob.RSens[SensFixed];
    const TRSens& movable = Glob.RSens[SensMovable];
    if (!fixed.Use && !movable.Use) {
        Warn(Msg(88));
        return false;
    }
    TRSens copy = sensor == 1 ? fixed : movable;
    copy.Use = 1;
    AxisPos4 result;
    // A failed measurement returns before `z` or either reference height is written here.
    if (!MeasureOnSensor(copy, result)) return false;
    z = result.Z;
    if (sensor == 1) {
        ToolChangeRun.MtcRefZ = z;
        ToolChangeRun.MtcRefDone = 1;
    } else {
        Glob.RefBodGlob.Z = z;
    }
    return true;
}

void ResetKeyPositions() { KeyPositions = TKeyPositions{}; }

void AskKeyPositions(const AxisPos4& returnPoint) {
    // Set before the question is asked, because KeyPositionsClose drives to it when the grid
    // closes.
    KeyPositions.ReturnPoint = returnPoint;
    Question q{KeyPositionsDialogName};
    q.safeResult = MrClosed;
    Op().Ask(q);
}

void KeyPositionsOpen() {
    TKeyPositions& k = KeyPositions;
    k.Step = 1;
    k.Cells[0] = {"Krok: 1mm    ", "X (mm)", "Y (mm)", "Z (mm)"};
    k.Cells[1][0] = "Limity stolu";
    k.Cells[2][0] = "Sensor1 (pohyblivý)";
    k.Cells[3][0] = "Sensor2 (pevný)";
    k.Cells[4][0] = "Nula obrobku";
    k.Cells[5][0] = "Výměna nástroje";
    const Axis4& l = Glob.Limit[0];
    // KeyRowPoint has no stored point for row 1, so the limits are shown directly.
    ShowRow(1, AxisPos4{l[0], l[1], l[2], l[3]});
    for (int r = KeyRowSensMovable; r <= KeyRowToolChange; ++r) ShowRow(r, KeyRowPoint(r));
    k.Open = true;
}

void KeyPositionsClose() {
    MoveToPoint(KeyPositions.ReturnPoint);
    KeyPositions.Open = false;
}

AxisPos4 PositionUpDn(PosKey key) {
    const TKeyPositions& k = KeyPositions;
    // The clamping guards just the cell lookup; the raw Row and Col are passed on, so
    // ApplyPositionKey still rejects a cell outside the editable range.
    const size_t r = static_cast<size_t>(std::clamp(k.Row, 0, kKeyPosRows - 1));
    const size_t c = static_cast<size_t>(std::clamp(k.Col, 0, kKeyPosCols - 1));
    return ApplyPositionKey(Grid(), k.Row, k.Col, key, k.Step, k.Cells[r][c]);
}

void KeyPositionsFKey(int f) {
    TKeyPositions& k = KeyPositions;
    if (UiMode == UiHandWheel) return;
    static const struct {
        long double step;
        const char* text;
    } kSteps[5] = {{0.01L, "Krok: 0,01mm "}, {0.1L, "Krok: 0,1mm  "}, {1, "Krok: 1mm    "},
                   {10, "Krok: 10mm   "},   {100, "Krok: 100mm  "}};
    // F1 to F5 index the table by f - 1, so F4 picks the 10 mm step.
    if (f >= 1 && f <= 5) {
        k.Step = kSteps[f - 1].step;
        k.Cells[0][0] = kSteps[f - 1].text;
    } else if (f == 8) {
        if (k.Row == 2 || k.Row == 3)
            YlpMereni(k.Row == 2 ? 0 : 1);
        else if (k.Row == 4 || k.Row == 5)
            Warn(Msg(89));
    } else if (f == 10) {
        // PosKey::None changes no axis but still drives to the row's point; the log is saved
        // whether or not the machine arrived.
        PositionUpDn(PosKey::None);
        Log.SaveComLog(Glob.ProgDir + "Logs/Pojezdy-" + FileNamePart(Glob.ControllerId) + ".log");
    } else if (f == 11) {
        const std::string remembered = k.Cells[0][0];
        k.Cells[0][0] = "MPG";
        YlpMPG();
        k.Cells[0][0] = remembered;
    }
}

void YlpMPG() {
    const AxisPos4 p = PositionUpDn(PosKey::Enter);
    if (MoveRunning || !IsAtPoint(p) || !Glob.UseMpg) {
        Warn(Msg(84) + Msg(85) + "\r\n" + Msg(86));
        return;
    }
    // This mode makes MoveBusy and KeyPositionsFKey turn further keys away while MpgMode runs; the
    // position the wheel leaves then becomes the row's point.
    UiMode = UiHandWheel;
    MpgMode();
    ShowRow(KeyPositions.Row, CurPosMm);
    StoreKeyRowPoint(Grid(), KeyPositions.Row, CurPosMm);
    UiMode = UiRefPointDialog;
}

void YlpMereni(int sensor) {
    const AxisPos4 p = PositionUpDn(PosKey::Enter);
    if (MoveRunning || !IsAtPoint(p)) {
        Warn(Msg(84) + Msg(87));
        return;
    }
    long double z = 0;
    // The movable sensor sets the work zero's Z, so row 4 is refreshed, negated for the screen;
    // the fixed one sets a height this grid does not show.
    if (MeasureOnKeySensor(sensor, z) && sensor == 0) KeyPositions.Cells[4][3] = FormatFixed3(-z);
}

}  // namespace tolvex
