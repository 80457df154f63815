#include "settings/live/TestSwitches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "base/runstate/ConfigDialogState.h"
#include "comm/link/DroppedInput.h"
#include "config/records/OutputSettings.h"
#include "dialogs/MessageBox.h"
#include "machine/OutputLink.h"
#include "machine/SpindleLink.h"
#include "config/records/DioUnits.h"
#include "machine/io/IpOutputs.h"
#include "machine/OutputStates.h"
#include "machine/SpindleSeam.h"
#include "machine/moves/SystemOutputs.h"
#include "settings/live/LiveDisplay.h"

namespace tolvex::test {
namespace {

// The output test switches against the simulated units: Ip1 at '0', the
// DIO units '4' and '5' (their bytes already sent once).
class TestSwitchesTest : public OutputLinkTest {
protected:
    void SetUp() override {
        OutputLinkTest::SetUp();
        DioOutputs.LastDioOutput[1] = DioOutputs.LastDioOutput[2] = "FF";
        link.sim.ClearLog();
    }
    uint8_t OutputsOf(char unit) { return sim::IoOf(link.sim, unit).outputs; }
};

// "DIO OUT 5" is system output 20: on, then off again, on the slot wired to it.
TEST_F(TestSwitchesTest, DioOut5SwitchesSystemOutput20) {
    DioUnits[1].Outputs[2] = 20;
    EXPECT_TRUE(TestSwitchClick("ChBoxIoDIOOutTest5", true));
    EXPECT_EQ(Took(), std::vector<std::string>{"4O0,FB"});
    EXPECT_EQ(DioOutputs.OutState[20], 1);
    EXPECT_FALSE(TestSwitchClick("ChBoxIoDIOOutTest5", false));
    EXPECT_EQ(Took(), std::vector<std::string>{"4O0,FF"});
    // "Disable Z2" is axis 7: system output 46.
    DioUnits[2].Outputs[0] = 46;
    EXPECT_TRUE(TestSwitchClick("ChBoxIoDisabZ2", true));
    EXPECT_EQ(Took(), std::vector<std::string>{"5O0,FE"});
}

// "DIO OUT 6" (system output 21) that no unit carries: a click switches
// nothing and the switch shows no check mark; its lamp shows the output as
// absent, not as off or on. Wired to a slot of unit '5' it works.
TEST_F(TestSwitchesTest, AnOutputNoUnitCarriesStaysOffAndShowsAbsent) {
    const TTestSwitch* s = FindTestSwitch("ChBoxIoDIOOutTest6");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(TestSwitchClick("ChBoxIoDIOOutTest6", true));
    EXPECT_TRUE(Took().empty());
    EXPECT_EQ(DioOutputs.OutState[21], 0);
    EXPECT_FALSE(s->isOn());
    EXPECT_EQ(TestLampColour(*s), LampSilver);
    EXPECT_EQ(OutputsOf('4'), 0xFF);
    EXPECT_EQ(OutputsOf('5'), 0xFF);

    DioUnits[2].Outputs[4] = 21;
    EXPECT_EQ(TestLampColour(*s), OutputLampColour(false));
    EXPECT_TRUE(TestSwitchClick("ChBoxIoDIOOutTest6", true));
    EXPECT_EQ(Took(), std::vector<std::string>{"5O0,EF"});
    EXPECT_EQ(OutputsOf('5'), 0xEF);
    EXPECT_EQ(TestLampColour(*s), OutputLampColour(true));
    EXPECT_FALSE(TestSwitchClick("ChBoxIoDIOOutTest6", false));
}

// No to the laser question: the switch shows off and the unit's byte is
// what it was; Yes switches the laser on.
TEST_F(TestSwitchesTest, LaserAsksFirst) {
    const uint8_t before = OutputsOf('0');
    op.Then(MrNo, {}, MsgDialogName);
    EXPECT_FALSE(TestSwitchClick("ChBoxLaser", true));
    EXPECT_EQ(OutputsOf('0'), before);
    EXPECT_EQ(OutputStates.LaserOn[0], 0);
    ASSERT_EQ(op.TextsOf(MsgDialogName).size(), 1u);
    EXPECT_NE(op.TextsOf(MsgDialogName)[0].find("Opravdu chcete laser zapnout?"), std::string::npos);
    op.Then(MrYes, {}, MsgDialogName);
    EXPECT_TRUE(TestSwitchClick("ChBoxLaser", true));
    EXPECT_EQ(OutputsOf('0') & 0x02, 0);
}

// A spindle speed of 0 or an unreadable one stops the spindle without a
// question; the auxiliary spindles' switches act on nothing.
TEST_F(TestSwitchesTest, SpindleSpeedZeroStops) {
    std::vector<uint8_t> states;
    InstallSpindleService({.control = [&states](uint8_t state, uint8_t) {
        states.push_back(state);
        return true;
    }});
    EXPECT_FALSE(TestSwitchClick("ChBoxVreteno", true, "0"));
    op.Then(MrOk, {}, MsgDialogName);  // the number reader's box
    EXPECT_FALSE(TestSwitchClick("ChBoxVreteno", true, "abc"));
    EXPECT_EQ(states, (std::vector<uint8_t>{SpindleOff, SpindleOff}));
    EXPECT_FALSE(TestSwitchUsable("ChBoxVreteno2"));
    EXPECT_FALSE(TestSwitchClick("ChBoxVreteno2", true, "1000"));
    EXPECT_EQ(states.size(), 2u);
    op.Then(MrYes, {}, MsgDialogName);
    TestSwitchClick("ChBoxVreteno", true, "1500");
    EXPECT_EQ(ProgSpindleSpeed, 1500);
    EXPECT_EQ(states.back(), SpindleCW);
    InstallSpindleService({});
}

// Closing the dialog switches off what the tests left on, and only that.
TEST_F(TestSwitchesTest, ClosingSwitchesOffWhatTheTestsLeftOn) {
    DioUnits[1].Outputs[0] = 16;
    DioUnits[1].Outputs[1] = 40;
    TestSwitchClick("ChBoxChlazeni", true);
    TestSwitchClick("ChBoxIoDIOOutTest1", true);
    TestSwitchClick("ChBoxIoDisabX", true);
    ASSERT_TRUE(SetAirblowOn(false));  // not a test's
    EXPECT_EQ(OutputsOf('4'), 0xFC);
    SwitchOffTestOutputs();
    EXPECT_EQ(OutputStates.CoolantOn[0], 0);
    EXPECT_EQ(OutputsOf('0') & 0x04, 0x04);
    EXPECT_EQ(OutputsOf('4'), 0xFF);
    EXPECT_EQ(OutputStates.AirblowOn[0], 1);
    EXPECT_TRUE(ConfigDialogState.TestsLeftOn.empty());
}

// A switch-on the unit took but whose answer never came back readable (the
// answer and every repeat query's answer lost, or garbled): the switch shows
// off, or on where the program takes a lost switch-on of Ip1's own outputs
// as on (the coolant), yet the closing of the dialog sends the unit its
// switch-off, and the output is off on the unit.
TEST_F(TestSwitchesTest, ClosingSwitchesOffAnOutputWhoseSwitchOnWentUnanswered) {
    struct Case {
        const char* box;
        char unit;    // the unit carrying the output
        uint8_t bit;  // the output's bit in the unit's byte (low: on)
        const char* speed;  // a spindle switch's speed
        sim::Fault::Kind answer;
        bool takenAsOn;  // the switch shows the output as possibly on
    };
    const Case cases[] = {
        {"ChBoxChlazeni", '0', 0x04, "", sim::Fault::Drop, true},           // Ip1, with its PLC events
        {"ChBoxIoDIOOutTest5", '4', 0x04, "", sim::Fault::Drop, false},     // general output 20 on slot 2
        {"ChBoxIoUsrCode1Test", '5', 0x08, "", sim::Fault::Garble, false},  // M90, output 11 on slot 3
        {"ChBoxKrytStroje2", '1', 0x10, "", sim::Fault::Garble, false},     // the machine cover of Ip2
        {"ChBoxVreteno", '0', 0x01, "1500", sim::Fault::Drop, false},       // the spindle's run output
    };
    DioUnits[1].Outputs[2] = 20;
    DioUnits[2].Outputs[3] = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const bool spindle = *c.speed != 0;
        if (spindle) WireSpindle(link.sim);
        ForgetOwedAnswers();
        link.sim.ClearLog();
        const uint8_t before = OutputsOf(c.unit);
        ASSERT_EQ(before & c.bit, c.bit);
        const std::string address(1, c.unit);
        // Every answer of the unit, to the line, its repeat queries and its resends.
        for (int i = 0; i < 12; ++i) link.sim.Inject(sim::Fault{c.answer, 0, {}, address});
        if (spindle) op.Then(MrYes, {}, MsgDialogName);
        // A switch-on without a readable answer failed; the switch shows off,
        // or on where the output is taken as on until its switch-off is sent.
        EXPECT_EQ(TestSwitchClick(c.box, true, c.speed), c.takenAsOn);
        link.sim.ClearFaults();
        ASSERT_EQ(OutputsOf(c.unit) & c.bit, 0) << "the unit took the switch-on";
        link.sim.ClearLog();

        SwitchOffTestOutputs();
        EXPECT_EQ(OutputsOf(c.unit) & c.bit, c.bit);
        // The switch-off is the unit's byte as it was before the switch-on.
        char off[8];
        std::snprintf(off, sizeof off, "%cO0,%02X", c.unit, before);
        const std::vector<std::string> took = Took();
        EXPECT_EQ(std::count(took.begin(), took.end(), off), 1) << ::testing::PrintToString(took);
        EXPECT_FALSE(FindTestSwitch(c.box)->isOn());
        EXPECT_TRUE(ConfigDialogState.TestsLeftOn.empty());
        if (spindle) InstallSpindleService({});
    }
}

// A switch-off the unit never received, at the unticking and again at the
// closing: the output stays on and so does the switch, remembered, until a
// closing gets the switch-off through.
TEST_F(TestSwitchesTest, AnOutputWhoseSwitchOffWasLostStaysRemembered) {
    struct Case {
        const char* box;
        char unit;
        uint8_t bit;
    };
    const Case cases[] = {{"ChBoxChlazeni", '0', 0x04}, {"ChBoxIoDIOOutTest5", '4', 0x04}};
    DioUnits[1].Outputs[2] = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        ForgetOwedAnswers();
        const std::string address(1, c.unit);
        const auto loseTheOff = [&] {
            ForgetOwedAnswers();
            // Every line to the unit, the switch-off, its repeat queries and its resends.
            for (int i = 0; i < 12; ++i) link.sim.Inject(sim::Fault{sim::Fault::Lose, 0, {}, address});
        };
        ASSERT_TRUE(TestSwitchClick(c.box, true));
        loseTheOff();
        EXPECT_TRUE(TestSwitchClick(c.box, false));
        link.sim.ClearFaults();
        loseTheOff();
        SwitchOffTestOutputs();
        link.sim.ClearFaults();
        EXPECT_EQ(OutputsOf(c.unit) & c.bit, 0);
        EXPECT_TRUE(FindTestSwitch(c.box)->isOn());
        EXPECT_EQ(ConfigDialogState.TestsLeftOn, std::set<std::string>{c.box});

        ForgetOwedAnswers();
        SwitchOffTestOutputs();
        EXPECT_EQ(OutputsOf(c.unit) & c.bit, c.bit);
        EXPECT_FALSE(FindTestSwitch(c.box)->isOn());
        EXPECT_TRUE(ConfigDialogState.TestsLeftOn.empty());
    }
}

// Without the independent Z axis in use its test does nothing at all.
TEST_F(TestSwitchesTest, IndepZTestNeedsTheAxis) {
    Glob.IndepZUse = 0;
    EXPECT_TRUE(IndepZTestClick(0));
    EXPECT_EQ(ConfigDialogState.IndepZTestActive, 0);
    EXPECT_TRUE(link.sim.Received().empty());
    EXPECT_TRUE(op.questions.empty());
}

}  // namespace
}  // namespace tolvex::test
