#include "machine/monitors/FeedMonitor.h"

#include <gtest/gtest.h>

#include "base/AppState.h"
#include "cam/JobSetValues.h"
#include "machine/MonitorHooks.h"
#include "machine/moves/Overrides.h"
#include "machine/Positions.h"
#include "platform/FileOps.h"
#include "unitsim/ScaleDevice.h"
#include "machine/MachineLink.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;

class FeedMonitorTest : public test::MachineLinkTest {
protected:
    void SetUp() override {
        MachineLinkTest::SetUp();
        Glob.Vmon.Use = 1;
        Glob.Vmon.Port = "SW";
        Glob.Vmon.Baud = 115200;
        Glob.Vmon.FileName.clear();
        Glob.Vmon.FileWrite = 0;
        Glob.AxisMaxSpeedIp1 = {100, 100, 50, 360};
        ProgFeed = 10;
        FeedOverride = 1;
        FeedOverrideHold = 0;
    }
    void TearDown() override {
        if (VmonActive) VmonStop();
        CloseComPort2();
        ProgFeed = 0;
        MachineLinkTest::TearDown();
    }
    // The machine moves along X at `speed` (mm/s); one sample every 200 ms
    // of the clock, however long the machine running the test takes.
    void RunAt(long double speed, int samples) {
        clock.StopRealTime();
        for (int i = 0; i < samples; ++i) {
            clock.SleepMs(200);
            CurPosMm.X += speed / 5;
            VmonTakeSample();
        }
    }
};

// Within ±3 % of the expected feed the label shows that feed in green;
// outside it the measured mean in red, or an axis maximum it lies near.
TEST_F(FeedMonitorTest, SoftwareMeasuredFeed) {
    struct Case {
        const char* name;
        long double speed;
        long double vmaxX;
        uint8_t feedUnitmmpm;
        const char* text;
        const char* colour;
    } cases[] = {
        {"as programmed", 10.2L, 100, 0, "10.00", "green"},
        {"2 % slow", 9.8L, 100, 0, "10.00", "green"},
        {"5 % slow", 9.5L, 100, 0, "9.50", "red"},
        {"near the X maximum", 14.9L, 15, 0, "15.00", "red"},
        {"whole mm/min", 10, 100, 1, "600", "green"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        op.shown.clear();
        Glob.AxisMaxSpeedIp1[0] = c.vmaxX;
        Glob.FeedUnitmmpm = c.feedUnitmmpm;
        VmonStart();
        RunAt(c.speed, 4);
        EXPECT_EQ(ShownOn("LbRunAktPosuv").back(), c.text);
        EXPECT_EQ(ShownOn("LbRunAktPosuv.Color").back(), c.colour);
        VmonStop();
    }
    EXPECT_EQ(ShownOn("LbRunAktPosuv.Visible"), (Strings{"1", ""}));
}

// While a rapid or manual move runs the expected feed is the job's rapid
// feed of the set values, not the programmed one.
TEST_F(FeedMonitorTest, RapidMovesExpectTheRapidFeed) {
    FeedOverrideHold = 1;
    SetValues.Rychloposuv = 40;
    VmonStart();
    RunAt(40, 4);
    EXPECT_EQ(ShownOn("LbRunAktPosuv.Color").back(), "green");
    EXPECT_EQ(ShownOn("LbRunAktPosuv").back(), "40.00");
    // The programmed feed (10 mm/s) is not what a rapid move is held to.
    SetValues.Rychloposuv = 10;
    RunAt(40, 4);
    EXPECT_EQ(ShownOn("LbRunAktPosuv.Color").back(), "red");
    VmonStop();
    FeedOverrideHold = 0;
}

// A device on COM2 sends the feed as a hexadecimal number after a letter;
// the last line counts, and the values are recorded for the file.
TEST_F(FeedMonitorTest, DeviceFeedAndRecord) {
    sim::ScaleDevice device(0);
    link.dir.Write("ComPorts.ini", "COM2=" + device.Path() + "\n");
    Glob.Vmon.Port = "COM2";
    Glob.Vmon.FileName = "vmon.txt";
    Glob.Vmon.FileWrite = 1;
    VmonStart();
    // Both lines in one write, so that one sample finds them together.
    device.SendLine("V 10\rV 1F");
    for (int i = 0; i < 200 && (ShownOn("LbRunAktPosuv").empty() || ShownOn("LbRunAktPosuv").back() != "310.00"); ++i)
        VmonTakeSample();
    EXPECT_EQ(ShownOn("LbRunAktPosuv").back(), "310.00");
    VmonStop();
    std::string text;
    ASSERT_EQ(ReadFileContent(Glob.ProgDir + "vmon.txt", text), 0);
    EXPECT_EQ(text.substr(text.size() - 6), "31.0\r\n");
}

}  // namespace
}  // namespace tolvex
