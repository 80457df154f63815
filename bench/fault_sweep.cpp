// fault_sweep [--percent P] [--seeds N] [--seed S] [--fresh] [--kind NAME] [--plan NAME] [--each R]
//             [--burst-each R] [--bursts N] [--all] [--stride K] [--per-plan K] [--at LINE] [--on CMD#N] [--short]
//             [--skip KIND:PLAN,...] [--jobs J] [--bound S] [--verbose] [--trace]
//
// Runs each job kind of the program against the simulated units in this
// process (over the simulated USB converter, on the program's clock), the
// program wired and configured as it ships (data/Default.cfg; only the
// machines and their settings are the bench's, bench/SweepJobs.h and
// bench/SweepFailureKinds.h), under link faults, and sorts every run:
//   ended    it came to its end as it does without faults;
//   stopped  it stopped early, and the operator was shown its true cause
//            (an error box and its "Err:" line naming the link's failure,
//            or the failure the kind itself meets, the link lost, the unit
//            restarted);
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
// The plans (--plan):
//   drop, garble, busy and delay at random, each at 3 % and at 10 % of the
//   answers (--percent P: at P % only) over seeds S..S+N-1 (default 1..3;
//   --fresh: S drawn for this run, and printed);
//   busy-each, drop-each, garble-each, delay-each: one such fault on one
//   line of the run without faults, on every occurrence of each command in
//   turn (--each R: up to its R-th), never on the repeat query, which only
//   tells what the unit did;
//   "drop-burst N", "garble-burst N", "busy-burst N" (N = 1..8, --bursts N:
//   up to N): the fault on the command and on the next N answers too, so
//   that from N = 4 (the shipped attempts) every repeat query is lost, on
//   the first occurrence of each command (--burst-each R: up to its R-th);
//   close-each: the link closes at a line (the first occurrence of each
//   command) and is restored once the job returned, as the idle program
//   restores it (the window's watch, the supervision's pass);
//   power-cycle-dialog, close-dialog: for the kinds that continue from the
//   interruption dialog, the main unit switched off and on while it is
//   open, or the link closed there (and restored after the job).
// --plan takes a comma-separated list. --stride K keeps every K-th placement of each placed plan, --per-plan K
// K of them spread over the run (the short sweep of the tests); --at LINE
// only the placements on that line; --on CMD#N only the N-th occurrence of
// the command CMD, whatever the limits (the replay a run prints: the
// lines of the run without faults may shift between two sweeps). --short: the short sweep
// of the tests (every kind, the random plans at 10 % on one seed, a drop
// burst of two lengths a kind, all eight over the kinds, one closed link,
// the unit and the link in the dialog). --skip KIND:PLAN,... leaves those
// runs out ("*" any kind), each printed.
// Runs go to J worker processes (--jobs, default 8), each run in a process
// of its own; a run that has not ended after S seconds of the wall clock
// (--bound, default 20) is killed and counts as wrong (hung). Prints the
// random plans' seeds, a line per run that was not ended with the switches
// that replay it alone (with --verbose every run; with --trace the system
// log's last lines after it), a line per kind and plan, the totals of each
// family of plans and in all; exit status 1 when a run was silent or wrong,
// 2 when a kind does not come to its end without faults (its runs under
// faults are still made when it has an end to compare with: the table
// counts it once as wrong, plan "none").
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "SweepFailureKinds.h"
#include "SweepJobs.h"
#include "SweepWorld.h"
#include "app/CoreLinks.h"
#include "base/MsgTable.h"
#include "comm/link/CommErrorLog.h"
#include "comm/link/LinkFailure.h"
#include "config/ConfigFile.h"
#include "machine/states/LinkLossState.h"
#include "support/TempProgDir.h"
#include "unitsim/EepromValueCommands.h"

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

// What a plan does beside the faults on the link's answers.
enum class Event {
    None,
    PowerCycleInDialog,  // the main unit switched off and on while the interruption dialog is open
    CloseInDialog,       // the link closes while the dialog is open (at the next line sent)
};

struct Plan {
    std::string name;
    sim::FaultRates rates;
    std::vector<sim::Fault> queued;
    Event event = Event::None;
    // The link closes in the run (a Close among the queued faults, or in the
    // dialog): once the job returned, it is restored as the idle program
    // restores it.
    bool closes = false;
    // The row of the table: the plan's family (all burst lengths together).
    std::string group;
    // How to run it alone: the switches after --kind.
    std::string replay;
};

struct Result {
    RunView view;
    bool told = false;       // an error box and an "Err:" line
    bool trueCause = false;  // and the boxes name what went wrong
    std::string errLine;
    std::vector<std::string> tail;      // the system log's last lines
    std::vector<std::string> received;  // the lines the units received (the run without faults)
    size_t faults = 0;
    bool restoredLink = false;  // the link was lost and the bench restored it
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
    if (plan.event == Event::PowerCycleInDialog)
        w.op.atDialog = [&w] { w.link.sim.Edit([](sim::UnitSim& s) { sim::PowerCycle(s.Main()); }); };
    if (plan.event == Event::CloseInDialog) w.op.atDialog = [&w] { w.link.sim.Inject({sim::Fault::Close, 0, {}, ""}); };
    std::string failedBeforeRestore;
    bool restored = true;
    bool restoring = false;
    // The idle program restores a lost link whatever lost it: a burst of
    // lost answers the program judged a lost link too (its silence check).
    // Left lost, the units would go on with what the lost link kept from
    // them (a head's halt), which the program's restore settles first.
    w.afterJob = [&] {
        restoring = plan.closes || LinkLost;
        if (restoring) restored = RestoreLink(w, failedBeforeRestore);
    };
    const uint32_t failuresBefore = LinkFailureCount;
    kind.run(w, r.view);
    w.link.sim.SetFaultRates({});
    if (!w.opened) r.view.wrong.push_back("the link did not open");
    if (!restored) r.view.wrong.push_back("the link was not restored");
    r.restoredLink = restoring && restored;
    r.faults = w.link.sim.Injected().size() + (plan.event != Event::None);
    r.errLine = World::LastErrLine();
    r.told = !w.op.errors.empty() && !r.errLine.empty();
    // The link's failure is a true cause when one came in this run and the
    // boxes name its command; the kind's own failure when they name it; a
    // link lost and a unit that restarted when the plan did so.
    const bool linkFailed = LinkFailureCount != failuresBefore && r.faults > 0;
    r.trueCause = Contains(w.op.errors, kind.ownCause) ||
                  (linkFailed && !LinkFailure.command.empty() && Contains(w.op.errors, LinkFailure.command)) ||
                  (linkFailed && Contains(w.op.errors, failedBeforeRestore)) ||
                  // The link's own box of a final failure names the unit and
                  // what the link did ("Nepřišla odpověď."), not the command.
                  (linkFailed && Contains(w.op.errors, "Jednotka:") &&
                   Contains(w.op.errors, CommErrorText(LinkFailure.code))) ||
                  (plan.closes && Contains(w.op.errors, Msg(kMsgLinkLost))) ||
                  (plan.event == Event::PowerCycleInDialog && Contains(w.op.errors, Msg(kMsgUnitRestarted)));
    const std::vector<std::string> sys = Log.SysRing().InOrder();
    r.tail.assign(sys.size() > 25 ? sys.end() - 25 : sys.begin(), sys.end());
    if (keepLines) r.received = w.link.sim.Received();
    return r;
}

Sort SortOf(const Result& r, const Result& clean, std::vector<std::string>& why) {
    why = r.view.wrong;
    const std::string outOfOrder = FirstOutOfOrder(r.view.taken, clean.view.taken);
    if (!outOfOrder.empty()) why.push_back("taken again or out of its order: " + outOfOrder);
    // A restored link reads the position back: the program then takes the
    // units where they stand, whatever the kind leaves untracked without
    // faults.
    const bool readBack = r.restoredLink && r.view.offset.rfind("0,0,0,0", 0) == 0;
    // A head the program holds unknown is compared by Ip1's part alone.
    const std::string cleanOffset =
        r.view.headUnknown ? clean.view.offset.substr(0, clean.view.offset.find(" head ")) : clean.view.offset;
    if (r.view.offset != cleanOffset && !readBack)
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
// before it pass the earlier lines that start as it does. A burst of
// `burst` more follows: the next that many answers, whatever they answer
// (the repeat queries asking for the lost one among them), meet it too; a
// busy burst keeps the command itself busy, as a unit that stays busy.
Plan FaultOn(const std::vector<std::string>& lines, size_t at, sim::Fault::Kind kind, const std::string& name) {
    Plan p;
    const std::string& line = lines[at];
    p.name = name;
    p.group = name;
    // The replay names the command and its occurrence, not the line: the
    // run without faults that numbers the lines is made again by the replay,
    // and its polls and input reads, which follow the wall clock, may shift
    // them; and a later occurrence is placed whatever the limits of the run
    // that found it.
    int occurrence = 0;
    for (size_t i = 0; i <= at; ++i) occurrence += lines[i] == line;
    p.replay = "--plan \"" + name + "\" --on \"" + line + "#" + std::to_string(occurrence) + "\"";
    p.closes = kind == sim::Fault::Close;
    return p;
}

// The faults that FaultOn's plan queues. Made by the run itself, not kept
// with the plan: a line late in a long job passes every earlier line of its
// kind, and a whole sweep's plans held them all at once (more than ten
// gigabytes, which the machine's memory killer ended).
std::vector<sim::Fault> FaultsOn(const std::vector<std::string>& lines, size_t at, sim::Fault::Kind kind, int burst) {
    std::vector<sim::Fault> queued;
    const std::string& line = lines[at];
    for (size_t i = 0; i < at; ++i)
        if (lines[i].rfind(line, 0) == 0) queued.push_back({sim::Fault::Pass, 0, {}, line});
    // Late beyond the time-out, as the random plan's delay.
    queued.push_back({kind, kind == sim::Fault::Delay ? 150 : 0, {}, line});
    for (int i = 0; i < burst; ++i) queued.push_back({kind, 0, {}, kind == sim::Fault::Busy ? line : std::string()});
    return queued;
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
                 "usage: fault_sweep [--percent P] [--seeds N] [--seed S] [--fresh] [--kind NAME] [--plan NAME] "
                 "[--each R] [--burst-each R] [--bursts N] [--stride K] [--per-plan K] [--at LINE] [--on CMD#N] [--short] [--skip K:P,...] "
                 "[--jobs J] [--bound S] "
                 "[--verbose] [--trace]\n");
    return 2;
}

struct Task {
    size_t kind;
    Plan plan;
    std::string label;
    // A placed fault: its faults are queued by the run (FaultsOn).
    bool placed = false;
    size_t at = 0;
    sim::Fault::Kind fault = sim::Fault::Pass;
    int burst = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<double> percents = {3, 10};
    int seeds = 3;
    uint32_t seed = 1;
    bool fresh = false;
    int each = 1 << 30;
    int burstEach = 1;
    int bursts = 8;
    int stride = 1;
    int perPlan = 0;
    long onlyAt = -1;
    std::string onlyOn;  // --on CMD#N: the N-th occurrence of CMD
    int jobs = 8;
    int bound = 20;
    std::string onlyKind, onlyPlan;
    bool verbose = false;
    bool trace = false;
    bool shortSweep = false;
    std::string skipText;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--percent" && more) percents = {std::atof(argv[++i])};
        else if (a == "--seeds" && more) seeds = std::atoi(argv[++i]);
        else if (a == "--seed" && more) seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--fresh") fresh = true;
        else if (a == "--each" && more) each = std::max(1, std::atoi(argv[++i]));
        else if (a == "--all") each = burstEach = 1 << 30;
        else if (a == "--burst-each" && more) burstEach = std::max(1, std::atoi(argv[++i]));
        else if (a == "--bursts" && more) bursts = std::clamp(std::atoi(argv[++i]), 0, 8);
        else if (a == "--stride" && more) stride = std::max(1, std::atoi(argv[++i]));
        else if (a == "--per-plan" && more) perPlan = std::max(1, std::atoi(argv[++i]));
        else if (a == "--at" && more) onlyAt = std::atol(argv[++i]);
        else if (a == "--on" && more) onlyOn = argv[++i];
        else if (a == "--jobs" && more) jobs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--bound" && more) bound = std::max(1, std::atoi(argv[++i]));
        else if (a == "--kind" && more) onlyKind = argv[++i];
        else if (a == "--plan" && more) onlyPlan = argv[++i];
        else if (a == "--short") shortSweep = true;
        else if (a == "--skip" && more) skipText = argv[++i];
        else if (a == "--verbose") verbose = true;
        else if (a == "--trace") trace = true;
        else return Usage();
    }
    // The short sweep of the tests: every kind on the random plans at 10 %
    // of one seed (--seed), one drop burst of two lengths, one closed link,
    // and the unit and the link in the dialog.
    if (shortSweep) {
        percents = {10};
        seeds = 1;
        perPlan = 1;
        if (onlyPlan.empty()) onlyPlan = "drop,garble,busy,delay,drop-burst,close-each,power-cycle-dialog,close-dialog";
    }
    // Seeds the sweep was never run on: drawn for this run, and printed so
    // that a failing run can be replayed.
    if (fresh) seed = 1000 + std::random_device{}() % 1000000;
    // A long sweep shows each run as it ends.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (seeds > 0) std::printf("random plans on seeds %u..%u\n", seed, seed + static_cast<uint32_t>(seeds) - 1);
    InstallCoreLinks();
    {
        test::TempProgDir loadDir;
        FileToParam(TOLVEX_SHIPPED_DATA "/Default.cfg");
        ShippedGlob() = Glob;
    }

    const std::pair<const char*, sim::Fault::Kind> faultKinds[] = {
        {"drop", sim::Fault::Drop}, {"garble", sim::Fault::Garble}, {"busy", sim::Fault::Busy}, {"delay", sim::Fault::Delay}};
    // The bursts: every answer after the command's lost or garbled one too,
    // its repeat queries first; busy kept up for as many answers.
    const std::pair<const char*, sim::Fault::Kind> burstKinds[] = {
        {"drop-burst", sim::Fault::Drop}, {"garble-burst", sim::Fault::Garble}, {"busy-burst", sim::Fault::Busy}};
    std::vector<Plan> plans;
    for (const double percent : percents) {
        for (const auto& [kind, _] : faultKinds) {
            for (int s = 0; s < seeds; ++s) {
                Plan p;
                const std::string k = kind;
                p.name = p.group = k + " " + PercentText(percent);
                p.rates.seed = seed + static_cast<uint32_t>(s);
                (k == "drop" ? p.rates.drop : k == "garble" ? p.rates.garble : k == "busy" ? p.rates.busy : p.rates.delay) =
                    percent;
                p.rates.delayMs = 150;
                char replay[96];
                std::snprintf(replay, sizeof replay, "--plan %s --percent %g --seed %u --seeds 1", kind, percent,
                              p.rates.seed);
                p.replay = replay;
                plans.push_back(p);
            }
        }
    }
    // --plan takes a list, comma-separated: a name, or the start of names
    // up to a blank ("drop" is "drop 3%" and "drop 10%").
    std::vector<std::string> wantedPlans;
    for (size_t from = 0; !onlyPlan.empty() && from <= onlyPlan.size();) {
        const size_t comma = std::min(onlyPlan.find(',', from), onlyPlan.size());
        wantedPlans.push_back(onlyPlan.substr(from, comma - from));
        from = comma + 1;
    }
    const auto planWanted = [&wantedPlans](const std::string& name) {
        if (wantedPlans.empty()) return true;
        for (const std::string& p : wantedPlans)
            if (name == p || name.rfind(p + " ", 0) == 0) return true;
        return false;
    };

    std::vector<JobKind> kinds = JobKinds();
    for (const JobKind& k : FailureKinds()) kinds.push_back(k);

    std::map<std::string, std::map<std::string, std::map<Sort, int>>> table;  // kind, plan, sort
    int bad = 0;
    bool broken = false;
    std::vector<Result> cleans(kinds.size());
    std::vector<std::vector<std::string>> linesOf(kinds.size());  // the commands of each run without faults
    std::vector<Task> tasks;
    for (size_t k = 0; k < kinds.size(); ++k) {
        const JobKind& kind = kinds[k];
        if (!onlyKind.empty() && onlyKind != kind.name) continue;
        cleans[k] = RunOnce(kind, Plan{"none"}, true);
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
            if (planWanted(plan.name) && onlyAt < 0 && onlyOn.empty())
                tasks.push_back({k, plan, plan.name + " seed " + std::to_string(plan.rates.seed)});
        std::vector<std::string>& lines = linesOf[k];
        for (const std::string& l : clean.received) lines.push_back(CommandOf(l));
        // Placed faults: on each occurrence of each command in turn (up to
        // the limit), every `stride`-th placement of a plan, never on the
        // repeat query, which only tells what the unit did.
        int turn = 0;  // each plan's first placement moves on by one: --per-plan picks differ
        const auto place = [&](const std::string& planName, sim::Fault::Kind fault, int limit, int burst) {
            if (!planWanted(planName)) return;
            std::map<std::string, int> placed;
            std::vector<size_t> where;
            for (size_t at = 0; at < lines.size(); ++at) {
                if (lines[at].size() > 1 && lines[at][1] == '>') continue;
                const int occurrence = ++placed[lines[at]];
                if (!onlyOn.empty()) {
                    if (onlyOn != lines[at] + "#" + std::to_string(occurrence)) continue;
                } else if (occurrence > limit) {
                    continue;
                }
                if (onlyAt >= 0 && static_cast<size_t>(onlyAt) != at) continue;
                where.push_back(at);
            }
            // Every stride-th, or perPlan spread over the run.
            std::vector<size_t> picked;
            if (perPlan > 0 && !where.empty()) {
                const size_t n = std::min(where.size(), static_cast<size_t>(perPlan));
                for (size_t i = 0; i < n; ++i)
                    picked.push_back(where[(i * where.size() / n + static_cast<size_t>(turn)) % where.size()]);
            } else {
                for (size_t i = 0; i < where.size(); i += static_cast<size_t>(stride)) picked.push_back(where[i]);
            }
            ++turn;
            for (const size_t at : picked) {
                Plan p = FaultOn(lines, at, fault, planName);
                if (burst > 0) p.group = planName.substr(0, planName.find(' '));
                tasks.push_back({k, p, planName + " on line " + std::to_string(at) + " " + lines[at], true, at, fault, burst});
            }
        };
        for (const auto& [name, fault] : faultKinds) place(std::string(name) + "-each", fault, each, 0);
        for (const auto& [name, fault] : burstKinds)
            for (int n = 1; n <= bursts; ++n) {
                // The short sweep: two burst lengths a kind, four apart, the
                // kinds in turn covering all eight.
                const int first = 1 + static_cast<int>(k % 8);
                if (shortSweep && n != first && n != 1 + (first + 3) % 8) continue;
                place(std::string(name) + " " + std::to_string(n), fault, burstEach, n);
            }
        // The link closed at a line of the job, and restored once it returned.
        place("close-each", sim::Fault::Close, 1, 0);
        // While the interruption dialog is open: the unit power-cycled, and
        // the link closed (and restored after the job).
        if (kind.continues && onlyAt < 0 && onlyOn.empty()) {
            for (const auto& [name, event] :
                 {std::pair{"power-cycle-dialog", Event::PowerCycleInDialog}, std::pair{"close-dialog", Event::CloseInDialog}}) {
                if (!planWanted(name)) continue;
                Plan p;
                p.name = p.group = name;
                p.event = event;
                p.closes = event == Event::CloseInDialog;
                p.replay = std::string("--plan ") + name;
                tasks.push_back({k, p, name});
            }
        }
    }

    // --skip KIND:PLAN[,...] ("*" any kind; PLAN as --plan takes it): runs
    // left out by name, each printed, so that a sweep that must pass says
    // what it does not cover.
    if (!skipText.empty()) {
        std::vector<std::string> skips;
        for (size_t from = 0; from <= skipText.size();) {
            const size_t comma = std::min(skipText.find(',', from), skipText.size());
            skips.push_back(skipText.substr(from, comma - from));
            from = comma + 1;
        }
        std::vector<Task> kept;
        for (const Task& t : tasks) {
            bool skip = false;
            for (const std::string& sk : skips) {
                const size_t colon = sk.find(':');
                const std::string kind = sk.substr(0, colon), plan = colon == std::string::npos ? "" : sk.substr(colon + 1);
                skip = skip || ((kind == "*" || kind == kinds[t.kind].name) &&
                                (t.plan.name == plan || t.plan.name.rfind(plan + " ", 0) == 0));
            }
            if (skip) std::printf("left out: %s %s\n", kinds[t.kind].name, t.label.c_str());
            else kept.push_back(t);
        }
        tasks.swap(kept);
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
                Plan plan = task.plan;
                if (task.placed) plan.queued = FaultsOn(linesOf[task.kind], task.at, task.fault, task.burst);
                const Result r = RunOnce(kind, plan, false);
                std::vector<std::string> why;
                const Sort s = SortOf(r, cleans[task.kind], why);
                std::ofstream(file, std::ios::app) << kind.name << '\t' << task.plan.group << '\t'
                                                   << static_cast<int>(s) << '\n';
                if (verbose || s != Sort::Ended) {
                    std::ostringstream line;
                    line << kind.name << ' ' << task.label << ' ' << Name(s) << ": "
                         << (s == Sort::Stopped ? r.errLine : std::string());
                    for (const std::string& w : why) line << " [" << w << "]";
                    if (s != Sort::Ended) line << " (replay: fault_sweep --kind " << kind.name << ' ' << task.plan.replay << ")";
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
                std::ofstream(file, std::ios::app) << kind.name << '\t' << task.plan.group << '\t'
                                                   << static_cast<int>(Sort::Wrong) << '\n';
                std::printf("%s %s wrong:  [%s] (replay: fault_sweep --kind %s %s)\n", kind.name, task.label.c_str(),
                            ended ? "the run crashed" : ("hung: no end within " + std::to_string(bound) + " s").c_str(),
                            kind.name, task.plan.replay.c_str());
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

    std::printf("%-9s %-18s %6s %8s %7s %6s\n", "kind", "plan", "ended", "stopped", "silent", "wrong");
    std::map<Sort, int> total;
    // The totals by the family of plans: random, placed once, bursts, the
    // unit and the link in the dialog and the job.
    std::map<std::string, std::map<Sort, int>> families;
    const auto family = [](const std::string& plan) -> std::string {
        if (plan.find('%') != std::string::npos) return "random";
        if (plan.find("-burst") != std::string::npos) return "bursts";
        if (plan.find("close") != std::string::npos || plan.find("power") != std::string::npos) return "unit and link";
        if (plan == "none") return "without faults";
        return "placed";
    };
    for (const auto& [kind, byPlan] : table) {
        for (const auto& [plan, sorts] : byPlan) {
            const auto n = [&sorts](Sort s) {
                const auto it = sorts.find(s);
                return it == sorts.end() ? 0 : it->second;
            };
            std::printf("%-9s %-18s %6d %8d %7d %6d\n", kind.c_str(), plan.c_str(), n(Sort::Ended), n(Sort::Stopped),
                        n(Sort::Silent), n(Sort::Wrong));
            for (Sort s : {Sort::Ended, Sort::Stopped, Sort::Silent, Sort::Wrong}) {
                total[s] += n(s);
                families[family(plan)][s] += n(s);
            }
        }
    }
    for (auto& [name, sorts] : families)
        std::printf("%s: ended=%d stopped=%d silent=%d wrong=%d\n", name.c_str(), sorts[Sort::Ended],
                    sorts[Sort::Stopped], sorts[Sort::Silent], sorts[Sort::Wrong]);
    std::printf("total ended=%d stopped=%d silent=%d wrong=%d\n", total[Sort::Ended], total[Sort::Stopped],
                total[Sort::Silent], total[Sort::Wrong]);
    if (broken) return 2;
    return bad == 0 ? 0 : 1;
}
