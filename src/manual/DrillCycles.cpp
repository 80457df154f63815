#include "manual/DrillCycles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/AxisHelpers.h"
#include "base/Log.h"
#include "base/MsgBoxSeam.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/SpindleSeam.h"
#include "machine/io/OwedOutputs.h"
#include "machine/monitors/PositionMonitor.h"
#include "machine/moves/Dwell.h"
#include "machine/moves/PointMoveSeam.h"
#include "machine/sequences/LinkStopReport.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/states/LinkLossState.h"
#include "machine/sequences/RefDialogPositions.h"
#include "manual/DrillPanel.h"
#include "machine/moves/ManualMoveScope.h"
#include "tools/SpindleTool.h"
#include "machine/moves/GiveUpScope.h"

namespace tolvex {

RDrillParam DrillParams;

namespace {

constexpr const char* kStop = "Err:Drill cycle HALTed (";

// One run of a cycle: the start position, the Z targets and the last target.
struct DrillRun {
    int cycle = 0;
    AxisPos4 target;          // X, Y, A of the start; Z of the last move
    long double zref = 0, corr = 0, speed = 0;
    // A link failure, not a halt, left the hole unfinished: the command it
    // ended on and what the link did, for the operator at the end.
    LinkFailureWatch watch;
    // The cycle's give-ups: after one no move of the cycle's own goes out.
    const GiveUpScope* giveUps = nullptr;
    bool linkStop = false;
    // The hole was made; only the move to the end height was given up on.
    bool onlyEndMove = false;
    std::string command, cause;
};

// Zref + offset + L, held in Z's travel: a parameter never takes the tool
// above the top or below the travel's end.
long double ZAt(const DrillRun& r, long double offset) {
    const long double limit = std::min<long double>(Glob.Limit[0][2], 0);
    return std::clamp(r.zref + offset + r.corr, limit, 0.0L);
}

// A move that did not arrive: a halt or an interrupt is the operator's or
// the machine's and logs as one; a link that failed is no halt, and the
// log names the command and what the link did.
void Report(DrillRun& r, const std::string& what, int32_t code) {
    if (!r.watch.Failed()) {
        Log.AddSysLog(kStop + what + ")", code);
        return;
    }
    if (!r.linkStop) {
        r.linkStop = true;
        r.command = LinkFailure.command;
        r.cause = LinkFailureText();
    }
    Log.AddSysLog("Err:Drill cycle FAILED (" + what + "); command " + LinkFailure.command + ": " + LinkFailureText(),
                  code);
}

std::string OfN(int i, int n) { return ":" + std::to_string(i) + "/" + std::to_string(n); }

// A move that did not arrive counts as stopped: a halt, an interrupt or a
// unit that failed the sequence.
bool Rapid(DrillRun& r, long double z) {
    r.target.Z = z;
    const bool arrived = MoveToPoint(r.target);
    return arrived && !MoveStopped && !Halted;
}

bool AtFeed(DrillRun& r, long double z) {
    r.target.Z = z;
    const bool arrived = RunJogMove(r.target, r.speed);
    return arrived && !MoveStopped && !Halted;
}

// The dwell at the final depth; a halt ends it and the drilling with it.
bool DwellAtDepth() {
    if (DrillParams.Dwell <= 0) return true;
    const long double ms = std::min<long double>(DrillParams.Dwell * 1000, std::numeric_limits<int32_t>::max());
    return Dwell(static_cast<int32_t>(TruncFloat(ms)), true);
}

void ShowSpindle(const char* caption) {
    DrillView.spinCaption = caption;
    Op().Show(Display::SpindleSwitchCaption, caption);
}

// The common start; false when the cycle goes straight to its end lines
// (spindle refused) or to the common end (first move stopped).
enum class Start { Moved, SpindleFailed, Stopped };

Start CommonStart(DrillRun& r) {
    const std::string n = std::to_string(r.cycle);
    Log.AddComLog(" [MAIN] ;=== Zacatek DrillCycle " + n + " ===");
    Log.AddSysLog("Sys:DrillCycle" + n + " Start", 0);
    ShowSpindle("ON");
    MoveStopped = false;
    // A request left from before Start (a step choice sets one) is no halt
    // of this run: it would end the spindle's run-up at once.
    HaltRequest = false;
    AxisPos4 ref = Glob.RefBodGlob;
    bool valid[4] = {};
    ReadRefPointLabels(ref, valid);
    r.zref = ref.Z;
    r.corr = SpindleTool.ToolLengthCorr;
    r.target = CurPosMm;
    r.target.Z = ZAt(r, DrillParams.TraverseHeight);
    ProcessMessages();
    ProgSpindleSpeed = DrillParams.SpindleSpeed;
    if (!SpindleControl(SpindleCW, 1)) {
        if (r.watch.Failed()) Report(r, "spindle start", 6066);
        SpindleControl(SpindleOff, 0);
        ShowSpindle("OFF");
        return Start::SpindleFailed;
    }
    if (!Rapid(r, ZAt(r, DrillParams.TraverseHeight))) {
        Report(r, r.cycle == 1 ? "First move" : "first move", 6066);
        return Start::Stopped;
    }
    r.speed = DrillFeedSpeed(DrillParams);
    DrillPanel.DrillMoveSpeed = r.speed;
    return Start::Moved;
}

void EndLines(const DrillRun& r) {
    const std::string n = std::to_string(r.cycle);
    Log.AddComLog(" [MAIN] ;=== Konec DrillCycle " + n + " ===");
    Log.AddSysLog("Sys:DrillCycle" + n + " End", 0);
}

void CommonEnd(DrillRun& r) {
    // The stop was served by the move that saw it; the way up must run.
    MoveStopped = false;
    HaltRequest = false;
    if (!Rapid(r, ZAt(r, DrillParams.TraverseHeight))) Report(r, "move to safe Z", 6070);
    // A stop the link gave up on leaves the spindle's state unknown: the
    // cycle has not ended as asked, and no move of its own follows it.
    if (!SpindleControl(SpindleOff, 0) && r.watch.Failed()) Report(r, "spindle stop", 6066);
    ShowSpindle("OFF");
    if (DrillParams.EndAtRetract && !r.giveUps->GaveUp()) {
        MoveStopped = false;
        HaltRequest = false;
        // A halt is not tested here; a link that gave up on the move is: the
        // tool stands short of the end height, and the cycle has not ended
        // as asked.
        if (!Rapid(r, ZAt(r, DrillParams.RetractHeight)) && r.watch.Failed()) {
            r.onlyEndMove = !r.linkStop;
            Report(r, "move to end height", 6070);
        }
    }
    ScaleTarget.Z = r.target.Z;
    EndLines(r);
}

void SinglePass(DrillRun& r, bool retractAtFeed) {
    if (!AtFeed(r, ZAt(r, -DrillParams.FinalDepth))) {
        Report(r, "drilling", 6067);
        return;
    }
    if (!DwellAtDepth()) return;
    if (retractAtFeed && !AtFeed(r, ZAt(r, DrillParams.TraverseHeight))) Report(r, "retract from depth", 6068);
}

void Pecks(DrillRun& r, bool fullRetract) {
    const RDrillParam& p = DrillParams;
    const long double ad = Glob.VzdalenostPriblizeni;
    if (p.FirstDepth != 0) {
        if (!AtFeed(r, ZAt(r, -p.FirstDepth))) {
            Report(r, "drilling first depth", 6067);
            return;
        }
        if (!Rapid(r, ZAt(r, p.TraverseHeight)) || !Rapid(r, ZAt(r, -p.FirstDepth + ad))) {
            Report(r, "retract from first depth", 6068);
            return;
        }
    }
    int32_t n = 0;
    if (!DrillPeckCount(p, n) || n <= 0) return;
    const long double zf = r.zref - p.FinalDepth + r.corr;
    bool last = false;
    for (int32_t i = 1; i <= n; ++i) {
        if (MoveStopped) break;
        const long double depth = p.FirstDepth + static_cast<long double>(i) * p.DepthIncrement;
        long double z = r.zref - depth + r.corr;
        if (z <= zf) {
            z = zf;
            last = true;
        }
        if (!AtFeed(r, std::clamp(z, std::min<long double>(Glob.Limit[0][2], 0), 0.0L))) {
            Report(r, fullRetract ? "drilling" : "drilling depth" + OfN(i, n), fullRetract ? 6067 : 6069);
            break;
        }
        if (last) {
            DwellAtDepth();
            break;
        }
        if (fullRetract && !Rapid(r, ZAt(r, p.TraverseHeight))) {
            Report(r, "retract from depth" + OfN(i, n), 6068);
            break;
        }
        if (i < n && !Rapid(r, ZAt(r, -depth + ad))) {
            Report(r, (fullRetract ? "rapid to depth" : "retract from depth") + OfN(i, n), 6068);
            break;
        }
    }
}

// The hole a link failure left unfinished (or the end height it did not
// reach) is told once the tool is up and the spindle off: what the log
// names, the operator reads.
// An output a failure left on is told with it (it goes off at the next
// contact).
void TellUnfinished(const DrillRun& r) {
    const std::string leftOn = OwedOutputsToTell();
    const int first = r.onlyEndMove ? kMsgMoveNotMade : kMsgHoleNotFinished;
    ShowMsg(Msg(first) + "\r\n" + Msg(kMsgJobEndCommand) + " " + r.command + "\r\n" + r.cause +
                (leftOn.empty() ? std::string() : "\r\n" + leftOn),
            MkError, MbOk);
}

// False when a link failure left the hole unfinished (told).
bool RunCycle(int cycle) {
    // The cycle is the sequence that gave up: no move went out after it,
    // its axes were halted where they stood and read back, the spindle is
    // off and the hole told unfinished.
    const GiveUpScope giveUps;
    DrillRun r;
    r.giveUps = &giveUps;
    r.cycle = cycle;
    const long double saved = DrillPanel.DrillMoveSpeed;
    const ManualMoveScope messages;
    const HoldLinkStopReports hold;
    switch (CommonStart(r)) {
        case Start::SpindleFailed:
            EndLines(r);
            if (r.linkStop) TellUnfinished(r);
            return !r.linkStop;
        case Start::Stopped: break;
        case Start::Moved:
            if (cycle == 1 || cycle == 2) SinglePass(r, cycle == 2);
            else Pecks(r, cycle == 3);
            break;
    }
    CommonEnd(r);
    DrillPanel.DrillMoveSpeed = saved;
    if (r.linkStop) TellUnfinished(r);
    return !r.linkStop;
}

}  // namespace

RDrillParam DefaultDrillParams() {
    RDrillParam p;
    p.SpindleSpeed = Glob.DefaultRPM;
    p.RetractHeight = Glob.DefaultPrejezdNadUpin;
    p.TraverseHeight = Glob.DefaultPrejezdNadMat;
    p.Feed = Glob.DefaultPosuv;
    p.EndAtRetract = true;
    p.FeedPerSecond = true;
    return p;
}

long double DrillFeedSpeed(const RDrillParam& p) { return p.FeedPerSecond ? p.Feed : p.Feed * p.SpindleSpeed / 60; }

bool DrillPeckCount(const RDrillParam& p, int32_t& pecks) {
    pecks = 0;
    if (!(p.DepthIncrement > 0)) return false;
    const long double q = std::nearbyint((p.FinalDepth - p.FirstDepth) / p.DepthIncrement);
    if (!std::isfinite(q) || q + 1 > std::numeric_limits<int32_t>::max() || q + 1 < std::numeric_limits<int32_t>::min())
        return false;
    pecks = static_cast<int32_t>(q) + 1;
    return true;
}

void ReadRefPointLabels(AxisPos4& point, bool valid[4]) {
    for (int a = 0; a < 4; ++a) {
        long double v = 0;
        valid[a] = ParseNumber(Trim(RefDialogView.refLabels[static_cast<size_t>(a)]), v, a == 2 ? -1 : 1, false) == 1 &&
                   std::isfinite(v);
        if (valid[a]) AxisOf(point, a) = v;
    }
}

void DrillCycle1() { RunCycle(1); }
void DrillCycle2() { RunCycle(2); }
void DrillCycle3() { RunCycle(3); }
void DrillCycle4() { RunCycle(4); }

bool RunSelectedDrillCycle() {
    const int cycle = DrillParams.CycleType;
    if (cycle < 1 || cycle > 4) return false;
    if (RefusedWithoutLink("Drill cycle")) return false;
    AxisPos4 ref;
    bool valid[4] = {};
    ReadRefPointLabels(ref, valid);
    if (!valid[2]) {
        Log.AddSysLog("Err:Drill cycle refused (reference Z)", 6066);
        return false;
    }
    int32_t pecks = 0;
    if (cycle >= 3 && !DrillPeckCount(DrillParams, pecks)) {
        Log.AddSysLog("Err:Drill cycle refused (depth increment)", 6066);
        return false;
    }
    return RunCycle(cycle);
}

}  // namespace tolvex
