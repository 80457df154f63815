#pragma once
#include <string>

#include "settings/ConfigControls.h"

namespace tolvex {

// What a click into one of the configuration dialog's grids does: it opens
// an entry dialog pre-filled with the cell (or the input's whole line), and
// the confirmed value goes back into the grid's texts only; the settings
// change when the dialog is confirmed.

enum class GridEditor : uint8_t {
    None,
    InputLine,  // an interpolator's input: name and four lists (Ip1..Ip3)
    DioLine,    // a DIO unit's input: name and four lists
    MechCell,   // the mechanics and A-axis grids: keypad, "Ref" takes A or N
    PosCell,    // park and magazine positions: keypad
    TextCell,   // PLC variables and tool numbers: the keyboard, taken as typed
};

// The editor of a grid by its name (None for a grid without one).
GridEditor GridEditorOf(const std::string& grid);

// Whether a click on (row, col) opens the editor; -1 is outside every cell.
bool ClickOpensEditor(GridEditor editor, int row, int col);

// The click: opens the grid's editor when the cell has one and writes the
// confirmed entry back into `grid`. True when the grid's texts changed.
bool GridCellClick(const std::string& gridName, TControlValue& grid, int row, int col);

// A key pressed in an input grid: its live display repaints at the next tick.
void InputGridKey(const std::string& gridName);

}  // namespace tolvex
