#include "machine/homing/HomingWait.h"

#include <gtest/gtest.h>

#include "machine/MoveLink.h"
#include "comm/link/LinkState.h"
#include "machine/MachineFlags.h"
#include "platform/Clock.h"
#include "unitsim/IoCommands.h"

namespace tolvex::test {
namespace {

class HomingWaitTest : public MoveLinkTest {
protected:
    void TearDown() override {
        Halted = HaltRequest = false;
        MoveLinkTest::TearDown();
    }
};

// Ip1's status register as the wait finds it: the interrupt (bit 7) ends it
// whether or not the axes still run (bit 6), which the halt request precedes.
TEST_F(HomingWaitTest, EndsOnTheInterruptTheMoveEndOrTheHalt) {
    struct Case {
        const char* name;
        uint8_t sr6;
        bool halt;
        HomingWaitEnd end;
        bool pending;
        int busy = 0;  // "SR6" answered busy first, as a unit answers now and then
        int busyDelete = 0;  // the stop's "D" answered busy first
    };
    const Case cases[] = {
        {"interrupt while the axes run", 0xC0, false, HomingWaitEnd::Switch, true},
        {"interrupt once the axes stand", 0x80, false, HomingWaitEnd::Switch, true},
        {"move ended without it", 0x00, false, HomingWaitEnd::Ended, false},
        // The halt stops the axes and waits for them: they stand here.
        {"operator's halt", 0x80, true, HomingWaitEnd::Halt, false},
        // Busy is not a refusal: the wait asks again.
        {"interrupt after busy answers", 0xC0, false, HomingWaitEnd::Switch, true, 3},
        {"move ended after busy answers", 0x00, false, HomingWaitEnd::Ended, false, 3},
        // What the halt left held goes, however busy the unit.
        {"operator's halt, the delete answered busy", 0x80, true, HomingWaitEnd::Halt, false, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        for (int i = 0; i < c.busy; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0SR6"});
        for (int i = 0; i < c.busyDelete; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0D"});
        sim::SetSr6(link.sim, '0', c.sr6);
        HaltRequest = c.halt;
        EXPECT_EQ(WaitForSwitch("0", 100), c.end);
        EXPECT_EQ(IntrPending, c.pending);
        EXPECT_FALSE(Halted);
        EXPECT_EQ(link.sim.ExecutionCount("0H"), c.halt ? 1 : 0);
        EXPECT_EQ(link.sim.ExecutionCount("0D"), c.halt ? 1 : 0);
        EXPECT_EQ(link.sim.Injected().size(), static_cast<size_t>(c.busy + c.busyDelete))
            << "every busy answer met its line";
        link.sim.ClearLog();
    }
}

// Axes that report moving for ever: the wait gives up 10 s beyond twice the
// move's time, halted.
TEST_F(HomingWaitTest, AMoveThatNeverEndsIsBounded) {
    sim::SetSr6(link.sim, '0', 0x40);
    const uint64_t start = GetTickCount64ms();
    EXPECT_EQ(WaitForSwitch("0", 1000), HomingWaitEnd::Failed);
    EXPECT_GE(GetTickCount64ms() - start, 12000u);
    EXPECT_TRUE(Halted);
    EXPECT_TRUE(Logged("Err:RefMove wait timed out"));
    EXPECT_FALSE(IntrPending);
}

}  // namespace
}  // namespace tolvex::test
