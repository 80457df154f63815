#include "ui/main/StartupSequence.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/AppState.h"
#include "app/StartVars.h"
#include "comm/LinkState.h"
#include "comm/SimLink.h"
#include "machine/MachineFlags.h"
#include "machine/SpindleOutputs.h"
#include "support/ScriptedOperator.h"
#include "unitsim/Machine.h"
#include "unitsim/SpindleUnitCommands.h"

namespace tolvex {
namespace {

std::string ShippedConfig() {
    const char* data = std::getenv("TOLVEX_TEST_DATA");
    std::ifstream in(std::string(data ? data : "data") + "/Default.cfg", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class StartupSequenceTest : public testing::Test {
protected:
    void SetUp() override {
        saved_ = StartVars;
        UiMode = UiStartup;
        StartVars.CfgPath = link.dir.Path();
        StartVars.CfgName = "Default.cfg";
    }
    void TearDown() override {
        StartVars = saved_;
        UiMode = UiStartup;
    }

    test::SimLink link;
    test::ScriptedOperator op;
    OperatorScope scope{op};

private:
    TStartVars saved_;
};

// The shipped configuration, pointed at the simulator, is read; the link
// comes up with the unit's identity and the start-up state ends.
TEST_F(StartupSequenceTest, ReadsTheConfigurationAndConnects) {
    link.UseTcp();
    link.sim.SetIdentity("20240042");
    std::string cfg = ShippedConfig();
    const size_t at = cfg.find("LanPort=5100");
    ASSERT_NE(at, std::string::npos);
    cfg.replace(at, 12, "LanPort=" + std::to_string(Glob.LanPort));
    link.dir.Write("Default.cfg", cfg);
    Glob.LanPort = 0;  // only the file can tell the port
    // The fresh program folder has no visual styles.
    op.Then(1, {}, "TTolvMsgDialog");

    RunStartupSequence();

    EXPECT_TRUE(LinkOpen);
    EXPECT_EQ(Glob.ControllerId, "20240042");
    EXPECT_EQ(UiMode, UiIdle);
    EXPECT_TRUE(link.dir.Exists("Logs"));
    EXPECT_TRUE(op.Done());
}

// A digital unit with the A-axis brake wired and a speed-output unit: both
// are set up once the link is open, so the brake runs in the program.
TEST_F(StartupSequenceTest, SetsTheUnitsBehindTheLinkUp) {
    link.UseTcp();
    sim::MachineSpec machine;
    machine.dio = "4";
    machine.spindle = "3";
    sim::BuildMachine(link.sim, machine);
    std::string cfg = ShippedConfig();
    for (auto [from, to] : {std::pair<std::string, std::string>{"LanPort=5100", "LanPort=" + std::to_string(Glob.LanPort)},
                            {"DIo1Adr=N", "DIo1Adr=4"},
                            {"FrekvAdr=N", "FrekvAdr=3"},
                            {"DIo1Output2=0", "DIo1Output2=8"}}) {
        const size_t at = cfg.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        cfg.replace(at, from.size(), to);
    }
    link.dir.Write("Default.cfg", cfg);
    op.Then(1, {}, "TTolvMsgDialog");

    RunStartupSequence();

    EXPECT_TRUE(ABrakeWired);
    EXPECT_EQ(SpindleDriveType, "IP21 1.0");
    EXPECT_EQ(sim::SetupOf(link.sim, '4').dioSw[7], 0);
}

// A START button configured on a unit that is not fitted is reported and
// switched off; the start-up then goes on.
TEST_F(StartupSequenceTest, ChecksTheControlInputsUntilTheyPass) {
    link.UseTcp();
    sim::BuildMachine(link.sim, sim::MachineSpec{});
    std::string cfg = ShippedConfig();
    for (auto [from, to] : {std::pair<std::string, std::string>{"LanPort=5100", "LanPort=" + std::to_string(Glob.LanPort)},
                            {"InputStart=FALSE", "InputStart=TRUE"},
                            {"InStartAdr=0", "InStartAdr=2"}}) {
        const size_t at = cfg.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        cfg.replace(at, from.size(), to);
    }
    link.dir.Write("Default.cfg", cfg);
    op.Then(1, {}, "TTolvMsgDialog").Then(1, {}, "TTolvMsgDialog");

    RunStartupSequence();

    EXPECT_EQ(Glob.InputStart, 0);
    EXPECT_EQ(UiMode, UiIdle);
    EXPECT_TRUE(op.Done());
}

TEST_F(StartupSequenceTest, WithoutAConfigurationOnlyTheStartUpStateEnds) {
    RunStartupSequence();
    EXPECT_FALSE(LinkOpen);
    EXPECT_EQ(UiMode, UiIdle);
    EXPECT_TRUE(op.questions.empty());
}

}  // namespace
}  // namespace tolvex
