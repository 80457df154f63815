/*
 * Turns a user button's function number and mouse action into a spindle, output or PLC command.
 * RunUsrFunction sorts the number: PLC events first, then the spindle's 1 to 8, then whatever
 * OutputOf can describe as a UsrOutput. Spindle and output functions come in groups of four: On,
 * Off, Switch and Btn. The first three act on Click and Btn on Down and Up, so the separate calls
 * of one press do not act twice. UsrFunctionList offers the numbers as texts for the button
 * dialog.
 */
#include "mainwindow/userpanel/UsrPanelFunctions.h"

#include <functional>

#include "base/AppState.h"
#include "base/Numbers.h"
#include "config/records/OutputSettings.h"
#include "lang/UsrPanelFuncNames.h"
#include "machine/moves/ABrake.h"
#include "machine/io/DioOutputOps.h"
#include "machine/io/GuardedPlcEvent.h"
#include "machine/io/IpOutputs.h"
#include "machine/OutputStates.h"
#include "machine/SpindleSeam.h"
#include "machine/moves/SystemOutputs.h"
#include "machine/io/MachineModes.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"

namespace tolvex {
namespace {

// One switchable output: its two routines and whether it is on now.
struct UsrOutput {
    std::function<void()> on;
    std::function<void()> off;
    std::function<bool()> isOn;
};

// The values are the remainders KindOf returns, so they must keep the order of the functions
// within a group.
enum FuncKind { KindOn = 0, KindOff = 1, KindSwitch = 2, KindBtn = 3 };

// The Ip1 outputs' numbers of AxisDisableAlter, in the functions' order
// (coolant, laser, air blow, machine cover, tool clamp, tool cover): the
// output that carries the drives' disable signal is never switched here.
constexpr int kDisableAlterOf[6] = {2, 1, 3, 4, 5, 6};

bool Flag(uint8_t f) { return f != 0; }

UsrOutput IpOutput(int unit, int group) {
    const size_t u = static_cast<size_t>(unit);
    TOutputStates& s = OutputStates;
    using F = bool (*)();
    using W = bool (*)(bool);
    // Coolant, laser and air blow take the start delay's flag; a button switches at once.
    static const W onWait[3][3] = {{SetCoolantOn, SetLaserOn, SetAirblowOn},
                                   {SetCoolant2On, SetLaser2On, SetAirblow2On},
                                   {SetCoolant3On, SetLaser3On, SetAirblow3On}};
    // Rows are the units and columns the groups 0 to 5, in the same order as flags and
    // kDisableAlterOf; these must stay in step.
    static const F offs[3][6] = {
        {SetCoolantOff, SetLaserOff, SetAirblowOff, SetMCoverOff, SetTClampOff, SetTCoverOff},
        {SetCoolant2Off, SetLaser2Off, SetAirblow2Off, SetMCover2Off, SetTClamp2Off, SetTCover2Off},
        {SetCoolant3Off, SetLaser3Off, SetAirblow3Off, SetMCover3Off, SetTClamp3Off, SetTCover3Off}};
    // Holds groups 3 to 5 only, hence the group - 3 below: group 4 takes column 1, the tool clamp.
    static const F ons[3][3] = {{SetMCoverOn, SetTClampOn, SetTCoverOn},
                                {SetMCover2On, SetTClamp2On, SetTCover2On},
                                {SetMCover3On, SetTClamp3On, SetTCover3On}};
    // Group 4 reads ToolReleased, so "on" for the tool clamp means released. The lambda keeps a
    // pointer into the global OutputStates, so Switch sees the state at the moment it asks.
    uint8_t* const flags[6] = {&s.CoolantOn[u], &s.LaserOn[u], &s.AirblowOn[u],
                               &s.MCoverOn[u],  &s.ToolReleased[u], &s.TCoverOn[u]};
    UsrOutput o;
    if (group < 3)
        o.on = [w = onWait[unit][group]] { w(false); };
    else
        o.on = [f = ons[unit][group - 3]] { f(); };
    o.off = [f = offs[unit][group]] { f(); };
    o.isOn = [flag = flags[group]] { return Flag(*flag); };
    return o;
}

UsrOutput DioOutput(int n) {
    // OutputOf passes 1 to 24, which gives the outputs 16 to 39.
    const int output = n + 15;
    return {[output] { SetSystemOutput(output, 1); }, [output] { SetSystemOutput(output, 0); },
            [output] { return Flag(DioOutputs.OutState[static_cast<size_t>(output)]); }};
}

UsrOutput UserMOutput(int pair) {
    using F = bool (*)();
    // An even M code switches on and the next odd one off: function 110 gives pair 1, so M92, M93
    // and UserOutputOn[1].
    static const F ons[5] = {CodeM90, CodeM92, CodeM94, CodeM96, CodeM98};
    static const F offs[5] = {CodeM91, CodeM93, CodeM95, CodeM97, CodeM99};
    return {[f = ons[pair]] { f(); }, [f = offs[pair]] { f(); },
            [pair] { return Flag(OutputStates.UserOutputOn[static_cast<size_t>(pair)]); }};
}

// The spindle of Ip1: On and the Btn's press take the value as the speed at
// an override of 1.0; Switch starts at the current speed.
void SpindleOn(uint8_t direction, const std::string* value) {
    if (value) {
        long double speed = 0;
        // A text that does not parse ends the start before the speed, the override or the spindle
        // is touched.
        if (!ParseNumber(*value, speed, 1, true)) return;
        ProgSpindleSpeed = speed;
    }
    SpindleOverride = 1.0L;
    SpindleControl(direction, 1);
}

void SpindleFunction(uint8_t direction, int kind, UsrAction action, const std::string& value) {
    // The direction is not looked at: Switch for one direction stops a spindle running in the
    // other.
    const bool running = OutputStates.SpindleOn != 0;
    if (action == UsrAction::Click) {
        if (kind == KindOn) SpindleOn(direction, &value);
        else if (kind == KindOff) SpindleControl(SpindleOff, 1);
        else if (kind == KindSwitch) running ? void(SpindleControl(SpindleOff, 1)) : SpindleOn(direction, nullptr);
    } else if (kind == KindBtn) {
        if (action == UsrAction::Down) SpindleOn(direction, &value);
        else SpindleControl(SpindleOff, 1);
    }
}

void OutputFunction(const UsrOutput& o, int kind, UsrAction action) {
    if (action == UsrAction::Click) {
        if (kind == KindOn) o.on();
        else if (kind == KindOff) o.off();
        else if (kind == KindSwitch) o.isOn() ? o.off() : o.on();
    } else if (kind == KindBtn) {
        action == UsrAction::Down ? o.on() : o.off();
    }
}

// The output of a built-in function number, false for one without an action.
bool OutputOf(int n, UsrOutput& o) {
    if (n >= 9 && n <= 32) {
        const int group = (n - 9) / 4;
        // Number 25 is group (25 - 9) / 4 = 4, the tool clamp, and has no action while
        // AxisDisableAlter is 5.
        if (OutputSettings.AxisDisableAlter == kDisableAlterOf[group]) return false;
        o = IpOutput(0, group);
    } else if (n >= 37 && n <= 60) {
        o = IpOutput(1, (n - 37) / 4);
    } else if (n >= 65 && n <= 88) {
        o = IpOutput(2, (n - 65) / 4);
    } else if (n >= 89 && n <= 92) {
        o = {[] { LubricationOn(); }, [] { LubricationOff(); }, [] { return LubricationActive; }};
    } else if (n >= 94 && n <= 97) {
        // The output releases the brake: on is released.
        o = {[] { ABrakeRelease(); }, [] { ABrakeEngage(); }, [] { return !Flag(OutputStates.ABrakeEngaged); }};
    } else if (n >= 98 && n <= 101) {
        o = {[] { SetClampAutoOn(); }, [] { SetClampAutoOff(); }, [] { return Flag(OutputStates.ClampAutoOn); }};
    } else if (n >= 102 && n <= 105) {
        o = {[] { CodeM10(); }, [] { CodeM11(); }, [] { return Flag(OutputStates.ClampManualOn); }};
    } else if (n >= 106 && n <= 125) {
        o = UserMOutput((n - 106) / 4);
    } else if (n >= 126 && n <= 221) {
        o = DioOutput((n - 126) / 4 + 1);
    } else {
        // Numbers between the blocks, 33 to 36, 61 to 64 and 93, also end here and do nothing.
        return false;
    }
    return true;
}

int KindOf(int n) {
    // Every group of four starts at a number of its own; these are the starts
    // that do not follow the previous group's four.
    if (n >= 94 && n <= 125) return (n - 94) % 4;
    if (n >= 126 && n <= 221) return (n - 126) % 4;
    // Fits the groups below 93, which start at 1, 5, 9 and so on: 39 gives 38 % 4 = 2, Switch.
    // Number 93 stands alone, so from 94 on this formula would be one off.
    return (n - 1) % 4;
}

// Decides only what the list offers; RunUsrFunction passes a PLC number on without asking it.
bool PlcFunctionsListed() { return RPlc.Use != 0 && RPlc.EventCount > 0; }

}  // namespace

bool IsUsrPlcFunction(int number) {
    return number >= UsrFuncPlcFirst && number < UsrFuncPlcFirst + UsrFuncPlcCount;
}

void RunUsrFunction(int number, UsrAction action, const std::string& value) {
    if (IsUsrPlcFunction(number)) {
        // Press and release are dropped, so one click runs the event once.
        if (action != UsrAction::Click) return;
        const int event = number - UsrFuncPlcEventOffset;
        RunGuardedPlcEvent(event, "Chyba PLC tl.UsrPlc");
        return;
    }
    if (number >= 1 && number <= 8) {
        // Number 7 is SpindleCCW with kind 6 % 4 = 2, Switch.
        SpindleFunction(number <= 4 ? SpindleCW : SpindleCCW, (number - 1) % 4, action, value);
        return;
    }
    UsrOutput o;
    if (OutputOf(number, o)) OutputFunction(o, KindOf(number), action);
}

// A button stores its list position and RunOrQueue adds 1 to it, so position p has to hold number
// p + 1; an entry left out in the middle would shift the functions after it.
std::vector<std::string> UsrFunctionList() {
    std::vector<std::string> list;
    for (int n = 1; n <= UsrFuncBuiltInCount; ++n)
        list.push_back(std::to_string(n) + ") " + UsrPanelFuncNames[static_cast<size_t>(n)]);
    if (PlcFunctionsListed())
        for (int n = UsrFuncPlcFirst; n < UsrFuncPlcFirst + UsrFuncPlcCount; ++n)
            list.push_back(std::to_string(n) + ") PLC_" + PlcEventName(n - UsrFuncPlcEventOffset));
    return list;
}

}  // namespace tolvex
