/*
 * Runs the communication timing test against simulated units and checks its results, log lines and
 * side effects. The timing reads go to live interpolators, so the tests set position counters
 * first and compare them afterwards, also when a read fails midway. The results are returned and
 * also stored in ComStats, while units at address 'N' are left out. Glob and ComStats are shared
 * with other tests, so the fixture saves and restores both.
 */
#include "machine/checks/ComTimingTest.h"

#include <gtest/gtest.h>

#include "support/LogLines.h"
#include "comm/link/ComStats.h"
#include "machine/IoLink.h"
#include "unitsim/HwCommands.h"
#include "unitsim/InterpolatorCommands.h"
#include "comm/link/LinkState.h"

namespace tolvex {
namespace {

using test::SysLinesWith;

// Ip1 at '0', Ip2 at '1', Ip3 absent; DIO units '4' and '5', AIO1 at '6'.
class ComTimingTestTest : public test::IoLinkTest {
protected:
    void SetUp() override {
        IoLinkTest::SetUp();
        savedGlob_ = Glob;
        savedStats_ = ComStats;
        Glob.FrekvAdr = 'N';
        Glob.Frekv2Adr = Glob.Frekv3Adr = 'N';
        // An arbitrary value that the tests look for afterwards, to show that a run leaves the
        // configured pause as it found it.
        Glob.PositionSleep = 7;
    }
    int Ran(const std::string& command) {
        int n = 0;
        for (const std::string& e : Executed()) n += e == command;
        return n;
    }
    void TearDown() override {
        Glob = savedGlob_;
        ComStats = savedStats_;
        IoLinkTest::TearDown();
    }


    TGlob savedGlob_;
    TComStats savedStats_;
};

TEST_F(ComTimingTestTest, FullRunKeepsTheCountersAndFillsTheStatistics) {
    // Different values with mixed signs reveal swapped axes or a lost sign when the counters are
    // given back.
    const sim::InterpolatorState::Counts counts{1200, -3400, 560, -7};
    sim::SetCounts(link.sim, '0', counts);
    sim::SetCounts(link.sim, '1', {1, 2, 3, 4});
    const auto r = RunComTimingTest();
    EXPECT_EQ(sim::StateOf(link.sim, '0').counts, counts);
    EXPECT_EQ(sim::StateOf(link.sim, '1').counts, (sim::InterpolatorState::Counts{1, 2, 3, 4}));
    EXPECT_EQ(Glob.PositionSleep, 7);
    EXPECT_EQ(r[2], 0);  // Ip3 absent
    EXPECT_EQ(r[4], 0);  // AIO2 absent
    EXPECT_GE(r[6], 0);
    // One position read more than the eleven analog reads, because one read comes before the timed
    // ones.
    EXPECT_EQ(Ran("0P4"), 12);
    EXPECT_EQ(Ran("6I0"), 11);
    EXPECT_EQ(Ran("2P4"), 0);
    EXPECT_EQ(Ran("0?"), 11);
    EXPECT_EQ(Ran("4?"), 11);
    // The longest detection time is the last value checked in the result, at index 6, and must
    // match the stored statistic.
    EXPECT_EQ(ComStats.DetectTime, r[6]);
    EXPECT_EQ(ComStats.PositionResponse[0], r[0]);
    EXPECT_EQ(SysLinesWith("Sys:Ip1  Adr:0 PosRd response Avg:").size(), 1u);
    EXPECT_EQ(SysLinesWith("Sys:AIO1 Adr:6 InpRd response Avg:").size(), 1u);
    EXPECT_EQ(SysLinesWith("Sys:COM Timing test End)").size(), 1u);
    const auto detect = SysLinesWith("Sys:Max autodetect time:");
    ASSERT_EQ(detect.size(), 1u);
    for (const char* tag : {" Ip1Adr:", " Ip2Adr:", " Dio1Adr:", " Dio2Adr:", " Aio1Adr:"})
        EXPECT_NE(detect[0].find(tag), std::string::npos) << tag;
    // These addresses are 'N', so their tags must be missing from the line altogether, not shown
    // with a zero time.
    for (const char* tag : {" Ip3Adr:", " FreqAdr:", " Dio3Adr:", " Aio2Adr:"})
        EXPECT_EQ(detect[0].find(tag), std::string::npos) << tag;
    EXPECT_EQ(ComErrReport, 1);
}

// A read refused in the middle: the counters still come back as they were.
TEST_F(ComTimingTestTest, RefusedReadStillRestoresTheCounters) {
    const sim::InterpolatorState::Counts counts{-500, 600, -700, 800};
    sim::SetCounts(link.sim, '1', counts);
    // Faults are used up in order: four passes cover the untimed first read and three timed ones.
    for (int i = 0; i < 4; ++i) link.sim.Inject(sim::Fault{sim::Fault::Pass, 0, {}, "1P4"});
    // From the fourth timed read on the unit stays busy: the read gives up.
    for (int i = 0; i < 40; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "1P4"});
    // The argument counts interpolators from 1, so 2 means Ip2 at address '1'. A failed
    // measurement gives 0, the same as an absent unit, and the log line below tells them apart.
    EXPECT_EQ(TestPositionResponse(2), 0);
    EXPECT_EQ(sim::StateOf(link.sim, '1').counts, counts);
    EXPECT_EQ(SysLinesWith("Sys:Ip2  Adr:1 Pos response FAILED").size(), 1u);
    EXPECT_EQ(Glob.PositionSleep, 7);
}

// A unit whose first identity query is refused is left out.
TEST_F(ComTimingTestTest, SilentUnitIsLeftOutOfTheDetection) {
    Glob.Ip2Adr = Glob.Ip3Adr = Glob.DIo1Adr = Glob.DIo2Adr = Glob.AIo1Adr = 'N';
    sim::UnplugUnit(link.sim, '4');
    // The address stays configured although the unit is unplugged, so the query is really sent and
    // gets no answer.
    Glob.DIo1Adr = '4';
    const int32_t longest = TestDetectResponse();
    EXPECT_GE(longest, 0);
    const auto detect = SysLinesWith("Sys:Max autodetect time:");
    ASSERT_EQ(detect.size(), 1u);
    EXPECT_NE(detect[0].find(" Ip1Adr:"), std::string::npos);
    EXPECT_EQ(detect[0].find(" Dio1Adr:"), std::string::npos);
    Glob.IpAdr = 'N';
    Glob.DIo1Adr = 'N';
    // With no unit left to ask the result is -1, which keeps it distinct from a measured time of 0
    // ms.
    EXPECT_EQ(TestDetectResponse(), -1);
}

}  // namespace
}  // namespace tolvex
