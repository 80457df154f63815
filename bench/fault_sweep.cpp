// fault_sweep [--percent P] [--seeds N] [--seed S] [--kind NAME] [--plan NAME] [--each R] [--verbose] [--trace]
//
// Runs each job kind of the program against the simulated units in this
// process (over the simulated USB converter, on the program's clock), the
// program wired and configured as it ships (data/Default.cfg; only the
// machines and their settings are the bench's, bench/SweepJobs.h), under
// link faults, and sorts every run:
//   ended    it came to its end as it does without faults;
//   stopped  it stopped early, and the operator was shown why (an error
//            box, and its "Err:" line in the system log);
//   silent   it stopped early and nobody was told, or was told a cause the
//            run did not have (a probe that met nothing in a hole);
//   wrong    something ran twice, the machine left its path (a probe in a
//            wall, a torch in the sheet), an output stayed on, the records
//            left the machine (a tool), or success was reported where the
//            run did not do what it does without faults.
// The kinds (--kind): changer (a program with two automatic tool changes),
// torch (two plasma cuts with the height control of the independent Z
// unit), probe (the hole cycle), spindle (a job the operator halts and
// continues), jog, wheel (hand-wheel mode) and drill (the drilling panel's
// peck cycle).
// The plans (--plan): drop, garble, busy and delay, each at P % of the
// answers (default 3) over seeds S..S+N-1 (default 1..5); and busy-each:
// one busy answer on each command of the run without faults in turn, on
// each of its first R lines (default 2: a set-up sent again in a later
// phase, as the probe's interrupt masks are, is met there too; the polls
// that make most of a run's lines add nothing new), never on the repeat
// query, which only tells what the unit did.
// Prints a line per run that was not ended (with --verbose every run; with
// --trace the system log's last lines after it), a
// line per kind and plan, and the totals; exit status 1 when a run was
// silent or wrong, 2 when a kind does not end without faults (its runs
// under faults are not made: the table counts it once as wrong, plan
// "none").
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "SweepJobs.h"
#include "SweepWorld.h"
#include "app/CoreLinks.h"
#include "config/ConfigFile.h"
#include "support/TempProgDir.h"

namespace {

using namespace tolvex;
using namespace tolvex::bench;

enum class Sort { Ended, Stopped, Silent, Wrong };
const char* Name(Sort s) {
    switch (s) {
        case Sort::Ended: return "ended";
        case Sort::Stopped: return "stopped";
        case Sort::Silent: return "silent";
        case Sort::Wrong: return "wrong";
    }
    return "?";
}

struct Plan {
    std::string name;
    sim::FaultRates rates;
    std::vector<sim::Fault> queued;
};

struct Result {
    RunView view;
    bool told = false;
    std::string errLine;
    std::vector<std::string> tail;  // the system log's last lines
    std::vector<std::string> received;  // the lines the units received (the run without faults)
    size_t faults = 0;
};

Result RunOnce(const JobKind& kind, const Plan& plan, bool keepLines) {
    Result r;
    World w;
    for (const sim::Fault& f : plan.queued) w.link.sim.Inject(f);
    if (plan.rates.Any()) w.link.sim.SetFaultRates(plan.rates);
    kind.run(w, r.view);
    w.link.sim.SetFaultRates({});
    if (!w.opened) r.view.wrong.push_back("the link did not open");
    r.faults = w.link.sim.Injected().size();
    r.errLine = World::LastErrLine();
    r.told = !w.op.errors.empty() && !r.errLine.empty();
    const std::vector<std::string> sys = Log.SysRing().InOrder();
    r.tail.assign(sys.size() > 25 ? sys.end() - 25 : sys.begin(), sys.end());
    if (keepLines) r.received = w.link.sim.Received();
    return r;
}

Sort SortOf(const Result& r, const Result& clean, std::vector<std::string>& why) {
    why = r.view.wrong;
    for (const auto& [block, n] : r.view.moves) {
        const auto it = clean.view.moves.find(block);
        if (n > (it == clean.view.moves.end() ? 0 : it->second)) why.push_back("ran twice: " + block);
    }
    if (!why.empty()) return Sort::Wrong;
    const bool same = r.view.end == clean.view.end;
    if (same && r.view.reported == clean.view.reported && r.view.falseCause.empty()) return Sort::Ended;
    if (!r.view.falseCause.empty()) {
        why.push_back("told a cause it did not have: " + r.view.falseCause);
        return Sort::Silent;
    }
    if (r.told) return Sort::Stopped;
    if (r.view.reported) {
        why.push_back("reported success, left " + r.view.end + " (without faults " + clean.view.end + ")");
        return Sort::Wrong;
    }
    why.push_back("left " + r.view.end + " (without faults " + clean.view.end + "), nothing told");
    return Sort::Silent;
}

// One busy answer on line `at` of the run without faults: the faults before
// it pass the earlier lines that start as it does.
Plan BusyOn(const std::vector<std::string>& lines, size_t at) {
    Plan p;
    const std::string& line = lines[at];
    p.name = "busy-each";
    for (size_t i = 0; i < at; ++i)
        if (lines[i].rfind(line, 0) == 0) p.queued.push_back({sim::Fault::Pass, 0, {}, line});
    p.queued.push_back({sim::Fault::Busy, 0, {}, line});
    return p;
}

// The command of a received line: without "!" and a checksum.
std::string CommandOf(const std::string& line) {
    std::string c = line.rfind('!', 0) == 0 ? line.substr(1) : line;
    return c;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: fault_sweep [--percent P] [--seeds N] [--seed S] [--kind NAME] [--plan NAME] [--each R] "
                 "[--verbose] [--trace]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    double percent = 3;
    int seeds = 5;
    uint32_t seed = 1;
    int each = 2;
    std::string onlyKind, onlyPlan;
    bool verbose = false;
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--percent" && more) percent = std::atof(argv[++i]);
        else if (a == "--seeds" && more) seeds = std::atoi(argv[++i]);
        else if (a == "--seed" && more) seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--each" && more) each = std::max(1, std::atoi(argv[++i]));
        else if (a == "--kind" && more) onlyKind = argv[++i];
        else if (a == "--plan" && more) onlyPlan = argv[++i];
        else if (a == "--verbose") verbose = true;
        else if (a == "--trace") trace = true;
        else return Usage();
    }
    // A long sweep shows each run as it ends.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    InstallCoreLinks();
    {
        test::TempProgDir loadDir;
        FileToParam(TOLVEX_SHIPPED_DATA "/Default.cfg");
        ShippedGlob() = Glob;
    }

    std::vector<Plan> plans;
    for (const char* kind : {"drop", "garble", "busy", "delay"}) {
        for (int s = 0; s < seeds; ++s) {
            Plan p;
            p.name = kind;
            p.rates.seed = seed + static_cast<uint32_t>(s);
            const std::string k = kind;
            (k == "drop" ? p.rates.drop : k == "garble" ? p.rates.garble : k == "busy" ? p.rates.busy : p.rates.delay) =
                percent;
            p.rates.delayMs = 150;
            plans.push_back(p);
        }
    }

    std::map<std::string, std::map<std::string, std::map<Sort, int>>> table;  // kind, plan, sort
    int bad = 0;
    bool broken = false;
    for (const JobKind& kind : JobKinds()) {
        if (!onlyKind.empty() && onlyKind != kind.name) continue;
        const Result clean = RunOnce(kind, Plan{"none", {}, {}}, true);
        std::vector<std::string> why;
        if (!clean.view.wrong.empty() || clean.view.end.empty()) {
            // Nothing to compare the faults' runs with: the kind counts as
            // one wrong run.
            std::printf("%s: the run without faults failed:", kind.name);
            for (const std::string& w : clean.view.wrong) std::printf(" %s;", w.c_str());
            std::printf(" %s\n", clean.errLine.c_str());
            ++table[kind.name]["none"][Sort::Wrong];
            ++bad;
            broken = true;
            continue;
        }
        if (verbose) std::printf("%s clean: %s, %zu lines\n", kind.name, clean.view.end.c_str(), clean.received.size());
        const auto record = [&](const Plan& plan, const std::string& label) {
            const Result r = RunOnce(kind, plan, false);
            const Sort s = SortOf(r, clean, why);
            ++table[kind.name][plan.name][s];
            if (s == Sort::Silent || s == Sort::Wrong) ++bad;
            if (verbose || s != Sort::Ended) {
                std::printf("%s %s %s: %s", kind.name, label.c_str(), Name(s),
                            s == Sort::Stopped ? r.errLine.c_str() : "");
                for (const std::string& w : why) std::printf(" [%s]", w.c_str());
                std::printf("\n");
                if (trace && s != Sort::Ended)
                    for (const std::string& line : r.tail) std::printf("    %s\n", line.c_str());
            }
        };
        for (const Plan& plan : plans) {
            if (!onlyPlan.empty() && onlyPlan != plan.name) continue;
            record(plan, plan.name + " seed " + std::to_string(plan.rates.seed));
        }
        if (onlyPlan.empty() || onlyPlan == "busy-each") {
            std::vector<std::string> lines;
            for (const std::string& l : clean.received) lines.push_back(CommandOf(l));
            std::map<std::string, int> placed;
            for (size_t at = 0; at < lines.size(); ++at) {
                if (lines[at].size() > 1 && lines[at][1] == '>') continue;
                if (++placed[lines[at]] > each) continue;
                record(BusyOn(lines, at), "busy on line " + std::to_string(at) + " " + lines[at]);
            }
        }
    }

    std::printf("%-8s %-10s %6s %8s %7s %6s\n", "kind", "plan", "ended", "stopped", "silent", "wrong");
    std::map<Sort, int> total;
    for (const auto& [kind, byPlan] : table) {
        for (const auto& [plan, sorts] : byPlan) {
            const auto n = [&sorts](Sort s) {
                const auto it = sorts.find(s);
                return it == sorts.end() ? 0 : it->second;
            };
            std::printf("%-8s %-10s %6d %8d %7d %6d\n", kind.c_str(), plan.c_str(), n(Sort::Ended), n(Sort::Stopped),
                        n(Sort::Silent), n(Sort::Wrong));
            for (Sort s : {Sort::Ended, Sort::Stopped, Sort::Silent, Sort::Wrong}) total[s] += n(s);
        }
    }
    std::printf("total ended=%d stopped=%d silent=%d wrong=%d\n", total[Sort::Ended], total[Sort::Stopped],
                total[Sort::Silent], total[Sort::Wrong]);
    if (broken) return 2;
    return bad == 0 ? 0 : 1;
}
