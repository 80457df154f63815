#include "job/view/PathLevels.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace tolvex {
namespace {

// The cells seen lately, one direct-mapped table per level: a key that
// finds its slot taken by another is stored over it, so a repeat may slip
// through (it is drawn twice) but a new cell is never dropped.
constexpr size_t kTableBits = 18;
constexpr size_t kTableSize = size_t{1} << kTableBits;

std::unique_ptr<uint64_t[]> tables[PathLevelCount];

// The cells' sides are powers of two, so that a product by the inverse of
// one is the quotient exactly: a division costs most of a vertex's cells.
constexpr bool PowersOfTwo() {
    for (float cell : PathLevelCell) {
        while (cell >= 2) cell /= 2;
        while (cell < 1) cell *= 2;
        if (cell != 1) return false;
    }
    return true;
}
static_assert(PowersOfTwo());

uint64_t Cell(const TVertex& v, float inverse) {
    const auto q = [&](float c) {
        return static_cast<uint64_t>(static_cast<int64_t>(std::floor(c * inverse)) & 0x1FFFFF);
    };
    return q(v.x) | q(v.y) << 21 | q(v.z) << 42;
}

// True when the key was not seen lately; remembers it.
bool Fresh(int level, uint64_t key) {
    auto& table = tables[level];
    if (!table) {
        table = std::make_unique<uint64_t[]>(kTableSize);
        for (size_t i = 0; i < kTableSize; ++i) table[i] = ~uint64_t{0};
    }
    uint64_t& slot = table[key & (kTableSize - 1)];
    if (slot == key) return false;
    slot = key;
    return true;
}

}  // namespace

void AddToPathLevels(TPathArray& a, int32_t at, bool points, uint32_t arrayId) {
    if (!points && at % 2 == 0) return;  // a segment is offered at its end
    for (int k = 0; k < PathLevelCount; ++k) {
        const float inverse = 1 / PathLevelCell[k];
        uint64_t key;
        if (points) {
            key = MixCellKey(Cell(a.Vtx[static_cast<size_t>(at)], inverse) ^ MixCellKey(arrayId * 8 + k));
        } else {
            uint64_t c0 = Cell(a.Vtx[static_cast<size_t>(at - 1)], inverse);
            uint64_t c1 = Cell(a.Vtx[static_cast<size_t>(at)], inverse);
            if (c1 < c0) std::swap(c0, c1);  // either direction looks the same
            key = MixCellKey(MixCellKey(c0) ^ c1 ^ MixCellKey(arrayId * 8 + k + 4));
        }
        if (key == ~uint64_t{0} || !Fresh(k, key)) continue;
        TVertexPointer& kept = a.Levels[static_cast<size_t>(k)];
        TChunkBoxes& boxes = a.LevelBoxes[static_cast<size_t>(k)];
        if (!points) {
            kept.push_back(a.Vtx[static_cast<size_t>(at - 1)]);
            AddToChunkBox(boxes, kept.size() - 1, kept.back());
        }
        kept.push_back(a.Vtx[static_cast<size_t>(at)]);
        AddToChunkBox(boxes, kept.size() - 1, kept.back());
    }
}

namespace {

// Spreads the low 21 bits of v to every third bit.
uint64_t Spread(uint64_t v) {
    v &= 0x1FFFFF;
    v = (v | v << 32) & 0x1F00000000FFFFULL;
    v = (v | v << 16) & 0x1F0000FF0000FFULL;
    v = (v | v << 8) & 0x100F00F00F00F00FULL;
    v = (v | v << 4) & 0x10C30C30C30C30C3ULL;
    v = (v | v << 2) & 0x1249249249249249ULL;
    return v;
}

uint32_t Gather(uint64_t v) {
    v &= 0x1249249249249249ULL;
    v = (v | v >> 2) & 0x10C30C30C30C30C3ULL;
    v = (v | v >> 4) & 0x100F00F00F00F00FULL;
    v = (v | v >> 8) & 0x1F0000FF0000FFULL;
    v = (v | v >> 16) & 0x1F00000000FFFFULL;
    v = (v | v >> 32) & 0x1FFFFF;
    return static_cast<uint32_t>(v);
}

bool CellIndices(const TVertex& v, float inverse, uint32_t (&i)[3]) {
    return LevelCellIndex(v.x, inverse, i[0]) && LevelCellIndex(v.y, inverse, i[1]) &&
           LevelCellIndex(v.z, inverse, i[2]);
}

// Sorts the codes in place, least significant 11 bits first; a pass whose
// digit is the same in every code (the high bits of a program's few square
// metres) is left out. Some five times quicker than a comparison sort on
// the millions of cells of a dense program's finest level.
void SortCodes(std::vector<uint64_t>& codes) {
    constexpr int kBits = 11;
    constexpr size_t kBuckets = size_t{1} << kBits;
    std::vector<uint64_t> other(codes.size());
    std::vector<size_t> count(kBuckets);
    for (int shift = 0; shift < 64; shift += kBits) {
        std::fill(count.begin(), count.end(), 0);
        for (uint64_t code : codes) ++count[(code >> shift) & (kBuckets - 1)];
        if (!codes.empty() && count[(codes[0] >> shift) & (kBuckets - 1)] == codes.size()) continue;
        size_t at = 0;
        for (size_t& n : count) at += std::exchange(n, at);
        for (uint64_t code : codes) other[count[(code >> shift) & (kBuckets - 1)]++] = code;
        codes.swap(other);
    }
}

void SortLevelCells(const TPathArray& a, int level, TLevelCells& c) {
    const TVertexPointer& v = a.Levels[static_cast<size_t>(level)];
    const float cell = PathLevelCell[level], inverse = 1 / cell;
    // Every vertex lies within the runs' boxes: their corners within the
    // codes' reach put every middle within it.
    for (const TChunkBox& b : a.LevelBoxes[static_cast<size_t>(level)]) {
        uint32_t lo[3], hi[3];
        if (!CellIndices(b.lo, inverse, lo) || !CellIndices(b.hi, inverse, hi)) return;
    }
    // A move shorter than two cells lies within the cells about its middle.
    const float shortMove = 4 * cell * cell;
    // The cells found lately: a dense level's short moves fall into the same
    // cells over and over (a trochoidal pocket's loops, each over the one
    // before), and the sort below then weighs each a few times, not tens.
    constexpr size_t kRecent = size_t{1} << 16;
    std::vector<uint64_t> recent(kRecent, ~uint64_t{0});
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        const TVertex& p = v[i];
        const TVertex& q = v[i + 1];
        const float dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
        if (dx * dx + dy * dy + dz * dz >= shortMove) {
            c.longs.push_back(static_cast<int32_t>(i));
            continue;
        }
        uint64_t code = 0;
        if (!LevelCellCodeOf({(p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2}, inverse, code)) return;
        uint64_t& slot = recent[MixCellKey(code) & (kRecent - 1)];
        if (slot == code) continue;
        slot = code;
        c.codes.push_back(code);
    }
    SortCodes(c.codes);
    c.codes.erase(std::unique(c.codes.begin(), c.codes.end()), c.codes.end());
    c.codes.shrink_to_fit();
    c.longs.shrink_to_fit();
    for (size_t j = 0; j < c.codes.size(); ++j) {
        uint32_t i[3];
        LevelCellIndices(c.codes[j], i);
        const auto centre = [&](uint32_t k) { return (static_cast<float>(static_cast<int32_t>(k) - LevelCellBias) + 0.5f) * cell; };
        AddToChunkBox(c.codeBoxes, j, {centre(i[0]), centre(i[1]), centre(i[2])});
    }
    c.usable = true;
}

}  // namespace

uint64_t LevelCellCode(uint32_t x, uint32_t y, uint32_t z) { return Spread(x) | Spread(y) << 1 | Spread(z) << 2; }

bool LevelCellCodeOf(const TVertex& v, float inverse, uint64_t& code) {
    uint32_t i[3];
    if (!CellIndices(v, inverse, i)) return false;
    code = LevelCellCode(i[0], i[1], i[2]);
    return true;
}

void LevelCellIndices(uint64_t code, uint32_t (&index)[3]) {
    index[0] = Gather(code), index[1] = Gather(code >> 1), index[2] = Gather(code >> 2);
}

bool LevelCellIndex(float c, float inverse, uint32_t& index) {
    const float f = std::floor(c * inverse) + static_cast<float>(LevelCellBias);
    if (!(f >= 0 && f < static_cast<float>(2 * LevelCellBias))) return false;
    index = static_cast<uint32_t>(f);
    return true;
}

const TLevelCells& LevelCellsOf(const TPathArray& a, int level) {
    TLevelCells& c = a.LevelCells[static_cast<size_t>(level)];
    const size_t size = a.Levels[static_cast<size_t>(level)].size();
    if (c.levelSize == size) return c;
    c = TLevelCells{};
    c.levelSize = size;
    if (a.LevelPoints || a.LevelsLost) return c;
    try {
        SortLevelCells(a, level, c);
    } catch (const std::bad_alloc&) {
        c = TLevelCells{};
        c.levelSize = size;
        return c;
    }
    if (!c.usable) {
        c = TLevelCells{};
        c.levelSize = size;
    }
    return c;
}

void FreePathLevelTables() {
    for (auto& t : tables) t.reset();
}

}  // namespace tolvex
