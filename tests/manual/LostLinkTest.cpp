#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/MsgTable.h"
#include "comm/link/LinkState.h"
#include "comm/units/LinkStart.h"
#include "machine/MachineFlags.h"
#include "machine/sequences/JogSteps.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/states/ActivityStates.h"
#include "manual/DrillCycles.h"
#include "manual/ManualLink.h"
#include "stats/StateLine.h"
#include "support/LogLines.h"
#include "unitsim/EepromValueCommands.h"

namespace tolvex {
namespace {

// The units vanish while the machine is homed and the operator jogs: the
// connection closes under the program's next line, and every connection
// made afterwards closes at its first line until the units are back,
// power-cycled (their counters from 0).
class LostLinkTest : public test::ManualLinkTest {
protected:
    void SetUp() override {
        ManualLinkTest::SetUp();
        StartAt({1000, 2000, -200, 0});
        MachineHomed = true;
        ReferenceDone = true;
        HomingFailed = false;
        Glob.YkcDetect = 1;
        Glob.UseRefer[0] = {1, 1, 1, 0};
    }
    void TearDown() override {
        link.sim.ClearFaults();
        LinkLost = false;
        LinkOpen = true;
        HomingFailed = false;
        MachineHomed = false;
        ManualLinkTest::TearDown();
    }
    void UnitsGone() {
        for (int i = 0; i < 500; ++i) link.sim.Inject(sim::Fault::Close);
    }
    void UnitsBack() {
        link.sim.ClearFaults();
        link.sim.Edit([](sim::UnitSim& s) { sim::PowerCycle(s.Main()); });
    }
    bool Shows(const std::string& tag) const { return StateLine.Text.find(tag) != std::string::npos; }
};

// The move the loss cut off ends; the link reads lost and the machine not
// homed, never Ready, and the axes' labels wait for homing again.
TEST_F(LostLinkTest, ALostLinkIsNeitherReadyNorHomed) {
    UnitsGone();
    JogStepXPlus(5, 20);
    EXPECT_FALSE(LinkOpen);
    EXPECT_TRUE(LinkLost);
    EXPECT_FALSE(MachineHomed);
    EXPECT_FALSE(ReferenceDone);
    EXPECT_TRUE(test::Logged("Err:Link lost (connection closed)"));
    SetStateReady();
    EXPECT_FALSE(Shows("[Připraven]")) << StateLine.Text;
    EXPECT_TRUE(Shows("[Bez spojení]")) << StateLine.Text;
    EXPECT_TRUE(Shows("[Bez reference]")) << StateLine.Text;
    const std::vector<std::string> x = op.TextsOn(Display::HomeStateX);
    ASSERT_FALSE(x.empty());
    EXPECT_EQ(x.back(), "Čekám");
    EXPECT_FALSE(MoveRunning);
}

// While it is lost, a jog, a drilling cycle and homing are refused, each
// with the message that tells why and how the link comes back; nothing
// goes out on the link.
TEST_F(LostLinkTest, MovesAreRefusedWithWhy) {
    UnitsGone();
    JogStepXPlus(5, 20);
    ASSERT_TRUE(LinkLost);
    link.sim.ClearLog();
    const std::string why = Msg(536) + "\r\n" + Msg(537);
    op.Then(0, {}, "TTolvMsgDialog").Then(0, {}, "TTolvMsgDialog").Then(0, {}, "TTolvMsgDialog");
    JogStepXPlus(5, 20);
    DrillParams.CycleType = 1;
    RefDialogView.refLabels = {"5.0000", "6.0000", "-5.0000", "0.0000"};
    EXPECT_FALSE(RunSelectedDrillCycle());
    DrillParams = RDrillParam{};
    EXPECT_FALSE(RunMachineReference(0));
    ASSERT_EQ(op.TextsOf("TTolvMsgDialog").size(), 3u);
    for (const std::string& told : op.TextsOf("TTolvMsgDialog")) EXPECT_EQ(told, why);
    EXPECT_TRUE(link.sim.Received().empty());
    // Without the hot-plug watch only a new start brings it back.
    Glob.YkcDetect = 0;
    op.Then(0, {}, "TTolvMsgDialog");
    JogStepXPlus(5, 20);
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog").back(), Msg(536) + "\r\n" + Msg(538));
}

// The start-up's connect brings the link back only once the units answer;
// the machine behind it stays not homed, and Ready stays off the line.
TEST_F(LostLinkTest, TheConnectBringsItBackNotHomed) {
    UnitsGone();
    JogStepXPlus(5, 20);
    ASSERT_TRUE(LinkLost);
    EXPECT_FALSE(ReconnectLink());
    EXPECT_FALSE(LinkOpen);
    EXPECT_TRUE(LinkLost);
    UnitsBack();
    EXPECT_TRUE(ReconnectLink());
    EXPECT_TRUE(LinkOpen);
    EXPECT_FALSE(LinkLost);
    EXPECT_TRUE(test::Logged("Sys:Link restored"));
    EXPECT_FALSE(MachineHomed);
    SetStateReady();
    EXPECT_FALSE(Shows("[Připraven]")) << StateLine.Text;
    EXPECT_FALSE(Shows("[Bez spojení]")) << StateLine.Text;
    EXPECT_TRUE(Shows("[Bez reference]")) << StateLine.Text;
    // And a jog moves again, from where the power-cycled unit counts.
    ReadPositionIp1();
    JogStepXPlus(5, 20);
    EXPECT_EQ(SimPosition().X, 500);
}

}  // namespace
}  // namespace tolvex
