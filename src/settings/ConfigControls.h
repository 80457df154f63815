#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tolvex {

// The state of the configuration dialog's controls as the core sees them,
// by the control's name. The form copies its widgets into this before the
// core fills or takes back, and the core's result onto its widgets after;
// tests use it without any widget.
struct TControlValue {
    std::string text;                 // an edit's text
    std::vector<std::string> items;   // a combo box's or radio group's items
    int index = -1;                   // the selected item, -1 for none
    bool checked = false;             // a check box or radio button
    uint32_t color = 0;               // a colour swatch's fill (0x00BBGGRR)
    int position = 0;                 // a track bar
    bool enabled = true;
    bool visible = true;              // a sub-page's tab
    std::vector<std::vector<std::string>> cells;  // a grid's texts, by row, then column
};

using TConfigControls = std::map<std::string, TControlValue>;

// The selected item's text, empty when none is selected.
std::string SelectedText(const TControlValue& c);

// A grid's cell; empty when the grid has no such cell.
std::string CellText(const TControlValue& grid, int row, int col);
// Writes a cell, growing the grid to hold it.
void SetCell(TControlValue& grid, int row, int col, const std::string& text);

}  // namespace tolvex
