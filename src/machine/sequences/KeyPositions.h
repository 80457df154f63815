#pragma once
#include <array>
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

// Function keys 1..11 (F8 measures, F10 drives to the row, F11 hand wheel).
void KeyPositionsFKey(int f);
void YlpMPG();
void YlpMereni(int sensor);  // 0 movable, 1 fixed

}  // namespace tolvex
