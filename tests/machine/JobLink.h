#pragma once
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "MoveLink.h"
#include "job/program/NcLines.h"
#include "machine/executor/JobRun.h"
#include "machine/ProgramState.h"
#include "tools/ToolQueries.h"
#include "unitsim/InterpolatorCommands.h"

namespace tolvex::test {

// The move link set up for whole job runs: Ip1 holds 16 blocks, corners
// sharper than 45° stop ("L"), the per-axis speed jump rule with a start-stop
// speed of 5 mm/s, the block-end speed resent beyond 10 %, chords within
// 0.01 mm, no parking axis, and a tool stand-in of the test's own.
class JobLinkTest : public MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        sim::SetBufferCapacity(link.sim, '0', 16);
        Glob.AxisMaxSpeedIp1 = {200, 200, 100, 360};
        Glob.MaxSpeedValue = 100000;
        Glob.MezniUhel[0] = 45;
        Glob.SpeedMode = 0;
        Glob.StartStop[0] = {5, 5, 5, 5};
        Glob.VelMaxChange = 10;
        Glob.OSout = 0.01L;
        Glob.VmaxR1[0] = 10;
        Glob.DefaultPosuv = 20;
        Glob.UnitID = "YKC 31";
        Glob.RVymenaNastroje.UsePark = {};
        RunEnabled = true;
    }
    void TearDown() override {
        ResetProgramState();
        MoveLinkTest::TearDown();
    }

    // The machine and the program's records stand at `at` (program steps).
    void StandAt(const AxisSteps4& at) {
        sim::SetCounts(link.sim, '0', {at.X, at.Y, -at.Z, at.A});
        link.sim.ClearLog();
    }

    bool Run(std::initializer_list<const char*> lines) {
        program = NcLines{};
        for (const char* l : lines) program.Append(l);
        return RunJob(program.Head());
    }

    int RanCount(const std::string& line) {
        int n = 0;
        for (const std::string& r : Ran()) n += r == line;
        return n;
    }
    // The block-end speeds "B" and the blocks the unit ran, in order; a
    // block sent again while the unit was busy counts once.
    std::vector<std::string> Motion() {
        std::vector<std::string> out;
        for (const std::string& line : RanOf({"0B", "0L", "0C"}))
            if (out.empty() || out.back() != line || line[1] == 'B') out.push_back(line);
        return out;
    }
    // The blocks the unit took that moved the axes.
    std::vector<std::string> Moves() {
        std::vector<std::string> out;
        for (const std::string& b : Blocks())
            if (b != "L0") out.push_back("0" + b);
        return out;
    }
    // `step` runs in the unit before each command with this key, which then
    // does what it did before.
    void Before(const char* key, std::function<void(sim::Unit&, const std::string&)> step) {
        link.sim.Edit([&](sim::UnitSim& s) {
            sim::Unit& u = s.Main();
            size_t length = 0;
            const sim::Command* found = u.Find(key, length);
            ASSERT_TRUE(found && length == std::strlen(key)) << key;
            u.On(key, [step, command = *found](sim::Unit& unit, const std::string& args) {
                step(unit, args);
                return command(unit, args);
            });
        });
    }

    NcLines program;
    StandInTools tools;
    ToolQueriesScope toolScope{tools};
};

}  // namespace tolvex::test
