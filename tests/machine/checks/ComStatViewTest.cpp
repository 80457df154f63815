#include "machine/checks/ComStatView.h"

#include <gtest/gtest.h>

#include <map>

#include "base/Numbers.h"
#include "comm/link/ComStats.h"
#include "comm/link/Packets.h"
#include "machine/IoLink.h"

namespace tolvex {
namespace {

class ComStatViewTest : public test::IoLinkTest {
protected:
    void SetUp() override {
        IoLinkTest::SetUp();
        saved_ = ComStats;
        ComStats = TComStats{};
    }
    int Ran(const std::string& command) {
        int n = 0;
        for (const std::string& e : Executed()) n += e == command;
        return n;
    }
    void TearDown() override {
        ComStats = saved_;
        PacketsActive = false;
        IoLinkTest::TearDown();
    }
    static std::map<std::string, std::string> AsMap(const LabelTexts& t) { return {t.begin(), t.end()}; }

    TComStats saved_;
};

TEST_F(ComStatViewTest, RefreshShowsRatesSinceTheLastOneAndStartsCounting) {
    ComStats.LastRefreshMs = 5000;
    ComStats.CmdCnt = 10;
    ComStats.CharCnt = 3;
    ComStats.ErrCnt = 4;
    EXPECT_TRUE(ComStatGivesFocusBack());
    const auto t = AsMap(ComStatRefreshTexts(5200, true));
    EXPECT_EQ(t.at("LabCmdSpd"), FormatFixed3(50));
    EXPECT_EQ(t.at("LabCharSpd"), FormatFixed3(15));
    EXPECT_EQ(t.at("LabErrCnt"), "4");
    EXPECT_EQ(t.at("LabAktIntTimerEna"), "On");
    EXPECT_EQ(Ran("0@"), 1);
    EXPECT_EQ(ComStats.CmdCnt, 0);
    EXPECT_EQ(ComStats.ErrCnt, 4);
    EXPECT_EQ(ComStats.LastRefreshMs, 5200u);
    EXPECT_FALSE(ComStatGivesFocusBack());
    // A second refresh at the same moment divides by no zero.
    // The status read of the refresh is counted once counting is on.
    EXPECT_EQ(AsMap(ComStatRefreshTexts(5200, false)).at("LabCmdSpd"), FormatFixed3(1000));
    ComStatClosed();
    EXPECT_FALSE(ComStats.Enable);
}

TEST_F(ComStatViewTest, NoStatusReadWhilePacketsAreActive) {
    PacketsActive = true;
    ComStatRefreshTexts(100, false);
    EXPECT_EQ(Ran("0@"), 0);
}

TEST_F(ComStatViewTest, OpeningShowsTheTimingResults) {
    ComStats.PositionResponse[1] = 12;
    ComStats.AnalogResponse[0] = 3;
    ComStats.DetectTime = 9;
    ComStats.MaxLinkLoad = 1200;
    const auto t = AsMap(ComStatShowTexts());
    EXPECT_EQ(t.at("LabAktPosResp2"), "12");
    EXPECT_EQ(t.at("LabAktAioInResp1"), "3");
    EXPECT_EQ(t.at("LabPosResp2"), "Ip2 (adr:1)");
    EXPECT_EQ(t.at("LabAioInResp1"), "AIO1 (adr:6)");
    EXPECT_EQ(t.at("LabAktAdetectTime"), "9");
    EXPECT_EQ(t.at("LabMaxLoadInfo"), FormatFixed3(1200));
}

}  // namespace
}  // namespace tolvex
