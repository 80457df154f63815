/*
 * Checks the texts of the communication statistics window against counters set by hand in the
 * global ComStats. A refresh turns counts into rates and starts a new interval, opening shows
 * stored timing results, and closing stops the counting. The fixture starts from empty statistics
 * and puts the saved ones back afterwards.
 */
#include "machine/checks/ComStatView.h"

#include <gtest/gtest.h>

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
        // A test may set this global flag, and left on it would suppress the status read in later
        // tests.
        PacketsActive = false;
        IoLinkTest::TearDown();
    }

    TComStats saved_;
};

TEST_F(ComStatViewTest, RefreshShowsRatesSinceTheLastOneAndStartsCounting) {
    ComStats.LastRefreshMs = 5000;
    ComStats.CmdCnt = 10;
    ComStats.CharCnt = 3;
    ComStats.ErrCnt = 4;
    EXPECT_TRUE(ComStatGivesFocusBack());
    // The interval is 5200 - 5000 = 200 ms, so 10 commands give 50 per second and 3 characters
    // give 15.
    const TComStatCounters t = ComStatRefreshTexts(5200, true);
    EXPECT_EQ(t.commandsPerSecond, FormatFixed3(50));
    EXPECT_EQ(t.charsPerSecond, FormatFixed3(15));
    EXPECT_EQ(t.errors, "4");
    EXPECT_EQ(t.pollTimer, "On");
    EXPECT_EQ(Ran("0@"), 1);
    EXPECT_EQ(ComStats.CmdCnt, 0);
    EXPECT_EQ(ComStats.ErrCnt, 4);
    // This is the start of the next interval, so the second refresh has zero elapsed time and its
    // one counted command shows as 1000 per second.
    EXPECT_EQ(ComStats.LastRefreshMs, 5200u);
    EXPECT_FALSE(ComStatGivesFocusBack());
    // A second refresh at the same moment divides by no zero.
    // The status read of the refresh is counted once counting is on.
    EXPECT_EQ(ComStatRefreshTexts(5200, false).commandsPerSecond, FormatFixed3(1000));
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
    const TComStatTimings t = ComStatShowTexts();
    EXPECT_EQ(t.positionResponses[1], "12");
    EXPECT_EQ(t.analogResponses[0], "3");
    EXPECT_EQ(t.positionUnits[1], "Ip2 (adr:1)");
    EXPECT_EQ(t.analogUnits[0], "AIO1 (adr:6)");
    EXPECT_EQ(t.detectTime, "9");
    EXPECT_EQ(t.maxLinkLoad, FormatFixed3(1200));
}

}  // namespace
}  // namespace tolvex
