#include "machine/moves/ResumeAfterLinkError.h"

#include <gtest/gtest.h>

#include "comm/link/DroppedInput.h"
#include "config/AxisAType.h"
#include "machine/MachineFlags.h"
#include "machine/MoveLink.h"
#include "machine/moves/MoveBlock.h"
#include "machine/moves/MoveLoop.h"
#include "machine/moves/Overrides.h"

namespace tolvex {
namespace {

using sim::Fault;
using test::Arr;

class ResumeAfterLinkErrorTest : public test::MoveLinkTest {};

// A block whose answer and every repeat query's answer are lost is given up
// with the link halted, although the unit may have run it. On resume the
// unit's position decides: a block it ran is not sent again, one whose line
// it never received runs once; the program's position follows the unit.
TEST_F(ResumeAfterLinkErrorTest, AGivenUpBlockThatTheUnitRanIsNotSentAgainOnResume) {
    struct Case {
        const char* name;
        Fault::Kind blockFault;
        bool ran;
    };
    const Case cases[] = {
        {"answer lost", Fault::Drop, true},
        {"line lost", Fault::Lose, false},
    };
    const AxisSteps4 start{100, 0, 0, 0};
    const AxisSteps4 target{350, 20, -40, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        ForgetOwedAnswers();
        PlaceAt(start);
        DestSteps = target;
        const std::string block = MoveBlock('0', 'L', {250, 20, 40, 0});
        link.sim.Inject(Fault{c.blockFault, 0, {}, block});
        for (int i = 0; i <= Glob.ErrorMaxAtempts; ++i) link.sim.Inject(Fault{Fault::Drop, 0, {}, "0>"});
        SendMoveIp1('L');
        ASSERT_TRUE(Halted) << "the block was not given up";
        ASSERT_EQ(Arr(CurSteps), Arr(start));

        ASSERT_TRUE(FollowUnitAfterLinkErrorIp1());
        EXPECT_FALSE(Halted);
        EXPECT_EQ(Arr(CurSteps), Arr(c.ran ? target : start));
        // The resumed job sends what is left of the block.
        if (CurSteps != DestSteps) SendMoveIp1('L');
        EXPECT_FALSE(Halted);
        EXPECT_EQ(Arr(CurSteps), Arr(target));
        EXPECT_EQ(link.sim.ExecutionCount(block), 1);
        WaitMoveEndIp1();
        EXPECT_EQ(Arr(SimPosition()), Arr(target));
    }
    ForgetOwedAnswers();
}

// A job's block that only turns A, its line lost on the way and every
// repeat query's answer with it: wherever A has a counter of its own (the
// rotary axis, the knife, both extruders) the unit is asked where A stands,
// and the block it never ran goes again, once.
TEST_F(ResumeAfterLinkErrorTest, ALostBlockOfAAloneIsAskedAfterWhereAHasACounter) {
    const uint8_t types[] = {AxisAOwn, AxisAKnife, AxisAExtruder, AxisAExtruderNc};
    const std::string block = MoveBlock('0', 'L', {0, 0, 0, 900});
    for (const uint8_t type : types) {
        SCOPED_TRACE(static_cast<int>(type));
        Glob.AxisAType = type;
        ResetIp1();
        ForgetOwedAnswers();
        PlaceAt({});
        DestSteps = {0, 0, 0, 900};
        const int ranBefore = link.sim.ExecutionCount(block);
        link.sim.Inject(Fault{Fault::Lose, 0, {}, block});
        for (int i = 0; i <= Glob.ErrorMaxAtempts; ++i) link.sim.Inject(Fault{Fault::Drop, 0, {}, "0>"});
        JobInProgress = true;
        SendMoveIp1('L');
        JobInProgress = false;
        EXPECT_FALSE(Halted);
        EXPECT_EQ(link.sim.ExecutionCount(block) - ranBefore, 1);
        WaitMoveEndIp1();
        EXPECT_EQ(SimPosition().A, 900);
    }
    Glob.AxisAType = AxisAOwn;
    ForgetOwedAnswers();
}

}  // namespace
}  // namespace tolvex
