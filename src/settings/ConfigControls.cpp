/*
 * Reads and writes the dialog's control values with the indices checked, so a selection or cell
 * that does not exist reads as empty text.
 */
#include "settings/ConfigControls.h"

namespace tolvex {

std::string SelectedText(const TControlValue& c) {
    if (c.index < 0 || c.index >= static_cast<int>(c.items.size())) return {};
    return c.items[static_cast<size_t>(c.index)];
}

std::string CellText(const TControlValue& grid, int row, int col) {
    if (row < 0 || col < 0 || static_cast<size_t>(row) >= grid.cells.size()) return {};
    const std::vector<std::string>& r = grid.cells[static_cast<size_t>(row)];
    return static_cast<size_t>(col) < r.size() ? r[static_cast<size_t>(col)] : std::string();
}

// Negative indices are ignored. Rows grow one by one: writing row 2, column 3 of an empty grid
// gives three rows, but only the last has cells (four).
void SetCell(TControlValue& grid, int row, int col, const std::string& text) {
    if (row < 0 || col < 0) return;
    if (grid.cells.size() <= static_cast<size_t>(row)) grid.cells.resize(static_cast<size_t>(row) + 1);
    std::vector<std::string>& r = grid.cells[static_cast<size_t>(row)];
    if (r.size() <= static_cast<size_t>(col)) r.resize(static_cast<size_t>(col) + 1);
    r[static_cast<size_t>(col)] = text;
}

}  // namespace tolvex
