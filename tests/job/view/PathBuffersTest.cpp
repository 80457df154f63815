/*
 * Checks how tool moves become the vertex arrays a path is drawn from. PathsBeginLayer picks the
 * layer, then rapids, feeds and arcs add from-to vertex pairs to that layer's Rapid or Feed array,
 * which grows in blocks and carries an index list beside its vertices. The same moves are thinned
 * into coarser levels, and after PathsBuilt a level can be asked for its sorted cells. Settings,
 * machine position and paths are globals shared by the tests, so the fixture sets up the drawing
 * settings and clears the paths before a test adds its moves.
 */
#include "base/runstate/LocalOffset.h"
#include "job/view/PathBuffers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <array>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "config/Glob.h"
#include "job/geometry/Geometry4.h"
#include "job/view/PathLevels.h"
#include "machine/Positions.h"
#include "job/ViewState.h"

namespace tolvex {
namespace {

using Segments = std::vector<std::string>;

std::string Text(const TVertex& v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g,%g,%g)", v.x, v.y, v.z);
    return buf;
}

// The arrays of a kind as "from-to" segments.
Segments SegmentsOf(const TPathArray& a, int from = 0) {
    // The bound is Count, not Vtx.size(), because the vector is padded to whole blocks. An even
    // `from` keeps the pairs whole, and a last vertex without a partner is left out.
    Segments out;
    for (int i = from; i + 1 < a.Count; i += 2)
        out.push_back(Text(a.Vtx[static_cast<size_t>(i)]) + "-" + Text(a.Vtx[static_cast<size_t>(i + 1)]));
    return out;
}

// Globals outlive a test, so SetUp writes the block size, arc tolerance, points mode and plane
// anew and empties the paths. A test may therefore change those settings without putting them
// back.
class PathBuffers : public testing::Test {
protected:
    void SetUp() override {
        Glob.GLVBlockSize = 4;  // small blocks, so growing is exercised
        Glob.GLOSout = 0.01L;
        ViewState.GLPathAsPoints = 0;
        ActivePlane = 1;
        PathsClear();
    }
    void TearDown() override { ActivePlane = 1; }
    // Gives a reference into the global JobPaths, so counts read through it follow later moves.
    // The layer number is the index itself, with no shift by one.
    static TLayerPaths& L(int layer) { return JobPaths.Layers[static_cast<size_t>(layer)]; }
};

TEST_F(PathBuffers, FirstRapidStartsWhereTheMachineStandsInWorkCoordinates) {
    // Work coordinates are the machine position less the reference: 110 - 100 = 10, 20 - 0 = 20
    // and -5 - (-10) = 5. The first rapid has no earlier move to start from, so it starts there.
    CurPosMm = {110, 20, -5, 0};
    Glob.RefBodGlob = {100, 0, -10, 0};
    PathsBeginLayer(1);
    PathsAddRapid({0, 0, 8, 0});  // rises and moves: two segments
    EXPECT_EQ(SegmentsOf(L(1).Rapid), (Segments{"(10,20,5)-(10,20,8)", "(10,20,8)-(0,0,8)"}));
}

TEST_F(PathBuffers, RapidsAreDogLegsDownAcrossFirstUpVerticalFirst) {
    PathsBeginLayer(2);
    PathsAddRapid({0, 0, 5, 0});
    // Where the first rapid starts depends on the machine position left in the globals, so its
    // segments are skipped and the comparison begins at the known point (0,0,5).
    const int before = L(2).Rapid.Count;
    // Going down, the tool crosses at the old height 5 and then plunges to -2. Going up, it first
    // retracts to 5 and then crosses, so the horizontal part runs at the higher of the two heights
    // both times.
    PathsAddRapid({10, 0, -2, 0});
    PathsAddRapid({0, 0, 5, 0});
    EXPECT_EQ(SegmentsOf(L(2).Rapid, before), (Segments{"(0,0,5)-(10,0,5)", "(10,0,5)-(10,0,-2)",
                                                        "(10,0,-2)-(10,0,5)", "(10,0,5)-(0,0,5)"}));
}

TEST_F(PathBuffers, RapidAfterAFeedThatRisesAndMovesKeepsItsHorizontalPart) {
    PathsBeginLayer(1);
    PathsAddRapid({0, 0, 0, 0});
    PathsAddFeed({5, 0, -1, 0});
    const int before = L(1).Rapid.Count;
    // The start must be the feed's end (5,0,-1), not the last rapid's. The move changes height and
    // place at once, so it takes two segments, the vertical one first.
    PathsAddRapid({20, 10, 5, 0});
    EXPECT_EQ(SegmentsOf(L(1).Rapid, before), (Segments{"(5,0,-1)-(5,0,5)", "(5,0,5)-(20,10,5)"}));
}

TEST_F(PathBuffers, PlainRapidsAddOneSegmentAndAStandstillNone) {
    PathsBeginLayer(1);
    PathsAddRapid({0, 0, 5, 0});
    // A new layer does not reset the tool's position: layer 3 starts its first rapid at (0,0,5),
    // where layer 1 ended, and being purely vertical it needs one segment.
    PathsBeginLayer(3);
    PathsAddRapid({0, 0, 1, 0});  // straight down right after the layer change
    EXPECT_EQ(SegmentsOf(L(3).Rapid), (Segments{"(0,0,5)-(0,0,1)"}));
    // The target equals the current position, so nothing is added and Count stays at 2.
    PathsAddRapid({0, 0, 1, 0});
    EXPECT_EQ(L(3).Rapid.Count, 2) << "every rapid adds whole segments";
    PathsAddRapid({4, 0, 1, 0});
    EXPECT_EQ(SegmentsOf(L(3).Rapid).back(), "(0,0,1)-(4,0,1)");
}

TEST_F(PathBuffers, FeedsAreSegmentsOrEndPointsInPointsMode) {
    PathsBeginLayer(1);
    PathsAddRapid({0, 0, 0, 0});
    PathsAddFeed({1, 0, 0, 0});
    PathsAddFeed({1, 1, 0, 0});
    EXPECT_EQ(SegmentsOf(L(1).Feed), (Segments{"(0,0,0)-(1,0,0)", "(1,0,0)-(1,1,0)"}));
    // In points mode a feed stores its end point alone. The two segments before it hold four
    // vertices, so this one makes five and lands at index 4.
    ViewState.GLPathAsPoints = 1;
    PathsAddFeed({2, 1, 0, 0});
    EXPECT_EQ(L(1).Feed.Count, 5);
    EXPECT_EQ(Text(L(1).Feed.Vtx[4]), "(2,1,0)");
}

TEST_F(PathBuffers, G52OffsetShiftsTheStoredVertices) {
    // The offset is added to both ends as they are stored: (0,0,0) becomes (1,2,3) and (1,0,0)
    // becomes (2,2,3).
    G52Offset = {1, 2, 3, 0};
    PathsBeginLayer(1);
    PathsAddRapid({0, 0, 0, 0});
    PathsAddFeed({1, 0, 0, 0});
    EXPECT_EQ(SegmentsOf(L(1).Feed), (Segments{"(1,2,3)-(2,2,3)"}));
}

// Chords by radius and sweep: the sagitta of each within the tolerance.
TEST_F(PathBuffers, ArcChordCounts) {
    const long double pi = std::numbers::pi_v<long double>;
    // A chord spanning angle s on radius r leaves the circle by r(1 - cos(s/2)). With 19 chords s
    // is about 0.0827 rad, which gives about 0.0085 mm, inside the 0.01 tolerance.
    EXPECT_EQ(ArcChordCount(10, pi / 2), 19);
    // A single chord over the half circle strays by the whole radius, 0.01, which just meets the
    // tolerance. In the next case one chord for a full turn strays by the diameter, again 0.01.
    EXPECT_EQ(ArcChordCount(0.01L, pi), 1);
    EXPECT_EQ(ArcChordCount(0.005L, 2 * pi), 1);
    Glob.GLOSout = 0;  // no tolerance at all is bounded, not endless
    EXPECT_GT(ArcChordCount(10, pi), 1000);
    EXPECT_LE(ArcChordCount(10, pi), 100000);
}

TEST_F(PathBuffers, QuarterArcIsChordsOnTheCircle) {
    PathsBeginLayer(1);
    PathsAddRapid({10, 0, 0, 0});
    // The arguments are start, centre, end and direction. Radius 10 over a quarter turn takes 19
    // chords, hence 38 vertices, while z falls from 0 to -1 along the way.
    PathsAddArc({10, 0, 0, 0}, {0, 0, 0, 0}, {0, 10, -1, 0}, false);
    const TPathArray& f = L(1).Feed;
    ASSERT_EQ(f.Count, 38);
    for (int i = 0; i < f.Count; ++i) {
        const TVertex& v = f.Vtx[static_cast<size_t>(i)];
        EXPECT_NEAR(std::hypot(v.x, v.y), 10, 1e-4);
        EXPECT_GE(v.x, -1e-4);
        EXPECT_GE(v.y, -1e-4);
        // The index list must number the vertices in order, which also shows that the two arrays
        // were filled in step.
        EXPECT_EQ(f.Idx[static_cast<size_t>(i)], i);
    }
    EXPECT_NEAR(f.Vtx[37].z, -1, 1e-6) << "the helix reaches its end height";
    // The radius is 0.005 and the sweep a half turn, so one chord is within tolerance and adds two
    // vertices to the 38.
    PathsAddArc({0, 10, -1, 0}, {0, 10.005L, -1, 0}, {0, 10.01L, -1, 0}, true);
    EXPECT_EQ(f.Count, 40) << "a tiny arc is one chord";
}

// An arc cut into the most chords there are, on a large circle off the
// origin: each chord's end lies where its angle puts it, to the float the
// vertex holds, the last at the arc's end.
TEST_F(PathBuffers, AnArcOfTheMostChordsEndsWhereItsAnglesPutIt) {
    Glob.GLOSout = 0;
    const long double pi = std::numbers::pi_v<long double>, r = 900, cx = 1000, cy = -700;
    PathsBeginLayer(1);
    PathsAddRapid({cx + r, cy, 0, 0});
    // The end lies 1e-9 above the centre's height, which shortens the half turn by about 1e-12
    // rad. That is far below what a float near 1900 can show, so the expected angles may use pi
    // itself.
    PathsAddArc({cx + r, cy, 0, 0}, {cx, cy, 0, 0}, {cx - r, cy + 1e-9L, 0, 0}, false);
    const TPathArray& f = L(1).Feed;
    const int n = f.Count / 2;
    ASSERT_EQ(n, 100000);
    const long double step = pi / n;
    for (int i = 1; i <= n; i += (i < n - 10 ? 997 : 1)) {
        // Chord i, counted from 1, ends at index 2i - 1: chord 1 at vertex 1 and chord 100000 at
        // vertex 199999.
        const TVertex& v = f.Vtx[static_cast<size_t>(2 * i - 1)];
        const long double angle = i * step;
        // Exact equality is meant here: an error gathered over up to 100,000 steps would show as a
        // different float, so the angle has to stay accurate along the whole arc.
        EXPECT_EQ(v.x, static_cast<float>(cx + r * std::cos(angle))) << i;
        EXPECT_NEAR(v.y, static_cast<float>(cy + r * std::sin(angle)), 1e-4f) << i;
    }
    EXPECT_NEAR(f.Vtx[static_cast<size_t>(f.Count - 1)].x, static_cast<float>(cx - r), 1e-4f);
}

TEST_F(PathBuffers, FullCircleIsWholeInEitherDirection) {
    for (bool clockwise : {true, false}) {
        PathsClear();
        PathsBeginLayer(1);
        PathsAddRapid({5, 0, 0, 0});
        // Start and end coincide, so the sweep works out as zero unless it is taken as a whole
        // turn. Reaching the left, top and bottom of the circle proves the full turn, as the start
        // already covers the right.
        PathsAddArc({5, 0, 0, 0}, {0, 0, 0, 0}, {5, 0, 0, 0}, clockwise);
        const TPathArray& f = L(1).Feed;
        ASSERT_GT(f.Count, 20);
        bool left = false, above = false, below = false;
        for (int i = 0; i < f.Count; ++i) {
            const TVertex& v = f.Vtx[static_cast<size_t>(i)];
            left = left || v.x < -4.99f;
            above = above || v.y > 4.99f;
            below = below || v.y < -4.99f;
        }
        EXPECT_TRUE(left && above && below) << clockwise;
        EXPECT_NEAR(f.Vtx[static_cast<size_t>(f.Count - 1)].x, 5, 1e-4);
        // The first chord turns the arc's way.
        EXPECT_EQ(f.Vtx[1].y < 0, clockwise);
    }
}

TEST_F(PathBuffers, ArcInXZKeepsYAndTurnsInXZ) {
    // Plane 2 turns the arc in X and Z about (5, 0) with radius 5, and Y must stay at 3. TearDown
    // sets the plane back to 1.
    ActivePlane = 2;
    PathsBeginLayer(1);
    PathsAddRapid({0, 3, 0, 0});
    PathsAddArc({0, 3, 0, 0}, {5, 3, 0, 0}, {10, 3, 0, 0}, true);
    const TPathArray& f = L(1).Feed;
    ASSERT_GT(f.Count, 2);
    for (int i = 0; i < f.Count; ++i) {
        EXPECT_FLOAT_EQ(f.Vtx[static_cast<size_t>(i)].y, 3);
        EXPECT_NEAR(std::hypot(f.Vtx[static_cast<size_t>(i)].x - 5, f.Vtx[static_cast<size_t>(i)].z), 5, 1e-4);
    }
}

TEST_F(PathBuffers, ArraysGrowByBlocksAndStayConsistent) {
    PathsBeginLayer(1);
    PathsAddRapid({0, 0, 0, 0});
    for (int i = 1; i <= 9; ++i) PathsAddFeed({static_cast<long double>(i), 0, 0, 0});
    const TPathArray& f = L(1).Feed;
    EXPECT_EQ(f.Count, 18);
    // Nine feeds give 18 vertices, and blocks of 4 round that up to 5 blocks, or 20 slots. Count
    // tells how many of them are in use.
    EXPECT_EQ(f.Blocks, 5);
    EXPECT_EQ(f.Vtx.size(), 20u);
    EXPECT_EQ(f.Idx.size(), 20u);
    for (int i = 0; i < f.Count; ++i) EXPECT_EQ(f.Idx[static_cast<size_t>(i)], i);
}

TEST_F(PathBuffers, ArraysTakeMemoryAsThePathGrows) {
    // A vertex holds three floats, so a single block of 600,000 would take over 7 MB by itself.
    // The 4 MiB bound leaves each of the 64 layers 64 KiB, which fails if a layer reserves a block
    // up front.
    Glob.GLVBlockSize = 600000;
    // One move for each of 64 tools: a few kilobytes a layer, not a block.
    for (int layer = 1; layer <= 64; ++layer) {
        PathsBeginLayer(layer);
        PathsAddRapid({0, 0, 5, 0});
        PathsAddFeed({1, 0, 0, 0});
    }
    EXPECT_LT(PathBufferBytes(), size_t{4} << 20);
    // Beyond one block the arrays grow by whole blocks and keep every move.
    PathsClear();
    Glob.GLVBlockSize = 5000;
    PathsBeginLayer(1);
    PathsAddRapid({0, 0, 0, 0});
    for (int i = 1; i <= 6000; ++i) PathsAddFeed({static_cast<long double>(i), 0, 0, 0});
    const TPathArray& f = L(1).Feed;
    ASSERT_EQ(f.Count, 12000);
    // 12,000 vertices do not fit in two blocks of 5000, so the length is three blocks, 15,000.
    EXPECT_EQ(f.Vtx.size(), 15000u);
    EXPECT_EQ(f.Blocks, 3);
    EXPECT_EQ(Text(f.Vtx[11999]), "(6000,0,0)");
    for (int i = 0; i < f.Count; ++i) ASSERT_EQ(f.Idx[static_cast<size_t>(i)], i);
}

// A path of many blocks is not copied whole for every block it grows by:
// its storage takes room for a quarter more each time, while the arrays'
// length stays whole blocks.
TEST_F(PathBuffers, ALongPathIsCopiedAFewTimesNotOnceABlock) {
    Glob.GLVBlockSize = 4;
    PathsBeginLayer(1);
    PathsAddRapid({0, 0, 0, 0});
    const TPathArray& f = L(1).Feed;
    int copies = 0;
    const TVertex* storage = nullptr;
    for (int i = 1; i <= 20000; ++i) {
        PathsAddFeed({static_cast<long double>(i), 0, 0, 0});
        // A changed data pointer means the vector moved its storage and copied its vertices. The
        // first allocation counts too, since the pointer starts as null.
        if (f.Vtx.data() != storage) ++copies, storage = f.Vtx.data();
        ASSERT_EQ(f.Vtx.size() % 4, 0u);
        ASSERT_EQ(f.Vtx.size(), static_cast<size_t>(f.Blocks) * 4);
    }
    ASSERT_EQ(f.Count, 40000);
    // Growing by a quarter, the storage needs some tens of moves to reach 40,000 vertices, whereas
    // a copy for each added block would make about 10,000.
    EXPECT_LT(copies, 100) << "10,000 blocks";
    EXPECT_LE(f.Vtx.capacity(), f.Vtx.size() * 5 / 4 + 4);
    EXPECT_EQ(Text(f.Vtx[39999]), "(20000,0,0)");
    for (int i = 0; i < f.Count; ++i) ASSERT_EQ(f.Idx[static_cast<size_t>(i)], i);
}

TEST_F(PathBuffers, ALayerBegunAgainKeepsItsArraysAndItsPlace) {
    PathsBeginLayer(5);
    PathsAddRapid({0, 0, 0, 0});
    for (int i = 1; i <= 6; ++i) PathsAddFeed({static_cast<long double>(i), 0, 0, 0});
    PathsBeginLayer(7);
    PathsAddFeed({0, 5, 0, 0});
    PathsBeginLayer(5);
    PathsAddFeed({9, 9, 0, 0});
    // The list keeps the order of first use, and going back to layer 5 does not enter it twice.
    // Six feeds and the late one give the 14 vertices checked below.
    EXPECT_EQ(JobPaths.UsedLayers, (std::vector<int>{5, 7}));
    const TPathArray& f = L(5).Feed;
    EXPECT_EQ(f.Count, 14);
    EXPECT_EQ(SegmentsOf(f).front(), "(0,0,0)-(1,0,0)");
    EXPECT_EQ(Text(f.Vtx[13]), "(9,9,0)");
    EXPECT_GE(f.Vtx.size(), static_cast<size_t>(f.Count));
}

TEST_F(PathBuffers, ClearingEmptiesEveryLayerAndRestartsTheBuilder) {
    PathsBeginLayer(2);
    PathsAddRapid({1, 1, 1, 0});
    PathsAddFeed({2, 1, 1, 0});
    PathsClear();
    EXPECT_TRUE(JobPaths.UsedLayers.empty());
    EXPECT_EQ(JobPaths.CurLayer, 0);
    EXPECT_EQ(L(2).Feed.Count, 0);
    EXPECT_TRUE(L(2).Feed.Vtx.empty());
    // With the start pending again, the next rapid takes its start from the machine position
    // instead of the point where the cleared path ended.
    EXPECT_TRUE(JobPaths.PathStartPending);
    // A program without a tool word draws on layer 1.
    PathsAddRapid({0, 0, 3, 0});
    EXPECT_EQ(JobPaths.UsedLayers, (std::vector<int>{1}));
}

TEST_F(PathBuffers, DonePathAppendsAndClears) {
    for (int i = 0; i < 6; ++i) GlAddDonePoint(i, 2 * i, -i);
    EXPECT_EQ(JobPaths.Done.Count, 6);
    EXPECT_EQ(Text(JobPaths.Done.Vtx[5]), "(5,10,-5)");
    EXPECT_EQ(JobPaths.Done.Idx[5], 5);
    GlClearDonePath();
    EXPECT_EQ(JobPaths.Done.Count, 0);
    // Adding after a clear begins again at index 0, so the count is 1 and not 7.
    GlAddDonePoint(1, 1, 1);
    EXPECT_EQ(JobPaths.Done.Count, 1);
}

TEST_F(PathBuffers, LayerSettingsSurviveARebuild) {
    Glob.Layer[3] = LayerRecord{"T3", 1, 0x00FF00, 1};
    GlSaveLayers();
    // Overwriting the layer between saving and restoring shows that the values checked below come
    // from the saved copy.
    Glob.Layer[3] = LayerRecord{"x", 0, 0, 0};
    GlRestoreLayers();
    EXPECT_EQ(Glob.Layer[3].Name, "T3");
    EXPECT_EQ(Glob.Layer[3].Show, 1);
    EXPECT_EQ(Glob.Layer[3].Color, 0x00FF00);
    EXPECT_EQ(Glob.Layer[3].Run, 1);
}

}  // namespace
}  // namespace tolvex

namespace tolvex {
namespace {

// Takes over the fixture's SetUp unchanged, so these tests also start with blocks of 4, segment
// mode and empty paths.
class PathLevels : public PathBuffers {};

TEST_F(PathLevels, RepeatedSegmentsInTheSameCellsAreKeptOncePerLevel) {
    PathsBeginLayer(1);
    PathsAddRapid({0, 0, 0, 0});
    // Ten passes over a 10 mm line, each 0.3 mm beside the last.
    for (int pass = 0; pass < 10; ++pass) {
        // On the first pass this feed goes nowhere, yet it is stored like the others: 20 feeds
        // give 40 vertices. Thinning happens in the levels, while the full array keeps every move.
        PathsAddFeed({0, pass * 0.3L, 0, 0});
        PathsAddFeed({10, pass * 0.3L, 0, 0});
    }
    const TPathArray& f = JobPaths.Layers[1].Feed;
    ASSERT_EQ(f.Count, 40);
    // Level 0 (4 mm cells): the back and forth lines of the passes are one.
    const TVertexPointer& coarse = f.Levels[0];
    ASSERT_EQ(coarse.size() % 2, 0u);
    EXPECT_LT(coarse.size(), 10u);
    // Whole segments: each kept pair is a pair of the array.
    for (size_t i = 0; i + 1 < coarse.size(); i += 2) {
        bool found = false;
        for (int k = 0; k + 1 < f.Count; k += 2)
            found = found || (Text(f.Vtx[static_cast<size_t>(k)]) == Text(coarse[i]) &&
                              Text(f.Vtx[static_cast<size_t>(k + 1)]) == Text(coarse[i + 1]));
        EXPECT_TRUE(found) << Text(coarse[i]) << "-" << Text(coarse[i + 1]);
    }
    // Cells of 0.25 mm still tell the passes apart (each pass has its line).
    EXPECT_GE(f.Levels[2].size(), 2 * 10u);
}

TEST_F(PathLevels, DistinctMovesAreNeverDropped) {
    PathsBeginLayer(1);
    PathsAddRapid({0, 0, 0, 0});
    // Steps of 5 mm are longer than the coarsest cell of 4 mm, so no two moves share both end
    // cells and the levels each keep all 50 segments.
    for (int i = 1; i <= 50; ++i) PathsAddFeed({i * 5.0L, 0, 0, 0});
    for (const TVertexPointer& level : JobPaths.Layers[1].Feed.Levels) EXPECT_EQ(level.size(), 100u);
}

TEST_F(PathLevels, PointsModeKeepsOnePointPerCell) {
    ViewState.GLPathAsPoints = 1;
    PathsBeginLayer(2);
    PathsAddRapid({0, 0, 0, 0});
    for (int i = 0; i < 100; ++i) PathsAddFeed({i * 0.02L, 0, 0, 0});  // 2 mm of points
    const TPathArray& f = JobPaths.Layers[2].Feed;
    // The points run from 0 to 1.98 mm. They fall in one 4 mm cell, in two 1 mm cells, and in
    // eight 0.25 mm cells, since 1.98 / 0.25 is 7.92.
    EXPECT_EQ(f.Levels[0].size(), 1u);
    EXPECT_EQ(f.Levels[1].size(), 2u);
    EXPECT_EQ(f.Levels[2].size(), 8u);
}

TEST_F(PathLevels, RapidLevelsHoldSegmentsInPointsMode) {
    ViewState.GLPathAsPoints = 1;
    PathsBeginLayer(1);
    for (int i = 0; i < 20; ++i) {
        PathsAddRapid({i * 3.0L, (i % 2) * 7.0L, 5, 0});
        PathsAddRapid({i * 3.0L, (i % 2) * 7.0L, 0, 0});
        PathsAddFeed({i * 3.0L + 1, (i % 2) * 7.0L, 0, 0});
    }
    const TPathArray& r = JobPaths.Layers[1].Rapid;
    Segments all = SegmentsOf(r);
    // Points mode is a property of the array: feeds are thinned point by point, rapids still as
    // pairs. Dropping single points from a rapid would join ends of different moves into lines the
    // tool never took.
    EXPECT_FALSE(r.LevelPoints);
    EXPECT_TRUE(JobPaths.Layers[1].Feed.LevelPoints);
    for (const TVertexPointer& level : r.Levels) {
        ASSERT_FALSE(level.empty());
        ASSERT_EQ(level.size() % 2, 0u);
        for (size_t i = 0; i + 1 < level.size(); i += 2) {
            const std::string seg = Text(level[i]) + "-" + Text(level[i + 1]);
            EXPECT_NE(std::find(all.begin(), all.end(), seg), all.end()) << seg << " is no rapid";
        }
    }
}

TEST_F(PathLevels, LayersAndKindsKeepTheirOwnCells) {
    for (int layer : {1, 2}) {
        PathsBeginLayer(layer);
        PathsAddRapid({0, 0, 5, 0});
        PathsAddRapid({0, 0, 0, 0});
        PathsAddFeed({1, 0, 0, 0});
    }
    for (int layer : {1, 2}) {
        // Both layers make the same feed. If they shared their record of occupied cells, layer 2's
        // would pass for a repeat and its level would be empty.
        EXPECT_EQ(JobPaths.Layers[static_cast<size_t>(layer)].Feed.Levels[0].size(), 2u) << layer;
        EXPECT_FALSE(JobPaths.Layers[static_cast<size_t>(layer)].Rapid.Levels[0].empty()) << layer;
    }
}

// Loops of 32 chords about centres 0.5 mm apart, in two rows gone over
// three times (a trochoidal pocket's passes, the repeats thousands of moves
// apart), and moves between 2.5 and 40 mm long among them: what a frame
// of a moving camera draws by the level's cells, sorted once.
TEST_F(PathLevels, ALevelsCellsAreItsShortMovesMiddlesOnceEachAndItsLongMovesInOrder) {
    Glob.GLVBlockSize = 1 << 16;
    PathsBeginLayer(1);
    PathsAddRapid({0, -20, 0, 0});
    const long double turn = 2 * std::numbers::pi_v<long double>;
    for (int pass = 0; pass < 3; ++pass)
        for (int row = 0; row < 2; ++row) {
            for (int loop = 0; loop < 60; ++loop)
                for (int k = 0; k <= 32; ++k) {
                    const long double a = turn * k / 32;
                    PathsAddFeed({loop * 0.5L + 1.5L * std::cos(a), row * 6 + 1.5L * std::sin(a), -1, 0});
                }
            for (int hop = 0; hop < 8; ++hop) PathsAddFeed({30 - hop * 2.5L, -5.0L - row * (hop % 2), -1, 0});
            PathsAddFeed({-10, -5, -1, 0});
        }
    PathsBuilt();
    const TPathArray& f = JobPaths.Layers[1].Feed;
    for (int level = 0; level < PathLevelCount; ++level) {
        SCOPED_TRACE(level);
        const TVertexPointer& v = f.Levels[static_cast<size_t>(level)];
        const double cell = PathLevelCell[level];
        // Each grid the frame may draw: the level's cells doubled d times.
        for (int d = 0; d <= 3; ++d) {
            SCOPED_TRACE(d);
            const double square = cell * (1 << d);
            std::set<std::array<long long, 3>> expected;
            std::vector<int32_t> expectedLongs;
            for (size_t i = 0; i + 1 < v.size(); i += 2) {
                const double dx = v[i + 1].x - v[i].x, dy = v[i + 1].y - v[i].y, dz = v[i + 1].z - v[i].z;
                // A move at least two cells long is listed by its first vertex's index instead of
                // being reduced to its middle's cell. At level 0 that means 8 mm and up. The list
                // does not depend on d, so it is gathered once.
                if (dx * dx + dy * dy + dz * dz >= 4 * cell * cell) {
                    if (d == 0) expectedLongs.push_back(static_cast<int32_t>(i));
                    continue;
                }
                expected.insert({static_cast<long long>(std::floor((v[i].x + v[i + 1].x) / 2 / square)),
                                 static_cast<long long>(std::floor((v[i].y + v[i + 1].y) / 2 / square)),
                                 static_cast<long long>(std::floor((v[i].z + v[i + 1].z) / 2 / square))});
            }
            const TLevelCells& c = LevelCellsOf(f, level);
            ASSERT_TRUE(c.usable);
            // The search looks for a neighbour pair where the first is greater than or equal to
            // the second. Finding none proves the codes strictly rising, thus both sorted and free
            // of duplicates.
            EXPECT_EQ(std::adjacent_find(c.codes.begin(), c.codes.end(), std::greater_equal<>()), c.codes.end())
                << "in order, each cell once";
            std::set<std::array<long long, 3>> found;
            uint64_t last = ~uint64_t{0};
            size_t squares = 0;
            for (uint64_t code : c.codes) {
                // A code interleaves the bits of the three cell indices, so dropping three bits
                // halves each index and gives the cell of a grid twice as coarse.
                const uint64_t shifted = code >> (3 * d);
                if (shifted == last) continue;  // the cells of one square lie together
                last = shifted;
                ++squares;
                uint32_t i[3];
                LevelCellIndices(shifted, i);
                // Indices are stored with a bias so that negative cells fit an unsigned code, and
                // the bias shrinks with the shift. Cell -3 at d = 1 gives -2, the same as floor(-3
                // / 2).
                found.insert({static_cast<long long>(i[0]) - (LevelCellBias >> d),
                              static_cast<long long>(i[1]) - (LevelCellBias >> d),
                              static_cast<long long>(i[2]) - (LevelCellBias >> d)});
            }
            EXPECT_EQ(found, expected);
            // The set would hide a square met twice, so the runs are counted as well. An equal
            // count shows that the codes of one square are neighbours in the sorted list.
            EXPECT_EQ(squares, expected.size()) << "each square once";
            if (d == 0) { EXPECT_EQ(c.longs, expectedLongs); }
        }
    }
    EXPECT_FALSE(LevelCellsOf(f, 0).longs.empty());

    // The level grown after the building: its cells are sorted anew.
    const size_t before = LevelCellsOf(f, 0).codes.size();
    // This move is 45 mm long and joins the long ones. The next is 0.5 mm, so it alone adds a
    // cell, which is why the count rises by one.
    PathsAddFeed({-10, 40, -1, 0});
    PathsAddFeed({-10, 40.5L, -1, 0});
    EXPECT_EQ(LevelCellsOf(f, 0).levelSize, f.Levels[0].size());
    EXPECT_EQ(LevelCellsOf(f, 0).codes.size(), before + 1);
}

// A point some 300 m out lies beyond the reach of the finest level's codes
// but not of the coarsest's: that level is drawn by its lines instead.
TEST_F(PathLevels, ALevelReachingBeyondItsCodesHasNoCells) {
    PathsBeginLayer(1);
    PathsAddRapid({0, 0, 0, 0});
    PathsAddFeed({0.1L, 0, 0, 0});
    // In 0.25 mm cells this end has index 1,200,000, in 4 mm cells only 75,000, so the finest
    // level runs out of range while the coarsest does not.
    PathsAddFeed({300000, 0, 0, 0});
    PathsBuilt();
    const TPathArray& f = JobPaths.Layers[1].Feed;
    EXPECT_TRUE(LevelCellsOf(f, 0).usable);
    EXPECT_FALSE(LevelCellsOf(f, 2).usable);
    EXPECT_TRUE(LevelCellsOf(f, 2).codes.empty());
    // Points are never drawn by their cells.
    ViewState.GLPathAsPoints = 1;
    PathsClear();
    PathsBeginLayer(2);
    PathsAddRapid({0, 0, 0, 0});
    PathsAddFeed({0.1L, 0, 0, 0});
    PathsBuilt();
    EXPECT_FALSE(LevelCellsOf(JobPaths.Layers[2].Feed, 0).usable);
}

TEST(PathLevelPick, CoarsestLevelWithinThePixels) {
    // The first argument is pixels per mm and the second the allowed cell size in pixels. Levels
    // are tried by cell size from 4 mm down, and PathLevelCount means that none is fine enough: at
    // 100, even 0.25 mm covers 25 pixels.
    EXPECT_EQ(PickPathLevel(0.1f, 1), 0);      // 4 mm is 0.4 px
    EXPECT_EQ(PickPathLevel(2.68f, 3), 1);     // 1 mm is 2.7 px
    EXPECT_EQ(PickPathLevel(2.68f, 1), 2);
    EXPECT_EQ(PickPathLevel(100, 1), PathLevelCount);
}

}  // namespace
}  // namespace tolvex
