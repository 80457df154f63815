// job_run FILE|--spiral ARCS [--faults PERCENT] [--seed N] [--runs R] [--transport usb|tcp|pty]
//
// (--spiral: a generated program of ARCS short arcs, ArcSpiralProgram of
// bench/GcodeSample.h, written to a temporary folder of the run's own.)
// Loads a G-code file and runs it with RunJob against the simulated machine
// in this process (default: a simulated USB converter, no transport latency;
// or the real TCP or pseudo-terminal transport), with PERCENT % of the
// answers (default 0) lost, garbled, delayed or answered busy, a quarter of
// PERCENT each. One run prints
//   lines=N us_per_line=T final=X,Y,Z,A expected=X,Y,Z,A twice=K buffer=B
// (B: the blocks the simulated Ip1 holds; us_per_line: the CPU time of the whole run per NC line, the simulated
// units' share included; positions in steps). The exit status is 0 only
// when the run came to its end, the unit stands at the program's last point
// and no block ran more often than in a run without faults. A second line
//   program_us_per_line=P unit_us_per_line=U exchanges_per_line=E peak_rss_mb=M syslog_lines=S
// splits that time into the program's own share and the simulated units'
// (which keep only their latest exchanges, so the memory is the program's).
// The program runs as shipped: the configuration of data/Default.cfg (its
// polls while blocks wait, the logs and their ring sizes, what is shown per
// line, the park at the end), Qt's pending events processed wherever the
// program lets them through; only the link and the mechanics (the quick
// router of the job tests) are the bench's. Of the forms, the main
// window's status bar is built and shown (offscreen), so the position each
// poll shows is set in its cells at once, and measured and repainted at
// most once a screen frame, as in the program; the rest of what is shown
// (the running panel, the job view's dot) is recorded, not drawn.
//
// With --runs R the file runs R times, seeds N .. N+R-1, one line each, then
//   runs=R ended=A early_with_cause=B silent=C twice=K off_path=O
// A run that ended early names its cause when the system log has its
// "Err:Job ended early" line and the operator was shown why; off_path counts
// the runs where the unit stands neither at the program's last point nor at
// a point the program believed it had reached. Exit status 0 only when no
// run was silent, no block ran twice and none went off the path.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QStatusBar>

#include "app/CoreLinks.h"
#include "base/Log.h"
#include "config/ConfigFile.h"
#include "gui/kit/DisplayControls.h"
#include "gui/kit/QtOperator.h"
#include "gui/mainwindow/PositionBar.h"
#include "comm/link/LinkState.h"
#include "comm/SimLink.h"
#include "comm/SleepRecorder.h"
#include "BenchFolder.h"
#include "GcodeSample.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeReader.h"
#include "job/program/GcodeWords.h"
#include "job/program/NcProgram.h"
#include "job/geometry/PlineBuilder.h"
#include "machine/executor/JobRun.h"
#include "machine/Kinematics.h"
#include "machine/executor/LineWords.h"
#include "machine/interrupt/ParkPosition.h"
#include "machine/Positions.h"
#include "machine/ProgramState.h"
#include "machine/session/RunState.h"
#include "platform/Clock.h"
#include "support/AcceptingOperator.h"
#include "support/QuickRouter.h"
#include "base/MsgTable.h"
#include "base/Operator.h"
#include "comm/link/LinkMessages.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/Machine.h"
#include "support/TempProgDir.h"
#include "unitsim/MoveCommands.h"

namespace {

using namespace tolvex;

int Usage() {
    std::fprintf(stderr, "usage: job_run FILE|--spiral ARCS [--faults PERCENT] [--seed N] [--runs R] [--transport usb|tcp|pty]\n");
    return 2;
}

// The blocks Ip1 holds, the running one included.
constexpr int kBufferBlocks = 16;
// The units' record of exchanges kept; the execution counts stay whole.
constexpr size_t kKeptExchanges = 1000;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The shipped configuration, read once: what the program shows and logs
// per line and how often it polls the unit while blocks wait are its own.
TGlob ShippedGlob;

// The shipped set-up on the quick router the job tests run under faults
// too, on Ip1 at address 0, its busy answers retried at once: only the
// link and the mechanics are the bench's.
void MachineSettings() {
    TGlob& g = Glob;
    const std::string progDir = g.ProgDir;
    g = ShippedGlob;
    g.ProgDir = progDir;
    g.IpAdr = g.CntAdr = '0';
    g.Ip2Adr = g.Ip3Adr = 'N';
    g.IndepZPosAdr = 'N';
    g.UnitID = "JOBRUN";
    g.ErrorMaxAtempts = 5;
    g.ErrorSleep = 0;
    // The running program reports the link's failures and logs its errors.
    ComErrReport = LogComErrors = 1;
    g.TimeoutCmd = g.TimeoutPosition = g.TimeoutExchange = g.TimeoutHalt = 100;
    test::UseQuickRouter();
    // The quick router keeps the polls far apart; the program as shipped
    // polls at these intervals while a block waits for room.
    g.PositionInterval = ShippedGlob.PositionInterval;
    g.IndexCom = ShippedGlob.IndexCom;
    g.IndexComInterval = ShippedGlob.IndexComInterval;
    g.AIoTimer = ShippedGlob.AIoTimer;
}

// The main window's status bar as the program builds it, shown (on the
// offscreen screen): the position every poll reads goes into its cells, and
// their texts, and their repaints once a frame, are the program's work per
// line as much as the poll is. The running panel and the job view (its dot)
// are not built.
class ShownStatusBar {
public:
    ShownStatusBar() {
        auto* positions = new TPositionBar(&bar_, &stateLine_, [] { return static_cast<TView2DWidget*>(nullptr); });
        for (int d = 0; d <= static_cast<int>(tolvex::Display::WorkPositionA); ++d) {
            const std::string name = ControlOf(static_cast<tolvex::Display>(d));
            answers_.push_back(name == ControlOf(tolvex::Display::Position) || name == ControlOf(tolvex::Display::SpeedMode) ||
                               name == ControlOf(tolvex::Display::OneToolColours) || positions->Field(name) != nullptr);
        }
        bar_.resize(1400, 60);
        bar_.show();
    }
    bool Answers(tolvex::Display what) const {
        const auto d = static_cast<size_t>(what);
        return d < answers_.size() && answers_[d];
    }

private:
    QStatusBar bar_;
    QLabel stateLine_;
    std::vector<bool> answers_;
};

// The operator of the running program as far as the bench builds its forms:
// Qt's pending events are processed wherever the program lets them through
// (the program's own QtOperator does it), what the status bar shows goes to
// it, and what is asked is answered OK and kept.
class ShippedLoopOperator final : public Operator {
public:
    Answer Ask(const Question& q) override { return accepting.Ask(q); }
    void ProcessMessages() override { GuiOperator().ProcessMessages(); }
    void Show(tolvex::Display what, const std::string& text) override {
        if (statusBar_.Answers(what)) GuiOperator().Show(what, text);
        accepting.Show(what, text);
    }
    test::AcceptingOperator accepting;

private:
    ShownStatusBar statusBar_;
};

AxisSteps4 LastPoint() {
    AxisPos4 p;
    std::string up;
    for (std::string_view text : NcLineList) {
        up.assign(text);
        CutLineComment(up);
        const std::string_view cmd = CommandPart(up);
        for (const char* w : {"G0", "G1", "G2", "G3"})
            if (HasWord(cmd, w)) ParsePointLine(cmd, 0, p);
    }
    return MmToStepsIp1(p);
}

struct RunOutcome {
    bool ended = false;
    AxisSteps4 final;
    AxisSteps4 believed;  // where the program took the unit to be at the end
    AxisSteps4 inDoubt;   // and the end of the block it was sending then
    std::map<std::string, int> blocks;  // moving blocks by text, how often they ran
    double cpu = 0;
    std::string errLine;   // the system log's line on an early end
    bool operatorTold = false;
    double unitCpu = 0;
    long long exchanges = 0;
    long long sysLines = 0;  // system log lines the run wrote
};

long PeakRssKb() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
    std::fclose(f);
    return kb;
}

// The simulated unit runs out what it holds, on the program's clock.
void WaitForStandstill(sim::UnitSim& sim) {
    for (int i = 0; i < 100000 && !sim::MovesOf(sim, '0').buffer.empty(); ++i) SleepMs(5);
}

RunOutcome RunOnce(double percent, uint32_t seed, const std::string& transport) {
    RunOutcome out;
    test::SimLink link;
    test::SleepRecorder clock{[&link, &transport] { return transport == "usb" || link.server.Settled(); }};
    InstallCoreLinks();
    Glob.ProgDir = link.dir.Path();
    std::filesystem::create_directories(Glob.ProgDir + "Logs");
    sim::MachineSpec spec;
    spec.bufferBlocks = kBufferBlocks;
    sim::BuildMachine(link.sim, spec);
    link.sim.KeepLastExchanges(kKeptExchanges);
    MachineSettings();
    if (transport != "usb") link.PassIdleWaits(clock);
    if (!link.OpenOver(transport)) return out;
    LinkOpen = true;
    if (percent > 0) {
        sim::FaultRates rates;
        rates.drop = rates.garble = rates.delay = rates.busy = percent / 4;
        rates.delayMs = 150;
        rates.seed = seed;
        link.sim.SetFaultRates(rates);
    }
    ShippedLoopOperator shipped;
    test::AcceptingOperator& op = shipped.accepting;
    OperatorScope scope(shipped);
    // The rings as the start-up sizes them. The system ring holds the run's
    // lines: they are counted, and an early end's line is looked for there.
    Log.SetSysLogSize(std::max(Glob.MaxSysLogCount, 1000));
    Log.SetComLogSize(Glob.MaxComLogCount);
    Log.SysRing().Clear();
    RunEnabled = true;
    link.sim.MeasureCpu(true);
    const double unitBefore = link.sim.HandleCpuSeconds();
    const size_t before = link.sim.LinesReceived();
    const auto wallStart = std::chrono::steady_clock::now();
    const double start = CpuSeconds();
    out.ended = RunJob(NcLineList.Head());
    out.cpu = CpuSeconds() - start;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // The units' side is timed on the steady clock (reading the processor
    // time at each of its stretches would cost more than the stretches), so
    // the moments the system gave the processor away fall on both sides
    // alike: the units' share of the processor time is their share of the
    // run's time.
    const double unitWall = link.sim.HandleCpuSeconds() - unitBefore;
    out.unitCpu = wall > 0 ? out.cpu * std::min(1.0, unitWall / wall) : 0;
    out.exchanges = static_cast<long long>(link.sim.LinesReceived() - before);
    out.sysLines = static_cast<long long>(Log.SysRing().InOrder().size());
    out.believed = CurSteps;
    out.inDoubt = DestSteps;
    link.sim.SetFaultRates({});
    WaitForStandstill(link.sim);
    const auto c = sim::StateOf(link.sim, '0').counts;
    out.final = {c[0], c[1], -c[2], c[3]};
    for (const auto& [text, n] : link.sim.ExecutionCounts())
        if (text.size() > 1 && (text[1] == 'L' || text[1] == 'C') && text != "0L0") out.blocks[text] = n;
    for (const std::string& line : Log.SysRing().InOrder())
        if (line.find("Err:Job ended early") != std::string::npos) out.errLine = line;
    for (const std::string& text : op.texts)
        if (text.find(Msg(kMsgJobEndedEarly)) != std::string::npos) out.operatorTold = true;
    Log.SetSysLogSize(0);
    ResetRunState();
    return out;
}

std::string Steps(const AxisSteps4& s) {
    return std::to_string(s.X) + "," + std::to_string(s.Y) + "," + std::to_string(s.Z) + "," + std::to_string(s.A);
}

int Twice(const RunOutcome& run, const RunOutcome& clean) {
    int twice = 0;
    for (const auto& [text, n] : run.blocks) {
        const auto it = clean.blocks.find(text);
        if (n > (it == clean.blocks.end() ? 0 : it->second)) ++twice;
    }
    return twice;
}

}  // namespace

int main(int argc, char** argv) {
    std::string file;
    std::string transport = "usb";
    double percent = 0;
    uint32_t seed = 1;
    int runs = 0;
    const bench::BenchFolder folder("tolvex-job-run");
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--faults" && more) percent = std::atof(argv[++i]);
        else if (a == "--seed" && more) seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--runs" && more) runs = std::atoi(argv[++i]);
        else if (a == "--transport" && more) transport = argv[++i];
        else if (a == "--spiral" && more && file.empty()) {
            if (!folder.Made()) return Usage();
            file = folder.File("spiral.nc");
            std::FILE* f = std::fopen(file.c_str(), "w");
            if (!f) return Usage();
            const std::string text = bench::ArcSpiralProgram(std::atoi(argv[++i]));
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        }
        else if (!a.empty() && a[0] != '-' && file.empty()) file = a;
        else return Usage();
    }
    if (file.empty() || (transport != "usb" && transport != "tcp" && transport != "pty") || runs < 0) return Usage();
    // The program's event loop, without a screen of its own.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ResetRunState();
    test::TempProgDir loadDir;
    FileToParam(TOLVEX_SHIPPED_DATA "/Default.cfg");
    ShippedGlob = Glob;
    // A program's first move need not name every axis here.
    GcodeCfg.KontrolaPoVymene = 0;
    SaveGcodeCfg();
    bool loaded = false;
    {
        PlineAreaScope area;
        loaded = LoadGcode(file).Loaded;
    }
    if (!loaded) {
        std::fprintf(stderr, "job_run: %s did not load\n", file.c_str());
        return 1;
    }
    const size_t lines = NcLineList.Count();
    const TGlob saved = Glob;
    MachineSettings();
    // A job that comes to its end parks: the unit stands at the park
    // position of the shipped set-up, taken from the program's last point.
    const AxisSteps4 expected = ParkSteps(LastPoint());
    Glob = saved;

    const RunOutcome clean = RunOnce(0, seed, transport);
    if (runs == 0) {
        const RunOutcome run = percent > 0 ? RunOnce(percent, seed, transport) : clean;
        const int twice = Twice(run, clean);
        const bool atEnd = run.final == expected;
        const double usPerLine = lines ? run.cpu * 1e6 / static_cast<double>(lines) : 0;
        std::printf("ended=%s\n", run.ended ? "yes" : "no");
        if (!run.ended) std::printf("%s\n", run.errLine.c_str());
        std::printf("lines=%zu us_per_line=%.1f final=%s expected=%s twice=%d buffer=%d\n", lines, usPerLine,
                    Steps(run.final).c_str(), Steps(expected).c_str(), twice, kBufferBlocks);
        const double unitPerLine = lines ? run.unitCpu * 1e6 / static_cast<double>(lines) : 0;
        std::printf(
            "program_us_per_line=%.1f unit_us_per_line=%.1f exchanges_per_line=%.2f peak_rss_mb=%.1f syslog_lines=%lld\n",
            usPerLine - unitPerLine, unitPerLine,
            lines ? static_cast<double>(run.exchanges) / static_cast<double>(lines) : 0,
            static_cast<double>(PeakRssKb()) / 1024.0, run.sysLines);
        return run.ended && atEnd && twice == 0 ? 0 : 1;
    }

    int ended = 0, withCause = 0, silent = 0, twice = 0, offPath = 0;
    for (int i = 0; i < runs; ++i) {
        const uint32_t s = seed + static_cast<uint32_t>(i);
        const RunOutcome run = RunOnce(percent, s, transport);
        const int k = Twice(run, clean);
        // Ended early, the unit stands where the program believed, or at
        // the end of the block whose fate it could not learn.
        const bool onPath = run.ended ? run.final == expected
                                      : run.final == run.believed || run.final == run.inDoubt;
        const bool told = !run.errLine.empty() && run.operatorTold;
        ended += run.ended;
        withCause += !run.ended && told;
        silent += !run.ended && !told;
        twice += k;
        offPath += !onPath;
        std::printf("seed=%u ended=%s twice=%d on_path=%s%s%s\n", s, run.ended ? "yes" : "no", k,
                    onPath ? "yes" : "no", run.ended ? "" : told ? " cause: " : " silent",
                    run.ended ? "" : run.errLine.c_str());
    }
    std::printf("runs=%d ended=%d early_with_cause=%d silent=%d twice=%d off_path=%d\n", runs, ended, withCause,
                silent, twice, offPath);
    return silent == 0 && twice == 0 && offPath == 0 ? 0 : 1;
}
