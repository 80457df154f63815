// job_run FILE [--faults PERCENT] [--seed N]
//
// Loads a G-code file and runs it with RunJob against the simulated machine
// in this process (a simulated USB converter: no transport latency), with
// PERCENT % of the answers (default 0) lost, garbled, delayed or answered
// busy. The last line reads
//   lines=N us_per_line=T final=X,Y,Z,A expected=X,Y,Z,A twice=K buffer=B
// (B: the blocks the simulated Ip1 holds; us_per_line: the CPU time of the whole run per NC line, the simulated
// units' share included; positions in steps). The exit status is 0 only
// when the run came to its end, the unit stands at the program's last point
// and no block ran more often than in a run without faults.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>

#include "base/Log.h"
#include "comm/link/LinkState.h"
#include "comm/SimLink.h"
#include "comm/SleepRecorder.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeReader.h"
#include "job/program/GcodeWords.h"
#include "job/program/NcProgram.h"
#include "job/geometry/PlineBuilder.h"
#include "machine/executor/JobRun.h"
#include "machine/Kinematics.h"
#include "machine/executor/LineWords.h"
#include "machine/Positions.h"
#include "machine/executor/ProgramState.h"
#include "machine/RunState.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/Machine.h"
#include "support/TempProgDir.h"
#include "unitsim/MoveCommands.h"

namespace {

using namespace tolvex;

int Usage() {
    std::fprintf(stderr, "usage: job_run FILE [--faults PERCENT] [--seed N]\n");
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

// A small, quick router: every move lasts a few of the program's busy pauses.
void MachineSettings() {
    TGlob& g = Glob;
    g.IpAdr = g.CntAdr = '0';
    g.Ip2Adr = g.Ip3Adr = 'N';
    g.IndepZPosAdr = 'N';
    g.UnitID = "JOBRUN";
    g.ErrorMaxAtempts = 5;
    g.ErrorSleep = 0;
    ComErrReport = 0;
    g.TimeoutCmd = g.TimeoutPosition = g.TimeoutExchange = g.TimeoutHalt = 100;
    g.StepsPerMmIp1 = {100, 100, 200, 10};
    g.AxisMaxSpeedIp1 = {1000, 1000, 500, 3600};
    g.MinFeedIp1 = 0.01L;
    g.MinSpeedValue = 1;
    g.MaxSpeedValue = 1000000;
    g.SpeedScaleIp1 = 100;
    g.DefaultRychloposuv = 500;
    g.DefaultPosuv = 100;
    g.PositionInterval = g.IndexComInterval = g.AIoTimer = 1000000;
    g.MezniUhel[0] = 45;
    g.StartStop[0] = {20, 20, 20, 20};
    g.VelMaxChange = 10;
    g.OSout = 0.01L;
    g.VmaxR1[0] = 10;
}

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
    std::map<std::string, int> blocks;  // moving blocks by text, how often they ran
    double cpu = 0;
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

RunOutcome RunOnce(double percent, uint32_t seed) {
    RunOutcome out;
    test::SimLink link;
    test::SleepRecorder clock;
    Glob.ProgDir = link.dir.Path();
    std::filesystem::create_directories(Glob.ProgDir + "Logs");
    sim::MachineSpec spec;
    spec.bufferBlocks = kBufferBlocks;
    sim::BuildMachine(link.sim, spec);
    link.sim.KeepLastExchanges(kKeptExchanges);
    MachineSettings();
    if (!link.OpenOver("usb")) return out;
    LinkOpen = true;
    if (percent > 0) {
        sim::FaultRates rates;
        rates.drop = rates.garble = rates.delay = rates.busy = percent / 4;
        rates.delayMs = 150;
        rates.seed = seed;
        link.sim.SetFaultRates(rates);
    }
    RunEnabled = true;
    link.sim.MeasureCpu(true);
    const double unitBefore = link.sim.HandleCpuSeconds();
    const size_t before = link.sim.LinesReceived();
    // The shipped ring and save policies (every line rewrites the file and
    // flushes it); the lines are counted by the ring's writes.
    Log.SetSysLogSize(Glob.MaxSysLogCount);
    Log.SysRing().Clear();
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
    const auto c = sim::StateOf(link.sim, '0').counts;
    out.final = {c[0], c[1], -c[2], c[3]};
    for (const auto& [text, n] : link.sim.ExecutionCounts())
        if (text.size() > 1 && (text[1] == 'L' || text[1] == 'C') && text != "0L0") out.blocks[text] = n;
    ResetRunState();
    return out;
}

std::string Steps(const AxisSteps4& s) {
    return std::to_string(s.X) + "," + std::to_string(s.Y) + "," + std::to_string(s.Z) + "," + std::to_string(s.A);
}

}  // namespace

int main(int argc, char** argv) {
    std::string file;
    double percent = 0;
    uint32_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--faults" && more) percent = std::atof(argv[++i]);
        else if (a == "--seed" && more) seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (!a.empty() && a[0] != '-' && file.empty()) file = a;
        else return Usage();
    }
    if (file.empty()) return Usage();
    ResetRunState();
    test::TempProgDir loadDir;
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
    const AxisSteps4 expected = LastPoint();
    Glob = saved;

    const RunOutcome clean = RunOnce(0, seed);
    const RunOutcome run = percent > 0 ? RunOnce(percent, seed) : clean;
    int twice = 0;
    for (const auto& [text, n] : run.blocks) {
        const auto it = clean.blocks.find(text);
        if (n > (it == clean.blocks.end() ? 0 : it->second)) ++twice;
    }
    const bool atEnd = run.final == expected;
    const double usPerLine = lines ? run.cpu * 1e6 / static_cast<double>(lines) : 0;
    std::printf("ended=%s\n", run.ended ? "yes" : "no");
    const double unitPerLine = lines ? run.unitCpu * 1e6 / static_cast<double>(lines) : 0;
    std::printf("lines=%zu us_per_line=%.1f final=%s expected=%s twice=%d buffer=%d\n", lines, usPerLine,
                Steps(run.final).c_str(), Steps(expected).c_str(), twice, kBufferBlocks);
    std::printf("program_us_per_line=%.1f unit_us_per_line=%.1f exchanges_per_line=%.2f peak_rss_mb=%.1f syslog_lines=%lld\n",
                usPerLine - unitPerLine, unitPerLine,
                lines ? static_cast<double>(run.exchanges) / static_cast<double>(lines) : 0,
                static_cast<double>(PeakRssKb()) / 1024.0, run.sysLines);
    return run.ended && atEnd && twice == 0 ? 0 : 1;
}
