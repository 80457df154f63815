#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "base/Log.h"
#include "base/Operator.h"
#include "comm/SimLink.h"
#include "comm/SleepRecorder.h"
#include "comm/link/DroppedInput.h"
#include "comm/link/LinkState.h"
#include "job/program/NcLines.h"
#include "machine/Positions.h"
#include "machine/session/RunState.h"
#include "machine/executor/JobRun.h"
#include "machine/ProgramState.h"
#include "support/AcceptingOperator.h"
#include "support/QuickRouter.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/Machine.h"
#include "unitsim/MoveCommands.h"

namespace tolvex::sim {
namespace {

// A spiral of short arcs about the origin, each a little wider than the
// one before, as a CAM program cuts a round pocket: every arc a few chords.
NcLines ArcSpiral(int arcs) {
    NcLines program;
    program.Append("G1 X1.0 Y0.0 F1200");
    double x = 1, y = 0, r = 1, a = 0;
    char line[96];
    for (int i = 0; i < arcs; ++i) {
        a += 0.35;
        r += 0.01;
        const double nx = r * std::cos(a), ny = r * std::sin(a);
        // The centre from the arc's start.
        std::snprintf(line, sizeof line, "G3 X%.3f Y%.3f I%.3f J%.3f", nx, ny, -x, -y);
        program.Append(line);
        x = nx, y = ny;
    }
    return program;
}

// A small, quick router on the program's main link to the simulated units
// in this process, its waits for late answers and time-outs passing at once
// on the program's clock, link failures reported as in the running program.
class FaultyJobLink {
public:
    explicit FaultyJobLink(const std::string& transport) {
        sim::MachineSpec spec;
        spec.bufferBlocks = 16;
        sim::BuildMachine(link.sim, spec);
        TGlob& g = Glob;
        g.ProgDir = link.dir.Path();
        std::filesystem::create_directories(g.ProgDir + "Logs");
        g.IpAdr = g.CntAdr = '0';
        g.Ip2Adr = g.Ip3Adr = g.IndepZPosAdr = 'N';
        g.UnitID = "FAULTS";
        g.ErrorMaxAtempts = 3;
        g.ErrorSleep = 40;
        g.TimeoutCmd = g.TimeoutPosition = g.TimeoutExchange = 300;
        g.TimeoutHalt = 3000;
        test::UseQuickRouter();
        g.RVymenaNastroje.UsePark = {};
        link.PassIdleWaits(clock);
        opened = link.OpenOver(transport);
        LinkOpen = opened;
        ComErrReport = LogComErrors = 1;
        Log.SetSysLogSize(500);
        Log.SysRing().Clear();
    }
    ~FaultyJobLink() {
        ForgetOwedAnswers();
        ResetRunState();
    }

    // Runs the job; the moving blocks the unit ran, by text, how often.
    bool Run(const NcLines& program, std::map<std::string, int>& blocks) {
        RunEnabled = true;
        const bool ended = RunJob(program.Head());
        link.sim.SetFaultRates({});
        for (const auto& [text, n] : link.sim.ExecutionCounts())
            if (text.size() > 1 && (text[1] == 'L' || text[1] == 'C') && text != "0L0") blocks[text] = n;
        return ended;
    }
    AxisSteps4 UnitAt() {
        const auto c = StateOf(link.sim, '0').counts;
        return {c[0], c[1], -c[2], c[3]};
    }

    test::SimLink link;
    test::SleepRecorder clock{[this] { return link.server.Settled(); }};
    test::AcceptingOperator op;
    OperatorScope scope{op};
    bool opened = false;
};

struct FaultyJobCase {
    const char* transport;
    uint32_t seed;
};

// A real program of a thousand short arcs over a link where a quarter of
// 5 % of the answers each are lost, garbled, late or busy: every run comes
// to its end, every block runs as often as in a run without faults, and the
// unit stands at the program's last point.
TEST(JobUnderFaults, AnArcSpiralReachesItsEndAtFivePercent) {
    const NcLines program = ArcSpiral(1000);
    std::map<std::string, int> clean;
    AxisSteps4 end;
    {
        FaultyJobLink job("tcp");
        ASSERT_TRUE(job.opened);
        ASSERT_TRUE(job.Run(program, clean));
        end = job.UnitAt();
    }
    const FaultyJobCase cases[] = {{"tcp", 1}, {"tcp", 2}, {"pty", 1}, {"pty", 3}};
    for (const FaultyJobCase& c : cases) {
        SCOPED_TRACE(std::string(c.transport) + " seed " + std::to_string(c.seed));
        FaultyJobLink job(c.transport);
        ASSERT_TRUE(job.opened);
        FaultRates rates;
        rates.drop = rates.garble = rates.delay = rates.busy = 5.0 / 4;
        rates.delayMs = 301;
        rates.delayMaxMs = 900;
        rates.seed = c.seed;
        job.link.sim.SetFaultRates(rates);
        std::map<std::string, int> ran;
        const bool ended = job.Run(program, ran);
        std::string errs;
        for (const std::string& line : Log.SysRing().InOrder())
            if (line.find("Err:") != std::string::npos) errs += line + "\n";
        EXPECT_TRUE(ended) << errs;
        EXPECT_GT(job.link.sim.Injected().size(), 20u);
        EXPECT_EQ(ran, clean);
        EXPECT_EQ(job.UnitAt(), end);
    }
}

}  // namespace
}  // namespace tolvex::sim
