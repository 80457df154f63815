#include <gtest/gtest.h>

#include "machine/sequences/MotionSequences.h"
#include "machine/sequences/SequenceServices.h"
#include "stats/StatsRecord.h"
#include "machine/MoveLink.h"
#include "comm/link/LinkState.h"
#include "dialogs/MessageBox.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;

// The measuring and probing sequences bracket what the tool and probing
// areas do; here those record their calls and answer as told.
class SensorSequencesTest : public test::MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        InstallSequenceServices({
            [this](const TRSens&, AxisPos4& result, bool show) {
                calls.push_back(show ? "measure shown" : "measure");
                result = {1, 2, -3, 0};
                return answer;
            },
            [this](const AxisPos4&, AxisPos4& touch, long double d, long double a, long double m) {
                calls.push_back("probe " + std::to_string(static_cast<int>(d)) + " " +
                                std::to_string(static_cast<int>(a)) + " " + std::to_string(static_cast<int>(m)));
                touch = {4, 5, 6, 0};
                return answer;
            },
        });
    }
    void TearDown() override {
        InstallSequenceServices({});
        MoveLinkTest::TearDown();
    }
    Strings Brackets() { return RanOf({"0MU", "0MD"}); }
    bool answer = true;
    Strings calls;
};

TEST_F(SensorSequencesTest, MeasureAndProbeInsideTheirSequence) {
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        answer = ok;
        calls.clear();
        link.sim.ClearLog();
        const int64_t starts = Rstatistic.ProbeStart;
        AxisPos4 result;
        EXPECT_EQ(MeasureOnSensor(TRSens{}, result), ok);
        EXPECT_EQ(result.Z, -3);
        AxisPos4 touch;
        EXPECT_EQ(RunProbeMove({1, 0, 0, 0}, touch, 2, 10, 1), ok);
        EXPECT_EQ(touch.Y, 5);
        EXPECT_EQ(calls, (Strings{"measure shown", "probe 2 10 1"}));
        EXPECT_EQ(Rstatistic.ProbeStart, starts + 1);
        // Closed whatever the measurement gave.
        EXPECT_EQ(Brackets(), (Strings{"0MU", "0MD", "0MU", "0MD"}));
        EXPECT_FALSE(MoveRunning);
        EXPECT_EQ(test::CountComLines(" [MAIN] ;=== Sonda ==="), ok ? 1 : 2);
    }
}

// A refused "MU" runs neither.
TEST_F(SensorSequencesTest, RefusedOpeningRunsNothing) {
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("MU", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
    });
    AxisPos4 p;
    EXPECT_FALSE(MeasureOnSensor(TRSens{}, p));
    EXPECT_FALSE(RunProbeMove({}, p, 1, 1, 1));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(RanOf({"0MD"}).empty());
    Halted = false;
}

// A probing asked for after the link was lost (a panel's read met the loss
// first) is refused for it, told so, and is a failure: its sends would end
// at once and leave Halted clear, and its caller took that for a probe that
// met nothing (the operator read "no contact").
TEST_F(SensorSequencesTest, AProbingWithoutTheLinkIsAFailureNotNoContact) {
    LinkOpen = false;
    LinkLost = true;
    Halted = false;
    op.Then(MrOk, {}, "TTolvMsgDialog");
    AxisPos4 touch;
    EXPECT_FALSE(RunProbeMove({1, 0, 0, 0}, touch, 2, 10, 1));
    EXPECT_TRUE(Halted) << "a failure, never a probe that met nothing";
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(op.Done()) << "the lost link is told";
    EXPECT_TRUE(test::LoggedWith("Err:Probe refused (no link)"));
    LinkOpen = true;
    LinkLost = false;
    Halted = false;
}

}  // namespace
}  // namespace tolvex
