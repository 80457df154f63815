// The machine of the shipped set-up as the run command starts it: reference
// switches on inputs 0, 1 and 2 (X, Y, Z) closing 100 steps below where the
// axes stand at power-on, read active high and not armed during a job, and
// the machine homed before the job. The operator stops the job with STOP and
// continues it from the interruption dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "machine/JobLink.h"
#include "machine/homing/Homing.h"
#include "machine/InterruptCause.h"
#include "machine/interrupt/InterruptDialog.h"
#include "machine/MachineFlags.h"
#include "support/LogLines.h"
#include "unitsim/HomingRouter.h"
#include "unitsim/IoCommands.h"
#include "unitsim/ReferenceSwitches.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;
using test::Arr;

class JobStopAfterHomingTest : public test::JobLinkTest {
protected:
    void SetUp() override {
        JobLinkTest::SetUp();
        test::UseHomingRouter(link.sim);
        // The shipped homing: 10 mm/s, leave the switch 5 mm, no retract.
        Glob.Vref[0] = {10, 10, 10, 5};
        Glob.RefRetreat[0] = {5, 5, 5, 5};
        Glob.RefRetract[0] = {0, 0, 0, 0};
        Glob.RefOverTravel[0] = {10, 10, 10, 10};
        Glob.InputLevelMaskIp1 = 0x0007;
        Glob.IntrEnableMaskIp1 = 0;
        // The shipped interruption: Z up to machine zero, back to 1 mm above.
        Glob.OnIntrUp = 1;
        Glob.IntrRetractToMcs = 1;
        Glob.IntrRetractWcs = 20;
        Glob.IntrAproachDist = 1;
        link.sim.Edit([](sim::UnitSim& s) {
            sim::AddReferenceSwitches(s.AddUnit('0'), {{0, 0, 0, -100, -1}, {0, 1, 1, -100, -1}, {0, 2, 2, -100, -1}});
        });
        // One block at a time: the executor is still in the line the unit runs.
        sim::SetBufferCapacity(link.sim, '0', 1);
    }
    void TearDown() override {
        HomingRunning = false;
        JobLinkTest::TearDown();
    }

    // The operator presses STOP once X has run 10 mm of the second line.
    void StopDuringTheJob() {
        op.onProcessMessages = [this] {
            if (!stopPressed && SimPosition().X > 1000) {
                stopPressed = true;
                HaltRequest = true;
            }
        };
    }
    std::vector<Strings> DialogItems() {
        std::vector<Strings> items;
        for (const Question& q : op.questions)
            if (q.dialog == IntrDialogName) items.push_back(q.items);
        return items;
    }
    std::map<std::string, int> BlockCounts() {
        std::map<std::string, int> counts;
        for (const auto& [text, n] : link.sim.ExecutionCounts())
            if ((text[1] == 'L' || text[1] == 'C') && text != "0L0") counts[text] = n;
        return counts;
    }

    bool stopPressed = false;
};

// Homing leaves every axis off its switch; STOP in the job is the program's
// own interrupt, whatever input stopped the last homing move, so Continue is
// offered and the job ends at its last point with every block run once.
TEST_F(JobStopAfterHomingTest, ContinueAfterStopEndsTheJobExactly) {
    ASSERT_TRUE(MachineReference());
    EXPECT_EQ(sim::IoOf(link.sim, '0').inputs & 0x0007, 0) << "an axis stands on its switch";
    link.sim.ClearLog();
    StopDuringTheJob();
    op.Then(IntrContinue, "", IntrDialogName);
    ASSERT_TRUE(Run({"G1 Z-5.0", "G1 X50.0", "G1 X50.0 Y20.0", "G1 Z-1.0"}));
    EXPECT_TRUE(stopPressed);
    EXPECT_TRUE(op.Done());
    const std::vector<Strings> items = DialogItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NE(std::find(items[0].begin(), items[0].end(), "LabCont"), items[0].end());
    EXPECT_TRUE(IntrBySoftware);
    EXPECT_EQ(IntrCauseIp1 & 0x0007, 0);
    EXPECT_TRUE(test::Logged("Usr:IntrDg Cont"));
    EXPECT_FALSE(Halted);
    EXPECT_EQ(Arr(SimPosition()), Arr(AxisSteps4{5000, 2000, -200, 0}));
    for (const auto& [block, n] : BlockCounts()) EXPECT_EQ(n, 1) << block;
    EXPECT_EQ(IntrDepth, 0);
}

}  // namespace
}  // namespace tolvex
