#pragma once

namespace tolvex {

// The checks of the main window's view menu that the 2D drawers read; the
// main window writes them when the items are toggled.
struct TViewMenuChecks {
    bool PrejezdyMNU = false;   // travel moves between entities
    bool DirectionMnu = false;  // direction arrows at segment ends
};

extern TViewMenuChecks ViewMenuChecks;

}  // namespace tolvex
