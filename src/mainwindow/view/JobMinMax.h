#pragma once

namespace tolvex {

// The job's extents into Glob (ExtentsMcs/Wcs Min/Max) for the loaded NC
// program or drawing, logged, and the lock cause and extents view refreshed.
void SpocitejMinimaMaxima();

}  // namespace tolvex
