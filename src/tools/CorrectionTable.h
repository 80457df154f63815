#pragma once
#include <array>
#include <string>

namespace tolvex {

// The tool correction table dialog ("Tabulka korekcí"): the static
// corrections of tools 1..64 as the grid's text, edited through the numeric
// keypad and taken back on OK. Row 0 holds the titles; columns: the tool,
// the length (a), the wear (b).

constexpr const char* CorrectionDialogName = "TCorrectionDialog";
// The activity mode while the table is open.
constexpr int UiCorrectionDialog = 10;

// The column titles and the reference tool's marker; the language file's
// section "[CorrectionDg]" replaces them.
extern std::string StrCorrection, StrLength, StrLengthWear, StrRefTnum;

constexpr int CorrectionRows = 65;
using CorrectionCells = std::array<std::array<std::string, 3>, CorrectionRows>;

// "Sys:CorrectionDg Open", the activity mode of the dialog (the caller
// restores its own), the static table derived again when corrections are
// used, and the grid's text.
CorrectionCells CorrectionDialogShow();
// A click on a value cell: the keypad with the tool, the column's title and
// the cell's text as caption; a number of any sign replaces the cell with
// four decimals, anything else leaves it.
void CorrectionCellEdit(CorrectionCells& cells, int row, int column);
// "Usr:Ok" and the cells into the static table: an empty cell is 0, a
// number of any sign is taken, other text keeps the value. MrYes.
int CorrectionDialogOk(const CorrectionCells& cells);
// "Usr:Cancel"; MrNo.
int CorrectionDialogCancel();
// "Sys:CorrectionDg Close".
void CorrectionDialogClose();

// What a key does in the dialog: Enter is OK, Escape is Cancel.
enum class CorrectionKey { None, Ok, Cancel };
CorrectionKey CorrectionDialogKey(int key);

// The dialog asked through the operator seam; its modal result.
int AskCorrectionDialog();

}  // namespace tolvex
