/*
 * Checks that the head goes down from pierce height to cut height in emulation mode 1 and stays
 * put in control mode 2. The simulated unit '4' keeps its own step counter, so the tests compare
 * the commands it received with where the head really ended. The descent is measured from where
 * IndepZStart leaves the head, so that call comes first.
 */
#include "machine/IndepZCutHeight.h"

#include "MachineLink.h"
#include "config/Glob.h"
#include "machine/IndepZStart.h"
#include "machine/IndepZState.h"
#include "machine/MachineFlags.h"
#include "unitsim/IndepZCommands.h"
#include "unitsim/IndepZHead.h"

namespace tolvex::test {
namespace {

// A plasma head on '4' in emulation mode 1: material 20 mm below the top,
// pierce height 15 mm, cut height 5 mm.
class IndepZCutHeightTest : public MachineLinkTest {
protected:
    void SetUp() override {
        MachineLinkTest::SetUp();
        link.sim.Edit([](sim::UnitSim& s) { sim::AddIndepZCommands(*s.FindUnit('4')); });
        sim::PlaceIndepZSurface(link.sim, '4', -8000, 3, true);
        Glob.IndepZUse = 1;
        Glob.IndepZPosAdr = '4';
        Glob.IndepZControl = 1;
        Glob.IndepZCalType = 1;
        Glob.IndepZKrNaMm = 400;
        Glob.IndepZVMax = 50;
        Glob.IndepZVCal = 15;
        Glob.IndepZAccTrans = 200;
        Glob.IndepZAccReg = 400;
        Glob.IndepZLimit = 100;
        Glob.IndepZInPeriod = 10;
        Glob.IndepZInCalAdr = 6;
        Glob.IndepZInCalNum = 3;
        Glob.IndepZInCalPol = 1;
        Glob.IndepZCalRetract = 15;
        Glob.IndepZCutHeightEmul = 5;
        Glob.MaxSpeedValue = 100000;
        ResetIndepZState();
    }
    void TearDown() override {
        // The height state and the halt flags are globals and would otherwise carry over into the
        // next test.
        ResetIndepZState();
        Halted = HaltRequest = false;
        MachineLinkTest::TearDown();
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
    // Pierce height 15 mm less cut height 5 mm is 10 mm, at 400 steps per mm 4000 steps down.
    EXPECT_EQ(Sent("!4L-4000"), 1);
    // IndepZVMax of 50 times 400 steps per mm.
    EXPECT_EQ(Sent("!4V20000"), 1);
}

TEST_F(IndepZCutHeightTest, RegulationModesDoNotMove) {
    Glob.IndepZControl = 2;
    link.sim.ClearLog();
    EXPECT_TRUE(IndepZLowerToCutHeight());
    // Searching from position 0 matches only a prefix, so this rules out every command to '4', not
    // just moves.
    for (const std::string& line : link.sim.Received()) EXPECT_NE(line.rfind("!4", 0), 0u) << line;
    EXPECT_EQ(HeadSteps(), 0);
}

}  // namespace
}  // namespace tolvex::test
