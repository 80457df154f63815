#include "machine/sequences/HandWheelMode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/AppState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "machine/sequences/HandWheelPanel.h"
#include "machine/io/IpOutputs.h"
#include "machine/MachineFlags.h"
#include "machine/MachineLink.h"
#include "machine/sequences/MotionSequences.h"
#include "config/records/OutputSettings.h"
#include "machine/OutputStates.h"
#include "machine/sequences/RefDialogPositions.h"
#include "unitsim/HandWheel.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/Machine.h"
#include "machine/io/UnitCapabilities.h"
#include "comm/link/LinkState.h"
#include "machine/Positions.h"
#include "dialogs/MessageBox.h"
#include "base/MsgTable.h"
#include "machine/sequences/UnitSetUp.h"

namespace tolvex::test {
namespace {

using Wheel = sim::HandWheelState;

// The first report of that text the pendant sent; -1 when none.
long double SentAt(const Wheel& w, const std::string& line, long double after = -1) {
    for (const auto& [ms, text] : w.sent)
        if (text == line && ms > after) return ms;
    return -1;
}

class HandWheelModeTest : public MachineLinkTest {
protected:
    void SetUp() override {
        MachineLinkTest::SetUp();
        Glob.StepsPerMmIp1 = {400, 400, 400, 400};
        Glob.RVreteno[0].MaxOtacky = 24000;
        Glob.MpgStepMul = 1;
        Glob.MpgOffTime = 1000;
        ShowMachineCoords = true;
        MpgPanelTimerRunning = false;
        // The unit's stored default of the spindle dial.
        ASSERT_EQ(SendCommand("0EUW4C,500"), 0);
        link.sim.ClearLog();
    }
    void TearDown() override {
        RefDialogView = TRefDialogView{};
        ShowMachineCoords = false;
        op.onProcessMessages = nullptr;
        MachineLinkTest::TearDown();
    }

    // Runs the mode. `script` sees the pendant whenever the mode lets window
    // messages through and returns true to close the panel; a run that goes
    // on for 20 s of the units' clock is closed and fails.
    void RunMode(const std::function<bool(const Wheel&)>& script) {
        UiMode = UiHandWheel;
        long double started = -1;
        op.onProcessMessages = [&] {
            if (UiMode != UiHandWheel) return;
            const Wheel w = sim::StateOf(link.sim, '0').wheel;
            if (started < 0) started = w.nowMs;
            if (w.nowMs - started > 20000) {
                ADD_FAILURE() << "the hand-wheel mode did not end";
                UiMode = UiIdle;
            } else if (w.mode && script(w)) {
                UiMode = UiIdle;
            }
        };
        MpgMode();
        op.onProcessMessages = nullptr;
    }

    Wheel Pendant() { return sim::StateOf(link.sim, '0').wheel; }
    bool WasShown(const std::string& target, const std::string& text) const {
        for (const auto& s : op.shown)
            if (s.target == target && s.text == text) return true;
        return false;
    }
    bool WasShown(Display what, const std::string& text) const {
        const std::vector<std::string> texts = op.TextsOn(what);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    std::string LastOutputByte() {
        std::string last;
        for (const std::string& line : link.sim.Received())
            if (line.rfind("!0O0,", 0) == 0) last = line;
        return last;
    }
    // The mode closed the way it must: out of hand-wheel mode, outputs sent, sequence closed.
    void ExpectClosed(const std::string& outputs) {
        EXPECT_FALSE(Pendant().mode);
        EXPECT_EQ(Sent("!0Y-"), 5);
        EXPECT_EQ(LastOutputByte(), "!0O0," + outputs);
        EXPECT_FALSE(MoveRunning);
    }
};

TEST_F(HandWheelModeTest, ReportLinesShowPositionsStepAndSpindleDial) {
    int phase = 0;
    RunMode([&](const Wheel& w) {
        if (phase == 0) {
            sim::SelectWheelStep(link.sim, '0', 2);
            sim::TurnWheel(link.sim, '0', 'X', 4000);
            sim::TurnWheel(link.sim, '0', 'X', 400);
            sim::PressWheelStop(link.sim, '0');
            sim::TurnWheel(link.sim, '0', 'Z', 800);
            sim::TurnSpindleDial(link.sim, '0', 250);
            phase = 1;
        }
        return w.waiting.empty() && WasShown(Display::MpgSpindleSpeed, "6000");
    });
    EXPECT_TRUE(WasShown(Display::MpgSpindleSpeed, "12000"));  // the stored default 500 at the start
    EXPECT_TRUE(WasShown(Display::MpgStep, "0.1"));
    EXPECT_TRUE(Logged("Usr:MpgStep=0.100"));
    EXPECT_TRUE(WasShown(Display::MpgPositionX, "10.000"));
    EXPECT_TRUE(WasShown(Display::MpgPositionX, "11.000"));
    EXPECT_TRUE(WasShown(Display::MpgPositionZ, "-2.000"));
    EXPECT_TRUE(WasShown("LbRefX", "  11.0000"));
    EXPECT_EQ(RefDialogView.refLabels[2], "  -2.0000");
    EXPECT_TRUE(WasShown(Display::MpgAxis, "X"));
    EXPECT_TRUE(WasShown(Display::MpgAxis, "S"));
    EXPECT_TRUE(WasShown("TMpg.StopKey", "1"));
    EXPECT_EQ(SysLinesWith("Usr:MpgAxis=X").size(), 1u);  // only when the axis changes
    EXPECT_TRUE(Logged("Usr:MpgAxis=Z"));
    EXPECT_TRUE(Logged("Usr:MpgAxis=4"));
    ExpectClosed("FF");
    EXPECT_EQ(Sent("!0MD"), 1);
    EXPECT_TRUE(Logged("Sys:Mpg End"));
    // The position the wheel left is read back from the unit.
    EXPECT_DOUBLE_EQ(static_cast<double>(CurPosMm.X), 11.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(CurPosMm.Z), -2.0);
}

TEST_F(HandWheelModeTest, WorkCoordinatesFollowTheReferencePoint) {
    ShowMachineCoords = false;
    Glob.RefBodGlob.X = 4;
    RefDialogView.refMode = false;  // the dialog picks a measuring point
    bool turned = false;
    RunMode([&](const Wheel&) {
        if (!turned) turned = sim::TurnWheel(link.sim, '0', 'X', 4000);
        return WasShown(Display::MpgPositionX, "6.000");
    });
    EXPECT_TRUE(WasShown(Display::MpgPositionX, "6.000"));
    EXPECT_TRUE(WasShown("LbMerX", "  10.0000"));
    EXPECT_TRUE(RefDialogView.refLabels[0].empty());
}

TEST_F(HandWheelModeTest, SpindleDialByTheSignalsSense) {
    struct Case {
        int dial;
        bool inverted;
        const char* shown;
    };
    const Case cases[] = {{250, false, "6000"}, {250, true, "18000"}, {1000, true, "24"}, {0, true, "24000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Glob.RVreteno[0].InvertRpmSignal = c.inverted;
        op.ClearShown();
        bool turned = false;
        RunMode([&](const Wheel&) {
            if (!turned) sim::TurnSpindleDial(link.sim, '0', c.dial);
            turned = true;
            return WasShown(Display::MpgSpindleSpeed, c.shown);
        });
        EXPECT_TRUE(WasShown(Display::MpgSpindleSpeed, c.shown));
    }
}

// The main spindle's frequency output that answered the identification is
// stopped ("V0") at the mode's end; where none answered, nothing is sent
// to that address.
TEST_F(HandWheelModeTest, TheIdentifiedSpindleUnitIsStoppedAtTheEnd) {
    sim::MachineSpec spindle;
    spindle.interpolators.clear();
    spindle.spindle = "3";
    ASSERT_TRUE(sim::BuildMachine(link.sim, spindle));
    for (const char address : {'3', '5'}) {
        SCOPED_TRACE(address);
        Glob.FrekvAdr = address;
        IdentifySpindleUnits();
        EXPECT_EQ(UnitFeatures.SpindleFreqOutput, address == '3' ? 1 : 0);
        link.sim.ClearLog();
        RunMode([](const Wheel&) { return true; });
        EXPECT_EQ(Sent(std::string("!") + address + "V0"), address == '3' ? 1 : 0);
        ExpectClosed("FF");
    }
    Glob.FrekvAdr = 'N';
    IdentifySpindleUnits();
}

TEST_F(HandWheelModeTest, WheelSwitchedOffEndsTheModeAfterTheOffTime) {
    RunMode([&](const Wheel& w) {
        if (w.on) sim::SwitchWheel(link.sim, '0', false);
        return false;
    });
    const Wheel w = Pendant();
    const long double firstOff = SentAt(w, "OFF");
    ASSERT_GE(firstOff, 0);
    ASSERT_FALSE(w.modeOffMs.empty());
    EXPECT_GE(w.modeOffMs.front() - firstOff, 1000);
    // It was the pendant that ended it, long before the test's own bound.
    EXPECT_LT(w.modeOffMs.front() - firstOff, 5000);
    ExpectClosed("FF");
}

TEST_F(HandWheelModeTest, AxisLineRestartsTheOffTime) {
    int phase = 0;
    RunMode([&](const Wheel& w) {
        const long double firstOff = SentAt(w, "OFF");
        if (phase == 0) {
            sim::SwitchWheel(link.sim, '0', false);
            phase = 1;
        } else if (phase == 1 && firstOff >= 0 && w.nowMs > firstOff + 600) {
            sim::SwitchWheel(link.sim, '0', true);
            sim::TurnWheel(link.sim, '0', 'Y', 400);
            phase = 2;
        } else if (phase == 2 && SentAt(w, "PY=400") >= 0) {
            sim::SwitchWheel(link.sim, '0', false);
            phase = 3;
        }
        return false;
    });
    const Wheel w = Pendant();
    const long double axisLine = SentAt(w, "PY=400");
    ASSERT_GE(axisLine, 0);
    ASSERT_FALSE(w.modeOffMs.empty());
    EXPECT_GE(w.modeOffMs.front() - SentAt(w, "OFF", axisLine), 1000);
    EXPECT_GT(w.modeOffMs.front() - SentAt(w, "OFF"), 1600);
}

TEST_F(HandWheelModeTest, CoolantFromThePanelGoesOutWithTheNextReportAndOffAtTheEnd) {
    struct Case {
        uint8_t axisDisable;
        const char* endByte;  // coolant stays on when it serves as the axis-disable output
    };
    for (const Case c : {Case{0, "FF"}, Case{2, "FB"}}) {
        SCOPED_TRACE(c.endByte);
        OutputSettings.AxisDisableAlter = c.axisDisable;
        OutputByteIp1 = 255;
        OutputStates.CoolantOn[0] = 0;
        link.sim.ClearLog();
        int phase = 0;
        RunMode([&](const Wheel&) {
            if (phase == 0) {
                EXPECT_TRUE(SetCoolantOn(false));
                EXPECT_EQ(MpgPendingCommands, (std::deque<std::string>{"0O0,FB"}));
                sim::TurnWheel(link.sim, '0', 'X', 40);
                phase = 1;
            }
            return MpgPendingCommands.empty() && Sent("!0O0,FB") == 1;
        });
        EXPECT_EQ(Sent("!0O0,FB"), c.axisDisable == 2 ? 2 : 1);
        ExpectClosed(c.endByte);
        EXPECT_EQ(OutputStates.CoolantOn[0], c.axisDisable == 2 ? 1 : 0);
    }
}

TEST_F(HandWheelModeTest, EveryEarlyExitLeavesHandWheelModeWithOutputsOff) {
    struct Case {
        const char* name;
        const char* key;  // the unit's command that answers otherwise
        sim::Reply reply;
        const char* logged;
    };
    const Case cases[] = {
        {"Y+ refused", "Y+", sim::Reply::Error(4), "Sys:Mpg Y+"},
        {"stored value refused", "EUR", sim::Reply::Error(5), "Sys:Mpg Wait"},
        {"stored value unreadable", "EUR", sim::Reply::Ok("abc"), "Err:Mpg def.spindle speed value=abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log.SysRing().Clear();
        link.sim.ClearLog();
        link.sim.Edit([&](sim::UnitSim& s) {
            s.Main().On(c.key, [reply = c.reply](sim::Unit&, const std::string&) { return reply; });
        });
        // Coolant, laser and air blow were on before.
        OutputByteIp1 = 0xF1;
        // A mode that started after all is closed at once (and fails below).
        RunMode([](const Wheel&) { return true; });
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_FALSE(Logged("Sys:Mpg Start"));
        ExpectClosed("FF");
        EXPECT_EQ(Sent("!0MD"), 1);
    }
}

// A busy answer means the unit took nothing: each command of the start is
// asked again and the mode starts, with nothing shown to the operator.
TEST_F(HandWheelModeTest, OneBusyAnswerAtTheStartIsAskedAgain) {
    int mm = 0;
    for (const char* command : {"0MU", "0EUR4C", "0Y+"}) {
        SCOPED_TRACE(command);
        Log.SysRing().Clear();
        link.sim.ClearLog();
        op.questions.clear();
        op.ClearShown();
        link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, command});
        bool turned = false;
        const std::string x = std::to_string(++mm) + ".000";
        RunMode([&](const Wheel&) {
            if (!turned) sim::TurnWheel(link.sim, '0', 'X', 400);
            turned = true;
            return WasShown(Display::MpgPositionX, x);
        });
        EXPECT_TRUE(Logged("Sys:Mpg Start"));
        EXPECT_TRUE(WasShown(Display::MpgPositionX, x)) << "the wheel moved X";
        EXPECT_EQ(link.sim.ExecutionCount(command), 1);
        EXPECT_TRUE(op.questions.empty());
        ExpectClosed("FF");
    }
}

// A unit that answers "Y+" busy past the busy rule's bound: the mode does
// not start, the unit is told to leave it all the same, and the operator
// reads that the hand wheel cannot start and why.
TEST_F(HandWheelModeTest, AUnitKeptBusyAtTheStartIsTold) {
    for (int i = 0; i < 20000; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0Y+"});
    op.Then(0, {}, "TTolvMsgDialog");
    RunMode([](const Wheel&) { return true; });
    link.sim.ClearFaults();
    EXPECT_FALSE(Logged("Sys:Mpg Start"));
    ASSERT_EQ(op.TextsOf("TTolvMsgDialog").size(), 1u);
    const std::string told = op.TextsOf("TTolvMsgDialog")[0];
    EXPECT_NE(told.find("Režim ručního kolečka nelze spustit."), std::string::npos) << told;
    EXPECT_NE(told.find("0Y+"), std::string::npos) << told;
    EXPECT_NE(told.find("Jednotka stále odpovídá obsazeno."), std::string::npos) << told;
    EXPECT_TRUE(LoggedWith("Err:Mpg start FAILED; command 0Y+: "));
    ExpectClosed("FF");
    Halted = false;
}

// The end closes the motion sequence whatever went wrong before it: a unit
// that refuses the outputs' byte still gets "MD"; one that refuses every "Y-"
// may still be in hand-wheel mode, which fails the mode (Halted) after "MD".
TEST_F(HandWheelModeTest, TheEndClosesTheSequenceOnEveryWayOut) {
    struct Case {
        const char* name;
        const char* key;
        bool leaves;
        const char* logged;
    };
    const Case cases[] = {
        {"outputs refused", "O0,", true, "Sys:Mpg Y-"},
        {"Y- refused", "Y-", false, "Err:Mpg Y- FAILED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Halted = false;
        UnitSetUpOk = true;
        Log.SysRing().Clear();
        link.sim.ClearLog();
        op.questions.clear();
        link.sim.Edit([&](sim::UnitSim& s) {
            s.Main().On(c.key, [](sim::Unit&, const std::string&) { return sim::Reply::Error(4); });
        });
        // A unit that never took "Y-" is told, with the refusal, and locks
        // the machine until its set-up ends the mode.
        if (!c.leaves) op.Then(MrOk, {}, "TTolvMsgDialog");
        RunMode([](const Wheel&) { return true; });
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(Sent("!0MD"), 1) << "the sequence is closed";
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_FALSE(Logged("Sys:Mpg End"));
        EXPECT_EQ(Halted, !c.leaves);
        EXPECT_EQ(UnitSetUpOk, c.leaves);
        if (!c.leaves) {
            ASSERT_EQ(op.questions.size(), 1u);
            const std::string told = op.questions[0].text;
            EXPECT_NE(told.find("0Y-"), std::string::npos) << told;
            EXPECT_NE(told.find(Msg(kMsgUntilUnitSetUp)), std::string::npos) << told;
        }
        EXPECT_FALSE(MoveRunning);
        link.sim.Edit([](sim::UnitSim& s) {
            s.Main().ip.wheel.mode = false;
            s.Main().reporting = false;
        });
    }
    Halted = false;
    UnitSetUpOk = true;
}

// A busy answer to "Y-" means the unit took nothing and is still in
// hand-wheel mode: it is asked again until it takes it, and the mode ends
// as it does without faults, nothing told. The bursts reach past the five
// sends the end makes.
TEST_F(HandWheelModeTest, ABusyUnitIsAskedAgainUntilItLeavesTheMode) {
    for (const int busy : {1, 5, 9}) {
        SCOPED_TRACE(busy);
        sim::SetCounts(link.sim, '0', {0, 0, 0, 0});
        Log.SysRing().Clear();
        link.sim.ClearLog();
        op.questions.clear();
        Halted = false;
        for (int i = 0; i < busy; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0Y-"});
        bool turned = false;
        RunMode([&](const Wheel& w) {
            if (!turned) turned = sim::TurnWheel(link.sim, '0', 'X', 4000);
            return turned && w.waiting.empty() && WasShown(Display::MpgPositionX, "10.000");
        });
        link.sim.ClearFaults();
        EXPECT_FALSE(Pendant().mode) << "the unit left hand-wheel mode";
        EXPECT_GE(link.sim.ExecutionCount("0Y-"), 1);
        EXPECT_TRUE(Logged("Sys:Mpg End"));
        EXPECT_FALSE(Logged("Err:Mpg Y- FAILED"));
        EXPECT_TRUE(op.questions.empty());
        EXPECT_FALSE(Halted);
        EXPECT_TRUE(UnitSetUpOk);
        EXPECT_EQ(LastOutputByte(), "!0O0,FF");
        EXPECT_EQ(Arr(CurSteps), Arr(AxisSteps4{4000, 0, 0, 0}));
        EXPECT_FALSE(MoveRunning);
    }
}

// A unit that answers "Y-" busy past the busy rule's bound may still move
// its axes from the wheel. It is given up on: its outputs go off, the
// sequence is closed, its axes are halted and their position taken from
// the unit; the operator reads that the machine is locked, with the command
// and the cause, and it stays locked until the unit's set-up goes through
// again. The mode that gave up settles its give-up.
TEST_F(HandWheelModeTest, AUnitKeptBusyAtTheEndIsToldStoppedAndLocksTheMachine) {
    sim::SetCounts(link.sim, '0', {0, 0, 0, 0});
    CurSteps = DestSteps = {1000, 2000, -200, 0};
    for (int i = 0; i < 20000; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0Y-"});
    op.Then(MrOk, {}, "TTolvMsgDialog");
    bool turned = false;
    RunMode([&](const Wheel& w) {
        if (!turned) turned = sim::TurnWheel(link.sim, '0', 'X', 4000);
        return turned && w.waiting.empty() && WasShown(Display::MpgPositionX, "10.000");
    });
    link.sim.ClearFaults();
    EXPECT_TRUE(op.Done());
    ASSERT_EQ(op.TextsOf("TTolvMsgDialog").size(), 1u);
    const std::string told = op.TextsOf("TTolvMsgDialog")[0];
    EXPECT_NE(told.find(Msg(143) + " " + Msg(kMsgUntilUnitSetUp)), std::string::npos) << told;
    EXPECT_NE(told.find("0Y-"), std::string::npos) << told;
    EXPECT_NE(told.find("Jednotka stále odpovídá obsazeno."), std::string::npos) << told;
    EXPECT_TRUE(LoggedWith("Err:Mpg end FAILED; command 0Y-: "));
    EXPECT_FALSE(Logged("Sys:Mpg End"));
    EXPECT_FALSE(UnitSetUpOk) << "the machine is locked";
    EXPECT_TRUE(Halted);
    EXPECT_EQ(LastOutputByte(), "!0O0,FF");
    EXPECT_EQ(Sent("!0MD"), 1);
    EXPECT_GE(link.sim.ExecutionCount("0H"), 1) << "the axes are stopped";
    EXPECT_EQ(Arr(CurSteps), Arr(AxisSteps4{4000, 0, 0, 0}));
    EXPECT_EQ(Arr(DestSteps), Arr(CurSteps));
    EXPECT_FALSE(GiveUpLatched());
    EXPECT_FALSE(MoveRunning);
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().ip.wheel.mode = false;
        s.Main().reporting = false;
    });
    Halted = false;
    UnitSetUpOk = true;
}

// The wheel moves the axes outside any block: at the mode's end the
// program's axes take where the unit has them, so that no block after it
// is reckoned from where they stood before. So too when the link gave up
// on the start's "Y+" (its answer and every repeat query lost): the unit
// took it or not, and the mode ended without its panel ever closing.
TEST_F(HandWheelModeTest, AtItsEndTheProgramsAxesTakeWhereTheUnitHasThem) {
    struct Case {
        const char* name;
        bool startGivenUp;
    };
    for (const Case& c : {Case{"closed by the panel", false}, Case{"the start given up", true}}) {
        SCOPED_TRACE(c.name);
        sim::SetCounts(link.sim, '0', {0, 0, 0, 0});
        link.sim.ClearLog();
        Halted = false;
        CurSteps = DestSteps = {1000, 2000, -200, 0};
        ComErrReport = c.startGivenUp;
        if (c.startGivenUp) {
            link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "0Y+"});
            for (int i = 0; i <= Glob.ErrorMaxAtempts; ++i) link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "0>"});
            op.Then(MrOk, {}, "TTolvMsgDialog");
        }
        const uint32_t giveUps = GiveUpCount();
        bool turned = false;
        RunMode([&](const Wheel& w) {
            if (!turned) turned = sim::TurnWheel(link.sim, '0', 'X', 4000);
            return turned && w.waiting.empty() && WasShown(Display::MpgPositionX, "10.000");
        });
        link.sim.ClearFaults();
        ComErrReport = 0;
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(GiveUpCount() != giveUps, c.startGivenUp);
        // The wheel turns X only in a mode that started.
        const int64_t x = c.startGivenUp ? 0 : 4000;
        EXPECT_EQ(turned, !c.startGivenUp);
        EXPECT_EQ(sim::StateOf(link.sim, '0').counts[0], x);
        EXPECT_EQ(Arr(CurSteps), Arr(AxisSteps4{x, 0, 0, 0}));
        EXPECT_EQ(Arr(DestSteps), Arr(CurSteps));
        EXPECT_FALSE(GiveUpLatched()) << "the mode that gave up ends here";
        EXPECT_FALSE(Pendant().mode);
        EXPECT_FALSE(MoveRunning);
        UiMode = UiIdle;
    }
}

}  // namespace
}  // namespace tolvex::test
