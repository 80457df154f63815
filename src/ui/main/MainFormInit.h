#pragma once
#include <string>

namespace tolvex {

// The data side of the main window's creation: built-in texts, reference
// points, view and loader switches, overrides, the stroke fonts and the link
// switches. The form itself sets its caption and geometry.
void MainFormCreateState();

// "Tolvex v2.634 (<configuration note>)".
std::string MainCaption();

// The main window's geometry at creation: 1024 × 738 at the left edge, its
// bottom 30 pixels above the screen's.
struct MainGeometry {
    int left = 0;
    int top = 0;
    int width = 1024;
    int height = 738;
};
MainGeometry InitialMainGeometry(int screenHeight);

}  // namespace tolvex
