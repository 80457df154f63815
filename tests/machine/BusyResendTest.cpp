#include "machine/BusyResend.h"

#include <gtest/gtest.h>

#include <string>

#include "comm/link/ComResult.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/SendCommand.h"
#include "machine/MachineFlags.h"
#include "machine/MoveLink.h"
#include "machine/SettleTime.h"
#include "mainwindow/cycle/MachiningCycle.h"
#include "platform/Clock.h"

namespace tolvex::test {
namespace {

// A unit that answers busy far longer than the settling bound, while the
// operator presses STOP in the window once the program asks again.
class BusyResendTest : public MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        LinkFailure = TLinkFailure{};
        op.onProcessMessages = [this] {
            if (++passes == kStopAtPass) ShpStopMouseDown();
        };
    }
    void TearDown() override {
        op.onProcessMessages = {};
        link.sim.ClearFaults();
        LinkFailure = TLinkFailure{};
        Halted = false;
        MoveLinkTest::TearDown();
    }
    void KeepBusy(const std::string& match) {
        for (int i = 0; i < 20000; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, match});
    }

    static constexpr int kStopAtPass = 3;
    int passes = 0;
};

// A command the unit keeps busy: the window is let through between the
// sends, so STOP is taken and ends the asking at once, long before the
// bound, with the halt left for the loop that serves it.
TEST_F(BusyResendTest, StopEndsTheAskingOfABusyUnit) {
    KeepBusy("0XM");
    const uint64_t start = GetTickCount64ms();
    EXPECT_EQ(SendUntilTaken(SendCommand, "0XM50"), ComBusy);
    EXPECT_GE(passes, kStopAtPass);
    EXPECT_TRUE(HaltRequest);
    EXPECT_FALSE(Halted);
    EXPECT_FALSE(LinkFailure.failed);
    EXPECT_LT(GetTickCount64ms() - start, SettleBoundMs() / 2);
    EXPECT_LT(Sent("0XM50"), 200);
}

// A read the unit keeps busy goes on to the bound (its answer is what the
// halt's service needs), but the window is let through meanwhile: the STOP
// pressed then is taken, not lost behind a frozen window.
TEST_F(BusyResendTest, AReadKeptBusyLetsTheWindowTakeStop) {
    KeepBusy("0SR6");
    EXPECT_EQ(SendReadIp1("0SR6"), ComBusy);
    EXPECT_GT(passes, kStopAtPass);
    EXPECT_TRUE(HaltRequest);
    EXPECT_TRUE(Halted);
    EXPECT_EQ(LinkFailure.command, "0SR6");
}

}  // namespace
}  // namespace tolvex::test
