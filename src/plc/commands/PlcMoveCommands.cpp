#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "base/BitHelpers.h"
#include "base/Log.h"
#include "base/TextHelpers.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "machine/moves/AxesAtRest.h"
#include "machine/InputWords.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/moves/MoveLoop.h"
#include "machine/moves/MoveLoopAux.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"
#include "machine/moves/UnitSetup.h"
#include "plc/commands/PlcCommands.h"
#include "plc/PlcKeywords.h"
#include "plc/commands/PlcOperands.h"
#include "config/records/PlcRecord.h"
#include "plc/PlcRun.h"
#include "plc/PlcVariables.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

// A move of Ip1 that ends short is sent again this often before it fails.
constexpr int kMoveRepeats = 3;

// The routines and records of one interpolator.
struct MoveUnit {
    bool main;  // Ip1
    void (*readPosition)();
    AxisSteps4* lastRead;
    AxisSteps4* cur;
    AxisSteps4* dest;
    AxisPos4* posMm;
    AxisSteps4 (*mmToSteps)(const AxisPos4&);
    AxisPos4 (*stepsToMm)(const AxisSteps4&);
    bool (*speedMode)();
    uint8_t (*send)(const std::string&);
    void (*sendMove)(char);
    bool* intrPending;
    Axis4 TGlob::*stepsPerMm;
};

const MoveUnit kIp1{true,          ReadPositionIp1, &LastReadSteps,  &CurSteps,
                    &DestSteps,    &CurPosMm,       MmToStepsIp1,    StepsToMmIp1,
                    SetSpeedModeIp1, SendCommand,   SendMoveIp1,     &IntrPending,
                    &TGlob::StepsPerMmIp1};
const MoveUnit kIp2{false,         ReadPositionIp2, &LastReadStepsIp2, &CurStepsIp2,
                    &DestStepsIp2, &PosIp2Mm,       MmToStepsIp2,      StepsToMmIp2,
                    SetSpeedModeIp2, SendCommandIp2, SendMoveIp2,      &IntrPendingIp2,
                    &TGlob::StepsPerMmIp2};
const MoveUnit kIp3{false,         ReadPositionIp3, &LastReadStepsIp3, &CurStepsIp3,
                    &DestStepsIp3, &PosIp3Mm,       MmToStepsIp3,      StepsToMmIp3,
                    SetSpeedModeIp3, SendCommandIp3, SendMoveIp3,      &IntrPendingIp3,
                    &TGlob::StepsPerMmIp3};

const MoveUnit* UnitAt(char adr) {
    if (adr == Glob.IpAdr) return &kIp1;
    if (adr == Glob.Ip2Adr) return &kIp2;
    if (adr == Glob.Ip3Adr) return &kIp3;
    return nullptr;
}

int32_t SpeedValue(const MoveUnit& u, long double feed) {
    if (&u == &kIp1) return MoveSpeedIp1(*u.cur, *u.dest, true, feed);
    if (&u == &kIp2) return MoveSpeedIp2(*u.cur, *u.dest, feed);
    return MoveSpeedIp3(*u.cur, *u.dest, feed);
}

std::array<long double, 4> Axes(const AxisPos4& p) { return {p.X, p.Y, p.Z, p.A}; }

// The operator's feed-override steps are held back and the speed mode of
// the move is the plain one while a move of Ip1 runs. Both go back when the
// line ends, however it ends: a failure that an IF ERROR takes up never
// reaches the error exit that would put them back.
class HeldMoveFlags {
public:
    explicit HeldMoveFlags(TPlcRun& run) : run_(run) {
        run.savedFeedOverrideHold = FeedOverrideHold != 0;
        run.savedNoFourthAxisFeed = LoadedJob.JobWithoutRotaryFeed;
        run.moveStateSaved = true;
        FeedOverrideHold = 1;
        LoadedJob.JobWithoutRotaryFeed = 0;
    }
    ~HeldMoveFlags() {
        if (!run_.moveStateSaved) return;
        FeedOverrideHold = run_.savedFeedOverrideHold ? 1 : 0;
        LoadedJob.JobWithoutRotaryFeed = run_.savedNoFourthAxisFeed;
        run_.moveStateSaved = false;
    }
    HeldMoveFlags(const HeldMoveFlags&) = delete;
    HeldMoveFlags& operator=(const HeldMoveFlags&) = delete;

private:
    TPlcRun& run_;
};

// Every axis within one step and the PLC's tolerance of the target.
bool Arrived(const MoveUnit& u, const AxisPos4& target) {
    const TRPlc& p = RPlc;
    const std::array<long double, 4> tolerance = {p.PlcMoveTolX, p.PlcMoveTolY, p.PlcMoveTolZ, p.PlcMoveTolA};
    const std::array<long double, 4> at = Axes(*u.posMm), want = Axes(target);
    const Axis4& steps = Glob.*u.stepsPerMm;
    for (size_t a = 0; a < 4; ++a) {
        const long double step = steps[a] > 0 ? 1 / steps[a] : 0;
        if (std::fabs(at[a] - want[a]) > step + tolerance[a]) return false;
    }
    return true;
}

// Set-up, speed and the move's two blocks (the second waits until the unit
// has run the first), then the buffer deleted as the command asks.
// `stopped` tells a move that a halt or an interrupt ended.
bool SendMove(const MoveUnit& u, int32_t v, const TPlcRun& run, bool relative, bool& stopped) {
    const std::string adr(1, RPlc.Adr);
    u.speedMode();
    if (!*u.intrPending && u.send(adr + "D") != 0) return PlcFail(run.keyword + " init");
    if (u.send(adr + "V" + std::to_string(v)) != 0) return PlcFail(run.keyword + " Speed");
    const bool intrBefore = *u.intrPending;
    const bool stoppedBefore = MoveStopped;
    MoveStopped = false;
    // What the window starts while the blocks run (a queued button action,
    // a panel) must see a move running and start none of its own.
    const bool runningBefore = MoveRunning;
    MoveRunning = true;
    u.sendMove('L');
    u.sendMove('L');
    MoveRunning = runningBefore;
    stopped = MoveStopped || *u.intrPending || Halted;
    MoveStopped = stoppedBefore || MoveStopped;
    const bool clear = relative ? !*u.intrPending : !intrBefore && *u.intrPending;
    if (clear && u.send(adr + "D") != 0) return PlcFail(run.keyword + " init");
    return true;
}

std::string TrueFalse(bool b) {
    std::string text;
    BoolToText(b, text);
    return text;
}

std::string BitList(uint16_t word) {
    uint8_t bits[16] = {};
    WordToBits(word, bits);
    std::string text;
    for (uint8_t b : bits) text += std::to_string(b) + ",";
    return text;
}

// What the system log gets when a move of Ip1 ended away from its target.
void LogMissedTarget(const AxisPos4& target) {
    const std::string ip(1, Glob.IpAdr);
    const std::array<long double, 4> at = Axes(CurPosMm), want = Axes(target);
    Log.AddSysLog("Err:MoveAbs HALT,Run=" + TrueFalse(MoveRunning) + " INTA=" + TrueFalse(IntrPending) +
                  " Halt=" + TrueFalse(HaltRequest) + " Halted=" + TrueFalse(MoveStopped));
    Log.AddSysLog("Err:pos. diff. X=" + PlcFullFloat(at[0] - want[0]) + " Y=" + PlcFullFloat(at[1] - want[1]) +
                  " Z=" + PlcFullFloat(at[2] - want[2]) + " A=" + PlcFullFloat(at[3] - want[3]));
    Log.AddSysLog("Err:Inp: " + BitList(ReadInputsIp1()));
    Log.AddSysLog("Err:Pol: " + BitList(Glob.InputLevelMaskIp1));
    Log.AddSysLog("Err:Int: " + BitList(Glob.IntrEnableMaskIp1));
    const uint16_t intr = Glob.IntrEnableMaskIp1, level = Glob.InputLevelMaskIp1;
    const uint8_t cfg[4] = {static_cast<uint8_t>(intr & 0xFF), static_cast<uint8_t>(intr >> 8),
                            static_cast<uint8_t>(level & 0xFF), static_cast<uint8_t>(level >> 8)};
    for (int k = 0; k < 4; ++k) Log.AddSysLog("Err:CFG Status" + std::to_string(k) + "=" + ByteToHex(cfg[k]));
    for (int k : {0, 1, 2, 3, 4, 6}) {
        SendCommand(ip + "SR" + std::to_string(k));
        Log.AddSysLog("Err:YKC Status" + std::to_string(k) + "=" + LastAnswer);
    }
}

// The unit's position from a fresh read, as the next move starts there.
bool ReadStart(const MoveUnit& u) {
    Halted = false;
    u.readPosition();
    if (Halted) return false;
    *u.cur = *u.lastRead;
    return true;
}

std::string MoveReport(const AxisPos4& target) {
    return "Xabs=" + PlcFullFloat(target.X) + " Yabs=" + PlcFullFloat(target.Y) + " Zabs=" + PlcFullFloat(target.Z) +
           " Aabs=" + PlcFullFloat(target.A) + " F" + PlcFullFloat(RPlc.Speed);
}

// MOVEABS moves Ip1, Ip2 or Ip3 to the coordinates given (the other axes
// stay). MOVEREL goes to the same absolute target, on Ip1 only: PLC files
// written for the system rely on that; it differs in the buffer clearing and
// in sending the move once. Both at Speed, and both fail with Error set when
// the unit does not end at the target, so that an IF ERROR on the next line
// can take it up.
bool Move(TPlcRun& run) {
    TRPlc& p = RPlc;
    const std::string& kw = run.keyword;
    const bool relative = kw == "MOVEREL";
    if (p.Adr == 'N') return PlcFail(kw + " adr not set");
    if (p.Speed == 0) return PlcFail(kw + " speed not set");
    if (p.Adr == Glob.IpAdr) run.ip1Moved = true;
    const MoveUnit* unit = UnitAt(p.Adr);
    if (relative && p.Adr != Glob.IpAdr) return PlcFail(kw + " only for IpAdr");
    if (!unit) return PlcFail(kw + " only for Ip units");
    const MoveUnit& u = *unit;

    // Moving from a position that could not be read would send wrong deltas.
    if (!ReadStart(u)) return PlcFail(kw + " COM error");
    AxisPos4 words;
    std::array<bool, 4> given{};
    if (!ParsePlcAxes(run.argument, words, run, &given))
        return PlcFail(p.ErrorText.empty() ? kw + " no Coords" : p.ErrorText);
    AxisPos4 target = *u.posMm;
    long double* axes[] = {&target.X, &target.Y, &target.Z, &target.A};
    const std::array<long double, 4> values = Axes(words);
    for (size_t a = 0; a < 4; ++a)
        if (given[a]) *axes[a] = values[a];

    std::optional<HeldMoveFlags> held;
    if (u.main) held.emplace(run);
    *u.dest = u.mmToSteps(target);
    const int32_t v = SpeedValue(u, p.Speed);
    if (p.TestMode) {
        PlcCmdResult(true, MoveReport(target), run);
        return true;
    }

    PlcTrace(run.line);
    for (int sent = 0;; ++sent) {
        bool stopped = false;
        if (!SendMove(u, v, run, relative, stopped)) return false;
        // A stopped unit may still coast along its stop ramp: a position
        // read on the way would be short of where the axes come to stand.
        if (stopped && !Halted && !WaitAxesAtRest(std::string(1, p.Adr), u.send)) return PlcFail(kw + " COM error");
        u.readPosition();
        if (Arrived(u, relative ? u.stepsToMm(*u.dest) : target)) return true;
        const bool repeats = u.main && !relative;
        if (repeats) LogMissedTarget(target);
        // A halt or an interrupt ended the move on purpose: it is not sent again.
        if (!repeats || stopped || sent == kMoveRepeats) {
            p.Error = 1;
            return PlcFail(kw + " position not reached");
        }
        Log.AddSysLog("Err:Try again");
        SendCommand(std::string(1, p.Adr) + "D");
        InitInterruptMasksIp1();
        if (!ReadStart(u)) return PlcFail(kw + " COM error");
        DestSteps = MmToStepsIp1(target);
    }
}

}  // namespace

void RegisterPlcMoveCommands() {
    RegisterPlcCommand("MOVEABS", Move);
    RegisterPlcCommand("MOVEREL", Move);
}

}  // namespace tolvex
