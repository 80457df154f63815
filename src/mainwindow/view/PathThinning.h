#pragma once
#include <cstdint>
#include <vector>

#include "job/view/PathBuffers.h"

namespace tolvex {

// Where a frame puts the paths: the rows of the transform from the paths'
// coordinates to clip coordinates that give x, y and w, the viewport in
// pixels and the near plane (w below it lies behind the camera).
struct ScreenProjection {
    double x[4] = {}, y[4] = {}, w[4] = {};
    int width = 0, height = 0;
    double nearW = 0;
};

// Cells per pixel along each side of the screen grid the thinning keys on:
// what it leaves out lies within half a pixel of what it sends.
constexpr int ThinCellsPerPixel = 2;

// The vertices of one path array that a frame needs to send: of the points
// whose centres fall into the same cell of the screen grid, the first; of
// the segments whose parts in the picture begin and end in the same two
// cells, the first (`directed`: only when they also run the same way, for
// stippled lines). Points that lie behind the camera or beyond the picture
// by more than the margin, and segments that do not reach into it, are
// left out; a segment that crosses the near plane is keyed by its part in
// front. The kept vertices are copied, in their order, into one array.
class PathThinner {
public:
    // A new array: nothing seen yet. `margin` in pixels around the picture
    // (half a point size or line width and a pixel more).
    void Begin(const ScreenProjection& projection, float margin, bool directed);
    // Points: vertices[indices[i]] (or vertices[i] without indices).
    void AddPoints(const TVertex* vertices, const int32_t* indices, int32_t count);
    // Segments: pairs of consecutive entries.
    void AddSegments(const TVertex* vertices, const int32_t* indices, int32_t count);
    const std::vector<TVertex>& Kept() const { return kept_; }
    // Empties the kept array once it is sent; what was seen stays seen, so
    // the rest of the array is thinned against it as before.
    void ClearKept() { kept_.clear(); }

private:
    // In the grid's cells, times w.
    struct Screen {
        float x, y, w;
    };
    Screen Project(const TVertex& v) const;
    // The grid cell at cell coordinates, or -1 beyond the grid.
    int64_t CellOf(float gx, float gy) const;
    bool FreshPoint(int64_t cell);
    bool FreshSegment(uint64_t key);
    void GrowSegmentTable();

    float gx_[4] = {}, gy_[4] = {}, w_[4] = {};
    float nearW_ = 0;
    int64_t gridWidth_ = 0, gridHeight_ = 0;
    bool directed_ = false;
    std::vector<TVertex> kept_;
    std::vector<uint64_t> pointBits_;
    std::vector<uint32_t> pointWordsSet_;  // cleared at the next Begin
    std::vector<uint64_t> segmentTable_;   // open addressing, ~0 empty
    std::vector<uint32_t> segmentSlotsSet_;  // cleared at the next Begin
};

}  // namespace tolvex
