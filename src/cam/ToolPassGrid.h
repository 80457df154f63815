#pragma once
#include <string>

#include "cam/ToolDialogView.h"

namespace tolvex {

// The pass table of a tool layer as the dialog's grid shows it: row p - 1 is
// pass p, columns depth, plunge feed, feed and speed. Feeds are shown in the
// operator's unit (mm/min with FeedUnitmmpm) and stored in mm/s; a plunge
// feed of -1 (the object class's own) shows as "?".

// Empties every cell and numbers the rows "1." .. "255.".
void ClearPassGrid(PassGrid& grid);
// Record n (1..64) into the grid; empty passes leave their row empty.
void PassesToGrid(int n, PassGrid& grid);
// The grid into record n: rows from the top up to the first incomplete one;
// every pass after them is emptied.
void GridToPasses(int n, const PassGrid& grid);

// True when every depth step of record n, up to its last pass in use, fits
// the cutting edge. Otherwise logs 6001, shows message 14 and gives false.
bool EdgeLengthFits(int n);

// "Konst. přírustek hl.": the passes up to the last complete row share its
// depth in equal steps (from row 0's depth when it has one) and take its
// feeds and speed. Works on the record; false when there is nothing to do.
bool ConstantDepthIncrement(int n, const PassGrid& grid);

// A click in a cell of columns 1..4: asks the keypad with the cell's text,
// captioned by the column's label (the built-in one when none is given) and
// its unit; an accepted number replaces the cell, and in the plunge column
// "?" (the object class's own plunge feed). False when nothing changed.
bool EditPassCell(PassGrid& grid, int row, int column, const std::string& plungeUnit,
                  const std::string& feedUnit, const std::string& columnLabel = {});

// The dialog's number forms: up to 15 significant digits, and at most three
// decimals ("0.###").
std::string GeneralNumber(long double value);
std::string ThreeDecimals(long double value);

}  // namespace tolvex
