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
#include "support/ScriptedOperator.h"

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

TEST_F(StartupSequenceTest, WithoutAConfigurationOnlyTheStartUpStateEnds) {
    RunStartupSequence();
    EXPECT_FALSE(LinkOpen);
    EXPECT_EQ(UiMode, UiIdle);
    EXPECT_TRUE(op.questions.empty());
}

}  // namespace
}  // namespace tolvex
