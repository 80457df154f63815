#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "config/Glob.h"
#include "base/AxisTypes.h"

namespace tolvex {

// The job view's toolpath: flat per-layer vertex and index arrays that grow
// as the path does, by doubling up to one block of "GLVBlockSize" vertices
// and by whole blocks beyond, drawn by one indexed call per
// layer and kind. Index k always holds k. Every array stays consistent
// (count, length, contents) after each single append, because a view frame
// may be drawn between two appends while a loader lets messages through.
struct TVertex {
    float x = 0, y = 0, z = 0;
};
using TVertexPointer = std::vector<TVertex>;
using Tindices = std::vector<int32_t>;

// Coarser views of an array for the view's frame: level k keeps one
// primitive (a point, or a segment by both ends) per cell of
// PathLevelCell[k] mm, so a whole program in view draws what shows at its
// pixel size instead of every move on top of its neighbours.
constexpr int PathLevelCount = 3;
constexpr float PathLevelCell[PathLevelCount] = {4.0f, 1.0f, 0.25f};

// The box around each run of PathChunkVertices vertices of an array (and of
// each level), so that a frame sends only the runs that reach into the
// picture. Even, so that a segment's two ends share a run. Short: a run of
// a dense pocket then holds a few of its rows, and a frame from close
// thins only the rows near its picture, at a fraction of a byte a segment.
constexpr int32_t PathChunkVertices = 256;
struct TChunkBox {
    TVertex lo, hi;
};
using TChunkBoxes = std::vector<TChunkBox>;

// Widens the box of the run that vertex `at` belongs to, begun by its first
// vertex.
void AddToChunkBox(TChunkBoxes& boxes, size_t at, const TVertex& v);

// A level of segments sorted for the frames of a moving camera, which draw
// its short moves as the squares of a grid about their middles and its
// long ones as lines (SceneRender.h): the cells of the short moves'
// middles, at the level's cell, each once and in Morton order, so that
// the cells of one square of a grid doubled d times lie next to each
// other and a run of them in a small box; and the long moves (at least
// two cells) by the index of their first vertex in the level. A frame
// then weighs the cells in its picture once each, not every move of the
// level over and over.
struct TLevelCells {
    std::vector<uint64_t> codes;  // LevelCellCode of each cell
    TChunkBoxes codeBoxes;        // of the cells' centres, per PathChunkVertices codes
    std::vector<int32_t> longs;
    size_t levelSize = SIZE_MAX;  // of the level they were sorted from
    bool usable = false;          // false: a point of the level lies beyond the codes' reach, or memory ran out
};

struct TPathArray {
    TVertexPointer Vtx;
    Tindices Idx;
    int32_t Count = 0;
    int32_t Blocks = 1;  // blocks the arrays' length reaches into
    // Copies of the kept vertices, so a level draws from its own small array.
    std::array<TVertexPointer, PathLevelCount> Levels{};
    TChunkBoxes Boxes;                                 // of Vtx up to Count
    std::array<TChunkBoxes, PathLevelCount> LevelBoxes{};
    bool LevelsLost = false;  // memory ran out for a level: draw the whole array
    bool LevelPoints = false; // the levels hold points, not segments (feeds in points mode)
    // Of each level of segments, made when the building ends (PathsBuilt)
    // or by the first frame that asks (LevelCellsOf): they follow from the
    // level alone.
    mutable std::array<TLevelCells, PathLevelCount> LevelCells{};
};

struct TLayerPaths {
    TPathArray Rapid;  // vertex pairs: separate segments
    TPathArray Feed;   // vertex pairs, or end points in points mode
};

struct TJobPaths {
    std::array<TLayerPaths, LayerCount + 1> Layers{};  // 1..68
    TPathArray Done;                                   // executed path, machine coordinates
    std::vector<int> UsedLayers;                       // in the order begun, no repeats
    int CurLayer = 0;
    // Builder state, in the program's own coordinates.
    TVertex PrevPoint, CurPoint;
    int PrevLayer = 0;
    bool PathStartPending = true;
    bool LastWasRapid = false;
    bool LastWasFeed = false;
    std::array<LayerRecord, ToolLayerCount + 1> LayerSaveArea{};  // 1..64
};

extern TJobPaths JobPaths;

// Log codes of the path arrays.
constexpr int ErrRapidAlloc = 4001;
constexpr int ErrFeedAlloc = 4002;
constexpr int ErrDoneAlloc = 4003;
constexpr int ErrPathMemory = 4004;

// The builders; `to` is the NC interpreter's current position (NcCurPos).
void PathsClear();
void PathsBeginLayer(int layer);
void PathsSetPrevPoint(const AxisPos4& p);
void PathsSetCurPoint(const AxisPos4& p);
void PathsAddRapid(const AxisPos4& to);
void PathsAddFeed(const AxisPos4& to);
// `clockwise` is the sense in the active plane's own axes (ArcTurnsClockwise).
void PathsAddArc(const AxisPos4& start, const AxisPos4& centre, const AxisPos4& end, bool clockwise);

// The number of chords an arc of radius r sweeping `sweep` radians is drawn
// with: each chord's sagitta within "GLOSout".
int ArcChordCount(long double r, long double sweep);

void GlClearDonePath();
void GlAddDonePoint(long double x, long double y, long double z);

// The operator's layer settings (1..64) kept over a rebuild.
void GlSaveLayers();
void GlRestoreLayers();

// Frees every array and resets the builder (program end, test isolation).
void ResetJobPaths();

// Bytes held by all path arrays (vertex and index storage, levels included).
size_t PathBufferBytes();

// Changes with every change of the arrays' contents (never goes back).
uint64_t PathsEdition();

// The building of a program ended: the memory that found repeated cells goes.
void PathsBuilt();

// The coarsest level whose cell spans at most maxPixels at pixelsPerMm, or
// PathLevelCount for the whole arrays.
int PickPathLevel(float pixelsPerMm, float maxPixels);

}  // namespace tolvex
