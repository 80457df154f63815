// A whole job stopped, the machine moved in the reference-point dialog of a
// new global Z (its park, a jog), then continued: the rest of the job runs
// on the program's own path, whatever the dialog did; where the way back
// cannot be made, Continue is refused and nothing moves at depth.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <functional>
#include <sstream>

#include "base/AxisHelpers.h"
#include "base/MsgTable.h"
#include "dialogs/MessageBox.h"
#include "machine/FormOperator.h"
#include "machine/IntrSettings.h"
#include "machine/JobLink.h"
#include "machine/Kinematics.h"
#include "machine/io/UnitCapabilities.h"
#include "machine/interrupt/InterruptDialog.h"
#include "machine/moves/PointMoveSeam.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/sequences/RefDialogPositions.h"
#include "manual/RefPointDialog.h"
#include "support/ShippedData.h"
#include "unitsim/IoCommands.h"
#include "unitsim/MoveCommands.h"

namespace tolvex {
namespace {

using test::Arr;
using test::ShippedSetting;
using Points = std::vector<AxisSteps4>;

// A sim block "Lx,y,z,a" as the program counts it (Z upwards).
AxisSteps4 BlockDelta(const std::string& block) {
    int64_t d[4] = {};
    std::istringstream in(block.substr(1));
    for (int i = 0; i < 4 && in >> d[i]; ++i) in.ignore(1);
    return {d[0], d[1], -d[2], d[3]};
}

AxisSteps4 Plus(const AxisSteps4& a, const AxisSteps4& b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z, a.A + b.A}; }

// The router of the job tests cutting at Z -10 mm, with the interrupt
// settings of the interrupt handler's tests: the lift goes to Z -7 mm
// (-1400 steps), 5 mm above the work origin. Input 3 stops the first line
// one second in; the operator chooses New global Z, the reference-point
// dialog does what the test says, then Continue.
class JobResumeTest : public test::JobLinkTest {
protected:
    static constexpr int64_t kLiftZ = -1400;

    void SetUp() override {
        JobLinkTest::SetUp();
        sim::SetBufferCapacity(link.sim, '0', 1);
        sim::SetStopRamp(link.sim, '0', 40);
        test::UseRouterInterrupts();
        UnitFeatures.NewGlobZAvailable = 1;
        // The dialog's park is the program's own point move.
        InstallPointMove(PointMoveSequence);
        // The measuring column shows where the machine stands: its jog keys work.
        Glob.RSens[SensMovable].UseAxis = {};
        StandAt({0, 0, -2000, 0});
        form.onAsk = [this](const Question& q) {
            if (q.dialog != RefBodDialogName) return;
            RefDialogOpen();
            if (inDialog) inDialog();
            dialogEnd = SimPosition();
            blocksAfterDialog = Blocks().size();
        };
        // What the unit resumes from: its place at "G" and the rest of the
        // stopped block it holds.
        Before("G", [this](sim::Unit& u, const std::string&) {
            AxisSteps4 rest{};
            for (const sim::MoveState::Block& b : u.moves.held)
                rest = Plus(rest, AxisSteps4{b.delta[0], b.delta[1], -b.delta[2], b.delta[3]});
            resumedAt = {u.ip.counts[0], u.ip.counts[1], -u.ip.counts[2], u.ip.counts[3]};
            restEnd = Plus(resumedAt, rest);
            blocksAtResume = u.moves.blocks.size();
        });
    }
    void TearDown() override {
        InstallPointMove({});
        Glob.RefBodGlob = {};
        RefDlg = TRefPointDialog{};
        RefDialogView = TRefDialogView{};
        JobLinkTest::TearDown();
    }

    // The park of the tool-change settings as the shipped set-up has it.
    void UseShippedPark() {
        TRVymenaNastroje& tc = Glob.RVymenaNastroje;
        uint8_t* use[4] = {&tc.UsePark.X, &tc.UsePark.Y, &tc.UsePark.Z, &tc.UsePark.A};
        const char* axes = "XYZA";
        for (int a = 0; a < 4; ++a) {
            const std::string axis(1, axes[a]);
            *use[a] = ShippedSetting("TOOLCHANGE", "UsePark" + axis) == "TRUE";
            AxisOf(tc.Park, a) = std::stold(ShippedSetting("TOOLCHANGE", "Park" + axis));
        }
    }
    AxisSteps4 ParkSteps() const {
        const TRVymenaNastroje& tc = Glob.RVymenaNastroje;
        return {RoundHalfEven(tc.Park.X * Glob.StepsPerMmIp1[0]), RoundHalfEven(tc.Park.Y * Glob.StepsPerMmIp1[1]),
                RoundHalfEven(tc.Park.Z * Glob.StepsPerMmIp1[2]), RoundHalfEven(tc.Park.A * Glob.StepsPerMmIp1[3])};
    }

    bool RunInterruptedJob() {
        sim::PlanInputs(link.sim, '0', 0x0008, 1000);
        op.onProcessMessages = [this] { sim::SetInputs(link.sim, '0', 0); };
        return Run({"G1 X100.0", "G1 X100.0 Y50.0"});
    }
    // The points the axes reached block by block after the blocks the unit
    // had taken by then, from `from`.
    Points PathFrom(AxisSteps4 from, size_t firstBlock, size_t endBlock = SIZE_MAX) {
        Points path;
        const std::vector<std::string> blocks = Blocks();
        for (size_t i = firstBlock; i < blocks.size() && i < endBlock; ++i) {
            if (blocks[i] == "L0") continue;
            from = Plus(from, BlockDelta(blocks[i]));
            path.push_back(from);
        }
        return path;
    }
    // Between the dialog and the resume, X, Y and A moved only at the lift's
    // height or above it.
    void ExpectNoTravelAtDepth() {
        AxisSteps4 at = dialogEnd;
        const std::vector<std::string> blocks = Blocks();
        for (size_t i = blocksAfterDialog; i < blocksAtResume && i < blocks.size(); ++i) {
            const AxisSteps4 d = BlockDelta(blocks[i]);
            if (d.X != 0 || d.Y != 0 || d.A != 0) { EXPECT_GE(at.Z, kLiftZ) << blocks[i]; }
            at = Plus(at, d);
        }
    }

    // The rest of the stopped line ended at the line's end at `z`, the next
    // line ran there from its first block on, and no block moved Z together
    // with X, Y or A.
    void ExpectTheRestAtDepthWithoutRamps(int64_t z) {
        EXPECT_EQ(Arr(restEnd), Arr(AxisSteps4{10000, 0, z, 0}));
        const Points after = PathFrom(restEnd, blocksAtResume);
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(Arr(after.front()), Arr(AxisSteps4{10000, 5000, z, 0}));
        EXPECT_EQ(Arr(SimPosition()), Arr(AxisSteps4{10000, 5000, z, 0}));
        for (const std::string& b : Blocks()) {
            const AxisSteps4 d = BlockDelta(b);
            EXPECT_TRUE(d.Z == 0 || (d.X == 0 && d.Y == 0 && d.A == 0)) << b;
        }
    }

    // A new global A of 10° (100 steps) typed in the reference-point
    // dialog: A turns alone before the unit resumes, so the rest of the
    // stopped line and the next one run at the new A, and no block turns A
    // together with X, Y or Z.
    void ExpectANewGlobalATurnsAlone() {
        AxisSteps4 stoppedAt{};
        inDialog = [&] {
            stoppedAt = SimPosition();
            RefDialogCellClick(1, 4);
            for (char c : std::string("10\r")) RefDialogKeyPress(c);
            EXPECT_TRUE(RefDialogOk());
        };
        AnswerNewGlobZThenContinue();
        ASSERT_TRUE(RunInterruptedJob());
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(Glob.RefBodGlob.A, 10);
        EXPECT_EQ(Arr(resumedAt), Arr(AxisSteps4{stoppedAt.X, 0, -2000, 100}));
        EXPECT_EQ(Arr(restEnd), Arr(AxisSteps4{10000, 0, -2000, 100}));
        const Points after = PathFrom(restEnd, blocksAtResume);
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(Arr(after.front()), Arr(AxisSteps4{10000, 5000, -2000, 100}));
        EXPECT_EQ(Arr(SimPosition()), Arr(AxisSteps4{10000, 5000, -2000, 100}));
        for (const std::string& b : Blocks()) {
            const AxisSteps4 d = BlockDelta(b);
            EXPECT_TRUE(d.A == 0 || (d.X == 0 && d.Y == 0 && d.Z == 0)) << b;
        }
    }

    // The operator's answers up to Continue: New global Z, OK in the
    // reference-point dialog, then Continue.
    test::ScriptedOperator& AnswerNewGlobZThenContinue() {
        return op.Then(IntrNewGlobZ, "", IntrDialogName)
            .Then(MrOk, "", RefBodDialogName)
            .Then(IntrContinue, "", IntrDialogName);
    }

    test::FormOperator form{op};
    OperatorScope formScope{form};
    std::function<void()> inDialog;
    AxisSteps4 dialogEnd{}, resumedAt{}, restEnd{};
    size_t blocksAfterDialog = 0, blocksAtResume = 0;
};

// The dialog's OK parks the machine at the shipped park; Continue brings it
// back over the stop point at the park's height and down, so the rest of
// the first line ends at its own end, the second line runs on its own path
// and the job's end parks where the shipped park is.
TEST_F(JobResumeTest, ContinueAfterTheDialogsParkCutsTheRestOnThePath) {
    UseShippedPark();
    inDialog = [] { EXPECT_TRUE(RefDialogOk()); };
    AnswerNewGlobZThenContinue();
    ASSERT_TRUE(RunInterruptedJob());
    EXPECT_TRUE(op.Done());
    // The dialog did park.
    EXPECT_EQ(Arr(dialogEnd), Arr(ParkSteps()));
    EXPECT_GT(resumedAt.X, 0);
    EXPECT_EQ(Arr(restEnd), Arr(AxisSteps4{10000, 0, -2000, 0}));
    const Points after = PathFrom(restEnd, blocksAtResume);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(Arr(after.front()), Arr(AxisSteps4{10000, 5000, -2000, 0}));
    EXPECT_EQ(Arr(SimPosition()), Arr(ParkSteps()));
    ExpectNoTravelAtDepth();
}

// No park, but a 10 mm jog of X and a 1 mm jog of Z down, below the lift's
// height: Continue lifts Z back before X goes back, and the rest of the job
// ends at the program's own end.
TEST_F(JobResumeTest, ContinueAfterAJogInTheDialogCutsTheRestOnThePath) {
    AxisSteps4 jogged{};
    inDialog = [&] {
        ASSERT_TRUE(RefDlg.jogKeysXyz);
        const AxisSteps4 lifted = SimPosition();
        RefDialogSelectStep(4);
        RefDialogJog(0);
        RefDialogSelectStep(3);
        RefDialogJog(5);
        jogged = SimPosition();
        EXPECT_EQ(Arr(jogged), Arr(AxisSteps4{lifted.X + 1000, 0, lifted.Z - 200, 0}));
        EXPECT_TRUE(RefDialogOk());
    };
    AnswerNewGlobZThenContinue();
    ASSERT_TRUE(RunInterruptedJob());
    EXPECT_TRUE(op.Done());
    EXPECT_LT(jogged.Z, kLiftZ);
    EXPECT_EQ(Arr(restEnd), Arr(AxisSteps4{10000, 0, -2000, 0}));
    const Points after = PathFrom(restEnd, blocksAtResume);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(Arr(after.front()), Arr(AxisSteps4{10000, 5000, -2000, 0}));
    EXPECT_EQ(Arr(SimPosition()), Arr(AxisSteps4{10000, 5000, -2000, 0}));
    ExpectNoTravelAtDepth();
}

// The unit refuses the move back over the stop point: Continue is refused
// with its message and the job ends, the machine still at the park's
// height; nothing of the job ran after the stop.
TEST_F(JobResumeTest, AReturnTheUnitRefusesRefusesContinue) {
    UseShippedPark();
    bool refuse = false;
    inDialog = [&] {
        EXPECT_TRUE(RefDialogOk());
        refuse = true;
    };
    link.sim.Edit([&refuse](sim::UnitSim& s) {
        sim::Unit& u = s.Main();
        size_t length = 0;
        const sim::Command block = *u.Find("L", length);
        u.On("L", [&refuse, block](sim::Unit& unit, const std::string& args) {
            const AxisSteps4 d = BlockDelta("L" + args);
            if (refuse && (d.X != 0 || d.Y != 0)) return sim::Reply::Error(4);
            return block(unit, args);
        });
    });
    AnswerNewGlobZThenContinue()
        .Then(MrOk, "", MsgDialogName)
        .Then(MrOk, "", MsgDialogName);
    EXPECT_FALSE(RunInterruptedJob());
    EXPECT_TRUE(op.Done());
    EXPECT_TRUE(Logged("Err:IntrDg Cont refused"));
    // Continue's refusal, then the job's early end with the command the unit
    // refused.
    std::vector<std::string> told;
    for (const Question& q : op.questions)
        if (q.dialog == MsgDialogName) told.push_back(q.text);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[0].find(Msg(413)), std::string::npos) << told[0];
    EXPECT_EQ(told[1].rfind(Msg(423), 0), 0u) << told[1];
    EXPECT_EQ(SimPosition().Z, ParkSteps().Z);
    EXPECT_EQ(link.sim.ExecutionCount("0L0,5000"), 0);
}

// Without the lift nothing brings the machine back: a jog in the dialog
// (whose move deletes what the unit held of the stopped block) refuses
// Continue with its message, and after Stop nothing more of the job ran.
TEST_F(JobResumeTest, WithoutTheLiftAJogRefusesContinue) {
    Glob.OnIntrUp = 0;
    inDialog = [] {
        ASSERT_TRUE(RefDlg.jogKeysXyz);
        RefDialogSelectStep(4);
        RefDialogJog(0);
        EXPECT_TRUE(RefDialogOk());
    };
    AnswerNewGlobZThenContinue()
        .Then(MrOk, "", MsgDialogName)
        .Then(IntrStop, "", IntrDialogName);
    EXPECT_FALSE(RunInterruptedJob());
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(op.TextsOf(MsgDialogName), std::vector<std::string>{Msg(413)});
    EXPECT_EQ(Arr(SimPosition()), Arr(dialogEnd));
    EXPECT_EQ(link.sim.ExecutionCount("0L0,5000"), 0);
    EXPECT_EQ(link.sim.ExecutionCount("0G"), 0);
}

// Without the lift, a new work Z 2 mm lower typed in the dialog without
// moving the machine: Continue takes Z alone down the 2 mm at the stop
// point (rapid to 1 mm above the new depth, then at the feed) before
// anything else moves; the rest of the stopped
// line and the next one run at the new depth, and no block moves Z with
// X or Y.
TEST_F(JobResumeTest, WithoutTheLiftANewGlobalZTakesZAloneToTheNewDepth) {
    Glob.OnIntrUp = 0;
    AxisSteps4 stoppedAt{};
    inDialog = [&] {
        stoppedAt = SimPosition();
        RefDialogCellClick(1, 3);
        for (char c : std::string("-14\r")) RefDialogKeyPress(c);
        EXPECT_TRUE(RefDialogOk());
    };
    AnswerNewGlobZThenContinue();
    ASSERT_TRUE(RunInterruptedJob());
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(Glob.RefBodGlob.Z, -14);
    EXPECT_EQ(Arr(dialogEnd), Arr(stoppedAt)) << "the dialog moved the machine";
    // Between the dialog and the resume only Z moved, 2 mm down (400 steps).
    const Points way = PathFrom(dialogEnd, blocksAfterDialog, blocksAtResume);
    ASSERT_FALSE(way.empty());
    for (const AxisSteps4& p : way) {
        EXPECT_EQ(p.X, stoppedAt.X);
        EXPECT_EQ(p.Y, stoppedAt.Y);
    }
    EXPECT_EQ(Arr(resumedAt), Arr(AxisSteps4{stoppedAt.X, 0, -2400, 0}));
    ExpectTheRestAtDepthWithoutRamps(-2400);
}

TEST_F(JobResumeTest, ANewGlobalATurnsAloneOverTheStopPointAfterTheLift) { ExpectANewGlobalATurnsAlone(); }

TEST_F(JobResumeTest, WithoutTheLiftANewGlobalATurnsAloneAtTheStopPoint) {
    Glob.OnIntrUp = 0;
    ExpectANewGlobalATurnsAlone();
}

// An input stops the return of a Continue (between its rapid and its feed
// part) one level deeper, where the operator types a new work Z 2 mm lower
// and continues: the outer return follows the new depth before the unit
// resumes, so the rest of the stopped line and the next one run at it and
// no block moves Z with X or Y.
TEST_F(JobResumeTest, ANewGlobalZOneLevelDeeperIsFollowedByTheReturn) {
    auto continued = std::make_shared<std::atomic<bool>>(false);
    auto raised = std::make_shared<std::atomic<bool>>(false);
    const std::function<void(const Question&)> dialog = form.onAsk;
    form.onAsk = [dialog, continued](const Question& q) {
        if (q.dialog == IntrDialogName) *continued = true;
        dialog(q);
    };
    Before("XM", [continued, raised](sim::Unit& u, const std::string&) {
        if (!*continued || *raised) return;
        *raised = true;
        sim::ApplyInputs(u, 0x0008);
    });
    inDialog = [] {
        RefDialogCellClick(1, 3);
        for (char c : std::string("-14\r")) RefDialogKeyPress(c);
        EXPECT_TRUE(RefDialogOk());
    };
    op.Then(IntrContinue, "", IntrDialogName);
    AnswerNewGlobZThenContinue();
    ASSERT_TRUE(RunInterruptedJob());
    EXPECT_TRUE(op.Done());
    EXPECT_TRUE(*raised);
    EXPECT_EQ(Glob.RefBodGlob.Z, -14);
    ExpectTheRestAtDepthWithoutRamps(-2400);
}

// A new work Z 45 mm lower puts the stop point, 10 mm below the old origin,
// 5 mm below the Z travel: Continue is refused with its message before
// anything moves, and the operator chooses again.
TEST_F(JobResumeTest, AStopPointBeyondTheTravelRefusesContinue) {
    Glob.RefBodGlob.Z = 0;
    inDialog = [] {
        RefDialogCellClick(1, 3);
        for (char c : std::string("-45\r")) RefDialogKeyPress(c);
        EXPECT_TRUE(RefDialogOk());
    };
    AnswerNewGlobZThenContinue()
        .Then(MrOk, "", MsgDialogName)
        .Then(IntrStop, "", IntrDialogName);
    EXPECT_FALSE(RunInterruptedJob());
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(Glob.RefBodGlob.Z, -45);
    EXPECT_EQ(op.TextsOf(MsgDialogName), std::vector<std::string>{Msg(412)});
    EXPECT_TRUE(Logged("Err:IntrDg Cont refused (beyond the travel)"));
    EXPECT_EQ(Arr(SimPosition()), Arr(dialogEnd));
    EXPECT_EQ(link.sim.ExecutionCount("0G"), 0);
}

}  // namespace
}  // namespace tolvex
