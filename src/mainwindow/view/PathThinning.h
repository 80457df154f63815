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
    // Beyond it (w above it) the GL draws nothing; 0: not known, and no
    // segment is left out as lying along one kept.
    double farW = 0;
};

// Cells per pixel along each side of the screen grid the thinning keys on:
// what it leaves out lies within half a pixel of what it sends.
constexpr int ThinCellsPerPixel = 2;

// How far a segment the thinning leaves out as lying along one kept before
// may be from that one's line, in pixels: for a standing camera's frame
// half a cell of the grid, closer than the cells' own rule keeps what it
// leaves out; while the operator turns the camera half a pixel.
constexpr float AlongKeptPixelsStanding = 0.25f;
constexpr float AlongKeptPixelsMoving = 0.5f;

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
    // (half a point size or line width and a pixel more). With `alongKept`
    // pixels a segment is also left out when it lies along one kept before:
    // within that of its line all its length (not for `directed`; 0: none).
    // A segment no longer than a pixel is then kept only when its middle
    // lies in a pixel no such kept one's middle lay in, and is sent a pixel
    // long about its middle: a chord shorter than a pixel may ink no pixel
    // at all, where its chain inks each it passes. So a program of arcs cut
    // into chords shorter than a pixel sends one for each pixel its chords
    // pass, within a pixel of what the chain draws.
    void Begin(const ScreenProjection& projection, float margin, bool directed, float alongKept = 0);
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
    Screen Project(float x, float y, float z) const;
    // The grid cell at cell coordinates, or -1 beyond the grid.
    int64_t CellOf(float gx, float gy) const;
    // Marks a bit of the grid (points: their cells; short segments: the
    // pixels of their middles); whether it was not marked before.
    bool FreshBit(int64_t index);
    int64_t PixelsWide() const { return (gridWidth_ + ThinCellsPerPixel - 1) / ThinCellsPerPixel; }
    bool FreshSegment(uint64_t key);
    template <bool kAlongKept>
    void AddSegmentsOf(const TVertex* vertices, const int32_t* indices, int32_t count);
    // Projects a batch of segments (vertices first, first + 1, ... by
    // `indices` when given) into batch_ and clips those in front to the
    // grid.
    void ProjectBatch(const TVertex* vertices, const int32_t* indices, int32_t first, int32_t segments);
    // A segment the batch could not key: `a` and `b` its ends'
    // projections; `hi` the grid's size in cells.
    template <bool kAlongKept>
    void AddSegment(const TVertex& va, const TVertex& vb, Screen a, Screen b, const float (&hi)[2]);
    // A segment the batch found no longer than a pixel: its length squared
    // in cells, its middle in the given pixel.
    void AddShortSegment(const TVertex& va, const TVertex& vb, float length2, int32_t middle);
    void GrowSegmentTable();
    // Whether the segment between two points of the grid (in cells) lies
    // along a line kept before; if not, it is kept as one.
    bool AlongKept(float ax, float ay, float bx, float by);
    void GrowLineTable();

    // Segments projected together, so that the many a close frame offers
    // beside the picture are told apart in a few vector operations each.
    static constexpr int32_t kBatch = 128;
    struct Batch {
        alignas(64) float ax[kBatch], ay[kBatch], aw[kBatch], bx[kBatch], by[kBatch], bw[kBatch];
        alignas(64) float in[2][3][kBatch];  // the ends' coordinates, gathered
        // The part in the grid: from t0 to t1 along the segment, between
        // the cells of its ends.
        alignas(64) float t0[kBatch], t1[kBatch];
        alignas(64) int32_t cell[2][kBatch];
        alignas(64) float length2[kBatch];     // of the part in the grid, in cells
        alignas(64) int32_t middle[kBatch];    // the pixel of its middle
        alignas(64) int32_t shortOne[kBatch];  // 1: in the grid, no longer than a pixel
        alignas(64) int32_t kind[kBatch];
    };
    // What the batch found of a segment: beside the grid or behind the
    // camera; keyed by its cells; to be weighed alone (across the near
    // plane, or beyond where floats place it closely).
    static constexpr int32_t kBeside = 0, kKeyed = 1, kWeighedAlone = 2;
    Batch batch_;

    float gx_[4] = {}, gy_[4] = {}, w_[4] = {};
    float nearW_ = 0;
    int64_t gridWidth_ = 0, gridHeight_ = 0;
    bool directed_ = false;
    std::vector<TVertex> kept_;
    std::vector<uint64_t> seenBits_;
    std::vector<uint32_t> seenWordsSet_;  // cleared at the next Begin
    std::vector<uint64_t> segmentTable_;   // open addressing, ~0 empty
    std::vector<uint32_t> segmentSlotsSet_;  // cleared at the next Begin
    // The kept segments, filed by their line's bins: its direction (ux, uy)
    // and offset across it, and the stretch along it they cover. Open
    // addressing, several in a bin in slots of their own.
    struct LineStretch {
        uint64_t key;
        float ux, uy, offset, from, to;
    };
    float alongKept_ = 0;  // pixels; 0: not weighed
    float farW_ = 0;
    float centreX_ = 0, centreY_ = 0;
    float directionBin_ = 1;  // radians: turns a line by alongKept_ at the grid's corners
    int64_t directionBins_ = 1;
    std::vector<LineStretch> lineTable_;
    std::vector<uint32_t> lineSlotsSet_;  // cleared at the next Begin
};

}  // namespace tolvex
