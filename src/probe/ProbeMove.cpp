#include "probe/ProbeMove.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/runstate/ProbeRunState.h"
#include "comm/link/ComResult.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkMessages.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SmallDialogs.h"
#include "job/geometry/Geometry4.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/InputWords.h"
#include "machine/MonitorHooks.h"
#include "machine/sequences/GiveUpReadBack.h"
#include "machine/monitors/PositionMonitor.h"
#include "machine/BusyResend.h"
#include "machine/moves/MoveLoop.h"
#include "machine/moves/Overrides.h"
#include "machine/moves/PositionReadback.h"
#include "machine/moves/UnitSetup.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "probe/ProbeSound.h"
#include "stats/StatsRecord.h"
#include "base/runstate/Diagnostics.h"

namespace tolvex {
namespace {

constexpr uint8_t kProbeBit = 0x80;     // input 15 in the high byte
constexpr uint8_t kReceiverBit = 0x40;  // input 14: the wireless probe's receiver
constexpr long double kMinBackOff = 0.3L;
constexpr int kRecheckMs = 100;
constexpr int kReceiverPollMs = 5;

std::string Hex2(int value) {
    static const char kHex[] = "0123456789ABCDEF";
    return {kHex[(value >> 4) & 15], kHex[value & 15]};
}

// Every command of the probing move meets the busy rule: asked again while
// the unit answers busy, the window alive so that the operator's stop is
// seen. The probe's own interrupt is pending from the contact on, and the
// move serves it itself: it ends no wait.
uint8_t Send(char unit, const std::string& command) {
    return SendUntilTaken(SendCommand, std::string(1, unit) + command, {nullptr, true, false, true});
}
bool ToIp(const std::string& command) { return Send(Glob.IpAdr, command) == 0; }

uint8_t LevelHigh() { return static_cast<uint8_t>(Glob.InputLevelMaskIp1 >> 8); }

// An input of the high byte at its configured active level.
bool ActiveIn(uint8_t high, uint8_t bit) { return ((high ^ LevelHigh()) & bit) == 0; }

bool HasXY(const AxisPos4& v) { return v.X != 0 || v.Y != 0; }

long double Accel() { return Glob.AkceleraceG0[0]; }

int64_t Round(long double v) { return static_cast<int64_t>(std::nearbyint(v)); }

class ProbingMove {
public:
    ProbingMove(const AxisPos4& vector, AxisPos4& touch, long double returnDistance, long double approachSpeed,
                long double measureSpeed)
        : v_(vector), out_(touch), r_(returnDistance), approach_(approachSpeed), measure_(measureSpeed) {}

    bool Run() {
        Log.AddComLog(" [MAIN] ;=== Zacatek sonda ===");
        Log.AddSysLog("Sys:Probing Start");
        out_ = start_ = CurPosMm;
        angle_ = VectorAngleXY(AxisPos4{}, v_);
        MessageDialogOpen = 0;
        MoveStopped = false;
        w_ = std::sqrt(std::max<long double>(0, 2 * Accel() * approach_));

        const Outcome o = Probe();
        if (o == Outcome::ReceiverOff) {
            // Nothing moved and no mask changed; the operator's feed override
            // must not stay at the 100 % of the probing.
            FeedOverrideBack();
            return false;
        }
        End(o);
        return measured_;
    }

private:
    enum class Outcome { Done, NoResult, Error, ReceiverOff };

    Outcome Probe() {
        if (const auto o = Prepare()) return *o;
        if (const auto o = Approach()) return *o;
        if (const auto o = Measure()) return *o;
        return Retract();
    }

    // The preparation: the feed override, PLC event 102, the probe free and
    // (wireless) seen by its receiver; nothing has moved yet.
    std::optional<Outcome> Prepare() {
        ReadPositionIp1();
        if (Halted) return Outcome::Error;
        ToIp("D");
        if (!BookUnitFeedOverride(1, ToIp("XM100"))) return Outcome::Error;
        if (!RunPlcEvent(102) && RPlc.Use) return Outcome::Error;
        CurSteps = LastReadSteps;
        ProbeRun.ProbeContact = 0;
        if (PmonActive) {
            // The approach's target is not known yet: the correction holds
            // the probe where it stands.
            ScaleTarget = CurPosMm;
            ScaleCorrection();
            if (Halted) return Outcome::Error;
        }
        LastBValue = 100;
        if (const auto o = Take(Glob.IpAdr, "B100")) return *o;
        if (const auto o = Take(Glob.IpAdr, "VK")) return *o;
        uint8_t high = 0;
        if (const auto o = ReadHigh("I2", high)) return *o;
        if (ActiveIn(high, kProbeBit)) {
            Log.AddSysLog("Err:Probe not Ready", 6106);
            ShowMsg(Msg(182), MkError, MbOk);
            return Outcome::NoResult;
        }
        if (HaltRequest) Log.AddSysLog("Err:Probe prepare HALTed", 6032);
        if (Glob.ProbeWireless) {
            if (const auto o = ReadHigh("I2", high)) return *o;
            if (ActiveIn(high, kReceiverBit)) {
                WaitForReceiver();
                return Outcome::ReceiverOff;
            }
        }
        return std::nullopt;
    }

    // The probe is off or out of range. The window stays until the
    // receiver sees it or the operator cancels; the probing is not resumed.
    void WaitForReceiver() {
        MessageWindowSetup w;
        w.caption = Msg(160);
        w.height = 158;
        w.memo = {Msg(169), Msg(170)};
        w.progressVisible = false;
        w.okVisible = true;
        OpenMessageWindow(w);
        MessageDialogOpen = 1;
        for (;;) {
            DelayWithMessages(kReceiverPollMs);
            if (!MessageDialogOpen) return;
            uint8_t high = 0;
            // A unit that cannot be read cannot tell either: the window goes.
            if (ReadHigh("I2", high) || !ActiveIn(high, kReceiverBit)) break;
        }
        CloseMessageWindow();
        MessageDialogOpen = 0;
    }

    // The approach until the probe's interrupt; a contact is counted.
    std::optional<Outcome> Approach() {
        const uint8_t bits = Glob.ProbeWireless ? (kProbeBit | kReceiverBit) : kProbeBit;
        ReadPositionIp1();
        if (Halted) return Outcome::Error;
        CurSteps = LastReadSteps;
        InitInterruptMasksIp1();
        masksChanged_ = true;
        // The approach never starts before the probe's input can stop it.
        if (const auto o = Take(Glob.IpAdr, "D")) return *o;
        // Inputs 15 and 14 interrupt at their configured active level.
        if (const auto o = Take(Glob.CntAdr, "SW3," + Hex2(LevelHigh()))) return *o;
        if (const auto o = Take(Glob.CntAdr, "SW1," + Hex2(bits))) return *o;
        if (const auto o = Speed(approach_, ProbePhase::Approach)) return *o;
        const AxisPos4 target = ClampToTravel(AddPoints(CurPosMm, v_));
        DestSteps = MmToStepsIp1(target);
        if (DebugMode) {
            Log.AddSysLog("Sys:Probe vektor X:" + FormatFixed3(v_.X) + " Y:" + FormatFixed3(v_.Y) +
                          " Z:" + FormatFixed3(v_.Z));
            Log.AddSysLog("Sys:Probe  EndPt X:" + FormatFixed3(target.X) + " Y:" + FormatFixed3(target.Y) +
                          " Z:" + FormatFixed3(target.Z));
            Log.AddSysLog("Sys:Probe NewAbs X:" + std::to_string(DestSteps.X) + " Y:" + std::to_string(DestSteps.Y) +
                          " Z:" + std::to_string(DestSteps.Z));
        }
        moved_ = true;
        if (!MovePairToEndIp1()) return Outcome::Error;
        uint8_t cause = 0;
        if (const auto o = ReadHigh("SR5", cause)) return *o;
        if ((cause & kReceiverBit) && Glob.ProbeWireless) {
            Log.AddSysLog("Err:Probe Out of reciever range", 6107);
            ShowMsg(Msg(161), MkError, MbOk);
            return Outcome::NoResult;
        }
        if (!IntrPending) {
            if (!InputActive()) return Outcome::NoResult;
        }
        if (!(cause & kProbeBit)) return Outcome::NoResult;
        // The cause register keeps the last input's cause, and the move loop
        // marks every interrupt as a stopped move: only the probe's input,
        // read again after a moment, tells its contact from the operator's
        // halt, whose stop (MoveStopped) is left for the caller.
        if (!InputActive()) {
            DelayWithMessages(kRecheckMs);
            if (!InputActive()) {
                Log.AddSysLog("Err:Probe search HALTed", 6033);
                return Outcome::NoResult;
            }
        }
        MoveStopped = false;
        Log.AddSysLog("Sys:Probe found");
        ++Rstatistic.ProbeTouches;
        ProbeRun.ProbeContact = 1;
        PlayProbeSound();
        return std::nullopt;
    }

    // The slow back-off until the probe releases: the release point.
    std::optional<Outcome> Measure() {
        const uint8_t bits = Glob.ProbeWireless ? (kProbeBit | kReceiverBit) : kProbeBit;
        if (const auto o = Take(Glob.IpAdr, "D")) return *o;
        // The contact's interrupt stops the axes over their ramp: the back-off
        // starts where they came to rest.
        if (!WaitStandstillIp1()) return Outcome::Error;
        ReadPositionIp1();
        if (Halted) return Outcome::Error;
        CurSteps = LastReadSteps;
        InitInterruptMasksIp1();
        // Input 15 now interrupts when it leaves its active level: without
        // it the back-off would run its whole length, into what lies behind.
        if (const auto o = Take(Glob.CntAdr, "SW3," + Hex2(LevelHigh() ^ kProbeBit))) return *o;
        if (const auto o = Take(Glob.CntAdr, "SW1," + Hex2(bits))) return *o;
        if (const auto o = Speed(measure_, ProbePhase::Measure)) return *o;
        const AxisPos4 t = ProbeBackOff(v_);
        DestSteps = MmToStepsIp1(ClampToTravel({CurPosMm.X - t.X, CurPosMm.Y - t.Y, CurPosMm.Z - t.Z, CurPosMm.A - t.A}));
        if (!MovePairToEndIp1()) return Outcome::Error;
        uint8_t cause = 0;
        if (const auto o = ReadHigh("SR5", cause)) return *o;
        if ((cause & kReceiverBit) && Glob.ProbeWireless) ShowMsg(Msg(161), MkError, MbOk);
        if (!IntrPending && InputActive()) {
            ShowMsg(Msg(182) + "\r\n" + Msg(183), MkError, MbOk);
            return Outcome::Error;
        }
        if (IntrPending && (cause & kProbeBit)) {
            // As in the approach: a probe still in contact was stopped by a
            // halt, not by its release (the cause may be the contact's).
            if (InputActive()) {
                Log.AddSysLog("Err:Probe mea HALTed", 6034);
                return Outcome::NoResult;
            }
            MoveStopped = false;
            if (const auto o = Take(Glob.IpAdr, "D")) return *o;
            if (!WaitStandstillIp1()) return Outcome::Error;
            ReadPositionIp1();
            if (Halted) return Outcome::Error;
            CurSteps = LastReadSteps;
            out_ = CurPosMm;
            measured_ = true;
        }
        return std::nullopt;
    }

    // The retract by the return distance, the probe no longer interrupting.
    Outcome Retract() {
        Log.AddSysLog("Sys:Probe return");
        InitInterruptMasksIp1();
        if (const auto o = Take(Glob.IpAdr, "D")) return *o;
        // A probe input left interrupting would stop the retract at once.
        if (const auto o = Take(Glob.CntAdr, "SW1," + Hex2((Glob.IntrEnableMaskIp1 >> 8) & 0x3F))) return *o;
        const long double vmax = HasXY(v_) ? Glob.ProbeVMaxXY : Glob.ProbeVMaxZ;
        if (const auto o = Speed(std::min(vmax, w_), ProbePhase::Retract)) return *o;
        if (!WaitStandstillIp1()) return Outcome::Error;
        ReadPositionIp1();
        if (Halted) return Outcome::Error;
        CurSteps = LastReadSteps;
        const Axis4& k = Glob.StepsPerMmIp1;
        const AxisSteps4 previous = DestSteps;
        DestSteps = CurSteps;
        DestSteps.A = previous.A;
        if (HasXY(v_)) {
            DestSteps.X = CurSteps.X - Round(r_ * std::cos(angle_) * k[0]);
            DestSteps.Y = CurSteps.Y - Round(r_ * std::sin(angle_) * k[1]);
        } else {
            DestSteps.Z = CurSteps.Z + Round(r_ * k[2]);
        }
        const Axis4& lim = Glob.Limit[0];
        const auto top = [&](int a) { return static_cast<int64_t>(lim[static_cast<size_t>(a)] * k[static_cast<size_t>(a)]); };
        DestSteps.X = std::clamp<int64_t>(DestSteps.X, 0, std::max<int64_t>(0, top(0)));
        DestSteps.Y = std::clamp<int64_t>(DestSteps.Y, 0, std::max<int64_t>(0, top(1)));
        DestSteps.Z = std::clamp<int64_t>(DestSteps.Z, std::min<int64_t>(0, top(2)), 0);
        if (!MovePairToEndIp1()) return Outcome::Error;
        ToIp("D");
        return Outcome::Done;
    }

    // Every way out but the receiver's warning.
    void End(Outcome o) {
        if (o == Outcome::Error) {
            if (MessageDialogOpen) CloseMessageWindow();
            MessageDialogOpen = 0;
            Log.AddComLog(" [MAIN] ;=== Error sonda ===");
            // A wait the link gave up on leaves the axes running towards a
            // target beyond the surface; the masks below take the probe's
            // input out, and nothing would stop them there. Where the block
            // left the probe is the unit's to tell: the program's position
            // follows it, or is unknown.
            if (moved_) StopAndFollowUnitIp1("Probe");
        }
        ProbeRun.ProbeContact = 0;
        if (measured_ && o == Outcome::Done) {
            Log.AddSysLog("Sys:Probe OK");
            RunPlcEvent(108);
        } else {
            // A failure after the measurement (the retract's link) is no touch.
            measured_ = false;
            out_ = start_;
        }
        // An error or a halt can leave the probe's masks behind.
        if (masksChanged_) InitInterruptMasksIp1();
        FeedOverrideBack();
        Log.AddComLog(" [MAIN] ;=== Konec sonda ===");
        Log.AddSysLog("Sys:Probing End");
        // The end's own commands clear the flag as every send does; the
        // caller must still learn that the move failed, not that it met
        // nothing.
        if (o == Outcome::Error) Halted = true;
    }

    void FeedOverrideBack() {
        BookUnitFeedOverride(FeedOverride, ToIp("XM" + std::to_string(Round(FeedOverride * 100))));
        ReadPositionIp1();
    }

    // The speed value of a phase, and "B" with the highest value.
    std::optional<Outcome> Speed(long double speed, ProbePhase phase) {
        const int64_t n = ProbeSpeedValue(v_, speed, phase, w_);
        if (const auto o = Take(Glob.IpAdr, "V" + std::to_string(n))) return o;
        LastSpeedValue = static_cast<int32_t>(n);
        if (const auto o = Take(Glob.IpAdr, "B" + std::to_string(Glob.MaxSpeedValue))) return o;
        LastBValue = Glob.MaxSpeedValue;
        return std::nullopt;
    }

    // A set-up the move cannot go on without, under the busy rule. What the
    // unit did not take ends the move: the operator's halt that came while
    // it answered busy as a stop (MoveStopped, for the caller), a failure of
    // the link as an error it has told, a unit that stayed busy as an error
    // told here.
    std::optional<Outcome> Take(char unit, const std::string& command) {
        const uint8_t r = Send(unit, command);
        if (r == 0) return std::nullopt;
        const std::string line = std::string(1, unit) + command;
        if (r == ComBusy && HaltRequest) {
            Log.AddSysLog("Err:Probe prepare HALTed", 6032);
            MoveStopped = true;
            return Outcome::NoResult;
        }
        if (r == ComBusy) {
            NoteLinkFailure(line, ComBusy, unit, Glob.ComPort, Glob.Baud);
            Log.AddSysLog("Err:Probe set-up not taken; command " + line + ": " + LinkFailureText(), 0);
            ShowMsg(Msg(kMsgJobEndCommand) + " " + line + "\r\n" + LinkFailureText(), MkError, MbOk);
        }
        Halted = true;
        return Outcome::Error;
    }

    // Input 15 at its active level in Ip1's inputs as read now.
    bool InputActive() {
        const uint16_t inputs = ReadInputsIp1();
        return ((inputs ^ Glob.InputLevelMaskIp1) & 0x8000) == 0;
    }

    // "I2" or "SR5" of the counter unit: the byte after the answer's first
    // two characters. An unreadable answer halts; nothing when read.
    std::optional<Outcome> ReadHigh(const std::string& command, uint8_t& value) {
        if (const auto o = Take(Glob.CntAdr, command)) return o;
        const std::string hex = LastAnswer.size() > 2 ? LastAnswer.substr(2) : std::string();
        char* end = nullptr;
        const unsigned long v = std::strtoul(hex.c_str(), &end, 16);
        if (hex.empty() || *end != '\0') {
            Halted = true;
            return Outcome::Error;
        }
        value = static_cast<uint8_t>(v & 0xFF);
        return std::nullopt;
    }

    const AxisPos4 v_;
    AxisPos4& out_;
    const long double r_;
    const long double approach_;
    const long double measure_;
    long double w_ = 0;
    long double angle_ = 0;
    bool measured_ = false;
    bool masksChanged_ = false;
    bool moved_ = false;  // a block of the approach may have reached the unit
    AxisPos4 start_;
};

}  // namespace

int64_t ProbeSpeedValue(const AxisPos4& vector, long double speed, ProbePhase phase, long double w) {
    const TGlob& g = Glob;
    const Axis4& k = g.StepsPerMmIp1;
    long double value = 0;
    if (HasXY(vector)) {
        const long double d = std::min({speed, g.ProbeVMaxXY, w});
        // The signed comparison: a −X touch counts in Y's steps.
        value = d * (vector.Y >= vector.X ? k[1] : k[0]);
    } else {
        long double d = std::min({speed, g.ProbeVMaxZ, w});
        if (phase != ProbePhase::Measure && vector.Z != 0) d = g.ProbeVMaxZ;
        value = d * k[2];
    }
    int64_t n = std::clamp<int64_t>(Round(value), g.MinSpeedValue, std::max(g.MinSpeedValue, g.MaxSpeedValue));
    if (phase == ProbePhase::Retract) n = std::min(n, Round(g.AxisMaxSpeedIp1[2] * k[2]));
    return n;
}

AxisPos4 ProbeBackOff(const AxisPos4& vector) {
    const auto widen = [](long double c) {
        if (c != 0 && std::fabs(c) < kMinBackOff) return c < 0 ? -kMinBackOff : kMinBackOff;
        return c;
    };
    return {widen(vector.X), widen(vector.Y), widen(vector.Z), vector.A};
}

AxisPos4 ClampToTravel(const AxisPos4& target) {
    const Axis4& lim = Glob.Limit[0];
    AxisPos4 t = target;
    t.X = std::clamp<long double>(t.X, 0, std::max<long double>(0, lim[0]));
    t.Y = std::clamp<long double>(t.Y, 0, std::max<long double>(0, lim[1]));
    t.Z = std::clamp<long double>(t.Z, std::min<long double>(0, lim[2]), 0);
    return t;
}

bool ProbeUntilTouch(const AxisPos4& vector, AxisPos4& touch, long double returnDistance, long double approachSpeed,
                     long double measureSpeed) {
    return ProbingMove(vector, touch, returnDistance, approachSpeed, measureSpeed).Run();
}

}  // namespace tolvex
