#pragma once
#include <array>
#include <functional>
#include <string>

#include "base/AxisTypes.h"

namespace tolvex {

// The key-positions grid of the YLP operator screen: table limits, the two
// tool-length sensors' start positions, the workpiece zero and the tool
// change position, in machine coordinates (Z shown positive downwards),
// edited by typing or by stepping, which moves the machine there.
constexpr const char* KeyPositionsDialogName = "TFormPosition";

// The interrupt handler's question: the grid, modally; closing it moves the
// machine back to `returnPoint`.
void AskKeyPositions(const AxisPos4& returnPoint);

constexpr int kKeyPosRows = 6;
constexpr int kKeyPosCols = 4;

struct TKeyPositions {
    long double Step = 1;
    AxisPos4 ReturnPoint;
    int Row = 2;  // the selected cell: rows 2..5, columns 1..3
    int Col = 1;
    std::array<std::array<std::string, kKeyPosCols>, kKeyPosRows> Cells;
    bool Open = false;
};
extern TKeyPositions KeyPositions;
void ResetKeyPositions();

// The opening: step 1 mm, the rows filled from the stored positions.
void KeyPositionsOpen();
// The closing: back to the return point.
void KeyPositionsClose();

enum class PosKey { None, Enter, Plus, Minus };
// Applies a key to the selected cell (Enter: its typed value, "+"/"-": one
// step, which moves the machine) and returns the row's point with A 0.
AxisPos4 PositionUpDn(PosKey key);

// ---- The rows this grid shares with the YLP screen's position table ----

// 1 the table's limits (shown only), 2 and 3 the sensors' starts, 4 the work
// zero, 5 the tool-change position, 6 the park position (the YLP table's).
enum KeyPosRow : int {
    KeyRowLimits = 1, KeyRowSensMovable, KeyRowSensFixed, KeyRowWorkZero, KeyRowToolChange, KeyRowPark,
};

// What differs between the two tables.
struct PositionTable {
    int lastRow = KeyRowToolChange;  // the last row a key works on
    bool everyToolChange = false;    // row 5 is the position of every tool, not of T1 alone
    // Writes X, Y and the negated Z into the row's cells.
    std::function<void(int row, const AxisPos4& p)> show;
    // After a point was kept as the row's (may be empty).
    std::function<void(int row)> stored;
};

// A row's point: a sensor's start or the park position on the axes it uses,
// the measured position on the others; the stored point of the other rows.
AxisPos4 KeyRowPoint(int row);
// Keeps a point as the row's: the sensor and park rows only their own axes.
void StoreKeyRowPoint(const PositionTable& table, int row, const AxisPos4& p);

// A key on cell (row, col 1..3) of a table, the cell holding `cellText`:
// Enter takes the typed value (a text that does not read as a finite number
// leaves the axis),
// "+"/"-" step by `step` (Z counted downwards on the screen); the point is
// held on the table, shown, and for "+", "-" and no key the machine moves
// there. The point is kept only when it arrived. A key that would move while
// a move or the hand wheel runs is ignored. Returns the row's point, A 0.
AxisPos4 ApplyPositionKey(const PositionTable& table, int row, int col, PosKey key, long double step,
                          const std::string& cellText);

// The measurement on a sensor (0 movable, 1 fixed) with the use flag set on
// a copy of its record; message 88 when neither sensor is in use. The fixed
// sensor's Z becomes the reference height of later tool changes, the movable
// one's the work zero's Z. False when nothing was measured.
bool MeasureOnKeySensor(int sensor, long double& z);

// Function keys 1..11 (F8 measures, F10 drives to the row, F11 hand wheel).
void KeyPositionsFKey(int f);
void YlpMPG();
void YlpMereni(int sensor);  // 0 movable, 1 fixed

}  // namespace tolvex
