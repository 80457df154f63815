#include "machine/io/SpindleControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/MsgTable.h"
#include "comm/link/LinkState.h"
#include "config/records/PlcRecord.h"
#include "machine/InterruptCause.h"
#include "machine/interrupt/InterruptDialog.h"
#include "machine/JobLink.h"
#include "machine/OutputStates.h"
#include "machine/PlcSeam.h"
#include "machine/SpindleLink.h"
#include "machine/SpindleSeam.h"
#include "plc/PlcCfgFile.h"
#include "plc/runtime/PlcRuntime.h"
#include "support/AcceptingOperator.h"
#include "unitsim/IoCommands.h"

namespace tolvex::test {
namespace {

constexpr int kEvents = 293;
constexpr int kStopEvent = 16;
constexpr uint8_t kSpindleRunBit = 0x01;  // Ip1's output byte, active low

// The wired spindle under the PLC itself: the stop's opening event waits
// for input 3 of Ip1, which never comes, so it fails by its own time-out
// while the link answers every line.
class SpindleStopEventTest : public JobLinkTest {
protected:
    void SetUp() override {
        JobLinkTest::SetUp();
        savedPlc_ = RPlc;
        WireSpindle(link.sim);
        // A job starts at the configured speed.
        Glob.DefaultRPM = 12000;
        ProgSpindleSpeed = 12000;
        RPlc.PlcStatBar = RPlc.PlcShowError = RPlc.PlcErrStopProc = 0;
        RPlc.PlcErrStopMach = 1;
        RPlc.TestMode = 0;
        RPlc.Depth = 0;
        InstallPlcRuntime();
        HaltCause.clear();
    }
    void TearDown() override {
        InstallPlcEventRunner({});
        InstallSpindleService({});
        RPlc = savedPlc_;
        PlcCfgOk = 0;
        PlcEventRunning = false;
        HaltCause.clear();
        JobLinkTest::TearDown();
    }

    // The PLC file with the failing stop event; `quit`: its failure ends the
    // run instead of interrupting it.
    void LoadStopEvent(bool quit) {
        TRPlc file;
        file.EventCount = kEvents;
        for (int i = 0; i < kEvents; ++i) file.EventNames.push_back("Event" + std::to_string(i));
        file.EventNames.back() = "UserEvent64";
        file.EventNames[kStopEvent] = "SpindleStopped";
        file.EventBodies.assign(kEvents, "");
        file.EventProps.assign(kEvents, TPlcEventProps{});
        file.EventBodies[kStopEvent] = "ADR=0\r\nTIMEOUT=100\r\nINPUT=3:1\r\nSLEEP=0\r\n";
        file.EventProps[kStopEvent].Quit = quit ? 1 : 0;
        link.dir.Write("Test.pcfg", PlcCfgText(file));
        RPlc.PlcCfgName = "Test.pcfg";
        LoadPlcCfg(RPlc.PlcCfgName);
        ASSERT_EQ(PlcCfgOk, 1);
    }

    bool SpindleRunsOnTheUnit() { return (sim::IoOf(link.sim, '0').outputs & kSpindleRunBit) == 0; }

private:
    TRPlc savedPlc_;
};

// The stop's event fails: the spindle stops all the same, the failure stands
// as the result and its halt names the event.
TEST_F(SpindleStopEventTest, AFailedStopEventStillStopsTheSpindle) {
    LoadStopEvent(false);
    ASSERT_TRUE(SpindleControl(SpindleCW, 0));
    ASSERT_TRUE(SpindleRunsOnTheUnit());

    EXPECT_FALSE(SpindleControl(SpindleOff, 1));
    EXPECT_FALSE(SpindleRunsOnTheUnit());
    EXPECT_EQ(OutputStates.SpindleOn, 0);
    EXPECT_EQ(SpindleState, SpindleOff);
    EXPECT_EQ(sim::SetupOf(link.sim, '3').speedValues.back(), 0);
    EXPECT_TRUE(HaltRequest);
    EXPECT_EQ(HaltCause, "16) SpindleStopped");
    EXPECT_TRUE(Logged("Err:Spindle switched off after failed PLC event 16) SpindleStopped"));
    EXPECT_TRUE(Logged("Sys:Output=Spindle Off End (err)"));

    // Nothing turns any more: a second stop has nothing to do.
    HaltRequest = false;
    link.sim.ClearLog();
    EXPECT_TRUE(SpindleControl(SpindleOff, 0));
    EXPECT_TRUE(Ran().empty());
}

// In a job whose stop event ends the run: the job ends early at the M5 and
// names the failed event, never the last line its clean-up sent; the
// spindle does not turn at the end, and nothing after the M5 runs.
TEST_F(SpindleStopEventTest, AJobEndsOnAFailedStopEventWithTheSpindleOffAndSaysWhy) {
    LoadStopEvent(true);
    AcceptingOperator accepting;
    OperatorScope scope(accepting);
    StandAt({});
    EXPECT_FALSE(Run({"M3", "G1 X10 F600", "M5", "G1 X20"})) << ::testing::PrintToString(Log.SysRing().InOrder());
    EXPECT_FALSE(SpindleRunsOnTheUnit());
    EXPECT_EQ(OutputStates.SpindleOn, 0);
    EXPECT_EQ(sim::StateOf(link.sim, '0').counts[0], 1000);
    std::string told;
    for (const std::string& text : accepting.texts)
        if (text.find(Msg(423)) != std::string::npos) told = text;
    ASSERT_FALSE(told.empty()) << ::testing::PrintToString(accepting.texts);
    EXPECT_NE(told.find(Msg(423) + " 3: M5"), std::string::npos) << told;
    EXPECT_NE(told.find(Msg(424) + " PLC\r\n16) SpindleStopped"), std::string::npos) << told;
    EXPECT_EQ(told.find(Msg(428)), std::string::npos) << told;
    EXPECT_EQ(accepting.texts.size(), 1u) << ::testing::PrintToString(accepting.texts);
}

// In a job whose stop event interrupts the run: the spindle stands before
// the interruption dialog opens, the dialog names the failed event as its
// cause, and making the machine safe has nothing left to fail on.
TEST_F(SpindleStopEventTest, AnInterruptingStopEventShowsItselfAsTheCauseWithTheSpindleOff) {
    LoadStopEvent(false);
    StandAt({});
    bool runsAtTheDialog = true;
    op.onAsk = [&](const Question& q) {
        if (q.dialog == IntrDialogName) runsAtTheDialog = SpindleRunsOnTheUnit();
    };
    op.Then(IntrStop, {}, IntrDialogName);
    EXPECT_FALSE(Run({"M3", "G1 X10 F600", "M5", "G1 X20"}));
    EXPECT_TRUE(op.Done());
    ASSERT_FALSE(op.questions.empty());
    EXPECT_EQ(op.questions[0].dialog, IntrDialogName);
    EXPECT_NE(op.questions[0].text.find("16) SpindleStopped"), std::string::npos) << op.questions[0].text;
    EXPECT_FALSE(runsAtTheDialog);
    EXPECT_FALSE(SpindleRunsOnTheUnit());
    EXPECT_FALSE(Logged("Err:Intr Spindle off FAILED"));
    EXPECT_EQ(sim::StateOf(link.sim, '0').counts[0], 1000);
}

// The unit answers busy to the stop's switch-off byte once, while the
// failed event's halt request is pending: the byte is asked again, the
// spindle stops there, and the job ends in the interruption dialog with the
// program's position where the unit stands.
TEST_F(SpindleStopEventTest, ABusyAnswerToTheStopsOutputByteIsAskedAgain) {
    LoadStopEvent(false);
    StandAt({});
    // The job sends no other switch-off byte before the stop's.
    link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0O0,FF"});
    bool runsAtTheDialog = true;
    op.onAsk = [&](const Question& q) {
        if (q.dialog == IntrDialogName) runsAtTheDialog = SpindleRunsOnTheUnit();
    };
    op.Then(IntrStop, {}, IntrDialogName);
    // The stop comes with the tool still down in the material.
    EXPECT_FALSE(Run({"M3", "G1 Z-2 F600", "G1 X10", "M5", "G0 Z0", "G0 X5 Y5"}));
    const auto at = sim::StateOf(link.sim, '0').counts;
    EXPECT_TRUE(op.Done());
    ASSERT_FALSE(op.questions.empty());
    EXPECT_NE(op.questions[0].text.find("16) SpindleStopped"), std::string::npos) << op.questions[0].text;
    EXPECT_FALSE(runsAtTheDialog);
    EXPECT_FALSE(SpindleRunsOnTheUnit());
    EXPECT_EQ(OutputStates.SpindleOn, 0);
    // The switch-off was taken at the stop: the failing event is not run a
    // second time by the interruption's own switch-off.
    int eventRuns = 0;
    for (const std::string& line : Log.SysRing().InOrder())
        eventRuns += line.find("StartPlcEvent:16-SpindleStopped") != std::string::npos;
    EXPECT_EQ(eventRuns, 1);
    EXPECT_FALSE(Logged("Err:Intr Spindle off FAILED"));
    EXPECT_FALSE(Logged("Err:Spindle output not taken by the unit"));
    // The program's position is where the unit stands (its Z counts down).
    EXPECT_EQ(at[0], 1000);
    EXPECT_EQ(at[2], 400);
    EXPECT_EQ(at[0], CurSteps.X);
    EXPECT_EQ(at[1], CurSteps.Y);
    EXPECT_EQ(at[2], -CurSteps.Z);
}

}  // namespace
}  // namespace tolvex::test
