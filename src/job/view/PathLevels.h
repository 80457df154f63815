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

// Spreads a cell's key over all 64 bits, so that neighbouring cells land in
// distant slots of a table indexed by the low bits.
inline uint64_t MixCellKey(uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

}  // namespace tolvex
