/*
 * Fills the tool and position tables from the global configuration and takes the operator's edits
 * back into it. The table texts are a view: an edited tool row is formatted again from the stored
 * values, so the operator sees what was kept after limiting. A tool's final depth lives in its
 * passes; FindLastPass reads it and SpreadPasses divides it anew. Position keys act on the cell
 * named by Ylp.PosRow and Ylp.PosCol, and Ylp.PosBusy makes the key handlers drop keys that arrive
 * during such work.
 */
#include "mainwindow/ylp/YlpTables.h"

#include <algorithm>
#include <cctype>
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
#include "dialogs/SmallDialogs.h"
#include "machine/Kinematics.h"
#include "machine/moves/PositionView.h"
#include "machine/Positions.h"
#include "machine/interrupt/ParkPosition.h"
#include "machine/moves/PointMoveSeam.h"
#include "machine/sequences/HandWheelMode.h"
#include "machine/sequences/MotionSequences.h"
#include "mainwindow/common/MainTexts.h"
#include "mainwindow/view/JobMinMax.h"
#include "mainwindow/ylp/YlpEntry.h"
#include "mainwindow/ylp/YlpScreen.h"
#include "job/program/LoadedJob.h"
#include "machine/ToolChangeRun.h"

namespace tolvex {
namespace {

// No range check here: callers must pass a tool from 1 to ToolLayerCount.
TRTool& Tool(int t) { return Glob.RTool[static_cast<size_t>(t)]; }
const char* Yn(bool yes) { return yes ? "A" : "n"; }

// The number of a cell: a decimal comma taken as a point; false when the
// text is no number.
bool CellNumber(std::string text, long double& v) {
    // Only the first comma is replaced: "1,25" is read as 1.25, while a second comma stays in the
    // text for ParseNumber to judge.
    text = Trim(text);
    if (const size_t comma = text.find(','); comma != std::string::npos) text[comma] = '.';
    return !text.empty() && ParseNumber(text, v, 0, false) != 0;
}

void FillToolRow(int t) {
    const int row = t + 1;
    auto& cells = Ylp.Param[static_cast<size_t>(row)];
    cells[0] = std::to_string(t);
    cells[1].clear();
    const TRTool& tool = Tool(t);
    cells[2] = tool.JmNastroje;
    if (!Ylp.UsedLayers[static_cast<size_t>(t)]) {
        for (int c = 3; c < kYlpParamCols; ++c) cells[static_cast<size_t>(c)] = "-";
        return;
    }
    // Feeds and speed come from pass 1, which SpreadPasses copies to the others; depth and pass
    // count come from the last pass in use.
    const RToolPass& first = tool.Passes[1];
    const LastPass last = FindLastPass(t);
    cells[3] = Trim(FormatFixed3(tool.HloubkaRychloposuvem));
    cells[4] = Trim(FormatFixed3(last.pass.Hloubka));
    cells[5] = Trim(FormatFixed1(first.Posuv));
    cells[6] = Trim(FormatFixed1(first.Zapich));
    cells[7] = std::to_string(last.number);
    cells[8] = std::to_string(TruncFloat(first.Otacky));
    // Four letters in a fixed order that YlpParamCellEnter reads back by place: UseOfuk on, Chlaz
    // 0, UseLaser off and Otacky 12000 give "AnnA".
    cells[9] = std::string(Yn(tool.UseOfuk != 0)) + Yn(tool.Chlaz != 0) + Yn(tool.UseLaser != 0) + Yn(first.Otacky >= 1);
    // Obrob is stored the other way round: 0 shows as "A".
    cells[10] = Yn(tool.Obrob == 0);
    cells[11] = Yn(Glob.Layer[static_cast<size_t>(t)].Run != 0);
}

// ---- position table ----

void ShowRow(int row, const AxisPos4& p) {
    auto& cells = Ylp.Position[static_cast<size_t>(row)];
    cells[1] = Trim(FormatFixed3(p.X));
    cells[2] = Trim(FormatFixed3(p.Y));
    // The table shows Z with its sign reversed: a stored Z of -25 appears as 25.
    cells[3] = Trim(FormatFixed3(-p.Z));
}

// Row numbers of this table are handed unchanged to the key-position functions, so the two enums
// must agree.
static_assert(int{YlpRowSensMovable} == int{KeyRowSensMovable} && int{YlpRowWorkZero} == int{KeyRowWorkZero} &&
              int{YlpRowToolChange} == int{KeyRowToolChange} && int{YlpRowPark} == int{KeyRowPark});

// The main panel's work-zero labels follow a new work zero.
void Stored(int row) {
    if (row == YlpRowWorkZero) Op().Show(Display::RefPointView, "");
}

// Rows 2 to 6, the tool-change row the position of every tool.
const PositionTable& Table() {
    static const PositionTable table{YlpRowPark, true, ShowRow, Stored};
    return table;
}

void StoreRowPoint(int row, const AxisPos4& p) {
    StoreKeyRowPoint(Table(), row, p);
    Stored(row);
}

void Warn(const std::string& text) { ShowMsg(text, MkWarning, MbOk); }

}  // namespace

// Searches from the highest pass down, so an unused pass below the last one does not end the
// search. An unknown tool or one with no pass in use gives a default LastPass.
LastPass FindLastPass(int tool) {
    if (tool < 1 || tool > ToolLayerCount) return {};
    const TRTool& t = Tool(tool);
    for (int p = ToolPassCount; p >= 1; --p)
        if (PassInUse(t.Passes[static_cast<size_t>(p)])) return {p, t.Passes[static_cast<size_t>(p)]};
    return {};
}

// Divides the final depth evenly: depth 6 with count 3 gives 2, 4 and 6. Passes beyond the count
// keep depth -1. With count 0 the second loop does not run, so nothing is divided by zero. Pass 1
// supplies feeds and speed for the rest, so callers write a new value there before calling.
void SpreadPasses(int tool, int count, long double finalDepth) {
    if (tool < 1 || tool > ToolLayerCount) return;
    count = std::clamp(count, 0, ToolPassCount);
    TRTool& t = Tool(tool);
    const RToolPass first = t.Passes[1];
    for (int p = 1; p <= ToolPassCount; ++p) t.Passes[static_cast<size_t>(p)].Hloubka = -1.0L;
    for (int j = 1; j <= count; ++j) {
        RToolPass& pass = t.Passes[static_cast<size_t>(j)];
        pass.Hloubka = finalDepth * j / count;
        pass.Zapich = first.Zapich;
        pass.Posuv = first.Posuv;
        pass.Otacky = first.Otacky;
    }
}

void YlpStrGridParamView() {
    static const size_t heads[2][kYlpParamCols] = {{0, 0, 73, 72, 72, 74, 75, 76, 77, 79, 80, 81},
                                                   {0, 0, 0, 83, 84, 86, 86, 85, 87, 88, 89, 90}};
    for (int r = 0; r < 2; ++r)
        for (int c = 2; c < kYlpParamCols; ++c) Ylp.Param[static_cast<size_t>(r)][static_cast<size_t>(c)] = MainTexts[heads[r][c]];
    Ylp.Param[0][0] = "T";
    Ylp.Param[0][1] = Ylp.Param[1][0] = Ylp.Param[1][1] = "";
    // Must follow the loop, which has put MainTexts[0] in this cell.
    Ylp.Param[1][2] = "nástroje";
    // FillToolRow reads the marks, so they are renewed before the rows are filled.
    MarkUsedLayers();
    for (int t = 1; t <= ToolLayerCount; ++t) FillToolRow(t);
}

// Judges single characters only; "1,,2" gets through here and is left for CellNumber to judge.
bool YlpParamKeyAllowed(int column, char key) {
    if (key == '\b') return true;
    if (column >= 3 && column <= 6) return std::isdigit(static_cast<unsigned char>(key)) || key == ',' || key == '.';
    if (column == 7 || column == 8) return std::isdigit(static_cast<unsigned char>(key)) != 0;
    if (column >= 9 && column <= 11) return key == 'A' || key == 'N' || key == 'a' || key == 'n';
    return false;
}

// Pass count and depth are read before the switch, because SpreadPasses overwrites them and an
// edit of one value has to keep the other. Text that is no number changes nothing in columns 3 to
// 8, and the final FillToolRow puts the stored value back.
void YlpParamCellEnter(int column, int row, const std::string& text) {
    const int t = row - 1;
    if (t < 1 || t > ToolLayerCount || column < 3 || column >= kYlpParamCols) return;
    // A dash is how an unused layer is displayed, not a value, so the row is just restored.
    if (Trim(text) == "-") return FillToolRow(t);
    TRTool& tool = Tool(t);
    const LastPass last = FindLastPass(t);
    const long double depth = last.pass.Hloubka;
    long double v = 0;
    const bool number = CellNumber(text, v);
    std::string letters = UpperCaseStr(Trim(text));
    switch (column) {
        case 3:
            // Held to the final depth: with depth 5, an entry of 8 is stored as 5.
            if (number) tool.HloubkaRychloposuvem = std::min(v, depth);
            break;
        // With a Z limit of -80, an entry of 95 becomes 80. The number of passes stays and their
        // depths are divided again.
        case 4:
            // Never below what the Z axis can reach.
            if (number) SpreadPasses(t, last.number, std::min(v, -Glob.Limit[0][2]));
            break;
        case 5:
        case 6:
            if (number) {
                ClampFeed(v);
                (column == 5 ? tool.Passes[1].Posuv : tool.Passes[1].Zapich) = v;
                SpreadPasses(t, last.number, depth);
            }
            break;
        case 7:
            // The cap at 255 comes before the conversion, so a huge entry still fits an int;
            // SpreadPasses then limits the count to the passes a tool has.
            if (number) SpreadPasses(t, static_cast<int>(TruncFloat(std::min(v, 255.0L))), depth);
            break;
        case 8:
            if (number) {
                // Too high a speed is cut to the maximum, but one below the minimum becomes 0, not
                // the minimum. With limits 5000 and 24000, 30000 gives 24000 and 3000 gives 0.
                const TRVreteno& spindle = Glob.RVreteno[0];
                if (v > spindle.MaxOtacky) v = spindle.MaxOtacky;
                if (v < spindle.MinOtacky) v = 0;
                tool.Passes[1].Otacky = static_cast<long double>(TruncFloat(v));
                SpreadPasses(t, last.number, depth);
            }
            break;
        case 9:
            // Padding makes all four places readable when less was typed. A blank switches the
            // first three off but leaves the speed alone, since only an N in fourth place clears
            // it; an A there does not bring a speed back.
            letters.resize(4, ' ');
            tool.UseOfuk = letters[0] == 'A';
            tool.Chlaz = letters[1] == 'A' ? 3 : 0;
            tool.UseLaser = letters[2] == 'A';
            // Every pass, not only the first, so no later pass runs the spindle.
            if (letters[3] == 'N') {
                tool.Passes[1].Otacky = 0;
                SpreadPasses(t, last.number, depth);
            }
            break;
        case 10: tool.Obrob = letters == "A" ? 0 : 1; break;
        case 11: Glob.Layer[static_cast<size_t>(t)].Run = letters == "A" ? 1 : 0; break;
        default: break;
    }
    FillToolRow(t);
}

void YlpParamLeave() {
    Ylp.SetKeyVisible = false;
    Ylp.ParamEnabled = false;
    YlpStrGridParamView();
    // The job's depths and the layers' tool check follow the table.
    if (LoadedJob.DrawingLoaded) {
        SpocitejMinimaMaxima();
        Op().Show(Display::ExtentsView, "1");
    }
}

// The step text is set only when empty, so a refill keeps the step chosen with F1 to F5.
void YlpStrGridPositionView() {
    auto& head = Ylp.Position[0];
    if (head[0].empty()) head[0] = "Krok: 1mm    ";
    head[1] = "X (mm)";
    head[2] = "Y (mm)";
    head[3] = "Z (mm)";
    static const char* names[] = {"Limity stolu", "Sensor1 (pohyblivý)", "Sensor2 (pevný)", "C_Nula obrobku",
                                  "Výměna nástroje", "Parkování"};
    for (int r = 1; r < kYlpPosRows; ++r) Ylp.Position[static_cast<size_t>(r)][0] = names[r - 1];
    const Axis4& l = Glob.Limit[0];
    ShowRow(YlpRowLimits, AxisPos4{l[0], l[1], l[2], l[3]});
    for (int r = YlpRowSensMovable; r <= YlpRowPark; ++r) ShowRow(r, KeyRowPoint(r));
}

// The header, the limits row and the name column cannot be edited; they give an empty point and
// change nothing.
AxisPos4 YlpApplyPositionKey(YlpPosKey key) {
    const int r = Ylp.PosRow, c = Ylp.PosCol;
    if (r < YlpRowSensMovable || r > YlpRowPark || c < 1 || c > 3) return {};
    return ApplyPositionKey(Table(), r, c, key, Ylp.Step, Ylp.Position[static_cast<size_t>(r)][static_cast<size_t>(c)]);
}

bool YlpPositionCharAllowed(char key) {
    return key == '\b' || std::isdigit(static_cast<unsigned char>(key)) || key == ',' || key == '.';
}

// A key that comes while an earlier one is still being handled is dropped, not queued.
void YlpPositionKeyPress(YlpPosKey key) {
    if (Ylp.PosBusy) return;
    Ylp.PosBusy = true;
    YlpApplyPositionKey(key);
    Ylp.PosBusy = false;
    Op().Show(Display::ExtentsView, "1");
}

// The independent Z is parked before the move to the park position. PosBusy keeps keys out until
// both are done; then the tool table takes over, so F6 and F7 mean set files again.
void YlpPositionLeave() {
    if (Ylp.PosBusy) return;
    Ylp.PosBusy = true;
    if (!IsIndepZParked()) ParkIndepZ();
    if (!IsAtParkPosition()) MoveToParkPosition();
    SendMD();
    Ylp.PosBusy = false;
    Ylp.PositionEnabled = false;
    Ylp.ParamEnabled = true;
    Ylp.StepKeyVisible = Ylp.KeyInfoVisible = false;
    YlpStrGridPositionView();
    Op().Show(Display::ExtentsView, "1");
}

void YlpStrGridPositionKeyDown(int f) {
    if (UiMode == UiHandWheel || Ylp.PosBusy) return;
    // Step and label share one entry so they cannot disagree: F2 takes index 1, 0.1 mm. The labels
    // are padded to equal length.
    static const struct {
        long double step;
        const char* text;
    } kSteps[5] = {{0.01L, "Krok: 0,01mm "}, {0.1L, "Krok: 0,1mm  "}, {1, "Krok: 1mm    "},
                   {10, "Krok: 10mm   "},   {100, "Krok: 100mm  "}};
    if (f >= 1 && f <= 5) {
        Ylp.Step = kSteps[f - 1].step;
        Ylp.Position[0][0] = kSteps[f - 1].text;
    } else if (f == 6 || f == 7) {
        // The position table is asked first, so it gets F6 and F7 if both tables are enabled.
        if (Ylp.PositionEnabled)
            f == 6 ? YLPNacistPolohy() : YLPUlozitPolohy();
        else if (Ylp.ParamEnabled)
            f == 6 ? YLPNacistSet() : YLPUlozitSet();
    } else if (f == 8 && Ylp.PositionEnabled) {
        if (Ylp.PosRow == YlpRowSensMovable || Ylp.PosRow == YlpRowSensFixed)
            YlpMeasureOnSensor(Ylp.PosRow == YlpRowSensMovable ? 0 : 1);
        else if (Ylp.PosRow >= YlpRowWorkZero)
            Warn(Msg(89));
    } else if (f == 10 && Ylp.PositionEnabled) {
        if (Ylp.PosRow != YlpRowWorkZero) {
            Ylp.PosBusy = true;
            YlpApplyPositionKey(YlpPosKey::None);
            Ylp.PosBusy = false;
        }
    } else if (f == 11 && Ylp.PositionEnabled) {
        // The step text gives way to "MPG" while the hand wheel is in use and is put back
        // afterwards; the refresh before the call makes the change visible in time.
        const std::string remembered = Ylp.Position[0][0];
        Ylp.Position[0][0] = "MPG";
        YlpRefresh();
        YlpTableMPG();
        Ylp.Position[0][0] = remembered;
    }
    YlpRefresh();
}

// Enter is applied first to get the row's point. If the machine is not there, it is moved only
// when the sensor's Auto is set and no move is running; otherwise a warning ends the call.
void YlpMeasureOnSensor(int sensor) {
    const AxisPos4 p = YlpApplyPositionKey(YlpPosKey::Enter);
    const TRSens& own = Glob.RSens[sensor == 1 ? SensFixed : SensMovable];
    if (MoveRunning || !IsAtPoint(p)) {
        if (!own.Auto || MoveRunning) return Warn(Msg(84) + Msg(87));
        if (!MoveToPoint(KeyRowPoint(Ylp.PosRow))) return;
    }
    long double z = 0;
    // Only the movable sensor (0) goes on to update the shown work-zero Z; the fixed one ends
    // after its measurement.
    if (!MeasureOnKeySensor(sensor, z) || sensor == 1) return;
    Ylp.Position[YlpRowWorkZero][3] = Trim(FormatFixed3(-z));
    Op().Show(Display::RefPointView, "");
}

// Refused with a warning unless the machine stands still at the row's point and the hand wheel is
// configured.
void YlpTableMPG() {
    const AxisPos4 p = YlpApplyPositionKey(YlpPosKey::Enter);
    if (MoveRunning || !IsAtPoint(p) || !Glob.UseMpg) {
        Warn(Msg(84) + Msg(85) + "\r\n" + Msg(86));
        return;
    }
    const int mode = UiMode;
    // In this mode YlpStrGridPositionKeyDown ignores its keys, so the row cannot change under the
    // hand wheel. The earlier mode returns only after the reached position is shown and stored.
    UiMode = UiHandWheel;
    MpgMode();
    ShowRow(Ylp.PosRow, CurPosMm);
    StoreRowPoint(Ylp.PosRow, CurPosMm);
    UiMode = mode;
}

}  // namespace tolvex
