// fault_sweep [--percent P] [--seeds N] [--seed S] [--kind NAME] [--plan NAME] [--each R] [--all] [--jobs J]
//             [--bound S] [--verbose] [--trace]
//
// Runs each job kind of the program against the simulated units in this
// process (over the simulated USB converter, on the program's clock), the
// program wired and configured as it ships (data/Default.cfg; only the
// machines and their settings are the bench's, bench/SweepJobs.h and
// bench/SweepFailureKinds.h), under link faults, and sorts every run:
//   ended    it came to its end as it does without faults;
//   stopped  it stopped early, and the operator was shown its true cause
//            (an error box and its "Err:" line naming the link's failure,
//            or the failure the kind itself meets);
//   silent   it stopped early and nobody was told, or was told a cause the
//            run did not have;
//   wrong    something ran twice or out of its order, the machine left its
//            path (a probe in a wall, a lit torch at or in the sheet, an
//            axis moving in the material with the spindle stopped), an
//            output stayed on, the units still ran or held blocks when the
//            job reported its end, they stand elsewhere than the program
//            takes them to, the records left the machine (a tool), or
//            success was reported where the run did not do what it does
//            without faults. Told or not, such a run is wrong.
// The kinds (--kind): see JobKinds() and FailureKinds().
// The plans (--plan): drop, garble, busy and delay at random, each at 3 %
// and at 10 % of the answers (--percent P: at P % only) over seeds
// S..S+N-1 (default 1..3); and busy-each, drop-each, garble-each,
// delay-each: one such fault on one line of the run without faults, on
// each occurrence of each command in turn up to its R-th (--each R,
// default 1; --all: every occurrence), never on the repeat query, which
// only tells what the unit did.
// Runs go to J worker processes (--jobs, default 8), each run in a process
// of its own; a run that has not ended after S seconds of the wall clock
// (--bound, default 20) is killed and counts as wrong (hung). Prints a
// line per run that was not ended (with --verbose every run; with --trace
// the system log's last lines after it), a line per kind and plan, and
// the totals; exit status 1 when a run was silent or wrong, 2 when a kind
// does not come to its end without faults (its runs under
// faults are still made when it has an end to compare with: the table
// counts it once as wrong, plan "none").
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "SweepFailureKinds.h"
#include "SweepJobs.h"
#include "SweepWorld.h"
#include "app/CoreLinks.h"
#include "comm/link/LinkFailure.h"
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
    bool told = false;       // an error box and an "Err:" line
    bool trueCause = false;  // and the boxes name what went wrong
    std::string errLine;
    std::vector<std::string> tail;      // the system log's last lines
    std::vector<std::string> received;  // the lines the units received (the run without faults)
    size_t faults = 0;
};

bool Contains(const std::vector<std::string>& texts, const std::string& part) {
    if (part.empty()) return false;
    for (const std::string& t : texts)
        if (t.find(part) != std::string::npos) return true;
    return false;
}

Result RunOnce(const JobKind& kind, const Plan& plan, bool keepLines) {
    Result r;
    World w;
    for (const sim::Fault& f : plan.queued) w.link.sim.Inject(f);
    if (plan.rates.Any()) w.link.sim.SetFaultRates(plan.rates);
    const uint32_t failuresBefore = LinkFailureCount;
    kind.run(w, r.view);
    w.link.sim.SetFaultRates({});
    if (!w.opened) r.view.wrong.push_back("the link did not open");
    r.faults = w.link.sim.Injected().size();
    r.errLine = World::LastErrLine();
    r.told = !w.op.errors.empty() && !r.errLine.empty();
    // The link's failure is a true cause when one came in this run and the
    // boxes name its command; the kind's own failure when they name it.
    const bool linkFailed = LinkFailureCount != failuresBefore && r.faults > 0;
    r.trueCause = Contains(w.op.errors, kind.ownCause) ||
                  (linkFailed && !LinkFailure.command.empty() && Contains(w.op.errors, LinkFailure.command));
    const std::vector<std::string> sys = Log.SysRing().InOrder();
    r.tail.assign(sys.size() > 25 ? sys.end() - 25 : sys.begin(), sys.end());
    if (keepLines) r.received = w.link.sim.Received();
    return r;
}

Sort SortOf(const Result& r, const Result& clean, std::vector<std::string>& why) {
    why = r.view.wrong;
    const std::string outOfOrder = FirstOutOfOrder(r.view.taken, clean.view.taken);
    if (!outOfOrder.empty()) why.push_back("taken again or out of its order: " + outOfOrder);
    if (r.view.offset != clean.view.offset)
        why.push_back("the units stand off the program's positions by " + r.view.offset + " (without faults " +
                      clean.view.offset + ")");
    const bool same = r.view.end == clean.view.end;
    if (r.view.reported && !same)
        why.push_back("reported success, left " + r.view.end + " (without faults " + clean.view.end + ")");
    if (!why.empty()) return Sort::Wrong;
    if (same && r.view.reported == clean.view.reported && r.view.falseCause.empty()) return Sort::Ended;
    if (!r.view.falseCause.empty()) {
        why.push_back("told a cause it did not have: " + r.view.falseCause);
        return Sort::Silent;
    }
    if (r.told && r.trueCause) return Sort::Stopped;
    if (r.told) {
        why.push_back("told, but not its cause: " + r.errLine);
        return Sort::Silent;
    }
    why.push_back("left " + r.view.end + " (without faults " + clean.view.end + "), nothing told");
    return Sort::Silent;
}

// One fault of `kind` on line `at` of the run without faults: the faults
// before it pass the earlier lines that start as it does.
Plan FaultOn(const std::vector<std::string>& lines, size_t at, sim::Fault::Kind kind, const std::string& name) {
    Plan p;
    const std::string& line = lines[at];
    p.name = name;
    for (size_t i = 0; i < at; ++i)
        if (lines[i].rfind(line, 0) == 0) p.queued.push_back({sim::Fault::Pass, 0, {}, line});
    // Late beyond the time-out, as the random plan's delay.
    p.queued.push_back({kind, kind == sim::Fault::Delay ? 150 : 0, {}, line});
    return p;
}

std::string PercentText(double p) {
    char text[32];
    std::snprintf(text, sizeof text, "%g%%", p);
    return text;
}

// The command of a received line: without "!" and a checksum.
std::string CommandOf(const std::string& line) { return line.rfind('!', 0) == 0 ? line.substr(1) : line; }

int Usage() {
    std::fprintf(stderr,
                 "usage: fault_sweep [--percent P] [--seeds N] [--seed S] [--kind NAME] [--plan NAME] [--each R] "
                 "[--all] [--jobs J] [--bound S] [--verbose] [--trace]\n");
    return 2;
}

struct Task {
    size_t kind;
    Plan plan;
    std::string label;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<double> percents = {3, 10};
    int seeds = 3;
    uint32_t seed = 1;
    int each = 1;
    int jobs = 8;
    int bound = 20;
    std::string onlyKind, onlyPlan;
    bool verbose = false;
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--percent" && more) percents = {std::atof(argv[++i])};
        else if (a == "--seeds" && more) seeds = std::atoi(argv[++i]);
        else if (a == "--seed" && more) seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--each" && more) each = std::max(1, std::atoi(argv[++i]));
        else if (a == "--all") each = 1 << 30;
        else if (a == "--jobs" && more) jobs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--bound" && more) bound = std::max(1, std::atoi(argv[++i]));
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

    const std::pair<const char*, sim::Fault::Kind> faultKinds[] = {
        {"drop", sim::Fault::Drop}, {"garble", sim::Fault::Garble}, {"busy", sim::Fault::Busy}, {"delay", sim::Fault::Delay}};
    std::vector<Plan> plans;
    for (const double percent : percents) {
        for (const auto& [kind, _] : faultKinds) {
            for (int s = 0; s < seeds; ++s) {
                Plan p;
                const std::string k = kind;
                p.name = k + " " + PercentText(percent);
                p.rates.seed = seed + static_cast<uint32_t>(s);
                (k == "drop" ? p.rates.drop : k == "garble" ? p.rates.garble : k == "busy" ? p.rates.busy : p.rates.delay) =
                    percent;
                p.rates.delayMs = 150;
                plans.push_back(p);
            }
        }
    }
    const auto planWanted = [&onlyPlan](const std::string& name) {
        return onlyPlan.empty() || name == onlyPlan || name.rfind(onlyPlan + " ", 0) == 0;
    };

    std::vector<JobKind> kinds = JobKinds();
    for (const JobKind& k : FailureKinds()) kinds.push_back(k);

    std::map<std::string, std::map<std::string, std::map<Sort, int>>> table;  // kind, plan, sort
    int bad = 0;
    bool broken = false;
    std::vector<Result> cleans(kinds.size());
    std::vector<Task> tasks;
    for (size_t k = 0; k < kinds.size(); ++k) {
        const JobKind& kind = kinds[k];
        if (!onlyKind.empty() && onlyKind != kind.name) continue;
        cleans[k] = RunOnce(kind, Plan{"none", {}, {}}, true);
        const Result& clean = cleans[k];
        std::vector<std::string> why;
        if (!clean.view.wrong.empty() || clean.view.end.empty()) {
            // The kind counts as one wrong run; with an end to compare with,
            // its runs under faults are still made (and meet the same fault).
            std::printf("%s: the run without faults failed:", kind.name);
            for (const std::string& w : clean.view.wrong) std::printf(" %s;", w.c_str());
            std::printf(" %s\n", clean.errLine.c_str());
            if (trace)
                for (const std::string& line : clean.tail) std::printf("    %s\n", line.c_str());
            ++table[kind.name]["none"][Sort::Wrong];
            ++bad;
            broken = true;
            if (clean.view.end.empty()) continue;
        }
        if (verbose) {
            std::printf("%s clean: %s, %zu lines, %zu moves taken:", kind.name, clean.view.end.c_str(),
                        clean.received.size(), clean.view.taken.size());
            for (size_t i = 0; i < clean.view.taken.size() && (trace || i < 12); ++i)
                std::printf(" %s", clean.view.taken[i].c_str());
            std::printf("\n");
        }
        for (const Plan& plan : plans)
            if (planWanted(plan.name)) tasks.push_back({k, plan, plan.name + " seed " + std::to_string(plan.rates.seed)});
        std::vector<std::string> lines;
        for (const std::string& l : clean.received) lines.push_back(CommandOf(l));
        for (const auto& [name, fault] : faultKinds) {
            const std::string planName = std::string(name) + "-each";
            if (!planWanted(planName)) continue;
            std::map<std::string, int> placed;
            for (size_t at = 0; at < lines.size(); ++at) {
                if (lines[at].size() > 1 && lines[at][1] == '>') continue;
                if (++placed[lines[at]] > each) continue;
                tasks.push_back({k, FaultOn(lines, at, fault, planName),
                                 planName + " on line " + std::to_string(at) + " " + lines[at]});
            }
        }
    }

    std::map<std::string, int> perKind;
    for (const Task& t : tasks) ++perKind[kinds[t.kind].name];
    std::printf("%zu runs in %d workers:", tasks.size(), jobs);
    for (const auto& [name, n] : perKind) std::printf(" %s %d", name.c_str(), n);
    std::printf("\n");
    // The workers: each runs every J-th task and leaves its sorts in a file.
    const std::string base = "/tmp/fault_sweep." + std::to_string(getpid()) + ".";
    std::vector<pid_t> workers;
    for (int j = 0; j < jobs; ++j) {
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("fork");
            return 2;
        }
        if (pid > 0) {
            workers.push_back(pid);
            continue;
        }
        const std::string file = base + std::to_string(j);
        for (size_t t = static_cast<size_t>(j); t < tasks.size(); t += static_cast<size_t>(jobs)) {
            const Task& task = tasks[t];
            const JobKind& kind = kinds[task.kind];
            // Each run in a process of its own, so that a run the program
            // never ends is bounded and leaves no state behind.
            std::fflush(stdout);
            const pid_t run = fork();
            if (run == 0) {
                const Result r = RunOnce(kind, task.plan, false);
                std::vector<std::string> why;
                const Sort s = SortOf(r, cleans[task.kind], why);
                std::ofstream(file, std::ios::app) << kind.name << '\t' << task.plan.name << '\t'
                                                   << static_cast<int>(s) << '\n';
                if (verbose || s != Sort::Ended) {
                    std::ostringstream line;
                    line << kind.name << ' ' << task.label << ' ' << Name(s) << ": "
                         << (s == Sort::Stopped ? r.errLine : std::string());
                    for (const std::string& w : why) line << " [" << w << "]";
                    line << '\n';
                    if (trace && s != Sort::Ended) {
                        for (const std::string& l : r.tail) line << "    " << l << '\n';
                        line << "    moves taken:";
                        for (const std::string& m : r.view.taken) line << ' ' << m;
                        line << '\n';
                    }
                    std::fputs(line.str().c_str(), stdout);
                }
                std::fflush(stdout);
                _exit(0);
            }
            const auto started = std::chrono::steady_clock::now();
            int status = 0;
            bool ended = false;
            while (!(ended = waitpid(run, &status, WNOHANG) == run) &&
                   std::chrono::steady_clock::now() - started < std::chrono::seconds(bound))
                usleep(20000);
            if (!ended) {
                kill(run, SIGKILL);
                waitpid(run, &status, 0);
            }
            if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::ofstream(file, std::ios::app) << kind.name << '\t' << task.plan.name << '\t'
                                                   << static_cast<int>(Sort::Wrong) << '\n';
                std::printf("%s %s wrong:  [%s]\n", kind.name, task.label.c_str(),
                            ended ? "the run crashed" : ("hung: no end within " + std::to_string(bound) + " s").c_str());
            }
        }
        std::fflush(stdout);
        _exit(0);
    }
    bool workersOk = true;
    for (const pid_t pid : workers) {
        int status = 0;
        waitpid(pid, &status, 0);
        workersOk = workersOk && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    size_t sorted = 0;
    for (int j = 0; j < jobs; ++j) {
        std::ifstream in(base + std::to_string(j));
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string kind, plan, sort;
            std::getline(fields, kind, '\t');
            std::getline(fields, plan, '\t');
            std::getline(fields, sort, '\t');
            const Sort s = static_cast<Sort>(std::atoi(sort.c_str()));
            ++table[kind][plan][s];
            if (s == Sort::Silent || s == Sort::Wrong) ++bad;
            ++sorted;
        }
        std::remove((base + std::to_string(j)).c_str());
    }
    if (!workersOk || sorted != tasks.size()) {
        // A worker that died took its runs with it: they count as wrong.
        std::printf("workers: %zu of %zu runs sorted%s\n", sorted, tasks.size(), workersOk ? "" : ", a worker failed");
        bad += static_cast<int>(tasks.size() - sorted) + (workersOk ? 0 : 1);
    }

    std::printf("%-8s %-12s %6s %8s %7s %6s\n", "kind", "plan", "ended", "stopped", "silent", "wrong");
    std::map<Sort, int> total;
    for (const auto& [kind, byPlan] : table) {
        for (const auto& [plan, sorts] : byPlan) {
            const auto n = [&sorts](Sort s) {
                const auto it = sorts.find(s);
                return it == sorts.end() ? 0 : it->second;
            };
            std::printf("%-8s %-12s %6d %8d %7d %6d\n", kind.c_str(), plan.c_str(), n(Sort::Ended), n(Sort::Stopped),
                        n(Sort::Silent), n(Sort::Wrong));
            for (Sort s : {Sort::Ended, Sort::Stopped, Sort::Silent, Sort::Wrong}) total[s] += n(s);
        }
    }
    std::printf("total ended=%d stopped=%d silent=%d wrong=%d\n", total[Sort::Ended], total[Sort::Stopped],
                total[Sort::Silent], total[Sort::Wrong]);
    if (broken) return 2;
    return bad == 0 ? 0 : 1;
}
