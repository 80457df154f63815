/*
 * Keeps the strip's rows in step with the program: a write puts the current line in the next
 * colour, and a new line recolours it as done and advances or scrolls. GcodeStrip holds all the
 * state. After a clear the current row is -1, so a new line must open row 0 before a write becomes
 * visible.
 */
#include "mainwindow/window/GcodeStrip.h"

#include "base/Operator.h"
#include "comm/link/ComStats.h"

namespace tolvex {

TGcodeStrip GcodeStrip;

namespace {

constexpr size_t kTextCapacity = 255;

void Changed() { Op().Show(Display::GcodeStrip, ""); }

// Drawing the text over a row: an empty text leaves the row as it is.
void Put(int row, const std::string& text, StripInk ink) {
    TGcodeStrip& s = GcodeStrip;
    if (text.empty() || row < 0 || row >= static_cast<int>(s.rows.size())) return;
    s.rows[static_cast<size_t>(row)] = {text, ink};
}

// Keeps the number of rows: what is erased at the top is added blank at the bottom.
void ScrollUp(int by) {
    std::vector<StripRow>& rows = GcodeStrip.rows;
    if (by <= 0 || rows.empty()) return;
    const size_t n = static_cast<size_t>(by) < rows.size() ? static_cast<size_t>(by) : rows.size();
    rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(n));
    rows.resize(rows.size() + n);
}

}  // namespace

void GcodeViewSetHeight(int height) {
    TGcodeStrip& s = GcodeStrip;
    s.height = height < 0 ? 0 : height;
    // 130 pixels hold 10 rows, so lastRow is 9; a current row of 12 would then scroll up by 3.
    // Less than 13 pixels gives -1, no rows.
    const int lastRow = s.height / GcodeRowHeight - 1;
    if (lastRow >= 0 && lastRow < s.currentRow) {
        // The current line becomes the last row shown; the index follows.
        ScrollUp(s.currentRow - lastRow);
        s.currentRow = lastRow;
    } else if (lastRow < 0) {
        s.currentRow = -1;
    }
    s.lastRow = lastRow;
    s.rows.resize(static_cast<size_t>(lastRow + 1));
    Changed();
}

void GcodeViewClear() {
    TGcodeStrip& s = GcodeStrip;
    // Emptied first, so that the resize in GcodeViewSetHeight creates only blank rows.
    s.rows.assign(0, {});
    s.currentRow = -1;
    s.lastText.clear();
    GcodeViewSetHeight(s.availableHeight);
}

void GcodeViewWrite(const std::string& text) {
    if (text.empty()) return;
    TGcodeStrip& s = GcodeStrip;
    ComStats.GcodeCnt += 1;
    s.lastText = text.substr(0, kTextCapacity);
    Put(s.currentRow, s.lastText, StripInk::Next);
    Changed();
}

void GcodeViewNewLine() {
    TGcodeStrip& s = GcodeStrip;
    if (s.lastRow < 0) return;
    if (s.currentRow < s.lastRow) {
        s.currentRow += 1;
        // On the first line after a clear this row is -1 and Put ignores it.
        Put(s.currentRow - 1, s.lastText, StripInk::Done);
    } else {
        Put(s.currentRow, s.lastText, StripInk::Done);
        ScrollUp(1);
    }
    Changed();
}

void ResetGcodeStrip() { GcodeStrip = TGcodeStrip{}; }

}  // namespace tolvex
