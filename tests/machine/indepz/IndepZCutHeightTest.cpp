#include "machine/indepz/IndepZCutHeight.h"

#include "machine/IndepZLink.h"
#include "machine/indepz/IndepZLink.h"
#include "config/Glob.h"
#include "machine/indepz/IndepZStart.h"
#include "machine/indepz/IndepZState.h"
#include "machine/MachineFlags.h"
#include "unitsim/IndepZHead.h"

namespace tolvex::test {
namespace {

// A plasma head on '4' in emulation mode 1: material 20 mm below the top,
// pierce height 15 mm, cut height 5 mm.
class IndepZCutHeightTest : public IndepZLinkTest {
protected:
    void SetUp() override {
        IndepZLinkTest::SetUp();
        sim::PlaceIndepZSurface(link.sim, '4', -8000, 3, true);
        Glob.IndepZControl = 1;
        Glob.IndepZCalType = 1;
        Glob.IndepZInCalAdr = 6;
        Glob.IndepZInCalNum = 3;
        Glob.IndepZInCalPol = 1;
        Glob.IndepZCalRetract = 15;
        Glob.IndepZCutHeightEmul = 5;
        Glob.MaxSpeedValue = 100000;
        ResetIndepZState();
    }
    int64_t HeadSteps() { return sim::StateOf(link.sim, '4').counts[2]; }
};

TEST_F(IndepZCutHeightTest, ModeOneLowersFromThePierceToTheCutHeight) {
    ASSERT_TRUE(IndepZStart());
    const int64_t pierce = HeadSteps();
    link.sim.ClearLog();
    ASSERT_TRUE(IndepZLowerToCutHeight());
    EXPECT_EQ(HeadSteps(), pierce - 4000) << "down by 10 mm";
    EXPECT_GT(HeadSteps(), -8000) << "above the material";
    EXPECT_EQ(Sent("!4L-4000"), 1);
    EXPECT_EQ(Sent("!4V20000"), 1);
}

TEST_F(IndepZCutHeightTest, RegulationModesDoNotMove) {
    Glob.IndepZControl = 2;
    link.sim.ClearLog();
    EXPECT_TRUE(IndepZLowerToCutHeight());
    for (const std::string& line : link.sim.Received()) EXPECT_NE(line.rfind("!4", 0), 0u) << line;
    EXPECT_EQ(HeadSteps(), 0);
}

}  // namespace
}  // namespace tolvex::test
