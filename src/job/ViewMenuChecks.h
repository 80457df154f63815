#pragma once

namespace tolvex {

// The checks of the main window's view menu that the 2D drawers read; the
// main window writes them when the items are toggled.
struct TViewMenuChecks {
    bool PrejezdyMNU = false;   // travel moves between entities
    bool DirectionMnu = false;  // direction arrows at segment ends
    bool GridOnMnu = false;     // the 2D view's grid
    bool SymbolsMNU = true;     // origin, reference-point and offset symbols of the 3D view
    bool TCPosMNU = false;      // tool-change positions in the 3D view
    bool ToolCam3dMnu = false;  // the 3D camera follows the tool
};

extern TViewMenuChecks ViewMenuChecks;

}  // namespace tolvex
