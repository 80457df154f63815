#include <gtest/gtest.h>

#include "comm/HwLink.h"
#include "machine/io/AioSetup.h"
#include "config/records/AioUnits.h"
#include "settings/analog/AnaInSetup.h"
#include "unitsim/Machine.h"

namespace tolvex {
namespace {

// AIO1 at '6' with two inputs (the accessory): the set-up of its input 1.
class AnaInLiveTest : public test::HwLinkTest {
protected:
    void SetUp() override {
        HwLinkTest::SetUp();
        saved_ = AioUnits;
        savedTop_ = AioTopInput;
        Glob.AIo1Adr = '6';
        Glob.AioRdSleep = 0;
        sim::BuildMachine(link.sim, {"", "", "6"});
        AioTopInput[1] = 1;
        TAioInput& in = AioUnits[1][1];
        in.LinPoints.fill(LinNoPoint);
        in.LinPoints[0] = 0;
        in.LinPoints[1000] = 100;
        AnaInLinPointsToTab(1, 1);
        AnaInCfg.AioCfgUnit = 1;
        AnaInCfg.AioCfgInput = 1;
        AnaInCfgShow();
        link.sim.ClearLog();
    }
    void TearDown() override {
        AioUnits = saved_;
        AioTopInput = savedTop_;
    }

private:
    TAioUnits saved_;
    std::array<int32_t, 4> savedTop_{};
};

// The unit's inputs up to its highest are read; a reading beyond the
// table's 10 V is shown and used as the table's last entry.
TEST_F(AnaInLiveTest, ReadingsAreClampedToTheTable) {
    ASSERT_TRUE(AnaInLiveReadRuns());
    const struct {
        int32_t raw;
        const char *voltage, *value;
    } cases[] = {{250, "   2.500", "  25.000"}, {1500, "  10.000", " 100.000"}, {-20, "   0.000", "   0.000"}};
    for (const auto& c : cases) {
        sim::SetAnalog(link.sim, '6', 1, c.raw);
        link.sim.ClearLog();
        AnaInCfgTimerTick();
        EXPECT_EQ(link.sim.Received(), (std::vector<std::string>{"!6I0", "!6I1"})) << c.raw;
        const TAnaInLiveTexts t = AnaInLiveTexts("bar");
        EXPECT_EQ(t.voltage, c.voltage) << c.raw;
        EXPECT_EQ(t.value, c.value) << c.raw;
        EXPECT_EQ(t.valueUnits, "(bar)");
    }
}

}  // namespace
}  // namespace tolvex
