#pragma once
#include <array>
#include <string>
#include <vector>

namespace tolvex {

// The work-offset table (TRefOffsetsDialog) and the homing question
// (TRefQuestDialog). The forms fill their controls from these routines and
// give back what the operator typed or chose.
constexpr const char* RefOffsetsDialogName = "TRefOffsetsDialog";

// The code of table entry k: "G54" .. "G59" for k = 0, 10 .. 50, "G54.1" ..
// "G59.9" between them.
std::string WorkOffsetCode(int entry);

// One row of the grid: the code, X, Y, Z, A with four decimals, the note.
using OffsetRow = std::array<std::string, 6>;
// The rows of the mode (RefoffsetsUse 1: G54..G59, 2: all sixty); the header
// row is not among them.
std::vector<OffsetRow> WorkOffsetRows(int mode);
// The table entry a grid row (1-based, below the header) edits in a mode.
int WorkOffsetEntry(int mode, int row);
// OK: each coordinate cell that reads as a number replaces its coordinate,
// the note always replaces the note.
void TakeWorkOffsetRows(int mode, const std::vector<OffsetRow>& rows);

// FormShow (the log line, UiMode 23), Cancel and FormClose.
void WorkOffsetsOpen();
void WorkOffsetsCancel();
void WorkOffsetsClose();

// The menu item "Referenční body": after the service key (`serviceKey`)
// the table opens only while the mode is not 0; the previous UiMode comes
// back afterwards.
void RefOffsetsCommand(bool (*serviceKey)());

// The homing question's keys: Enter is Yes, Esc is No; 0 for any other key.
int RefQuestKey(char key);
// Its FormShow and FormClose.
void RefQuestOpen();
void RefQuestClose();

}  // namespace tolvex
