#pragma once

namespace tolvex {

// The job's extents into Glob (ExtentsMcs/Wcs Min/Max) for the loaded NC
// program or drawing, logged, and the lock cause and extents view refreshed.
void SpocitejMinimaMaxima();

// The extents shown in machine coordinates (not saved): the operator's
// switch (LabLocGlob, key C).
extern bool MinMaxGlobal;

// The extents display redrawn in the coordinates the operator's switch
// holds. Every redraw of the standard screen goes through here: one that
// chose its own coordinates left the switch saying the other, and its next
// press then changed nothing on the screen.
void ShowExtentsView();

}  // namespace tolvex
