#include "mainwindow/userpanel/UsrPanelFunctions.h"

#include <gtest/gtest.h>

#include "base/AppState.h"
#include "dialogs/MessageBox.h"
#include "machine/OutputLink.h"
#include "machine/io/DioSetup.h"
#include "machine/SpindleSeam.h"
#include "support/ScriptedOperator.h"

namespace tolvex::test {
namespace {

using Ints = std::vector<int>;
using Strings = std::vector<std::string>;

// Function numbers of the list.
constexpr int kSpindleCwOn = 1, kSpindleCwSwitch = 3, kSpindleCwBtn = 4, kSpindleCcwOn = 5;
constexpr int kTClampOn = 25, kTClampSwitch = 27;
constexpr int kM10On = 102, kM10Off = 103;
int DioOut(int n, int kind) { return 126 + (n - 1) * 4 + kind; }  // kind 0 On, 1 Off, 2 Switch, 3 Btn

// The machine's units with a PLC configuration; the spindle control recorded.
class UsrPanelFunctionsTest : public OutputLinkTest {
protected:
    void SetUp() override {
        OutputLinkTest::SetUp();
        DioOutputs.LastDioOutput[1] = DioOutputs.LastDioOutput[2] = "FF";
        InstallSpindleService({.control = [this](uint8_t state, uint8_t) {
            spindle.push_back(state);
            OutputStates.SpindleOn = state != SpindleOff;
            return true;
        }});
    }
    void TearDown() override {
        InstallSpindleService({});
        OutputLinkTest::TearDown();
    }
    std::vector<int> spindle;
};

// DIO output 11 is system output 26: On, Off and Switch on the unit's byte.
TEST_F(UsrPanelFunctionsTest, DioOutputSwitchesItsSystemOutput) {
    DioUnits[1].Outputs[2] = 26;
    InitDio();
    link.sim.ClearLog();
    struct Step {
        int function;
        UsrAction action;
        Strings sent;
        uint8_t state;
    } const steps[] = {
        {DioOut(11, 0), UsrAction::Click, {"4O0,FB"}, 1},
        {DioOut(11, 1), UsrAction::Click, {"4O0,FF"}, 0},
        {DioOut(11, 2), UsrAction::Click, {"4O0,FB"}, 1},  // off: on
        {DioOut(11, 2), UsrAction::Click, {"4O0,FF"}, 0},  // on: off
        {DioOut(11, 3), UsrAction::Click, {}, 0},          // a Btn ignores the click
        {DioOut(11, 3), UsrAction::Down, {"4O0,FB"}, 1},
        {DioOut(11, 3), UsrAction::Up, {"4O0,FF"}, 0},
        {DioOut(11, 0), UsrAction::Down, {}, 0},           // On ignores the press
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.function);
        RunUsrFunction(s.function, s.action, "");
        EXPECT_EQ(Took(), s.sent);
        EXPECT_EQ(DioOutputs.OutState[26], s.state);
    }
    EXPECT_EQ(sim::IoOf(link.sim, '4').outputs, 0xFF);
}

// The Ip1 tool clamp is switched with its events, but not while it carries
// the drives' disable signal (AxisDisableAlter 5).
TEST_F(UsrPanelFunctionsTest, ToolClampNotSwitchedWhileItCarriesTheDriveDisable) {
    OutputSettings.AxisDisableAlter = 5;
    for (int f = kTClampOn; f <= kTClampSwitch; ++f) RunUsrFunction(f, UsrAction::Click, "");
    RunUsrFunction(kTClampSwitch + 1, UsrAction::Down, "");
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Took().empty());
    EXPECT_EQ(OutputStates.ToolReleased[0], 0);

    OutputSettings.AxisDisableAlter = 2;
    RunUsrFunction(kTClampSwitch, UsrAction::Click, "");
    EXPECT_FALSE(events.empty());
    EXPECT_EQ(OutputStates.ToolReleased[0], 1);
    RunUsrFunction(kTClampSwitch, UsrAction::Click, "");
    EXPECT_EQ(OutputStates.ToolReleased[0], 0);
}

// M10/M11 run the clamp's M-code routines on system output 10.
TEST_F(UsrPanelFunctionsTest, M10RunsItsRoutine) {
    DioUnits[2].Outputs[6] = 10;
    OutputSettings.ClampOnIdleOpen = 1;
    InitDio();
    link.sim.ClearLog();
    RunUsrFunction(kM10On, UsrAction::Click, "");
    EXPECT_EQ(OutputStates.ClampManualOn, 1);
    EXPECT_EQ(events, (Ints{82, 83}));
    EXPECT_EQ(Took(), Strings{"5O0,BF"});
    RunUsrFunction(kM10Off, UsrAction::Click, "");
    EXPECT_EQ(OutputStates.ClampManualOn, 0);
    EXPECT_EQ(Took(), Strings{"5O0,FF"});
}

// The value is the speed at an override of 1.0; a value that is not a
// number shows the number box and leaves the spindle alone.
TEST_F(UsrPanelFunctionsTest, SpindleTakesTheValueAsItsSpeed) {
    ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(MrOk, {}, "TTolvMsgDialog");
    SpindleOverride = 0.5L;
    RunUsrFunction(kSpindleCwOn, UsrAction::Click, "");
    EXPECT_TRUE(spindle.empty());
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text.rfind("Špatné číslo: ", 0), 0u);

    RunUsrFunction(kSpindleCcwOn, UsrAction::Click, "1200");
    EXPECT_EQ(ProgSpindleSpeed, 1200);
    EXPECT_EQ(SpindleOverride, 1.0L);
    RunUsrFunction(kSpindleCwSwitch, UsrAction::Click, "");  // running: off
    RunUsrFunction(kSpindleCwSwitch, UsrAction::Click, "");  // at the speed it had
    RunUsrFunction(kSpindleCwBtn, UsrAction::Down, "800");
    RunUsrFunction(kSpindleCwBtn, UsrAction::Up, "800");
    EXPECT_EQ(spindle, (Ints{SpindleCCW, SpindleOff, SpindleCW, SpindleCW, SpindleOff}));
    EXPECT_EQ(ProgSpindleSpeed, 800);
    EXPECT_TRUE(op.Done());
}

// A PLC function runs event n - 29 with the retry choice; the functions
// without an action switch nothing.
TEST_F(UsrPanelFunctionsTest, PlcFunctionsRunTheirEvent) {
    RPlc.EventProps.assign(300, TPlcEventProps{});
    RPlc.EventNames.assign(300, std::string("Event"));
    RunUsrFunction(258, UsrAction::Click, "");
    RunUsrFunction(321, UsrAction::Click, "");
    RunUsrFunction(300, UsrAction::Down, "");
    EXPECT_EQ(events, (Ints{229, 292}));
    for (int f : {33, 36, 61, 93, 222, 257, 0, 322}) RunUsrFunction(f, UsrAction::Click, "5");
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(Took().empty());
    EXPECT_TRUE(IsUsrPlcFunction(258));
    EXPECT_FALSE(IsUsrPlcFunction(257));
}

// The list names the PLC functions only with a PLC configuration that has events.
TEST_F(UsrPanelFunctionsTest, FunctionListWithThePlcEvents) {
    RPlc.Use = 0;
    std::vector<std::string> list = UsrFunctionList();
    ASSERT_EQ(list.size(), 257u);
    EXPECT_EQ(list[0], "1) Ip1Out_VretenoCW_On");
    EXPECT_EQ(list[256], "257) Aio3Out3_Volts_Dec");
    RPlc.Use = 1;
    RPlc.EventCount = 300;
    RPlc.EventNames.assign(300, std::string());
    RPlc.EventNames[229] = "Upnuti";
    list = UsrFunctionList();
    ASSERT_EQ(list.size(), 321u);
    EXPECT_EQ(list[257], "258) PLC_Upnuti");
}

}  // namespace
}  // namespace tolvex::test
