#pragma once
#include <string>

#include "base/MainWindowControls.h"

namespace tolvex {

// The main window's homing labels of axis a (0 X, 1 Y, 2 Z, 3 A): the state
// label RefStatX .. RefStatA, with the style's colour where the state is a
// final one (ready, done, failed), and the distance label RefDistX .. RefDistA.
void ShowRefState(int axis, const std::string& text);
void ShowRefState(int axis, const std::string& text, LabelColour colour);
void ShowRefDistance(int axis, const std::string& text, bool visible);
// The state text last shown on axis a's label (empty before the first).
const std::string& RefStateShown(int axis);

}  // namespace tolvex
