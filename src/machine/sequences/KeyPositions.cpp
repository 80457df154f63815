#include "machine/sequences/KeyPositions.h"

#include <algorithm>

#include "base/AppState.h"
#include "base/AxisHelpers.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "machine/PositionView.h"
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

const TRSens* SensorOfRow(int row) {
    if (row == 2) return &Glob.RSens[SensMovable];
    if (row == 3) return &Glob.RSens[SensFixed];
    return nullptr;
}

AxisPos4* StoredOfRow(int row) {
    if (row == 2) return &Glob.RSens[SensMovable].Start;
    if (row == 3) return &Glob.RSens[SensFixed].Start;
    if (row == 4) return &Glob.RefBodGlob;
    if (row == 5) return &Glob.RVymenaNastroje.PosTool[1];
    return nullptr;
}

// The point of a row: a sensor's start on the axes it uses, the measured
// position on the others; the stored point of the other rows.
AxisPos4 RowPoint(int row) {
    if (const TRSens* s = SensorOfRow(row)) {
        AxisPos4 p = CurPosMm;
        AxisPos4 start = s->Start;
        for (int a = 0; a < 4; ++a)
            if (Uses(s->UseAxis, a)) AxisOf(p, a) = AxisOf(start, a);
        return p;
    }
    if (AxisPos4* stored = StoredOfRow(row)) return *stored;
    return {};
}

// Only the axes a sensor uses belong to its start; the measured position of
// the others is no part of it.
void StoreRowPoint(int row, AxisPos4 p) {
    AxisPos4* stored = StoredOfRow(row);
    if (!stored) return;
    const TRSens* s = SensorOfRow(row);
    for (int a = 0; a < 4; ++a)
        if (!s || Uses(s->UseAxis, a)) AxisOf(*stored, a) = AxisOf(p, a);
}

void ShowRow(int row, const AxisPos4& p) {
    auto& cells = KeyPositions.Cells[static_cast<size_t>(row)];
    cells[1] = FormatFixed3(p.X);
    cells[2] = FormatFixed3(p.Y);
    cells[3] = FormatFixed3(-p.Z);
}

long double Clamped(long double v, int axis) {
    return std::clamp(v, TravelEnd(0, axis, -1), TravelEnd(0, axis, 1));
}

void Warn(const std::string& text) { ShowMsg(text, MkWarning, MbOk); }

// One move at a time: while a move or the hand wheel started from the grid
// still runs, a further key that would move is ignored.
bool MoveBusy() { return MoveRunning || UiMode == UiHandWheel; }

}  // namespace

void ResetKeyPositions() { KeyPositions = TKeyPositions{}; }

void AskKeyPositions(const AxisPos4& returnPoint) {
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
    ShowRow(1, AxisPos4{l[0], l[1], l[2], l[3]});
    for (int r = 2; r <= 5; ++r) ShowRow(r, RowPoint(r));
    k.Open = true;
}

void KeyPositionsClose() {
    MoveToPoint(KeyPositions.ReturnPoint);
    KeyPositions.Open = false;
}

AxisPos4 PositionUpDn(PosKey key) {
    TKeyPositions& k = KeyPositions;
    const int r = k.Row, c = k.Col;
    if (r < 2 || r > 5 || c < 1 || c > 3) return {};
    AxisPos4 p = RowPoint(r);
    const int axis = c - 1;
    const bool moves = key != PosKey::Enter;
    if (moves && MoveBusy()) {
        AxisPos4 shown = p;
        shown.A = 0;
        return shown;
    }
    std::string text = Trim(k.Cells[static_cast<size_t>(r)][static_cast<size_t>(c)]);
    if (const size_t comma = text.find(','); comma != std::string::npos) text[comma] = '.';
    long double v = 0;
    // A text that does not read leaves the axis where it was.
    const long double shown = c == 3 ? -p.Z : AxisOf(p, axis);
    if (!ParseNumber(text, v, 0, false)) v = shown;
    const long double step = k.Step;
    switch (key) {
        case PosKey::Enter: AxisOf(p, axis) = c == 3 ? -v : v; break;
        case PosKey::Plus: AxisOf(p, axis) += c == 3 ? -step : step; break;
        case PosKey::Minus: AxisOf(p, axis) -= c == 3 ? -step : step; break;
        case PosKey::None: break;
    }
    // The machine never goes, and no point is kept, beyond the table.
    for (int a = 0; a < 3; ++a) AxisOf(p, a) = Clamped(AxisOf(p, a), a);
    ShowRow(r, p);
    const bool stored = !moves || MoveToPoint(p);
    if (stored)
        StoreRowPoint(r, p);
    else
        ShowRow(r, RowPoint(r));
    p.A = 0;
    return p;
}

void KeyPositionsFKey(int f) {
    TKeyPositions& k = KeyPositions;
    if (UiMode == UiHandWheel) return;
    static const struct {
        long double step;
        const char* text;
    } kSteps[5] = {{0.01L, "Krok: 0,01mm "}, {0.1L, "Krok: 0,1mm  "}, {1, "Krok: 1mm    "},
                   {10, "Krok: 10mm   "},   {100, "Krok: 100mm  "}};
    if (f >= 1 && f <= 5) {
        k.Step = kSteps[f - 1].step;
        k.Cells[0][0] = kSteps[f - 1].text;
    } else if (f == 8) {
        if (k.Row == 2 || k.Row == 3)
            YlpMereni(k.Row == 2 ? 0 : 1);
        else if (k.Row == 4 || k.Row == 5)
            Warn(Msg(89));
    } else if (f == 10) {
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
    UiMode = UiHandWheel;
    MpgMode();
    ShowRow(KeyPositions.Row, CurPosMm);
    StoreRowPoint(KeyPositions.Row, CurPosMm);
    UiMode = UiRefPointDialog;
}

void YlpMereni(int sensor) {
    const AxisPos4 p = PositionUpDn(PosKey::Enter);
    if (MoveRunning || !IsAtPoint(p)) {
        Warn(Msg(84) + Msg(87));
        return;
    }
    const TRSens& fixed = Glob.RSens[SensFixed];
    const TRSens& movable = Glob.RSens[SensMovable];
    if (!fixed.Use && !movable.Use) {
        Warn(Msg(88));
        return;
    }
    TRSens copy = sensor == 1 ? fixed : movable;
    copy.Use = 1;
    AxisPos4 result;
    if (!MeasureOnSensor(copy, result)) return;
    if (sensor == 1) {
        ToolChangeRun.MtcRefZ = result.Z;
        ToolChangeRun.MtcRefDone = 1;
    } else {
        Glob.RefBodGlob.Z = result.Z;
        KeyPositions.Cells[4][3] = FormatFixed3(-result.Z);
    }
}

}  // namespace tolvex
