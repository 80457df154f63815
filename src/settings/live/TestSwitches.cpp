/*
 * Keeps one table of the dialog's test switches and runs their clicks. MakeSwitches fills the
 * table once with check box and lamp names, a page, and small functions that read, switch or mark
 * an output; clicks, lamps and closing work through these functions. A click finds its switch by
 * name, asks where a confirmation is set, runs on or off, and keeps the name in
 * ConfigDialogState.TestsLeftOn while the output may be on. SwitchOffTestOutputs works from that
 * set and also ends an active height control test.
 */
#include "settings/live/TestSwitches.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/AppState.h"
#include "base/runstate/ConfigDialogState.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "config/records/OutputSettings.h"
#include "dialogs/MessageBox.h"
#include "lang/DioFuncNames.h"
#include "machine/indepz/IndepZControl.h"
#include "machine/moves/ABrake.h"
#include "machine/io/DioOutputOps.h"
#include "machine/io/IpOutputs.h"
#include "machine/OutputStates.h"
#include "machine/SpindleSeam.h"
#include "machine/moves/SystemOutputs.h"
#include "machine/Kinematics.h"
#include "machine/io/MachineModes.h"
#include "settings/live/LiveDisplay.h"

namespace tolvex {
namespace {

constexpr const char* kCrLf = "\r\n";
// The drive-disable output of axis 1.
constexpr int kFirstDisableOutput = 40;

using Action = bool (*)();

// The interpolator outputs of one group, the routines of Ip1, Ip2 and Ip3.
struct IpOutput {
    // The box and lamp texts are base names; MakeSwitches appends "", "2" or "3" for the unit.
    const char* box;
    const char* lamp;
    const char* caption;
    // This points to the member array, not to one flag, so a single row serves three units: index
    // 1 reaches the second unit's state.
    std::array<uint8_t, 3> TOutputStates::*state;
    Action on[3];
    Action off[3];
    TestConfirm confirm;
};

// The routines take a flag while Action takes no argument. These wrappers fix the flag at false so
// that the table can hold plain function pointers.
bool CoolantOn() { return SetCoolantOn(false); }
bool Coolant2On() { return SetCoolant2On(false); }
bool Coolant3On() { return SetCoolant3On(false); }
bool AirblowOn() { return SetAirblowOn(false); }
bool Airblow2On() { return SetAirblow2On(false); }
bool Airblow3On() { return SetAirblow3On(false); }
bool LaserOn() { return SetLaserOn(false); }
bool Laser2On() { return SetLaser2On(false); }
bool Laser3On() { return SetLaser3On(false); }

// The place in the on and off lists is the unit index, so the order must stay Ip1, Ip2, Ip3. A
// swapped pair would switch one unit while the lamp shows another. Six rows give eighteen
// switches.
const IpOutput kIpOutputs[] = {
    {"ChBoxChlazeni", "ShLedChlaz", "Chlazeni", &TOutputStates::CoolantOn, {CoolantOn, Coolant2On, Coolant3On},
     {SetCoolantOff, SetCoolant2Off, SetCoolant3Off}, TestConfirm::None},
    {"ChBoxOfuk", "ShLedofuk", "Ofuk", &TOutputStates::AirblowOn, {AirblowOn, Airblow2On, Airblow3On},
     {SetAirblowOff, SetAirblow2Off, SetAirblow3Off}, TestConfirm::None},
    {"ChBoxKrytStroje", "ShledMCover", "Zámek krytu", &TOutputStates::MCoverOn, {SetMCoverOn, SetMCover2On, SetMCover3On},
     {SetMCoverOff, SetMCover2Off, SetMCover3Off}, TestConfirm::None},
    {"ChBoxKrytNastroju", "ShledTCover", "Kryt nástrojů", &TOutputStates::TCoverOn, {SetTCoverOn, SetTCover2On, SetTCover3On},
     {SetTCoverOff, SetTCover2Off, SetTCover3Off}, TestConfirm::None},
    {"ChBoxLaser", "ShLedLas", "Laser", &TOutputStates::LaserOn, {LaserOn, Laser2On, Laser3On},
     {SetLaserOff, SetLaser2Off, SetLaser3Off}, TestConfirm::Laser},
    {"ChBoxUvolniNastroj", "ShLedTClamp", "Uvolnit nástroj", &TOutputStates::ToolReleased,
     {SetTClampOn, SetTClamp2On, SetTClamp3On}, {SetTClampOff, SetTClamp2Off, SetTClamp3Off}, TestConfirm::ToolRelease},
};

const char* const kSuffix[3] = {"", "2", "3"};

// A drive is disabled when the level last written differs from its idle level.
bool AxisDisabled(int axis) {
    // The level array is indexed by the axis number from 1, the settings array from 0.
    const size_t a = static_cast<size_t>(axis - 1);
    // Both sides are reduced to true or false first, so any non-zero value counts as 1. With an
    // idle setting of 1, level 1 reads as not disabled and level 0 as disabled; with 0 it is the
    // other way round.
    return (OutputStates.AxisDisableLevel[static_cast<size_t>(axis)] != 0) != (OutputSettings.AxisDisabOnIdleOpen[a] != 0);
}

void Add(std::vector<TTestSwitch>& t, TTestSwitch s) { t.push_back(std::move(s)); }

// The order of this list matters, because SwitchLamps uses the index as the lamp number. The
// stored functions capture by value, since they run long after the loop variables are gone.
std::vector<TTestSwitch> MakeSwitches() {
    std::vector<TTestSwitch> t;
    for (int k = 0; k < 3; ++k) {
        TTestSwitch s;
        s.name = std::string("ChBoxVreteno") + kSuffix[k];
        s.lamp = std::string("ShLedSpin") + kSuffix[k];
        s.page = LiveSpindle;
        s.unit = k;
        s.caption = "Vřeteno";
        s.confirm = TestConfirm::Spindle;
        s.speedEdit = std::string("EditTestOtacky") + kSuffix[k];
        // Only the main spindle gets on and off here. TestSwitchUsable and TestSwitchClick
        // recognise the other two by their empty `on`.
        if (k == 0) {
            s.isOn = [] { return SpindleState == SpindleCW; };
            s.on = [] { SpindleControl(SpindleCW, 0); };
            s.off = [] { SpindleControl(SpindleOff, 0); };
            s.markOn = [] { OutputStates.SpindleOn = 1; };
        } else {
            // This is needed although the switch does nothing: TestLampColour calls isOn, and
            // calling an empty std::function throws.
            s.isOn = [] { return false; };
        }
        Add(t, s);
    }
    for (int k = 0; k < 3; ++k)
        for (const IpOutput& o : kIpOutputs) {
            TTestSwitch s;
            s.name = std::string(o.box) + kSuffix[k];
            s.lamp = std::string(o.lamp) + kSuffix[k];
            s.page = LiveOutputs;
            s.unit = k;
            s.caption = o.caption;
            const auto state = o.state;
            s.isOn = [state, k] { return (OutputStates.*state)[static_cast<size_t>(k)] != 0; };
            const Action on = o.on[k], off = o.off[k];
            // The routine's bool result is dropped. Whether the action worked is judged afterwards
            // through isOn.
            s.on = [on] { on(); };
            s.off = [off] { off(); };
            s.markOn = [state, k] { (OutputStates.*state)[static_cast<size_t>(k)] = 1; };
            s.confirm = o.confirm;
            Add(t, s);
        }
    // `func` is also the system output; `mark` sets the output's record on.
    const auto dio = [&t](const char* name, const char* lamp, int func, std::function<bool()> isOn, Action on,
                          Action off, std::function<void()> mark, bool pauses) {
        TTestSwitch s;
        s.name = name;
        s.lamp = lamp;
        s.page = LiveDio;
        s.caption = DioFuncName(func);
        s.isOn = std::move(isOn);
        s.on = [on] { on(); };
        s.off = [off] { off(); };
        // A DIO output needs two steps, the record and then the call for the same output number,
        // where the interpolator switches set the record alone.
        s.markOn = [mark, func] {
            mark();
            ForgetSentDioBytes(func);
        };
        s.pausesTimer = pauses;
        Add(t, s);
    };
    // The wrappers return true just to fit Action; the value is not used.
    dio("ChBoxIoLubTest", "ShLedLub", 6, [] { return LubricationActive; },
        [] { LubricationOn(); return true; }, [] { LubricationOff(); return true; },
        [] { LubricationActive = true; }, false);
    {
        // Built by hand because dio sets neither a confirmation nor a speed edit. It shares
        // SpindleState with the main spindle's switch, so at most one of the two reads as on.
        TTestSwitch s;
        s.name = "ChBoxIoSpindleRevTest";
        s.lamp = "ShLedSpinCCW";
        s.page = LiveDio;
        s.caption = DioFuncName(7);
        s.confirm = TestConfirm::Spindle;
        s.speedEdit = "EditTestOtackyCCW";
        s.isOn = [] { return SpindleState == SpindleCCW; };
        s.on = [] { SpindleControl(SpindleCCW, 0); };
        s.off = [] { SpindleControl(SpindleOff, 0); };
        s.markOn = [] { OutputStates.SpindleOn = 1; };
        Add(t, s);
    }
    dio("ChBoxIoRotAxisLockTest", "ShLedBrakeA", 8, [] { return OutputStates.ABrakeEngaged != 0; }, ABrakeEngage,
        ABrakeRelease, [] { OutputStates.ABrakeEngaged = 1; }, false);
    dio("ChBoxIoClampAutoTest", "ShLedAClamp", 9, [] { return OutputStates.ClampAutoOn != 0; }, SetClampAutoOn,
        SetClampAutoOff, [] { OutputStates.ClampAutoOn = 1; }, false);
    // The switch stands for the M10 output, so it switches that output (its
    // state-line tag goes with it), not the tag alone.
    dio("ChBoxIoClampManTest", "ShLedM10", 10, [] { return OutputStates.ClampManualOn != 0; }, CodeM10, CodeM11,
        [] { OutputStates.ClampManualOn = 1; }, false);
    // Index k ties the lists together: k = 2 gives switch 3 with M94 for on, M95 for off, lamp
    // ShLedM94, output 13 and record 2.
    const Action userOn[5] = {CodeM90, CodeM92, CodeM94, CodeM96, CodeM98};
    const Action userOff[5] = {CodeM91, CodeM93, CodeM95, CodeM97, CodeM99};
    for (int k = 0; k < 5; ++k) {
        const std::string name = "ChBoxIoUsrCode" + std::to_string(k + 1) + "Test";
        const std::string lamp = "ShLedM" + std::to_string(90 + 2 * k);
        dio(name.c_str(), lamp.c_str(), 11 + k, [k] { return OutputStates.UserOutputOn[static_cast<size_t>(k)] != 0; },
            userOn[k], userOff[k], [k] { OutputStates.UserOutputOn[static_cast<size_t>(k)] = 1; }, false);
    }
    for (int k = 1; k <= 24; ++k) {
        TTestSwitch s;
        s.name = "ChBoxIoDIOOutTest" + std::to_string(k);
        s.lamp = "ShledDIOOut" + std::to_string(k);
        s.page = LiveDio;
        s.caption = "DIO OUT " + std::to_string(k);
        // Numbers 1 to 24 stand for outputs 16 to 39, after the functions up to 15 and just below
        // the drive-disable outputs.
        const int output = 15 + k;
        s.isOn = [output] { return DioOutputs.OutState[static_cast<size_t>(output)] != 0; };
        // These are the only switches with a `present` test, so they alone can show silver.
        s.present = [output] { return SystemOutputCarried(output); };
        s.on = [output] { SetSystemOutput(output, 1); };
        s.off = [output] { SetSystemOutput(output, 0); };
        s.markOn = [output] {
            DioOutputs.OutState[static_cast<size_t>(output)] = 1;
            ForgetSentDioBytes(output);
        };
        Add(t, s);
    }
    const char* const axes[4] = {"X", "Y", "Z", "A"};
    for (int axis = 1; axis <= 12; ++axis) {
        // Axes run X, Y, Z, A in groups of four. Axis 6 takes Y from 5 % 4 = 1 and "2" from 5 / 4
        // = 1, which makes Y2.
        const std::string suffix = std::string(axes[(axis - 1) % 4]) + kSuffix[(axis - 1) / 4];
        TTestSwitch s;
        s.name = "ChBoxIoDisab" + suffix;
        s.lamp = "ShLedDisab" + suffix;
        s.page = LiveDio;
        s.caption = "Disable " + suffix;
        s.isOn = [axis] { return AxisDisabled(axis); };
        s.on = [axis] { SetAxisDisable(axis, true); };
        s.off = [axis] { SetAxisDisable(axis, false); };
        s.markOn = [axis] {
            const size_t a = static_cast<size_t>(axis - 1);
            // Stores the opposite of the idle level, which AxisDisabled reads as disabled: an idle
            // setting of 1 stores 0, and 0 stores 1.
            OutputStates.AxisDisableLevel[static_cast<size_t>(axis)] = OutputSettings.AxisDisabOnIdleOpen[a] == 0;
            // Axis 1 maps to output 40 and axis 12 to output 51.
            ForgetSentDioBytes(kFirstDisableOutput + axis - 1);
        };
        Add(t, s);
    }
    return t;
}

// Asks before a dangerous output goes on; true to go on.
bool Confirmed(TestConfirm confirm) {
    std::string text;
    switch (confirm) {
        case TestConfirm::None: return true;
        case TestConfirm::Laser: text = Msg(158) + kCrLf + kCrLf + Msg(160) + kCrLf + Msg(159); break;
        case TestConfirm::ToolRelease: text = Msg(156) + kCrLf + kCrLf + Msg(160) + kCrLf + Msg(157); break;
        case TestConfirm::Spindle:
            text = Msg(501) + kCrLf + kCrLf + Msg(160) + kCrLf + Msg(502);
            break;
    }
    // The answer comes back in the shared MsgResult, so it is read straight after the box.
    // Anything other than Yes counts as a refusal.
    ShowMsg(text, MkWarning, MbYes | MbNo);
    return MsgResult == MrYes;
}

// A switch-on the unit did not answer may have switched the output on all
// the same: the switch is remembered as on until an off went through.
void Remember(const TTestSwitch& s, bool triedOn) {
    // The isOn test also catches an off that did not work: the output still reads on, so its name
    // stays in the set.
    if (triedOn || s.isOn()) ConfigDialogState.TestsLeftOn.insert(s.name);
    else ConfigDialogState.TestsLeftOn.erase(s.name);
}

}  // namespace

const std::vector<TTestSwitch>& TestSwitches() {
    // Built at the first call and constant afterwards, so pointers from FindTestSwitch stay valid
    // until the program ends.
    static const std::vector<TTestSwitch> switches = MakeSwitches();
    return switches;
}

const TTestSwitch* FindTestSwitch(const std::string& name) {
    for (const TTestSwitch& s : TestSwitches())
        if (s.name == name) return &s;
    return nullptr;
}

bool TestSwitchUsable(const std::string& name) {
    const TTestSwitch* s = FindTestSwitch(name);
    // This tells only that a routine exists. An output that no unit carries still passes here;
    // TestSwitchAbsent answers that question.
    return s && s->on;
}

int TestSpindleSpeed(const std::string& text) {
    long double v = 0;
    if (ParseNumber(text, v, 1, true) != 1) return 0;
    // The cap comes before the cast, so an entry beyond the int range gives INT32_MAX. An entry of
    // 1500.5 rounds to the even 1500.
    return static_cast<int>(std::min<int64_t>(RoundHalfEven(v), INT32_MAX));
}

bool TestSwitchAbsent(const TTestSwitch& s) { return s.present && !s.present(); }

uint32_t TestLampColour(const TTestSwitch& s) { return TestSwitchAbsent(s) ? LampSilver : OutputLampColour(s.isOn()); }

bool TestSwitchClick(const std::string& name, bool checked, const std::string& speedText) {
    const TTestSwitch* s = FindTestSwitch(name);
    if (!s || !s->on) return false;
    if (TestSwitchAbsent(*s)) return false;
    bool triedOn = false;
    if (!checked) {
        s->off();
    } else if (s->confirm == TestConfirm::Spindle) {
        const int speed = TestSpindleSpeed(speedText);
        // The speed is tested first, so a speed of 0 brings up no question and goes straight to
        // off.
        if (speed > 0 && Confirmed(s->confirm)) {
            // Stored before `on` runs, because that function passes on a direction but not the
            // speed from the edit.
            ProgSpindleSpeed = speed;
            s->on();
            triedOn = true;
        } else {
            s->off();
        }
    } else if (Confirmed(s->confirm)) {
        s->on();
        triedOn = true;
    } else {
        // No: the switch goes back, and its unchecking drives the output off.
        s->off();
    }
    // Must follow the action, since it reads isOn for the new state. After a No, triedOn is false
    // and the name is dropped if the output reads off.
    Remember(*s, triedOn);
    return s->isOn();
}

void SwitchOffTestOutputs() {
    // The loop walks the table and not the set, so erasing a name does not disturb it.
    for (const TTestSwitch& s : TestSwitches()) {
        if (!ConfigDialogState.TestsLeftOn.count(s.name)) continue;
        // A laser start without an answer can leave the record at 0 with the name in the set.
        // Marking it 1 before `off` gives that routine a state to switch off.
        if (!s.isOn() && s.markOn) s.markOn();
        // Past a failure the others are still switched off.
        s.off();
        if (!s.isOn()) ConfigDialogState.TestsLeftOn.erase(s.name);
    }
    // A height control the test engaged ends with the dialog, like the outputs.
    if (ConfigDialogState.IndepZTestActive) {
        IndepZStop(true);
        ConfigDialogState.IndepZTestActive = 0;
    }
}

}  // namespace tolvex
