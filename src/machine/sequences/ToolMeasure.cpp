/*
 * Measures a tool's length on a sensor: Z is lowered until the sensor's input interrupts the move,
 * then raised slowly until the input opens, and that height less the sensor's thickness is the
 * result. Run frames one measurement: it sets the unit's feed to 100 %, hands over to Measure,
 * which repeats Touch through Touches, then reports and deals with the feed override on every way
 * out. The steps share the globals Halted, IntrPending, CurSteps and DestSteps, so interrupt
 * masks, "D" and speed must be set before each move. MeasureToolCorrection wraps a measurement on
 * the fixed sensor in an "MU" ... "MD" sequence and lifts Z to 0 afterwards.
 */
#include "machine/sequences/ToolMeasure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/Operator.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "comm/units/DeviceDetect.h"
#include "comm/units/UnitRegisters.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SmallDialogs.h"
#include "base/MsgTable.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/ProgramState.h"
#include "machine/MonitorHooks.h"
#include "machine/monitors/PositionMonitor.h"
#include "machine/sequences/SequenceServices.h"
#include "machine/moves/MoveLoop.h"
#include "machine/moves/Overrides.h"
#include "machine/moves/PointMoves.h"
#include "machine/moves/PositionReadback.h"
#include "machine/moves/UnitSetup.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "stats/StateTags.h"
#include "stats/StatsRecord.h"
#include "tools/SpindleTool.h"

namespace tolvex {
namespace {

// Used on a byte holding inputs 8..15, so bit 15 becomes 15 - 8 = 7, which is 0x80.
constexpr uint8_t kSensorBit = 0x80;  // bit 15 of Ip1's inputs
constexpr uint8_t kButtonBit = 0x40;  // bit 14
constexpr const char* kCrLf = "\r\n";

// The PLC events of a measurement: start, success, failure, end.
struct SensorKind {
    int number;  // 1 movable, 2 fixed
    int start, done, fail, end;
    void (*setState)();
    void (*clearState)();
};
// The numbers follow the field order, so a success on the movable sensor raises 102, 103 and 105,
// a failure 102, 104 and 105.
constexpr SensorKind kMovable{1, 102, 103, 104, 105, SetStateMeasureMovableSensor, ClearStateMeasureMovableSensor};
constexpr SensorKind kFixed{2, 106, 107, 108, 109, SetStateMeasureFixedSensor, ClearStateMeasureFixedSensor};

// Only the low 8 bits count and a leading zero is kept: 0x05 gives "05".
std::string Hex2(int value) {
    static const char kHex[] = "0123456789ABCDEF";
    return {kHex[(value >> 4) & 15], kHex[value & 15]};
}

// 4 decimals, no padding.
std::string Fixed4(long double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4Lf", v);
    return buf;
}

bool ToIp(const std::string& command) { return SendCommand(std::string(1, Glob.IpAdr) + command) == 0; }
bool ToCnt(const std::string& command) { return SendCommand(std::string(1, Glob.CntAdr) + command) == 0; }

uint8_t HighByte(uint16_t word) { return static_cast<uint8_t>(word >> 8); }

// Serves one measurement; sensor and result are held by reference and must outlive Run.
class Measurement {
public:
    Measurement(const TRSens& sensor, AxisPos4& result, bool show)
        : s_(sensor), result_(result), show_(show), count_(std::max<int>(1, sensor.MeaCnt)) {}

    bool Run() {
        // Only Z is replaced later, so the other axes of the result stay those of the sensor's
        // start point.
        result_ = s_.Start;
        CloseWaitWindow();
        values_.assign(static_cast<size_t>(count_), std::nullopt);
        ReadPositionIp1();
        bool ok = false;
        if (!Halted && BookUnitFeedOverride(1, ToIp("XM100"))) {
            // The kind is told by address, not by content: the caller must pass the element of
            // Glob.RSens itself, as a copy of the movable sensor would be taken for the fixed one.
            kind_ = &s_ == &Glob.RSens[SensMovable] ? &kMovable : &kFixed;
            ok = Measure();
        }
        CloseWaitWindow();
        Report(ok);
        FeedOverrideBack();
        return ok;
    }

private:
    // Needs kind_, so it may be called only once Run has chosen the kind.
    std::string K() const { return std::to_string(kind_->number); }

    // Steps 4 to 22: false for every failure; the return move is made where
    // the measurement says so.
    bool Measure() {
        if (kind_ == &kMovable) ++Rstatistic.Sens1Start;
        else ++Rstatistic.Sens2Start;
        kind_->setState();
        // A failed start event ends the measurement only when PLC errors are configured to stop
        // the machine.
        if (!RunPlcEvent(kind_->start) && RPlc.PlcErrStopMach) return false;
        if (!MoveToMeasurePoint(s_)) return false;
        // Kept in steps for ReturnToMeasurePoint, which brings Z back to exactly this height.
        measureZ_ = CurSteps.Z;
        if (PmonActive) {
            ScaleTarget = CurPosMm;
            ScaleCorrection();
            if (Halted) return false;
        }
        FeedOverride = 1;
        if (!ToIp("B100")) return false;
        uint8_t inputs = 0;
        if (!ReadByte("I2", inputs)) return false;
        // The search ends when this input turns to 1. One that reads 1 before Z has moved could
        // not show a contact, so no search is begun.
        if (inputs & kSensorBit) {
            Log.AddSysLog("Err:Sens" + K() + " stuck or not connected", 6102);
            ShowMsg(Msg(46), MkError, MbOk);
            return false;
        }
        return Touches();
    }

    // Again repeats the same touch, Return fails after driving Z back to the measuring point, End
    // fails without that move, Done goes on to the next touch.
    enum class Next { Again, Return, End, Done };

    bool Touches() {
        // The index advances only on Done, so a touch broken off by the button is repeated and
        // leaves no gap in values_.
        for (int i = 0; i < count_;) {
            const Next n = Touch(i);
            if (n == Next::Again) continue;
            if (n == Next::Return) return ReturnToMeasurePoint(false);
            if (n == Next::End) return false;
            ++i;
        }
        if (!InitInterruptMasksIp1() || !ToIp("D")) return false;
        // A single touch has already put its height into the result; only several need comparing
        // and averaging.
        if (count_ > 1 && !Spread()) return false;
        DelayWithMessages(100);
        if (AccessoryDetectFeature) {
            TRSens& sens = Glob.RSens[kind_ == &kMovable ? SensMovable : SensFixed];
            // Counts measurements, not touches, and does so before the return move, so one whose
            // return fails is counted too.
            ++sens.SensMeaCount;
            WriteRegister24(kind_ == &kMovable ? 9 : 25, sens.SensMeaCount);
        }
        return ReturnToMeasurePoint(true);
    }

    // One touch, steps 8 to 16.
    Next Touch(int i) {
        // A window closed by the operator still gets the return move; with Halted set none is
        // tried.
        if (!WaitForButton()) return Halted ? Next::End : Next::Return;
        // Search: both inputs interrupt when they read 1.
        if (!ReadCurrentZ() || !InitInterruptMasksIp1() || !ToIp("D")) return Next::End;
        // OR with 0xC0 sets the level of both inputs to 1 and keeps the other six: a high byte of
        // 0x05 is sent as "SW3,C5".
        if (!ToCnt("SW3," + Hex2(HighByte(Glob.InputLevelMaskIp1) | 0xC0)) || !EnableBits(bits_)) return Next::End;
        const long double a = Glob.Akcelerace[0];
        // From v² = 2as, the highest speed that can be braked within 0.4 mm. With a = 500 that is
        // 20 mm/s, so a Vsens of 30 is cut to 20.
        if (!Speed(std::min(s_.Vsens, std::sqrt(std::max<long double>(0, 2 * a * 0.4L))))) return Next::End;
        // Must not be above 0, or the clamps below have no valid range. With -200, a MeaLim of 15
        // searches down to -185, and one of -5 is held at -200.
        const long double limitZ = Glob.Limit[0][2];
        // The search never goes beyond the Z travel, whatever the sensor's margin says.
        const long double searchZ = std::clamp(limitZ + s_.MeaLim, limitZ, 0.0L);
        if (!ZMove(ZSteps(searchZ))) return Next::End;
        uint8_t cause = 0;
        if (!ReadByte("SR5", cause)) return Next::End;
        // The button is looked at before the sensor, so a press restarts the touch even if contact
        // was made as well.
        if (cause & kButtonBit) return Next::Again;
        // No interrupt means that Z reached the search limit without finding the sensor.
        if (!IntrPending || !(cause & kSensorBit)) return Next::Return;

        // Contact.
        if (!ToIp("D") || !ReadAtRest()) return Next::End;
        DelayWithMessages(100);
        // The height at contact is only logged; the result is taken from the release below.
        Log.AddSysLog("Sys:Mea" + K() + " found " + std::to_string(i + 1) + "/" + std::to_string(s_.MeaCnt) + " (" +
                      Fixed4(CurPosMm.Z - s_.Thick) + ")");

        // Release: the sensor now interrupts when it opens, the button still when pressed.
        if (!InitInterruptMasksIp1()) return Next::End;
        // The sensor's level bit is cleared and the button's set: a high byte of 0xC5 is sent as
        // "SW3,45".
        if (!ToCnt("SW3," + Hex2((HighByte(Glob.InputLevelMaskIp1) & 0x7F) | 0x40)) || !EnableBits(bits_))
            return Next::End;
        if (!Speed(1.0L)) return Next::End;
        if (!ZMove(ZSteps(std::clamp(s_.Start.Z, limitZ, 0.0L)))) return Next::End;
        if (!ReadByte("SR5", cause)) return Next::End;
        if (cause & kButtonBit) return Next::Again;
        // Z has risen to the start height and no opening was seen, so there is no value to take.
        if (!IntrPending) return Next::End;
        if (!(cause & kSensorBit)) return Next::Return;
        if (!ToIp("D") || !ReadAtRest()) return Next::End;
        // With Z at -150.25 at the release and a Thick of 40, the result is -190.25.
        result_.Z = CurPosMm.Z - s_.Thick;
        Log.AddSysLog("Sys:Mea" + K() + " OK " + std::to_string(i + 1) + "/" + std::to_string(s_.MeaCnt) + " (" +
                      Fixed4(result_.Z) + ")");
        values_[static_cast<size_t>(i)] = result_.Z;
        // Between touches only: after the last one ReturnToMeasurePoint raises Z. Both inputs are
        // disabled so that neither can stop the lift, and the target is held at 0: from -3 a lift
        // of 5 ends at 0, not 2.
        if (i + 1 < count_ && s_.NextMeaHeight > 0) {
            if (!InitInterruptMasksIp1() || !ToIp("D") || !EnableBits(0) || !Speed(Glob.DefaultRychloposuv))
                return Next::End;
            const long double liftZ = std::min<long double>(CurPosMm.Z + s_.NextMeaHeight, 0);
            if (!ZMove(ZSteps(liftZ))) return Next::End;
        }
        return Next::Done;
    }

    // Step 8: with the sensor's button, the operator presses it first. False
    // when the operator cancelled (or Halted).
    bool WaitForButton() {
        if (!s_.Tlac) {
            bits_ = kSensorBit;
            // In the log "w/btn" marks a sensor without the button, "wbtn" one with it.
            Log.AddSysLog("Sys:Mea" + K() + " start w/btn");
            return true;
        }
        Log.AddSysLog("Sys:Mea" + K() + " start wbtn");
        MessageWindowSetup w;
        w.caption = Msg(47);
        w.memo = {Msg(48), Msg(49)};
        w.okVisible = true;
        OpenMessageWindow(w);
        waitOpen_ = true;
        for (;;) {
            DelayWithMessages(100);
            if (!MessageDialogOpen) {
                DelayWithMessages(100);
                waitOpen_ = false;
                return false;
            }
            uint8_t inputs = 0;
            // The window is left open here; waitOpen_ stays set and Run closes it.
            if (!ReadByte("I2", inputs)) return false;
            // The wait ends when the input reads 0, the opposite of the level that Touch sets for
            // its interrupt.
            if (!(inputs & kButtonBit)) break;
        }
        CloseWaitWindow();
        bits_ = kSensorBit | kButtonBit;
        return true;
    }

    // Steps 18 to 20 for several touches.
    bool Spread() {
        // Guards the dereferences below; Done is returned only after a value was stored.
        for (int j = 0; j < count_; ++j)
            if (!values_[static_cast<size_t>(j)]) {
                Log.AddSysLog("Err:Mea" + K() + " value " + std::to_string(j) + " is missing", 6103);
                MoveToMeasurePoint(s_);
                if (show_) ShowMsg(Msg(208), MkError, MbOk);
                return false;
            }
        for (int j = 0; j < count_; ++j)
            for (int m = 0; m < count_; ++m) {
                const long double d = *values_[static_cast<size_t>(j)] - *values_[static_cast<size_t>(m)];
                // A difference equal to MaxSpread passes. With -10.00, -10.03 and a limit of 0.02,
                // the first pair that fails gives d = 0.03.
                if (std::fabs(d) <= s_.MaxSpread) continue;
                Log.AddSysLog("Err:Mea" + K() + " value spread (" + Fixed4(d) + ") > max spread (" +
                                  Fixed4(s_.MaxSpread) + ")",
                              6104);
                MoveToMeasurePoint(s_);
                if (show_)
                    ShowMsg(Msg(207) + kCrLf + "Povolený rozptyl:" + Fixed4(s_.MaxSpread) + " (mm)" + kCrLf +
                                "Zjištěný rozptyl:" + Fixed4(d) + " (mm)",
                            MkError, MbOk);
                return false;
            }
        long double sum = 0;
        for (const auto& v : values_) sum += *v;
        // The mean replaces the height of the last touch: -10.00 and -10.01 give -10.005.
        result_.Z = sum / count_;
        return true;
    }

    // Step 22: Z back to the measuring point, the masks as configured.
    bool ReturnToMeasurePoint(bool success) {
        Log.AddSysLog("Sys:Mea" + K() + " return");
        bool ok = InitInterruptMasksIp1() && ToIp("D") && EnableBits(0) && Speed(Glob.DefaultRychloposuv) &&
                  ZMove(measureZ_) && ToIp("D");
        // The call stands before ok so that the configured masks are sent even when a step above
        // failed.
        ok = InitInterruptMasksIp1() && ok;
        return success && ok;
    }

    void Report(bool ok) {
        // Run failed before the kind was chosen, for instance on the position read. No state was
        // set and no start event run, so there is nothing to end.
        if (!kind_) {
            if (show_ && !ok) ShowMsg(Msg(50), MkError, MbOk);
            Log.AddSysLog("Err:sens type not recognized", 6105);
            return;
        }
        if (ok) {
            Log.AddSysLog("Sys:Mea" + K() + " done");
            RunPlcEvent(kind_->done);
        } else {
            Log.AddSysLog("Err:Mea" + K() + " fail", kind_ == &kMovable ? 6030 : 6031);
            RunPlcEvent(kind_->fail);
            if (show_) ShowMsg(Msg(50), MkError, MbOk);
        }
        kind_->clearState();
        RunPlcEvent(kind_->end);
    }

    void FeedOverrideBack() {
        // Rounded because a product such as 0.29 * 100 can fall just below 29, which a plain cast
        // would turn into 28.
        BookUnitFeedOverride(FeedOverride, ToIp("XM" + std::to_string(static_cast<long long>(std::nearbyint(FeedOverride * 100)))));
        ReadPositionIp1();
    }

    void CloseWaitWindow() {
        if (waitOpen_ || MessageDialogOpen) CloseMessageWindow();
        waitOpen_ = false;
    }

    // "SW1," with the configured enable bits of the high byte but the
    // sensor's and its button's, and `bits` for those.
    bool EnableBits(uint8_t bits) { return ToCnt("SW1," + Hex2((HighByte(Glob.IntrEnableMaskIp1) & 0x3F) | bits)); }

    // "I2" or "SR5" of the counter address: the low byte of the hex answer.
    bool ReadByte(const std::string& command, uint8_t& value) {
        if (!ToCnt(command)) return false;
        // The first two characters are skipped; an answer with nothing after them counts as
        // unreadable.
        const std::string hex = LastAnswer.size() > 2 ? LastAnswer.substr(2) : std::string();
        char* end = nullptr;
        const unsigned long v = std::strtoul(hex.c_str(), &end, 16);
        // The whole rest must be hex digits. Anything else raises Halted, so that no decision
        // rests on a half-read value.
        if (hex.empty() || *end != '\0') {
            Halted = true;
            return false;
        }
        value = static_cast<uint8_t>(v & 0xFF);
        return true;
    }

    bool Speed(long double mmPerS) {
        const long double spm = Glob.StepsPerMmIp1[2];
        int64_t n = static_cast<int64_t>(std::nearbyint(mmPerS * spm));
        if (n > Glob.MaxSpeedValue) n = Glob.MaxSpeedValue;
        if (n < Glob.MinSpeedValue) n = Glob.MinSpeedValue;
        // Applied last, so the axis limit wins over MinSpeedValue too. At 400 steps per mm, 20
        // mm/s asks for 8000, and an axis limit of 15 mm/s cuts it to 6000.
        const int64_t vmax = static_cast<int64_t>(std::nearbyint(Glob.AxisMaxSpeedIp1[2] * spm));
        if (n > vmax) n = vmax;
        if (!ToIp("V" + std::to_string(n))) return false;
        // Booked only once the unit has accepted the command, so a refused one leaves the old
        // value standing.
        LastSpeedValue = static_cast<int32_t>(n);
        if (!ToIp("B" + std::to_string(Glob.MaxSpeedValue))) return false;
        LastBValue = Glob.MaxSpeedValue;
        return true;
    }

    int64_t ZSteps(long double z) const {
        return static_cast<int64_t>(std::nearbyint(z * static_cast<long double>(Glob.StepsPerMmIp1[2])));
    }

    bool ReadCurrentZ() {
        ReadPositionIp1();
        if (Halted) return false;
        CurSteps = LastReadSteps;
        return true;
    }

    // After a contact the axes coast to a stop: the height is read once they stand.
    bool ReadAtRest() {
        if (!WaitStandstillIp1()) return false;
        return ReadCurrentZ();
    }

    bool ZMove(int64_t zSteps) {
        if (!ReadCurrentZ()) return false;
        // Copied from the position just read, so the other axes have no distance to go and only Z
        // moves.
        DestSteps = CurSteps;
        DestSteps.Z = zSteps;
        return MovePairToEndIp1();
    }

    const TRSens& s_;
    AxisPos4& result_;
    bool show_;
    int count_;
    const SensorKind* kind_ = nullptr;
    std::vector<std::optional<long double>> values_;
    uint8_t bits_ = kSensorBit;
    int64_t measureZ_ = 0;
    bool waitOpen_ = false;
};

}  // namespace

bool ToolLengthMeasurement(const TRSens& sensor, AxisPos4& result, bool showMessages) {
    return Measurement(sensor, result, showMessages).Run();
}

bool MeasureToolCorrection(AxisPos4& result) {
    Halted = false;
    // Restored at the end, so a caller already in motion keeps its flag.
    const bool motion = MotionActive;
    MotionActive = true;
    HaltRequest = false;
    RapidMoveActive = true;
    Log.AddComLog(" [MAIN] ;=== Mereni korekce  ===");
    // "MU" is sent only after "D" was accepted; opened tells the failure path whether there is a
    // sequence to close.
    const bool opened = ToIp("D") && ToCnt("MU");
    bool ok = opened && ReadStatusIp1();
    if (ok && !MeasureToolLength(Glob.RSens[SensFixed], result, false)) {
        Log.AddSysLog("Err:Dynamic correction measure of T" + std::to_string(SpindleTool.AktTool) + " FAILED", 6126);
        ok = false;
    }
    if (ok) {
        ReadPositionIp1();
        if (!Halted) {
            CurSteps = LastReadSteps;
            DestSteps = CurSteps;
            // Z goes up to 0 while the other axes stay where they were read.
            DestSteps.Z = 0;
            MovePairToEndIp1();
        }
        ok = !Halted && ToCnt("MD");
    } else if (opened) {
        // The sequence opened above is closed on every way out.
        ToCnt("MD");
    }
    MotionActive = motion;
    // A failed measurement must not leave the overrides taking every later
    // feed step for a rapid one's: they would be shown and never sent.
    RapidMoveActive = false;
    // Failures that do not raise Halted themselves, such as a sensor not found, raise it here, so
    // the caller sees a halt as well as false.
    if (!ok) {
        Halted = true;
        return false;
    }
    return true;
}

}  // namespace tolvex
