#include <gtest/gtest.h>

#include "base/runstate/ConfigDialogState.h"
#include "config/Glob.h"
#include "machine/IndepZLink.h"
#include "machine/IndepZState.h"
#include "settings/live/TestSwitches.h"
#include "unitsim/IndepZHead.h"

namespace tolvex::test {
namespace {

// The configuration dialog's test of a plasma head on '4' in emulation mode
// 1: material 20 mm below the top, pierce height 15 mm, cut height 5 mm.
class IndepZTestClickTest : public IndepZModeOneTest {};

// A head the test lowered to the pierce height but could not take to the cut
// height goes up again: the closing ends only a test that runs.
TEST_F(IndepZTestClickTest, AFailedLoweringRaisesTheHeadAgain) {
    for (int i = 0; i < 2 * Glob.ErrorMaxAtempts + 2; ++i) {
        link.sim.Inject(sim::Fault{sim::Fault::Lose, 0, {}, "4L-"});
        link.sim.Inject(sim::Fault{sim::Fault::Lose, 0, {}, "4>"});
    }
    op.Then(1).Then(1);  // the lowering's notice, the failure
    EXPECT_FALSE(IndepZTestClick(1));
    EXPECT_EQ(ConfigDialogState.IndepZTestActive, 0);
    EXPECT_GT(HeadSteps(), -2000) << "not left down at the pierce height";
}

TEST_F(IndepZTestClickTest, ASucceededTestRunsUntilClickedAgain) {
    op.Then(1).Then(1);  // the lowering's notice, the test running
    ASSERT_TRUE(IndepZTestClick(1));
    EXPECT_EQ(ConfigDialogState.IndepZTestActive, 1);
    const int64_t down = HeadSteps();
    EXPECT_TRUE(IndepZTestClick(1));
    EXPECT_EQ(ConfigDialogState.IndepZTestActive, 0);
    EXPECT_GT(HeadSteps(), down);
}

}  // namespace
}  // namespace tolvex::test
