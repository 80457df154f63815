#include "machine/io/SpindleControl.h"

#include <cstdlib>
#include <string>

#include "base/AppState.h"
#include "base/DelphiDate.h"
#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "lang/NamedTexts.h"
#include "machine/moves/Dwell.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "machine/OutputStates.h"
#include "machine/io/SpindleOutputs.h"
#include "machine/SpindleSeam.h"
#include "machine/io/SpindleWaits.h"
#include "machine/moves/UnitSetup.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "stats/StateTags.h"
#include "stats/StatsRecord.h"
#include "tools/SpindleTool.h"

namespace tolvex {

int32_t SpindleSpeed = 0;
int32_t PrevSpindleSpeed = 0;
double SpindleOnTime = 0;
double SpindleOffTime = 0;
long double NcSpindleDwell = 0;

namespace {

enum class Change { StartCW, StartCCW, Stop, Reversal, SpeedChange };

const char* StartLine(Change c) {
    switch (c) {
        case Change::StartCW: return "Sys:Output=SpindleCW ON Start";
        case Change::StartCCW: return "Sys:Output=SpindleCCW ON Start";
        case Change::Stop: return "Sys:Output=Spindle Off Start";
        default: return nullptr;
    }
}

const char* EndLine(Change c) {
    switch (c) {
        case Change::StartCW: return "Sys:Output=SpindleCW ON End";
        case Change::StartCCW: return "Sys:Output=SpindleCCW ON End";
        case Change::Stop: return "Sys:Output=Spindle Off End";
        default: return nullptr;
    }
}

// A request that gets past the early exits. A spindle whose output is off
// starts whatever state a speed-0 request left behind, so that its start
// runs the start events and is booked.
Change KindOf(uint8_t request) {
    const bool on = OutputStates.SpindleOn != 0;
    if (request == SpindleOff) return Change::Stop;
    if (!on) return request == SpindleCW ? Change::StartCW : Change::StartCCW;
    return request == SpindleState ? Change::SpeedChange : Change::Reversal;
}

void ClearSpindleTags() {
    ClearStateSpindleCW();
    ClearStateSpindleCCW();
}

// Runs a spindle event; true when it passed, its failure does not stop the
// machine, or the operator ignored it. A failed event is marked in the
// speed history; with a loaded PLC configuration it halts or asks the retry
// dialog as the event's properties say.
bool EventGoesOn(int event) {
    for (;;) {
        if (RunPlcEvent(event) || !RPlc.PlcErrStopMach) return true;
        SetNewestSpin(Rstatistic, 8888);
        switch (OutputEventFailed(event, StrOutIntSpindleCtrl)) {
            case OutRetryChoice::End: return false;
            case OutRetryChoice::Ignore: return true;
            case OutRetryChoice::Retry: break;
        }
    }
}

bool Failed(Change c) {
    switch (c) {
        case Change::StartCW: Log.AddSysLog("Sys:Output=SpindleCW ON End (err)", 0); break;
        case Change::StartCCW: Log.AddSysLog("Sys:Output=SpindleCCW ON End (err)", 0); break;
        case Change::Stop: Log.AddSysLog("Sys:Output=Spindle Off End (err)", 0); break;
        default: break;
    }
    return false;
}

// The last step: the state taken, the tags of a stop cleared, the end line.
bool Finish(uint8_t request, const char* endLine) {
    if (request == SpindleOff) ClearSpindleTags();
    SpindleState = request;
    if (endLine) Log.AddSysLog(endLine, 0);
    return true;
}

bool ProbeInSpindle() {
    const TGlob& g = Glob;
    return g.ReferenceToolNum > 0 && std::abs(SpindleTool.AktTool) == g.ReferenceToolNum && g.ProbeProhibitSpindleStart;
}

void ShowSpeed() {
    Op().Show(Display::RunSpindleSpeed, std::to_string(SpindleSpeed));
    Op().Show(Display::RunSpindlePercent, std::to_string(RoundHalfEven(SpindleOverride * 100)));
}

// The commanded speed within the configured range; a PLC event may set any.
void LimitSpeed(bool stop) {
    const TRVreteno& v = Glob.RVreteno[0];
    if (!PlcEventRunning) {
        if (SpindleSpeed < v.MinOtacky) SpindleSpeed = v.MinOtacky;
        if (SpindleSpeed > v.MaxOtacky) SpindleSpeed = v.MaxOtacky;
    }
    if (stop) SpindleSpeed = 0;
}

// The run output, the direction and the speed. The direction is set before
// a start or a reversal takes effect, so the spindle never turns the old way
// first, and back to clockwise after a stop. False when the unit did not
// take the run output: the spindle is not as asked, and nothing is booked.
bool SwitchOutputs(uint8_t request) {
    const bool stop = request == SpindleOff;
    if (!stop) SetSpindleDirection(request == SpindleCCW);
    if (!SwitchSpindleRunOutput(request)) {
        Log.AddSysLog("Err:Spindle output not taken by the unit", 0);
        return false;
    }
    if (stop) SetSpindleDirection(false);
    SendSpindleSpeed(SpindleSpeed, !stop);
    return true;
}

// A stop whose opening event failed: the PLC's failure must not leave the
// tool turning. The outputs go off all the same and the stop is booked; the
// event's failure stays the operation's result and its halt (RaiseHalt)
// names the event. The sends clear Halted, which the failure may have set.
void SwitchOffAfterFailedEvent(int event) {
    const bool halted = Halted;
    Log.AddSysLog("Err:Spindle switched off after failed PLC event " + PlcEventLabel(event), 0);
    if (SwitchOutputs(SpindleOff)) {
        OutputStates.SpindleOn = 0;
        SpindleOffTime = static_cast<double>(NowStamp());
        SpindleOnTime = 0;
        Rstatistic.SpinTime += Rstatistic.SpinStartStamp - SpindleOffTime;
        ClearSpindleTags();
        SpindleState = SpindleOff;
        LastOutputCode = 0;
    }
    Halted = Halted || halted;
}

// Run-up or run-down; false when it did not run to its end.
bool WaitAfterSwitch(Change c, uint8_t wait) {
    const TRVreteno& v = Glob.RVreteno[0];
    if (c == Change::StartCW || c == Change::StartCCW) {
        OutputStates.SpindleOn = 1;
        SpindleOnTime = static_cast<double>(NowStamp());
        if (v.SpindleStartDwellType == 0 && wait && !Dwell(SpindleRunUpTimeMs(), true)) {
            Log.AddSysLog("Sys:Output=SpindleCCW ON End (Intr)", 0);
            return false;
        }
    } else if (c == Change::Stop) {
        OutputStates.SpindleOn = 0;
        SpindleOffTime = static_cast<double>(NowStamp());
        SpindleOnTime = 0;
        if (v.SpindleStopDwellType == 0 && wait && !Dwell(SpindleRunDownTimeMs(), false)) {
            Log.AddSysLog("Sys:Output=SpindleCCW OFF End (Intr)", 0);
            return false;
        }
    }
    return true;
}

// The closing event of a start or a stop, with its statistics.
bool CloseChange(Change c) {
    TRstatistic& r = Rstatistic;
    const double now = static_cast<double>(NowStamp());
    switch (c) {
        case Change::StartCW:
            ++r.SpinStart;
            SetNewestSpin(r, SpindleSpeed);
            r.SpinStartStamp = now;
            return EventGoesOn(13);
        case Change::StartCCW:
            ++r.SpinCCWStart;
            r.SpinStartStamp = now;
            SetNewestSpin(r, -SpindleSpeed);
            return EventGoesOn(15);
        case Change::Stop:
            r.SpinTime += r.SpinStartStamp - now;
            return EventGoesOn(17);
        default: return true;
    }
}

bool SwitchSpindle(uint8_t request, uint8_t wait) {
    if (request != SpindleCW && request != SpindleCCW) request = SpindleOff;
    const bool stop = request == SpindleOff;
    // Nothing turns: nothing to switch off.
    if (stop && !OutputStates.SpindleOn) return Finish(SpindleOff, nullptr);

    PrevSpindleSpeed = SpindleSpeed;
    SpindleSpeed = static_cast<int32_t>(RoundHalfEven(SpindleOverride * ProgSpindleSpeed));
    // A speed of 0 changes no output, but a stop still switches a turning
    // spindle off.
    if (SpindleSpeed == 0 && !stop) return Finish(request, nullptr);

    if (!stop && ProbeInSpindle()) {
        Log.AddSysLog("Err:Spindle Start with probe prohibit", 6029);
        ShowMsg(Msg(292), MkError, MbOk);
        Halted = true;
        return false;
    }

    const Change c = KindOf(request);
    if (const char* line = StartLine(c)) Log.AddSysLog(line, 0);
    if (request == SpindleCW) {
        ClearStateSpindleCCW();
        SetStateSpindleCW();
    } else if (request == SpindleCCW) {
        ClearStateSpindleCW();
        SetStateSpindleCCW();
    }
    SpindleInUse = !stop;

    LimitSpeed(stop);
    ShowSpeed();
    ShiftSpinHistory(Rstatistic);

    const int opening = c == Change::StartCW ? 12 : c == Change::StartCCW ? 14 : c == Change::Stop ? 16 : -1;
    if (opening >= 0 && !EventGoesOn(opening)) {
        if (c == Change::Stop) SwitchOffAfterFailedEvent(opening);
        return Failed(c);
    }
    if (c == Change::SpeedChange && !EventGoesOn(18)) return Failed(c);

    if (!SwitchOutputs(request)) {
        // A start the unit may have taken with its answer lost: the spindle
        // may turn, so the next stop goes to the unit instead of being
        // skipped as the stop of a spindle that stands.
        if (!stop) OutputStates.SpindleOn = 1;
        return Failed(c);
    }

    if (!WaitAfterSwitch(c, wait)) {
        SpindleState = request;
        return false;
    }
    if (c == Change::SpeedChange) {
        SetNewestSpin(Rstatistic, SpindleSpeed);
        if (!EventGoesOn(19)) return Failed(c);
    }
    if (!CloseChange(c)) return Failed(c);

    if (c == Change::StartCW || c == Change::StartCCW) LastOutputCode = 13;
    if (c == Change::Stop) LastOutputCode = 0;
    return Finish(request, EndLine(c));
}

}  // namespace

bool RunSpindleControl(uint8_t request, uint8_t wait) {
    const bool done = SwitchSpindle(request, wait);
    // Whatever the switch came to, a spindle whose output is on turns at
    // the speed last set, and one whose output is off stands.
    Op().Show(Display::RunSpindleActual, std::to_string(OutputStates.SpindleOn ? SpindleSpeed : 0));
    return done;
}

void InstallSpindleControl() {
    SpindleService s;
    s.control = RunSpindleControl;
    s.overrideUp = SpindleOverrideStepUp;
    s.overrideDown = SpindleOverrideStepDown;
    InstallSpindleService(std::move(s));
}

}  // namespace tolvex
