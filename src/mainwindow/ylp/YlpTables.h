#pragma once
#include <cstdint>
#include <string>

#include "base/AxisTypes.h"
#include "config/ToolLayerRecord.h"
#include "machine/sequences/KeyPositions.h"

namespace tolvex {

// The YLP screen's two tables over Ylp (mainwindow/ylp/YlpScreen.h).

// ---- Tool table (YlpStrGridParam): row t+1 is tool Tt ----

struct LastPass {
    int number = 0;  // 1..255, 0 when the tool has no pass in use
    RToolPass pass;
};
// The last pass of tool t whose depth is in use, searched from 255 down.
LastPass FindLastPass(int tool);
// All passes out of use, then passes 1..count at final depth × j / count
// with pass 1's plunge feed, feed and spindle speed.
void SpreadPasses(int tool, int count, long double finalDepth);

void YlpStrGridParamView();
// Enter (or Up/Down, which confirm first) in cell (column, row) with the
// cell's text; the cell then shows the value as stored.
void YlpParamCellEnter(int column, int row, const std::string& text);
// Whether a typed character may enter a cell of the column.
bool YlpParamKeyAllowed(int column, char key);
// Esc outside the editor: the tool table is left.
void YlpParamLeave();

// ---- Position table (YlpStrGridPosition) ----

void YlpStrGridPositionView();
using YlpPosKey = PosKey;  // the keys of the key-positions grid
// The row's point after the key (the current cell Ylp.PosRow/PosCol with the
// text in Ylp.Position; ApplyPositionKey of the key-positions grid, rows 2 to
// 6); "+", "-" and None move the machine there. The point handed back has A = 0.
AxisPos4 YlpApplyPositionKey(YlpPosKey key);
// Keys of the table; a key arriving while one is processed is dropped.
void YlpPositionKeyPress(YlpPosKey key);
bool YlpPositionCharAllowed(char key);
// Esc outside the editor: the machine parks and the table is left.
void YlpPositionLeave();
// F1..F11 (1..11).
void YlpStrGridPositionKeyDown(int f);
void YlpMeasureOnSensor(int sensor);  // 0 movable, 1 fixed
// The main window's F11 (YlpMPG of the window; the key-positions dialog has its own).
void YlpTableMPG();

}  // namespace tolvex
