#include "machine/interrupt/InterruptHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "dialogs/MessageBox.h"
#include "base/MsgTable.h"
#include "comm/link/SendCommand.h"
#include "machine/InterruptCause.h"
#include "machine/interrupt/InterruptDialog.h"
#include "machine/interrupt/InterruptSteps.h"
#include "machine/io/IpOutputs.h"
#include "machine/OutputStates.h"
#include "machine/SpindleSeam.h"
#include "machine/ProgramState.h"
#include "machine/moves/MoveLoop.h"
#include "machine/moves/Overrides.h"
#include "machine/moves/PositionReadback.h"
#include "machine/moves/UnitSetup.h"
#include "platform/WallClock.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "machine/io/MachineModes.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/IoCommands.h"
#include "machine/FormOperator.h"
#include "machine/IntrSettings.h"
#include "machine/MoveLink.h"
#include "machine/sequences/RefDialogPositions.h"
#include "manual/RefPointDialog.h"
#include "job/program/LoadedJob.h"
#include "machine/io/UnitCapabilities.h"
#include "config/AxisAType.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;
using test::Arr;

// A router cutting at Z -10 mm (-2000 steps) below a work origin at -12 mm;
// input 3 of Ip1 interrupts at its high level. Interrupted, Z lifts to 5 mm
// above the work origin and comes back rapid to 1 mm above the point, then
// at the 10 mm/s feed.
class InterruptHandlerTest : public test::MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        sim::SetStopRamp(link.sim, '0', 40);
        test::UseRouterInterrupts();
        LoadedJob.ExtentsMcsMax = {100, 100, -1, 0};
        LoadedJob.ExtentsWcsMin = {0, 0, -10, 0};
        Glob.RVymenaNastroje.UsePark = {1, 1, 0, 0};
        Glob.RVymenaNastroje.Park = {10, 20, 0, 0};
        ProgFeed = 10;
        ResetProgramState();
        IntrDialogChoice = IntrStop;
        IntrDepth = 0;
        IntrCauseIp1 = 0;
        IntrBySoftware = false;
        PlcCfgOk = 0;
        RPlc.PlcCfgName.clear();
        RPlc.PlcErrStopMach = 0;
        ASSERT_TRUE(InitInterruptMasksIp1());
        sim::SetCounts(link.sim, '0', {0, 0, 2000, 0});
        CurSteps = DestSteps = {0, 0, -2000, 0};
        link.sim.ClearLog();
    }
    void TearDown() override {
        InstallPlcEventRunner({});
        PlcCfgOk = 0;
        RPlc.PlcCfgName.clear();
        RPlc.PlcErrStopMach = 0;
        Glob.RefBodGlob = {};
        ResetProgramState();
        IntrDepth = 0;
        MoveLinkTest::TearDown();
    }

    // One program line as the executor runs it: the block to `dest`, and
    // after a handled interrupt the same block again from the records.
    void JobLine(const AxisSteps4& dest) {
        DestSteps = LineTargetSteps = dest;
        for (int i = 0; i < 5; ++i) {
            SendMoveIp1('L');
            if (Halted || !IntrPending) return;
            HandleInterrupt();
            if (Halted) return;
        }
        ADD_FAILURE() << "the line never went through";
    }
    // The job's end: a null block waits until the unit has run everything.
    void JobEnd() {
        for (int i = 0; i < 2 && !Halted; ++i) JobLine(DestSteps);
        if (!Halted) ReadPositionIp1();
    }
    // Interrupt by input 3 once `ms` of the unit's time have passed.
    void InterruptAfter(long double ms) { sim::PlanInputs(link.sim, '0', 0x0008, ms); }
    // Input 3 back to rest, so that it can interrupt again.
    void InputRest() { sim::SetInputs(link.sim, '0', 0); }

    // The set-up of the motion as the unit ran it.
    Strings SetUpCommands() { return RanOf({"0V", "0XM", "0B", "0K", "0R", "0G", "0D", "0MU", "0MD", "0NA", "0SW0"}); }
    std::vector<Strings> DialogItems() {
        std::vector<Strings> items;
        for (const Question& q : op.questions)
            if (q.dialog == IntrDialogName) items.push_back(q.items);
        return items;
    }
};

// The spindle's unit failing as the handler switches the spindle off does
// not leave laser, coolant and air blow on: each goes off, the failure is
// logged and reported at the end.
TEST_F(InterruptHandlerTest, OutputsGoOffPastAFailedSpindle) {
    const uint8_t idle = sim::IoOf(link.sim, '0').outputs;
    ASSERT_TRUE(SetLaserOn(false));
    ASSERT_TRUE(SetCoolantOn(false));
    ASSERT_TRUE(SetAirblowOn(false));
    ASSERT_NE(sim::IoOf(link.sim, '0').outputs, idle);
    OutputStates.SpindleOn = 1;
    SpindleService failing = SpindleStandIns();
    failing.control = [](uint8_t, uint8_t) {
        Halted = true;
        return false;
    };
    InstallSpindleService(failing);
    const bool off = IntrOutputsOff();
    InstallSpindleService(SpindleStandIns());
    OutputStates.SpindleOn = 0;
    EXPECT_FALSE(off);
    EXPECT_TRUE(Halted);
    EXPECT_TRUE(Logged("Err:Intr Spindle off FAILED"));
    EXPECT_EQ(OutputStates.LaserOn[0], 0);
    EXPECT_EQ(OutputStates.CoolantOn[0], 0);
    EXPECT_EQ(OutputStates.AirblowOn[0], 0);
    EXPECT_EQ(sim::IoOf(link.sim, '0').outputs, idle);
    Halted = false;
}

// Interrupted in the middle of the first of two lines and continued: Z
// lifts, comes back rapid to 1 mm above the point and feeds the last
// millimetre, the unit finishes what it was stopped in and the job ends at
// its exact target with every program block run once.
TEST_F(InterruptHandlerTest, ContinueAfterFeedMoveEndsAtTheTarget) {
    op.Then(IntrContinue, "", IntrDialogName);
    const AxisSteps4 b{10000, 0, -2000, 0}, c{15000, 3000, -2000, 0};
    link.sim.Edit([](sim::UnitSim& s) { s.Main().moves.speed = 1000; });
    ASSERT_EQ(SendCommand("0V1000"), 0);
    // The block-end speed the executor last sent; the handler's "B100" must
    // not make Continue forget it.
    LastBValue = 250;
    InterruptAfter(500);
    JobLine(b);
    JobLine(c);
    JobEnd();
    ASSERT_FALSE(Halted);
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(LastBValue, 250);
    EXPECT_EQ(Arr(SimPosition()), Arr(c));
    EXPECT_EQ(link.sim.ExecutionCount("0L10000"), 1);
    EXPECT_EQ(link.sim.ExecutionCount("0L5000,3000"), 1);
    // The blocks the unit took: the first line, the lift to 5 mm above the
    // origin (-1400) with its null block, rapid back to 1 mm above the
    // point, the last millimetre at the feed, the second line, the end.
    EXPECT_EQ(Blocks(), (Strings{"L10000", "L0,0,-600", "L0", "L0,0,400", "L0", "L0,0,200", "L0", "L5000,3000",
                                 "L0", "L0"}));
    const Strings expected = {
        "0V1000",
        // safe; acknowledged, only input 2 armed, the rapid Z speed
        "0B100", "0XM100", "0K", "0SW0,00", "0V10000",
        // the dialog re-arms the inputs; the return at rapid, then at the feed
        "0SW0,08", "0MU", "0V10000", "0SW0,08", "0XM100", "0V1000",
        // the unit takes the records back and resumes
        "0R", "0V1000", "0SW0,08", "0B250", "0G"};
    EXPECT_EQ(SetUpCommands(), expected);
    EXPECT_EQ(IntrDepth, 0);
    EXPECT_EQ(UiMode, 0);
    EXPECT_EQ(MachineMode, TMachineMode::Busy);
}

// A heavy machine's axes crawl at the end of a long ramp, so two position
// answers agree while they still coast, and "K" after the handler's first
// wait is answered busy: sent again until they stand, it is taken once, the
// lift runs on an acknowledged unit and no second interrupt comes up.
// Stop's "R" is taken the same way.
TEST_F(InterruptHandlerTest, AcknowledgesOnceTheAxesStand) {
    sim::SetStopRamp(link.sim, '0', 5000);
    Glob.IntrRetractToMcs = 1;
    op.Then(IntrStop, "", IntrDialogName);
    ASSERT_EQ(SendCommand("0V1000"), 0);
    InterruptAfter(500);
    JobLine({10000, 0, -2000, 0});
    JobEnd();
    EXPECT_TRUE(Halted);
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(SimPosition().Z, 0) << "lifted to machine zero";
    EXPECT_EQ(link.sim.ExecutionCount("0K"), 1);
    EXPECT_EQ(link.sim.ExecutionCount("0R"), 1);
    EXPECT_EQ(IntrDepth, 0);
}

// Interrupted in a Z plunge on a machine whose axes take five seconds to
// stop: two reads at the same moment agree while Z still slides down, so the
// handler takes the position only once the unit reports the axes standing.
// The lift then starts where Z stands and reaches its height, and Continue
// comes back to that point before the unit runs the rest of the plunge.
TEST_F(InterruptHandlerTest, PlungeInterruptedOnALongRampLiftsFromWhereZStands) {
    // Only sleeps move the clock: the reads of one instant always agree.
    clock.StopRealTime();
    sim::SetStopRamp(link.sim, '0', 5000);
    PlaceAt({0, 0, -1000, 0});
    AxisSteps4 atDialog;
    test::FormOperator form(op);
    OperatorScope scope(form);
    form.onAsk = [&](const Question& q) {
        if (q.dialog == IntrDialogName) atDialog = SimPosition();
    };
    op.Then(IntrContinue, "", IntrDialogName);
    ASSERT_EQ(SendCommand("0V1000"), 0);
    // One step a millisecond: Z is at -2000 when input 3 comes, and the
    // ramp from there takes it 2500 steps further.
    InterruptAfter(1000);
    const AxisSteps4 bottom{0, 0, -5000, 0};
    JobLine(bottom);
    JobEnd();
    ASSERT_FALSE(Halted);
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(atDialog.Z, -1400) << "lifted to 5 mm above the work origin";
    // The lift from -4500, rapid back to 1 mm above it, the last millimetre
    // at the feed; the unit runs the rest of the plunge; the job's end.
    EXPECT_EQ(Blocks(), (Strings{"L0,0,4000", "L0,0,-3100", "L0", "L0,0,2900", "L0", "L0,0,200", "L0", "L0",
                                 "L0"}));
    EXPECT_EQ(Arr(SimPosition()), Arr(bottom));
    EXPECT_EQ(IntrDepth, 0);
}

// The wall clock of the tool-time test: a minute passes at every reading.
LocalDateTime minuteClock;
LocalDateTime MinuteLater() {
    ++minuteClock.minute;
    return minuteClock;
}

// The time the dialog stood open is no cutting time of the tool: its start
// moves on by it.
TEST_F(InterruptHandlerTest, ContinueMovesTheToolTimeOnByTheDialogTime) {
    minuteClock = {2026, 12, 12, 10, 0, 0, 0};
    SetLocalNowSource(&MinuteLater);
    op.Then(IntrContinue, "", IntrDialogName);
    // The dialog's answer takes three readings of the clock.
    op.onProcessMessages = [] { MinuteLater(), MinuteLater(), MinuteLater(); };
    ToolStartTime = 1000;
    ASSERT_EQ(SendCommand("0V1000"), 0);
    InterruptAfter(500);
    JobLine({10000, 0, -2000, 0});
    JobEnd();
    SetLocalNowSource(nullptr);
    ASSERT_FALSE(Halted);
    ASSERT_TRUE(op.Done());
    // At least the dialog's own minute, and no more than the readings taken.
    EXPECT_GE(ToolStartTime, 1000 + 60);
    EXPECT_LT(ToolStartTime, 1000 + 60 * 100);
}

// The operator's halt during the lift is handled one level deeper: its
// dialog shows level 2 and the software cause, its Continue lets the unit
// finish the lift, and the outer handler goes on to its own dialog and
// return.
TEST_F(InterruptHandlerTest, HaltDuringTheLiftNestsOneLevel) {
    Glob.IntrRetractToMcs = 1;
    op.Then(IntrContinue, "", IntrDialogName).Then(IntrContinue, "", IntrDialogName);
    // The halt is asked once the lift block is under way (the window's
    // messages are let through once per command while a job runs).
    bool tripped = false;
    op.onProcessMessages = [&] {
        if (tripped || Blocks().size() != 2) return;
        tripped = true;
        HaltRequest = true;
    };
    AutoRunActive = true;
    const AxisSteps4 b{10000, 0, -2000, 0}, c{15000, 3000, -2000, 0};
    ASSERT_EQ(SendCommand("0V1000"), 0);
    InterruptAfter(500);
    JobLine(b);
    JobLine(c);
    JobEnd();
    ASSERT_FALSE(Halted);
    EXPECT_TRUE(tripped);
    EXPECT_TRUE(op.Done());
    Strings captions;
    for (const Question& q : op.questions) captions.push_back(q.value);
    EXPECT_EQ(captions, (Strings{"Přerušení  (2. úroveň)", "Přerušení  (1. úroveň)"}));
    EXPECT_EQ(op.questions[0].text, "Příčina: Software");
    EXPECT_EQ(link.sim.ExecutionCount("0H"), 1);
    EXPECT_EQ(test::SysLinesWith("Sys:Interupt Start").size(), 2u);
    EXPECT_EQ(Arr(SimPosition()), Arr(c));
    EXPECT_EQ(link.sim.ExecutionCount("0L10000"), 1);
    EXPECT_EQ(link.sim.ExecutionCount("0L5000,3000"), 1);
    EXPECT_EQ(IntrDepth, 0);
}

TEST_F(InterruptHandlerTest, LiftNeverGoesDownNorAboveZero) {
    struct Case {
        const char* name;
        uint8_t toMcs;
        long double originZ;
        int64_t liftedZ;
    } cases[] = {
        {"5 mm above the work origin", 0, -12, -1400},
        {"retract height below the tool: no lift", 0, -20, -2000},
        {"retract height above machine zero", 0, -2, 0},
        {"to machine zero", 1, -12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        ASSERT_TRUE(InitInterruptMasksIp1());
        sim::SetCounts(link.sim, '0', {0, 0, 2000, 0});
        CurSteps = DestSteps = {0, 0, -2000, 0};
        Halted = false;
        Glob.IntrRetractToMcs = c.toMcs;
        Glob.RefBodGlob.Z = c.originZ;
        op.Then(IntrStop, "", IntrDialogName);
        InterruptAfter(200);
        JobLine({10000, 0, -2000, 0});
        JobEnd();
        EXPECT_TRUE(Halted);
        EXPECT_EQ(SimPosition().Z, c.liftedZ);
        EXPECT_GT(SimPosition().X, 0);
        EXPECT_LT(SimPosition().X, 10000);
        InputRest();
    }
    EXPECT_TRUE(op.Done());
}

// Inputs 0 to 2 (the axes' switches) leave only Stop and Reference; an
// answer the dialog did not offer is taken as Stop.
TEST_F(InterruptHandlerTest, SwitchCausesOfferOnlyStopAndReference) {
    struct Case {
        int input;
        Strings items;
        const char* taken;
    } cases[] = {
        {0, {"LabExit", "LabReference"}, "Usr:IntrDg Stop"},
        {1, {"LabExit", "LabReference"}, "Usr:IntrDg Stop"},
        {2, {"LabExit", "LabReference"}, "Usr:IntrDg Stop"},
        {3, {"LabExit", "LabReference", "LabPark", "LabCont"}, "Usr:IntrDg Cont"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        ResetIp1();
        Halted = false;
        op.questions.clear();
        Glob.IntrEnableMaskIp1 = Glob.InputLevelMaskIp1 = static_cast<uint16_t>(1u << c.input);
        ASSERT_TRUE(InitInterruptMasksIp1());
        sim::SetCounts(link.sim, '0', {0, 0, 2000, 0});
        CurSteps = DestSteps = {0, 0, -2000, 0};
        op.Then(IntrContinue, "", IntrDialogName);
        sim::PlanInputs(link.sim, '0', static_cast<uint16_t>(1u << c.input), 200);
        JobLine({10000, 0, -2000, 0});
        JobEnd();
        ASSERT_EQ(DialogItems().size(), 1u);
        EXPECT_EQ(DialogItems()[0], c.items);
        EXPECT_EQ(IntrCauseIp1, 1u << c.input);
        EXPECT_TRUE(Logged(c.taken));
        EXPECT_EQ(Halted, c.input < 3);
        sim::SetInputs(link.sim, '0', 0);
    }
}

// New global Z 2 mm higher, then Continue: the records go on 400 steps
// (2 mm at 200 steps per mm) higher, X of the origin stays, and the job
// ends 2 mm higher at its target.
TEST_F(InterruptHandlerTest, NewGlobalZShiftsTheZRecords) {
    UnitFeatures.NewGlobZAvailable = 1;
    test::FormOperator form(op);
    OperatorScope scope(form);
    form.onAsk = [](const Question& q) {
        if (q.dialog != "TRefBodDialog") return;
        Glob.RefBodGlob.Z += 2;
        Glob.RefBodGlob.X += 7;
    };
    op.Then(IntrNewGlobZ, "", IntrDialogName).Then(MrClosed, "", "TRefBodDialog").Then(IntrContinue, "", IntrDialogName);
    const AxisSteps4 b{10000, 0, -2000, 0}, c{15000, 3000, -2000, 0};
    ASSERT_EQ(SendCommand("0V1000"), 0);
    InterruptAfter(500);
    DestSteps = LineTargetSteps = b;
    SendMoveIp1('L');
    DestSteps = LineTargetSteps = c;
    SendMoveIp1('L');
    ASSERT_TRUE(IntrPending);
    const AxisSteps4 cur = CurSteps, dest = DestSteps, line = LineTargetSteps;
    HandleInterrupt();
    ASSERT_FALSE(Halted);
    EXPECT_EQ(Arr(CurSteps), Arr(AxisSteps4{cur.X, cur.Y, cur.Z + 400, cur.A}));
    EXPECT_EQ(Arr(DestSteps), Arr(AxisSteps4{dest.X, dest.Y, dest.Z + 400, dest.A}));
    EXPECT_EQ(Arr(LineTargetSteps), Arr(AxisSteps4{line.X, line.Y, line.Z + 400, line.A}));
    EXPECT_EQ(Glob.RefBodGlob.X, 0);
    EXPECT_EQ(Glob.RefBodGlob.Z, -10);
    EXPECT_TRUE(NewGlobZPending);
    EXPECT_FALSE(NewGlobZToolMeasured);
    EXPECT_EQ(NewGlobZValue, -10);
    EXPECT_TRUE(JobContinuable);
    JobLine(DestSteps);
    JobEnd();
    EXPECT_EQ(Arr(SimPosition()), Arr(AxisSteps4{c.X, c.Y, c.Z + 400, c.A}));
    EXPECT_TRUE(op.Done());
}

// The reference-point dialog itself answers New global Z: the Z its OK
// stores is the new global Z the manual tool change gets.
TEST_F(InterruptHandlerTest, NewGlobalZFromTheReferencePointDialog) {
    UnitFeatures.NewGlobZAvailable = 1;
    Glob.Limit[0] = {100, 100, -50, 360};
    Glob.RVymenaNastroje.UsePark = {};
    test::FormOperator form(op);
    OperatorScope scope(form);
    form.onAsk = [](const Question& q) {
        if (q.dialog != RefBodDialogName) return;
        RefDialogOpen();
        RefDialogCellClick(1, 3);
        for (char c : std::string("-10\r")) RefDialogKeyPress(c);
        EXPECT_TRUE(RefDialogOk());
    };
    op.Then(IntrNewGlobZ, "", IntrDialogName).Then(MrOk, "", RefBodDialogName).Then(IntrStop, "", IntrDialogName);
    ASSERT_EQ(SendCommand("0V1000"), 0);
    InterruptAfter(500);
    DestSteps = LineTargetSteps = AxisSteps4{10000, 0, -2000, 0};
    SendMoveIp1('L');
    DestSteps = LineTargetSteps = AxisSteps4{15000, 3000, -2000, 0};
    SendMoveIp1('L');
    ASSERT_TRUE(IntrPending);
    const int mode = UiMode;
    HandleInterrupt();
    EXPECT_EQ(UiMode, mode);
    EXPECT_TRUE(NewGlobZPending);
    EXPECT_EQ(NewGlobZValue, -10);
    EXPECT_EQ(Glob.RefBodGlob.Z, -10);
    EXPECT_TRUE(op.Done());
    RefDlg = TRefPointDialog{};
    RefDialogView = TRefDialogView{};
}

// A new Z that puts the job above machine zero or below the Z travel is
// refused with its message; the next dialog no longer offers Continue. The
// job's extremes are job coordinates on the work origin at -12 mm: a bottom
// at -40 lies 2 mm below the -50 mm travel.
TEST_F(InterruptHandlerTest, NewGlobalZOutsideTheTravelRefusesContinue) {
    struct Case {
        const char* name;
        long double top, bottom;
        const char* err;
        int first, second;
    } cases[] = {
        {"tool too long", 12.5, -10, "Err:ToolTooLong", 51, 52},
        {"tool too short", -1, -40, "Err:ToolTooShort", 54, 55},
    };
    UnitFeatures.NewGlobZAvailable = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        Halted = false;
        op.questions.clear();
        ASSERT_TRUE(InitInterruptMasksIp1());
        LoadedJob.ExtentsMcsMax.Z = c.top;
        LoadedJob.ExtentsWcsMin.Z = c.bottom;
        op.Then(IntrNewGlobZ, "", IntrDialogName)
            .Then(MrClosed, "", "TRefBodDialog")
            .Then(MrOk, "", MsgDialogName)
            .Then(IntrStop, "", IntrDialogName);
        sim::SetInputs(link.sim, '0', 0x0008);
        HandleInterrupt();
        EXPECT_TRUE(Halted);
        EXPECT_FALSE(JobContinuable);
        EXPECT_EQ(test::SysLinesWith(c.err).size(), 1u);
        EXPECT_EQ(op.TextsOf(MsgDialogName), Strings{Msg(c.first) + "\r\n" + Msg(c.second) + "\r\n" + Msg(53)});
        const std::vector<Strings> items = DialogItems();
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0], (Strings{"LabExit", "LabReference", "LabPark", "LabCont", "LabNewGlobZ"}));
        EXPECT_EQ(items[1], (Strings{"LabExit", "LabReference", "LabPark", "LabNewGlobZ"}));
        InputRest();
        JobContinuable = true;
    }
    EXPECT_TRUE(op.Done());
}

// Park with an own A axis past a whole turn: A is set back to the rest of
// the turn, sign kept, then X and Y go to the park position; Z (not parked)
// stays lifted.
TEST_F(InterruptHandlerTest, ParkTakesAToTheRestOfTheTurn) {
    struct Case {
        int64_t a;
        const char* na;
        int64_t restA;
    } cases[] = {{3700, "0NA100", 100}, {-3700, "0NA-100", -100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.na);
        ResetIp1();
        Halted = false;
        ASSERT_TRUE(InitInterruptMasksIp1());
        sim::SetCounts(link.sim, '0', {500, 600, 2000, c.a});
        CurSteps = DestSteps = {500, 600, -2000, c.a};
        op.Then(IntrPark, "", IntrDialogName);
        sim::SetInputs(link.sim, '0', 0x0008);
        HandleInterrupt();
        EXPECT_TRUE(Halted);
        EXPECT_TRUE(Logged("Usr:IntrDg Park"));
        EXPECT_EQ(link.sim.ExecutionCount(c.na), 1);
        EXPECT_EQ(Arr(SimPosition()), Arr(AxisSteps4{1000, 2000, -1400, c.restA}));
        InputRest();
    }
}

// Park with an extruder on A: it is pulled back by the pull-back distance at
// its own acceleration and speed before A is zeroed, then the last
// acceleration and speed go back to the unit; without a distance nothing
// moves A.
TEST_F(InterruptHandlerTest, ParkPullsAnExtruderBack) {
    struct Case {
        uint8_t type;
        long double dist;
        Strings took;
    } cases[] = {
        {AxisAExtruder, 2, {"0A700", "0V50", "0L0,0,0,-20", "0L0", "0A321", "0V654", "0NA0"}},
        {AxisAExtruderNc, 0.5L, {"0A700", "0V50", "0L0,0,0,-5", "0L0", "0A321", "0V654", "0NA0"}},
        {AxisAExtruder, 0, {"0NA0"}},
    };
    Glob.ExtruderPullBackVel = 5;
    Glob.AxisAAcc = 700;
    Glob.OnIntrUp = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(static_cast<double>(c.dist)));
        ResetIp1();
        Halted = false;
        ASSERT_TRUE(InitInterruptMasksIp1());
        Glob.AxisAType = c.type;
        Glob.ExtruderPullBackDist = c.dist;
        LastAccelValue = 321;
        LastSpeedValue = 654;
        sim::SetCounts(link.sim, '0', {500, 600, 2000, 1500});
        CurSteps = DestSteps = {500, 600, -2000, 1500};
        link.sim.ClearLog();
        Log.ComRing().Clear();
        op.Then(IntrPark, "", IntrDialogName);
        sim::SetInputs(link.sim, '0', 0x0008);
        HandleInterrupt();
        EXPECT_TRUE(Halted);
        // Up to A's zeroing, each command once however often the unit was
        // busy for it.
        Strings took = RanOf({"0A", "0V", "0L", "0NA"});
        took.erase(std::unique(took.begin(), took.end()), took.end());
        const auto zeroed = std::find(took.begin(), took.end(), "0NA0");
        ASSERT_NE(zeroed, took.end());
        took.erase(zeroed + 1, took.end());
        EXPECT_EQ(took, c.took);
        EXPECT_EQ(test::CountComLines(" [MAIN] ;=== Retrakce ==="), c.dist > 0 ? 1 : 0);
        EXPECT_FALSE(Logged("Dbg:Extruder pull-back not available, A not pulled back"));
        InputRest();
    }
    Glob.AxisAType = 0;
}

// Coolant goes off while the operator decides and back on with Continue:
// before the return, or with assist gas only just before "G"; the output
// that carries the drives' disable signal is left alone.
TEST_F(InterruptHandlerTest, CoolantOffAndBackOnContinue) {
    struct Case {
        const char* name;
        uint8_t assistGas, disableOn;
        Strings took;
    } cases[] = {
        {"coolant", 0, 0, {"0O0,FB", "0O0,FF", "0O0,FB", "0MU", "0G"}},
        {"assist gas", 1, 0, {"0O0,FB", "0O0,FF", "0MU", "0O0,FB", "0G"}},
        {"drives' disable on coolant", 0, 2, {"0O0,FB", "0MU", "0G"}},
    };
    Glob.OnIntrUp = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        Halted = false;
        ASSERT_TRUE(InitInterruptMasksIp1());
        Glob.AssistGasMode = c.assistGas;
        OutputSettings.AxisDisableAlter = c.disableOn;
        ASSERT_TRUE(SetCoolantOn(false));
        op.Then(IntrContinue, "", IntrDialogName);
        sim::SetInputs(link.sim, '0', 0x0008);
        HandleInterrupt();
        EXPECT_FALSE(Halted);
        EXPECT_EQ(RanOf({"0O0", "0MU", "0G"}), c.took);
        EXPECT_EQ(OutputStates.CoolantOn[0], 1);
        InputRest();
    }
    Glob.AssistGasMode = 0;
}

// The handler runs at 100 %; every Continue puts the operator's override
// back before the unit resumes: after the lifted return's rapid part, and
// without the lift before "G".
TEST_F(InterruptHandlerTest, ContinueRestoresTheOverride) {
    struct Case {
        const char* name;
        uint8_t lift;
        Strings took;
    } cases[] = {
        {"with the lift", 1, {"0XM100", "0XM60", "0G"}},
        {"without the lift", 0, {"0XM100", "0XM60", "0G"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        Halted = false;
        ASSERT_TRUE(InitInterruptMasksIp1());
        Glob.OnIntrUp = c.lift;
        FeedOverride = 0.6L;
        op.Then(IntrContinue, "", IntrDialogName);
        sim::SetInputs(link.sim, '0', 0x0008);
        HandleInterrupt();
        EXPECT_FALSE(Halted);
        EXPECT_EQ(RanOf({"0XM", "0G"}), c.took);
        EXPECT_EQ(sim::IoOf(link.sim, '0').feedOverride, 60);
        InputRest();
    }
}

// When event 166 fails and the dialog is not shown, the handler stops,
// whatever was chosen before.
TEST_F(InterruptHandlerTest, FailedDialogEventStops) {
    struct Case {
        const char* name;
        bool configured;
    } cases[] = {{"no PLC configuration", false}, {"event without the retry dialog", true}};
    InstallPlcEventRunner([](int event) { return event != 166; });
    RPlc.PlcErrStopMach = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        Halted = false;
        ASSERT_TRUE(InitInterruptMasksIp1());
        PlcCfgOk = c.configured;
        RPlc.PlcCfgName = c.configured ? "Machine.pcfg" : "";
        IntrDialogChoice = IntrContinue;
        sim::SetInputs(link.sim, '0', 0x0008);
        HandleInterrupt();
        EXPECT_TRUE(Halted);
        EXPECT_TRUE(Logged("Usr:IntrDg Stop"));
        EXPECT_EQ(IntrDialogChoice, IntrStop);
        EXPECT_EQ(RanOf({"0R", "0D", "0MD"}), (Strings{"0R", "0D", "0MD"}));
        InputRest();
    }
    EXPECT_TRUE(op.questions.empty());
}

}  // namespace
}  // namespace tolvex
