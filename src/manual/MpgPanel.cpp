/*
 * Keeps MpgView, the state the form draws, in step with the machine's outputs and positions, and
 * turns operator presses into queued commands. Reports of the hand-wheel mode arrive through
 * MpgPanelShow, which also passes on the wheel's STOP key. The relays are bits of the shared
 * OutputByteIp1, so a function changes its bits first and then queues the byte as one word.
 * MpgPanelTimerRunning marks STOP as held, from MpgStopBtnStart until MpgStopBtnEnd or the panel's
 * close.
 */
#include "manual/MpgPanel.h"

#include <cmath>

#include "base/AppState.h"
#include "base/AxisHelpers.h"
#include "base/BitHelpers.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "config/AxisAType.h"
#include "config/CoordConversions.h"
#include "config/Glob.h"
#include "config/records/OutputSettings.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/io/IpOutputs.h"
#include "machine/OutputStates.h"
#include "machine/io/SpindleOutputs.h"
#include "machine/sequences/HandWheelPanel.h"
#include "manual/JogPad.h"
#include "manual/JogPanel.h"
#include "manual/RefAxis.h"
#include "stats/StateTags.h"
#include "machine/io/UnitCapabilities.h"

namespace tolvex {

TMpgView MpgView;
TMpgTexts MpgTexts;

namespace {

// Values of AxisDisableAlter. The output it names has its switch hidden, its toggle ignored and
// its bit left alone by STOP; another value disables none of the three.
constexpr int kDisableLaser = 1, kDisableCoolant = 2, kDisableAirblow = 3;

int DisableAlter() { return OutputSettings.AxisDisableAlter; }

// Sends the byte as it stands at the call, so a bit changed afterwards is not in the command.
std::string Ip1Word() { return std::string(1, Glob.IpAdr) + "O0," + ByteToHex(OutputByteIp1); }
std::string Frequency(const std::string& command) { return std::string(1, Glob.FrekvAdr) + command; }

void ShowPositions() {
    const AxisPos4 shown = ShowMachineCoords ? CurPosMm : PointToWork(CurPosMm, RefColumnPoint());
    for (int a = 0; a < 4; ++a) MpgView.positions[static_cast<size_t>(a)] = Trim(FormatFixed3(AxisOf(shown, a)));
    MpgView.workColours = !ShowMachineCoords;
}

// `on` is the state before the press, so true leads to switching off. The two callbacks do the
// switching; this function adds the log lines around them.
void ToggleOutput(bool on, const char* name, bool (*setOn)(bool), bool (*setOff)()) {
    const std::string base = std::string("Usr:Mpg") + name;
    if (on) {
        Log.AddSysLog(base + " OFF Start");
        setOff();
        // The coolant's end line has always been written without "Mpg".
        Log.AddSysLog(std::string(name) == "Coolant" ? "Usr:Coolant OFF End" : base + " OFF End");
    } else {
        Log.AddSysLog(base + " ON Start");
        setOn(false);
        Log.AddSysLog(base + " ON End");
    }
}

// Reads the states back instead of assuming that a toggle succeeded, so a switch that was refused
// shows its real state.
void ShowOutputs() {
    MpgView.spindleOn = OutputStates.SpindleOn != 0;
    MpgView.coolantOn = OutputStates.CoolantOn[0] != 0;
    MpgView.airblowOn = OutputStates.AirblowOn[0] != 0;
    MpgView.laserOn = OutputStates.LaserOn[0] != 0;
}

}  // namespace

void MpgPanelOpen() {
    // The panel opens in machine coordinates: the labels are filled after
    // the switch, not in whatever display a panel before it left.
    ShowMachineCoords = true;
    // ShowPositions reads ShowMachineCoords, so the flag has to be set before this call.
    ShowPositions();
    MpgView.outputShown = {DisableAlter() != kDisableCoolant, DisableAlter() != kDisableAirblow,
                           DisableAlter() != kDisableLaser};
    MpgView.refPressed = {};
    MpgView.stopLed = false;
    ShowOutputs();
    MpgView.coordCaption = MpgTexts.StrMCS;
    MpgView.workColours = false;
    Log.AddSysLog("Sys:MpgDg Open");
}

// Leaving the hand-wheel UiMode is what ends the mode. Clearing the timer flag matters as well:
// were it left set, the next STOP press would return at once in MpgStopBtnStart.
void MpgPanelClose() {
    UiMode = UiRefPointDialog;
    MpgPanelTimerRunning = false;
    MpgView.stopLed = false;
    Log.AddSysLog("Sys:MpgDg Close");
}

void MpgPanelShow(Display what, const std::string& text) {
    for (int a = 0; a < 4; ++a) {
        if (what == ForAxis(Display::MpgPositionX, a)) MpgView.positions[static_cast<size_t>(a)] = text;
        // The text for this target is a picture path, and the button counts as pressed when the
        // path contains "_down", as in the "RefBtn_down63x63.bmp" that WriteRefColumnAxis sends.
        if (what == ForAxis(Display::RefPictureX, a))
            MpgView.refPressed[static_cast<size_t>(a)] = text.find("_down") != std::string::npos;
    }
    if (what == Display::MpgSpindleSpeed) MpgView.spindleSpeed = text;
    else if (what == Display::MpgStep) MpgView.step = text;
    else if (what == Display::MpgAxis) MpgView.axis = text;
    else if (what == Display::SpindleSwitchCaption) MpgView.spindleOn = text == "ON";
    else if (what == Display::CoolantSwitchCaption) MpgView.coolantOn = text == "ON";
    else if (what == Display::AirBlowSwitchCaption) MpgView.airblowOn = text == "ON";
    else if (what == Display::LaserSwitchCaption) MpgView.laserOn = text == "ON";
    else if (what == Display::MpgOutputButtons) MpgView.switchesEnabled = text == "1";
    else if (what == Display::MpgStopKey) text == "1" ? MpgStopBtnStart() : MpgStopBtnEnd();
}

// Toggles on OutputStates.SpindleOn. With two relays a pulse starts or stops the spindle;
// otherwise bit 0 of OutputByteIp1 does, and it is inverted: set means off, clear means on. On
// units with a frequency output the speed command is queued in place of the port word.
void MpgSpindleSwitch() {
    const bool twoRelays = Glob.RVreteno[0].TwoRelaysSpindle != 0;
    if (OutputStates.SpindleOn) {
        MpgView.spindleOn = false;
        if (twoRelays) PulseSpindleStartStop(false);
        else OutputByteIp1 |= 0x01;
        QueueMpgCommand(UnitFeatures.SpindleFreqOutput ? Frequency("V0") : Ip1Word());
        ClearStateSpindleCW();
        OutputStates.SpindleOn = 0;
        Log.AddSysLog("Usr:MpgSpindle OFF");
        return;
    }
    MpgView.spindleOn = true;
    if (twoRelays) PulseSpindleStartStop(true);
    else OutputByteIp1 &= static_cast<uint8_t>(~0x01);
    if (UnitFeatures.SpindleFreqOutput) {
        long double shown = 0;
        const long double max = Glob.RVreteno[0].MaxOtacky;
        // Text that does not read as a finite number counts as speed 0, so "V0" is queued rather
        // than a leftover value.
        if (ParseNumber(Trim(MpgView.spindleSpeed), shown, 1, false) != 1 || !std::isfinite(shown)) shown = 0;
        // The speed goes out in thousandths of the highest speed, cut to a whole number: 6000
        // shown with a maximum of 24000 gives "V250". Speeds above the maximum are held at 1000,
        // and a maximum of 0 gives 0 instead of a division by zero.
        const long double value = max > 0 ? std::min<long double>(shown / max * 1000, 1000) : 0;
        QueueMpgCommand(Frequency("V" + std::to_string(TruncFloat(value))));
    } else {
        QueueMpgCommand(Ip1Word());
    }
    SetStateSpindleCW();
    OutputStates.SpindleOn = 1;
    Log.AddSysLog("Usr:MpgSpindle ON");
}

void MpgToggleCoolant() {
    // The switch is hidden in this case, but the call may still come, so the check is repeated
    // here.
    if (DisableAlter() == kDisableCoolant) return;
    ToggleOutput(OutputStates.CoolantOn[0] != 0, "Coolant", SetCoolantOn, SetCoolantOff);
    ShowOutputs();
}

void MpgToggleAirblow() {
    if (DisableAlter() == kDisableAirblow) return;
    ToggleOutput(OutputStates.AirblowOn[0] != 0, "Airblow", SetAirblowOn, SetAirblowOff);
    ShowOutputs();
}

void MpgToggleLaser() {
    if (DisableAlter() == kDisableLaser) return;
    ToggleOutput(OutputStates.LaserOn[0] != 0, "Laser", SetLaserOn, SetLaserOff);
    ShowOutputs();
}

// Switches off what is running and locks the panel's switches until release. The first line makes
// a repeated report of the held key harmless: the commands are queued once per press.
void MpgStopBtnStart() {
    if (MpgPanelTimerRunning) return;
    MpgPanelTimerRunning = true;
    MpgView.stopLed = true;
    MpgView.ledBright = true;
    // For these three outputs a set bit means off. Each bit is changed only for an output that is
    // on and not disabled, so a disabled one keeps its bit in the word sent below.
    if (OutputStates.AirblowOn[0] && DisableAlter() != kDisableAirblow) {
        MpgView.airblowOn = false;
        ClearStateAirBlow();
        OutputByteIp1 |= 0x08;
    }
    if (OutputStates.LaserOn[0] && DisableAlter() != kDisableLaser) {
        MpgView.laserOn = false;
        ClearStateLaser();
        OutputByteIp1 |= 0x02;
    }
    if (OutputStates.CoolantOn[0] && DisableAlter() != kDisableCoolant) {
        MpgView.coolantOn = false;
        ClearStateCoolant();
        OutputByteIp1 |= 0x04;
    }
    if (OutputStates.SpindleOn) {
        MpgView.spindleOn = false;
        ClearStateSpindleCW();
        if (Glob.RVreteno[0].TwoRelaysSpindle) PulseSpindleStartStop(false);
        else OutputByteIp1 |= 0x01;
        // The speed is taken to zero in a command of its own, ahead of the port word.
        if (UnitFeatures.SpindleFreqOutput) QueueMpgCommand(Frequency("V0"));
    }
    // One word carries the bits gathered above. With air blow, laser, coolant and a single-relay
    // spindle running, 0x08, 0x02, 0x04 and 0x01 are set together, so the low four bits go out as
    // F.
    QueueMpgCommand(Ip1Word());
    MpgView.switchesEnabled = false;
    Log.AddSysLog("Usr:MpgStopBtn Start");
}

// A release without a recorded press does nothing. The outputs stay off after it; the operator has
// to switch them on again.
void MpgStopBtnEnd() {
    if (!MpgPanelTimerRunning) return;
    MpgPanelTimerRunning = false;
    MpgView.ledBright = false;
    MpgView.stopLed = false;
    MpgView.switchesEnabled = true;
    Log.AddSysLog("Usr:MpgStopBtn End");
}

void MpgAlarmBlink() { MpgView.ledBright = !MpgView.ledBright; }

// `axis` counts from 0 here while SetRefAxis counts from 1. The A axis is refused when none is
// configured. Shift forces the dialog even if UseRefBodSetMpg is off.
void MpgSetRefBod(int axis, bool shift) {
    if (axis < 0 || axis > 3 || (axis == 3 && AxisATypeInUse() == AxisANone)) return;
    SetRefAxis(axis + 1, CurPosMm, Glob.UseRefBodSetMpg != 0 || shift, 0);
}

// The flag is flipped first, because the caption, the positions and the log line are all taken
// from its new value.
void SwitchMpgCoordDisplay() {
    ShowMachineCoords = !ShowMachineCoords;
    MpgView.coordCaption = ShowMachineCoords ? MpgTexts.StrMCS : MpgTexts.StrWCS;
    ShowPositions();
    Log.AddSysLog(ShowMachineCoords ? "Usr:SwitchToMCS" : "Usr:SwitchToWCS");
}

// Without Shift the jog keys do nothing here. JogKeyAxis gives a negative number for a key that
// belongs to no axis.
void MpgKeyDown(int key, bool shift) {
    if (shift && JogKeyAxis(key) >= 0) MpgSetRefBod(JogKeyAxis(key), true);
}

}  // namespace tolvex
