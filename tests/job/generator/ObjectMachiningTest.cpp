/*
 * Runs the generator over small drawings and checks the lines it writes for points, contours and
 * 3D polylines: plunge, passes, retracts, laser and clamps. A test fills the view list, adjusts
 * tool layer 1 in the global tables and calls Body, which generates and returns the lines after
 * G90 without their numbers; the plunge choice test calls ChoosePlunge directly. Clamps are
 * squares or lines on layer 66 of DrawingList, not of the view list. Lists, tools and operations
 * are global, so a test that generates repeatedly must itself undo what an earlier run left.
 */
#include "job/generator/ObjectMachining.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

#include "base/AppState.h"
#include "base/MsgTable.h"
#include "cam/CamOps.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "job/generator/GeneratorFixture.h"
#include "job/geometry/DrawingLists.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

using test::Count;
using test::GeneratorFixture;
constexpr long double kPi = std::numbers::pi_v<long double>;

// GoogleTest builds a new object for each test, so the fixture's constructor sets the tool
// defaults again and its destructor frees the drawing lists. Expected numbers rest on those
// defaults: pass 1 is depth 1, plunge feed 2, feed 10, speed 12000; the approach height is 1, the
// retract 5 and the travel over clamps 10.
class ObjectMachining : public testing::Test {
protected:
    GeneratorFixture fx;
};

TEST_F(ObjectMachining, VerticalDrillingCycleAndItsPlungeFeedExit) {
    GeneratorFixture::Point(10, 20, 1);
    TRTool& t = fx.Tool(1);
    // Depth 2 and plunge feed 1 replace the default 1 and 2, so the cycle must show Z-2.0 and
    // F1.0; the unchanged heights give Z1.0 and Z5.0.
    t.Passes[1] = {2, 1, 10, 12000};
    auto body = fx.Body();
    const std::vector<std::string> cycle = {"G0 X10.0 Y20.0 Z1.0", "F1.0 ;zapich", "G1 Z-2.0", "G0 Z5.0"};
    // std::search wants the four lines next to each other and in order, so an extra line in the
    // middle of the cycle fails the test too. An empty body also fails, as the search then returns
    // its end.
    EXPECT_NE(std::search(body.begin(), body.end(), cycle.begin(), cycle.end()), body.end());

    t.VyjezdZapichem = 1;
    // The point is still in the view list and Generate clears the program lines first, so the
    // second run shows only the changed exit: a G1 under the plunge feed instead of the rapid G0.
    body = fx.Body();
    const std::vector<std::string> exit = {"G1 Z-2.0", "F1.0 ;zapich", "G1 Z5.0"};
    EXPECT_NE(std::search(body.begin(), body.end(), exit.begin(), exit.end()), body.end());
}

TEST_F(ObjectMachining, APlungeFeedOfMinusOneIsWrittenAsTheFeedItMeans) {
    GeneratorFixture::Point(0, 0, 1);
    GeneratorFixture::Pline3D({0, 0, 0, 0}, {{0, 5, 0, -1}}, 1);
    TRTool& t = fx.Tool(1);
    // A plunge feed of -1 stands for the pass's own feed, here 8. The percentage below is set for
    // Plunges[0] alone, which the point uses: 8 * 25 / 100 = 2. The 3D polyline keeps the full 8.
    t.Passes[1] = {1, -1, 8, 12000};
    t.VyjezdZapichem = 1;
    t.Material.Plunges[0].FeedPercent = 1;
    t.Material.Plunges[0].FeedPct = 25;
    const auto body = fx.Body();
    // Looks at the whole program, so a raw -1 leaking into any feed word is caught, not only one
    // on a plunge line.
    for (const std::string& l : body) EXPECT_EQ(l.find("F-"), std::string::npos) << l;
    EXPECT_EQ(Count(body, "F2.0 ;zapich"), 2) << "the point's plunge and exit: 25 % of 8";
    EXPECT_EQ(Count(body, "F8.0 ;zapich"), 2) << "the 3D polyline's: the pass's feed";
}

TEST_F(ObjectMachining, ThreePointsObjectFirstShareOneSpindleStart) {
    for (int i = 0; i < 3; ++i) GeneratorFixture::Point(i, 0, 1);
    fx.Tool(1).Obrob = 0;
    const auto body = fx.Body();
    // Each point keeps its own pass heading, while the speed and spindle start are written once
    // because the tool never changes between the points.
    EXPECT_EQ(Count(body, ";Pruchod 1/1"), 3);
    EXPECT_EQ(Count(body, "S12000.0"), 1);
    EXPECT_EQ(Count(body, "M3"), 1);
    EXPECT_EQ(Count(body, "G0 X0.0 Y0.0 Z10.0 A0.0"), 1) << "only the first object travels with A";
    // Later points are approached directly at height 1, without the Z10.0 travel that opens the
    // layer.
    EXPECT_EQ(Count(body, "G0 X1.0 Y0.0 Z1.0"), 1);
}

TEST_F(ObjectMachining, ClosedContourWithoutExitStaysInTheCut) {
    GeneratorFixture::Square(0, 0, 10, 1);
    TRTool& t = fx.Tool(1);
    t.Obrob = 0;
    t.UzavreneBezVyjezdu = 1;
    t.UseLaser = 1;
    t.Passes[2] = {2, 2, 10, 12000};
    t.Passes[3] = {3, 2, 10, 12000};
    const auto body = fx.Body();
    // Matches on the start of the line, so both the travel at Z10.0 and the approach at Z1.0
    // count. A third match would mean the tool came back to the start between passes.
    EXPECT_EQ(std::count_if(body.begin(), body.end(), [](const std::string& l) { return l.rfind("G0 X0.0 Y0.0 Z", 0) == 0; }),
              2)
        << "the travel and one approach";
    EXPECT_EQ(Count(body, "G0 Z5.0"), 1) << "one retract, after pass 3";
    EXPECT_EQ(Count(body, "M71 ;vypnout laser"), 1);
    EXPECT_EQ(body.back(), "G0 Z5.0");
    // With the start and end of the square at one point, each pass just plunges deeper from where
    // the last one ended: -1, -2, -3, each level reached once.
    for (const char* z : {"G1 Z-1.0", "G1 Z-2.0", "G1 Z-3.0"}) EXPECT_EQ(Count(body, z), 1) << z;
}

// A pass that ends where the next starts keeps the laser on only while the
// tool stays in the cut: once it retracts, travels or comes down again the
// laser is off. Lines are checked as the machine would meet them.
TEST_F(ObjectMachining, TheLaserIsOffWheneverTheToolLeavesTheCut) {
    struct Case {
        const char* name;
        bool threeD;
        int obrob;
        int closedNoExit;
        int exitAtPlungeFeed;
        int passes;
        int laserOffs;  // the tool leaves the cut this many times
    };
    const Case cases[] = {
        {"closed contour, object first", false, 0, 0, 0, 2, 2},
        {"closed contour, object first, exit at plunge feed", false, 0, 0, 1, 2, 2},
        {"closed contour without exit stays lit in the cut", false, 0, 1, 0, 3, 1},
        {"closed contour, pass first", false, 1, 0, 0, 2, 2},
        {"closed 3D polyline, object first", true, 0, 0, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through all the cases, so the previous case's object must go or it
        // would be machined again and add to the laser counts.
        FreeJobLists();
        if (c.threeD)
            GeneratorFixture::Pline3D({0, 0, 0, 0}, {{0, 10, 0, -1}, {0, 10, 10, -1}, {0, 0, 0, -1}}, 1);
        else
            GeneratorFixture::Square(0, 0, 10, 1);
        TRTool& t = fx.Tool(1);
        t.Obrob = static_cast<uint8_t>(c.obrob);
        t.UzavreneBezVyjezdu = static_cast<uint8_t>(c.closedNoExit);
        t.VyjezdZapichem = static_cast<uint8_t>(c.exitAtPlungeFeed);
        t.UseLaser = 1;
        t.LaserTime = 0.5;
        // All three passes are rewritten each time: the case with three would otherwise leave its
        // third to the two-pass cases after it. Depth -1 takes the place of an unwanted pass.
        for (int k = 1; k <= 3; ++k)
            t.Passes[static_cast<size_t>(k)] = k <= c.passes ? RToolPass{k * 1.0L, 2, 10, 12000} : RToolPass{-1, 0, 0, 0};
        const auto body = fx.Body();
        // Replays the program with one bit of state. Switching lines change it before the checks,
        // so the M71 line itself already counts as unlit.
        bool lit = false;
        for (const std::string& l : body) {
            if (l == "M70 ;zapnout laser") lit = true;
            if (l == "M71 ;vypnout laser") lit = false;
            if (!lit) continue;
            EXPECT_NE(l.rfind("G0 ", 0), 0u) << "a rapid move with the laser on: " << l;
            // Needed beside the G0 check because an exit at plunge feed is written as G1 Z5.0,
            // which is no rapid move.
            EXPECT_EQ(l.find("Z5.0"), std::string::npos) << "a retract with the laser on: " << l;
        }
        EXPECT_FALSE(lit) << "the laser stays on after the job";
        EXPECT_EQ(Count(body, "M71 ;vypnout laser"), c.laserOffs);
    }
}

// A contour outside any operation takes its method from Plunges[1], an operation's member from
// Plunges[2]. The same number can differ between the two: 1 gives no plunge in the first and a
// vertical one in the second. Method 3 outside an operation needs a closed contour, and then
// yields class 2 although the method was read from Plunges[1].
TEST_F(ObjectMachining, PlungeChoiceByMembershipAndShape) {
    PlineEntity* open = GeneratorFixture::Pline({0, 0}, {{0, 10, 0}}, 1);
    PlineEntity* closed = GeneratorFixture::Square(20, 0, 5, 1);
    TRTool& t = fx.Tool(1);
    GenContext g;
    g.Layer = 1;
    struct Case {
        int m1, m2;
        bool child, isOpen;
        PlungeKind kind;
        int cls;
    };
    const Case cases[] = {
        {0, 0, false, true, PlungeKind::Vertical, 1}, {2, 0, false, true, PlungeKind::Ramp, 1},
        {3, 0, false, true, PlungeKind::None, 1},     {3, 0, false, false, PlungeKind::Spiral, 2},
        {1, 0, false, false, PlungeKind::None, 2},    {0, 1, true, false, PlungeKind::Vertical, 2},
        {0, 3, true, true, PlungeKind::Spiral, 2},    {0, 2, true, false, PlungeKind::Ramp, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.m1) + " " + std::to_string(c.m2) + " " + std::to_string(c.child));
        t.Material.Plunges[1].Method = static_cast<uint8_t>(c.m1);
        t.Material.Plunges[2].Method = static_cast<uint8_t>(c.m2);
        PlineEntity* p = c.isOpen ? open : closed;
        InitOps();
        if (c.child) {
            TOpList.Count = 1;
            TOpList.Ops[0].OpType = 1;
            AddOpChild(p, 0);
        }
        const PlungeChoice choice = ChoosePlunge(g, *p, c.isOpen);
        EXPECT_EQ(choice.kind, c.kind);
        // Without a plunge the class is not compared, so the cls given in the None rows has no
        // effect.
        if (c.kind != PlungeKind::None) { EXPECT_EQ(choice.cls, c.cls); }
        // Both polylines serve several cases, so a membership is taken back before the next case
        // uses the same object as a non-member.
        if (c.child) DeleteOpChild(p, 0);
    }
    InitOps();
}

// A load hands a group's memberships to its members in the drawing, and
// the generator machines their copies in the view: a square in a group (or
// in a group within a group) of a ramp-plunge operation is cut with the
// ramp, line for line as the same square that is the operation's own
// member, not with the plunge of contours outside any operation.
TEST_F(ObjectMachining, AGroupsMembersAreCutWithTheirOperationsPlunge) {
    TRTool& t = fx.Tool(1);
    t.Material.Plunges[2].Method = 2;
    t.Material.Plunges[2].RampAngle = 10;
    t.Material.Plunges[2].RampLength = 5;
    // The drawing: the square alone or at the bottom of `depth` groups, the
    // outermost record the operation's child when `member`.
    auto cut = [&](int depth, bool member) {
        // Frees the last call's drawing before DrawingList is overwritten below; the operations
        // are then set up anew to match.
        FreeJobLists();
        InitOps();
        TOpList.Count = 1;
        TOpList.Ops[0].OpType = 1;
        EntityList inner;
        EntityRecord* holder = GeneratorFixture::Square(10, 10, 20, 1, inner);
        for (int d = 0; d < depth; ++d) {
            GroupEntity* group = NewGroupEntity(1);
            group->ChildHead = inner.Head;
            group->ChildTail = inner.Tail;
            // The members now hang from the group, so the list is emptied before the group goes in
            // as its only record. With depth 2 the next turn wraps that group again.
            inner = {};
            ListAppend(group, inner.Head, inner.Tail);
            holder = group;
        }
        DrawingList = inner;
        // Marks only the outermost record, and does so before the view list is built from the
        // drawing; the square inside must receive the membership through its groups.
        if (member) AddOpChild(holder, 0);
        BuildViewList(true);
        return fx.Body();
    };
    const auto vertical = cut(0, false);
    const auto alone = cut(0, true);
    // Guards the comparisons that follow: if the ramp changed nothing, the grouped squares would
    // equal `alone` even with their membership lost.
    ASSERT_NE(alone, vertical);
    EXPECT_EQ(Count(vertical, "G1 Z-1.0"), 1);
    EXPECT_EQ(Count(alone, "G1 Z-1.0"), 0) << "the ramp, no vertical plunge";
    EXPECT_EQ(cut(1, true), alone);
    EXPECT_EQ(cut(2, true), alone);
    InitOps();
}

// Goes with the {3, 0, false, true} row of the plunge choice test, seen from the program's side:
// with no plunge there is no cutting move either, and only the retract remains.
TEST_F(ObjectMachining, AnOpenContourWithAHelixMethodGetsNoPlunge) {
    GeneratorFixture::Pline({0, 0}, {{0, 10, 0}}, 1);
    fx.Tool(1).Material.Plunges[1].Method = 3;
    const auto body = fx.Body();
    for (const std::string& l : body) EXPECT_NE(l.rfind("G1", 0), 0u) << l;
    EXPECT_EQ(Count(body, "G0 Z5.0"), 1);
}

TEST_F(ObjectMachining, ThreeDPolylineCutsAtThePassLevelAndRisesToTheSurface) {
    GeneratorFixture::Pline3D({0, 0, 0, 0}, {{0, 10, 0, -3}, {0, 10, 10, -3}, {0, 0, 10, 0}}, 1);
    const auto body = fx.Body();
    // The pass is 1 deep, so the drawn -3 is held at -1 and the first two moves need no Z word.
    // The last segment ends at 0, above the pass level, and is followed up to Z0.0.
    const std::vector<std::string> want = {"G0 X0.0 Y0.0 Z1.0", "F2.0 ;zapich", "G1 Z-1.0", "F10.0 ;posuv",
                                           "G1 X10.0 Y0.0",      "G1 X10.0 Y10.0", "G1 X0.0 Y10.0 Z0.0",
                                           "G0 Z5.0"};
    EXPECT_NE(std::search(body.begin(), body.end(), want.begin(), want.end()), body.end());
}

TEST_F(ObjectMachining, ObjectsUnderAClampAreRefusedAndTheJobLocked) {
    // A clamp square 30..40; layer 1's tool keeps about 0.51 from it at its depth.
    GeneratorFixture::Square(30, 30, 10, 66, DrawingList);
    GeneratorFixture::Point(35, 35, 1);                          // inside
    GeneratorFixture::Pline({0, 0}, {{0, 35, 35}}, 1);            // into it
    GeneratorFixture::Pline3D({29.96L, 35, 0, 0}, {{0, 20, 35, -1}}, 1);  // starts within the tool distance
    GeneratorFixture::Point(5, 5, 1);                            // free
    // One answer per refused object; the free point asks nothing. Done() below then proves that
    // all three messages were shown.
    fx.op.Then(MrOk, {}, MsgDialogName).Then(MrOk, {}, MsgDialogName).Then(MrOk, {}, MsgDialogName);
    const auto body = fx.Body();
    EXPECT_TRUE(fx.op.Done());
    EXPECT_TRUE(test::Logged("Err:Point under clamp"));
    EXPECT_TRUE(test::Logged("Err:Poly under clamp"));
    EXPECT_EQ(test::SysLinesWith("Err:Poly under clamp").size(), 2u);
    ASSERT_EQ(fx.op.questions.size(), 3u);
    EXPECT_EQ(fx.op.questions[0].text, "Bod pod upínkou !");
    EXPECT_EQ(fx.op.questions[1].text, "Polyline pod upínkou !");
    EXPECT_FALSE(ClampsOk);
    EXPECT_FALSE(JobToolsOk);
    EXPECT_EQ(ToolCheckLayer, 1);
    // Codes follow the order of the objects: 6008 for the point, 6009 for both the flat and the 3D
    // polyline.
    EXPECT_EQ(fx.gcode.errors.codes, (std::vector<int>{6008, 6009, 6009}));
    EXPECT_EQ(Count(body, "G0 X5.0 Y5.0 Z10.0 A0.0"), 1) << "the free point is machined, as the first of its layer";

    // The next run of a drawing without refusals unlocks again.
    DeleteObjectList(DrawingList.Head, DrawingList.Tail, 0);
    // The refused objects are still in the view list; only the clamp is gone. The run itself must
    // therefore reset both flags set by the one before.
    fx.Body();
    EXPECT_TRUE(ClampsOk);
    EXPECT_TRUE(JobToolsOk);
}

TEST_F(ObjectMachining, TheWayAcrossAClampLiftsToTheClampHeight) {
    GeneratorFixture::Square(10, -5, 5, 66, DrawingList);
    GeneratorFixture::Point(0, 0, 1);
    GeneratorFixture::Point(30, 0, 1);  // the straight way crosses the clamp
    GeneratorFixture::Point(30, 20, 1);
    const auto body = fx.Body();
    const std::vector<std::string> hop = {"G0 Z5.0", "G0 Z10.0", "G0 X30.0 Y0.0 Z1.0"};
    // The clamp spans X10 to X15 and Y-5 to Y0, so the way along Y0 touches its edge and needs the
    // lift from 5 to 10 before moving across.
    EXPECT_NE(std::search(body.begin(), body.end(), hop.begin(), hop.end()), body.end());
    // The way from Y0 to Y20 at X30 stays 15 clear of the clamp and adds no lift. Count compares
    // whole lines, so the opening travel, which also carries X, Y and A, is not included.
    EXPECT_EQ(Count(body, "G0 Z10.0"), 1);
}

// Every clamp that cannot be offset is named, not only the first: here
// the first and the third of three, open lines that enclose nothing.
TEST_F(ObjectMachining, AClampThatCannotBeOffsetEndsTheRun) {
    GeneratorFixture::Pline({30, 30}, {{0, 40, 30}}, 66, DrawingList);
    GeneratorFixture::Square(10, -5, 5, 66, DrawingList);
    GeneratorFixture::Pline({-20, 7.5L}, {{0, -20, 30}}, 66, DrawingList);
    GeneratorFixture::Point(0, 0, 1);
    // A single answer is enough, since both bad clamps are listed in one message.
    fx.op.Then(MrOk, {}, MsgDialogName);
    const auto body = fx.Body();
    EXPECT_TRUE(body.empty());
    EXPECT_TRUE(test::Logged("Err:Tool or clamp def bad"));
    EXPECT_TRUE(test::Logged("Err:Clamp offset FAILED T1 upínka 1 (X30.000 Y30.000)"));
    EXPECT_TRUE(test::Logged("Err:Clamp offset FAILED T1 upínka 3 (X-20.000 Y7.500)"));
    // Clamps are numbered by their place in the drawing, counting the good square as 2, and
    // located by their start point. The "1" between the two table texts is the tool layer.
    EXPECT_EQ(fx.op.TextsOf(MsgDialogName),
              std::vector<std::string>{Msg(29) + "1" + Msg(30) + "\r\nupínka 1 (X30.000 Y30.000)" +
                                       "\r\nupínka 3 (X-20.000 Y7.500)"});
    // The square could be offset, yet no area may remain once the run has ended early.
    EXPECT_EQ(ClampAreas.Head, nullptr);
    EXPECT_FALSE(JobToolsOk);
    EXPECT_EQ(ToolCheckLayer, 1);
}

TEST_F(ObjectMachining, APointWithAnUnsupportedPlungeIsToldAndNotPlunged) {
    GeneratorFixture::Point(4, 4, 1);
    fx.Tool(1).Material.Plunges[0].Method = 2;
    fx.op.Then(MrOk, {}, MsgDialogName);
    const auto body = fx.Body();
    // Stops the test here if no message came, because the next line reads the first entry.
    ASSERT_EQ(fx.op.questions.size(), 1u);
    EXPECT_NE(fx.op.questions[0].text.find("nepodporovaný způsob zápichu"), std::string::npos);
    EXPECT_TRUE(test::Logged("Err:Internal Error, pline out plunge"));
    for (const std::string& l : body) EXPECT_NE(l.rfind("G1", 0), 0u) << l;
    EXPECT_EQ(body.back(), "G0 Z5.0") << "approach and exit only";
}

}  // namespace
}  // namespace tolvex
