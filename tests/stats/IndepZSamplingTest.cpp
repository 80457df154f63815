#include "stats/IndepZSampling.h"

#include <gtest/gtest.h>

#include "stats/StatsInit.h"
#include "support/ScriptedOperator.h"

namespace tolvex::test {
namespace {

TRstatistic Ring(int32_t count) {
    TRstatistic r;
    r.IndepZSmpCnt = count;
    r.UseIndepZStat = 1;
    InitStatistic(r, 45000);
    return r;
}

// Four samples in a ring of three go to 0, 1, 2 and 0 again.
TEST(IndepZSampling, RingWrapsAtItsLength) {
    TRstatistic r = Ring(3);
    TIndepZReading in;
    for (int i = 0; i < 4; ++i) {
        in.nowMs = 1000 + 10 * static_cast<uint64_t>(i);
        in.pos = -i;
        RecordIndepZSample(r, in);
    }
    EXPECT_EQ(r.IndepZSamples[0].Time, 1030);
    EXPECT_EQ(r.IndepZSamples[1].Time, 1010);
    EXPECT_EQ(r.IndepZSamples[2].Time, 1020);
    EXPECT_EQ(r.IndepZIndex, 1);
}

// The measured speed reaches the plasma panel only while the main window
// shows the panel.
TEST(IndepZSampling, MeasuredSpeedShownOnThePlasmaPanel) {
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        ScriptedOperator op;
        OperatorScope scope{op};
        TRstatistic r = Ring(3);
        TIndepZReading in;
        in.vMax = 100;
        in.plasmaPanelShown = shown;
        in.nowMs = 1000;
        RecordIndepZSample(r, in);
        op.ClearShown();
        in.nowMs = 1010;
        in.pos = -0.95L;
        RecordIndepZSample(r, in);
        EXPECT_EQ(op.TextsOn(Display::PlasmaSpeed),
                  shown ? std::vector<std::string>{" 100.0 (mm/s)"} : std::vector<std::string>{});
    }
}

// The measured speed snaps to a configured one within 9 %;
// with sampling off nothing is written.
TEST(IndepZSampling, MeasuredSpeedSnapsToConfiguredSpeeds) {
    struct Case {
        const char* name;
        long double mmIn10ms;  // travel between two samples 10 ms apart
        long double expected;  // mm/s
    };
    const Case cases[] = {
        {"0.95 of VMax", 0.95L, 100},
        {"just below 0.91 of VMax", 0.909L, 90.9L},
        {"just above 1.09 of VMax", 1.091L, 109.1L},
        {"1.05 of VMax", 1.05L, 100},
        {"far from all", 0.5L, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRstatistic r = Ring(3);
        TIndepZReading in;
        in.vMax = 100;
        in.nowMs = 1000;
        RecordIndepZSample(r, in);
        in.nowMs = 1010;
        in.pos = -c.mmIn10ms;
        RecordIndepZSample(r, in);
        EXPECT_NEAR(static_cast<double>(r.IndepZSamples[1].SpeedCalc), static_cast<double>(c.expected), 1e-9);
    }
    TRstatistic off = Ring(3);
    off.UseIndepZStat = 0;
    RecordIndepZSample(off, TIndepZReading{.nowMs = 5});
    EXPECT_EQ(off.IndepZSamples[0].Time, 0);
    EXPECT_EQ(off.IndepZIndex, 0);
}

}  // namespace
}  // namespace tolvex::test
