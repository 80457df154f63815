#include "machine/indepz/IndepZCalibrate.h"

#include <memory>
#include <string>
#include <vector>

#include "machine/IndepZLink.h"
#include "machine/IndepZUnitLink.h"
#include "config/Glob.h"
#include "machine/IndepZState.h"
#include "machine/MachineFlags.h"
#include "machine/PlcSeam.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "config/records/PlcRecord.h"
#include "dialogs/MessageBox.h"
#include "unitsim/IndepZHead.h"
#include "unitsim/MoveCommands.h"
#include "unitsim/ReferenceSwitches.h"
#include "unitsim/UnitSim.h"

namespace tolvex::test {
namespace {

// 20 ms to stop from 50 mm/s (20000 steps/s): 200 steps of coasting.
constexpr int kRampMs = 20;
constexpr int kInputs[] = {3, 9, 15};

// A plasma head on the unit '4' with a switch on each of the inputs 3, 9 and
// 15 that closes at the top of the travel (count 0 and above); the head
// stands 5 mm below it, so the retract to the pierce height (15 mm) would
// carry it 10 mm past the top unless the armed reference input stops it.
class IndepZCalibrateTest : public IndepZLinkTest {
protected:
    void SetUp() override {
        IndepZLinkTest::SetUp();
        Glob.IndepZControl = 2;
        Glob.IndepZCalType = 1;
        Glob.IndepZCalRetract = 15;
        link.sim.Edit([](sim::UnitSim& s) {
            std::vector<sim::ReferenceSwitch> switches;
            for (int input : kInputs) switches.push_back({'4', 2, input, 0, +1});
            sim::AddReferenceSwitches(*s.FindUnit('4'), switches);
        });
        sim::SetStopRamp(link.sim, '4', kRampMs);
        ResetIndepZState();
    }
    int64_t HeadSteps() { return sim::StateOf(link.sim, '4').counts[2]; }
    // The head 5 mm below the top, no input armed, no interrupt pending.
    void PlaceHead() {
        link.sim.Edit([](sim::UnitSim& s) {
            sim::Unit& unit = *s.FindUnit('4');
            unit.ip.counts[2] = -2000;
            unit.ip.sw = {0, 0, 0, 0};
            unit.interruptPending = false;
        });
        link.sim.ClearLog();
    }
};

// The set-up's own masks may be lost (their result does not count there):
// the retract arms the reference input itself, the upper inputs 8..15 too.
TEST_F(IndepZCalibrateTest, PlasmaRetractStopsAtTheReferenceSwitchOnAnyInput) {
    for (int input : kInputs) {
        SCOPED_TRACE(input);
        Glob.IndepZInRefNum = static_cast<uint8_t>(input);
        Glob.IndepZInputLevelMask = static_cast<uint16_t>(1u << input);
        PlaceHead();
        link.sim.Inject({sim::Fault::Busy, 0, {}, "4SW0"});
        ASSERT_TRUE(IndepZCalibrate(false));
        EXPECT_EQ(Sent("!4L6000"), 1) << "the retract to the pierce height";
        EXPECT_GE(HeadSteps(), 0) << "up to the switch";
        EXPECT_LE(HeadSteps(), 250) << "stopped by the switch over its ramp, not 10 mm above the top";
    }
}

// The wait for the retract's end gives up when the status read is lost for
// good; the unit loses the first "H" too. By the time the operator is told
// that the calibration failed, the head stands where the wait gave up, not
// still rising towards the pierce height.
TEST_F(IndepZCalibrateTest, ARetractWaitThatGivesUpHaltsTheHead) {
    Glob.IndepZVMax = 2;  // the 15 mm retract takes seven and a half seconds
    Glob.IndepZInRefNum = 3;
    Glob.IndepZInputLevelMask = 0x0008;
    PlaceHead();
    link.sim.Edit([](sim::UnitSim& s) { s.FindUnit('4')->ip.counts[2] = -20000; });
    bool injected = false;
    op.onProcessMessages = [&] {
        // Once the head is on its way up.
        if (injected || HeadSteps() < -19900) return;
        injected = true;
        link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "4SR6"});
        for (int i = 0; i < 3; ++i) link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "4>"});
        for (int i = 0; i < 2; ++i) link.sim.Inject(sim::Fault{sim::Fault::Lose, 0, {}, "4H"});
    };
    bool standing = false;
    int64_t told = 0;
    op.onAsk = [&](const Question&) { standing = HeadStands(link.sim, '4', told); };
    op.Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(IndepZCalibrate(false));
    op.onProcessMessages = {};
    op.onAsk = {};
    link.sim.ClearFaults();
    EXPECT_TRUE(injected);
    EXPECT_TRUE(op.Done());
    bool readFailed = false;
    for (const std::string& line : Log.SysRing().InOrder())
        readFailed = readFailed || line.find("Err:IndepZ axis status read FAILED") != std::string::npos;
    EXPECT_TRUE(readFailed);
    EXPECT_EQ(Sent("!4L6000"), 1) << "the retract, once";
    EXPECT_TRUE(standing) << "the head still rose when the calibration was told failed";
    EXPECT_LT(told, -20000 + 3000) << "halted well short of the pierce height";
    Halted = HaltRequest = false;
}

// A laser head whose CAL output a PLC file frames with its events 143, 144
// and 146. A step that fails between them is judged by the event run last:
// its retry dialog, or the halt it raises; without a PLC file the
// calibration only fails.
class IndepZCalibrateFailureTest : public IndepZCalibrateTest {
protected:
    void SetUp() override {
        IndepZCalibrateTest::SetUp();
        Glob.IndepZCalType = 0;
        Glob.IndepZInCalAdr = 6;
        Glob.IndepZInCalNum = 3;
        Glob.IndepZInCalPol = 1;
        sim::AnswerLaserCalibration(link.sim, '4', 3, true, 40);
        savedPlc_ = RPlc;
        RPlc.PlcCfgName = "Test.pcfg";
        RPlc.PlcErrStopMach = 1;
        RPlc.EventNames.assign(150, "Event");
        RPlc.EventProps.assign(150, TPlcEventProps{});
        PlcCfgOk = 1;
        InstallPlcEventRunner([this](int event) {
            runs.push_back(event);
            return true;
        });
        PlaceHead();
    }
    void TearDown() override {
        InstallPlcEventRunner({});
        PlcCfgOk = 0;
        RPlc = savedPlc_;
        IndepZCalibrateTest::TearDown();
    }
    std::vector<std::string> Messages() const { return op.TextsOf(MsgDialogName); }
    // The unit refuses `command` (status 5, nothing done) while the flag
    // returned is set.
    std::shared_ptr<bool> Refuse(const std::string& command) {
        auto refusing = std::make_shared<bool>(true);
        link.sim.Edit([command, refusing](sim::UnitSim& s) {
            sim::Unit& unit = *s.FindUnit('4');
            size_t keyLength = 0;
            const sim::Command* found = unit.Find(command, keyLength);
            if (!found) return;
            unit.On(command.substr(0, keyLength),
                    [original = *found, refusing](sim::Unit& u, const std::string& args) {
                        return *refusing ? sim::Reply::Error(5) : original(u, args);
                    });
        });
        return refusing;
    }
    std::vector<int> runs;

private:
    TRPlc savedPlc_;
};

TEST_F(IndepZCalibrateFailureTest, ARefusedStepIsJudgedByTheEventRunLast) {
    constexpr const char* kFailed = "Chyba: Kalibrace nezávislé osy Z selhala.";
    struct Case {
        const char* name;
        const char* refused;  // the command the unit refuses once
        bool plcLoaded;
        bool retryProp;
        int answer;  // the retry dialog's answer; -1: no dialog
        bool calibrated;
        bool halt;
        std::vector<int> runs;
    };
    const int retry = static_cast<int>(OutRetryChoice::Retry), end = static_cast<int>(OutRetryChoice::End);
    const Case cases[] = {
        {"CAL output refused, Retry runs 143 again", "O0,FE", true, true, retry, true, false, {143, 143, 144, 146}},
        {"CAL output refused, End halts", "O0,FE", true, true, end, false, true, {143}},
        {"CAL output refused, no dialog asked: halt", "O0,FE", true, false, -1, false, true, {143}},
        {"CAL output refused without a PLC file", "O0,FE", false, true, -1, false, false, {143}},
        {"speed refused before any event: event 0 halts", "XA", true, false, -1, false, true, {}},
        {"speed refused, event 0's Retry fails too", "XA", true, true, retry, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Halted = HaltRequest = false;
        runs.clear();
        PlaceHead();
        PlcCfgOk = c.plcLoaded ? 1 : 0;
        RPlc.EventProps[0].Retry = RPlc.EventProps[143].Retry = c.retryProp ? 1 : 0;
        const std::shared_ptr<bool> refusing = Refuse(c.refused);
        // The operator mends the cause before he answers the dialog.
        op.onAsk = [refusing](const Question&) { *refusing = false; };
        if (c.answer >= 0) op.Then(c.answer, {}, OutRetryDialogName);
        if (!c.calibrated) op.Then(MrOk, {}, MsgDialogName);
        EXPECT_EQ(IndepZCalibrate(true), c.calibrated);
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(HaltRequest, c.halt);
        EXPECT_EQ(Messages(), c.calibrated ? std::vector<std::string>{} : std::vector<std::string>{kFailed});
        EXPECT_GE(Sent("!4O0,FF"), c.calibrated ? 1 : 0) << "the CAL output ends off";
        op.questions.clear();
        op.onAsk = {};
        *refusing = false;
    }
    Halted = HaltRequest = false;
}

// The retract to the pierce height is relative: once it went out, a failure
// after it (here the status read during the move) is never answered by
// running it again, whatever the event's dialog would offer.
TEST_F(IndepZCalibrateFailureTest, TheRetractIsNeverSentTwice) {
    Glob.IndepZInRefNum = 3;
    Glob.IndepZInputLevelMask = 0x0008;
    RPlc.EventProps[143].Retry = 1;
    link.sim.Inject(sim::Fault{sim::Fault::Raw, 0, "0,zz", "4SR6"});
    op.Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(IndepZCalibrate(false));
    EXPECT_TRUE(op.Done()) << "no retry dialog";
    EXPECT_EQ(Sent("!4L6000"), 1);
    EXPECT_EQ(runs, std::vector<int>{143});
    Halted = HaltRequest = false;
}

}  // namespace
}  // namespace tolvex::test
