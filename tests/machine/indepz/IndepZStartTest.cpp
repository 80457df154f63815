#include "machine/indepz/IndepZStart.h"

#include <string>
#include <vector>

#include "machine/IndepZLink.h"
#include "machine/IndepZUnitLink.h"
#include "base/MainWindowControls.h"
#include "dialogs/MessageBox.h"
#include "config/Glob.h"
#include "machine/indepz/IndepZControl.h"
#include "machine/IndepZState.h"
#include "machine/MachineFlags.h"
#include "machine/PlcSeam.h"
#include "stats/StatsRecord.h"
#include "unitsim/IndepZHead.h"
#include "unitsim/IoCommands.h"
#include "stats/StateLine.h"

namespace tolvex::test {
namespace {

constexpr int64_t kSurfaceSteps = -8000;  // material 20 mm below the top
constexpr unsigned kCalBit = 3;

// A plasma head on the unit '4' (main link), two-state regulation, the CAL
// input on the unit itself, material under the head.
class IndepZStartTest : public IndepZLinkTest {
protected:
    void SetUp() override {
        IndepZLinkTest::SetUp();
        sim::PlaceIndepZSurface(link.sim, '4', kSurfaceSteps, kCalBit, true);
        Glob.IndepZControl = 2;
        Glob.IndepZCalType = 1;
        Glob.IndepZInCalAdr = 6;
        Glob.IndepZInCalNum = kCalBit;
        Glob.IndepZInCalPol = 1;
        Glob.IndepZInUpNum = 1;
        Glob.IndepZInDnNum = 2;
        Glob.IndepZCalRetract = 15;
        Glob.IndepZInputLevelMask = 0x0006;
        ResetIndepZState();
        Rstatistic = TRstatistic{};
        MainWindowStandIn() = TMainWindowStandIn{};
        link.sim.ClearLog();
    }
    void TearDown() override {
        InstallPlcEventRunner({});
        IndepZLinkTest::TearDown();
    }
    int64_t HeadSteps() { return sim::StateOf(link.sim, '4').counts[2]; }
    std::vector<std::string> Messages() const { return op.TextsOf(MsgDialogName); }
    static bool Logged(const std::string& text) {
        for (const std::string& line : Log.SysRing().InOrder())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(IndepZStartTest, PlasmaStartFindsTheMaterialAndHandsOverToRegulation) {
    ASSERT_TRUE(IndepZStart());
    // Up from where the CAL signal went away (and the head slowed to a
    // stand) by the pierce height.
    EXPECT_GT(HeadSteps(), kSurfaceSteps + 6000);
    EXPECT_LT(HeadSteps(), kSurfaceSteps + 6000 + 1000);
    EXPECT_EQ(Sent("!4L-40000"), 1) << "the search to the lower limit";
    EXPECT_EQ(Sent("!4L4000"), 1) << "the rise until the signal goes away";
    EXPECT_EQ(Sent("!4L6000"), 1) << "the pierce height";
    EXPECT_EQ(Sent("!4A160"), 1) << "the regulation's acceleration";
    EXPECT_TRUE(IndepZTorchOn);
    EXPECT_FALSE(IndepZCalActive);
    EXPECT_EQ(IndepZRegDir, -1);
    EXPECT_EQ(IndepZRegSentDir, -1);
    EXPECT_TRUE(IndepZRegFirst);
    EXPECT_TRUE(IndepZTimers.regEnabled);
    EXPECT_EQ(IndepZTimers.regIntervalMs, 10);
    EXPECT_FALSE(MainWindowStandIn().pollTimer);
    EXPECT_EQ(Rstatistic.Outputs["IndepZ"].Start, 1);
    EXPECT_EQ(StateLine.Text, "[Řízení výšky]");
    EXPECT_TRUE(Messages().empty());

    link.sim.ClearLog();
    EXPECT_TRUE(IndepZStart()) << "already engaged";
    EXPECT_TRUE(link.sim.Received().empty());
}

TEST_F(IndepZStartTest, UnitNotInUseStartsWithoutTraffic) {
    Glob.IndepZPosAdr = 'N';
    EXPECT_TRUE(IndepZStart());
    EXPECT_TRUE(link.sim.Received().empty());
    EXPECT_FALSE(IndepZTorchOn);
}

TEST_F(IndepZStartTest, LaserHeadCalibratesOnItsCalOutput) {
    Glob.IndepZCalType = 0;
    sim::AnswerLaserCalibration(link.sim, '4', kCalBit, true, 40);
    ASSERT_TRUE(IndepZStart());
    EXPECT_EQ(Sent("!4O0,FE"), 1);
    EXPECT_EQ(Sent("!4O0,FF"), 1);
    EXPECT_TRUE(IndepZTorchOn);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(IndepZStartTest, AnalogHeightSetPointIsSentFirst) {
    Glob.IndepZSetAnalog = 1;
    Glob.IndepZAnalogValue = 650;
    Glob.IndepZHgtAdr = '1';
    ASSERT_TRUE(IndepZStart());
    EXPECT_EQ(Sent("!1V650"), 1);
    EXPECT_EQ(OutputByteIp1 & 1, 0) << "the spindle bit of the image, not sent";
    OutputByteIp1 = 255;
}

TEST_F(IndepZStartTest, FailedStartLeavesHeightControlToTheNextStart) {
    int passes = 0;
    op.onProcessMessages = [&passes]() {
        if (++passes == 20) HaltRequest = true;
    };
    op.Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(IndepZStart());
    EXPECT_TRUE(HaltRequest);
    EXPECT_FALSE(IndepZTorchOn);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Chyba: Regulaci výšky nebylo možné zapnout."});
    EXPECT_EQ(HeadSteps(), 0) << "the forced stop took the head to the top";

    op.onProcessMessages = nullptr;
    HaltRequest = Halted = false;
    ASSERT_TRUE(IndepZStart());
    EXPECT_TRUE(IndepZTorchOn);
    EXPECT_TRUE(IndepZTimers.regEnabled);
}

TEST_F(IndepZStartTest, LaserCalSignalThatNeverComesEndsHalted) {
    // Nothing moves here, and the wait for the signal is paced by its
    // sleeps: the exchanges' time-outs may count only while the unit has
    // answered, or a loaded machine ends the wait on a link failure first.
    clock.StandOn([this] { return link.server.Settled(); });
    Glob.IndepZCalType = 0;
    Glob.IndepZInCalAdr = 0;  // on Ip1, which never sees it
    op.Then(MrOk, {}, MsgDialogName).Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(IndepZStart());
    bool timedOut = false;
    for (const std::string& line : Log.SysRing().InOrder())
        timedOut = timedOut || line.find("Err:IndepZ CAL signal timeouted") != std::string::npos;
    EXPECT_TRUE(timedOut);
    EXPECT_TRUE(HaltRequest);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Chyba: Kalibrace nezávislé osy Z selhala.",
                                                    "Chyba: Regulaci výšky nebylo možné zapnout."}));
    EXPECT_EQ(Sent("!4O0,FE"), 1);
    EXPECT_GE(Sent("!4O0,FF"), 1) << "the CAL output is switched off";
    EXPECT_FALSE(IndepZTorchOn);
}

TEST_F(IndepZStartTest, FailingCalibrationEventStopsOnlyWhenTheSettingSaysSo) {
    struct Case {
        uint8_t errStopMach;
        bool started;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(int{c.errStopMach});
        ResetIndepZState();
        Halted = HaltRequest = false;
        link.sim.Edit([](sim::UnitSim& s) { s.FindUnit('4')->ip.counts[2] = 0; });
        RPlc.PlcErrStopMach = c.errStopMach;
        InstallPlcEventRunner([](int event) { return event != 143; });
        if (!c.started) op.Then(MrOk, {}, MsgDialogName).Then(MrOk, {}, MsgDialogName);
        EXPECT_EQ(IndepZStart(), c.started);
        EXPECT_EQ(IndepZTorchOn, c.started);
    }
    RPlc.PlcErrStopMach = 0;
}

// The hardware Stop button pressed while the head looks for the sheet ends
// the search as the operator's halt does, and the log says so.
TEST_F(IndepZStartTest, StopButtonDuringTheSearchEndsTheStart) {
    Glob.InputStop = 1;
    Glob.InStopAdr = 0;
    Glob.InStopNum = 7;
    sim::SetInputs(link.sim, '0', 0x0080);
    int passes = 0;
    op.onProcessMessages = [&] {
        ++passes;
        if (passes == 20) sim::SetInputs(link.sim, '0', 0x0000);
        if (passes == 25) sim::SetInputs(link.sim, '0', 0x0080);
    };
    op.Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(IndepZStart());
    op.onProcessMessages = {};
    Glob.InputStop = 0;
    EXPECT_GE(passes, 25);
    EXPECT_TRUE(Logged("Err:wait for CAL signal HALTed"));
    EXPECT_TRUE(Logged("Err:IndepZ axis Start FAILED"));
    EXPECT_TRUE(HaltRequest);
    EXPECT_EQ(Sent("!4L4000"), 0) << "no rise from a sheet never found";
    EXPECT_EQ(Messages(), std::vector<std::string>{"Chyba: Regulaci výšky nebylo možné zapnout."});
    Halted = HaltRequest = false;
}

// A status read that fails while the head looks for the sheet tells nothing
// about the head: the sheet is not taken as found where the head happened to
// be, the start fails and nothing rises to a pierce height.
TEST_F(IndepZStartTest, FailedStatusReadDuringTheSearchFindsNoSheet) {
    for (const char* answer : {"0", "0,zz"}) {
        SCOPED_TRACE(answer);
        ResetIndepZState();
        Halted = HaltRequest = false;
        link.sim.Edit([](sim::UnitSim& s) { s.FindUnit('4')->ip.counts[2] = 0; });
        link.sim.ClearLog();
        link.sim.Inject(sim::Fault{sim::Fault::Raw, 0, answer, "4SR6"});
        op.Then(MrOk, {}, MsgDialogName);
        EXPECT_FALSE(IndepZStart());
        EXPECT_FALSE(IndepZTorchOn);
        EXPECT_EQ(Sent("!4L4000"), 0) << "no rise from a sheet never found";
        EXPECT_EQ(Sent("!4L6000"), 0) << "no pierce height";
        EXPECT_TRUE(op.Done());
    }
    Halted = HaltRequest = false;
}

// A search that gives up halts the head where it is even when the unit does
// not take the first "H" (its line lost on the way, or answered busy): by
// the time the operator is told that the start failed, the head stands well
// above the sheet, not still on its way down into it.
TEST_F(IndepZStartTest, ASearchThatGivesUpHaltsTheHeadAboveTheSheet) {
    Glob.IndepZVCal = 2;  // the 20 mm down to the sheet take ten seconds
    const sim::Fault statusLost{sim::Fault::Drop, 0, {}, "4SR6"};
    const sim::Fault queryLost{sim::Fault::Drop, 0, {}, "4>"};
    const sim::Fault haltLost{sim::Fault::Lose, 0, {}, "4H"};
    const sim::Fault haltBusy{sim::Fault::Busy, 0, {}, "4H"};
    // The status's answer and every repeat query's after it lost: the link
    // gives up on the read. The halt's line, and the one sent again after
    // the query showed the unit never got it, lost too.
    std::vector<sim::Fault> readLost{statusLost};
    for (int i = 0; i < 3; ++i) readLost.push_back(queryLost);
    std::vector<sim::Fault> readAndHaltLost = readLost;
    readAndHaltLost.insert(readAndHaltLost.end(), {haltLost, haltLost});
    std::vector<sim::Fault> readLostHaltBusy = readLost;
    readLostHaltBusy.insert(readLostHaltBusy.end(), {haltBusy, haltBusy, haltBusy});
    struct Case {
        const char* name;
        bool operatorHalts;
        std::vector<sim::Fault> faults;
        const char* logged;
    };
    const Case cases[] = {
        {"the status read lost for good, the halt lost", false, readAndHaltLost, "Err:IndepZ axis status read FAILED"},
        {"the status read lost for good, the halt answered busy", false, readLostHaltBusy,
         "Err:IndepZ axis status read FAILED"},
        {"the operator's halt, answered busy", true, {haltBusy, haltBusy, haltBusy}, "Err:wait for CAL signal HALTed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIndepZState();
        Halted = HaltRequest = false;
        link.sim.Edit([](sim::UnitSim& s) { s.FindUnit('4')->ip.counts[2] = 0; });
        link.sim.ClearLog();
        Log.SysRing().Clear();
        int passes = 0;
        op.onProcessMessages = [&] {
            if (++passes != 20) return;
            for (const sim::Fault& f : c.faults) link.sim.Inject(f);
            if (c.operatorHalts) HaltRequest = true;
        };
        bool standing = false;
        int64_t told = 0;
        op.onAsk = [&](const Question&) { standing = HeadStands(link.sim, '4', told); };
        op.Then(MrOk, {}, MsgDialogName);
        EXPECT_FALSE(IndepZStart());
        op.onProcessMessages = {};
        op.onAsk = {};
        link.sim.ClearFaults();
        EXPECT_GE(passes, 20);
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_TRUE(standing) << "the head still ran when the start was told failed";
        EXPECT_GT(told, kSurfaceSteps / 2) << "halted well above the sheet";
        EXPECT_FALSE(IndepZTorchOn);
        EXPECT_EQ(Sent("!4L4000"), 0) << "no rise from a sheet never found";
        EXPECT_TRUE(op.Done());
    }
    Halted = HaltRequest = false;
}

}  // namespace
}  // namespace tolvex::test
