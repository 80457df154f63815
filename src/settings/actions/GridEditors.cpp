/*
 * A click on a grid becomes an edit of one cell or of a whole input line. GridCellClick finds the
 * editor kind by the grid's name, lets ClickOpensEditor judge the row and column, then runs the
 * entry helper for that kind. Each helper fills a dialog from the grid's texts and writes back
 * only after MrOk, so a false result means the grid is unchanged. The input line editor and
 * InputGridKey share ConfigDialogState.LastShownInputWords, where they reset words to
 * NoInputWordShown.
 */
#include "settings/actions/GridEditors.h"

#include "base/runstate/ConfigDialogState.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "dialogs/EntryDialogs.h"
#include "settings/SettingPagesMachine.h"
#include "settings/SettingPagesTools.h"
#include "settings/system/SystemPages.h"

namespace tolvex {
namespace {

// The slots of ConfigDialogState.LastShownInputWords: Ip1..Ip3, then DIO1..DIO3.
constexpr int FirstDioWord = 3;
constexpr int UnitsPerKind = 3;
// The mechanics grids' column of the homing switch ("A" or "N").
constexpr int RefUseCol = 4;
constexpr int LastPositionRow = ChangeGridRows - 1;
constexpr int LastPositionCol = ChangeGridCols - 1;

// -1 for a grid that is no input grid; else the slot of its word.
int InputWordOf(const std::string& grid) {
    for (int unit = 0; unit < UnitsPerKind; ++unit) {
        if (grid == InputGridName(unit)) return unit;
        // DIO grids are numbered from 1 and their slots follow the interpolators', so
        // DioGridName(2) is met at unit 1 and gives slot 4.
        if (grid == DioGridName(unit + 1)) return FirstDioWord + unit;
    }
    return -1;
}

// Resets the three words of one kind together, even though only one grid was edited; first is 0 or
// FirstDioWord, the starts of the two groups.
void RepaintInputGrids(int first) {
    for (int i = first; i < first + UnitsPerKind; ++i) ConfigDialogState.LastShownInputWords[static_cast<size_t>(i)] = NoInputWordShown;
}

// "Pos.3   X (120.5)": the row's label, a blank, the column's heading, the cell.
std::string CellCaption(const TControlValue& grid, int row, int col, int headingRow = 0) {
    return CellText(grid, row, 0) + " " + CellText(grid, headingRow, col) + " (" + CellText(grid, row, col) + ")";
}

// A cell's list position: a number of 0 or more cut to its whole part, else none.
int ListPosition(const std::string& cell) {
    long double v = 0;
    // "2.7" gives 2; a refused text gives -1, the value EditInputLine also uses for an option
    // without a position.
    return ParseNumber(cell, v, 1, false) == 1 ? static_cast<int>(TruncFloat(v)) : -1;
}

bool EditInputLine(TControlValue& grid, int row, bool dio) {
    static constexpr TextOption ipLists[4] = {OptPol, OptIntr, OptCrit, OptTest};
    static constexpr TextOption dioLists[4] = {OptPol, OptAlm1, OptAlm2, OptTest};
    // The order of these arrays is the column order: entry i belongs to grid column 3 + i, so
    // column 4 is OptIntr for an interpolator and OptAlm1 for a DIO unit.
    const TextOption* lists = dio ? dioLists : ipLists;
    TextEntry e;
    e.SetTextMode = dio ? 2 : 1;
    e.text = CellText(grid, row, 2);
    e.options.fill(-1);
    for (int i = 0; i < 4; ++i) e.options[lists[i]] = ListPosition(CellText(grid, row, 3 + i));
    // Leaving before the first SetCell keeps a cancelled line whole, never half written.
    if (AskText(e.text, e) != MrOk) return false;
    SetCell(grid, row, 2, e.text);
    for (int i = 0; i < 4; ++i) SetCell(grid, row, 3 + i, std::to_string(e.options[lists[i]]));
    RepaintInputGrids(dio ? FirstDioWord : 0);
    return true;
}

// The keypad over a number cell; the homing column of a mechanics grid takes A or N.
bool EditNumberCell(TControlValue& grid, int row, int col, bool refUseCol) {
    const Answer a = AskNumber(CellCaption(grid, row, col), CellText(grid, row, col));
    if (a.result != MrOk) return false;
    if (refUseCol) {
        const std::string flag = UpperCaseStr(Trim(a.text));
        // Case and outer blanks do not matter, so " a " is stored as "A"; other entries leave the
        // cell as it was.
        if (flag != "A" && flag != "N") return false;
        SetCell(grid, row, col, flag);
        return true;
    }
    long double v = 0;
    // Only a text ParseNumber accepts reaches the cell, and it is stored as FloatToTrimStr writes
    // it, not as it was typed.
    if (ParseNumber(a.text, v, 0, false) != 1) return false;
    SetCell(grid, row, col, FloatToTrimStr(v));
    return true;
}

bool EditTextCell(TControlValue& grid, int row, int col) {
    TextEntry e;
    e.SetTextMode = 0;
    e.text = CellText(grid, row, col);
    if (AskText(CellCaption(grid, row, col), e) != MrOk) return false;
    SetCell(grid, row, col, e.text);
    return true;
}

}  // namespace

GridEditor GridEditorOf(const std::string& grid) {
    for (int unit = 0; unit < UnitsPerKind; ++unit) {
        if (grid == InputGridName(unit)) return GridEditor::InputLine;
        if (grid == DioGridName(unit + 1)) return GridEditor::DioLine;
        if (grid == MechGridName(unit)) return GridEditor::MechCell;
    }
    if (grid == "StrGridAxA") return GridEditor::MechCell;
    if (grid == ChangeGrid) return GridEditor::PosCell;
    if (grid == ToolNumGrid || grid == "StrGridPlcPar") return GridEditor::TextCell;
    return GridEditor::None;
}

bool ClickOpensEditor(GridEditor editor, int row, int col) {
    switch (editor) {
    case GridEditor::InputLine:
        // The number and state columns open the line too.
        return row >= 1 && col >= 0;
    case GridEditor::DioLine:
        return row >= 1 && col >= 2;
    case GridEditor::MechCell:
        return row >= 2 && col >= 1;
    case GridEditor::PosCell:
        // This is the one editor with upper bounds: a click at row ChangeGridRows or column
        // ChangeGridCols opens nothing.
        return row >= 1 && row <= LastPositionRow && col >= 1 && col <= LastPositionCol;
    case GridEditor::TextCell:
        return row >= 1 && col >= 1;
    case GridEditor::None:
        break;
    }
    return false;
}

bool GridCellClick(const std::string& gridName, TControlValue& grid, int row, int col) {
    const GridEditor editor = GridEditorOf(gridName);
    // This has to come before the switch, because the helpers do not check row and col themselves
    // and a -1 would reach CellText.
    if (!ClickOpensEditor(editor, row, col)) return false;
    switch (editor) {
    case GridEditor::InputLine:
        return EditInputLine(grid, row, false);
    case GridEditor::DioLine:
        return EditInputLine(grid, row, true);
    case GridEditor::MechCell:
        // Column 4 takes A or N in each MechCell grid, StrGridAxA included.
        return EditNumberCell(grid, row, col, col == RefUseCol);
    case GridEditor::PosCell:
        return EditNumberCell(grid, row, col, false);
    case GridEditor::TextCell:
        return EditTextCell(grid, row, col);
    case GridEditor::None:
        break;
    }
    return false;
}

void InputGridKey(const std::string& gridName) {
    const int word = InputWordOf(gridName);
    // The test also guards the cast: -1 as size_t would be a huge index.
    if (word >= 0) ConfigDialogState.LastShownInputWords[static_cast<size_t>(word)] = NoInputWordShown;
}

}  // namespace tolvex
