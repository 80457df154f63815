/*
 * Checks how the tool enters the material: ramps along a contour, helices at a point, spirals
 * round a closed contour, and the plunges of two types of operation. Each test puts one shape on
 * layer 1, sets the plunge slots of tool 1, has the fixture generate the program and compares
 * lines of its body. The settings and the operation table are global, so they have to be in place
 * before Body() runs.
 */
#include "job/generator/PlungeStrategies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "cam/CamOps.h"
#include "config/Glob.h"
#include "job/generator/GeneratorFixture.h"

namespace tolvex {
namespace {

using test::Count;
using test::GeneratorFixture;
constexpr long double kPi = std::numbers::pi_v<long double>;

bool Contains(const std::vector<std::string>& body, const std::vector<std::string>& run) {
    return std::search(body.begin(), body.end(), run.begin(), run.end()) != body.end();
}

// The number after `letter` in a program line.
long double Word(const std::string& line, char letter) {
    // The search wants a space in front of the letter, so the command that opens a line is not
    // found. In "G3 X10.0 Y12.0" Y is found at its space, and strtold reads 12.0 two characters
    // further on.
    const size_t at = line.find(std::string(" ") + letter);
    return at == std::string::npos ? NAN : std::strtold(line.c_str() + at + 2, nullptr);
}

// The slot of Plunges decides what a setting acts on: the tests use 0 for points, 1 and 2 for a
// contour, 3 and 4 for operations of type 3 and 4. The helpers return their slot by reference so
// that a test can still alter it.
class PlungeStrategies : public testing::Test {
protected:
    // An open line 100 long on layer 1 with a 45 degree ramp of class 1.
    RToolPlunge& RampOnALine(long double rampLength, long double above) {
        GeneratorFixture::Pline({0, 0}, {{0, 100, 0}}, 1);
        SetValues.VyskaZapichRez = above;
        RToolPlunge& c = fx.Tool(1).Material.Plunges[1];
        c.Method = 2;
        c.RampAngle = 45;
        c.RampLength = rampLength;
        return c;
    }
    // With SpiralRad 4 and SpiralRadPercent 0 the arcs run at radius 2 about (10, 10). A pitch of
    // 2 makes the 1 mm from Z0 to Z-1 half a turn.
    RToolPlunge& PointHelix(bool down, bool left) {
        GeneratorFixture::Point(10, 10, 1);
        RToolPlunge& c = fx.Tool(1).Material.Plunges[0];
        c.Method = 3;
        c.SpiralPitch = 2;
        c.SpiralRad = 4;
        c.SpiralRadPercent = 0;
        c.SpiralDownStep = down;
        c.SpiralLeft = left;
        return c;
    }
    GeneratorFixture fx;
};

// The partial length, 2.0005 - 2 * 1 = 0.0005, is too short for a move of its own, so the ramp
// starts at X0. It goes out level to X1 and descends on the way back; the leftover goes into the
// last descent, from Z0.0005 to Z-1.
TEST_F(PlungeStrategies, ARampWhoseFirstLengthIsTinyStartsAtTheContourStart) {
    RampOnALine(1, 1.0005L);  // 2.0005 down at 1 per ramp length: the first one would be 0.0005 long
    const auto body = fx.Body();
    EXPECT_TRUE(Contains(body, {"G0 X0.0 Y0.0 Z1.0005", "F2.0 ;posuv", "G1 X1.0 Y0.0", "G1 X0.0 Y0.0 Z0.0005",
                                "G1 X1.0 Y0.0", "G1 X0.0 Y0.0 Z-1.0", "F10.0 ;posuv", "G1 X100.0 Y0.0"}));
}

// The drop of 1.5 + 1 = 2.5 takes 2.5 of travel at 45 degrees: a partial length of 0.5, then two
// whole ones. Each descent ends at X0, where the contour begins.
TEST_F(PlungeStrategies, ARampDescendsFirstThePartialLengthThenWholeOnes) {
    RampOnALine(1, 1.5);
    const auto body = fx.Body();
    EXPECT_TRUE(Contains(body, {"G0 X0.5 Y0.0 Z1.5", "F2.0 ;posuv", "G1 X0.0 Y0.0 Z1.0", "G1 X1.0 Y0.0",
                                "G1 X0.0 Y0.0 Z0.0", "G1 X1.0 Y0.0", "G1 X0.0 Y0.0 Z-1.0", "F10.0 ;posuv",
                                "G1 X100.0 Y0.0"}));
}

// The contour is 100 long and the drop needs only 2.5 of it, so one partial ramp from X2.5 back to
// X0 is enough.
TEST_F(PlungeStrategies, ARampLengthOfZeroOrBeyondTheContourIsTheContourLength) {
    for (long double length : {0.0L, 500.0L}) {
        SCOPED_TRACE(static_cast<double>(length));
        // Each round adds a line to the job, so the one from the round before has to go first.
        FreeJobLists();
        RampOnALine(length, 1.5);
        const auto body = fx.Body();
        EXPECT_TRUE(Contains(body, {"G0 X2.5 Y0.0 Z1.5", "F2.0 ;posuv", "G1 X0.0 Y0.0 Z-1.0", "F10.0 ;posuv",
                                    "G1 X100.0 Y0.0"}));
    }
}

// At angle 0 a ramp gains no depth however long it is, so the tool goes straight down at the
// contour start, under the feed line marked ;zapich.
TEST_F(PlungeStrategies, ARampWithoutSlopeIsAVerticalPlunge) {
    RampOnALine(1, 1).RampAngle = 0;
    const auto body = fx.Body();
    EXPECT_TRUE(Contains(body, {"G0 X0.0 Y0.0 Z1.0", "F2.0 ;zapich", "G1 Z-1.0", "F10.0 ;posuv", "G1 X100.0 Y0.0"}));
}

TEST_F(PlungeStrategies, ARampAlongAnArcFollowsTheArc) {
    // A half circle of radius 10 about (10, 0), 45 degree ramp over a quarter of it.
    GeneratorFixture::Pline({0, 0}, {{-kPi, 20, 0}}, 1);
    SetValues.VyskaZapichRez = 1;
    RToolPlunge& c = fx.Tool(1).Material.Plunges[1];
    c.Method = 2;
    c.RampAngle = 45;
    c.RampLength = 5 * kPi;  // a quarter: the drop per length is 5 pi, one partial length
    Glob.UseGL = 1;
    const auto body = fx.Body();
    // Every arc of the program turns about the half circle's centre.
    int arcs = 0;
    for (const std::string& l : body)
        if (l.rfind("G2 ", 0) == 0 || l.rfind("G3 ", 0) == 0) {
            ++arcs;
            EXPECT_NEAR(static_cast<double>(Word(l, 'I')), 10, 1e-9) << l;
            EXPECT_NEAR(static_cast<double>(Word(l, 'J')), 0, 1e-9) << l;
            EXPECT_NEAR(static_cast<double>(std::hypot(Word(l, 'X') - 10, Word(l, 'Y'))), 10, 1e-9) << l;
        }
    EXPECT_EQ(arcs, 2) << "back to the start, then the whole half circle";
    EXPECT_EQ(Count(body, "G2 X20.0 Y0.0 Z-1.0 I10.0 J0.0"), 1);
}

TEST_F(PlungeStrategies, PointHelixDownFromTheSurface) {
    PointHelix(true, true);
    const auto body = fx.Body();
    EXPECT_TRUE(Contains(body, {"G0 X10.0 Y10.0 Z1.0", "F2.0 ;zapich", "G1 Z0.0", "G1 X12.0 Y10.0",
                                "G3 X10.0 Y12.0 Z-0.5 I10.0 J10.0", "G3 X8.0 Y10.0 Z-1.0 I10.0 J10.0",
                                "G1 X10.0 Y10.0", "G0 Z5.0"}));
}

// The tool plunges at the centre to Z-1, moves out and cuts while it climbs. Climbing with
// SpiralLeft off turns the same way, G3, as descending with it on.
TEST_F(PlungeStrategies, PointHelixUpFromThePassLevel) {
    PointHelix(false, false);
    const auto body = fx.Body();
    EXPECT_TRUE(Contains(body, {"G1 Z-1.0", "G1 X8.0 Y10.0", "G3 X10.0 Y8.0 Z-0.5 I10.0 J10.0",
                                "G3 X12.0 Y10.0 Z0.0 I10.0 J10.0", "G1 X10.0 Y10.0"}));
}

TEST_F(PlungeStrategies, AShortHelixIsOneArcThatTurnsWhatItsChordSays) {
    PointHelix(true, true).SpiralPitch = 10;
    TRTool& t = fx.Tool(1);
    t.HloubkaRychloposuvem = 1.25;  // from -1.25 (45 degrees of phase) to -2 (72 degrees)
    t.Passes[1].Hloubka = 2;
    const auto body = fx.Body();
    std::vector<std::string> arcs;
    for (const std::string& l : body)
        if (l.rfind("G3 ", 0) == 0 || l.rfind("G2 ", 0) == 0) arcs.push_back(l);
    ASSERT_EQ(arcs.size(), 1u);
    const long double end = 72 * kPi / 180, start = 45 * kPi / 180;
    EXPECT_NEAR(static_cast<double>(Word(arcs[0], 'X')), static_cast<double>(10 + 2 * std::cos(end)), 1e-9);
    EXPECT_NEAR(static_cast<double>(Word(arcs[0], 'Y')), static_cast<double>(10 + 2 * std::sin(end)), 1e-9);
    EXPECT_NEAR(static_cast<double>(Word(arcs[0], 'Z')), -2, 1e-9);
    EXPECT_EQ(Word(arcs[0], 'I'), 10);
    EXPECT_EQ(Word(arcs[0], 'J'), 10);
    // The line in front of the arc is the straight move from the centre out to the helix. Its X
    // shows the start phase, which the arc's own line does not carry.
    const auto enter = std::find(body.begin(), body.end(), arcs[0]) - 1;
    EXPECT_NEAR(static_cast<double>(Word(*enter, 'X')), static_cast<double>(10 + 2 * std::cos(start)), 1e-9) << *enter;
}

// One loop of the square is 40 long and would drop 40 at 45 degrees, but 2 is enough, so depth is
// reached at X2. The rest of the loop runs level, and the tool then goes over the first 2 again,
// where the slope left material.
TEST_F(PlungeStrategies, ASpiralWhoseLoopDropsMoreThanTheDepthRunsOneLoop) {
    GeneratorFixture::Square(0, 0, 10, 1);
    fx.Tool(1).Material.Plunges[1].Method = 3;
    fx.Tool(1).Material.Plunges[2].SpiralAngle = 45;
    const auto body = fx.Body();
    EXPECT_TRUE(Contains(body, {"F2.0 ;zapich", "G1 X2.0 Y0.0 Z-1.0", "F10.0 ;posuv", "G1 X10.0 Y0.0",
                                "G1 X10.0 Y10.0", "G1 X0.0 Y10.0", "G1 X0.0 Y0.0", "F10.0 ;posuv",
                                "F10.0 ;posuv", "G1 X2.0 Y0.0", "G0 Z5.0"}));
    EXPECT_EQ(Count(body, "G1 X10.0 Y10.0"), 1);
}

// At 45 degrees a loop could drop 40, so Ap is what limits it to 0.5. The corner (10, 10) is
// passed once a loop, with a Z in the spiral and without one in the final outline, which is how
// the counts tell them apart.
TEST_F(PlungeStrategies, APocketFinishingSpiralDropsAtMostTheCutDepthPerLoop) {
    PlineEntity* square = GeneratorFixture::Square(0, 0, 10, 1);
    TRTool& t = fx.Tool(1);
    t.Material.Ap = 0.5;
    t.Material.Plunges[4].Method = 3;
    t.Material.Plunges[4].SpiralAngle = 45;
    InitOps();
    TOpList.Count = 1;
    TOpList.Ops[0].OpType = 4;
    AddOpChild(square, 0);
    const auto body = fx.Body();
    // TOpList outlives the test and refers to the square by pointer, so the membership is taken
    // back before the test ends.
    DeleteOpChild(square, 0);
    InitOps();
    EXPECT_EQ(std::count_if(body.begin(), body.end(),
                            [](const std::string& l) { return l.rfind("G1 X10.0 Y10.0 Z", 0) == 0; }),
              4)
        << "2 mm in loops of 0.5";
    EXPECT_EQ(Count(body, "G1 X0.0 Y0.0 Z-1.0"), 1);
    EXPECT_EQ(Count(body, "G1 X10.0 Y10.0"), 1) << "the outline once at depth";
}

// The helix is set up in two slots: radius and direction in slot 0, method and pitch in slot 3.
TEST_F(PlungeStrategies, PocketRoughingHelixThenTheContourAtThePassLevel) {
    PlineEntity* square = GeneratorFixture::Square(0, 0, 10, 1);
    TRTool& t = fx.Tool(1);
    t.Material.Plunges[0].SpiralRad = 2;
    t.Material.Plunges[0].SpiralDownStep = 1;
    t.Material.Plunges[3].Method = 3;
    t.Material.Plunges[3].SpiralPitch = 1;
    InitOps();
    TOpList.Count = 1;
    TOpList.Ops[0].OpType = 3;
    AddOpChild(square, 0);
    const auto body = fx.Body();
    DeleteOpChild(square, 0);
    InitOps();
    EXPECT_TRUE(Contains(body, {"G1 X0.0 Y0.0", "G1 Z-1.0", "F10.0 ;posuv", "G1 X10.0 Y0.0", "G1 X10.0 Y10.0",
                                "G1 X0.0 Y10.0", "G1 X0.0 Y0.0"}));
}

// The helix is the pocket's plunge: in every pass each of its arcs runs at
// the pass's plunge feed, not at the contour feed the pass before left.
TEST_F(PlungeStrategies, PocketRoughingHelixRunsAtThePlungeFeedInEveryPass) {
    PlineEntity* square = GeneratorFixture::Square(0, 0, 10, 1);
    TRTool& t = fx.Tool(1);
    t.Passes[2] = {2, 3, 15, 12000};
    t.Material.Plunges[0].SpiralRad = 2;
    t.Material.Plunges[0].SpiralDownStep = 1;
    t.Material.Plunges[3].Method = 3;
    t.Material.Plunges[3].SpiralPitch = 1;
    InitOps();
    TOpList.Count = 1;
    TOpList.Ops[0].OpType = 3;
    AddOpChild(square, 0);
    const auto body = fx.Body();
    DeleteOpChild(square, 0);
    InitOps();
    int helixArcs = 0;
    std::string feed = "none";
    std::vector<std::string> feeds;
    for (const std::string& line : body) {
        if (line.rfind("F", 0) == 0) feed = line;
        const bool arc = line.rfind("G2 ", 0) == 0 || line.rfind("G3 ", 0) == 0;
        if (arc && !std::isnan(static_cast<double>(Word(line, 'Z')))) {
            ++helixArcs;
            // Only changes of feed are kept, so a contour feed at any helix arc would add an entry
            // and break the expected pair.
            if (feeds.empty() || feeds.back() != feed) feeds.push_back(feed);
        }
    }
    EXPECT_GE(helixArcs, 8) << "a helix of at least a turn in each pass";
    EXPECT_EQ(feeds, (std::vector<std::string>{"F2.0 ;zapich", "F3.0 ;zapich"}));
}

}  // namespace
}  // namespace tolvex
