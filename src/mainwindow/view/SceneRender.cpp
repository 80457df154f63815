#include "mainwindow/view/SceneRender.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "base/AppState.h"
#include "config/AxisAType.h"
#include "config/Glob.h"
#include "job/program/LoadedJob.h"
#include "job/ViewMenuChecks.h"
#include "job/view/PathLevels.h"
#include "job/view/ViewPaths.h"
#include "job/ViewState.h"
#include "machine/MonitorHooks.h"
#include "machine/Positions.h"
#include "manual/RefPointDialog.h"
#include "tools/SpindleTool.h"
#include "mainwindow/view/OverlayFont.h"
#include "mainwindow/view/PathThinning.h"
#include "mainwindow/view/ViewCamera.h"
#include "mainwindow/view/ViewSymbols.h"

namespace tolvex {
namespace {

float F(long double v) { return static_cast<float>(v); }

void SetColour(GlCalls& gl, const GlRgb& c, long double alpha) { gl.Color(c[0], c[1], c[2], F(alpha)); }

// The four faces of a box (two horizontal, two at constant Y) as loops.
void BoxFaces(GlCalls& gl, const TVertex& a, const TVertex& b, bool maxZFirst) {
    const TVertex z1[4] = {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z}};
    const TVertex z2[4] = {{a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}};
    const TVertex y1[4] = {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, a.y, b.z}, {a.x, a.y, b.z}};
    const TVertex y2[4] = {{a.x, b.y, a.z}, {b.x, b.y, a.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}};
    gl.Draw(GlPrim::LineLoop, maxZFirst ? z2 : z1, 4);
    gl.Draw(GlPrim::LineLoop, maxZFirst ? z1 : z2, 4);
    gl.Draw(GlPrim::LineLoop, maxZFirst ? y1 : y2, 4);
    gl.Draw(GlPrim::LineLoop, maxZFirst ? y2 : y1, 4);
}

void TravelBox(GlCalls& gl, float lx, float ly, float lz) {
    const TGlob& g = Glob;
    SetColour(gl, GlColours.Back, 1);
    const TVertex table[4] = {{0, 0, lz}, {lx, 0, lz}, {lx, ly, lz}, {0, ly, lz}};
    // Opaque: unblended, it is the same picture, and a software GL fills
    // the table (seen from close, the whole picture) without reading it.
    gl.Blend(false);
    gl.Draw(GlPrim::Quads, table, 4);
    gl.Blend(true);
    if (!g.GLDrawLim3d) return;
    gl.LineWidth(F(g.GLLimWidth));
    SetColour(gl, GlColours.Lim, g.GLLimAlpha);
    // Faces at LZ, at 0, at y = 0, at y = LY.
    BoxFaces(gl, {0, 0, 0}, {lx, ly, lz}, true);
}

// Pixels per millimetre at the camera's target.
float PixelsPerMm(int viewHeight) {
    const float distance = std::max(std::fabs(ViewState.CamDist), 1.0f);
    return static_cast<float>(viewHeight) / 2 / static_cast<float>(std::tan(ViewFieldOfView / 2 * std::numbers::pi / 180)) /
           distance;
}

// The transform from the paths' coordinates to clip coordinates, built as
// the frame's GL calls build it, for leaving out the runs of an array that
// lie beyond the picture.
struct Matrix {
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    Matrix operator*(const Matrix& b) const {
        Matrix r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                r.m[i][j] = 0;
                for (int k = 0; k < 4; ++k) r.m[i][j] += m[i][k] * b.m[k][j];
            }
        return r;
    }
};

Matrix Translation(double x, double y, double z) {
    Matrix t;
    t.m[0][3] = x, t.m[1][3] = y, t.m[2][3] = z;
    return t;
}

// A turn about the X axis (axis 0) or the Z axis (axis 2), as glRotate makes it.
Matrix Rotation(double degrees, int axis) {
    const double a = degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    const int u = axis == 0 ? 1 : 0, v = axis == 0 ? 2 : 1;
    Matrix r;
    r.m[u][u] = c, r.m[u][v] = -s, r.m[v][u] = s, r.m[v][v] = c;
    return r;
}

Matrix Projection(int width, int height) {
    const double top = ViewNear * std::tan(ViewFieldOfView / 2 * std::numbers::pi / 180);
    const double right = top * width / std::max(height, 1);
    Matrix p;
    p.m[0][0] = ViewNear / right;
    p.m[1][1] = ViewNear / top;
    p.m[2][2] = -(ViewFar + ViewNear) / (ViewFar - ViewNear);
    p.m[2][3] = -2 * ViewFar * ViewNear / (ViewFar - ViewNear);
    p.m[3][2] = -1;
    p.m[3][3] = 0;
    return p;
}

struct PathView {
    float pixelsPerMm = 0;
    bool cull = false;  // with the clip transform below
    Matrix clip;
    int width = 0, height = 0;
    PathRoute route = PathRoute::Culled;
    // Thinned to what the screen shows (with `cull` only): not for the
    // passes that only make the key or set the state.
    bool thin = false;
    // Pixels within which a solid line along one kept is left out; 0: as
    // the route has it.
    float alongKept = 0;
    // The layer's colour is opaque (alpha 1 or more, which the GL takes
    // as 1).
    bool opaque = false;
};

// The vertices of a piece the thinned path is sent in: large enough that a
// piece's set-up in the GL costs little against its pixels, small enough
// that a frame of a dense path is sent in several.
constexpr size_t PathPieceVertices = 4096;

// One for the frames of every view: the frames are drawn one at a time, and
// it keeps its memory from one to the next.
PathThinner& Thinner() {
    static PathThinner thinner;
    return thinner;
}

ScreenProjection Screen(const PathView& view) {
    ScreenProjection p;
    for (int j = 0; j < 4; ++j) p.x[j] = view.clip.m[0][j], p.y[j] = view.clip.m[1][j], p.w[j] = view.clip.m[3][j];
    p.width = view.width, p.height = view.height;
    p.nearW = ViewNear;
    p.farW = ViewFar;
    return p;
}

// The sides of the picture widened by a margin, and the near plane, as
// planes in the paths' coordinates: a point lies beyond one where its
// plane is above 0.
struct ViewSides {
    double plane[5][4];
};

ViewSides SidesOf(const PathView& view, float margin) {
    const double mx = 1 + 2.0 * margin / view.width, my = 1 + 2.0 * margin / view.height;
    const auto& m = view.clip.m;
    ViewSides s;
    for (int j = 0; j < 4; ++j) {
        s.plane[0][j] = m[0][j] - mx * m[3][j];
        s.plane[1][j] = -m[0][j] - mx * m[3][j];
        s.plane[2][j] = m[1][j] - my * m[3][j];
        s.plane[3][j] = -m[1][j] - my * m[3][j];
        s.plane[4][j] = -m[3][j];
    }
    s.plane[4][3] += ViewNear;
    return s;
}

// False when the box lies wholly beyond one side of the picture, or behind
// the near plane. Only the corner nearest each plane is weighed: a frame
// weighs every run of a large path, so the test costs a few products, not
// the eight corners projected.
bool BoxInView(const ViewSides& sides, const TChunkBox& b) {
    const double lo[3] = {b.lo.x, b.lo.y, b.lo.z}, hi[3] = {b.hi.x, b.hi.y, b.hi.z};
    for (const auto& a : sides.plane) {
        double least = a[3];
        for (int k = 0; k < 3; ++k) least += a[k] * (a[k] >= 0 ? lo[k] : hi[k]);
        if (least > 0) return false;
    }
    return true;
}

// Draws the first `count` vertices of an array (by `indices` when given) in
// one call per stretch of runs in view, or, thinned, the stretches' vertices
// the screen shows in one call. `directed`: the lines are stippled, so a
// line drawn the other way does not look the same.
void DrawRuns(GlCalls& gl, GlPrim prim, const TVertex* vertices, const int32_t* indices, int32_t count,
              const TChunkBoxes& boxes, const PathView& view, float size, bool directed) {
    const size_t runs = (static_cast<size_t>(count) + PathChunkVertices - 1) / PathChunkVertices;
    if (!view.cull || boxes.size() != runs) {
        gl.DrawArray(prim, vertices, indices, count);
        return;
    }
    const ViewSides sides = SidesOf(view, size + 2);
    PathThinner* thinner = view.thin && (prim == GlPrim::Points || prim == GlPrim::Lines) ? &Thinner() : nullptr;
    if (thinner)
        thinner->Begin(Screen(view), size / 2 + 1, directed,
                       view.alongKept > 0                 ? view.alongKept
                       : view.route == PathRoute::Moving ? AlongKeptPixelsMoving
                                                         : AlongKeptPixelsStanding);
    // What the thinner kept goes out in pieces: a GL that rasterises on
    // threads of its own (a software one) draws one piece while the next
    // is thinned and set up. The order, and so the picture, stays.
    auto sendKept = [&](size_t atLeast) {
        if (thinner->Kept().empty() || thinner->Kept().size() < atLeast) return;
        gl.DrawArray(prim, thinner->Kept().data(), nullptr, static_cast<int32_t>(thinner->Kept().size()));
        thinner->ClearKept();
    };
    // Each box is weighed once: the run after a stretch lies beyond.
    for (size_t r = 0; r < runs; ++r) {
        if (!BoxInView(sides, boxes[r])) continue;
        const size_t first = r;
        while (r + 1 < runs && BoxInView(sides, boxes[r + 1])) ++r;
        const size_t end = ++r;
        if (!thinner) {
            const int32_t from = static_cast<int32_t>(first) * PathChunkVertices;
            const int32_t to = std::min<int32_t>(count, static_cast<int32_t>(end) * PathChunkVertices);
            gl.DrawArray(prim, indices ? vertices : vertices + from, indices ? indices + from : nullptr, to - from);
            continue;
        }
        for (size_t run = first; run < end; ++run) {
            const int32_t from = static_cast<int32_t>(run) * PathChunkVertices;
            const int32_t to = std::min<int32_t>(count, from + PathChunkVertices);
            const TVertex* v = indices ? vertices : vertices + from;
            const int32_t* idx = indices ? indices + from : nullptr;
            if (prim == GlPrim::Points)
                thinner->AddPoints(v, idx, to - from);
            else
                thinner->AddSegments(v, idx, to - from);
            sendKept(PathPieceVertices);
        }
    }
    if (thinner) sendKept(1);
}

// The vertices of the runs of an array (or a level) that reach into the
// picture: what thinning it for a frame has to weigh.
size_t VerticesInView(const TChunkBoxes& boxes, size_t count, const ViewSides& sides) {
    size_t n = 0;
    for (size_t r = 0; r < boxes.size() && r * PathChunkVertices < count; ++r)
        if (BoxInView(sides, boxes[r])) n += std::min<size_t>(PathChunkVertices, count - r * PathChunkVertices);
    return n;
}

// The level a frame draws an array at. While the operator turns the camera
// a level with more than MovingFrameVertices in the picture gives way to
// the finest coarser one that holds at most MovingCellVertices there
// (else the coarsest): the picture
// coarsens for as long as the camera moves, and the frame keeps the
// mouse's pace whatever the program's length.
struct FrameLevelPick {
    int level = PathLevelCount;
    bool coarsened = false;  // coarser than the frame's scale asks for
};

FrameLevelPick FrameLevel(const TPathArray& a, GlPrim prim, const PathView& view, float size) {
    if (a.LevelsLost) return {};
    const int exact = PickPathLevel(view.pixelsPerMm, 0.5f * std::max(size, 1.0f));
    // Points cost the thinning a cell's look-up each, a few million a
    // frame: only lines coarsen, and only into levels of segments.
    const bool points = prim == GlPrim::Points || a.LevelPoints;
    if (view.route != PathRoute::Moving || !view.cull || points) return {exact, false};
    const ViewSides sides = SidesOf(view, size + 2);
    auto inView = [&](int level) {
        const bool whole = level == PathLevelCount;
        const TChunkBoxes& boxes = whole ? a.Boxes : a.LevelBoxes[static_cast<size_t>(level)];
        const size_t count = whole ? static_cast<size_t>(a.Count) : a.Levels[static_cast<size_t>(level)].size();
        return count <= MovingFrameVertices ? count : VerticesInView(boxes, count, sides);
    };
    if (exact == 0 || inView(exact) <= MovingFrameVertices) return {exact, false};
    int level = exact - 1;
    for (; level > 0; --level)
        if (inView(level) <= MovingCellVertices) break;
    return {level, true};
}

// The squares of a coarsened level's short moves found by one frame.
std::vector<TVertex>& CoarseCells() {
    static std::vector<TVertex> cells;
    return cells;
}

// What a level drawn on a grid of its cells doubled `doublings` times
// draws beside its short moves' squares: its long moves, one of those whose
// ends lie in the same two squares (the others lie within a square of it,
// as coarse as the squares), and the squares of the long moves short at
// the grid that no short move fills. It follows from the level and the
// grid alone, not from the camera: the frames of a camera that turns or
// pans make it once, and weigh only what of it reaches into the picture.
struct CoarseLongs {
    const TPathArray* array = nullptr;
    int level = -1, doublings = -1;
    uint64_t edition = 0;
    size_t levelSize = 0;
    std::vector<TVertex> lines;
    TChunkBoxes lineBoxes;
    std::vector<uint64_t> lateSquares;
};

// One for each array drawn coarse, kept while the paths stand.
std::vector<CoarseLongs>& CoarseLongsKept() {
    static std::vector<CoarseLongs> kept;
    return kept;
}

void MakeCoarseLongs(CoarseLongs& c, const TPathArray& a, int level, int doublings) {
    const TVertexPointer& v = a.Levels[static_cast<size_t>(level)];
    const TLevelCells& sorted = LevelCellsOf(a, level);
    const float cell = PathLevelCell[level] * static_cast<float>(1 << doublings);
    const float inverse = 1 / PathLevelCell[level];
    const int shift = 3 * doublings;
    // A move shorter than two squares lies within the squares about its
    // middle: that square stands for it.
    const float shortMove = 4 * cell * cell;
    // Every vertex and middle of a level drawn coarse lies within the
    // codes' reach (TLevelCells::usable).
    auto squareOf = [&](const TVertex& t) {
        uint64_t code = 0;
        LevelCellCodeOf(t, inverse, code);
        return code >> shift;
    };
    // The pairs of squares seen, by a hash of both (0: an empty slot).
    size_t slots = 1024;
    while (slots < 2 * sorted.longs.size()) slots *= 2;
    std::vector<uint64_t> seen(slots, 0);
    auto fresh = [&](uint64_t pair) {
        for (size_t at = pair & (slots - 1);; at = (at + 1) & (slots - 1)) {
            if (seen[at] == pair) return false;
            if (seen[at] == 0) {
                seen[at] = pair;
                return true;
            }
        }
    };
    for (const int32_t first : sorted.longs) {
        const TVertex& p = v[static_cast<size_t>(first)];
        const TVertex& q = v[static_cast<size_t>(first) + 1];
        const float dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
        if (doublings > 0 && dx * dx + dy * dy + dz * dz < shortMove) {
            c.lateSquares.push_back(squareOf({(p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2}));
            continue;
        }
        const uint64_t sp = squareOf(p), sq = squareOf(q);
        const uint64_t pair = MixCellKey(MixCellKey(std::min(sp, sq)) ^ std::max(sp, sq)) | 1;
        if (!fresh(pair)) continue;
        c.lines.push_back(p), c.lines.push_back(q);
        AddToChunkBox(c.lineBoxes, c.lines.size() - 2, p);
        AddToChunkBox(c.lineBoxes, c.lines.size() - 1, q);
    }
    // Of the squares the long moves add, those the short ones did not.
    std::sort(c.lateSquares.begin(), c.lateSquares.end());
    c.lateSquares.erase(std::unique(c.lateSquares.begin(), c.lateSquares.end()), c.lateSquares.end());
    std::erase_if(c.lateSquares, [&](uint64_t square) {
        const auto in = std::lower_bound(sorted.codes.begin(), sorted.codes.end(), square << shift);
        return in != sorted.codes.end() && (*in >> shift) == square;
    });
}

const CoarseLongs& CoarseLongsOf(const TPathArray& a, int level, int doublings) {
    std::vector<CoarseLongs>& kept = CoarseLongsKept();
    const uint64_t edition = PathsEdition();
    // Made for paths that changed since: none of them stands.
    if (!kept.empty() && kept.front().edition != edition) kept.clear();
    auto it = std::find_if(kept.begin(), kept.end(), [&](const CoarseLongs& c) { return c.array == &a; });
    const size_t levelSize = a.Levels[static_cast<size_t>(level)].size();
    if (it != kept.end() && it->level == level && it->doublings == doublings && it->levelSize == levelSize) return *it;
    if (it == kept.end()) it = kept.emplace(kept.end());
    *it = CoarseLongs{&a, level, doublings, edition, levelSize, {}, {}, {}};
    MakeCoarseLongs(*it, a, level, doublings);
    return *it;
}

// A level coarser than the frame's scale, while the camera moves. A short
// segment of it stands for every move the level left out about it: drawn
// as itself, a dense cell would show as a speck and a pocket of short arcs
// as scattered dashes, so the square of a grid that its middle lies in is
// drawn whole, a point of the square's size at its centre. The grid's
// squares are the level's cells, doubled until they span MovingCellPixels:
// a GL draws each point at a cost, and a picture of smaller ones would
// take it longer than the mouse's pace. The picture then keeps the regions
// the path covers, coarser by a square. The level's cells sorted once
// (LevelCellsOf) give the squares: each is drawn once, so the GL fills
// the picture's pixels once, not once for every pass of a trochoidal
// pocket's loops over them, and a translucent square looks the same
// wherever it stands. Its long moves are drawn as lines, as coarse as the
// squares (CoarseLongs).
void DrawCoarseLevel(GlCalls& gl, const TPathArray& a, int level, const PathView& view, float size) {
    const TVertexPointer& v = a.Levels[static_cast<size_t>(level)];
    const TLevelCells& sorted = LevelCellsOf(a, level);
    if (!sorted.usable) {
        // Beyond the codes' reach (some 260 m from the origin at the finest
        // level): the level as its lines.
        DrawRuns(gl, GlPrim::Lines, v.data(), nullptr, static_cast<int32_t>(v.size()),
                 a.LevelBoxes[static_cast<size_t>(level)], view, size, false);
        return;
    }
    float cell = PathLevelCell[level];
    int doublings = 0;
    while (cell * view.pixelsPerMm < MovingCellPixels && doublings < LevelCellMostDoublings) cell *= 2, ++doublings;
    const int shift = 3 * doublings;
    const float bias = static_cast<float>(LevelCellBias >> doublings);
    std::vector<TVertex>& cells = CoarseCells();
    cells.clear();
    const float side = std::max(size, cell * view.pixelsPerMm);
    // A square whose centre lies beyond the picture by more than half its
    // side shows nothing.
    const ViewSides squareSides = SidesOf(view, side / 2 + 2);
    auto addCell = [&](uint64_t square) {
        uint32_t i[3];
        LevelCellIndices(square, i);
        const TVertex centre{(static_cast<float>(i[0]) - bias + 0.5f) * cell,
                             (static_cast<float>(i[1]) - bias + 0.5f) * cell,
                             (static_cast<float>(i[2]) - bias + 0.5f) * cell};
        if (BoxInView(squareSides, {centre, centre})) cells.push_back(centre);
    };
    const ViewSides sides = SidesOf(view, size + cell * view.pixelsPerMm + 2);
    // The cells of one square lie next to each other in the sorted codes.
    uint64_t last = ~uint64_t{0};
    for (size_t r = 0; r < sorted.codeBoxes.size(); ++r) {
        if (!BoxInView(sides, sorted.codeBoxes[r])) continue;
        const size_t end = std::min(sorted.codes.size(), (r + 1) * PathChunkVertices);
        for (size_t j = r * PathChunkVertices; j < end; ++j) {
            const uint64_t square = sorted.codes[j] >> shift;
            if (square == last) continue;
            last = square;
            addCell(square);
        }
    }
    const CoarseLongs& longs = CoarseLongsOf(a, level, doublings);
    for (const uint64_t square : longs.lateSquares) addCell(square);
    // The picture is coarser by a square already: lines within half a
    // square of one kept are left out too, so a dense pocket's rows cost
    // the GL once a square.
    PathView lines = view;
    lines.alongKept = std::max(AlongKeptPixelsMoving, cell * view.pixelsPerMm / 2);
    if (!longs.lines.empty())
        DrawRuns(gl, GlPrim::Lines, longs.lines.data(), nullptr, static_cast<int32_t>(longs.lines.size()),
                 longs.lineBoxes, lines, size, false);
    if (!cells.empty()) {
        gl.PointSize(side);
        // Plain squares, as the cells are: a software GL weighs each pixel
        // of a smoothed point for its coverage, and seen from close these
        // squares cover most of the picture, which took it longer than
        // the mouse's pace. The standing frame's points stay smoothed.
        gl.PointSmooth(false);
        // An opaque square is the same picture unblended, and a software
        // GL fills it without reading what lies under it; a translucent
        // one is blended as the lines are.
        if (view.opaque) gl.Blend(false);
        // Each square once already, and none beyond the picture: sent as
        // they are, in pieces a GL on threads of its own draws while the
        // next is sent.
        for (size_t i = 0; i < cells.size(); i += PathPieceVertices)
            gl.DrawArray(GlPrim::Points, cells.data() + i, nullptr,
                         static_cast<int32_t>(std::min(PathPieceVertices, cells.size() - i)));
        gl.PointSmooth(true);
        if (view.opaque) gl.Blend(true);
        // Back to the size the feeds were begun with: a frame that puts its
        // picture back finds the state a drawn one leaves.
        gl.PointSize(static_cast<float>(3 * Glob.GLWorkFeedWidth));
    }
}

void DrawPath(GlCalls& gl, GlPrim prim, const TPathArray& a, const PathView& view, float size, bool directed = false) {
    if (view.route == PathRoute::Whole) {
        gl.DrawArray(prim, a.Vtx.data(), a.Idx.data(), a.Count);
        return;
    }
    const FrameLevelPick pick = FrameLevel(a, prim, view, size);
    const int level = pick.level;
    if (level == PathLevelCount) {
        DrawRuns(gl, prim, a.Vtx.data(), a.Idx.data(), a.Count, a.Boxes, view, size, directed);
        return;
    }
    // Stippled rapids keep their lines: few, and their direction shows.
    if (pick.coarsened && !directed && view.thin) {
        DrawCoarseLevel(gl, a, level, view, size);
        return;
    }
    // A level is drawn as what it holds, whatever mode the view is in now.
    const TVertexPointer& kept = a.Levels[static_cast<size_t>(level)];
    DrawRuns(gl, a.LevelPoints ? GlPrim::Points : GlPrim::Lines, kept.data(), nullptr, static_cast<int32_t>(kept.size()),
             a.LevelBoxes[static_cast<size_t>(level)], view, size, directed);
}

// A path of points, each a smoothed disc of `size` pixels in the standing
// frame. While the camera moves they are drawn as plain squares of that
// size, as the coarse squares of a path of lines are, and unblended where
// the layer's colour is opaque: a software GL weighs each pixel of a
// smoothed point for its coverage, which took a frame of the fitted
// pocket's some 9,000 points twice as long as the squares, beyond the
// mouse's pace. A square's corners lie a pixel beyond its disc.
void DrawPoints(GlCalls& gl, const TPathArray& a, const PathView& view, float size) {
    if (view.route != PathRoute::Moving) {
        DrawPath(gl, GlPrim::Points, a, view, size);
        return;
    }
    gl.PointSmooth(false);
    if (view.opaque) gl.Blend(false);
    DrawPath(gl, GlPrim::Points, a, view, size);
    gl.PointSmooth(true);
    if (view.opaque) gl.Blend(true);
}

void Paths(GlCalls& gl, const PathView& view) {
    if (PathsBeingBuilt()) return;
    const TGlob& g = Glob;
    if (ViewMenuChecks.PrejezdyMNU) {
        for (int layer : JobPaths.UsedLayers) {
            const LayerRecord& rec = g.Layer[static_cast<size_t>(layer)];
            const TPathArray& a = JobPaths.Layers[static_cast<size_t>(layer)].Rapid;
            if (!rec.Show || a.Count == 0) continue;
            gl.LineWidth(F(g.GLRapidFeedWidth));
            gl.LineStipple(3, 0x2B67);
            SetColour(gl, GlColour(rec.Color), g.GLRapidFeedAlpha);
            DrawPath(gl, GlPrim::Lines, a, view, F(g.GLRapidFeedWidth), true);
            gl.LineStipple(0, 0);
        }
    }
    const int spindleLayer = std::abs(SpindleTool.AktTool);
    for (int layer : JobPaths.UsedLayers) {
        const LayerRecord& rec = g.Layer[static_cast<size_t>(layer)];
        const TPathArray& a = JobPaths.Layers[static_cast<size_t>(layer)].Feed;
        if (!rec.Show || a.Count == 0) continue;
        const bool spindle = layer == spindleLayer;
        gl.LineWidth(F(spindle ? g.GLAktToolWidth : g.GLWorkFeedWidth));
        const long double alpha = spindle ? g.GLAktToolAlpha : g.GLWorkFeedAlpha;
        SetColour(gl, GlColour(rec.Color), alpha);
        gl.PointSize(F(3 * g.GLWorkFeedWidth));
        PathView shown = view;
        shown.opaque = alpha >= 1;
        if (ViewState.GLPathAsPoints)
            DrawPoints(gl, a, shown, F(3 * g.GLWorkFeedWidth));
        else
            DrawPath(gl, GlPrim::Lines, a, shown, F(spindle ? g.GLAktToolWidth : g.GLWorkFeedWidth));
    }
}

TVertex V(const AxisPos4& p) { return {F(p.X), F(p.Y), F(p.Z)}; }

void Put(GlCalls& gl, const TVertex& at, const SymbolBitmap& s, float originX, float originY) {
    gl.Bitmap(at.x, at.y, at.z, s.width, s.height, originX, originY, s.bits.data());
}
void Put(GlCalls& gl, const TVertex& at, const SymbolBitmap& s) { Put(gl, at, s, s.originX, s.originY); }

// No command of the program picks another work offset than the table's
// first, so G54 is the one in force and drawn opaque.
constexpr int kActiveWorkOffset = 0;

// The reference point alone, or every work offset of the mode that is set.
void WorkOffsets(GlCalls& gl) {
    const TGlob& g = Glob;
    const GlRgb& c = GlColours.Symb;
    if (g.RefoffsetsUse == 0) {
        gl.Color(c[0], c[1], c[2], 1);
        Put(gl, V(g.RefBodGlob), ReferencePointSymbol());
        return;
    }
    const bool all = g.RefoffsetsUse == 2;
    for (int k = 0; k < WorkOffsetCount; k += all ? 1 : 10) {
        const AxisPos4& p = g.RefBodG[static_cast<size_t>(k)].Pos;
        if (p.X == 0 && p.Y == 0 && p.Z == 0) continue;
        gl.Color(c[0], c[1], c[2], k == kActiveWorkOffset ? 1 : 0.5f);
        Put(gl, V(p), WorkOffsetSymbol(k, all));
    }
}

// Each magazine place's change position with the number of its tool.
void ToolChangePositions(GlCalls& gl) {
    const TGlob& g = Glob;
    const GlRgb& c = GlColours.TcPos;
    gl.Color(c[0], c[1], c[2], 1);
    for (int p = 1; p <= g.MaxToolPos && p <= MagazineSize; ++p) {
        const TVertex t = V(g.RVymenaNastroje.PosTool[static_cast<size_t>(p)]);
        Put(gl, t, ToolChangeSymbol());
        const int tool = std::abs(g.RVymenaNastroje.ToolsInMag[static_cast<size_t>(p)]) % 100;
        if (tool > 9) {
            Put(gl, t, DigitSymbol(tool / 10), -16, 4);
            Put(gl, t, DigitSymbol(tool % 10), -24, 4);
        } else {
            Put(gl, t, DigitSymbol(tool), -16, 4);
        }
    }
}

void Symbols(GlCalls& gl) {
    if (ViewMenuChecks.SymbolsMNU) {
        const GlRgb& c = GlColours.Symb;
        gl.Color(c[0], c[1], c[2], 1);
        Put(gl, {0, 0, 0}, MachineOriginSymbol());
        WorkOffsets(gl);
        if (UiMode == UiRefPointDialog) {
            gl.Color(c[0], c[1], c[2], 1);
            Put(gl, V(RefMarkerPoint()), MeasuringPointSymbol());
        }
    }
    if (ViewMenuChecks.TCPosMNU) ToolChangePositions(gl);
}

void ToolMarker(GlCalls& gl) {
    const TGlob& g = Glob;
    const float corr = F(SpindleTool.ToolLengthCorr);
    const GlRgb& c = GlColours.Pos;
    gl.PointSize(F(g.GLPosPointSize));
    gl.LineWidth(F(g.GLPosPointSize));
    gl.Color(c[0], c[1], c[2], 1);
    const TVertex tip{F(CurPosMm.X), F(CurPosMm.Y), F(CurPosMm.Z) - corr};
    if (g.GLPosType == 0) {
        gl.Draw(GlPrim::Points, &tip, 1);
        if (AxisATypeInUse() == AxisAKnife) {
            // The knife's blade: where the fourth axis turns it.
            const long double a = CurPosMm.A * std::numbers::pi_v<long double> / 180;
            gl.LineWidth(F(g.GLPosPointSize / 2));
            const TVertex blade[2] = {tip, {F(CurPosMm.X + 5 * std::cos(a)), F(CurPosMm.Y + 5 * std::sin(a)), tip.z}};
            gl.Draw(GlPrim::Lines, blade, 2);
        }
    } else if (g.GLPosType == 1) {
        const TVertex m = SpindleTool.AktTool != 0 ? tip : V(CurPosMm);
        const TVertex cross[6] = {{m.x - 5, m.y, m.z}, {m.x + 5, m.y, m.z}, {m.x, m.y - 5, m.z},
                                  {m.x, m.y + 5, m.z}, {m.x, m.y, m.z - 5}, {m.x, m.y, m.z + 5}};
        gl.Draw(GlPrim::Lines, cross, 6);
    }
    if (g.GLDrawBufferPos) {
        gl.Color(0, 1, 0, 0.8f);
        const TVertex p = V(CmdPosMm);
        gl.Draw(GlPrim::Points, &p, 1);
    }
    if (g.GLDrawScalePos) {
        gl.Color(1, 0, 0, 0.8f);
        const TVertex p = V(ScalePosMm);
        gl.Draw(GlPrim::Points, &p, 1);
    }
}

// The frame up to the paths: clear, camera, rotation centre, table and
// travel box, and the paths in the program's place (the shift stays on).
void Underlay(GlCalls& gl, const PathView& view, const TVertex& shift) {
    const TGlob& g = Glob;
    // Set before the clear, so that the picture does not depend on what the
    // frame before left set: a frame kept from the context's first one
    // would keep its clear colour.
    gl.ClearColor(GlColours.OutLim[0], GlColours.OutLim[1], GlColours.OutLim[2], 0);
    gl.Clear();
    gl.LoadIdentity();
    gl.Translate(0, 0, ViewState.CamDist);
    gl.Rotate(F(-ViewState.ViewRotB), 1, 0, 0);
    gl.Rotate(F(-ViewState.ViewRotA), 0, 0, 1);
    if (ViewMenuChecks.ToolCam3dMnu)
        gl.Translate(F(-CurPosMm.X), F(-CurPosMm.Y), F(-CurPosMm.Z + SpindleTool.ToolLengthCorr));
    else
        gl.Translate(ViewState.PanX, ViewState.PanY, ViewState.PanZ);
    // The rotation centre.
    gl.PointSize(10);
    gl.Color(1, 0, 1, 1);
    const TVertex centre{-ViewState.PanX, -ViewState.PanY, -ViewState.PanZ};
    gl.Draw(GlPrim::Points, &centre, 1);
    TravelBox(gl, F(g.Limit[0][0]), F(g.Limit[0][1]), F(g.Limit[0][2]));
    gl.Translate(shift.x, shift.y, shift.z);
    Paths(gl, view);
}

// A hash of every call and argument a frame's part makes: two frames with
// the same key draw the same picture. Arrays count by their place and
// length; what changes in them changes the paths' edition.
class CallKey final : public GlCalls {
public:
    uint64_t value = 14695981039346656037ull;
    template <class T>
    void Mix(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) value = (value ^ b[i]) * 1099511628211ull;
    }
    void Tag(char c) { Mix(c); }
    void ClearColor(float r, float g, float b, float a) override { Tag('c'), Mix(r), Mix(g), Mix(b), Mix(a); }
    void Clear() override { Tag('C'); }
    void LoadIdentity() override { Tag('I'); }
    void Translate(float x, float y, float z) override { Tag('T'), Mix(x), Mix(y), Mix(z); }
    void Rotate(float d, float x, float y, float z) override { Tag('R'), Mix(d), Mix(x), Mix(y), Mix(z); }
    void Color(float r, float g, float b, float a) override { Tag('k'), Mix(r), Mix(g), Mix(b), Mix(a); }
    void LineWidth(float w) override { Tag('w'), Mix(w); }
    void PointSize(float s) override { Tag('p'), Mix(s); }
    void PointSmooth(bool on) override { Tag('m'), Mix(on); }
    void Blend(bool on) override { Tag('x'), Mix(on); }
    void LineStipple(int factor, uint16_t pattern) override { Tag('s'), Mix(factor), Mix(pattern); }
    void Draw(GlPrim prim, const TVertex* v, int count) override {
        Tag('D'), Mix(prim), Mix(count);
        Bytes(v, sizeof(TVertex) * static_cast<size_t>(std::max(count, 0)));
    }
    void DrawArray(GlPrim prim, const TVertex* v, const int32_t* idx, int count) override {
        Tag('A'), Mix(prim), Mix(v), Mix(idx), Mix(count);
    }
    void Bitmap(float x, float y, float z, int w, int h, float ox, float oy, const uint8_t* bits) override {
        Tag('B'), Mix(x), Mix(y), Mix(z), Mix(w), Mix(h), Mix(ox), Mix(oy), Mix(bits);
    }
    void BeginOverlay(int width, int height) override { Tag('O'), Mix(width), Mix(height); }
    void EndOverlay() override { Tag('E'); }
    void OverlayBitmap(float x, float y, int w, int h, float ox, float oy, const uint8_t* bits) override {
        Tag('b'), Mix(x), Mix(y), Mix(w), Mix(h), Mix(ox), Mix(oy), Mix(bits);
    }
};

// Passes on what sets the GL's state and nothing that draws: over a picture
// put back, the rest of the frame finds the matrix and state it would have
// found after drawing it.
class StateOnly final : public ForwardingGlCalls {
public:
    using ForwardingGlCalls::ForwardingGlCalls;
    void Clear() override {}
    void Draw(GlPrim, const TVertex*, int) override {}
    void DrawArray(GlPrim, const TVertex*, const int32_t*, int) override {}
    void Bitmap(float, float, float, int, int, float, float, const uint8_t*) override {}
    void OverlayBitmap(float, float, int, int, float, float, const uint8_t*) override {}
    void KeepPicture(uint64_t) override {}
    bool RestorePicture(uint64_t) override { return false; }
};

}  // namespace

void GlDrawText(GlCalls& gl, bool setup, const std::string& text, float x, float y, int width, int height) {
    if (setup) gl.BeginOverlay(width, height);
    float at = x + GlyphAdvance;
    for (const Glyph* g : TextGlyphs(text)) {
        gl.OverlayBitmap(at, y, GlyphWidth, GlyphHeight, GlyphWidth, GlyphHeight, g->data());
        at += GlyphAdvance;
    }
    if (setup) gl.EndOverlay();
}

void RenderScene(GlCalls& gl, int viewHeight, int viewWidth, PathRoute route) {
    const TGlob& g = Glob;
    PathView view;
    view.pixelsPerMm = PixelsPerMm(viewHeight);
    view.route = route;
    view.cull = viewWidth > 0 && viewHeight > 0;
    view.width = viewWidth;
    view.height = viewHeight;
    Matrix model = Translation(0, 0, ViewState.CamDist) * Rotation(-ViewState.ViewRotB, 0) * Rotation(-ViewState.ViewRotA, 2);
    if (ViewMenuChecks.ToolCam3dMnu)
        model = model * Translation(F(-CurPosMm.X), F(-CurPosMm.Y), F(-CurPosMm.Z + SpindleTool.ToolLengthCorr));
    else
        model = model * Translation(ViewState.PanX, ViewState.PanY, ViewState.PanZ);
    // The program's coordinates are drawn where the machine runs them.
    const TVertex shift{F(g.RefBodGlob.X - g.RefBodLoc.X), F(g.RefBodGlob.Y - g.RefBodLoc.Y),
                        F(g.RefBodGlob.Z - g.RefBodLoc.Z)};
    if (view.cull) view.clip = Projection(viewWidth, viewHeight) * model * Translation(shift.x, shift.y, shift.z);

    // The key holds the viewport too: the projection and the copy's size
    // follow it, though no call of the underlay names it.
    CallKey key;
    key.Mix(viewWidth), key.Mix(viewHeight), key.Mix(PathsEdition());
    // A moving camera's coarser picture never stands for the exact one.
    key.Mix(route);
    Underlay(key, view, shift);
    if (gl.RestorePicture(key.value)) {
        StateOnly state(gl);
        Underlay(state, view, shift);
    } else {
        PathView drawn = view;
        drawn.thin = view.cull && route != PathRoute::Whole;
        Underlay(gl, drawn, shift);
        gl.KeepPicture(key.value);
    }

    if (g.GLDrawMinMax) {
        gl.LineWidth(F(g.GLMinMaxWidth));
        SetColour(gl, GlColours.MinMax, g.GLMinMaxAlpha);
        BoxFaces(gl, V(LoadedJob.ExtentsMcsMin), V(LoadedJob.ExtentsMcsMax), false);
    }
    gl.Translate(-shift.x, -shift.y, -shift.z);

    const TPathArray& done = JobPaths.Done;
    if (g.GLDrawPathDone && done.Count > 0) {
        gl.LineWidth(F(g.GLPathDoneWidth));
        SetColour(gl, GlColours.Pos, g.GLPathDoneAlpha);
        gl.DrawArray(GlPrim::LineStrip, done.Vtx.data(), done.Idx.data(), done.Count);
    }
    Symbols(gl);
    ToolMarker(gl);
    if (LoadedJob.LocalRefSet) {
        const GlRgb& c = GlColours.Symb;
        gl.Color(c[0], c[1], c[2], 1);
        const SymbolBitmap& w = WorkOriginSymbol();
        gl.Bitmap(shift.x, shift.y, shift.z, w.width, w.height, w.originX, w.originY, w.bits.data());
    }
}

}  // namespace tolvex
