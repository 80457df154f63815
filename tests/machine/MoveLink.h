#pragma once
#include <string>
#include <vector>

#include "IoLink.h"
#include "base/AppState.h"
#include "comm/link/LinkState.h"
#include "machine/moves/MovePollStamps.h"
#include "machine/moves/Overrides.h"
#include "config/records/OutputSettings.h"
#include "machine/OutputStates.h"
#include "machine/moves/SystemOutputs.h"
#include "stats/StatsInit.h"
#include "stats/StatsRecord.h"
#include "unitsim/MoveCommands.h"

namespace tolvex::test {

// The I/O link with Ip1 executing move blocks (one block in its buffer, so a
// second block is answered busy until the first has run), the polls of the
// move loop far apart, the brake not wired, and the kinematics of a small
// router: 100 steps per mm on X and Y, 200 on Z, 10 per degree on A.
class MoveLinkTest : public IoLinkTest {
protected:
    void SetUp() override {
        IoLinkTest::SetUp();
        Glob.AxisMaxSpeedIp1 = {100, 100, 50, 360};
        Glob.MinFeedIp1 = 0.01L;
        Glob.MinSpeedValue = 1;
        Glob.MaxSpeedValue = 100000;
        Glob.SpeedScaleIp1 = 100;
        Glob.DefaultRychloposuv = 50;
        Glob.AxisAType = 0;
        // Busy answers cost only the move loop's own pause.
        Glob.ErrorSleep = 0;
        Glob.PositionInterval = 1000000;
        Glob.IndexCom = 0;
        Glob.IndexComInterval = 1000000;
        Glob.AIoTimer = 1000000;
        Reset();
    }
    void TearDown() override {
        Reset();
        IoLinkTest::TearDown();
    }
    static void Reset() {
        CurSteps = DestSteps = PrevSteps = AxisSteps4{};
        CmdPosMm = AxisPos4{};
        LastSpeedValue = LastBValue = 0;
        // The record as the start-up leaves it: its histories sized.
        Rstatistic = TRstatistic{};
        SizeStatisticArrays(Rstatistic);
        MovePollStamps = TMovePollStamps{};
        OutputStates = TOutputStates{};
        OutputSettings = TOutputSettings{};
        DioOutputs = TDioOutputs{};
        ABrakeWired = false;
        IntrPending = false;
        MoveStopped = false;
        HaltRequest = false;
        AutoRunActive = false;
        SpindleUpRequest = SpindleDownRequest = FeedUpRequest = FeedDownRequest = false;
        FeedOverride = 1;
        UnitFeedOverride = 1;
        SpindleOverride = 1;
    }

    // Ip1 afresh for the next case of a table: its commands, an empty buffer,
    // no interrupt, no inputs, counters at 0; the program's records likewise.
    void ResetIp1() {
        link.sim.Edit([](sim::UnitSim& s) {
            sim::Unit& u = s.Main();
            sim::AddMoveCommands(u);
            const int stopMs = u.moves.stopMs;
            u.moves = sim::MoveState{};
            u.moves.stopMs = stopMs;
            u.io = sim::IoState{};
            u.ip.counts = {};
            u.ip.counterShift = {};
            u.interruptPending = false;
        });
        Reset();
        link.sim.ClearLog();
        clock.sleeps.clear();
        Log.SysRing().Clear();
    }

    // The sim's Ip1 counters in the program's Z direction.
    AxisSteps4 SimPosition() {
        const auto c = CountsOf('0');
        return {c[0], c[1], -c[2], c[3]};
    }
    std::array<int64_t, 4> CountsOf(char address) {
        std::array<int64_t, 4> counts{};
        link.sim.Edit([&](sim::UnitSim& s) {
            if (sim::Unit* u = s.FindUnit(address)) counts = u->ip.counts;
        });
        return counts;
    }
    // The machine stands at `at` (program steps) in the unit and in the
    // program's records, with nothing received yet.
    void PlaceAt(const AxisSteps4& at) {
        sim::SetCounts(link.sim, '0', {at.X, at.Y, -at.Z, at.A});
        CurSteps = DestSteps = PrevSteps = at;
        link.sim.ClearLog();
    }
    // Lines the units ran with the speed values left out ("0V") and a block
    // resent while busy counted once.
    static std::vector<std::string> SpeedsBlurred(const std::vector<std::string>& ran) {
        std::vector<std::string> out;
        for (std::string line : ran) {
            if (line.rfind("0V", 0) == 0 && line.find_first_not_of("0123456789", 2) == std::string::npos) line = "0V";
            if (out.empty() || out.back() != line || line == "0V") out.push_back(line);
        }
        return out;
    }
    // Every block the unit accepted, as received.
    std::vector<std::string> Blocks() { return sim::MovesOf(link.sim, '0').blocks; }
    // The lines the units ran that start with one of the prefixes, in order.
    std::vector<std::string> RanOf(std::initializer_list<const char*> prefixes) {
        std::vector<std::string> out;
        for (const std::string& line : Ran())
            for (const char* p : prefixes)
                if (line.rfind(p, 0) == 0) {
                    out.push_back(line);
                    break;
                }
        return out;
    }
    bool Logged(const std::string& text) {
        for (const std::string& line : Log.SysRing().InOrder())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace tolvex::test
