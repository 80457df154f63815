// indepz_halt [--runs N] [--after MM]
//
// How long the independent Z head's continuous jog ("Step cont", Z-, at
// 20 mm/s, the head on the main link as the torch kinds of fault_sweep have
// it) takes to come back once the link falls silent under it (every line
// lost on the way, the connection still open), against the settling bound
// that a halt may wait for a unit still moving. Nobody answers the head's
// halt, so it cannot be told that the head stopped: the jog comes back once
// the link is judged lost, the halt owed to the restore, not once the bound
// ran out. Each run then restores the link as the program does and checks
// that the halt was the first line the head ran and that the head stands.
//
// The link falls silent once the head went MM mm down (default 10). Prints
// each run's time from the silence to the jog's return, how far the head
// ran until the restore halted it (nothing reaches it before: it runs to
// the end of its block, the head's travel), the boxes shown, the median and the
// bound, all on the program's clock (its sleeps return at once, its reads
// wait for the simulated units' answers), as the sweep runs. Exit status 1
// when a run's jog did not return before the bound, the operator was not
// shown exactly one box, the halt was not owed, or the restore left the
// head running or did not halt it first.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "SweepFailureKinds.h"
#include "app/CoreLinks.h"
#include "comm/link/LinkState.h"
#include "machine/SettleTime.h"
#include "machine/indepz/IndepZControl.h"
#include "machine/sequences/JogSteps.h"
#include "config/ConfigFile.h"
#include "platform/Clock.h"
#include "support/TempProgDir.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/MoveCommands.h"

using namespace tolvex;
using namespace tolvex::bench;

namespace {

struct Run {
    double returnMs = 0;   // from the silence to the jog's return
    double boundMs = 0;    // the settling bound of the run's machine
    double ranMm = 0;      // the head's travel from the silence to the restore's halt
    size_t boxes = 0;
    bool haltOwed = false;
    bool haltFirst = false;
    bool stands = false;
};

int64_t HeadSteps(World& w) { return sim::StateOf(w.link.sim, kHeadUnit).counts[2]; }

Run RunOnce(double afterMm) {
    Run r;
    World w;
    OpenIndepZHeadMachine(w);
    const int64_t silentAt = -static_cast<int64_t>(afterMm * Glob.IndepZKrNaMm);
    bool silent = false;
    int64_t stepsAtSilence = 0;
    uint64_t silence = 0;
    w.op.tick = [&] {
        if (silent || HeadSteps(w) > silentAt) return;
        silent = true;
        stepsAtSilence = HeadSteps(w);
        silence = GetTickCount64ms();
        for (int i = 0; i < 3000; ++i) w.link.sim.Inject(sim::Fault{sim::Fault::Lose, 0, {}, ""});
    };
    ComErrReport = 1;
    JogStepIndepZMinus(9999, 20);
    const uint64_t returned = GetTickCount64ms();
    r.boundMs = static_cast<double>(SettleBoundMs());
    ComErrReport = 0;
    w.op.tick = nullptr;
    w.link.sim.ClearFaults();
    if (!silent) return r;
    r.returnMs = static_cast<double>(returned - silence);
    r.boxes = w.op.errors.size();
    r.haltOwed = IndepZHaltOwed;
    // The head runs on (nothing reached it) until the restore halts it,
    // restored as the idle program restores a lost link.
    w.link.sim.ClearLog();
    Halted = false;
    std::string failed;
    const bool back = RestoreLink(w, failed);
    // The restore's watch and connect ask the main unit first; the first
    // line the head's unit runs is the halt it was owed.
    for (const std::string& line : w.link.sim.Executed())
        if (!line.empty() && line[0] == kHeadUnit) {
            r.haltFirst = back && line == std::string(1, kHeadUnit) + "H";
            break;
        }
    const int64_t before = HeadSteps(w);
    SleepMs(100);  // a head running at 20 mm/s would move 800 steps
    r.stands = HeadSteps(w) == before && sim::MovesOf(w.link.sim, kHeadUnit).buffer.empty();
    r.ranMm = static_cast<double>(stepsAtSilence - before) / Glob.IndepZKrNaMm;
    Halted = HaltRequest = false;
    LinkLost = false;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    double afterMm = 10;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--runs" && more) runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--after" && more) afterMm = std::atof(argv[++i]);
        else {
            std::fprintf(stderr, "usage: indepz_halt [--runs N] [--after MM]\n");
            return 2;
        }
    }
    InstallCoreLinks();
    {
        test::TempProgDir loadDir;
        FileToParam(TOLVEX_SHIPPED_DATA "/Default.cfg");
        ShippedGlob() = Glob;
    }
    double boundMs = 0;
    std::vector<double> times;
    bool bad = false;
    for (int i = 0; i < runs; ++i) {
        const Run r = RunOnce(afterMm);
        boundMs = r.boundMs;
        std::vector<std::string> why;
        if (r.returnMs <= 0) why.push_back("the link never fell silent (the head did not move)");
        else if (r.returnMs >= boundMs) why.push_back("the jog waited out the bound");
        if (r.boxes != 1) why.push_back(std::to_string(r.boxes) + " boxes, not one");
        if (!r.haltOwed) why.push_back("no halt owed");
        if (!r.haltFirst) why.push_back("the restore did not halt the head first");
        if (!r.stands) why.push_back("the head still runs after the restore");
        std::printf("run %d: returned %.0f ms after the silence, the head ran %.1f mm until the restore halted it, %zu box(es)%s", i + 1,
                    r.returnMs, r.ranMm, r.boxes, why.empty() ? "\n" : ":");
        for (size_t k = 0; k < why.size(); ++k) std::printf(" %s%s", why[k].c_str(), k + 1 < why.size() ? ";" : "\n");
        bad = bad || !why.empty();
        times.push_back(r.returnMs);
    }
    std::sort(times.begin(), times.end());
    std::printf("median %.0f ms, the settling bound %.0f ms\n", times[times.size() / 2], boundMs);
    return bad ? 1 : 0;
}
