#include "mainwindow/view/PathThinning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tolvex {
namespace {

// A 200 x 200 picture looking down the Z axis: a vertex at z = -1 lands on
// pixel (x + 100, 100 - y); w is -z, so z above -0.1 lies behind the
// camera.
ScreenProjection Down() {
    ScreenProjection p;
    p.x[0] = 0.01, p.y[1] = 0.01, p.w[2] = -1;
    p.width = p.height = 200;
    p.nearW = 0.1;
    return p;
}

TVertex At(float x, float y, float z = -1) { return {x, y, z}; }

std::vector<std::string> Names(const std::vector<TVertex>& v) {
    std::vector<std::string> s;
    for (const TVertex& t : v) s.push_back(std::to_string(t.x) + "," + std::to_string(t.y) + "," + std::to_string(t.z));
    return s;
}

TEST(PathThinning, PointsKeepTheFirstOfEachHalfPixel) {
    struct Case {
        const char* name;
        std::vector<TVertex> points;
        std::vector<TVertex> kept;
    } cases[] = {
        {"within a half pixel", {At(0, 0), At(0.2f, -0.2f), At(0.4f, -0.4f)}, {At(0, 0)}},
        {"half a pixel apart", {At(0, 0), At(0.5f, 0), At(0, -0.5f)}, {At(0, 0), At(0.5f, 0), At(0, -0.5f)}},
        {"gone over again later", {At(0, 0), At(30, 30), At(0, 0)}, {At(0, 0), At(30, 30)}},
        {"behind the camera", {At(5, 5, 1), At(5, 5, -0.05f), At(5, 5)}, {At(5, 5)}},
        // The margin is 2 pixels: a wide point centred there still shows.
        {"in the margin and beyond it", {At(101, 0), At(-101.5f, 0), At(0, 101.9f), At(103, 0), At(0, -103)},
         {At(101, 0), At(-101.5f, 0), At(0, 101.9f)}},
    };
    PathThinner thinner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        thinner.Begin(Down(), 2, false);
        thinner.AddPoints(c.points.data(), nullptr, static_cast<int32_t>(c.points.size()));
        EXPECT_EQ(Names(thinner.Kept()), Names(c.kept));
    }
}

TEST(PathThinning, EachArrayBeginsWithNothingSeen) {
    PathThinner thinner;
    const TVertex p[3] = {At(1, 1), At(50, 50), At(-20, 3)};
    const int32_t order[3] = {2, 0, 2};
    for (int array = 0; array < 2; ++array) {
        thinner.Begin(Down(), 2, false);
        thinner.AddPoints(p, nullptr, 3);
        EXPECT_EQ(thinner.Kept().size(), 3u) << "a layer drawn before hides nothing of the next";
    }
    // By indices; stretches added one after another share what they saw.
    thinner.Begin(Down(), 2, false);
    thinner.AddPoints(p, order, 3);
    thinner.AddPoints(p, nullptr, 2);
    EXPECT_EQ(Names(thinner.Kept()), Names({At(-20, 3), At(1, 1), At(50, 50)}));
}

TEST(PathThinning, SegmentsKeepTheFirstBetweenTheSameCellsOfThePicture) {
    struct Case {
        const char* name;
        std::vector<TVertex> segments;  // pairs
        size_t keptUndirected, keptDirected;
    } cases[] = {
        {"the same ends within half a pixel", {At(0, 0), At(40, 10), At(0.2f, -0.1f), At(40.2f, 9.9f)}, 2, 2},
        {"the other way", {At(0, 0), At(40, 10), At(40, 10), At(0, 0)}, 2, 4},
        {"a pixel aside", {At(0, 0), At(40, 10), At(0, 1), At(40, 11)}, 4, 4},
        {"one end shared", {At(0, 0), At(40, 10), At(0, 0), At(40, 20)}, 4, 4},
        // Across the picture and beyond it at both ends: keyed by where it
        // enters and leaves the picture.
        {"across, ends beyond", {At(-500, 0), At(500, 0), At(-300, -0.1f), At(400, -0.1f)}, 2, 2},
        {"across, another row", {At(-500, 0), At(500, 0), At(-500, 3), At(500, 3)}, 4, 4},
        {"beyond the picture", {At(-500, 150), At(500, 150), At(120, -500), At(120, 500)}, 0, 0},
        // Keyed by the part in front: both meet the near plane at pixel
        // (150.25, 100.25).
        {"through the near plane",
         {At(5.025f, -0.025f), At(5.025f, -0.025f, 5), At(5.025f, -0.025f), At(5.025f, -0.025f, 0)}, 2, 2},
        {"behind the camera", {At(10, 0, 1), At(30, 0, 2)}, 0, 0},
    };
    PathThinner thinner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool directed : {false, true}) {
            thinner.Begin(Down(), 2, directed);
            thinner.AddSegments(c.segments.data(), nullptr, static_cast<int32_t>(c.segments.size()));
            EXPECT_EQ(thinner.Kept().size(), directed ? c.keptDirected : c.keptUndirected) << directed;
            for (size_t i = 0; i + 1 < thinner.Kept().size(); i += 2) {
                // Kept whole, both ends of a segment of the input.
                bool found = false;
                for (size_t k = 0; k + 1 < c.segments.size(); k += 2)
                    found = found || (Names({thinner.Kept()[i], thinner.Kept()[i + 1]}) ==
                                      Names({c.segments[k], c.segments[k + 1]}));
                EXPECT_TRUE(found) << i;
            }
        }
    }
}

// The grid keeps any number of segments: a frame of a large path fills it
// far beyond its first size.
TEST(PathThinning, ManySegmentsAreAllKeptWhenEachIsDifferent) {
    std::vector<TVertex> v;
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 100; ++j) v.push_back(At(-99.5f + i, -99.5f + j * 2)), v.push_back(At(-99.5f + i, -98.5f + j * 2));
    PathThinner thinner;
    thinner.Begin(Down(), 2, false);
    thinner.AddSegments(v.data(), nullptr, static_cast<int32_t>(v.size()));
    EXPECT_EQ(thinner.Kept().size(), v.size());
    thinner.AddSegments(v.data(), nullptr, static_cast<int32_t>(v.size()));
    EXPECT_EQ(thinner.Kept().size(), v.size()) << "each again: nothing more";
}

// A path's segments, most beginning where the last ended, are weighed as
// the same segments offered one at a time: whether they run within the
// picture, across its edges, behind the camera or across the near plane.
TEST(PathThinning, APathIsThinnedAsItsSegmentsOneByOne) {
    std::vector<TVertex> points;
    uint32_t seed = 12345;
    auto next = [&](float from, float to) {
        seed = seed * 1664525u + 1013904223u;
        return from + (to - from) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    // Mostly short steps, now and then a jump far beyond the picture or
    // behind the camera; some steps come back to where they were.
    TVertex at = At(0, 0);
    for (int i = 0; i < 4000; ++i) {
        if (i % 97 == 0)
            at = At(next(-400, 400), next(-400, 400), next(-2, 0.3f));
        else if (i % 13 == 0)
            at = points[points.size() / 2];
        else
            at = {std::clamp(at.x + next(-3, 3), -150.0f, 150.0f), std::clamp(at.y + next(-3, 3), -150.0f, 150.0f),
                  std::clamp(at.z + next(-0.05f, 0.05f), -2.5f, 0.3f)};
        points.push_back(at);
    }
    // Now and then a segment begins elsewhere, as a feed after a rapid does.
    std::vector<TVertex> path;
    for (size_t i = 1; i < points.size(); ++i) {
        const TVertex& from = points[i - 1];
        path.push_back(i % 11 ? from : TVertex{from.x + 1.3f, from.y - 0.7f, from.z});
        path.push_back(points[i]);
    }
    for (bool directed : {false, true}) {
        SCOPED_TRACE(directed ? "directed" : "either way");
        PathThinner whole, single;
        whole.Begin(Down(), 2, directed);
        whole.AddSegments(path.data(), nullptr, static_cast<int32_t>(path.size()));
        single.Begin(Down(), 2, directed);
        for (size_t i = 0; i + 1 < path.size(); i += 2) single.AddSegments(path.data() + i, nullptr, 2);
        EXPECT_GT(whole.Kept().size(), path.size() / 4);
        EXPECT_LT(whole.Kept().size(), path.size());
        EXPECT_EQ(Names(whole.Kept()), Names(single.Kept()));
    }
}

// Long segments in front of the camera, at depths that scale them, most
// passing by the picture's corners and edges: each offered alone is kept
// exactly when its projection reaches into the picture widened by the
// margin, as the projected segment itself says (worked out in doubles).
// Those within a twentieth of a pixel of that edge may go either way.
TEST(PathThinning, ASegmentIsKeptWhenItsPartInFrontReachesIntoThePicture) {
    uint32_t seed = 99;
    auto next = [&](double from, double to) {
        seed = seed * 1664525u + 1013904223u;
        return from + (to - from) * static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
    };
    constexpr double kMargin = 2, kLow = -kMargin, kHigh = 200 + kMargin;
    // Pixel coordinates of a vertex of Down(): x / w + 100, 100 - y / w.
    const auto pixel = [](const TVertex& v) {
        const double w = -static_cast<double>(v.z);
        return std::pair{v.x / w + 100, 100 - v.y / w};
    };
    // Whether the segment between two pixels meets the square [lo, hi]^2.
    const auto meets = [](std::pair<double, double> a, std::pair<double, double> b, double lo, double hi) {
        double t0 = 0, t1 = 1;
        const double from[2] = {a.first, a.second}, d[2] = {b.first - a.first, b.second - a.second};
        for (int k = 0; k < 2; ++k) {
            if (d[k] == 0) {
                if (from[k] < lo || from[k] > hi) return false;
                continue;
            }
            double u = (lo - from[k]) / d[k], v = (hi - from[k]) / d[k];
            if (u > v) std::swap(u, v);
            t0 = std::max(t0, u), t1 = std::min(t1, v);
        }
        return t0 <= t1;
    };
    int kept = 0, leftOut = 0;
    PathThinner thinner;
    for (int i = 0; i < 20000; ++i) {
        // A line through a point near a corner or an edge of the picture,
        // reaching far beyond it both ways.
        const double cx = i % 2 ? next(-110, -90) : next(90, 110), cy = i % 3 ? next(-110, -90) : next(-110, 110);
        const double angle = next(0, 6.2832), from = next(-400, -5), to = next(5, 400);
        const float z0 = static_cast<float>(-next(0.5, 2)), z1 = static_cast<float>(-next(0.5, 2));
        const TVertex ends[2] = {At(static_cast<float>((cx + from * std::cos(angle)) * -z0),
                                    static_cast<float>((cy + from * std::sin(angle)) * -z0), z0),
                                 At(static_cast<float>((cx + to * std::cos(angle)) * -z1),
                                    static_cast<float>((cy + to * std::sin(angle)) * -z1), z1)};
        const auto a = pixel(ends[0]), b = pixel(ends[1]);
        const bool surely = meets(a, b, kLow + 0.05, kHigh - 0.05), maybe = meets(a, b, kLow - 0.05, kHigh + 0.05);
        if (surely != maybe) continue;
        thinner.Begin(Down(), static_cast<float>(kMargin), false);
        thinner.AddSegments(ends, nullptr, 2);
        EXPECT_EQ(thinner.Kept().size(), surely ? 2u : 0u)
            << "from " << a.first << "," << a.second << " to " << b.first << "," << b.second;
        (surely ? kept : leftOut) += 1;
    }
    EXPECT_GT(kept, 2000);
    EXPECT_GT(leftOut, 2000);
}

// Down() with a far plane at w = 100: a segment that lies along one kept
// before may be left out.
ScreenProjection DownWithFar() {
    ScreenProjection p = Down();
    p.farW = 100;
    return p;
}

// A segment along one kept (its whole length within AlongKeptPixelsStanding
// of that one's line, a quarter pixel, or AlongKeptPixelsMoving while the
// camera moves, half a pixel; its ends not beyond that one's by more than
// half of it) is left out; one that leaves it anywhere is kept.
TEST(PathThinning, AFrameLeavesOutSegmentsAlongOnesKept) {
    struct Case {
        const char* name;
        std::vector<TVertex> segments;  // pairs; the first is kept
        size_t keptStanding, keptMoving;
    } cases[] = {
        {"0.2 pixels aside", {At(-80, 0), At(80, 0), At(-79, 0.2f), At(79, 0.2f)}, 2, 2},
        {"0.2 aside, a tenth beyond its end", {At(-80, 0), At(80, 0), At(-80.1f, -0.2f), At(79, -0.2f)}, 2, 2},
        {"0.3 pixels aside", {At(-80, 0), At(80, 0), At(-79, 0.3f), At(79, 0.3f)}, 4, 2},
        {"0.45 aside, the other way", {At(-80, 0), At(80, 0), At(79, -0.45f), At(-79, -0.45f)}, 4, 2},
        {"upright, 0.4 aside", {At(0, -80), At(0, 80), At(0.4f, -60), At(0.4f, 70)}, 4, 2},
        {"upright, 0.15 aside", {At(0, -80), At(0, 80), At(0.15f, -60), At(0.15f, 70)}, 2, 2},
        {"a pixel aside", {At(-80, 0), At(80, 0), At(-79, 1), At(79, 1)}, 4, 4},
        {"0.6 aside", {At(-80, 0), At(80, 0), At(-79, 0.6f), At(79, 0.6f)}, 4, 4},
        {"tilted away, its ends 0.7 aside", {At(-80, 0), At(80, 0), At(-80, -0.7f), At(80, 0.7f)}, 4, 4},
        {"beyond its end by two pixels", {At(-80, 0), At(80, 0), At(-82, 0.2f), At(79, 0.2f)}, 4, 4},
        {"within its end by a fifth of a pixel", {At(-80, 0), At(80, 0), At(-80.2f, 0.2f), At(79, 0.2f)}, 4, 2},
        // Nearly level both ways round: the turn that makes the directions
        // one lies between them.
        {"level, sloping the other way", {At(-80, 0), At(80, 0.1f), At(-80, 0.1f), At(80, 0)}, 2, 2},
        {"behind two kept, each half of it",
         {At(-80, 0), At(0, 0), At(0, 0), At(80, 0), At(-70, 0.2f), At(70, 0.2f)},
         6, 6},
        // The first lies beyond the far plane where the second would lie.
        {"along one beyond the far plane", {At(-16000, 0, -200), At(16000, 0, -200), At(-79, 0.2f), At(79, 0.2f)}, 4, 4},
    };
    PathThinner thinner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [pixels, kept] : {std::pair{AlongKeptPixelsStanding, c.keptStanding},
                                           std::pair{AlongKeptPixelsMoving, c.keptMoving}}) {
            thinner.Begin(DownWithFar(), 2, false, pixels);
            thinner.AddSegments(c.segments.data(), nullptr, static_cast<int32_t>(c.segments.size()));
            EXPECT_EQ(thinner.Kept().size(), kept) << pixels;
        }
        // Without the weighing, for stippled lines and for a projection
        // without a far plane, nothing is left out for lying along another.
        const size_t all = c.segments.size();
        for (int exact = 0; exact < 3; ++exact) {
            thinner.Begin(exact == 2 ? Down() : DownWithFar(), 2, exact == 1, exact != 0 ? AlongKeptPixelsMoving : 0);
            thinner.AddSegments(c.segments.data(), nullptr, static_cast<int32_t>(c.segments.size()));
            EXPECT_EQ(thinner.Kept().size(), all) << exact;
        }
    }
}

// The segments of `path` a frame on DownWithFar() keeps, weighing those
// along kept ones within `pixels`.
std::vector<TVertex> ThinnedOnDown(const std::vector<TVertex>& path, float pixels) {
    PathThinner thinner;
    thinner.Begin(DownWithFar(), 2, false, pixels);
    thinner.AddSegments(path.data(), nullptr, static_cast<int32_t>(path.size()));
    return thinner.Kept();
}

double DistanceToSegment(const TVertex& p, const TVertex& a, const TVertex& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Bands of long moves in every direction, each a fraction of a pixel from
// the next, as a pocket's passes lie: most are left out, and every point of
// one left out lies within the weighing's reach of a kept one, beyond whose
// ends it reaches by no more than half that.
TEST(PathThinning, WhatAFrameLeavesOutLiesWithinItsReachOfWhatItKeeps) {
    uint32_t seed = 4711;
    auto next = [&](float from, float to) {
        seed = seed * 1664525u + 1013904223u;
        return from + (to - from) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<TVertex> path;
    for (int band = 0; band < 24; ++band) {
        // Within the picture, so that each segment is weighed whole.
        const float angle = next(0, 3.1416f), cx = next(-20, 20), cy = next(-20, 20);
        const float ux = std::cos(angle), uy = std::sin(angle);
        for (int line = 0; line < 40; ++line) {
            const float across = next(-1.5f, 1.5f), from = next(-70, -30), to = next(30, 70);
            const float tilt = next(-0.004f, 0.004f);
            const float nx = -uy - tilt * ux, ny = ux - tilt * uy;
            path.push_back(At(cx + ux * from + nx * across, cy + uy * from + ny * across));
            path.push_back(At(cx + ux * to + nx * across, cy + uy * to + ny * across));
        }
    }
    PathThinner exact;
    exact.Begin(DownWithFar(), 2, false);
    exact.AddSegments(path.data(), nullptr, static_cast<int32_t>(path.size()));
    EXPECT_EQ(exact.Kept().size(), path.size()) << "no two share their ends' cells";
    for (float pixels : {AlongKeptPixelsStanding, AlongKeptPixelsMoving}) {
        SCOPED_TRACE(pixels);
        const std::vector<TVertex> kept = ThinnedOnDown(path, pixels);
        EXPECT_LT(kept.size(), pixels < AlongKeptPixelsMoving ? path.size() * 3 / 4 : path.size() / 2);
        std::set<std::pair<float, float>> keptStarts;
        for (size_t k = 0; k + 1 < kept.size(); k += 2) keptStarts.insert({kept[k].x, kept[k].y});
        int leftOut = 0;
        for (size_t i = 0; i + 1 < path.size(); i += 2) {
            if (keptStarts.contains({path[i].x, path[i].y})) continue;
            ++leftOut;
            // Its ends and middle (the distance to a segment is convex along
            // another, so the ends bound it) lie near one kept segment.
            const TVertex ends[3] = {path[i], path[i + 1],
                                     At((path[i].x + path[i + 1].x) / 2, (path[i].y + path[i + 1].y) / 2)};
            double best = 1e9;
            for (size_t k = 0; k + 1 < kept.size(); k += 2)
                best = std::min(best, std::max({DistanceToSegment(ends[0], kept[k], kept[k + 1]),
                                                DistanceToSegment(ends[1], kept[k], kept[k + 1]),
                                                DistanceToSegment(ends[2], kept[k], kept[k + 1])}));
            EXPECT_LE(best, std::hypot(pixels, pixels / 2) + 0.01) << "segment " << i / 2;
        }
        EXPECT_GT(leftOut, 0);
    }
}

// A frame keeps a segment no longer than a pixel only when its middle lies
// in a pixel no such kept one's middle lay in, and sends it a pixel long
// about its middle: shorter, the GL may ink no pixel of it. Longer ones, and
// short ones the picture's edge cuts, are weighed as before. On the picture
// of Down() with a margin of 2, x = 0.5 lies in the middle of a pixel.
TEST(PathThinning, ASegmentNoLongerThanAPixelIsKeptOnceForThePixelOfItsMiddle) {
    struct Case {
        const char* name;
        std::vector<TVertex> segments;  // pairs
        size_t kept;                    // vertices, standing and moving alike
    } cases[] = {
        {"a long one, and a short one within a pixel",
         {At(0.5f, 0.5f), At(20.5f, 0.5f), At(0.2f, 0.2f), At(0.8f, 0.7f)},
         4},
        {"two short ones, their middles in one pixel",
         {At(0.3f, 0.5f), At(1.2f, 0.5f), At(0.2f, 0.4f), At(1.0f, 0.6f)},
         2},
        {"two short ones, their middles in two pixels",
         {At(0.3f, 0.5f), At(1.2f, 0.5f), At(0.6f, 0.4f), At(1.4f, 0.6f)},
         4},
        {"a chain of chords, each into a pixel of its own",
         {At(0.5f, 0.5f), At(1.3f, 0.9f), At(1.3f, 0.9f), At(2.2f, 1.1f), At(2.2f, 1.1f), At(3.1f, 1.4f)},
         6},
        {"the chain gone over again", {At(0.5f, 0.5f), At(1.3f, 0.9f), At(1.3f, 0.9f), At(2.2f, 1.1f),
                                       At(0.3f, 0.4f), At(1.2f, 0.6f), At(1.6f, 0.7f), At(2.0f, 1.2f)}, 4},
        {"just within a pixel, across the diagonal", {At(0.5f, 0.5f), At(1.2f, 1.2f)}, 2},
        {"without length, then one in its pixel", {At(0.5f, 0.5f), At(0.5f, 0.5f), At(0.4f, 0.5f), At(0.6f, 0.5f)}, 2},
        {"longer than a pixel, twice", {At(0.5f, 0.5f), At(1.7f, 0.5f), At(0.5f, 0.5f), At(1.7f, 0.6f)}, 4},
        {"cut by the picture's edge", {At(101.5f, 0.5f), At(102.3f, 0.5f)}, 2},
    };
    PathThinner thinner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (float pixels : {AlongKeptPixelsStanding, AlongKeptPixelsMoving}) {
            thinner.Begin(DownWithFar(), 2, false, pixels);
            thinner.AddSegments(c.segments.data(), nullptr, static_cast<int32_t>(c.segments.size()));
            EXPECT_EQ(thinner.Kept().size(), c.kept) << pixels;
        }
        // Exact frames and stippled lines keep each as it is.
        for (bool directed : {false, true}) {
            thinner.Begin(DownWithFar(), 2, directed, directed ? AlongKeptPixelsMoving : 0);
            thinner.AddSegments(c.segments.data(), nullptr, static_cast<int32_t>(c.segments.size()));
            EXPECT_EQ(Names(thinner.Kept()), Names(c.segments)) << directed;
        }
    }
    // A fifth of a pixel, sent a pixel long about its middle.
    const TVertex tiny[] = {At(0.3f, 0.5f, -1), At(0.5f, 0.5f, -1)};
    thinner.Begin(DownWithFar(), 2, false, AlongKeptPixelsStanding);
    thinner.AddSegments(tiny, nullptr, 2);
    ASSERT_EQ(thinner.Kept().size(), 2u);
    EXPECT_NEAR(thinner.Kept()[0].x, -0.1f, 1e-4f);
    EXPECT_NEAR(thinner.Kept()[1].x, 0.9f, 1e-4f);
    EXPECT_FLOAT_EQ(thinner.Kept()[0].y, 0.5f);
    EXPECT_FLOAT_EQ(thinner.Kept()[1].z, -1);
}

// A pocket of trochoidal loops, each arc cut into chords shorter than a
// pixel and the loops a fraction of a pixel apart, as adaptive clearing
// writes it: a frame sends one chord for each pixel their middles lie in,
// where the cells alone keep several, and every chord's end lies within a
// pixel's diagonal of one it sends.
TEST(PathThinning, ChordsShorterThanAPixelAreSentNoMoreThanThePixelsTheyInk) {
    std::vector<TVertex> path;
    for (int loop = 0; loop < 400; ++loop) {
        const float cx = -30 + 0.15f * static_cast<float>(loop), cy = 10.25f, r = 4;
        for (int k = 0; k < 48; ++k) {
            const float a0 = 6.2832f * static_cast<float>(k) / 48, a1 = 6.2832f * static_cast<float>(k + 1) / 48;
            path.push_back(At(cx + r * std::cos(a0), cy + r * std::sin(a0)));
            path.push_back(At(cx + r * std::cos(a1), cy + r * std::sin(a1)));
        }
    }
    std::set<std::pair<int, int>> middlePixels;
    for (size_t i = 0; i + 1 < path.size(); i += 2) {
        const float x = (path[i].x + path[i + 1].x) / 2, y = (path[i].y + path[i + 1].y) / 2;
        middlePixels.insert({static_cast<int>(std::floor(x + 102)), static_cast<int>(std::floor(102 - y))});
    }
    PathThinner exact;
    exact.Begin(DownWithFar(), 2, false);
    exact.AddSegments(path.data(), nullptr, static_cast<int32_t>(path.size()));
    ASSERT_GT(exact.Kept().size() / 2, 2 * middlePixels.size()) << "the cells alone keep more than the pixels";
    for (float pixels : {AlongKeptPixelsStanding, AlongKeptPixelsMoving}) {
        SCOPED_TRACE(pixels);
        const std::vector<TVertex> kept = ThinnedOnDown(path, pixels);
        EXPECT_EQ(kept.size() / 2, middlePixels.size());
        for (size_t k = 0; k + 1 < kept.size(); k += 2)
            EXPECT_NEAR(std::hypot(kept[k + 1].x - kept[k].x, kept[k + 1].y - kept[k].y), 1, 1e-3) << k / 2;
        for (size_t i = 0; i < path.size(); i += 7) {
            double best = 1e9;
            for (size_t k = 0; k + 1 < kept.size(); k += 2)
                best = std::min(best, DistanceToSegment(path[i], kept[k], kept[k + 1]));
            EXPECT_LE(best, std::sqrt(2.0) + 0.01) << "vertex " << i;
        }
    }
}

}  // namespace
}  // namespace tolvex
