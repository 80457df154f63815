#pragma once

namespace tolvex {

// The plasma grid's rows as presets and as the machine's settings.

// Row 1..64 into PresetBuffer: each cell that reads as a number of 0 or more
// (feed in mm/min divided by 60 with FeedUnitmmpm), THC "Ano", the name;
// other cells leave the buffer's field.
void GridRowToPreset(int row);
// PresetBuffer into the row, unless its name is empty or its pierce time is
// not set (-1).
void PresetToGridRow(int row);

// False, logged 6208 with message 388 + n, when row n has no value at all.
bool CheckPlasmaSetPar(int layer);
// Row n onto the machine: the torch's pierce time, tool layer n cut in one
// pass at the surface with the row's feed, and the torch height settings.
void PresetToLayer(int layer);

// The row's values stored as a new preset under a name the operator types.
void SavePreset(int row);
// The preset in `slot` removed; rows that showed its name lose it. A slot
// outside the table (nothing selected) does nothing.
void DeletePreset(int slot);

// A click on a cell (the grid's mouse handler).
void StrGridPlasmaSetMouseDown(int row, int col);

// The preset list's results besides load (MrOk) and cancel.
constexpr int PresetSaveResult = 10;
constexpr int PresetDeleteResult = 11;

// The list's logic (TPresetSelectDialog). The form passes the selected index
// (-1 none); Load returns false when nothing is selected (6174, message
// 384, the list stays open), else copies the slot into the buffer.
void PresetSelectShow();
bool PresetSelectLoad(int selected);
void PresetSelectSave();
void PresetSelectDelete(int selected);
void PresetSelectCancel();
void PresetSelectClose();

// Asks the list; the answer's result is load (MrOk), save, delete or
// cancel, its items[0] the selected slot.
int AskPresetSelect(int& selected);

}  // namespace tolvex
