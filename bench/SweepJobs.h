#pragma once
// The job kinds bench/fault_sweep runs, each on its own simulated machine
// and with its own view of what a run left: the program's and the units'
// end state (compared with the run without faults) and what no run may do.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SweepChecks.h"
#include "SweepWorld.h"
#include "base/AppState.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "base/runstate/MagazineState.h"
#include "base/runstate/ProbeRunState.h"
#include "comm/link/SendCommand.h"
#include "config/records/PlcRecord.h"
#include "config/records/StaticCorrections.h"
#include "job/program/NcLines.h"
#include "machine/IndepZState.h"
#include "machine/OutputStates.h"
#include "machine/PlcSeam.h"
#include "machine/ProgramState.h"
#include "machine/io/IpOutputs.h"
#include "machine/io/OwedOutputs.h"
#include "machine/moves/GiveUpScope.h"
#include "machine/monitors/PositionMonitor.h"
#include "machine/Positions.h"
#include "machine/executor/JobRun.h"
#include "machine/interrupt/InterruptDialog.h"
#include "machine/moves/PositionReadback.h"
#include "machine/sequences/HandWheelPanel.h"
#include "machine/sequences/JogSteps.h"
#include "machine/sequences/RefDialogPositions.h"
#include "manual/DrillCycles.h"
#include "manual/DrillPanel.h"
#include "manual/JogPad.h"
#include "manual/JogPanel.h"
#include "manual/MpgPanel.h"
#include "manual/RefPointDialog.h"
#include "plc/PlcCfgFile.h"
#include "plc/runtime/PlcRuntime.h"
#include "probe/ProbeCycles.h"
#include "probe/ProbeDialogs.h"
#include "probe/ProbeParams.h"
#include "support/QuickRouter.h"
#include "machine/toolchange/ToolChange.h"
#include "tools/SpindleTool.h"
#include "tools/ToolCorrections.h"
#include "tools/ToolMagStatus.h"
#include "unitsim/HandWheel.h"
#include "unitsim/HwCommands.h"
#include "unitsim/IndepZHead.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/IoCommands.h"
#include "unitsim/Machine.h"
#include "unitsim/MoveCommands.h"
#include "unitsim/ToolSpindle.h"
#include "unitsim/TouchProbe.h"

namespace tolvex::bench {

// What one run of a kind left.
struct RunView {
    // The kind's own report of success (a job that ended, a cycle that gave
    // its result); a panel reports none.
    bool reported = false;
    // The end state as the kind compares it with the run without faults.
    std::string end;
    // What no run may do, each with its reason.
    std::vector<std::string> wrong;
    // A cause the operator was told that the run did not have.
    std::string falseCause;
    // The move commands the units took, in order (SweepChecks.h).
    std::vector<std::string> taken;
    // Where the units stand against where the program takes them to stand.
    std::string offset;
    // The program holds the head's position unknown: `offset` leaves it out.
    bool headUnknown = false;
};

struct JobKind {
    const char* name;
    void (*run)(World&, RunView&);
    // A cause the run itself meets (its scenario, not the link): its stop
    // is told with its true cause when a box names this text. None: only a
    // failure of the link is a true cause.
    std::string ownCause = {};
    // The operator answers an interruption dialog with Continue: the unit
    // can be power-cycled and the link closed while it is open.
    bool continues = false;
};

// Answers the interruption dialog with `first` the first `times` times, then
// with Stop; every other question gets its safe choice.
inline std::function<Answer(const Question&)> IntrAnswers(int first, int times) {
    auto asked = std::make_shared<int>(0);
    return [first, times, asked](const Question& q) -> Answer {
        if (q.dialog == IntrDialogName) return {(*asked)++ < times ? first : IntrStop, {}};
        return {q.safeResult, {}};
    };
}

inline std::string Counts(sim::UnitSim& sim, char unit) { return CountsText(sim::StateOf(sim, unit).counts); }

// The unit runs out what it holds, on the program's clock.
inline void RunOut(sim::UnitSim& sim, char unit) {
    for (int i = 0; i < 20000 && !sim::MovesOf(sim, unit).buffer.empty(); ++i) SleepMs(5);
}

// Ip1's outputs switched on at the end (active low), none expected.
inline void ExpectOutputsOff(World& w, RunView& v, uint8_t ignore = 0) {
    const uint8_t on = static_cast<uint8_t>(~sim::IoOf(w.link.sim, '0').outputs & ~ignore);
    if (on) v.wrong.push_back("outputs left on: " + std::to_string(on));
}

// Once a job or a panel's step has returned, the program is idle: a
// give-up still latched then was left by an operation that has ended, and
// refuses every move of the operator's after it. Only the operation that
// gave up settles its own; a lost link keeps its own until it is restored.
inline void ExpectNoGiveUpLeft(RunView& v) {
    if (GiveUpLatched() && LinkOpen && !LinkLost)
        v.wrong.push_back("a give-up left latched at idle: " + GivenUp().command);
}

// The bench's own read of where the units stand before a kind begins: a
// give-up of it is the bench's to settle, as the program's start settles
// its own.
inline void ReadPositionOfTheBench() {
    const GiveUpScope own;
    ReadPositionIp1();
}

// What the idle program meets after each step of a panel.
inline void ExpectIdleAfterStep(World& w, RunView& v) {
    ExpectOutputsOff(w, v);
    ExpectNoGiveUpLeft(v);
}

// What every kind looks at once its job or panel returned: a job that
// reported its end with the units still running or holding blocks; then,
// the units run out, where they stand against the program's positions, the
// outputs, and what the watch saw.
struct RunWatch {
    std::shared_ptr<UnitWatch> watch = std::make_shared<UnitWatch>();
    std::shared_ptr<TakenMoves> taken;
    char head = 0;
    // The head's blocks follow what it measured (the torch's height control
    // finds the sheet anew each time): their texts differ from run to run,
    // so they are not compared with the run without faults, only within the
    // run (the same relative block taken twice in a row ran twice).
    bool headBlocksVary = false;
};

// Material: none (no spindle), from the count given (`materialZ`), or from
// where the spindle first starts.
enum class Material { None, At, AtSpindleStart };

inline RunWatch StartWatch(World& w, char head = 0, Material material = Material::None, int64_t materialZ = 0) {
    RunWatch r;
    r.head = head;
    r.watch->head = head;
    r.watch->material = material == Material::At;
    r.watch->materialZ = materialZ;
    r.watch->surfaceAtSpindleStart = material == Material::AtSpindleStart;
    r.watch->sheetZ = 0;
    WatchUnits(w, r.watch);
    r.taken = head ? RecordMoves(w, {'0', head}) : RecordMoves(w, {'0'});
    return r;
}

// Called at once when the job returns, before the units run out.
inline void AtReturn(World& w, RunView& v, const RunWatch& r) {
    if (!v.reported) return;
    for (const char unit : {'0', r.head}) {
        if (!unit) continue;
        const std::string busy = StillBusy(w, unit);
        if (!busy.empty()) v.wrong.push_back("reported its end while " + busy);
    }
}

inline void Conclude(World& w, RunView& v, const RunWatch& r) {
    w.AfterJob();
    ExpectNoGiveUpLeft(v);
    // The idle program's next pass over the inputs (the window's timer):
    // an output a failure left on goes off at that contact.
    if (LinkOpen) SwitchOffOwedOutputs();
    RunOut(w.link.sim, '0');
    if (r.head) RunOut(w.link.sim, r.head);
    const auto c = sim::StateOf(w.link.sim, '0').counts;
    // The unit counts Z downwards, the program upwards: a run that ends with
    // the tool down stands where the program says when the two cancel.
    v.offset = std::to_string(c[0] - CurSteps.X) + "," + std::to_string(c[1] - CurSteps.Y) + "," +
               std::to_string(c[2] + CurSteps.Z) + "," + std::to_string(c[3] - CurSteps.A);
    // The head's position as the program last read it (a jog's target is
    // not where a release stops it). A position the program holds unknown
    // claims nothing: no move may start from it until it is read again.
    if (r.head && !IndepZPosKnown) v.headUnknown = true;
    else if (r.head)
        v.offset += " head " + std::to_string(sim::StateOf(w.link.sim, r.head).counts[2] -
                                              std::llround(IndepZPosMm * Glob.IndepZKrNaMm));
    std::string lastHeadBlock;
    for (const std::string& c : r.taken->commands) {
        const bool headBlock = r.head && c[0] == r.head && (c[1] == 'L' || c[1] == 'C');
        if (headBlock && c == lastHeadBlock) v.wrong.push_back("the head took its relative move twice in a row: " + c);
        if (r.head && c[0] == r.head) lastHeadBlock = headBlock ? c : std::string();
        if (!(headBlock && r.headBlocksVary)) v.taken.push_back(c);
    }
    v.taken = FoldInterruptions(v.taken, v.wrong);
    for (const std::string& d : r.watch->dryMoves) v.wrong.push_back("moved in the material with the spindle stopped: " + d);
    const uint8_t on = static_cast<uint8_t>(~sim::IoOf(w.link.sim, '0').outputs);
    if (on) v.wrong.push_back("outputs left on: " + std::to_string(on));
}

// `seen` hears every command of `unit` under `keys` that the unit took,
// with the unit as it stands after it (the key and its arguments).
inline void WhenTaken(World& w, char unit, std::initializer_list<const char*> keys,
                      std::function<void(const sim::Unit&, const std::string&)> seen) {
    w.link.sim.Edit([&](sim::UnitSim& s) {
        sim::Unit& u = *s.FindUnit(unit);
        for (const char* key : keys) {
            size_t length = 0;
            const sim::Command original = *u.Find(key, length);
            u.On(key, [original, seen, text = std::string(key)](sim::Unit& at, const std::string& args) {
                const sim::Reply r = original(at, args);
                if (r.status == 0 && !r.silent) seen(at, text + args);
                return r;
            });
        }
    });
}

inline bool RunProgram(std::initializer_list<const char*> lines, NcLines& program) {
    for (const char* l : lines) program.Append(l);
    RunEnabled = true;
    return RunJob(program.Head());
}

// --- A spindle job the operator halts and continues -------------------

// The quick router on a main unit of 16 blocks, linked, standing at zero.
inline void OpenQuickRouterAtZero(World& w) {
    sim::MachineSpec spec;
    spec.bufferBlocks = 16;
    sim::BuildMachine(w.link.sim, spec);
    test::UseQuickRouter();
    w.OpenLink();
    sim::SetCounts(w.link.sim, '0', {0, 0, 0, 0});
}

// The quick router cutting a square with the spindle on; the operator halts
// halfway along its first side and answers Continue. No cut may run with
// the spindle stopped.
inline void SpindleJob(World& w, RunView& v) {
    OpenQuickRouterAtZero(w);
    const RunWatch rw = StartWatch(w, 0, Material::AtSpindleStart);
    // The square's sides and the rest of a side a halt stopped ("G"), as
    // the unit takes them: never with the spindle stopped.
    auto dry = std::make_shared<std::vector<std::string>>();
    WhenTaken(w, '0', {"L", "G"}, [dry](const sim::Unit& u, const std::string& cut) {
        static const char* const kSides[] = {"G", "L2000", "L0,2000", "L-2000", "L0,-2000"};
        const bool side = std::find(std::begin(kSides), std::end(kSides), cut) != std::end(kSides);
        if (side && (u.io.outputs & 0x01) != 0) dry->push_back(cut);
    });
    bool halted = false;
    w.op.tick = [&] {
        if (!halted && sim::StateOf(w.link.sim, '0').counts[0] >= 1000) halted = HaltRequest = true;
    };
    w.op.answer = IntrAnswers(IntrContinue, 1);
    NcLines program;
    v.reported = RunProgram({"G0 X0 Y0 Z0", "M3 S12000", "G1 Z-2 F600", "G1 X20", "G1 X20 Y20", "G1 X0 Y20",
                             "G1 X0 Y0", "G0 Z0", "M5", "G0 X5 Y5"},
                            program);
    AtReturn(w, v, rw);
    w.op.tick = nullptr;
    Conclude(w, v, rw);
    v.end = Counts(w.link.sim, '0');
    for (const std::string& cut : *dry) v.wrong.push_back("cut with the spindle stopped: " + cut);
}

// --- A plasma job with the torch's height control ---------------------

constexpr char kHeadUnit = '7';
constexpr int64_t kSheetSteps = -8000;  // 20 mm below the head's top

// The independent Z unit '7' of the torch kinds: 400 steps per mm, 100 mm
// of travel, its height kept by the unit after the plasma calibration.
inline void UseIndepZHead() {
    TGlob& g = Glob;
    g.IndepZUse = 1;
    g.IndepZPosAdr = kHeadUnit;
    g.IndepZPort = 0;
    g.IndepZKrNaMm = 400;
    g.IndepZVMax = 50;
    g.IndepZVCal = 15;
    g.IndepZAccTrans = 200;
    g.IndepZAccReg = 400;
    g.IndepZLimit = 100;
    g.IndepZInPeriod = 10;
    g.IndepZControl = 1;
    g.IndepZCalType = 1;
    g.IndepZInCalAdr = 6;
    g.IndepZInCalNum = 3;
    g.IndepZInCalPol = 1;
    g.IndepZCalRetract = 15;
    g.IndepZCutHeightEmul = 5;
    g.IndepZOKWait = 1;
    g.IndepZInOkNum = 5;
    g.IndepZInOkPol = 1;
}

// Two cuts with a plasma torch on the independent Z unit '7' (height kept
// by the unit itself after the plasma calibration; pierce 15 mm, cut 5 mm
// above the sheet); the operator halts the first torch start while the lit
// torch goes down to the cut height, and continues. The torch never burns
// in the sheet, the descent to the cut height never runs twice from one
// pierce height, the torch is never fired while it burns, and the head is
// up and the torch out at the end.
inline void TorchJob(World& w, RunView& v) {
    sim::MachineSpec spec;
    spec.bufferBlocks = 16;
    spec.indepZ = std::string(1, kHeadUnit);
    spec.surfaces.push_back({kHeadUnit, 3, kSheetSteps});
    spec.plasmaSources.push_back({'0', kHeadUnit, 5, 80});
    sim::BuildMachine(w.link.sim, spec);
    test::UseQuickRouter();
    UseIndepZHead();
    Glob.Laser[0].AutoStart = 0;
    w.OpenLink();
    RunWatch rw = StartWatch(w, kHeadUnit);
    rw.watch->sheetZ = kSheetSteps;
    rw.headBlocksVary = true;
    // Fired while it burned: a laser output switched on over an output
    // already on.
    auto firedLit = std::make_shared<int>(0);
    WhenTaken(w, '0', {"O0,"}, [firedLit, lit = std::make_shared<bool>(false)](const sim::Unit&, const std::string& c) {
        const bool on = c.size() >= 5 && (std::stoi(c.substr(3), nullptr, 16) & 0x02) == 0;
        *firedLit += on && *lit;
        *lit = on;
    });
    auto descending = std::make_shared<bool>(false);
    WhenTaken(w, kHeadUnit, {"L"}, [descending](const sim::Unit&, const std::string& c) {
        if (c == "L-4000") *descending = true;
    });
    int64_t lowestLit = 0;
    bool halted = false;
    w.op.tick = [&] {
        if ((sim::IoOf(w.link.sim, '0').outputs & 0x02) == 0)
            lowestLit = std::min(lowestLit, sim::StateOf(w.link.sim, kHeadUnit).counts[2]);
        if (!halted && *descending) halted = HaltRequest = true;
    };
    w.op.answer = IntrAnswers(IntrContinue, 2);
    NcLines program;
    v.reported = RunProgram({"G0 X1", "M70", "G1 X5 F600", "M71", "G0 X10", "M70", "G1 X12", "M71"}, program);
    AtReturn(w, v, rw);
    w.op.tick = nullptr;
    Conclude(w, v, rw);
    lowestLit = std::min(lowestLit, rw.watch->lowestLit);
    const std::string head = Counts(w.link.sim, kHeadUnit);
    v.end = Counts(w.link.sim, '0') + " head " + head;
    if (sim::StateOf(w.link.sim, kHeadUnit).counts[2] != 0) v.wrong.push_back("the head left down: " + head);
    if (lowestLit <= kSheetSteps) v.wrong.push_back("the lit torch at or in the sheet: " + std::to_string(lowestLit));
    const std::map<std::string, int> ran = w.link.sim.ExecutionCounts();
    const auto count = [&ran](const std::string& c) {
        const auto it = ran.find(c);
        return it == ran.end() ? 0 : it->second;
    };
    if (count("7L-4000") > count("7L6000")) v.wrong.push_back("the descent ran twice from one pierce height");
    if (*firedLit) v.wrong.push_back("fired while it burned");
}

// --- The hole cycle of the touch probe --------------------------------

// The hole cycle from inside a round hole of 20 mm (walls at X 10 and 30,
// Y 20 and 40, its top at Z -10): X, Y, and X again. The ball never goes
// into a wall; a cycle that reports the centre reports it within a motor
// step and returns to its start. No contact or a collision is a cause this
// hole never has.
inline void ProbeHole(World& w, RunView& v) {
    constexpr int64_t kZ = 200;
    sim::MachineSpec spec;
    sim::BuildMachine(w.link.sim, spec);
    TGlob& g = Glob;
    g.StepsPerMmIp1 = {100, 100, static_cast<long double>(kZ), 10};
    g.AxisMaxSpeedIp1 = {100, 100, 50, 360};
    g.MinSpeedValue = 1;
    g.MaxSpeedValue = 100000;
    g.SpeedScaleIp1 = 100;
    g.DefaultRychloposuv = 50;
    g.Limit[0] = {300, 300, -100, 360};
    g.AkceleraceG0[0] = 500;
    g.IntrEnableMaskIp1 = 0x0003;
    g.InputLevelMaskIp1 = 0xC000;
    g.ProbeUse = 1;
    g.ProbeWireless = 0;
    g.ProbeExact = 0;
    g.ProbeVMaxXY = g.ProbeVMaxZ = 5;
    g.ProbeVMea1 = 1;
    g.ProbeVMea2 = 0.5L;
    g.ProbeVSearch = 1;
    g.ProbeBallDia = 2;
    g.ProbeSafeDist = 2;
    g.ProbeIntrNoTouch = g.ProbeIntrCollision = g.ProbeIntrUsr = 1;
    w.OpenLink();
    sim::SetStopRamp(w.link.sim, '0', 2);
    sim::TouchProbe p;
    p.stepsPerMm = {100, 100, static_cast<long double>(kZ)};
    p.ballDiaMm = 2;
    sim::Workpiece plate;
    plate.kind = sim::Workpiece::Hole;
    plate.x0 = 0, plate.x1 = 5000, plate.y0 = 0, plate.y1 = 6000;
    plate.top = 10 * kZ, plate.bottom = 60 * kZ;
    plate.cx = 2000, plate.cy = 3000, plate.radiusMm = 10, plate.holeBottom = plate.bottom;
    p.pieces = {plate};
    auto probe = sim::MountTouchProbe(w.link.sim, '0', p);
    sim::SetCounts(w.link.sim, '0', {2100, 3200, 15 * kZ, 0});
    const RunWatch rw = StartWatch(w);
    ReadPositionOfTheBench();
    CurSteps = DestSteps = LastReadSteps;
    TRProbingSet& s = g.Probing[3];
    s.Origin = 1;
    s.MeaX = s.MeaY = 1;
    s.MeaZ = 0;
    s.Dist = 5, s.Depth = 5, s.Dia = 20, s.Height = 5;
    ProbeRun.ProbeType = 3;
    ProbeRun.ProbeTransferMode = 0;
    if (!ShowProbeParams(3)) v.wrong.push_back("the cycle's plan was refused");
    RunProbeCycle(3);
    // The cycle's report is the box of its new reference, shown once the
    // probe is back at its start; the log line of the measured point comes
    // before the way back, which may still fail.
    for (const Question& q : w.op.asked)
        if (q.dialog == MsgDialogName && q.text.rfind(Msg(180), 0) == 0) v.reported = true;
    AtReturn(w, v, rw);
    Conclude(w, v, rw);
    const std::string at = Counts(w.link.sim, '0');
    v.end = v.reported ? FormatFixed3(ProbeRun.ResultPoint.X) + " " + FormatFixed3(ProbeRun.ResultPoint.Y) + " at " + at
                       : "no result at " + at;
    if (probe->deepestMm > 0.05L) v.wrong.push_back("the ball went " + FormatFixed3(probe->deepestMm) + " mm into a wall");
    for (const std::string& e : w.op.errors)
        if (e.find(Msg(167)) != std::string::npos || e.find(Msg(168)) != std::string::npos) v.falseCause = e;
}

// A PLC file of the bench's with these events' bodies, loaded as the
// program loads it; a failed event stops the machine.
inline void LoadSweepPlc(World& w, RunView& v, const std::map<int, std::string>& bodies) {
    TRPlc file;
    file.EventCount = 293;
    for (int i = 0; i < file.EventCount; ++i) file.EventNames.push_back("Event" + std::to_string(i));
    // The file's last event closes it.
    file.EventNames.back() = "UserEvent64";
    file.EventBodies.assign(293, "");
    file.EventProps.assign(293, TPlcEventProps{});
    for (const auto& [event, body] : bodies) file.EventBodies[static_cast<size_t>(event)] = body;
    w.link.dir.Write("Sweep.pcfg", PlcCfgText(file));
    RPlc.PlcStatBar = RPlc.PlcShowError = RPlc.PlcErrStopProc = 0;
    RPlc.TestMode = 0;
    RPlc.Depth = 0;
    RPlc.PlcCfgName = "Sweep.pcfg";
    LoadPlcCfg(RPlc.PlcCfgName);
    RPlc.PlcErrStopMach = 1;
    if (PlcCfgOk != 1) v.wrong.push_back("the PLC file did not load");
}

// --- A program with two automatic tool changes ------------------------

constexpr int kToolPresentInput = 13;

// The magazine of the changer tests: places 1 and 2 hold T1 and T2, T1 in
// the spindle; the PLC's events open and close the magazine (4, 5), unload
// and load with the tool clamp (9, 8) and read the tool-present sensor
// (120, 121); the magazine hands the spindle the tool being loaded. The
// program changes to T2 and back to T1. Whatever happens, the program's
// tool in the spindle is the unit's.
inline void ChangerJob(World& w, RunView& v) {
    sim::MachineSpec spec;
    spec.bufferBlocks = 16;
    sim::BuildMachine(w.link.sim, spec);
    test::UseQuickRouter();
    std::shared_ptr<sim::HwMemory> memory;
    w.link.sim.Edit([&memory](sim::UnitSim& s) { memory = sim::AddMemoryCommands(s.Main()); });
    TGlob& g = Glob;
    g.AtcTnumAdr = "A0";
    g.AtcWIndexAdr = "A1";
    g.StatusRdTry = g.StatusRdWrTry = 1;
    g.StatusRdWrDwell = 0;
    g.InputTClamp = 1;
    g.MaxToolPos = 8;
    g.RVymenaNastroje.AutomatickaVymena = 1;
    g.RVymenaNastroje.ToolsInMag = {};
    g.RVymenaNastroje.ToolsInMag[1] = 1;
    g.RVymenaNastroje.ToolsInMag[2] = 2;
    g.RVymenaNastroje.UsePark = {};
    g.WorkPoint = {50, 20, -10, 0};
    g.WorkPointUse = {1, 1, 1, 0};
    g.Limit[0] = {300, 300, -100, 360};
    w.OpenLink();
    SpindleTool.AktTool = 1;
    SpindleTool.LastTool = 0;
    StaticCorrections = {};
    StaticCorrections[1].Length = 1.5L;
    StaticCorrections[2].Length = 2.5L;
    SetToolLengthCorr();
    auto spindle = sim::MountToolSpindle(w.link.sim, '0', kToolPresentInput, 1);
    const std::string sensor = "ADR=0\r\nTIMEOUT=50\r\nINPUT=" + std::to_string(kToolPresentInput) + ":";
    const std::string clamp = "ADR=0\r\nOUTPUT=TCLAMPON\r\nOUTPUT=TCLAMPOFF\r\n";
    LoadSweepPlc(w, v,
                 {{4, "ADR=0\r\nOUTPUT=TCOVERON\r\n"},
                  {5, "ADR=0\r\nOUTPUT=TCOVEROFF\r\n"},
                  {8, clamp},
                  {9, clamp},
                  {120, sensor + "1\r\n"},
                  {121, sensor + "0\r\n"}});
    InstallPlcEventRunner([&w, spindle](int e) {
        if (e == 8) sim::OfferTool(w.link.sim, spindle, SpindleTool.AktTool);
        return ExecPlcEvent(e);
    });
    // The state the program kept before this run: its files and the unit's
    // copies, put there without the link, whose faults are the job's (they
    // are placed on the lines the job sends).
    Glob.RVymenaNastroje.WIndex = 1;
    KeepToolMagFiles();
    w.link.sim.Edit([&memory](sim::UnitSim&) {
        memory->eeprom[0xA0] = 1;
        memory->eeprom[0xA1] = 1;
    });
    MagStatusOk = 1;
    w.link.sim.ClearLog();
    w.op.answer = IntrAnswers(IntrStop, 0);
    const RunWatch rw = StartWatch(w);
    NcLines program;
    v.reported = RunProgram({"G0 X10 Y10", "T2 M6", "G1 X20 F600", "T1 M6", "G1 X30", "G0 X0 Y0"}, program);
    AtReturn(w, v, rw);
    Conclude(w, v, rw);
    int saved = 0;
    w.link.sim.Edit([&](sim::UnitSim&) { saved = memory->eeprom[0xA0]; });
    const int inSpindle = sim::SpindleOf(w.link.sim, spindle).tool;
    v.end = Counts(w.link.sim, '0') + " T" + std::to_string(SpindleTool.AktTool);
    if (SpindleTool.AktTool != inSpindle)
        v.wrong.push_back("the program holds T" + std::to_string(SpindleTool.AktTool) + ", the spindle T" +
                          std::to_string(inSpindle));
    if (saved != inSpindle)
        v.wrong.push_back("the unit's record holds T" + std::to_string(saved) + ", the spindle T" + std::to_string(inSpindle));
    StaticCorrections = {};
}

// --- The manual panels ------------------------------------------------

// The machine of the manual panels: the travel X 0..50, Y 0..40, Z -30..0,
// standing at X 10, Y 20, Z -1.
inline void ManualMachine(World& w) {
    sim::MachineSpec spec;
    sim::BuildMachine(w.link.sim, spec);
    TGlob& g = Glob;
    g.StepsPerMmIp1 = {100, 100, 200, 10};
    g.AxisMaxSpeedIp1 = {100, 100, 50, 360};
    g.MinFeedIp1 = 0.01L;
    g.MinSpeedValue = 1;
    g.MaxSpeedValue = 100000;
    g.SpeedScaleIp1 = 100;
    g.DefaultRychloposuv = 50;
    g.Limit[0] = {50, 40, -30, 360};
    g.AxisAType = 0;
    w.OpenLink();
    sim::SetCounts(w.link.sim, '0', {1000, 2000, 200, 0});
    ReadPositionOfTheBench();
    CurSteps = DestSteps = LastReadSteps;
    ScaleTarget = CurPosMm;
    RefDlg = TRefPointDialog{};
    JogPanel = TJogPanel{};
    JogView = TJogView{};
    RefDialogView = TRefDialogView{};
}

// The jog panel: three 1 mm steps to +X, one to +Y, each a key press and
// its release.
inline void JogSteps(World& w, RunView& v) {
    ManualMachine(w);
    const RunWatch rw = StartWatch(w);
    RefDlg.RefDlgFeed = 20;
    RefDlg.feedSlider = 400;
    UiMode = UiJog;
    JogPanelOpen();
    for (const int key : {JogKeyRight, JogKeyRight, JogKeyRight, JogKeyArrowUp}) {
        JogKeyDown(key, false, false);
        JogKeyUp();
        ExpectIdleAfterStep(w, v);
    }
    JogPanelClose();
    UiMode = UiIdle;
    Conclude(w, v, rw);
    v.end = Counts(w.link.sim, '0');
}

// Hand-wheel mode from the reference-point dialog's measuring column: the
// wheel turns X by 10 mm, the operator closes the panel once it shows the
// position; 20 s of the units' time close it whatever it shows. The mode is
// off at the end.
inline void WheelMode(World& w, RunView& v) {
    ManualMachine(w);
    TGlob& g = Glob;
    g.StepsPerMmIp1 = {400, 400, 400, 400};
    g.Limit[0] = {300, 300, -100, 360};
    g.RVreteno[0].MaxOtacky = 24000;
    g.MpgStepMul = 1;
    g.MpgOffTime = 1000;
    g.UseMpg = 1;
    ShowMachineCoords = true;
    MpgPanelTimerRunning = false;
    MpgView = TMpgView{};
    MpgPendingCommands.clear();
    {
        // The bench's own write: a give-up of it is the bench's to settle.
        const GiveUpScope own;
        SendCommand("0EUW4C,500");
    }
    sim::SetCounts(w.link.sim, '0', {0, 0, 0, 0});
    // The bench moved the counters, not a move of the program's: the
    // program's axes are put with them, as ManualMachine puts them. Without
    // this a run whose panel never opened (its check read given up on) was
    // judged off by the counters the bench itself set.
    CurSteps = DestSteps = PrevSteps = AxisSteps4{0, 0, 0, 0};
    const RunWatch rw = StartWatch(w);
    ReadPositionOfTheBench();
    RefDialogView.merLabels = {"0.0000", "0.0000", "0.0000", "0.0000"};
    RefDlg.SelColumn = 2;
    RefDlg.MeasuringActive = true;
    std::vector<std::string> xShown;
    w.op.show = [&xShown](Display what, const std::string& text) {
        MpgPanelShow(what, text);
        if (what == Display::MpgPositionX) xShown.push_back(text);
    };
    bool turned = false;
    long double started = -1;
    w.op.tick = [&] {
        if (UiMode != UiHandWheel) return;
        const sim::HandWheelState wheel = sim::StateOf(w.link.sim, '0').wheel;
        if (started < 0) started = wheel.nowMs;
        if (wheel.nowMs - started > 20000) {
            MpgPanelClose();
        } else if (wheel.mode && !turned) {
            turned = sim::TurnWheel(w.link.sim, '0', 'X', 4000);
        } else if (turned && !xShown.empty() && xShown.back() == "10.000") {
            MpgPanelClose();
        }
    };
    UiMode = UiRefPointDialog;
    OpenMpgPanel();
    w.op.tick = nullptr;
    w.op.show = nullptr;
    Conclude(w, v, rw);
    v.reported = World::Logged("Usr:MPG panel End") && Trim(RefDialogView.merLabels[0]) == "10.0000";
    v.end = Counts(w.link.sim, '0') + " " + Trim(RefDialogView.merLabels[0]);
    if (sim::StateOf(w.link.sim, '0').wheel.mode) v.wrong.push_back("the hand-wheel mode left on");
    if (sim::StateOf(w.link.sim, '0').counts[0] > 4000) v.wrong.push_back("the wheel's turn ran twice");
    MpgPendingCommands.clear();
    UiMode = UiIdle;
}

// The drilling panel's peck cycle (3) at the machine's X and Y: three pecks
// of 4 mm down to 10 mm below the reference Z -5, full retracts, the
// spindle on while it drills and off at the end.
inline void DrillCycle(World& w, RunView& v) {
    ManualMachine(w);
    Glob.VzdalenostPriblizeni = 0.5L;
    RefDialogView.refLabels = {"5.0000", "6.0000", "-5.0000", "0.0000"};
    DrillParams = RDrillParam{};
    DrillParams.CycleType = 3;
    DrillParams.TraverseHeight = 2;
    DrillParams.RetractHeight = 4;
    DrillParams.FirstDepth = 0;
    DrillParams.DepthIncrement = 4;
    DrillParams.FinalDepth = 10;
    DrillParams.SpindleSpeed = 6000;
    DrillParams.Feed = 20;
    DrillParams.FeedPerSecond = true;
    DrillParams.EndAtRetract = true;
    DrillPanel = TDrillPanel{};
    DrillPanel.DrillMoveSpeed = 33;
    // Below the reference Z -5 (Ip1 counts Z downwards, 200 steps per mm).
    const RunWatch rw = StartWatch(w, 0, Material::At, 1000);
    int64_t deepest = 0;
    w.op.tick = [&] { deepest = std::max(deepest, sim::StateOf(w.link.sim, '0').counts[2]); };
    v.reported = RunSelectedDrillCycle();
    AtReturn(w, v, rw);
    w.op.tick = nullptr;
    Conclude(w, v, rw);
    deepest = std::max(deepest, sim::StateOf(w.link.sim, '0').counts[2]);
    v.end = Counts(w.link.sim, '0') + " deepest " + std::to_string(deepest);
    DrillParams = RDrillParam{};
}

inline const std::vector<JobKind>& JobKinds() {
    static const std::vector<JobKind> kinds = {
        {"changer", ChangerJob}, {"torch", TorchJob, {}, true}, {"probe", ProbeHole}, {"spindle", SpindleJob, {}, true},
        {"jog", JogSteps},       {"wheel", WheelMode},           {"drill", DrillCycle},
    };
    return kinds;
}

}  // namespace tolvex::bench
