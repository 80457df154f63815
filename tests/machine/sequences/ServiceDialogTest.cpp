#include "machine/sequences/ServiceDialog.h"

#include <gtest/gtest.h>

#include "base/AppState.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "comm/link/LinkState.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "machine/MoveLink.h"
#include "machine/SpindleLink.h"
#include "config/records/DioUnits.h"
#include "machine/moves/SystemOutputs.h"
#include "machine/moves/PositionReadback.h"
#include "machine/sequences/JogSteps.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/sequences/RefDialogPositions.h"
#include "machine/sequences/ServiceIo.h"
#include "machine/sequences/ServiceMoves.h"
#include "stats/StateLine.h"
#include "stats/StateTags.h"
#include "support/LogLines.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/IoCommands.h"
#include "unitsim/MoveCommands.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;

// Ip1 at '0', Ip2 at '1', Ip3 absent; DIO1 at '4', DIO2 at '5'.
class ServiceDialogTest : public test::MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        Glob.AxisMaxSpeedIp2 = {100, 100, 100, 100};
        Glob.SpeedScaleIp2 = 100;
        Glob.Limit[0] = {50, 40, -30, 360};
        Glob.Limit[1] = {20, 20, 20, 20};
        JogMoveBusy = false;
        ReadPositionIp1();
        ReadPositionIp2();
        link.sim.ClearLog();
        Log.SysRing().Clear();
    }
    void TearDown() override {
        op.onProcessMessages = nullptr;
        JogMoveBusy = false;
        MoveLinkTest::TearDown();
    }
    // The addresses the units received anything at.
    std::string AddressesReached() {
        std::string out;
        for (const std::string& line : link.sim.Received())
            if (line.size() > 1 && out.find(line[1]) == std::string::npos) out += line[1];
        return out;
    }
};

TEST_F(ServiceDialogTest, AnAbsentInterpolatorIsShownAsSuchAndNeverAsked) {
    ServiceDialogOpen();
    EXPECT_EQ(UiMode, UiServiceDialog);
    EXPECT_EQ(ServiceUnitTitle(2, "1.0"), " IP3 ((nepřipojeno))");
    EXPECT_EQ(ServiceUnitTitle(1, "2.5"), " IP2 (Adr:1 2.5)");
    EXPECT_FALSE(ServiceUnitPresent(2));
    bool refreshed = false;
    const auto texts = ServicePositions(refreshed);
    ASSERT_TRUE(refreshed);
    EXPECT_FALSE(texts[2].present);
    EXPECT_EQ(texts[2].labels, (std::array<std::string, 4>{"X  ---.---", "Y  ---.---", "Z  ---.---", "A  ---.---"}));
    EXPECT_TRUE(texts[1].present);
    EXPECT_EQ(texts[1].labels[0].substr(0, 1), "X");
    ServiceIoOpen();
    EXPECT_TRUE(ServiceIoTick());
    ServiceJogPress(0);
    ServiceJogTick(2);
    // Ip1, Ip2 and the two DIO units were read; nothing went anywhere else.
    EXPECT_EQ(AddressesReached(), "0145");
}

TEST_F(ServiceDialogTest, OpeningPutsTheStepsBackAndKeepsTheSpeed) {
    ServiceSetSpeed(1, 40);
    ServiceSelectStep(1, 5);
    HaltRequest = false;
    ServiceDialogOpen();
    for (const auto& p : ServiceDialogState.Panels) EXPECT_EQ(p.Step, 1);
    EXPECT_TRUE(HaltRequest);
    EXPECT_EQ(ServiceSpeedText(1), "Rychlost:40.000");
    for (const char* line : {"Sys:ServisDg Open", "Ip1 Usr:Step 1", "Ip2 Usr:Step 1", "Ip3 Usr:Step 1"})
        EXPECT_TRUE(test::Logged(line)) << line;
    HaltRequest = false;
}

// The panel's timer makes one service move of the panel's unit with its
// step, clamp and speed; releasing a continuous move halts it.
TEST_F(ServiceDialogTest, TheTimerMovesThePanelsUnit) {
    ServiceDialogOpen();
    HaltRequest = false;
    ServiceSelectStep(1, 4);
    HaltRequest = false;
    ServiceJogPress(0);
    ServiceJogTick(1);
    EXPECT_EQ(sim::StateOf(link.sim, '1').counts[0], 500);  // 10 mm at 50 steps/mm
    EXPECT_EQ(sim::StateOf(link.sim, '0').counts[0], 0);
    ServiceJogRelease(1);
    EXPECT_FALSE(HaltRequest);
    ServiceSelectStep(1, 5);
    ServiceJogRelease(1);
    EXPECT_TRUE(HaltRequest);
    HaltRequest = false;
}

// The window sees the release while the unit runs the move, so a
// continuous move ends there and not at the far end of the travel.
TEST_F(ServiceDialogTest, ReleasingAContinuousMoveHaltsItOnTheWay) {
    ServiceDialogOpen();
    ServiceSelectStep(0, 5);
    HaltRequest = false;
    ServiceJogPress(0);
    bool released = false;
    op.onProcessMessages = [this, &released] {
        if (released || sim::MovesOf(link.sim, '0').buffer.empty()) return;
        released = true;
        ServiceJogRelease(0);
    };
    ServiceJogTick(0);
    op.onProcessMessages = nullptr;
    EXPECT_TRUE(released);
    const int64_t x = sim::StateOf(link.sim, '0').counts[0];
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 5000);  // the clamp's end is X 50 mm
    EXPECT_FALSE(MoveRunning);
    EXPECT_FALSE(JogMoveBusy);
    EXPECT_FALSE(AutoRunActive);
    HaltRequest = Halted = false;
}

// A unit that holds many blocks takes the continuous move at once, so no
// busy answer keeps the move waiting: the release must still reach it, and
// the axes stand when the dialog has its buttons back.
TEST_F(ServiceDialogTest, ReleasingAContinuousMoveHaltsItOnAUnitThatHoldsManyBlocks) {
    ServiceDialogOpen();
    struct Case {
        int panel;
        char address;
        int64_t clampEnd;  // X's end of the travel in the unit's steps
    };
    for (const Case c : {Case{0, '0', 5000}, Case{1, '1', 1000}}) {
        SCOPED_TRACE(c.panel);
        sim::SetBufferCapacity(link.sim, c.address, 16);
        ServiceSelectStep(c.panel, 5);
        HaltRequest = false;
        ServiceJogPress(0);
        bool released = false;
        // Released once the axes are under way, not while the blocks go out.
        op.onProcessMessages = [this, &released, c] {
            if (released || sim::MovesOf(link.sim, c.address).buffer.empty() ||
                sim::StateOf(link.sim, c.address).counts[0] == 0)
                return;
            released = true;
            ServiceJogRelease(c.panel);
        };
        ServiceJogTick(c.panel);
        op.onProcessMessages = nullptr;
        EXPECT_TRUE(released);
        EXPECT_TRUE(sim::MovesOf(link.sim, c.address).buffer.empty()) << "the axes still move";
        EXPECT_FALSE(HaltRequest);
        const int64_t x = sim::StateOf(link.sim, c.address).counts[0];
        EXPECT_GT(x, 0);
        EXPECT_LT(x, c.clampEnd);
        EXPECT_FALSE(JogMoveBusy);
        EXPECT_FALSE(AutoRunActive);
        HaltRequest = Halted = false;
    }
}

TEST_F(ServiceDialogTest, ARefreshTickDuringAServiceMoveSendsNothing) {
    ServiceIoOpen();
    int ticks = 0, skipped = 0;
    op.onProcessMessages = [&] {
        const size_t before = link.sim.Received().size();
        ++ticks;
        if (!ServiceIoTick()) ++skipped;
        EXPECT_EQ(link.sim.Received().size(), before);
    };
    ServiceMoveXPlus(0, true, 10, 20);
    op.onProcessMessages = nullptr;
    EXPECT_FALSE(AutoRunActive);
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(skipped, ticks);
    EXPECT_EQ(sim::StateOf(link.sim, '0').counts[0], 1000);
}

TEST_F(ServiceDialogTest, ACaptureStoresTheTickedAxesOnly) {
    Glob.RefBodGlob = {1, 2, -3, 4};
    EXPECT_EQ(ServiceCapture(0, 4, {true, false, true, false}, {"100", "7", "-20", "9"}), CaptureResult::Stored);
    EXPECT_EQ(Glob.RefBodGlob.X, 100);
    EXPECT_EQ(Glob.RefBodGlob.Y, 2);
    EXPECT_EQ(Glob.RefBodGlob.Z, -20);
    EXPECT_EQ(Glob.RefBodGlob.A, 4);
    EXPECT_EQ(RefDialogView.refLabels[0], FormatFixed4(100));
    EXPECT_EQ(RefDialogView.refLabels[2], FormatFixed4(-20));
    EXPECT_TRUE(RefDialogView.refLabels[1].empty());
    // The tool change position of T5 only.
    EXPECT_EQ(ServiceCapture(0, 11, {false, true, false, false}, {"0", "12,5", "0", "0"}), CaptureResult::Stored);
    EXPECT_EQ(Glob.RVymenaNastroje.PosTool[5].Y, 12.5L);
    EXPECT_EQ(Glob.RVymenaNastroje.PosTool[4].Y, 0);
    EXPECT_EQ(Glob.RVymenaNastroje.PosTool[6].Y, 0);
    EXPECT_TRUE(test::Logged("Usr:Use pos Ip1"));
    EXPECT_EQ(ServiceCapture(0, 0, {true, true, true, true}, {"1", "1", "-1", "1"}), CaptureResult::NoTarget);
    EXPECT_EQ(ServiceCapture(0, 71, {true, true, true, true}, {"1", "1", "-1", "1"}), CaptureResult::NoTarget);
}

// Stored positions are driven to later: they must lie in the travel; travel
// limits must be numbers and are changed only after a yes.
struct CaptureCase {
    const char* name;
    int panel, item;
    std::array<std::string, 4> edits;
    int answer;  // of the box or the confirmation; 0 none asked
    const char* dialog;
    CaptureResult result;
};

const CaptureCase kCaptures[] = {
    {"park beyond X", 0, 1, {"60", "0", "0", "0"}, MrOk, "TTolvMsgDialog", CaptureResult::OutOfTravel},
    {"fixed sensor above Z 0", 0, 2, {"10", "10", "5", "0"}, MrOk, "TTolvMsgDialog", CaptureResult::OutOfTravel},
    {"T1 below the Z travel", 0, 7, {"10", "10", "-31", "0"}, MrOk, "TTolvMsgDialog", CaptureResult::OutOfTravel},
    {"park inside", 0, 1, {"50", "40", "-30", "0"}, 0, "", CaptureResult::Stored},
    {"limits declined", 1, 6, {"30", "30", "30", "30"}, MrNo, "TConfirmDialog", CaptureResult::Declined},
    {"limits confirmed", 1, 6, {"30", "30", "30", "30"}, MrYes, "TConfirmDialog", CaptureResult::Stored},
    {"an unticked axis does not read", 0, 1, {"1", "abc", "0", "0"}, MrOk, "TTolvMsgDialog", CaptureResult::BadNumber},
};

class ServiceCaptureTest : public ServiceDialogTest, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(ServiceCaptureTest, ChecksWhatItStores) {
    const CaptureCase& c = GetParam();
    if (c.answer) op.Then(c.answer, {}, c.dialog);
    const auto limitsBefore = Glob.Limit;
    const AxisPos4 parkBefore = Glob.RVymenaNastroje.Park;
    const std::array<bool, 4> use = {true, false, true, false};
    EXPECT_EQ(ServiceCapture(c.panel, c.item, use, c.edits), c.result);
    if (c.result != CaptureResult::Stored) {
        EXPECT_EQ(Glob.Limit, limitsBefore);
        EXPECT_EQ(Glob.RVymenaNastroje.Park.X, parkBefore.X);
        EXPECT_EQ(Glob.RVymenaNastroje.Park.Z, parkBefore.Z);
    }
    if (c.item == 6 && c.result == CaptureResult::Stored) {
        EXPECT_EQ(Glob.Limit[1], (Axis4{30, 20, 30, 20}));
        EXPECT_EQ(Glob.Limit[0], limitsBefore[0]);
    }
    EXPECT_EQ(op.questions.size(), c.answer ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ServiceCaptureTest, ::testing::ValuesIn(kCaptures),
                         [](const ::testing::TestParamInfo<CaptureCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST_F(ServiceDialogTest, TheIoPageShowsChangesAndAnUnreadableUnitAsUnknown) {
    Glob.InputLevelMaskIp1 = 0x0001;
    Glob.IntrEnableMaskIp1 = 0x0001;
    sim::SetInputs(link.sim, '0', 0x0003);
    ServiceIoOpen();
    ASSERT_TRUE(ServiceIoTick());
    const TServiceIoUnit& ip1 = ServiceIo.Units[0];
    EXPECT_EQ(ip1.InCol0[0], "1");
    EXPECT_EQ(ip1.InCol0[1], "1");
    EXPECT_EQ(ip1.InCol0[2], "0");
    EXPECT_EQ(ServiceInputColour(0, 0), IoCellColour::Red);     // active, interrupt on
    EXPECT_EQ(ServiceInputColour(0, 1), IoCellColour::Green);   // not at its active level
    EXPECT_EQ(ServiceInputColour(0, 2), IoCellColour::Yellow);  // active, no interrupt
    // All outputs off since the opening: the output column stays "-".
    EXPECT_EQ(ip1.OutCol0[0], "-");
    // An input word equal to the last one shown leaves the column alone at the next opening.
    ServiceIoOpen();
    ASSERT_TRUE(ServiceIoTick());
    EXPECT_EQ(ip1.InCol0[0], "-");
    // An unreadable answer is no word 0.
    link.sim.Edit([](sim::UnitSim& s) {
        for (const char* key : {"I1", "I2"})
            s.FindUnit('0')->On(key, [](sim::Unit&, const std::string&) { return sim::Reply::Ok("zz"); });
    });
    Halted = false;
    ServiceIoTick();
    EXPECT_EQ(ip1.InCol0[0], "?");
    EXPECT_EQ(ServiceInputColour(0, 0), IoCellColour::ButtonFace);
    EXPECT_TRUE(Halted);
    Halted = false;
}

TEST_F(ServiceDialogTest, AClickOnADioRowSwitchesTheOutputWiredThere) {
    DioUnits[2].Outputs[3] = 20;
    ServiceOutputToggle(3 + 1, 3);
    EXPECT_EQ(DioOutputs.OutState[20], 1);
    ServiceOutputToggle(3 + 1, 3);
    EXPECT_EQ(DioOutputs.OutState[20], 0);
    link.sim.ClearLog();
    ServiceOutputToggle(3 + 1, 9);
    ServiceOutputToggle(2, 2);  // Ip3 is absent
    EXPECT_TRUE(link.sim.Received().empty());
    EXPECT_EQ(ServiceOutputNames(4)[3].substr(0, 6), "Out.3-");
    EXPECT_EQ(ServiceOutputNames(0)[0], "Vřeteno CW");
    EXPECT_EQ(ServiceOutputNames(0)[8], "---");
}

// Coolant switched on and off again on the I/O page: the machine stands
// idle as it did, and the state line says ready again once the dialog is
// closed; coolant left on keeps its own tag, and no ready one.
TEST_F(ServiceDialogTest, AnOutputSwitchedBackOffLeavesTheLineReadyAgain) {
    for (const bool leftOn : {false, true}) {
        SCOPED_TRACE(leftOn ? "left on" : "switched off again");
        WriteStateLine("");
        AddStateTag(StReady);
        op.onAsk = [leftOn](const Question&) {
            ServiceOutputToggle(0, 2);
            if (!leftOn) ServiceOutputToggle(0, 2);
        };
        op.Then(MrClosed, {}, ServiceDialogName);
        OpenServiceDialog();
        op.onAsk = nullptr;
        EXPECT_EQ(StateTagShown(StReady), !leftOn) << StateLine.Text;
        EXPECT_EQ(StateTagShown(StCoolant), leftOn) << StateLine.Text;
        EXPECT_EQ(sim::IoOf(link.sim, '0').outputs & 0x04, leftOn ? 0 : 0x04) << "the unit's coolant output";
        if (leftOn) ServiceOutputToggle(0, 2);
    }
}

// The spindle rows of Ip1: a click starts the standing spindle in the row's
// direction at its slowest speed, whatever the job asked for, and stops it
// while it turns; the rows of Ip2 have no spindle.
class ServiceSpindleTest : public test::SpindleLinkTest {};

TEST_F(ServiceSpindleTest, TheSpindleRowsStartItAtTheSlowestSpeedAndStopIt) {
    Glob.RVreteno[0].MinOtacky = 2400;
    struct Case {
        int start, stop;
        uint8_t state;
    };
    for (const Case c : {Case{0, 1, SpindleCW}, Case{1, 0, SpindleCCW}}) {
        SCOPED_TRACE(c.start);
        ServiceOutputToggle(0, c.start);
        EXPECT_EQ(SpindleState, c.state);
        EXPECT_EQ(sim::IoOf(link.sim, '0').outputs & 0x01, 0) << "the run output of Ip1 is on";
        EXPECT_EQ(sim::SetupOf(link.sim, '3').speedValue, 100) << "2400 of 24000 rpm, per mille";
        EXPECT_EQ(ProgSpindleSpeed, 12000);
        ServiceOutputToggle(0, c.stop);
        EXPECT_EQ(SpindleState, SpindleOff);
        EXPECT_EQ(sim::IoOf(link.sim, '0').outputs & 0x01, 1);
    }
    link.sim.ClearLog();
    ServiceOutputToggle(1, 0);
    ServiceOutputToggle(1, 1);
    EXPECT_TRUE(link.sim.Received().empty());
}

}  // namespace
}  // namespace tolvex
