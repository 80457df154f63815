#pragma once

namespace tolvex {

// Turns NcLineList into 3D polylines in ViewList, one layer per tool, and
// feeds the view's path arrays; marks the layers the program uses.
void BuildNcPreview();

}  // namespace tolvex
