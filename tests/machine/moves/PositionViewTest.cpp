#include "machine/moves/PositionView.h"

#include <gtest/gtest.h>

#include <optional>

#include "comm/link/LinkState.h"
#include "dialogs/MessageBox.h"
#include "machine/MoveLink.h"
#include "machine/moves/GiveUpScope.h"
#include "tools/SpindleTool.h"

namespace tolvex::test {
namespace {

class PositionViewTest : public MoveLinkTest {};

TEST_F(PositionViewTest, ReadsShowsAndFailsOnAnUnreadableAnswer) {
    sim::SetCounts(link.sim, '0', {1000, 250, 400, 30});
    AxisPos4 p;
    ASSERT_TRUE(ReadPositionToView(p));
    EXPECT_EQ(Arr(LastReadSteps), (std::array<int64_t, 4>{1000, 250, -400, 30}));
    EXPECT_DOUBLE_EQ(static_cast<double>(p.X), 10);
    EXPECT_DOUBLE_EQ(static_cast<double>(p.Z), -2);
    EXPECT_EQ(ShownOn(Display::Position).back(), "10.000;2.500;-2.000;3.000");

    link.sim.Inject(sim::Fault{sim::Fault::Raw, 0, "0,12,x,3,4", "0P4"});
    AxisPos4 q{1, 1, 1, 1};
    EXPECT_FALSE(ReadPositionToView(q));
    EXPECT_TRUE(Halted);
    EXPECT_DOUBLE_EQ(static_cast<double>(q.X), 1);
    Halted = false;
}

// A busy answer to the read took nothing: it is asked again, and the
// machine is at its point all the same.
TEST_F(PositionViewTest, ABusyAnswerIsAskedAgain) {
    SpindleTool.ToolLengthCorr = 0;
    sim::SetCounts(link.sim, '0', {1000, 500, 0, 0});
    link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0P4"});
    EXPECT_TRUE(IsAtPoint({10, 5, 0, 0}));
    EXPECT_FALSE(Halted);
    EXPECT_EQ(Sent("!0P4"), 2);
}

// A read whose answer and every repeat are lost is told once and fails.
// It changed nothing on the unit: outside any operation (the reference-point
// dialog's check that the machine stands at its point) it leaves no give-up
// latched for the idle program; before, the latch stayed for good. Inside
// an operation the give-up is the operation's, which settles it at its end.
TEST_F(PositionViewTest, AReadGivenUpSettlesItsGiveUpOnlyOutsideAnOperation) {
    for (const bool inside : {false, true}) {
        SCOPED_TRACE(inside ? "inside an operation" : "alone");
        Halted = false;
        op.questions.clear();
        ComErrReport = 1;
        // Every answer of the read, as the exchange sends it: the read, its
        // repeat query, the read again (a read is cheaper sent again) and
        // its queries. The silence check after it finds the unit answering.
        link.sim.ClearLog();
        const std::vector<std::string> lost{"0P4", "0>", "0P4", "0>", "0>"};
        for (const std::string& line : lost) link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, line});
        op.Then(MrOk, {}, "TTolvMsgDialog");
        {
            std::optional<GiveUpScope> operation;
            if (inside) operation.emplace();
            AxisPos4 p{1, 1, 1, 1};
            EXPECT_FALSE(ReadPositionToView(p));
            EXPECT_EQ(link.sim.Injected().size(), lost.size());
            EXPECT_FALSE(LinkLost);
            link.sim.ClearFaults();
            EXPECT_DOUBLE_EQ(static_cast<double>(p.X), 1);
            EXPECT_EQ(GiveUpLatched(), inside);
        }
        ComErrReport = 0;
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(op.questions.size(), 1u);
        EXPECT_FALSE(GiveUpLatched());
        Halted = false;
    }
}

// Within 1.1 motor steps on every axis, Z with the tool's offset: 400 steps
// per mm on Z give a tolerance of 0.00275 mm.
TEST_F(PositionViewTest, AtAPoint) {
    Glob.StepsPerMmIp1 = {100, 100, 400, 10};
    SpindleTool.ToolLengthCorr = 1.5L;
    sim::SetCounts(link.sim, '0', {1000, 500, 0, 0});
    struct Case {
        AxisPos4 point;
        bool at;
    } cases[] = {
        {{10, 5, -1.5L - 0.0004L, 0}, true},
        {{10.0105L, 5, -1.5L, 0}, true},
        {{10.012L, 5, -1.5L, 0}, false},
        {{10, 5, -1.5L + 0.003L, 0}, false},
        {{10, 5, 0, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsAtPoint(c.point), c.at) << static_cast<double>(c.point.X);
}

TEST_F(PositionViewTest, XYOnlyMachine) {
    Glob.UseRefer[0] = {1, 1, 1, 1};
    Glob.RefBodGlob = {5, 6, -7, 8};
    Glob.Limit[0] = {200, 180, -50, 360};
    ApplyXYOnlyMachine();
    EXPECT_EQ(Glob.UseRefer[0][2], 0);
    EXPECT_EQ(Glob.UseRefer[0][0], 1);
    EXPECT_EQ(Glob.RefBodGlob.Z, 0);
    EXPECT_EQ(Glob.RefBodGlob.X, 5);
    EXPECT_EQ(Glob.Limit[0][2], 0);
}

}  // namespace
}  // namespace tolvex::test
