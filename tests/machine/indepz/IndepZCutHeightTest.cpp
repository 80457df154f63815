/*
 * Runs the lowering from pierce to cut height against the simulated unit and checks both the lines
 * sent and the head's step count, in mode 1 and in mode 2.
 */
#include "machine/indepz/IndepZCutHeight.h"

#include "machine/IndepZLink.h"
#include "machine/IndepZUnitLink.h"
#include "config/Glob.h"
#include "machine/indepz/IndepZStart.h"
#include "machine/IndepZState.h"
#include "machine/MachineFlags.h"
#include "unitsim/IndepZHead.h"

namespace tolvex::test {
namespace {

// The height control lowering the head from pierce to cut height.
class IndepZCutHeightTest : public IndepZModeOneTest {};

TEST_F(IndepZCutHeightTest, ModeOneLowersFromThePierceToTheCutHeight) {
    ASSERT_TRUE(IndepZStart());
    const int64_t pierce = HeadSteps();
    // Drops the start's own traffic, so the counts below cover the lowering alone.
    link.sim.ClearLog();
    ASSERT_TRUE(IndepZLowerToCutHeight());
    EXPECT_EQ(HeadSteps(), pierce - 4000) << "down by 10 mm";
    // Counts fall downwards at 400 steps per mm, so the pierce height must lie above -4000.
    EXPECT_GT(HeadSteps(), -8000) << "above the material";
    EXPECT_EQ(Sent("!4L-4000"), 1);
    EXPECT_EQ(Sent("!4V20000"), 1);
}

TEST_F(IndepZCutHeightTest, RegulationModesDoNotMove) {
    Glob.IndepZControl = 2;
    link.sim.ClearLog();
    EXPECT_TRUE(IndepZLowerToCutHeight());
    // rfind from position 0 matches only a line's start, so traffic to other units is allowed.
    for (const std::string& line : link.sim.Received()) EXPECT_NE(line.rfind("!4", 0), 0u) << line;
    EXPECT_EQ(HeadSteps(), 0);
}

}  // namespace
}  // namespace tolvex::test
