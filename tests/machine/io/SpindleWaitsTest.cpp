#include "machine/io/SpindleWaits.h"

#include <gtest/gtest.h>

#include "dialogs/SmallDialogs.h"
#include "machine/SpindleLink.h"
#include "machine/moves/Overrides.h"

namespace tolvex::test {
namespace {

using Strings = std::vector<std::string>;

class SpindleWaitsTest : public SpindleLinkTest {};

TEST_F(SpindleWaitsTest, RunUpAndRunDownTimes) {
    struct Case {
        int32_t startDwell, stopDwell;
        uint8_t adapt;
        int32_t speed, prevSpeed;
        long double ncDwell;
        uint8_t intrDepth;
        int32_t upMs, downMs;
    } cases[] = {
        {3, 2, 0, 12000, 24000, 0, 0, 3000, 2000},
        {3, 2, 1, 12000, 6000, 0, 0, 1500, 500},
        {0, 0, 0, 12000, 0, 1.25L, 0, 1250, 0},
        {0, 0, 0, 12000, 0, 0, 1, 4500, 0},  // inside an interrupt: the default delay
        {0, 0, 0, 12000, 0, 0, 0, 0, 0},
    };
    Glob.DefaultProdlevaVretene = 4.5L;
    for (const Case& c : cases) {
        TRVreteno& v = Glob.RVreteno[0];
        v.SpindleStartDwell = c.startDwell;
        v.SpindleStopDwell = c.stopDwell;
        v.SpindleStartDwellAdapt = v.SpindleStopDwellAdapt = c.adapt;
        SpindleSpeed = c.speed;
        PrevSpindleSpeed = c.prevSpeed;
        NcSpindleDwell = c.ncDwell;
        IntrDepth = c.intrDepth;
        EXPECT_EQ(SpindleRunUpTimeMs(), c.upMs);
        EXPECT_EQ(SpindleRunDownTimeMs(), c.downMs);
    }
    IntrDepth = 0;
}

// The deferred run-down wait shows its window while the machine waits.
TEST_F(SpindleWaitsTest, DeferredRunDown) {
    TRVreteno& v = Glob.RVreteno[0];
    v.SpindleStopDwell = 3;
    v.SpindleStopDwellType = 1;
    ASSERT_TRUE(SpindleControl(SpindleCW, 1));
    ASSERT_TRUE(SpindleControl(SpindleOff, 1));
    EXPECT_FALSE(Logged("Sys:Dwell")) << "deferred: no wait inside the control";
    EXPECT_TRUE(WaitSpindleRunDown());
    EXPECT_TRUE(Logged("Sys:Dwell ("));
    const Strings box = ShownOn("TMessageDialog");
    ASSERT_EQ(box.size(), 2u);
    // The words stand in the window itself, 20 px bold, under the
    // information caption, with no button to press.
    const MessageWindowSetup shown = DecodeMessageWindow(box[0]);
    EXPECT_EQ(shown.caption, "Info");
    EXPECT_TRUE(shown.memoVisible);
    EXPECT_EQ(shown.memo, Strings{"Dotáčení vřetena"});
    EXPECT_EQ(shown.fontHeight, 20);
    EXPECT_TRUE(shown.bold);
    EXPECT_FALSE(shown.okVisible);
    EXPECT_EQ(box[1], "") << "closed after the wait";
}

// The deferred run-up waits what is left of the start delay before the next
// move; with type 0 it waited inside the control and nothing is left here.
TEST_F(SpindleWaitsTest, DeferredRunUp) {
    TRVreteno& v = Glob.RVreteno[0];
    v.SpindleStartDwell = 4;
    v.SpindleStartDwellAdapt = 1;
    v.SpindleStartDwellType = 1;
    ASSERT_TRUE(SpindleControl(SpindleCW, 1));
    EXPECT_FALSE(Logged("Sys:Dwell"));
    EXPECT_TRUE(WaitSpindleRunUp());
    EXPECT_TRUE(Logged("Sys:Dwell (2 S)")) << "half the top speed: half the delay";
    Log.SysRing().Clear();
    v.SpindleStartDwellType = 0;
    EXPECT_TRUE(WaitSpindleRunUp());
    EXPECT_FALSE(Logged("Sys:Dwell"));
}

// The override steps: refused beyond a factor of 10 or the top speed, below
// 0.1 or the lowest speed, and while an analog input drives the override.
TEST_F(SpindleWaitsTest, OverrideSteps) {
    struct Case {
        const char* name;
        bool up;
        long double prog, before, after;
    } cases[] = {
        {"up", true, 12000, 1.9L, 2.0L},
        {"up beyond the top speed", true, 12000, 2.0L, 2.0L},
        {"up beyond a factor of 10", true, 2000, 10.0L, 10.0L},
        {"down", false, 12000, 1.0L, 0.9L},
        {"down below the lowest speed", false, 6000, 0.2L, 0.2L},
        {"down below a factor of 0.1", false, 120000, 0.15L, 0.15L},
    };
    Glob.RVreteno[0].MinOtacky = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgSpindleSpeed = c.prog;
        SpindleOverride = c.before;
        if (c.up) SpindleOverrideUp();
        else SpindleOverrideDown();
        EXPECT_NEAR(static_cast<double>(SpindleOverride), static_cast<double>(c.after), 1e-9);
    }
    // A turning spindle takes the new speed at once.
    SpindleOverride = 1;
    ProgSpindleSpeed = 12000;
    ASSERT_TRUE(SpindleControl(SpindleCW, 0));
    link.sim.ClearLog();
    SpindleOverrideUp();
    EXPECT_EQ(RanOf({"3V"}), Strings{"3V550"});
    // An analog override of a spindle in use leaves the steps alone.
    SpindleOverrideInput.Use = 1;
    SpindleOverrideInput.Unit = 1;
    SpindleOverrideDown();
    EXPECT_NEAR(static_cast<double>(SpindleOverride), 1.1, 1e-9);
    SpindleOverrideInput = TOverrideInput{};
}

}  // namespace
}  // namespace tolvex::test
