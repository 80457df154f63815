#pragma once
#include <cstdint>

#include "job/view/PathBuffers.h"

namespace tolvex {

// Offers the vertex just stored at `at` to the array's coarser levels:
// in points mode as a point, else as the end of the segment at - 1 .. at.
// `arrayId` keeps the cells of different layers and kinds apart.
void AddToPathLevels(TPathArray& a, int32_t at, bool points, uint32_t arrayId);

// Forgets the cells seen (a new program, or the end of building).
void FreePathLevelTables();

}  // namespace tolvex
