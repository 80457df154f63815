#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "ToolChangeLink.h"
#include "base/MsgTable.h"
#include "comm/link/LinkMessages.h"
#include "job/program/NcLines.h"
#include "machine/executor/JobRun.h"
#include "support/AcceptingOperator.h"
#include "support/LogLines.h"
#include "support/ShippedData.h"
#include "tools/SpindleTool.h"

namespace tolvex::test {
namespace {

// A job with two tool changes (T1 out, T2 in, then back) over a link whose
// answers are lost, garbled, late or busy, as the shipped link settings
// meet them: each change runs the magazine's events, the two spindle checks
// around each step and the state's save (the unit's copies and the files).
class ToolChangeFaultsTest : public ToolChangeJobLinkTest {
protected:
    void SetUp() override {
        ToolChangeJobLinkTest::SetUp();
        TGlob& g = Glob;
        g.ErrorMaxAtempts = std::atoi(ShippedSetting("COM", "ErrorMaxAtempts").c_str());
        g.ErrorSleep = std::atoi(ShippedSetting("COM", "ErrorSleep").c_str());
        g.TimeoutCmd = std::atoi(ShippedSetting("COM", "TimeoutCmd").c_str());
        g.TimeoutPosition = std::atoi(ShippedSetting("COM", "TimeoutPosition").c_str());
        g.TimeoutExchange = std::atoi(ShippedSetting("COM", "TimeoutExchange").c_str());
        g.TimeoutHalt = std::atoi(ShippedSetting("COM", "TimeoutHalt").c_str());
        // The shipped machine: one interpolator, no I/O units.
        for (const auto& [key, address] : {std::pair{"Ip2Adr", &g.Ip2Adr}, std::pair{"Ip3Adr", &g.Ip3Adr},
                                           std::pair{"DIo1Adr", &g.DIo1Adr}, std::pair{"DIo2Adr", &g.DIo2Adr},
                                           std::pair{"AIo1Adr", &g.AIo1Adr}})
            *address = ShippedSetting("COM", key)[0];
        // A long run over a faulty link: the late answers held back on the
        // units' clock, the reads that can only wait for them pass at once.
        clock.StandOn([this] { return link.server.Settled(); });
        link.PassIdleWaits(clock);
        // The running program reports the link's failures and logs them.
        ComErrReport = LogComErrors = 1;
        g.CorrectionUsage = 1;
    }
    void TearDown() override {
        link.sim.SetFaultRates({});
        ComErrReport = LogComErrors = 0;
        ToolChangeJobLinkTest::TearDown();
    }

    // How one run ended, and what in it was not true.
    struct Outcome {
        bool started = false;  // the unit took the job's set-up
        bool ended = false;
        bool told = false;  // ended early, its line logged and the operator shown why
        std::string wrong;  // a record or a message that does not follow the unit
    };

    Outcome RunWithFaults(uint32_t seed, double percent) {
        link.sim.SetFaultRates({});
        Halted = HaltRequest = MoveStopped = false;
        tolvex::SpindleTool.AktTool = 1;
        tolvex::SpindleTool.LastTool = 0;
        SetToolLengthCorr();
        link.sim.Edit([this](sim::UnitSim&) {
            spindle->tool = 1;
            spindle->dropped.clear();
        });
        magazine = {2, 1};
        SaveToolMagStatus(MagazineStateFlags());
        Log.SysRing().Clear();
        AcceptingOperator accepting;
        OperatorScope scope(accepting);
        sim::FaultRates rates;
        rates.drop = rates.garble = rates.delay = rates.busy = percent / 4;
        // Late beyond the time-out (by half of it, as the link's bench has
        // it): the read gives up, the answer comes while the next one waits.
        rates.delayMs = Glob.TimeoutCmd * 3 / 2;
        rates.seed = seed;
        link.sim.SetFaultRates(rates);
        RunEnabled = true;
        NcLines program;
        for (const char* line : {"G1 X10 F600", "T2", "G1 X20", "T1", "G1 X5"}) program.Append(line);

        Outcome out;
        out.ended = RunJob(program.Head());

        link.sim.SetFaultRates({});
        bool shownWhy = false;
        for (const std::string& text : accepting.texts) {
            shownWhy = shownWhy || text.find(Msg(kMsgJobEndedEarly)) != std::string::npos;
            // No file is damaged here, and the sensor always tells the truth.
            for (int msg : {186, 192, 194})
                if (text.find(Msg(msg)) != std::string::npos) out.wrong += " shown: " + text;
        }
        out.started = LoggedWith("Sys:Cycle init End");
        out.told = !out.ended && LoggedWith("Err:Job ended early") && shownWhy;
        const int inSpindle = SpindleTool();
        if (tolvex::SpindleTool.AktTool != inSpindle)
            out.wrong += " records T" + std::to_string(tolvex::SpindleTool.AktTool) + ", spindle T" +
                         std::to_string(inSpindle);
        if (SavedTool() != inSpindle)
            out.wrong += " unit keeps T" + std::to_string(SavedTool()) + ", spindle T" + std::to_string(inSpindle);
        if (out.ended && inSpindle != 1) out.wrong += " ended with T" + std::to_string(inSpindle);
        if (out.started && !out.ended && !out.told) {
            const auto errs = SysLinesWith("Err:");
            out.wrong += " silent" + (errs.empty() ? std::string() : ": " + errs.back());
        }
        return out;
    }
};

// At 3 % of faults, a quarter of each kind, a changer job comes to its end
// or stops with its true cause: busy answers are asked again, lost and
// garbled ones retrieved, a link that gives up is told as such. No run
// tells a fault of the link as a tool in the spindle, or none, or as a
// damaged file, and the records, the program's and the unit's copy, follow
// the spindle. (A job the unit's set-up already ends is no changer's.)
TEST_F(ToolChangeFaultsTest, ChangerJobsEndOrStopWithTheirCauseAtThreePercent) {
    int started = 0, ended = 0, told = 0, wrong = 0;
    constexpr uint32_t kSeeds = 16;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Outcome o = RunWithFaults(seed, 3.0);
        started += o.started;
        ended += o.ended;
        told += o.told;
        wrong += !o.wrong.empty();
        std::printf("seed=%u %s%s\n", seed,
                    o.ended ? "ended" : !o.started ? "ended at the set-up" : o.told ? "stopped, told" : "stopped",
                    o.wrong.c_str());
        EXPECT_TRUE(o.ended || o.told || !o.started);
        EXPECT_EQ(o.wrong, "");
    }
    std::printf("changer jobs at 3%%: runs=%u started=%d ended=%d stopped_with_cause=%d wrong_or_silent=%d\n", kSeeds,
                started, ended, told, wrong);
    // A run the set-up ends proves nothing of the changer: the sweep only
    // guards when the runs reach it, and at 3 % most of them come through.
    EXPECT_GE(started, static_cast<int>(kSeeds) * 3 / 4);
    EXPECT_GT(ended, static_cast<int>(kSeeds) / 2);
}

}  // namespace
}  // namespace tolvex::test
