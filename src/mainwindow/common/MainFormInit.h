#pragma once
#include <string>

namespace tolvex {

// The data side of the main window's creation: built-in texts, reference
// points, view and loader switches, overrides, the stroke fonts and the link
// switches. The form itself sets its caption and geometry.
void MainFormCreateState();

// "Tolvex v2.634 (<configuration note>)".
std::string MainCaption();

// The main window's geometry at creation, and the room the screen it opens
// on leaves for windows (the screen without its task bars).
struct MainGeometry {
    int left = 0;
    int top = 0;
    int width = 1024;
    int height = 738;
};
// The window takes the screen's whole room: placed at its top left corner,
// it neither hangs below the screen nor leaves a strip of the screen
// unused above it, whatever the screen's size. A room smaller than
// 1024 × 738 still gets that size, the least the panels need.
MainGeometry InitialMainGeometry(const MainGeometry& room);

}  // namespace tolvex
