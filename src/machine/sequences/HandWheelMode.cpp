#include "machine/sequences/HandWheelMode.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "base/AppState.h"
#include "base/BitHelpers.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "comm/link/Transports.h"
#include "config/Glob.h"
#include "config/ValueForms.h"
#include "machine/sequences/HandWheelPanel.h"
#include "machine/io/IpOutputs.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/sequences/LinkStopReport.h"
#include "machine/states/LinkLossState.h"
#include "machine/BusyResend.h"
#include "base/MsgTable.h"
#include "config/records/OutputSettings.h"
#include "machine/OutputStates.h"
#include "machine/moves/Overrides.h"
#include "machine/moves/PositionReadback.h"
#include "machine/sequences/RefDialogPositions.h"
#include "machine/Positions.h"
#include "machine/moves/ShowPosition.h"
#include "machine/io/SpindleOutputs.h"
#include "platform/Clock.h"
#include "machine/states/ActivityStates.h"
#include "stats/StateTags.h"
#include "tools/SpindleTool.h"
#include "machine/io/UnitCapabilities.h"
#include "machine/moves/GiveUpScope.h"
#include "machine/moves/HaltToRest.h"
#include "machine/sequences/UnitSetUp.h"
#include "machine/SettleTime.h"
#include "comm/link/CommErrorLog.h"
#include "comm/link/ComResult.h"
#include "base/MsgBoxSeam.h"

namespace tolvex {

bool MpgPanelTimerRunning = false;
bool ShowMachineCoords = false;

namespace {

const char kButtonPicture[] = "Btn63x63.bmp";
const char kAxes[] = "XYZA";

// What one run of the mode keeps between report lines.
struct MpgRun {
    int64_t stepsX = 0;
    int64_t stepsY = 0;
    char axis = 'n';            // x, y, z, a, or s for the spindle dial
    long double step = 0.01L;   // the wheel's step, mm
    bool offSeen = false;
    uint64_t offSinceMs = 0;
    bool opened = false;        // "MU" was accepted
};

std::string Ip(const std::string& command) { return std::string(1, Glob.IpAdr) + command; }
bool Accepted(const std::string& command) { return SendCommand(command) == 0; }
// The start's commands: a busy answer means the unit took nothing, so each
// is asked again under the busy rule; the pause lets the operator's STOP
// and the panel's close through.
bool Taken(const std::string& command) {
    return SendUntilTaken(SendCommand, command, {nullptr, true, true, true}) == 0;
}

bool ReadLine(int timeoutMs, std::string& line) {
    line.clear();
    return ComReadLine(timeoutMs, line);
}

std::string Decimals(long double v, int places) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Lf", places, v);
    return buf;
}

// "0.####": up to four decimals, no trailing zeros.
std::string UpToFourDecimals(long double v) {
    std::string s = Decimals(v, 4);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

void SelectAxis(MpgRun& run, char axis) {
    if (axis == run.axis) return;
    run.axis = axis;
    const bool spindle = axis == 's';
    const std::string shown = spindle ? "S" : std::string(1, static_cast<char>(axis - 'a' + 'A'));
    Op().Show(Display::MpgAxis, shown);
    Log.AddSysLog("Usr:MpgAxis=" + (spindle ? std::string("4") : shown));
}

long double SpindleDialSpeed(int64_t value) {
    const TRVreteno& s = Glob.RVreteno[0];
    if (s.InvertRpmSignal) {
        if (value == 1000) value = 999;
        value = value > 1000 ? value - 1000 : 1000 - value;
    }
    return static_cast<long double>(static_cast<int64_t>(s.MaxOtacky) * value / 1000);
}

void ShowAxis(int i) {
    const long double pos[4] = {CurPosMm.X, CurPosMm.Y, CurPosMm.Z, CurPosMm.A};
    const long double ref[4] = {Glob.RefBodGlob.X, Glob.RefBodGlob.Y, Glob.RefBodGlob.Z, Glob.RefBodGlob.A};
    // Work coordinates from the reference point as it stands now: the
    // operator may set a new one while the wheel runs.
    const long double shown = ShowMachineCoords ? pos[i] : pos[i] - ref[i];
    Op().Show(ForAxis(Display::MpgPositionX, i), Trim(FormatFixed3(shown)));
    if (Glob.GUItype != 1 || i == 3) return;
    if (i == 2) {
        Op().Show(Display::PositionGridCell, "3;" + Trim(FormatFixed3(-CurPosMm.Z)));
        return;
    }
    Op().Show(Display::PositionGridCell, "1;" + Trim(FormatFixed3(CurPosMm.X)));
    Op().Show(Display::PositionGridCell, "2;" + Trim(FormatFixed3(CurPosMm.Y)));
}

// "PX=" .. "PA=": the unit's counter of that axis.
void TakeAxisLine(MpgRun& run, int i, const std::string& line) {
    run.offSeen = false;
    SelectAxis(run, static_cast<char>(kAxes[i] - 'A' + 'a'));
    int64_t value = 0;
    if (!ParseCfgInt64(Trim(line.substr(3)), value)) return;
    const Axis4& spm = Glob.StepsPerMmIp1;
    if (i <= 1) {
        (i == 0 ? run.stepsX : run.stepsY) = value;
        const AxisPos4 xy = StepsToMmIp1(AxisSteps4{run.stepsX, run.stepsY, 0, 0});
        CurPosMm.X = xy.X;
        CurPosMm.Y = xy.Y;
    } else if (i == 2) {
        CurPosMm.Z = -static_cast<long double>(value) / spm[2];
    } else {
        CurPosMm.A = static_cast<long double>(value) / spm[3];
    }
    ShowAxis(i);
}

// X, Y and Z on the reference-point dialog's labels of its mode.
void ShowInRefDialog() {
    const bool refMode = RefDialogView.refMode;
    // Both columns hold Z less the tool's correction, as every other writer puts it.
    const long double shown[3] = {CurPosMm.X, CurPosMm.Y, CurPosMm.Z - SpindleTool.ToolLengthCorr};
    for (int a = 0; a < 3; ++a) {
        const std::string text = FormatFixed4(shown[a]);
        refMode ? SetRefLabel(a, text) : SetMeasureLabel(a, text);
    }
}

void TakeLine(MpgRun& run, std::string line) {
    if (const size_t at = line.find("!0&"); at != std::string::npos) {
        const char d = at + 3 < line.size() ? line[at + 3] : ' ';
        if (d == '1') run.step = 0.01L;
        if (d == '2') run.step = 0.1L;
        if (d == '3') run.step = 1.0L;
        const long double shown = run.step * Glob.MpgStepMul;
        Op().Show(Display::MpgStep, UpToFourDecimals(shown));
        Log.AddSysLog("Usr:MpgStep=" + Decimals(shown, 3));
        ReadLine(2, line);
    }
    const std::string head = line.substr(0, 3);
    for (int i = 0; i < 4; ++i)
        if (head == std::string("P") + kAxes[i] + "=") TakeAxisLine(run, i, line);
    if (line.rfind("PWM=", 0) == 0) {
        run.offSeen = false;
        SelectAxis(run, 's');
        int64_t value = 0;
        if (ParseCfgInt64(Trim(line.substr(4)), value))
            Op().Show(Display::MpgSpindleSpeed, std::to_string(static_cast<int64_t>(SpindleDialSpeed(value))));
    }
    if (line.rfind("STOP", 0) == 0) {
        Op().Show(Display::MpgStopKey, "1");
        run.offSeen = false;
    } else {
        Op().Show(Display::MpgStopKey, "0");
    }
    ShowPosition();
    ShowInRefDialog();
    if (Trim(line) == "OFF") {
        if (!run.offSeen) run.offSinceMs = GetTickCount64ms();
        run.offSeen = true;
    }
}

// Steps 1 to 9 of the start; false when the mode cannot start.
bool StartMpg(MpgRun& run) {
    SetStateMpg();
    Op().Show(Display::MpgOutputButtons, "0");
    Halted = false;
    HaltRequest = false;
    Log.AddComLog(" [MAIN] ;=== MPG ===");
    Log.AddSysLog("Sys:Mpg Wait");
    ReadPositionIp1();
    if (Halted) return false;
    UiMode = UiHandWheel;
    const AxisSteps4 steps = MmToStepsIp1(CurPosMm);
    run.stepsX = steps.X;
    run.stepsY = steps.Y;
    if (!Taken(Ip("MU"))) return false;
    run.opened = true;
    if (!Taken(Ip("EUR4C"))) return false;
    const std::string stored = LastAnswer.size() > 2 ? LastAnswer.substr(2) : std::string();
    int64_t n = 0;
    if (!ParseCfgInt64(Trim(stored), n)) {
        Log.AddSysLog("Err:Mpg def.spindle speed value=" + stored, 2001);
        return false;
    }
    Op().Show(Display::MpgSpindleSpeed, std::to_string(static_cast<int64_t>(Glob.RVreteno[0].MaxOtacky) * n / 1000));
    Log.AddSysLog("Sys:Mpg Y+");
    if (!Taken(Ip("Y+"))) return false;
    SleepMs(100);
    // What the pendant said before the mode is not news: its "OFF" lines are passed over.
    std::string line;
    do {
        SleepMs(10);
        ReadLine(5, line);
        ProcessMessages();
    } while (Trim(line) == "OFF" && UiMode == UiHandWheel);
    Log.AddSysLog("Sys:Mpg Start");
    return true;
}

void LoopMpg(MpgRun& run) {
    while (UiMode == UiHandWheel) {
        std::string line;
        if (!ReadLine(5, line)) {
            ProcessMessages();
            SleepMs(5);
        } else {
            SleepMs(1);
            while (!MpgPendingCommands.empty()) {
                const std::string command = MpgPendingCommands.front();
                MpgPendingCommands.pop_front();
                SendCommand(command);
            }
            if (!MpgPanelTimerRunning) Op().Show(Display::MpgOutputButtons, "1");
            TakeLine(run, line);
        }
        if (run.offSeen && GetTickCount64ms() - run.offSinceMs > static_cast<uint64_t>(std::max(0, Glob.MpgOffTime)))
            break;
    }
}

void OutputOff(Display picture, Display label, void (*clearState)(), uint8_t bit, uint8_t& flag) {
    Op().Show(picture, kButtonPicture);
    Op().Show(label, "OFF");
    clearState();
    OutputByteIp1 |= bit;
    flag = 0;
}

// The wheel moved the axes outside any block: the program's axes take
// where the unit has them, so that no block after the mode is reckoned
// from where they stood before it.
bool TakeTheUnitsPosition() {
    ReadPositionIp1AfterWheel();
    if (Halted) return false;
    if (LastReadSteps != CurSteps) PrevSteps = CurSteps;
    CurSteps = DestSteps = LastReadSteps;
    CmdPosMm = StepsToMmIp1(CurSteps);
    return true;
}

// "Y-" until the unit takes it. The Part's five sends stand (a report line
// may come in place of an answer; one taken "Y-" is enough), each under the
// busy rule: a busy unit took nothing and is asked again, within one bound
// for all of them. Neither the operator's halt nor the panel ends that: the
// mode's end is what they ask for. A pending interrupt keeps the unit busy
// until it is served, so it ends the asking; "D" serves it, and the unit
// is asked once more. False when no "Y-" was taken: the unit may still
// move its axes from the wheel; `lastCode` then holds the last answer's code.
bool LeaveWheelMode(uint8_t& lastCode) {
    const SettleTimer bound;
    const BusyResendRules rules{&bound, false, true, true};
    const auto wheelOff = [&rules, &lastCode] {
        std::string line;
        while (ReadLine(10, line)) {
        }
        Log.AddSysLog("Sys:Mpg Y-");
        lastCode = SendUntilTaken(SendCommand, Ip("Y-"), rules);
        return lastCode;
    };
    bool left = false;
    for (int i = 0; i < 5; ++i) {
        const uint8_t r = wheelOff();
        left = left || r == 0;
        // Past the bound the unit is given up on: asking on would only
        // give it up again.
        if (r == ComBusy && bound.Over()) break;
        SleepMs(60);
    }
    if (IntrPending) {
        SendCommand(Ip("D"));
        if (!left && !bound.Over()) left = wheelOff() == 0;
    }
    return left;
}

// No "Y-" was taken: the unit may still be in hand-wheel mode, moving its
// axes from the wheel, and no move of the program's may come near it. It is
// treated as a unit the program no longer knows: the machine is locked
// until the unit's set-up, which ends the mode, goes through again
// (SetUpUnitsAgain, which the idle program repeats). The operator is told
// once: by the link's box where it showed one (a lost or refused answer
// while failures are reported), else here with the command and its cause
// (busy past the bound, which no box tells, or a refusal held back).
void LockForWheelLeftOn(uint8_t lastCode, bool linkTold) {
    Log.AddSysLog("Err:Mpg Y- FAILED", 0);
    UnitSetUpOk = false;
    if (!LinkOpen || linkTold) return;
    const std::string cause = lastCode == ComBusy ? Msg(kMsgUnitKeptBusy) : CommErrorText(lastCode);
    Log.AddSysLog("Err:Mpg end FAILED; command " + Ip("Y-") + ": " + cause, 0);
    ShowMsg(Msg(143) + " " + Msg(kMsgUntilUnitSetUp) + "\r\n" + Msg(kMsgJobEndCommand) + " " + Ip("Y-") + "\r\n" +
                cause,
            MkError, MbOk);
}

// The end, also after a failed start: the unit leaves hand-wheel mode and
// the outputs the wheel's panel switches go off.
void EndMpg(const MpgRun& run, const GiveUpScope& giveUps) {
    const LinkFailureWatch watch;
    uint8_t lastCode = 0;
    const bool left = LeaveWheelMode(lastCode);
    const bool linkTold = watch.Failed() && ComErrReport && lastCode != ComBusy;
    MpgPendingCommands.clear();
    Op().Show(Display::SpindleSwitchPicture, kButtonPicture);
    Op().Show(Display::SpindleSwitchCaption, "OFF");
    ClearStateSpindleCW();
    if (Glob.RVreteno[0].TwoRelaysSpindle) PulseSpindleStartStop(false);
    else OutputByteIp1 |= 0x01;
    OutputStates.SpindleOn = 0;
    const uint8_t disable = OutputSettings.AxisDisableAlter;
    if (disable != 2) OutputOff(Display::CoolantSwitchPicture, Display::CoolantSwitchCaption, ClearStateCoolant, 0x04, OutputStates.CoolantOn[0]);
    if (disable != 1) OutputOff(Display::LaserSwitchPicture, Display::LaserSwitchCaption, ClearStateLaser, 0x02, OutputStates.LaserOn[0]);
    if (disable != 3) OutputOff(Display::AirBlowSwitchPicture, Display::AirBlowSwitchCaption, ClearStateAirBlow, 0x08, OutputStates.AirblowOn[0]);
    // A refused speed stop must not keep the outputs on: they go out all the same.
    if (UnitFeatures.SpindleFreqOutput) SendCommand(std::string(1, Glob.FrekvAdr) + "V0");
    const bool outputsOff = Accepted(Ip("O0," + ByteToHex(OutputByteIp1)));
    // The motion sequence is closed on every way out that opened it.
    const bool closed = run.opened && Accepted(Ip("MD"));
    // After a give-up a command may have run or not, and a unit that never
    // took "Y-" may still move from the wheel: its axes are stopped and
    // seen to stand before their position is taken.
    if ((!left || giveUps.GaveUp()) && LinkOpen) {
        const bool halted = Halted;
        if (!BringIp1ToRest(true)) Log.AddSysLog("Err:Mpg axes not seen to stand", 0);
        Halted = halted;
    }
    if (outputsOff && closed && left) {
        TakeTheUnitsPosition();
        Log.AddComLog(" [MAIN] ;=== END MPG ===");
        Log.AddSysLog("Sys:Mpg End");
        std::string line;
        if (ReadLine(10, line)) Log.AddSysLog("Sys:ComBuff" + line);
    } else if (LinkOpen) {
        // An end that failed a step still leaves the axes where the wheel
        // took them, and after a give-up a command may have run or not
        // (the unit in the mode or out of it): the position is read back
        // all the same. Reading changes nothing on the unit.
        const bool halted = Halted;
        if (!TakeTheUnitsPosition()) Log.AddSysLog("Err:Mpg position not read back", 0);
        Halted = halted;
    }
    ClearStateMpg();
    if (!left) LockForWheelLeftOn(lastCode, linkTold);
    // The unit may still move its axes from the wheel: nothing else may
    // until it is known to have left the mode.
    if (!left) Halted = true;
}

}  // namespace

void MpgMode() {
    if (RefusedWithoutLink("Mpg")) return;
    // The mode is the sequence that gave up: it ends the unit's wheel mode,
    // or holds every move back while it cannot tell (Halted), and ends.
    const GiveUpScope giveUps;
    MoveRunning = true;
    MpgRun run;
    const LinkFailureWatch watch;
    const bool started = StartMpg(run);
    // A unit kept busy past the bound is told by nobody else.
    const bool untold = !started && watch.FailedUntold();
    if (started) LoopMpg(run);
    EndMpg(run, giveUps);
    MoveRunning = false;
    if (untold) ReportLinkStop("Mpg start", 0, Msg(kMsgWheelNotStarted));
}

}  // namespace tolvex
