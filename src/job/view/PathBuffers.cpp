#include "job/view/PathBuffers.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "base/runstate/LocalOffset.h"
#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "job/geometry/ArcDirection.h"
#include "job/geometry/Geometry4.h"
#include "job/view/PathLevels.h"
#include "base/MsgTable.h"
#include "base/runstate/MeasuredPosition.h"
#include "job/ViewState.h"

namespace tolvex {

TJobPaths JobPaths;

namespace {

// Bumped by every change of an array's contents, so that a picture of the
// paths kept by the view is known to be stale.
uint64_t Edition = 0;

// An arc is never cut into more chords than this, whatever the tolerance.
constexpr int kMaxArcChords = 100000;

struct GrowFailure {
    const char* line;
    int code;
    int msg;
};
constexpr GrowFailure kRapidFailure{"Err:OpenGL RFalloc", ErrRapidAlloc, 67};
constexpr GrowFailure kFeedFailure{"Err:OpenGL WFalloc", ErrFeedAlloc, 66};
constexpr GrowFailure kDoneFailure{"Err:OpenGL PDalloc", ErrDoneAlloc, 66};

size_t BlockSize() { return static_cast<size_t>(std::max<int32_t>(1, Glob.GLVBlockSize)); }

void Report(const char* line, int code, int msg) {
    Log.AddSysLog(line, code);
    ShowMsg(Msg(msg), MkError, MbOk);
}

// An array's first storage is this many vertices (or one block when that is
// smaller): a layer with a few moves takes a few kilobytes, not a block.
constexpr size_t kFirstLength = 1024;

// The length after `length`: doubled while below one block, then one block
// more each time, so a short path takes memory as it grows and a long one
// is not copied at every few vertices.
size_t NextLength(size_t length) {
    const size_t block = BlockSize();
    if (length < block) return std::min(block, std::max(kFirstLength, 2 * length));
    return (length / block + 1) * block;
}

// Sets both arrays to `length` elements, contents kept; false when the
// memory was not there.
bool Size(TPathArray& a, size_t length, const GrowFailure& failure) {
    try {
        // The length asked, and room beyond it: a block at a time, a path of
        // millions of moves would be copied whole once for every block.
        // A quarter more than the storage held costs little memory (a
        // vector's own growth would double it); without that much memory
        // the length alone is taken.
        if (length > a.Vtx.capacity()) {
            const size_t room = std::max(length, a.Vtx.capacity() + a.Vtx.capacity() / 4);
            try {
                a.Vtx.reserve(room);
                a.Idx.reserve(room);
            } catch (const std::bad_alloc&) {
                a.Vtx.reserve(length);
                a.Idx.reserve(length);
            }
        }
        a.Vtx.resize(length);
        a.Idx.resize(length);
    } catch (const std::bad_alloc&) {
        Report("Err:OpenGL mem", ErrPathMemory, 68);
        return false;
    }
    if (a.Idx.size() != length || a.Vtx.size() != length) {
        Report(failure.line, failure.code, failure.msg);
        return false;
    }
    a.Blocks = static_cast<int32_t>((length + BlockSize() - 1) / BlockSize());
    return true;
}

// A full array grows first. When the memory is not there the vertex is
// dropped and the arrays stay as they were. `levelId` above 0 offers the
// vertex to the coarser levels, as a point or as the end of a segment.
void Append(TPathArray& a, const TVertex& v, const GrowFailure& failure, uint32_t levelId = 0, bool point = false) {
    ++Edition;
    const size_t at = static_cast<size_t>(a.Count);
    if (at >= a.Vtx.size() && !Size(a, NextLength(a.Vtx.size()), failure)) return;
    a.Vtx[at] = v;
    a.Idx[at] = a.Count;
    ++a.Count;
    try {
        AddToChunkBox(a.Boxes, at, v);
    } catch (const std::bad_alloc&) {
        // Without its boxes the array is drawn whole.
        TChunkBoxes().swap(a.Boxes);
    }
    if (levelId == 0 || a.LevelsLost) return;
    a.LevelPoints = point;
    try {
        AddToPathLevels(a, a.Count - 1, point, levelId);
    } catch (const std::bad_alloc&) {
        for (TVertexPointer& l : a.Levels) TVertexPointer().swap(l);
        for (TChunkBoxes& b : a.LevelBoxes) TChunkBoxes().swap(b);
        a.LevelsLost = true;
    }
}

void Free(TPathArray& a) {
    ++Edition;
    TVertexPointer().swap(a.Vtx);
    Tindices().swap(a.Idx);
    for (TVertexPointer& l : a.Levels) TVertexPointer().swap(l);
    TChunkBoxes().swap(a.Boxes);
    for (TChunkBoxes& b : a.LevelBoxes) TChunkBoxes().swap(b);
    for (TLevelCells& c : a.LevelCells) c = TLevelCells{};
    a.LevelsLost = false;
    a.LevelPoints = false;
    a.Count = 0;
    a.Blocks = 1;
}

TVertex ToVertex(const AxisPos4& p) {
    return {static_cast<float>(p.X), static_cast<float>(p.Y), static_cast<float>(p.Z)};
}

TLayerPaths& Current() {
    // A program that never names a tool draws on layer 1, as its preview does.
    if (JobPaths.CurLayer == 0) PathsBeginLayer(1);
    return JobPaths.Layers[static_cast<size_t>(JobPaths.CurLayer)];
}

// The G52 shift is added where a vertex is stored, so the arrays hold where
// the machine runs the program relative to the work origin.
TVertex Shifted(const TVertex& p) {
    const AxisPos4& o = G52Offset;
    return {p.x + static_cast<float>(o.X), p.y + static_cast<float>(o.Y), p.z + static_cast<float>(o.Z)};
}

uint32_t LevelId(int kind) { return static_cast<uint32_t>(JobPaths.CurLayer * 2 + kind + 1); }
void AppendRapid(const TVertex& p) {
    TLayerPaths& l = Current();
    // Rapids are segments in every mode.
    Append(l.Rapid, Shifted(p), kRapidFailure, LevelId(0), false);
}
void AppendFeed(const TVertex& p) {
    TLayerPaths& l = Current();
    Append(l.Feed, Shifted(p), kFeedFailure, LevelId(1), ViewState.GLPathAsPoints != 0);
}

// Where the machine stands now, in the program's coordinates: the first move
// of a program is drawn from there.
TVertex MachineInProgram() {
    const AxisPos4& g = Glob.RefBodGlob;
    const AxisPos4& l = Glob.RefBodLoc;
    return ToVertex({CurPosMm.X - (g.X - l.X), CurPosMm.Y - (g.Y - l.Y), CurPosMm.Z - (g.Z - l.Z), 0});
}

bool SameXY(const TVertex& a, const TVertex& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

void AddToChunkBox(TChunkBoxes& boxes, size_t at, const TVertex& v) {
    const size_t chunk = at / PathChunkVertices;
    if (chunk >= boxes.size()) {
        boxes.push_back({v, v});
        return;
    }
    TChunkBox& b = boxes[chunk];
    b.lo = {std::min(b.lo.x, v.x), std::min(b.lo.y, v.y), std::min(b.lo.z, v.z)};
    b.hi = {std::max(b.hi.x, v.x), std::max(b.hi.y, v.y), std::max(b.hi.z, v.z)};
}

void PathsClear() {
    for (int layer : JobPaths.UsedLayers) {
        TLayerPaths& l = JobPaths.Layers[static_cast<size_t>(layer)];
        Free(l.Rapid);
        Free(l.Feed);
    }
    for (TLayerPaths& l : JobPaths.Layers) l.Rapid.Blocks = l.Feed.Blocks = 1;
    JobPaths.UsedLayers.clear();
    FreePathLevelTables();
    JobPaths.CurLayer = 0;
    JobPaths.PathStartPending = true;
    JobPaths.LastWasRapid = JobPaths.LastWasFeed = false;
}

void PathsBeginLayer(int layer) {
    if (layer < 1 || layer > LayerCount || layer == JobPaths.CurLayer) return;
    JobPaths.CurLayer = layer;
    // A layer begun before keeps its arrays and its place in the list.
    if (std::find(JobPaths.UsedLayers.begin(), JobPaths.UsedLayers.end(), layer) != JobPaths.UsedLayers.end())
        return;
    // Its arrays take memory with its first vertex.
    JobPaths.UsedLayers.push_back(layer);
}

void PathsSetPrevPoint(const AxisPos4& p) { JobPaths.PrevPoint = ToVertex(p); }
void PathsSetCurPoint(const AxisPos4& p) { JobPaths.CurPoint = ToVertex(p); }

// A rapid is drawn as the machine runs it: going down, across first at the
// old height; otherwise up first, then across. Each part is one segment.
void PathsAddRapid(const AxisPos4& to) {
    TJobPaths& s = JobPaths;
    if (s.PathStartPending) {
        s.PrevPoint = MachineInProgram();
        s.PrevLayer = s.CurLayer;
    }
    if (s.LastWasFeed || s.PrevLayer != s.CurLayer)
        s.PrevPoint = s.CurPoint;
    else
        s.CurPoint = s.PrevPoint;
    const TVertex p = s.PrevPoint;
    const TVertex t = ToVertex(to);
    const bool across = !SameXY(t, p);
    if (t.z < p.z && across) {
        const TVertex corner{t.x, t.y, p.z};
        AppendRapid(p), AppendRapid(corner), AppendRapid(corner), AppendRapid(t);
    } else if (t.z > p.z && across) {
        const TVertex corner{p.x, p.y, t.z};
        AppendRapid(p), AppendRapid(corner), AppendRapid(corner), AppendRapid(t);
    } else if (across || t.z != p.z) {
        AppendRapid(p), AppendRapid(t);
    }
    s.CurPoint = t;
    s.LastWasRapid = true;
    s.LastWasFeed = false;
    s.PathStartPending = false;
    s.PrevPoint = t;
    s.PrevLayer = s.CurLayer;
}

void PathsAddFeed(const AxisPos4& to) {
    TJobPaths& s = JobPaths;
    if (s.PathStartPending) {
        s.PrevPoint = MachineInProgram();
        s.PathStartPending = false;
    } else if (s.LastWasRapid) {
        s.PrevPoint = s.CurPoint;
    }
    s.LastWasRapid = false;
    if (!ViewState.GLPathAsPoints) AppendFeed(s.PrevPoint);
    s.CurPoint = ToVertex(to);
    AppendFeed(s.CurPoint);
    s.PrevPoint = s.CurPoint;
    s.LastWasFeed = true;
}

int ArcChordCount(long double r, long double sweep) {
    const long double tol = Glob.GLOSout;
    if (r <= tol) return 1;
    const long double c = (r - tol) / r;
    const long double chordAngle = 2 * std::atan(std::sqrt(1 - c * c) / c);
    if (!(chordAngle > 0)) return kMaxArcChords;
    const long double n = std::nearbyint(std::fabs(sweep / chordAngle) + 1);
    return n > kMaxArcChords ? kMaxArcChords : std::max(1, static_cast<int>(n));
}

void PathsAddArc(const AxisPos4& start, const AxisPos4& centre, const AxisPos4& end, bool clockwise) {
    TJobPaths& s = JobPaths;
    // The plane's own axes (u, v) and its linear axis w.
    auto axes = [](const AxisPos4& p) -> std::array<long double, 3> {
        switch (ActivePlane) {
            case 2: return {p.X, p.Z, p.Y};
            case 3: return {p.Y, p.Z, p.X};
            default: return {p.X, p.Y, p.Z};
        }
    };
    auto point = [](long double u, long double v, long double w) -> AxisPos4 {
        switch (ActivePlane) {
            case 2: return {u, w, v, 0};
            case 3: return {w, u, v, 0};
            default: return {u, v, w, 0};
        }
    };
    const auto a = axes(start), c = axes(centre), e = axes(end);
    const long double r = std::hypot(a[0] - c[0], a[1] - c[1]);
    const long double a0 = std::atan2(a[1] - c[1], a[0] - c[0]);
    const long double sweep = ArcSweep(start, end, centre, clockwise);
    const int n = ArcChordCount(r, sweep);
    const long double step = sweep / n;
    const long double linear = (e[2] - a[2]) / n;
    if (s.PathStartPending) {
        s.PrevPoint = ToVertex(start);
        s.PathStartPending = false;
    }
    // Each chord's end is the last one turned by the step: a product where
    // a sine and a cosine of their own cost most of an arc's chords. In
    // long doubles it strays from them by some 1e-19 a chord, far below
    // the floats the vertices are stored in.
    const long double stepCos = std::cos(step), stepSin = std::sin(step);
    long double cosAt = std::cos(a0), sinAt = std::sin(a0);
    for (int i = 1; i <= n; ++i) {
        const long double cosNext = cosAt * stepCos - sinAt * stepSin;
        sinAt = sinAt * stepCos + cosAt * stepSin, cosAt = cosNext;
        s.CurPoint = ToVertex(point(c[0] + r * cosAt, c[1] + r * sinAt, a[2] + i * linear));
        AppendFeed(s.PrevPoint);
        AppendFeed(s.CurPoint);
        s.PrevPoint = s.CurPoint;
    }
    s.LastWasRapid = false;
    s.LastWasFeed = true;
}

void GlClearDonePath() { Free(JobPaths.Done); }

void GlAddDonePoint(long double x, long double y, long double z) {
    Append(JobPaths.Done, ToVertex({x, y, z, 0}), kDoneFailure);
}

void GlSaveLayers() {
    for (int i = 1; i <= ToolLayerCount; ++i) JobPaths.LayerSaveArea[static_cast<size_t>(i)] = Glob.Layer[static_cast<size_t>(i)];
}

void GlRestoreLayers() {
    for (int i = 1; i <= ToolLayerCount; ++i) {
        const LayerRecord& saved = JobPaths.LayerSaveArea[static_cast<size_t>(i)];
        LayerRecord& l = Glob.Layer[static_cast<size_t>(i)];
        l.Name = saved.Name;
        l.Show = saved.Show;
        l.Color = saved.Color;
        l.Run = saved.Run;
    }
}

void ResetJobPaths() {
    PathsClear();
    GlClearDonePath();
    JobPaths = TJobPaths{};
}

size_t PathBufferBytes() {
    size_t bytes = 0;
    auto add = [&](const TPathArray& a) {
        bytes += a.Vtx.capacity() * sizeof(TVertex) + a.Idx.capacity() * sizeof(int32_t);
        for (const TVertexPointer& l : a.Levels) bytes += l.capacity() * sizeof(TVertex);
        bytes += a.Boxes.capacity() * sizeof(TChunkBox);
        for (const TChunkBoxes& b : a.LevelBoxes) bytes += b.capacity() * sizeof(TChunkBox);
        for (const TLevelCells& c : a.LevelCells)
            bytes += c.codes.capacity() * sizeof(uint64_t) + c.longs.capacity() * sizeof(int32_t) +
                     c.codeBoxes.capacity() * sizeof(TChunkBox);
    };
    for (const TLayerPaths& l : JobPaths.Layers) add(l.Rapid), add(l.Feed);
    add(JobPaths.Done);
    return bytes;
}

uint64_t PathsEdition() { return Edition; }

void PathsBuilt() {
    FreePathLevelTables();
    // Sorted now, while the program loads, so that the first frame of a
    // moving camera does not sort them. Only the feeds' levels of segments
    // are drawn by their cells: rapids keep their stippled lines.
    for (int layer : JobPaths.UsedLayers) {
        const TPathArray& feed = JobPaths.Layers[static_cast<size_t>(layer)].Feed;
        if (feed.LevelPoints || feed.LevelsLost) continue;
        for (int k = 0; k < PathLevelCount; ++k) LevelCellsOf(feed, k);
    }
}

int PickPathLevel(float pixelsPerMm, float maxPixels) {
    for (int k = 0; k < PathLevelCount; ++k)
        if (PathLevelCell[k] * pixelsPerMm <= maxPixels) return k;
    return PathLevelCount;
}

}  // namespace tolvex
