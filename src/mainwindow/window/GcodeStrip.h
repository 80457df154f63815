#pragma once
#include <string>
#include <vector>

namespace tolvex {

// The program-text strip of the milling panel (ImgGcode): the line being
// executed in the "next" colour, the lines done above it in the "done"
// colour, scrolling up a row at a time once the strip is full. The rows
// and their colours are kept here; the form draws them (display
// Display::GcodeStrip after every change). Rows are 13 pixels high.
constexpr int GcodeRowHeight = 13;

enum class StripInk { None, Next, Done };

struct StripRow {
    std::string text;
    StripInk ink = StripInk::None;
};

struct TGcodeStrip {
    int height = 0;            // pixels of the picture
    int currentRow = -1;       // -1: empty strip
    int lastRow = -1;          // GcodeViewLastRow: rows that fit, minus one
    std::string lastText;      // the line written last (at most 255 characters)
    std::vector<StripRow> rows;  // lastRow + 1 rows
    // The height the milling panel leaves for the strip, kept by the resize.
    int availableHeight = 0;
};
extern TGcodeStrip GcodeStrip;

// An empty strip of the available height.
void GcodeViewClear();
// Shows the line now executed; an empty text does nothing.
void GcodeViewWrite(const std::string& text);
// The shown line is done; the next row, or the strip moves up when full.
void GcodeViewNewLine();
// The strip takes `height` pixels: the rows that fit follow, and when the
// current row no longer fits the content moves up so that it is the last
// row shown.
void GcodeViewSetHeight(int height);

void ResetGcodeStrip();

}  // namespace tolvex
