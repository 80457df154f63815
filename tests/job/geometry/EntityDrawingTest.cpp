/*
 * Checks which canvas calls lines, arcs, points and polylines produce, by drawing onto a recorder
 * that keeps each call as text. The fixture fixes the window and the layers, so expected pixels
 * can be worked out by hand: x is twice the mm and y is 200 minus twice the mm, which puts (10,
 * 50) on pixel (20, 100). View, layers, menu checks and last drawn position are globals, so they
 * must be set before anything is drawn.
 */
#include "job/geometry/EntityDrawing.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "job/PlineSamples.h"
#include "config/Glob.h"
#include "job/ViewMenuChecks.h"
#include "job/ViewState.h"

namespace tolvex {
namespace {

using test::P;
constexpr long double kPi = std::numbers::pi_v<long double>;

// Writes every canvas call as one line.
class RecordingCanvas : public Canvas2D {
public:
    std::vector<std::string> calls;

    void SetPen(const CanvasPen& pen) override {
        calls.push_back("pen " + std::to_string(pen.Color) + (pen.Mode == PenMode::Merge ? " merge" : " copy") +
                        (pen.Style == PenStyle::Dot ? " dot" : " solid"));
    }
    void MoveTo(int x, int y) override { calls.push_back(Pair("move", x, y)); }
    void LineTo(int x, int y) override { calls.push_back(Pair("line", x, y)); }
    void SetPixel(int x, int y) override { calls.push_back(Pair("pixel", x, y)); }
    void Ellipse(int x1, int y1, int x2, int y2) override {
        calls.push_back(Pair("ellipse", x1, y1) + " " + std::to_string(x2) + " " + std::to_string(y2));
    }
    void FillRect(int x1, int y1, int x2, int y2, int32_t) override {
        calls.push_back(Pair("fill", x1, y1) + " " + std::to_string(x2) + " " + std::to_string(y2));
    }

    int Count(const std::string& verb) const {
        int n = 0;
        // With position 0, rfind can match only at the start of the text, which makes this a
        // prefix test; the added space keeps a verb from matching a longer one.
        for (const auto& c : calls) n += c.rfind(verb + " ", 0) == 0;
        return n;
    }

private:
    static std::string Pair(const char* verb, int x, int y) {
        return std::string(verb) + " " + std::to_string(x) + " " + std::to_string(y);
    }
};

// The window (0,0)–(100,100) at 2 pixels per mm on a 200-pixel canvas.
class EntityDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ActivePlane = 1;
        // The copies must be taken before the layers and menu checks change below, because
        // TearDown puts them back.
        saved_ = Glob;
        savedChecks_ = ViewMenuChecks;
        ViewState.View2DMin = P(0, 0);
        ViewState.View2DMax = P(100, 100);
        ViewState.View2DScale = 2;
        ViewState.View2DHeightPx = 200;
        ViewState.View2DWidthPx = 200;
        Glob.Layer[3].Show = 1;
        Glob.Layer[3].Color = 0x0000FF;
        Glob.Layer[4].Show = 0;
        // Arrows and travel lines start switched off; a test that expects them sets DirectionMnu
        // or PrejezdyMNU itself.
        ViewMenuChecks = {};
        LastDrawnPos = P(0, 0);
    }
    void TearDown() override {
        Glob = saved_;
        ViewMenuChecks = savedChecks_;
    }

    RecordingCanvas canvas;

private:
    TGlob saved_;
    TViewMenuChecks savedChecks_;
};

using Lines = std::vector<std::string>;

TEST_F(EntityDrawing, LinesAreClippedToTheWindowAndArrowsDrawnOnlyAtAVisibleEnd) {
    struct Case {
        const char* name;
        AxisPos4 from, to;
        Lines expected;
    };
    // An arrow is two strokes from the tip: in the first case from (120, 100) to points 9 pixels
    // back and 4 to either side. A clipped line reaches the edge itself, so x = 110 mm is cut to
    // 100 mm, pixel 200.
    const std::vector<Case> cases = {
        {"inside, with an arrow", P(10, 50), P(60, 50),
         {"move 20 100", "line 120 100", "pixel 120 100", "move 120 100", "line 111 96", "move 120 100",
          "line 111 104"}},
        {"outside to outside: between the edge crossings, no arrow", P(-10, 50), P(110, 50),
         {"move 0 100", "line 200 100", "pixel 200 100"}},
        {"from outside into the window: arrow at the visible end", P(50, -50), P(50, 50),
         {"move 100 200", "line 100 100", "pixel 100 100", "move 100 100", "line 96 109", "move 100 100",
          "line 104 109"}},
        {"leaving the window: no arrow", P(50, 50), P(50, 150), {"move 100 100", "line 100 0", "pixel 100 0"}},
        {"8 pixels across: too short for an arrow", P(10, 10), P(14, 10), {"move 20 180", "line 28 180", "pixel 28 180"}},
        {"missing the window", P(-10, -10), P(-5, 120), {}},
    };
    ViewMenuChecks.DirectionMnu = true;
    for (const auto& c : cases) {
        canvas.calls.clear();
        DrawLine(c.from, c.to, canvas);
        EXPECT_EQ(canvas.calls, c.expected) << c.name;
    }
}

TEST_F(EntityDrawing, ArcsAreDrawnAsChordsOfHalfAPixelSagitta) {
    struct Case {
        const char* name;
        AxisPos4 from, to;
        long double angle;
        int chords;
    };
    // The count is the arc angle over the chord angle, rounded up: π / 0.448 is about 7.01, hence
    // 8. At 0.3 pixels the radius is below the permitted sagitta, which leaves one chord. The last
    // circle is centred on (120, 50), wholly beyond the right edge.
    const std::vector<Case> cases = {
        // Half a pixel is 0.25 mm: 2 acos(0.975) per chord of a 10 mm radius.
        {"semicircle of radius 10", P(60, 50), P(40, 50), kPi, 8},
        {"the same clockwise", P(60, 50), P(40, 50), -kPi, 8},
        {"radius 0.3 pixels", P(50.15L, 50), P(49.85L, 50), kPi, 1},
        {"circle square outside the window", P(130, 50), P(110, 50), kPi, 0},
    };
    for (const auto& c : cases) {
        canvas.calls.clear();
        DrawArc(c.from, c.to, canvas, c.angle);
        EXPECT_EQ(canvas.Count("line"), c.chords) << c.name;
    }
}

TEST_F(EntityDrawing, OnlyTheLastChordOfAnArcCarriesTheArrow) {
    ViewMenuChecks.DirectionMnu = true;
    // Radius 40: 15 chords of about 17 pixels, each long enough for an arrow.
    DrawArc(P(90, 50), P(10, 50), canvas, kPi);
    // An arrow on each chord would give 45 lines.
    EXPECT_EQ(canvas.Count("line"), 15 + 2);
    ASSERT_GE(canvas.calls.size(), 4u);
    // An arrow is move and line twice, so the fourth call from the end is its first move to the
    // tip, (10, 50) mm.
    EXPECT_EQ(canvas.calls[canvas.calls.size() - 4], "move 20 100") << "the arrow starts at the arc's end";
    EXPECT_TRUE(ViewMenuChecks.DirectionMnu) << "the menu check is restored";
}

TEST_F(EntityDrawing, EntitiesDrawInTheirLayerColourWithTravelLinesAndMoveTheLastPosition) {
    ViewMenuChecks.PrejezdyMNU = true;
    PointEntity* point = NewPointEntity(3);
    point->P = {10, 20};
    TEnPoint::DrawPoint(*point, canvas);
    // The dotted travel line runs from the last position (0, 0), pixel (0, 200); the ellipse's box
    // reaches from 2 pixels before the centre (20, 160) to 3 after it.
    EXPECT_EQ(canvas.calls, (Lines{"pen 255 merge dot", "move 0 200", "line 20 160", "pixel 20 160",
                                   "pen 255 copy solid", "ellipse 18 158 23 163"}));
    EXPECT_EQ(LastDrawnPos.X, 10);
    EXPECT_EQ(LastDrawnPos.Y, 20);

    canvas.calls.clear();
    auto line = test::MakePath({{10, 20}, {30, 20}, {30, 40}}, 3);
    TEnPline::DrawPline(*line, canvas);
    // The polyline starts at the last position the point left, and its travel line is still drawn,
    // with zero length.
    EXPECT_EQ(canvas.calls, (Lines{"pen 255 merge dot", "move 20 160", "line 20 160", "pixel 20 160",
                                   "pen 255 copy solid", "move 20 160", "line 60 160", "pixel 60 160",
                                   "move 60 160", "line 60 120", "pixel 60 120"}));
    EXPECT_EQ(LastDrawnPos.Y, 40);
    FreeEntity(point);
}

TEST_F(EntityDrawing, HiddenLayersDrawNothingAndKeepTheLastPosition) {
    ViewMenuChecks.PrejezdyMNU = true;
    auto line = test::MakePath({{10, 20}, {30, 20}}, 4);
    TEnPline::DrawPline(*line, canvas);
    Pline3DEntity* space = NewPline3DEntity(1, 4);
    space->Segments()[0] = {0, 5, 5, 1};
    TEnSpace::DrawSpace(*space, canvas);
    EXPECT_TRUE(canvas.calls.empty());
    EXPECT_EQ(LastDrawnPos.X, 0);
    FreeEntity(space);
}

TEST_F(EntityDrawing, A3DPolylineIsDrawnByItsXAndY) {
    Pline3DEntity* space = NewPline3DEntity(2, 3);
    space->StartX = 60, space->StartY = 50, space->StartZ = -3;
    // A segment holds its angle first, then its end: a half turn of radius 10, giving 8 chords,
    // then a straight line.
    space->Segments()[0] = {kPi, 40, 50, -5};
    space->Segments()[1] = {0, 40, 10, 7};
    TEnSpace::DrawSpace(*space, canvas);
    EXPECT_EQ(canvas.Count("line"), 8 + 1);
    EXPECT_EQ(canvas.calls.back(), "pixel 80 180");
    EXPECT_EQ(LastDrawnPos.Y, 10);
    FreeEntity(space);
}

}  // namespace
}  // namespace tolvex
