#pragma once
// The kinds of bench/fault_sweep that sit one step further out than a plain
// job: HALT and Continue with the blocks sent in packets, the independent Z
// unit's jog, the service dialog's moves, a PLC event that fails on its own,
// and a link lost and restored.
#include <string>
#include <vector>

#include "SweepJobs.h"
#include "comm/link/LinkLoss.h"
#include "comm/link/LinkState.h"
#include "comm/link/Transports.h"
#include "comm/units/LinkStart.h"
#include "mainwindow/supervision/LinkRecovery.h"
#include "machine/sequences/ServiceMoves.h"
#include "machine/sequences/UnitSetUp.h"

namespace tolvex::bench {

// --- HALT and Continue with packets -----------------------------------

// Arcs, then three holes (drilled straight, pecked, straight) with the
// spindle on, the blocks sent in packets of `packLen`; the operator halts
// during the second arc, a quarter into the job, and continues.
inline void HaltPackets(World& w, RunView& v, int packLen) {
    sim::MachineSpec spec;
    spec.bufferBlocks = 16;
    sim::BuildMachine(w.link.sim, spec);
    test::UseQuickRouter();
    Glob.PackEn = 1;
    Glob.PackLen = static_cast<uint8_t>(packLen);
    w.OpenLink();
    const RunWatch rw = StartWatch(w, 0, Material::AtSpindleStart);
    bool halted = false;
    w.op.tick = [&] {
        if (!halted && sim::StateOf(w.link.sim, '0').counts[0] >= 3000) halted = HaltRequest = true;
    };
    w.op.answer = IntrAnswers(IntrContinue, 1);
    NcLines program;
    v.reported = RunProgram(
        {"G0 X0 Y0 Z0", "M3 S12000", "G1 Z-2 F600", "G2 X20 Y0 I10 J0", "G2 X40 Y0 I10 J0", "G3 X20 Y0 I-10 J0",
         "G1 Y10", "G3 X0 Y10 I-10 J0", "G0 Z0", "G0 X10 Y20", "G1 Z-3", "G0 Z0", "G0 X20 Y20", "G1 Z-1", "G0 Z0",
         "G0 Z-0.9", "G1 Z-2", "G0 Z0", "G0 Z-1.9", "G1 Z-3", "G0 Z0", "G0 X30 Y20", "G1 Z-3", "G0 Z0", "M5",
         "G0 X0 Y0"},
        program);
    AtReturn(w, v, rw);
    w.op.tick = nullptr;
    Conclude(w, v, rw);
    v.end = Counts(w.link.sim, '0');
    // A job that stopped before the halt's place was not halted: that is
    // its early end's to tell.
    if (!halted && v.reported) v.wrong.push_back("the job was not halted");
    Glob.PackEn = 0;
}
inline void HaltPackets4(World& w, RunView& v) { HaltPackets(w, v, 4); }
inline void HaltPackets16(World& w, RunView& v) { HaltPackets(w, v, 16); }

// --- The independent Z unit's jog -------------------------------------

// A continuous jog of the head downwards ("Step cont", Z-) at 20 mm/s; the
// operator lets go once it passed 50 mm. The head stops there, never at the
// end of its travel.
// The quick router with the independent Z head '7' on the main link, the
// link open.
inline void OpenIndepZHeadMachine(World& w) {
    sim::MachineSpec spec;
    spec.indepZ = std::string(1, kHeadUnit);
    sim::BuildMachine(w.link.sim, spec);
    test::UseQuickRouter();
    UseIndepZHead();
    w.OpenLink();
}

inline void IndepZJog(World& w, RunView& v) {
    constexpr int64_t kRelease = -20000;
    OpenIndepZHeadMachine(w);
    const RunWatch rw = StartWatch(w, kHeadUnit);
    bool released = false;
    w.op.tick = [&] {
        if (!released && sim::StateOf(w.link.sim, kHeadUnit).counts[2] <= kRelease) released = HaltRequest = true;
    };
    JogStepIndepZMinus(9999, 20);
    w.op.tick = nullptr;
    Conclude(w, v, rw);
    const int64_t at = sim::StateOf(w.link.sim, kHeadUnit).counts[2];
    // Where the release stops it follows the program's polls: the end
    // compares as stopped at the release, or not. The release comes once the
    // head passed it: a head that stands short of it (one that never moved)
    // did not end as the jog does.
    v.end = at > kRelease                ? "stopped short of the release at " + std::to_string(at)
            : at > kRelease - 6000 ? "stopped at the release"
                                   : "ran on to " + std::to_string(at);
    if (at <= kRelease - 6000) v.wrong.push_back("the head ran on past the release to " + std::to_string(at));
    HaltRequest = false;
}

// --- The service dialog's moves ---------------------------------------

// Three service steps of Ip1 (X+ 5 mm, Y- 3 mm, Z+ 1 mm at 20 mm/s), each
// with the interrupts off for the move and back on after it.
inline void ServiceSteps(World& w, RunView& v) {
    ManualMachine(w);
    const RunWatch rw = StartWatch(w);
    const int mask = Glob.IntrEnableMaskIp1 & 0xFF;
    ServiceMoveXPlus(0, true, 5, 20);
    ExpectIdleAfterStep(w, v);
    ServiceMoveYMinus(0, true, 3, 20);
    ExpectIdleAfterStep(w, v);
    ServiceMoveZPlus(0, true, 1, 20);
    Conclude(w, v, rw);
    if (sim::StateOf(w.link.sim, '0').sw[0] != mask)
        v.wrong.push_back("the unit's interrupt mask left at " + std::to_string(sim::StateOf(w.link.sim, '0').sw[0]));
    v.end = Counts(w.link.sim, '0');
}

// --- A PLC event that fails on its own --------------------------------

// The spindle's stop event waits for an input that never comes: the M5 of
// a short cut fails by the event's own time-out, with no fault of the link.
// The job ends early naming the event, and the spindle is off.
constexpr const char* kStopEventCause = "Event16";

inline void PlcStopFails(World& w, RunView& v) {
    OpenQuickRouterAtZero(w);
    LoadSweepPlc(w, v, {{16, "ADR=0\r\nTIMEOUT=50\r\nINPUT=5:1\r\n"}});
    const RunWatch rw = StartWatch(w, 0, Material::AtSpindleStart);
    w.op.answer = IntrAnswers(IntrStop, 0);
    NcLines program;
    v.reported = RunProgram({"G0 X0 Y0 Z0", "M3 S12000", "G1 Z-2 F600", "G1 X20", "G0 Z0", "M5", "G0 X5 Y5"}, program);
    AtReturn(w, v, rw);
    Conclude(w, v, rw);
    v.end = Counts(w.link.sim, '0') + (v.reported ? " reported" : " ended early");
    if (v.reported) v.wrong.push_back("reported its end though the spindle's stop failed");
    LoadSweepPlc(w, v, {});
}

// --- A link lost and restored -----------------------------------------

// A jog step; the units are switched off and on again, which the program's
// watch notices as a lost link (DeclareLinkLost, as its timer does on a
// closed transport; the watch itself is the window's) and its supervision
// passes restore (ServeLostLink: the connection, the units' set-up, the
// homing question, which the bench's operator answers No), again after a
// pass a fault failed; the operator
// jogs again. No move reaches the restored
// unit before the start's set-up of it, its axes' speed limits ("VL")
// first of all.
inline void LinkLostAndBack(World& w, RunView& v) {
    ManualMachine(w);
    const RunWatch rw = StartWatch(w);
    auto restored = std::make_shared<bool>(false);
    auto limitsSent = std::make_shared<bool>(false);
    auto early = std::make_shared<std::vector<std::string>>();
    WhenTaken(w, '0', {"VL"}, [restored, limitsSent](const sim::Unit&, const std::string&) {
        if (*restored) *limitsSent = true;
    });
    WhenTaken(w, '0', {"L", "MU"}, [restored, limitsSent, early](const sim::Unit&, const std::string& c) {
        if (*restored && !*limitsSent && early->size() < 3) early->push_back(c);
    });
    // The converter the bench's link opened, by the name the connect uses.
    Glob.UsbDescriptor = "CNC LINK";
    JogStepXPlus(1, 20);
    DeclareLinkLost("connection closed");
    *restored = true;
    // The supervision's pass serves the idle program only, and comes again
    // at the reconnect's pace (ResetLinkRecovery stands for the pause) until
    // the link is back and the unit set up: a fault on the restore's own
    // lines fails that pass, as it would in the program, not the restore.
    // One pass alone counted such a run as never restored. Five passes are
    // more than any placed fault lasts.
    UiMode = UiIdle;
    bool back = false;
    for (int pass = 0; pass < 5 && !back; ++pass) {
        ResetLinkRecovery();
        ServeLostLink();
        back = LinkOpen && !LinkLost && UnitSetUpOk;
    }
    JogStepXPlus(1, 20);
    Conclude(w, v, rw);
    if (!back) v.wrong.push_back("the link was not restored");
    for (const std::string& c : *early) v.wrong.push_back("moved the restored unit before its set-up: " + c);
    v.end = Counts(w.link.sim, '0') + (back ? " restored" : " not restored");
}

// The link restored as the idle program restores it: the window's watch
// finds it closed (a ping), the supervision's pass connects again and sets
// the units up, and the homing question gets the bench operator's safe No.
// True when the link is back.
inline bool RestoreLink(World& w, std::string& failedCommand) {
    failedCommand = LinkFailure.command;
    w.link.sim.ClearFaults();
    w.link.sim.SetFaultRates({});
    // The converter the bench's link opened, by the name the connect uses.
    Glob.UsbDescriptor = "CNC LINK";
    UiMode = UiIdle;
    HaltRequest = false;
    if (LinkOpen) WatchOpenLink();
    ResetLinkRecovery();
    ServeLostLink();
    return LinkOpen && !LinkLost;
}

inline const std::vector<JobKind>& FailureKinds() {
    static const std::vector<JobKind> kinds = {
        {"packets4", HaltPackets4, {}, true}, {"packets16", HaltPackets16, {}, true}, {"zjog", IndepZJog},
        {"service", ServiceSteps},           {"plcstop", PlcStopFails, kStopEventCause},
        {"linkback", LinkLostAndBack},
    };
    return kinds;
}

}  // namespace tolvex::bench
