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

// A level cell's place as a code: its indices along X, Y and Z (the
// floor of the coordinate over the cell) offset by LevelCellBias, 21 bits
// each, interleaved bit by bit. A code shifted right by 3 d bits is the
// code of the cell of a grid doubled d times that holds it (d at most
// LevelCellMostDoublings).
constexpr int32_t LevelCellBias = 1 << 20;
constexpr int LevelCellMostDoublings = 20;
uint64_t LevelCellCode(uint32_t x, uint32_t y, uint32_t z);
// The biased indices of a code's cell.
void LevelCellIndices(uint64_t code, uint32_t (&index)[3]);
// The biased index of the cell of side 1 / inverse that holds c, or false
// beyond the codes' reach.
bool LevelCellIndex(float c, float inverse, uint32_t& index);
// The code of the cell of side 1 / inverse that holds v, or false beyond the
// codes' reach.
bool LevelCellCodeOf(const TVertex& v, float inverse, uint64_t& code);

// The level's cells (TLevelCells), made anew when they were made for
// another length of it.
const TLevelCells& LevelCellsOf(const TPathArray& a, int level);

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
