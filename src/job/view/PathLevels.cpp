#include "job/view/PathLevels.h"

#include <cmath>
#include <memory>
#include <utility>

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

void FreePathLevelTables() {
    for (auto& t : tables) t.reset();
}

}  // namespace tolvex
