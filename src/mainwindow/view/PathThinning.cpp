#include "mainwindow/view/PathThinning.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#if defined(__x86_64__) || defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "job/view/PathLevels.h"

namespace tolvex {
namespace {

constexpr uint64_t kEmpty = ~uint64_t{0};

// Denormal floats read as zero while a path is thinned. The compiler
// divides a point's coordinates as lanes of one vector whose other lanes
// hold what the stack held before; a denormal there made every division
// take a slow assist, and a frame's thinning four times as long. No value
// the thinning keys on is that small.
class DenormalsAsZero {
public:
#if defined(__x86_64__) || defined(__SSE2__)
    DenormalsAsZero() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | kDenormalsAreZero | kFlushToZero); }
    ~DenormalsAsZero() { _mm_setcsr(saved_); }

private:
    static constexpr unsigned kDenormalsAreZero = 0x0040, kFlushToZero = 0x8000;
    unsigned saved_;
#endif
};

// The batch loop is also made for wider vectors where the processor may
// have them; the one the machine has is picked when the program starts.
// Neither contracts a product and a sum into one rounding: both keep what
// the scalar steps keep.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define WIDE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define WIDE_VECTOR_CLONES
#endif

// The part of the segment from e0 to e1 (in cells) within the grid [0, hi]
// (Liang-Barsky): from t0 to t1 along it; false when it lies beyond. Without
// branches, so that a loop of batches makes it vectors; with both ends
// within the grid it leaves t0 at 0 and t1 at 1 exactly. What is not a
// number passes as within.
inline int ClipToGrid(const float (&e0)[2], const float (&e1)[2], const float (&hi)[2], float& t0, float& t1) {
    t0 = 0, t1 = 1;
    int out = 0;
    for (int k = 0; k < 2; ++k) {
        const float d = e1[k] - e0[k];
        const float r1 = e0[k] / -d, r2 = (hi[k] - e0[k]) / d;
        const float lo = d > 0 ? r1 : r2, up = d > 0 ? r2 : r1;
        t0 = (d != 0) & (t0 < lo) ? lo : t0;
        t1 = (d != 0) & (up < t1) ? up : t1;
        out |= (d == 0) & ((e0[k] < 0) | (hi[k] - e0[k] < 0));
    }
    return (out ^ 1) & ((t0 > t1) ^ 1);
}

// A segment shorter than this many pixels is kept as the cells keep it: it
// costs the GL little, and its direction says little.
constexpr float kAlongMinPixels = 4;

}  // namespace

void PathThinner::Begin(const ScreenProjection& projection, float margin, bool directed, float alongKept) {
    const double m = std::max(0.0f, margin), cells = ThinCellsPerPixel;
    const double halfW = projection.width / 2.0, halfH = projection.height / 2.0;
    // Rows that give the grid's cell coordinates times w: x from the left
    // edge of the margin, y from its top.
    for (int j = 0; j < 4; ++j) {
        gx_[j] = static_cast<float>(projection.x[j] * halfW * cells + (halfW + m) * cells * projection.w[j]);
        gy_[j] = static_cast<float>(-projection.y[j] * halfH * cells + (halfH + m) * cells * projection.w[j]);
        w_[j] = static_cast<float>(projection.w[j]);
    }
    nearW_ = static_cast<float>(projection.nearW);
    directed_ = directed;
    gridWidth_ = static_cast<int64_t>(std::ceil((projection.width + 2 * m) * cells));
    gridHeight_ = static_cast<int64_t>(std::ceil((projection.height + 2 * m) * cells));
    kept_.clear();
    // Only the words and slots the last array set are cleared: a frame of
    // many small layers does not clear a whole screen's grid for each.
    const size_t words = static_cast<size_t>((gridWidth_ * gridHeight_ + 63) / 64);
    if (seenBits_.size() != words) {
        seenBits_.assign(words, 0);
    } else {
        for (uint32_t w : seenWordsSet_) seenBits_[w] = 0;
    }
    seenWordsSet_.clear();
    for (uint32_t slot : segmentSlotsSet_) segmentTable_[slot] = kEmpty;
    segmentSlotsSet_.clear();
    // The lines are placed from the grid's centre: a line's offset across
    // it and its direction then err least over the grid.
    alongKept_ = alongKept > 0 && !directed && projection.farW > projection.nearW ? alongKept : 0;
    farW_ = static_cast<float>(projection.farW);
    centreX_ = static_cast<float>(gridWidth_ / cells / 2), centreY_ = static_cast<float>(gridHeight_ / cells / 2);
    directionBin_ = (alongKept_ > 0 ? alongKept_ : 1) / std::max(1.0f, std::hypot(centreX_, centreY_));
    directionBins_ = static_cast<int64_t>(std::ceil(std::numbers::pi_v<float> / directionBin_));
    for (uint32_t slot : lineSlotsSet_) lineTable_[slot].key = kEmpty;
    lineSlotsSet_.clear();
}

PathThinner::Screen PathThinner::Project(float x, float y, float z) const {
    return {gx_[0] * x + gx_[1] * y + gx_[2] * z + gx_[3], gy_[0] * x + gy_[1] * y + gy_[2] * z + gy_[3],
            w_[0] * x + w_[1] * y + w_[2] * z + w_[3]};
}

int64_t PathThinner::CellOf(float gx, float gy) const {
    // Tested before the conversion, so that it truncates what is not negative.
    if (!(gx >= 0 && gy >= 0 && gx < static_cast<float>(gridWidth_) && gy < static_cast<float>(gridHeight_)))
        return -1;
    const int64_t x = std::min<int64_t>(static_cast<int64_t>(gx), gridWidth_ - 1);
    const int64_t y = std::min<int64_t>(static_cast<int64_t>(gy), gridHeight_ - 1);
    return y * gridWidth_ + x;
}

bool PathThinner::FreshBit(int64_t index) {
    const size_t word = static_cast<size_t>(index) / 64;
    const uint64_t bit = uint64_t{1} << (index % 64);
    uint64_t& w = seenBits_[word];
    if (w & bit) return false;
    if (w == 0) seenWordsSet_.push_back(static_cast<uint32_t>(word));
    w |= bit;
    return true;
}

// The table grows with the segments kept, not with those offered: its size
// follows what the picture shows.
void PathThinner::GrowSegmentTable() {
    std::vector<uint64_t> old(std::max<size_t>(1024, 2 * segmentTable_.size()), kEmpty);
    old.swap(segmentTable_);
    segmentSlotsSet_.clear();
    for (uint64_t key : old)
        if (key != kEmpty) FreshSegment(key);
}

bool PathThinner::FreshSegment(uint64_t key) {
    if (2 * (segmentSlotsSet_.size() + 1) > segmentTable_.size()) GrowSegmentTable();
    const size_t mask = segmentTable_.size() - 1;
    for (size_t i = MixCellKey(key) & mask;; i = (i + 1) & mask) {
        if (segmentTable_[i] == key) return false;
        if (segmentTable_[i] == kEmpty) {
            segmentTable_[i] = key;
            segmentSlotsSet_.push_back(static_cast<uint32_t>(i));
            return true;
        }
    }
}

void PathThinner::GrowLineTable() {
    std::vector<LineStretch> old(std::max<size_t>(1024, 2 * lineTable_.size()), LineStretch{kEmpty, 0, 0, 0, 0, 0});
    old.swap(lineTable_);
    lineSlotsSet_.clear();
    const size_t mask = lineTable_.size() - 1;
    for (const LineStretch& line : old) {
        if (line.key == kEmpty) continue;
        size_t i = MixCellKey(line.key) & mask;
        while (lineTable_[i].key != kEmpty) i = (i + 1) & mask;
        lineTable_[i] = line;
        lineSlotsSet_.push_back(static_cast<uint32_t>(i));
    }
}

// A kept segment is filed by its line's direction (in [0, pi), either way
// along it being the same line) and its offset across it from the grid's
// centre, in bins of alongKept_ pixels and of the direction that turns a line
// by that much at the grid's edge. A segment is weighed against the kept
// ones in the bins round its own: it lies along one when both its ends lie
// within alongKept_ of that one's line and at most half that beyond
// its ends; every point between them then does too. A line near a bin's
// edge may miss a kept one it lies along and is kept: only more is drawn.
bool PathThinner::AlongKept(float ax, float ay, float bx, float by) {
    const float cells = ThinCellsPerPixel;
    const float x0 = ax / cells - centreX_, y0 = ay / cells - centreY_;
    const float x1 = bx / cells - centreX_, y1 = by / cells - centreY_;
    float dx = x1 - x0, dy = y1 - y0;
    // Most segments a close frame offers are short: told by their squares,
    // a little below the bound, before the slower exact length.
    if (!(dx * dx + dy * dy >= 0.99f * kAlongMinPixels * kAlongMinPixels)) return false;
    const float length = std::hypot(dx, dy);
    if (!(length >= kAlongMinPixels)) return false;
    if (dy < 0 || (dy == 0 && dx < 0)) dx = -dx, dy = -dy;
    const float ux = dx / length, uy = dy / length;
    const float direction = std::atan2(dy, dx), offset = ux * y0 - uy * x0;
    const float pi = std::numbers::pi_v<float>, offsetBin = alongKept_, directionBin = directionBin_;
    const int64_t directions = directionBins_;
    const auto binOf = [](float v, float bin) { return static_cast<int64_t>(std::floor(v / bin)); };
    const auto keyOf = [](int64_t d, int64_t o) {
        return static_cast<uint64_t>(d) << 32 | (static_cast<uint64_t>(o) & 0xFFFFFFFFu);
    };
    const float slack = alongKept_ / 2;
    const auto along = [&](const LineStretch& k) {
        for (const auto& [x, y] : {std::pair{x0, y0}, std::pair{x1, y1}}) {
            const float at = k.ux * x + k.uy * y;
            if (!(std::fabs(k.ux * y - k.uy * x - k.offset) <= alongKept_ && at >= k.from - slack &&
                  at <= k.to + slack))
                return false;
        }
        return true;
    };
    if (2 * (lineSlotsSet_.size() + 1) > lineTable_.size()) GrowLineTable();
    const size_t mask = lineTable_.size() - 1;
    // Near either end of the directions the same line is filed by the
    // direction half a turn on, its offset turned round.
    struct Filed {
        float direction, offset;
    };
    Filed ways[2] = {{direction, offset}};
    int wayCount = 1;
    if (direction < directionBin)
        ways[wayCount++] = {direction + pi, -offset};
    else if (direction > pi - directionBin)
        ways[wayCount++] = {direction - pi, -offset};
    for (int w = 0; w < wayCount; ++w) {
        const int64_t d0 = binOf(ways[w].direction, directionBin), o0 = binOf(ways[w].offset, offsetBin);
        for (int64_t d = std::max<int64_t>(0, d0 - 1); d <= std::min(directions - 1, d0 + 1); ++d)
            for (int64_t o = o0 - 1; o <= o0 + 1; ++o) {
                const uint64_t key = keyOf(d, o);
                for (size_t i = MixCellKey(key) & mask; lineTable_[i].key != kEmpty; i = (i + 1) & mask)
                    if (lineTable_[i].key == key && along(lineTable_[i])) return true;
            }
    }
    const float a0 = ux * x0 + uy * y0, a1 = ux * x1 + uy * y1;
    const uint64_t key =
        keyOf(std::clamp<int64_t>(binOf(direction, directionBin), 0, directions - 1), binOf(offset, offsetBin));
    size_t i = MixCellKey(key) & mask;
    while (lineTable_[i].key != kEmpty) i = (i + 1) & mask;
    lineTable_[i] = {key, ux, uy, offset, std::min(a0, a1), std::max(a0, a1)};
    lineSlotsSet_.push_back(static_cast<uint32_t>(i));
    return false;
}

void PathThinner::AddPoints(const TVertex* vertices, const int32_t* indices, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const TVertex& v = vertices[indices ? indices[i] : i];
        const Screen s = Project(v.x, v.y, v.z);
        // Behind the near plane the GL clips a point whole.
        if (!(s.w >= nearW_)) continue;
        const float inverse = 1 / s.w;
        const int64_t cell = CellOf(s.x * inverse, s.y * inverse);
        if (cell >= 0 && FreshBit(cell)) kept_.push_back(v);
    }
}

void PathThinner::AddSegments(const TVertex* vertices, const int32_t* indices, int32_t count) {
    [[maybe_unused]] const DenormalsAsZero denormals;
    // The loop without the weighing is the one of every exact frame: it is
    // made apart, so that the weighing costs those frames nothing.
    if (alongKept_ > 0)
        AddSegmentsOf<true>(vertices, indices, count);
    else
        AddSegmentsOf<false>(vertices, indices, count);
}

WIDE_VECTOR_CLONES
void PathThinner::ProjectBatch(const TVertex* vertices, const int32_t* indices, int32_t first, int32_t segments) {
    Batch& b = batch_;
    for (int32_t s = 0; s < segments; ++s)
        for (int end = 0; end < 2; ++end) {
            const int32_t i = first + 2 * s + end;
            const TVertex& v = vertices[indices ? indices[i] : i];
            b.in[end][0][s] = v.x, b.in[end][1][s] = v.y, b.in[end][2][s] = v.z;
        }
    // Written without branches, each step as Project and AddSegment take
    // it, so that the compiler makes it a loop of vectors and each value
    // comes out as theirs would: what is kept does not depend on the route.
    const float hi[2] = {static_cast<float>(gridWidth_), static_cast<float>(gridHeight_)};
    const float far[2] = {16 * hi[0], 16 * hi[1]};
    const int32_t lastX = static_cast<int32_t>(gridWidth_ - 1), lastY = static_cast<int32_t>(gridHeight_ - 1);
    const int32_t width = static_cast<int32_t>(gridWidth_);
    const int32_t pixelsWide = static_cast<int32_t>(PixelsWide());
    const float nearW = nearW_;
    for (int32_t s = 0; s < segments; ++s) {
        const Screen a = Project(b.in[0][0][s], b.in[0][1][s], b.in[0][2][s]);
        const Screen z = Project(b.in[1][0][s], b.in[1][1][s], b.in[1][2][s]);
        b.ax[s] = a.x, b.ay[s] = a.y, b.aw[s] = a.w, b.bx[s] = z.x, b.by[s] = z.y, b.bw[s] = z.w;
        const float e0[2] = {a.x / a.w, a.y / a.w}, e1[2] = {z.x / z.w, z.y / z.w};
        const int aFront = a.w >= nearW, bFront = z.w >= nearW;
        // Both ends in front, where floats still place them to a small
        // part of a cell (not a number fails it too).
        const int plain = aFront & bFront & (std::fabs(e0[0]) < far[0]) & (std::fabs(e0[1]) < far[1]) &
                          (std::fabs(e1[0]) < far[0]) & (std::fabs(e1[1]) < far[1]);
        float t0, t1;
        const int inside = ClipToGrid(e0, e1, hi, t0, t1);
        const float dx = e1[0] - e0[0], dy = e1[1] - e0[1];
        // As std::clamp for the segments keyed here; the others' lanes, not
        // a number perhaps, come out as some cell too, never used.
        const auto clamped = [](float v, float top) { return !(v >= 0) ? 0.0f : (top < v ? top : v); };
        // The cells of the clipped ends, and the pixel of the middle.
        const auto cellXY = [&](float t, int32_t& x, int32_t& y) {
            x = static_cast<int32_t>(clamped(e0[0] + t * dx, hi[0] - 0.5f));
            y = static_cast<int32_t>(clamped(e0[1] + t * dy, hi[1] - 0.5f));
            x = x < lastX ? x : lastX, y = y < lastY ? y : lastY;
        };
        int32_t x0, y0, x1, y1, xm, ym;
        cellXY(t0, x0, y0), cellXY(t1, x1, y1), cellXY(0.5f, xm, ym);
        b.t0[s] = t0, b.t1[s] = t1;
        b.cell[0][s] = y0 * width + x0, b.cell[1][s] = y1 * width + x1;
        b.middle[s] = ym / ThinCellsPerPixel * pixelsWide + xm / ThinCellsPerPixel;
        b.length2[s] = dx * dx + dy * dy;
        b.shortOne[s] = (b.length2[s] <= ThinCellsPerPixel * ThinCellsPerPixel) & (t0 == 0) & (t1 == 1);
        const int beside = ((aFront | bFront) ^ 1) | (plain & (inside ^ 1));
        static_assert(kBeside == 0 && kKeyed == 1 && kWeighedAlone == 2);
        b.kind[s] = (beside ^ 1) * (2 - plain);
    }
}

template <bool kAlongKept>
void PathThinner::AddSegmentsOf(const TVertex* vertices, const int32_t* indices, int32_t count) {
    const float hi[2] = {static_cast<float>(gridWidth_), static_cast<float>(gridHeight_)};
    const Batch& b = batch_;
    for (int32_t first = 0; first + 1 < count; first += 2 * kBatch) {
        const int32_t segments = std::min<int32_t>(kBatch, (count - first) / 2);
        ProjectBatch(vertices, indices, first, segments);
        for (int32_t s = 0; s < segments; ++s) {
            if (b.kind[s] == kBeside) continue;
            const int32_t i = first + 2 * s;
            const TVertex& va = vertices[indices ? indices[i] : i];
            const TVertex& vb = vertices[indices ? indices[i + 1] : i + 1];
            const Screen sa{b.ax[s], b.ay[s], b.aw[s]}, sb{b.bx[s], b.by[s], b.bw[s]};
            if (b.kind[s] == kWeighedAlone) {
                AddSegment<kAlongKept>(va, vb, sa, sb, hi);
                continue;
            }
            if constexpr (kAlongKept) {
                if (b.shortOne[s] && sa.w <= farW_ && sb.w <= farW_) {
                    AddShortSegment(va, vb, b.length2[s], b.middle[s]);
                    continue;
                }
            }
            int64_t c0 = b.cell[0][s], c1 = b.cell[1][s];
            if (!directed_ && c1 < c0) std::swap(c0, c1);  // either direction looks the same
            if (!FreshSegment(static_cast<uint64_t>(c0) << 32 | static_cast<uint64_t>(c1))) continue;
            if constexpr (kAlongKept) {
                const float x0 = sa.x / sa.w, y0 = sa.y / sa.w, dx = sb.x / sb.w - x0, dy = sb.y / sb.w - y0;
                if (sa.w <= farW_ && sb.w <= farW_ &&
                    AlongKept(x0 + b.t0[s] * dx, y0 + b.t0[s] * dy, x0 + b.t1[s] * dx, y0 + b.t1[s] * dy))
                    continue;
            }
            kept_.push_back(va), kept_.push_back(vb);
        }
    }
}

void PathThinner::AddShortSegment(const TVertex& va, const TVertex& vb, float length2, int32_t middle) {
    // The GL draws nothing of a segment without length: its pixel stays
    // free for the next.
    if (length2 == 0 || !FreshBit(middle)) return;
    // A pixel long about its middle, so that it inks the pixel its middle
    // lies in, as the rest of its chain would have.
    const float cells = ThinCellsPerPixel, length = std::sqrt(length2) / cells;
    const float k = std::max(0.0f, 0.5f / length - 0.5f);
    const TVertex d{(vb.x - va.x) * k, (vb.y - va.y) * k, (vb.z - va.z) * k};
    kept_.push_back({va.x - d.x, va.y - d.y, va.z - d.z}), kept_.push_back({vb.x + d.x, vb.y + d.y, vb.z + d.z});
}

template <bool kAlongKept>
void PathThinner::AddSegment(const TVertex& va, const TVertex& vb, Screen a, Screen b, const float (&hi)[2]) {
    const bool aInFront = a.w >= nearW_, bInFront = b.w >= nearW_;
    if (!aInFront && !bInFront) return;  // wholly behind the camera
    // The part in front of the near plane.
    if (!aInFront || !bInFront) {
        Screen& behind = aInFront ? b : a;
        const Screen& front = aInFront ? a : b;
        const float t = (nearW_ - front.w) / (behind.w - front.w);
        behind = {front.x + t * (behind.x - front.x), front.y + t * (behind.y - front.y), nearW_};
    }
    const float e[2][2] = {{a.x / a.w, a.y / a.w}, {b.x / b.w, b.y / b.w}};
    // Clipped to the grid; a segment beyond it shows nothing.
    float t0, t1;
    if (!ClipToGrid(e[0], e[1], hi, t0, t1)) return;
    const float dx = e[1][0] - e[0][0], dy = e[1][1] - e[0][1];
    // An end clipped to the far edges lands on them, in their last cell.
    int64_t c0 = CellOf(std::clamp(e[0][0] + t0 * dx, 0.0f, hi[0] - 0.5f), std::clamp(e[0][1] + t0 * dy, 0.0f, hi[1] - 0.5f));
    int64_t c1 = CellOf(std::clamp(e[0][0] + t1 * dx, 0.0f, hi[0] - 0.5f), std::clamp(e[0][1] + t1 * dy, 0.0f, hi[1] - 0.5f));
    if (c0 < 0 || c1 < 0) {
        // Not a number: sent as it is.
        kept_.push_back(va), kept_.push_back(vb);
        return;
    }
    if (!directed_ && c1 < c0) std::swap(c0, c1);  // either direction looks the same
    const uint64_t key = static_cast<uint64_t>(c0) << 32 | static_cast<uint64_t>(c1);
    if (!FreshSegment(key)) return;
    // Weighed by its part in the grid, where the GL draws what is kept
    // (short of the far plane) and where the ends clipped still lie to
    // a pixel's fraction.
    if constexpr (kAlongKept) {
        const bool steady = std::fabs(e[0][0]) < 16 * hi[0] && std::fabs(e[0][1]) < 16 * hi[1] &&
                            std::fabs(e[1][0]) < 16 * hi[0] && std::fabs(e[1][1]) < 16 * hi[1];
        if (steady && a.w <= farW_ && b.w <= farW_ &&
            AlongKept(e[0][0] + t0 * dx, e[0][1] + t0 * dy, e[0][0] + t1 * dx, e[0][1] + t1 * dy))
            return;
    }
    kept_.push_back(va), kept_.push_back(vb);
}

}  // namespace tolvex
