#include "machine/indepz/IndepZEmulation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/link/SendCommand.h"
#include "machine/IndepZLink.h"
#include "machine/IndepZUnitLink.h"
#include "machine/MoveLink.h"
#include "dialogs/MessageBox.h"
#include "config/Glob.h"
#include "machine/indepz/IndepZControl.h"
#include "machine/indepz/IndepZCutHeight.h"
#include "machine/indepz/IndepZStart.h"
#include "machine/IndepZState.h"
#include "machine/MachineFlags.h"
#include "unitsim/IndepZHead.h"
#include "unitsim/IoCommands.h"
#include "unitsim/Machine.h"
#include "stats/StateLine.h"

namespace tolvex {
namespace {

constexpr int kCalBit = 3;
constexpr int64_t kSurfaceCount = 4000;  // material 20 mm below the top (Ip1 counts Z downwards)

// Height control without the unit: Ip1's Z (200 steps per mm) carries the
// head, the CAL input is input 3 of Ip1, active high.
class IndepZEmulationTest : public test::MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        test::UseHeadOnIp1Z(kCalBit);
        Glob.IntrEnableMaskIp1 = 0;
        Glob.InputLevelMaskIp1 = 0;
        sim::SetStopRamp(link.sim, '0', 20);
        ResetIndepZState();
        link.sim.ClearLog();
    }
    void TearDown() override {
        ResetIndepZState();
        Halted = HaltRequest = false;
        MoveLinkTest::TearDown();
    }
    // The material as the simulator program places it.
    void Surface() {
        sim::MachineSpec spec;
        spec.stopMs = 20;
        spec.surfaces = {{'0', kCalBit, kSurfaceCount}};
        sim::BuildMachine(link.sim, spec);
    }
    int64_t HeadCount() { return CountsOf('0')[2]; }
    std::vector<std::string> Messages() const { return op.TextsOf(MsgDialogName); }
};

TEST_F(IndepZEmulationTest, StartFindsTheMaterialAndRisesToThePierceHeight) {
    Surface();
    UiMode = UiConfigDialog;
    ASSERT_TRUE(IndepZStart());
    EXPECT_TRUE(IndepZTorchOn);
    EXPECT_TRUE(Messages().empty());
    clock.SleepMs(1000);  // the rise to the pierce height is not waited for
    // Up from where the signal went away (the axis stopped over its ramp
    // just above the material) by the pierce height of 5 mm.
    EXPECT_LT(HeadCount(), kSurfaceCount - 1000);
    EXPECT_GT(HeadCount(), kSurfaceCount - 1000 - 100);
    EXPECT_EQ(Blocks().front(), "L0,0,10000") << "the search to the lower travel limit";
    EXPECT_EQ(Sent("!0V2000"), 1) << "the search speed";
    EXPECT_EQ(Sent("!0V8000"), 1) << "the traverse speed to the pierce height";
    EXPECT_EQ(Sent("!0SW2,08"), 1) << "the CAL input armed active";
    EXPECT_EQ(Sent("!0SW2,00"), 3) << "the normal masks, armed inactive for the retreat, the normal masks";
    EXPECT_EQ(StateLine.Text, "[Řízení výšky]");
    EXPECT_EQ(ShownOn("ImgIndepZOk").back(), "1");
    EXPECT_EQ(ShownOn("ImgIndepZUp").back(), "");

    link.sim.ClearLog();
    EXPECT_TRUE(IndepZStart()) << "already engaged";
    EXPECT_TRUE(link.sim.Received().empty());

    // Down to the cut height, 3 mm below the pierce height.
    const int64_t pierce = HeadCount();
    ASSERT_TRUE(IndepZLowerToCutHeight());
    clock.SleepMs(1000);
    EXPECT_EQ(HeadCount(), pierce + 600);

    // The stop takes the head to the top and ends height control.
    IndepZStop(false);
    clock.SleepMs(2000);
    EXPECT_EQ(HeadCount(), 0);
    EXPECT_FALSE(IndepZTorchOn);
    EXPECT_FALSE(HaltRequest);
    EXPECT_EQ(StateLine.Text, "");
}

TEST_F(IndepZEmulationTest, CalSignalAlreadyActiveFailsWithoutMoving) {
    sim::SetInputs(link.sim, '0', 1u << kCalBit);
    op.Then(MrOk, {}, MsgDialogName).Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(IndepZStart());
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Chyba:Signál kalibrace je aktivní",
                                                    "Chyba: Regulaci výšky nebylo možné zapnout."}));
    EXPECT_TRUE(Logged("Err:IndepZ axis Cal.OK active"));
    EXPECT_TRUE(Blocks().empty());
    EXPECT_FALSE(IndepZTorchOn);
}

TEST_F(IndepZEmulationTest, SearchThatEndsWithoutTheSignalReachesTheLimit) {
    op.Then(MrOk, {}, MsgDialogName).Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(IndepZStart());
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Dosažena limita", "Chyba: Regulaci výšky nebylo možné zapnout."}));
    EXPECT_TRUE(Logged("Err:Sys:IndepZ axis On (search) FAILED, limit reached"));
    EXPECT_EQ(HeadCount(), 10000) << "the search ran to the lower travel limit";
    EXPECT_FALSE(IndepZTorchOn);

    // Material placed: the next start engages height control.
    Surface();
    sim::SetCounts(link.sim, '0', {0, 0, 0, 0});
    ASSERT_TRUE(IndepZStart());
    EXPECT_TRUE(IndepZTorchOn);
}

TEST_F(IndepZEmulationTest, HaltDuringTheSearchStopsTheAxis) {
    int passes = 0;
    op.onProcessMessages = [&passes]() {
        if (++passes == 30) HaltRequest = true;
    };
    op.Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(IndepZStart());
    EXPECT_TRUE(Logged("Err:Sys:IndepZ axis On (search) HALTed"));
    EXPECT_EQ(Sent("!0H"), 1);
    EXPECT_FALSE(IndepZTorchOn);
}

// Busy is the unit's "ask again", never a refusal: a status read answered
// busy while the head looks for the material neither ends the search nor
// fails the start, and neither does a set-up command answered busy.
TEST_F(IndepZEmulationTest, BusyAnswersDuringTheStartAreAskedAgain) {
    struct Case {
        const char* command;
        int times;
    };
    for (const Case& c : {Case{"0SR6", 3}, Case{"0B100", 2}, Case{"0D", 1}, Case{"0V2000", 1}}) {
        SCOPED_TRACE(c.command);
        ResetIndepZState();
        Halted = HaltRequest = false;
        Surface();
        sim::SetCounts(link.sim, '0', {0, 0, 0, 0});
        for (int i = 0; i < c.times; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, c.command});
        EXPECT_TRUE(IndepZStart());
        link.sim.ClearFaults();
        EXPECT_TRUE(IndepZTorchOn);
        EXPECT_TRUE(Messages().empty());
        EXPECT_FALSE(HaltRequest);
        EXPECT_LT(HeadCount(), kSurfaceCount) << "above the material";
    }
}

// The operator's halt during the search reaches the axis even when the unit
// first answers it busy: the axis stops short of the lower travel limit.
TEST_F(IndepZEmulationTest, HaltAnsweredBusyStillStopsTheSearch) {
    int passes = 0;
    op.onProcessMessages = [&]() {
        if (++passes == 30) {
            link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0H"});
            HaltRequest = true;
        }
    };
    op.Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(IndepZStart());
    op.onProcessMessages = {};
    link.sim.ClearFaults();
    EXPECT_TRUE(Logged("Err:Sys:IndepZ axis On (search) HALTed"));
    clock.SleepMs(10000);
    ASSERT_EQ(SendCommand("0@"), 0);
    EXPECT_EQ(link.sim.ExecutionCount("0H"), 1);
    EXPECT_LT(HeadCount(), 10000) << "the search ran on to the lower travel limit";
    Halted = HaltRequest = false;
}

// A unit that reports a move running for ever: the wait ends at its bound.
TEST_F(IndepZEmulationTest, WaitThatNeverEndsGivesUpHalted) {
    sim::SetSr6(link.sim, '0', 0x40);
    EXPECT_FALSE(WaitEmulMoveEnd("Sys:IndepZ axis On (search)", 500));
    EXPECT_TRUE(Halted);
    EXPECT_TRUE(Logged("Err:Sys:IndepZ axis On (search) timeouted"));
    EXPECT_EQ(Sent("!0H"), 1);
}

TEST_F(IndepZEmulationTest, StopWithRapidHeightRisesFromTheCutHeight) {
    Glob.IndepZUseRapidHeight = 1;
    Glob.IndepZRapidHeight = 15;
    Surface();
    ASSERT_TRUE(IndepZStart());
    ASSERT_TRUE(IndepZLowerToCutHeight());
    clock.SleepMs(1000);
    const int64_t cut = HeadCount();
    IndepZStop(false);
    clock.SleepMs(2000);
    // From the cut height (2 mm) up to the rapid height (15 mm): 13 mm.
    EXPECT_EQ(HeadCount(), cut - 13 * 200);
    EXPECT_FALSE(IndepZTorchOn);

    // Forced, the head goes to the top whatever the option says.
    IndepZStop(true);
    clock.SleepMs(2000);
    EXPECT_EQ(HeadCount(), 0);
}

TEST_F(IndepZEmulationTest, NotInUseDoesNothing) {
    Glob.IndepZUse = 0;
    EXPECT_TRUE(IndepZStart());
    EXPECT_TRUE(IndepZLowerToCutHeight());
    IndepZStop(true);
    EXPECT_TRUE(link.sim.Received().empty());
}

}  // namespace
}  // namespace tolvex
