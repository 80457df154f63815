#include "machine/indepz/IndepZCalibrate.h"

#include <string>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "lang/NamedTexts.h"
#include "machine/IndepZUnitLink.h"
#include "machine/IndepZState.h"
#include "machine/InputWords.h"
#include "machine/MachineFlags.h"
#include "machine/homing/IndepZHalt.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"
#include "machine/moves/StatusRegister6.h"
#include "machine/moves/StopButton.h"
#include "machine/moves/UnitSetup.h"
#include "platform/Clock.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "stats/IndepZSampling.h"

namespace tolvex {
namespace {

// The head reaches the CAL signal within this time or is taken as failed;
// a laser head calibrates in well under a second.
constexpr uint64_t kCalSignalBoundMs = 30000;

bool CalInputActive() {
    const uint16_t inputs = ReadUnitInputs(Glob.IndepZInCalAdr);
    return ((inputs >> (Glob.IndepZInCalNum & 15)) & 1u) == (Glob.IndepZInCalPol ? 1u : 0u);
}

// A failed event counts only where the configuration stops the machine on it.
bool EventOk(int event) { return RunPlcEvent(event) || !RPlc.PlcErrStopMach; }

bool LaserCalibration() {
    const TGlob& g = Glob;
    if (!IndepZAccepted("O0,FE")) {
        Log.AddSysLog("Err:IndepZ CAL start FAILED", 1209);
        return false;
    }
    DelayWithMessages(g.IndepZStartPulse);
    const uint64_t start = GetTickCount64ms();
    while (!CalInputActive()) {
        ProcessMessages();
        if (HaltRequest || Halted || StopButtonPressed()) {
            Log.AddSysLog("Err:IndepZ CAL start HALTed", 6039);
            return false;
        }
        if (GetTickCount64ms() - start > kCalSignalBoundMs) {
            Log.AddSysLog("Err:IndepZ CAL signal timeouted", 6039);
            Halted = true;
            return false;
        }
        SleepMs(1);
    }
    if (!IndepZAccepted("O0,FF")) {
        Log.AddSysLog("Err:IndepZ CAL stop FAILED", 1210);
        return false;
    }
    DelayWithMessages(g.IndepZStartDelay);
    return true;
}

// `moveSent` tells that the relative retract went out (taken or not known):
// it must never go out again.
bool PlasmaRetract(bool& moveSent) {
    const TGlob& g = Glob;
    if (!IndepZAccepted("D") || !IndepZAccepted(IndepZSpeedCommand(g.IndepZVMax))) return false;
    // The set-up's masks may not have reached the unit (their refusal does not
    // end the calibration): the reference input, which stops a retract that
    // would run past the top, is armed again on its own.
    InitInterruptMasksIndepZ();
    if (!IndepZArmInput(g.IndepZInRefNum, g.IndepZInputLevelMask)) return false;
    moveSent = true;
    if (!IndepZAccepted("L" + std::to_string(IndepZSteps(g.IndepZCalRetract)))) return false;
    const long double speed = g.IndepZVMax > 0 ? g.IndepZVMax : 1;
    if (!IndepZWaitMoveEnd(static_cast<uint64_t>(g.IndepZCalRetract / speed * 1000) + 10000)) return false;
    Log.AddSysLog("Sys:IndepZ axis Torch on pos:" + FormatFixed3(IndepZPosMm), 0);
    return true;
}

}  // namespace

bool IndepZWaitMoveEnd(uint64_t boundMs, const char* haltedLog) {
    const std::string address(1, Glob.IndepZPosAdr);
    const uint64_t period = Glob.IndepZInPeriod > 0 ? static_cast<uint64_t>(Glob.IndepZInPeriod) : 1;
    const uint64_t start = GetTickCount64ms();
    uint64_t lastRead = start;
    // A wait that gives up leaves the head running on to where its block
    // ends (during the search, into the sheet): one "H" lost or answered
    // busy would not stop it, so it is halted until the unit takes it and
    // waited for until it stands.
    const auto giveUp = [] {
        HaltIndepZAxis();
        return false;
    };
    for (;;) {
        if (HaltRequest || StopButtonPressed()) {
            HaltIndepZAxis();
            if (haltedLog) Log.AddSysLog(haltedLog, 0);
            return false;
        }
        if (Halted) return giveUp();
        const uint64_t now = GetTickCount64ms();
        if (now - lastRead >= period) {
            lastRead = now;
            ReadPositionIndepZ();
            RecordIndepZSample();
        }
        if (now - start > boundMs) {
            Log.AddSysLog("Err:IndepZ axis move timeouted", 0);
            Halted = true;
            return giveUp();
        }
        ProcessMessages();
        unsigned sr6 = 0;
        if (!ReadSR6Register(address, sr6)) {
            // Nothing tells that the head stands (during the search that
            // would mean the sheet was found): the wait fails, the head stopped.
            Log.AddSysLog("Err:IndepZ axis status read FAILED", 0);
            Halted = true;
            return giveUp();
        }
        // An interrupt ends the move, but the head still slows down over its
        // ramp and refuses the next move meanwhile: the wait ends when it stands.
        if ((sr6 & 0x40) == 0) return true;
        SleepMs(1);
    }
}

bool IndepZCalibrate(bool withCalOutput) {
    const TGlob& g = Glob;
    ReadPositionIndepZ();
    IndepZCalPos = IndepZPosMm;
    Log.AddSysLog("Sys:IndepZ axis CAL on pos:" + FormatFixed3(IndepZPosMm), 0);
    if (g.IndepZControl == 0) return true;
    if (!IndepZOpenPort()) {
        Log.AddSysLog("Err:IndepZ port open FAILED", 1103);
        return false;
    }
    // The steps in order; a failure of any of them is judged by the PLC
    // event run last (0 before any): Retry runs that event again and goes on
    // from there, Ignore goes on after it.
    enum Step { Speed, Event143, Calibration, Event144, Event146, Done };
    int lastEvent = 0;
    bool moveSent = false;
    Step step = Speed;
    while (step != Done) {
        bool ok = true;
        switch (step) {
            case Speed:
                ok = IndepZAccepted("XA") && IndepZAccepted("XM100");
                if (ok && !IndepZAccepted(IndepZSpeedCommand(g.IndepZVCal))) {
                    Log.AddSysLog("Err:IndepZ set velocity FAILED", 1208);
                    ok = false;
                }
                break;
            case Event143: ok = EventOk(lastEvent = 143); break;
            case Calibration: ok = withCalOutput ? LaserCalibration() : PlasmaRetract(moveSent); break;
            case Event144: ok = EventOk(lastEvent = 144); break;
            case Event146: ok = EventOk(lastEvent = 146); break;
            case Done: break;
        }
        if (ok) {
            step = static_cast<Step>(step + 1);
            continue;
        }
        const Step eventStep = lastEvent == 143 ? Event143 : lastEvent == 144 ? Event144 : Event146;
        // A pending halt request is the operator's: it is served, not asked
        // about. And the retract, a relative move, never runs twice: once it
        // went out, the calibration ends as the operator's End would.
        if (HaltRequest || (moveSent && eventStep <= Calibration)) {
            if (PlcCfgOk && !RPlc.PlcCfgName.empty()) RaiseHalt(lastEvent);
            break;
        }
        const OutRetryChoice choice = OutputEventFailed(lastEvent, StrOutIntIndepZCal);
        if (lastEvent == 0 || choice == OutRetryChoice::End) break;
        step = choice == OutRetryChoice::Retry ? eventStep : static_cast<Step>(eventStep + 1);
    }
    if (step == Done) return true;
    Log.AddSysLog("Err:IndepZAxis CAL FAILED", 6139);
    IndepZExchange("O0,FF");
    IndepZExchange("D");
    ShowMsg(Msg(171), MkError, MbOk);
    return false;
}

}  // namespace tolvex
