/*
 * Moves the tool corrections between the static table and a grid of text. Showing formats the
 * table into cells, a cell edit changes the text alone, and OK parses the text back into the
 * table. Edits therefore stay out of the table until OK, and Cancel has no edit to undo. Row n of
 * the grid is tool n in both directions, so the loops start at 1 and pass over the titles.
 */
#include "tools/CorrectionTable.h"

#include <cstddef>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "config/records/StaticCorrections.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "tools/ToolCorrections.h"

namespace tolvex {

std::string StrCorrection = "Nástroj";
std::string StrLength = "Délka";
std::string StrLengthWear = "Opotřebení";
std::string StrRefTnum = "Referenční";

namespace {

std::string ToolCell(int n) {
    // One-digit numbers are padded: 7 gives T07 and 12 gives T12.
    std::string text = (n <= 9 ? "T0" : "T") + std::to_string(n);
    if (n == Glob.ReferenceToolNum) text += " (" + StrRefTnum + ")";
    return text;
}

// An empty cell is 0; a number of any sign is taken; other text keeps `v`.
void TakeCell(const std::string& cell, long double& v) {
    const std::string text = Trim(cell);
    long double read = 0;
    if (text.empty())
        v = 0;
    else if (ParseNumber(text, read, 0, false) == 1)
        v = read;
}

}  // namespace

CorrectionCells CorrectionDialogShow() {
    Log.AddSysLog("Sys:CorrectionDg Open");
    UiMode = UiCorrectionDialog;
    CorrectionCells cells;
    cells[0] = {StrCorrection, StrLength, StrLengthWear};
    // This has to come before the loop below, or the grid would show the lengths as they were
    // before the recalculation.
    if (Glob.CorrectionUsage > 0) RecalcToolCorrections();
    for (int n = 1; n < CorrectionRows; ++n) {
        const TStaticCorrection& c = StaticCorrections[static_cast<size_t>(n)];
        cells[static_cast<size_t>(n)] = {ToolCell(n), FormatFixed3(c.Length), FormatFixed3(c.Second)};
    }
    return cells;
}

void CorrectionCellEdit(CorrectionCells& cells, int row, int column) {
    // Row 0 holds the titles and column 0 the tool, so a click on either does nothing.
    if (row < 1 || row >= CorrectionRows || column < 1 || column > 2) return;
    std::string& cell = cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
    const Answer a = AskNumber(cells[static_cast<size_t>(row)][0] + " " + cells[0][static_cast<size_t>(column)] +
                                   " (" + cell + ")",
                               cell);
    long double v = 0;
    if (a.result == MrOk && ParseNumber(Trim(a.text), v, 0, false) == 1) cell = FormatFixed4(v);
}

int CorrectionDialogOk(const CorrectionCells& cells) {
    Log.AddSysLog("Usr:Ok");
    // Both values of each tool are taken from the text, whether the operator edited the cell or
    // not.
    for (int n = 1; n < CorrectionRows; ++n) {
        TStaticCorrection& c = StaticCorrections[static_cast<size_t>(n)];
        TakeCell(cells[static_cast<size_t>(n)][1], c.Length);
        TakeCell(cells[static_cast<size_t>(n)][2], c.Second);
    }
    return MrYes;
}

int CorrectionDialogCancel() {
    Log.AddSysLog("Usr:Cancel");
    return MrNo;
}

void CorrectionDialogClose() { Log.AddSysLog("Sys:CorrectionDg Close"); }

CorrectionKey CorrectionDialogKey(int key) {
    if (key == KeyEnter) return CorrectionKey::Ok;
    if (key == KeyEscape) return CorrectionKey::Cancel;
    return CorrectionKey::None;
}

int AskCorrectionDialog() {
    Question q{CorrectionDialogName};
    // The same result as CorrectionDialogCancel gives.
    q.safeResult = MrNo;
    return Op().Ask(q).result;
}

}  // namespace tolvex
