#include "mainwindow/supervision/ToolReleaseTick.h"

#include <gtest/gtest.h>

#include <string>

#include "comm/SimLink.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "machine/OutputStates.h"
#include "machine/ProgramState.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "base/Operator.h"
#include "unitsim/IoCommands.h"
#include "unitsim/Machine.h"
#include "unitsim/NoisyInputs.h"

namespace tolvex {
namespace {

constexpr int kInput = 10;
constexpr uint16_t kButton = 1u << kInput;  // input 10 of Ip1, active low as shipped

// The tool-release button on input 10 of the simulated Ip1, not pressed;
// the window's 50 ms timer runs wherever an operation lets messages
// through, as the program's timer does.
class ToolReleaseTickTest : public testing::Test {
protected:
    void SetUp() override {
        sim::BuildMachine(link.sim, sim::MachineSpec{});
        ASSERT_TRUE(link.OpenOver("tcp"));
        LinkOpen = true;
        Glob.ErrorSleep = 0;
        Glob.InputTClamp = 1;
        Glob.InTClampAdr = 0;
        Glob.InTClampNum = kInput;
        Glob.InputLevelMaskIp1 = 0;
        sim::SetInputs(link.sim, '0', kButton);
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(500);
    }
    void TearDown() override { AutoRunActive = false; }

    test::SimLink link;
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

// A job's send lets the window's messages through before it goes out; the
// timer's tick there must not talk to the unit inside that send, nor leave
// the send failed: the job's command is answered and nothing is halted.
TEST_F(ToolReleaseTickTest, ATickInsideASendLeavesTheSendAlone) {
    AutoRunActive = true;
    int ticks = 0;
    op.onProcessMessages = [&] {
        ++ticks;
        ToolReleaseTimerTimer();
    };

    const uint8_t result = SendCommand(std::string(1, Glob.IpAdr) + "P4");

    EXPECT_GT(ticks, 0) << "the timer ran inside the send";
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(Halted);
    EXPECT_TRUE(test::SysLinesWith("Err:Link busy").empty()) << test::SysLinesWith("Err:Link busy").front();
    EXPECT_FALSE(OutputStates.ToolReleased[0]);
}

// Outside a send the tick serves the button: pressed and let go, it
// releases the clamp.
TEST_F(ToolReleaseTickTest, ThePressedButtonReleasesTheClamp) {
    sim::NoisyInputs(link.sim, '0', {0, 0, kButton});

    ToolReleaseTimerTimer();

    EXPECT_TRUE(OutputStates.ToolReleased[0]);
    EXPECT_FALSE(Halted);
}

}  // namespace
}  // namespace tolvex
