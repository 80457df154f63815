// The spindle across an interruption of a whole job: what Continue switches
// back on is what the program asks for, and the job goes on only once the
// unit took it, over the real transport.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "config/records/PlcRecord.h"
#include "base/MsgTable.h"
#include "dialogs/MessageBox.h"
#include "machine/IntrSettings.h"
#include "machine/JobLink.h"
#include "machine/MachineFlags.h"
#include "machine/OutputStates.h"
#include "machine/PlcSeam.h"
#include "machine/SpindleLink.h"
#include "machine/interrupt/InterruptDialog.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/IoCommands.h"
#include "unitsim/MoveCommands.h"

namespace tolvex::test {
namespace {

using Strings = std::vector<std::string>;

// The router of the job tests cutting at Z -10 mm with the wired spindle
// (12000 rpm, one second of run-up waited where it is switched), the
// interrupt settings of the interrupt handler's tests, and a loaded PLC
// configuration whose events pass unless listed in `failures` (each then
// fails once), with PlcErrStopMach on.
class InterruptOutputsTest : public JobLinkTest {
protected:
    void SetUp() override {
        JobLinkTest::SetUp();
        sim::SetBufferCapacity(link.sim, '0', 1);
        sim::SetStopRamp(link.sim, '0', 40);
        UseRouterInterrupts();
        WireSpindle(link.sim);
        Glob.DefaultRPM = 12000;
        Glob.RVreteno[0].SpindleStartDwell = 1;
        savedPlc_ = RPlc;
        RPlc.PlcErrStopMach = 1;
        RPlc.PlcCfgName = "Machine.pcfg";
        PlcCfgOk = 1;
        RPlc.EventProps.assign(200, TPlcEventProps{});
        RPlc.EventNames.assign(200, std::string("Event"));
        InstallPlcEventRunner([this](int event) {
            for (auto it = failures.begin(); it != failures.end(); ++it)
                if (*it == event) {
                    failures.erase(it);
                    return false;
                }
            return true;
        });
        Watch();
    }
    // Ip1 at Z -10 mm, watched: what the unit resumes with (its spindle
    // output and its clock), and when it takes the spindle's start.
    void Watch() {
        StandAt({0, 0, -2000, 0});
        spindleAtResume.clear();
        resumeMs.clear();
        spindleOnMs.clear();
        Before("G", [this](sim::Unit& u, const std::string&) {
            spindleAtResume.push_back((u.io.outputs & 0x01) == 0);
            resumeMs.push_back(u.moves.clockMs);
        });
        Before("O0,", [this](sim::Unit& u, const std::string& args) {
            if (args == "FE") spindleOnMs.push_back(u.moves.clockMs);
        });
    }
    void TearDown() override {
        InstallPlcEventRunner({});
        InstallSpindleService({});
        RPlc = savedPlc_;
        PlcCfgOk = 0;
        Glob.RefBodGlob = {};
        JobLinkTest::TearDown();
    }

    // The interruption dialogs the run asked, their cause lines.
    Strings DialogCauses() {
        Strings causes;
        for (const Question& q : op.questions)
            if (q.dialog == IntrDialogName) causes.push_back(q.text);
        return causes;
    }
    bool SpindleOutputOn() { return (sim::IoOf(link.sim, '0').outputs & 0x01) == 0; }

    std::deque<int> failures;
    std::vector<bool> spindleAtResume;
    std::vector<long double> resumeMs, spindleOnMs;

private:
    TRPlc savedPlc_;
};

// HALT in a cut, Continue, and the unit answers the spindle's restart busy
// once: the restart is asked again, the job goes on only once the unit took
// it and after the run-up from then, with or without the lift.
TEST_F(InterruptOutputsTest, ABusyAnswerToTheSpindlesRestartIsAskedAgain) {
    for (uint8_t lift : {1, 0}) {
        SCOPED_TRACE(lift ? "with the lift" : "without the lift");
        ResetIp1();
        RunEnabled = true;
        Watch();
        op.questions.clear();
        Glob.OnIntrUp = lift;
        bool halted = false;
        op.onProcessMessages = [this, &halted] {
            if (halted || sim::StateOf(link.sim, '0').counts[0] < 2000) return;
            halted = HaltRequest = true;
            link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0O0,FE"});
        };
        op.Then(IntrContinue, "", IntrDialogName);
        EXPECT_TRUE(Run({"M3", "G1 X100.0", "G1 X100.0 Y50.0", "M5"}));
        op.onProcessMessages = nullptr;

        EXPECT_TRUE(op.Done());
        EXPECT_TRUE(halted);
        EXPECT_EQ(DialogCauses().size(), 1u);
        EXPECT_EQ(link.sim.ExecutionCount("0O0,FE"), 2) << "the job's start and the restart";
        ASSERT_EQ(spindleAtResume.size(), 1u);
        EXPECT_TRUE(spindleAtResume[0]) << "the cut went on with the spindle stopped";
        ASSERT_EQ(spindleOnMs.size(), 2u);
        EXPECT_GE(resumeMs[0] - spindleOnMs[1], 1000) << "the run-up counts from the real start";
        EXPECT_EQ(link.sim.ExecutionCount("0L0,5000"), 1);
        EXPECT_FALSE(Halted);
        Halted = HaltRequest = false;
    }
}

// The spindle's restart that the unit never takes (busy to the bound) ends
// the job there: nothing more is cut, the cause is told and logged.
TEST_F(InterruptOutputsTest, ASpindleThatDoesNotStartEndsTheJob) {
    Glob.OnIntrUp = 0;
    bool halted = false;
    op.onProcessMessages = [this, &halted] {
        if (halted || sim::StateOf(link.sim, '0').counts[0] < 2000) return;
        halted = HaltRequest = true;
        link.sim.Edit([](sim::UnitSim& s) {
            sim::Unit& u = s.Main();
            size_t length = 0;
            const sim::Command output = *u.Find("O0,", length);
            u.On("O0,", [output](sim::Unit& unit, const std::string& args) {
                return args == "FE" ? sim::Reply{1, {}, false} : output(unit, args);
            });
        });
    };
    op.Then(IntrContinue, "", IntrDialogName).Then(MrOk, "", MsgDialogName);
    EXPECT_FALSE(Run({"M3", "G1 X100.0", "G1 X100.0 Y50.0", "M5"}));
    op.onProcessMessages = nullptr;
    EXPECT_TRUE(op.Done());
    EXPECT_TRUE(resumeMs.empty()) << "the unit resumed the cut";
    EXPECT_EQ(link.sim.ExecutionCount("0L0,5000"), 0);
    EXPECT_FALSE(SpindleOutputOn());
    EXPECT_EQ(OutputStates.SpindleOn, 0);
    EXPECT_TRUE(Logged("Err:Spindle output not taken by the unit"));
    // The job's early end names the command and that the unit stayed busy.
    const Strings told = op.TextsOf(MsgDialogName);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("0O0,FE"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(Msg(426)), std::string::npos) << told[0];
    Halted = HaltRequest = false;
}

// M5 whose PLC stop event fails once: the halt it raises is served by the
// interruption, whose cause line names the event, and which logs it; on
// Continue the spindle stays off, as the program asks from that line on.
TEST_F(InterruptOutputsTest, ContinueAfterAFailedSpindleStopKeepsItOff) {
    failures = {16};
    op.Then(IntrContinue, "", IntrDialogName);
    EXPECT_TRUE(Run({"M3", "G1 X10.0", "M5", "G1 X20.0", "G1 X30.0"}));
    EXPECT_TRUE(op.Done());
    const Strings causes = DialogCauses();
    ASSERT_EQ(causes.size(), 1u);
    EXPECT_NE(causes[0].find("16) Event"), std::string::npos) << causes[0];
    EXPECT_TRUE(Logged("Err:PlcEvent 16) Event FAILED"));
    EXPECT_EQ(link.sim.ExecutionCount("0O0,FE"), 1) << "the spindle started again past its M5";
    ASSERT_EQ(spindleAtResume.size(), 1u);
    EXPECT_FALSE(spindleAtResume[0]);
    EXPECT_EQ(SimPosition().X, 3000) << "both cuts after the M5";
}

}  // namespace
}  // namespace tolvex::test
