#include "machine/io/MachineModes.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "lang/ColourSet.h"
#include "lang/StyleFile.h"
#include "platform/FileOps.h"

#include "machine/MachineFlags.h"
#include "machine/states/ModesLink.h"
#include "stats/StateLine.h"

namespace tolvex::test {
namespace {

using Ints = std::vector<int>;
using Strings = std::vector<std::string>;

class MachineModesTest : public ModesLinkTest {
protected:
    TOutputStat& Stat(const char* key) { return Rstatistic.Outputs[key]; }
};

TEST_F(MachineModesTest, EachModeRunsItsEventsAroundItsLampsAndCounts) {
    SetMachineReady();
    EXPECT_EQ(MachineMode, TMachineMode::Ready);
    EXPECT_EQ(DioOutputs4(), 0xFE);
    SetMachineWait();
    EXPECT_EQ(DioOutputs4(), 0xFD);
    SetMachineWait();  // already Wait: nothing runs, nothing counts
    SetMachineBusy();
    EXPECT_EQ(DioOutputs4(), 0xFB);
    EXPECT_EQ(events, (Ints{44, 45, 46, 47, 48, 49}));
    // Outputs 1, 2, 3 switch in this order, each byte as it changes.
    EXPECT_EQ(Ran(), (Strings{"4O0,FE", "5O0,FF", "4O0,FF", "4O0,FD", "4O0,FF", "4O0,FB"}));
    EXPECT_EQ(Stat("Ready").Start, 1);
    EXPECT_EQ(Stat("Wait").Start, 1);
    EXPECT_EQ(Stat("Bussy").Start, 1);
    // Each closed period adds its length (start minus end) to its total;
    // the Busy period still runs.
    EXPECT_LT(Stat("Ready").Time, 0);
    EXPECT_LT(Stat("Wait").Time, 0);
    EXPECT_EQ(Stat("Bussy").Time, 0);
}

// The shipped style read by the program's reader: each mode shows its own
// colour on the axis values' background, as text or, inverted, as the
// background (the style inverts Wait and Busy only), and the state line stays
// readable in every mode.
TEST_F(MachineModesTest, ModeColoursOfTheShippedStyle) {
    const char* data = std::getenv("TOLVEX_TEST_DATA");
    ASSERT_NE(data, nullptr);
    const std::string style = std::string(data) + "/Img/dezazaverazir.ysf";
    ASSERT_TRUE(FileExists(style)) << style;
    Glob.ColourSet = TColourSet{};
    ReadStyleFile(style, Glob.ColourSet);
    const int back = CsValue(Glob.ColourSet, CsField::AxisValText1BckCol);
    ASSERT_NE(back, 0);
    struct Case {
        void (*set)();
        CsField colour;
        CsField inverted;
    } cases[] = {
        {SetMachineReady, CsField::StateIdleCol, CsField::StateIdleInv},
        {SetMachineWait, CsField::StateWaitCol, CsField::StateWaitInv},
        {SetMachineBusy, CsField::StateRunCol, CsField::StateRunInv},
    };
    EXPECT_FALSE(CsFlag(Glob.ColourSet, CsField::StateIdleInv));
    EXPECT_TRUE(CsFlag(Glob.ColourSet, CsField::StateWaitInv));
    EXPECT_TRUE(CsFlag(Glob.ColourSet, CsField::StateRunInv));
    for (const Case& c : cases) {
        SCOPED_TRACE(KeyName(c.colour));
        op.shown.clear();
        c.set();
        std::string shown;
        for (const auto& s : op.shown)
            if (s.target == "LabMachineStateColours") shown = s.text;
        const int mode = CsValue(Glob.ColourSet, c.colour);
        const bool inverted = CsFlag(Glob.ColourSet, c.inverted);
        const int font = inverted ? back : mode, background = inverted ? mode : back;
        EXPECT_EQ(shown, std::to_string(font) + ";" + std::to_string(background));
        EXPECT_NE(font, background);
    }
}

TEST_F(MachineModesTest, WaitDuringARunningCycleShowsTheAutomaticClamp) {
    CycleRunning = true;
    SetMachineWait();
    EXPECT_EQ(StateLine.Text, "[Upín-A]");
}

// End at the first event: a halt, the mode, the lamps and the counts stay.
TEST_F(MachineModesTest, EndAtTheFirstEventLeavesTheOldMode) {
    SetMachineReady();
    link.sim.ClearLog();
    SetProps(46, true, true);
    failures = {46};
    ScriptedOperator asked;
    asked.Then(0, {}, "TOutRetryDialog");
    {
        OperatorScope scope(asked);
        SetMachineWait();
    }
    EXPECT_TRUE(asked.Done());
    ASSERT_EQ(asked.questions.size(), 1u);
    EXPECT_EQ(asked.questions[0].items, Strings{"Chyba stavu Čekám"});
    EXPECT_TRUE(HaltRequest);
    EXPECT_EQ(MachineMode, TMachineMode::Ready);
    EXPECT_EQ(DioOutputs4(), 0xFE);
    EXPECT_TRUE(Ran().empty());
    EXPECT_EQ(Stat("Wait").Start, 0);
    EXPECT_EQ(Stat("Ready").Time, 0);
}

// A halt at the second event: the old mode is in force again, and so are
// its lamps, its colours and its statistics.
TEST_F(MachineModesTest, HaltAtTheSecondEventPutsEverythingBack) {
    SetMachineReady();
    const TOutputStat ready = Stat("Ready");
    failures = {47};  // no retry dialog: the failure halts
    SetMachineWait();
    EXPECT_TRUE(HaltRequest);
    EXPECT_EQ(MachineMode, TMachineMode::Ready);
    EXPECT_EQ(DioOutputs4(), 0xFE);
    EXPECT_EQ(Stat("Wait").Start, 0);
    EXPECT_EQ(Stat("Ready").Time, ready.Time);
    EXPECT_EQ(Stat("Ready").Stamp, ready.Stamp);
    // The next switch to Wait runs completely.
    HaltRequest = false;
    events.clear();
    SetMachineWait();
    EXPECT_EQ(events, (Ints{46, 47}));
    EXPECT_EQ(MachineMode, TMachineMode::Wait);
    EXPECT_EQ(Stat("Wait").Start, 1);
}

TEST_F(MachineModesTest, RetryOfTheSecondEventRunsOnlyThatEvent) {
    SetMachineReady();
    link.sim.ClearLog();
    events.clear();
    SetProps(47, true, false);
    failures = {47};
    ScriptedOperator asked;
    asked.Then(2, {}, "TOutRetryDialog");
    {
        OperatorScope scope(asked);
        SetMachineWait();
    }
    EXPECT_TRUE(asked.Done());
    EXPECT_EQ(events, (Ints{46, 47, 47}));
    EXPECT_EQ(Ran(), (Strings{"4O0,FF", "4O0,FD"})) << "the lamps switch once";
    EXPECT_EQ(Stat("Wait").Start, 1);
    EXPECT_EQ(MachineMode, TMachineMode::Wait);
    EXPECT_FALSE(HaltRequest);
}

TEST_F(MachineModesTest, WithoutPlcErrStopMachFailuresChangeNothing) {
    RPlc.PlcErrStopMach = 0;
    failures = {44, 45, 70, 71, 72, 73};
    SetMachineReady();
    LubricationOn();
    LubricationOff();
    EXPECT_EQ(events, (Ints{44, 45, 70, 71, 72, 73}));
    EXPECT_EQ(MachineMode, TMachineMode::Ready);
    EXPECT_FALSE(LubricationActive);
    EXPECT_EQ(Ran(), (Strings{"4O0,FE", "5O0,FF", "4O0,F6", "4O0,FE"}));
    EXPECT_EQ(Stat("Lub").Start, 1);
    EXPECT_LT(Stat("Lub").Time, 0);
    EXPECT_FALSE(HaltRequest);
}

TEST_F(MachineModesTest, LubricationRunsItsEventsOnEveryCall) {
    LubricationOn();
    LubricationOn();
    EXPECT_TRUE(LubricationActive);
    EXPECT_EQ(DioOutputs4(), 0xF7);
    EXPECT_EQ(Stat("Lub").Start, 2);
    LubricationOff();
    EXPECT_FALSE(LubricationActive);
    EXPECT_EQ(DioOutputs4(), 0xFF);
    EXPECT_EQ(events, (Ints{70, 71, 70, 71, 72, 73}));
}

// A byte the unit refused switched nothing: lubrication reads as the unit
// has it (the toggle of the user panel and the lamp of the configuration
// follow the flag), nothing is booked, and the next switch sends it again.
TEST_F(MachineModesTest, RefusedLubricationByteSwitchesNothing) {
    struct Case {
        const char* name;
        bool startOn;
        void (*change)();
    } cases[] = {
        {"refused on", false, LubricationOn},
        {"refused off", true, LubricationOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.startOn) LubricationOn();
        ASSERT_EQ(LubricationActive, c.startOn);
        const int outputs = DioOutputs4();
        const TOutputStat before = Stat("Lub");
        link.sim.Edit([](sim::UnitSim& s) {
            s.FindUnit('4')->On("O0,", [](sim::Unit&, const std::string&) { return sim::Reply::Error(6); });
        });
        c.change();
        EXPECT_EQ(LubricationActive, c.startOn);
        EXPECT_EQ(DioOutputs4(), outputs);
        EXPECT_EQ(Stat("Lub").Start, before.Start);
        EXPECT_EQ(Stat("Lub").Time, before.Time);
        Halted = false;
        link.sim.Edit([](sim::UnitSim& s) { sim::AddDioCommands(*s.FindUnit('4')); });
        c.change();
        EXPECT_EQ(LubricationActive, !c.startOn);
        EXPECT_EQ(DioOutputs4(), c.startOn ? 0xFF : 0xF7);
        LubricationOff();
        Halted = false;
    }
}

// A retry of the closing event repeats the whole switch when the event asks
// for it and the event itself switched lubrication off; otherwise only the
// closing event runs again.
TEST_F(MachineModesTest, RetryOfTheClosingEventRepeatsWhatIsNoLongerInEffect) {
    struct Case {
        const char* name;
        bool repeat;
        Ints events;
        int64_t starts;
    } cases[] = {
        {"repeat property set", true, {70, 71, 70, 71}, 2},
        {"repeat property clear", false, {70, 71, 71}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rstatistic.Outputs["Lub"] = {};
        LubricationActive = false;
        events.clear();
        SetProps(71, true, false, c.repeat);
        bool failedOnce = false;
        InstallPlcEventRunner([&](int event) {
            events.push_back(event);
            if (event != 71 || failedOnce) return true;
            failedOnce = true;
            LubricationActive = false;
            return false;
        });
        ScriptedOperator asked;
        asked.Then(2, {}, "TOutRetryDialog");
        {
            OperatorScope scope(asked);
            LubricationOn();
        }
        EXPECT_TRUE(asked.Done());
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(Stat("Lub").Start, c.starts);
        EXPECT_EQ(LubricationActive, c.repeat);
    }
}

}  // namespace
}  // namespace tolvex::test
