#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/runstate/ProbeRunState.h"
#include "comm/link/LinkState.h"
#include "dialogs/MessageBox.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/moves/PositionReadback.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/PlcSeam.h"
#include "probe/ProbeBossCycle.h"
#include "probe/ProbeCentreSteps.h"
#include "probe/ProbeCycles.h"
#include "probe/ProbeHoleCycle.h"
#include "probe/ProbeLink.h"
#include "probe/ProbeParams.h"
#include "platform/Clock.h"
#include "stats/StatsRecord.h"
#include "support/AcceptingOperator.h"
#include "support/LogLines.h"
#include "unitsim/UnitSim.h"

namespace tolvex {
namespace {

// The hole and boss cycles against a plate whose top lies at Z -10 mm: a
// round hole of 20 mm through it, its walls at X 10 and 30 and Y 20 and 40;
// or a round boss of 20 mm at (70, 30) standing 10 mm above a plate at Z -20.
class ProbeCentreCyclesTest : public test::ProbeLinkTest {
protected:
    void SetUp() override {
        ProbeLinkTest::SetUp();
        Glob.ProbeIntrNoTouch = Glob.ProbeIntrCollision = Glob.ProbeIntrUsr = 1;
        // Every probing move's vector, in the order made.
        InstallSequenceServices({.probeUntilTouch = [this](const AxisPos4& v, AxisPos4& t, long double d,
                                                           long double a, long double m) {
            vectors.push_back(v);
            const bool touched = ProbeUntilTouch(v, t, d, a, m);
            if (touched) touches.push_back(v);
            return touched;
        }});
    }

    static sim::Workpiece Plate() {
        sim::Workpiece w;
        w.kind = sim::Workpiece::Hole;
        w.x0 = 0, w.x1 = 5000, w.y0 = 0, w.y1 = 6000;
        w.top = 10 * kZ, w.bottom = 60 * kZ;
        w.cx = 2000, w.cy = 3000, w.radiusMm = 10, w.holeBottom = w.bottom;
        return w;
    }
    static std::vector<sim::Workpiece> BossOnPlate() {
        sim::Workpiece plate;
        plate.kind = sim::Workpiece::Box;
        plate.x0 = 5000, plate.x1 = 10000, plate.y0 = 0, plate.y1 = 6000;
        plate.top = 20 * kZ, plate.bottom = 60 * kZ;
        sim::Workpiece boss;
        boss.kind = sim::Workpiece::Boss;
        boss.cx = 7000, boss.cy = 3000, boss.radiusMm = 10;
        boss.top = 10 * kZ, boss.bottom = 20 * kZ;
        return {plate, boss};
    }

    TRProbingSet& Block(int type, int origin, bool x, bool y, bool z) {
        TRProbingSet& s = Glob.Probing[static_cast<size_t>(type)];
        s.Origin = static_cast<uint8_t>(origin);
        s.MeaX = x, s.MeaY = y, s.MeaZ = z;
        s.Dist = 5, s.Depth = 5, s.Dia = 20, s.Height = 5;
        ProbeRun.ProbeType = type;
        return s;
    }
    void TearDown() override {
        AutoRunActive = false;
        ProbeLinkTest::TearDown();
    }
    // The axis and sign of every touch with a contact.
    std::vector<std::string> Touches() const {
        std::vector<std::string> out;
        for (const AxisPos4& v : touches) {
            const long double c[3] = {v.X, v.Y, v.Z};
            int moving = 0, axis = 0;
            for (int a = 0; a < 3; ++a)
                if (c[a] != 0) ++moving, axis = a;
            if (moving == 1) out.push_back(std::string(c[axis] > 0 ? "+" : "-") + "XYZ"[axis]);
        }
        return out;
    }
    bool At(long double x, long double y, long double z) {
        const AxisPos4 p = SimMm();
        return std::fabs(p.X - x) < 1e-9 && std::fabs(p.Y - y) < 1e-9 && std::fabs(p.Z - z) < 1e-9;
    }
    // A point move halted while it runs: the first one after `touches`
    // contacts (the operator's stop button, served while the unit's
    // commands let messages through).
    void HaltThePointMoveAfter(int touches) {
        AutoRunActive = true;
        op.onProcessMessages = [this, touches] {
            if (Rstatistic.ProbeTouches == touches && MoveRunning && !ProbeRun.ProbeContact && !inProbeMove) HaltRequest = true;
        };
        InstallPlcEventRunner([this](int event) {
            if (event == 102) inProbeMove = true;
            if (event == 108) inProbeMove = false;
            return true;
        });
    }

    // The unit's axes stand: its counts do not change over `ms` of its clock.
    bool StillAfter(int ms) {
        const AxisSteps4 before = SimPosition();
        SleepMs(ms);
        return SimPosition() == before;
    }

    std::vector<AxisPos4> vectors;
    std::vector<AxisPos4> touches;
    bool inProbeMove = false;
};

// The hole from inside it: X, then Y on the X centre line, then X again on
// the Y centre line; the centre within one motor step, back at the start.
TEST_F(ProbeCentreCyclesTest, HoleFromInsideTouchesBothPairsAndTheXPairAgain) {
    Mount({Plate()});
    StandAt(21, 32, -15);
    Block(3, 1, true, true, false);
    ASSERT_TRUE(ShowProbeParams(3));
    EXPECT_EQ(ProbePanelView.orderLabel, "XY");
    EXPECT_EQ(ProbePanelView.typeLabel, "Střed otvoru");
    op.Then(MrOk);

    RunProbeCycle(3);

    EXPECT_EQ(Touches(), (std::vector<std::string>{"-X", "+X", "+Y", "-Y", "-X", "+X"}));
    EXPECT_NEAR(ProbeRun.ResultPoint.X, 20, 0.01 + 1e-9);
    EXPECT_NEAR(ProbeRun.ResultPoint.Y, 30, 0.01 + 1e-9);
    EXPECT_EQ(ProbePanelView.stateLabel.substr(0, 2), "X=");
    EXPECT_NE(ProbePanelView.stateLabel.find("  Y=  "), std::string::npos);
    EXPECT_TRUE(At(21, 32, -15));
    ExpectRestored();
}

// One busy answer to a set-up of the probing move's interrupt (the
// approach's probe input, the back-off's release level or its probe input):
// the unit took nothing, so it is asked again, and the probe never drives
// into a wall. Unarmed, the approach would run its whole length into the
// wall, the back-off its whole length away from it.
TEST_F(ProbeCentreCyclesTest, BusyInterruptSetUpIsAskedAgainAndNoWallIsEntered) {
    struct Case {
        const char* name;
        std::vector<sim::Fault> faults;
    };
    const auto busy = [](const char* match) { return sim::Fault{sim::Fault::Busy, 0, {}, match}; };
    const auto pass = [](const char* match) { return sim::Fault{sim::Fault::Pass, 0, {}, match}; };
    const Case cases[] = {
        {"the approach's probe input", {busy("0SW1,80")}},
        {"the back-off's release level", {busy("0SW3,40")}},
        {"the back-off's probe input", {pass("0SW1,80"), busy("0SW1,80")}},
        {"the second touch's probe input", {pass("0SW1,80"), pass("0SW1,80"), busy("0SW1,80")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        auto probe = Mount({Plate()});
        StandAt(12, 30, -15);
        Block(3, 1, true, false, false);
        ASSERT_TRUE(ShowProbeParams(3));
        for (const sim::Fault& f : c.faults) link.sim.Inject(f);
        op.Then(MrOk);

        RunProbeCycle(3);

        EXPECT_EQ(link.sim.Injected().size(), 1u) << "the busy answer met no line";
        EXPECT_LT(probe->deepestMm, 0.05L) << "the ball went into a wall";
        EXPECT_EQ(FormatFixed3(ProbeRun.ResultPoint.X), "  20.000");
        EXPECT_TRUE(At(12, 30, -15));
        ExpectRestored();
    }
}

// A unit that refuses the approach's probe input: no probing move starts
// without it. The cycle ends where it stands with the link's cause, not as
// a touch that met nothing.
TEST_F(ProbeCentreCyclesTest, RefusedInterruptSetUpStopsTheCycleWithItsCause) {
    auto probe = Mount({Plate()});
    StandAt(12, 30, -15);
    Block(3, 1, true, false, false);
    ASSERT_TRUE(ShowProbeParams(3));
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("SW1,80", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
    });
    ComErrReport = 1;
    op.Then(MrOk, {}, "TTolvMsgDialog");

    RunProbeCycle(3);

    ComErrReport = 0;
    EXPECT_TRUE(Blocks().empty()) << "a probing move started unarmed";
    EXPECT_EQ(probe->deepestMm, 0);
    EXPECT_TRUE(At(12, 30, -15));
    EXPECT_TRUE(test::Logged("Err:Probe cycle 3 failed"));
    EXPECT_FALSE(test::Logged("Err:probe not touch"));
    const std::vector<std::string> shown = op.TextsOf("TTolvMsgDialog");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(Msg(35)), std::string::npos) << shown[0];  // "Parametr mimo rozsah."
    EXPECT_TRUE(op.Done());
    ExpectRestored();
}

// Only X: the walls at 10 and 30 give the centre 20.000 whichever wall
// comes first, and the report has no Y diameter.
TEST_F(ProbeCentreCyclesTest, HoleCentreAndReport) {
    Mount({Plate()});
    for (const long double start : {12.0L, 27.0L}) {
        StandAt(start, 30, -15);
        Block(3, 1, true, false, false);
        ASSERT_TRUE(ShowProbeParams(3));
        op.Then(MrOk);
        RunProbeCycle(3);
        EXPECT_EQ(FormatFixed3(ProbeRun.ResultPoint.X), "  20.000") << start;
        // The walls as the probe releases them, one motor step inside.
        EXPECT_EQ(ProbePanelView.stateLabel, "X=  19.980  Y=   0.000") << start;
    }
    CentreSteps s(3, true);
    s.X1 = 30, s.X2 = 10;
    s.Report();
    EXPECT_EQ(ProbePanelView.stateLabel, "X=  20.000  Y=   0.000");
}

// From the hole's left above the surface, the safe transfer: the far-wall
// touch is one probing move through the held transfer; Z is the surface.
TEST_F(ProbeCentreCyclesTest, HoleFromTheLeftHoldsTheTransferInTheTouch) {
    Mount({Plate()});
    StandAt(9, 30, -8);
    Block(3, 2, true, true, true);
    ASSERT_TRUE(ShowProbeParams(3));
    EXPECT_EQ(ProbePanelView.orderLabel, "ZXY");
    EXPECT_EQ(Glob.Probing[3].SecondPoint[0].X, 9 + 20 - 5 - 1);
    op.Then(MrOk);

    RunProbeCycle(3);

    EXPECT_EQ(Touches(), (std::vector<std::string>{"-Z", "-X", "+X", "+Y", "-Y", "-X", "+X"}));
    // After the near wall (T.X 10) the probe retracted to 13: one move to
    // 23 and on by 2D + Sd + r.
    ASSERT_GE(touches.size(), 3u);
    EXPECT_NEAR(touches[2].X, (23 - 13) + 10 + 2 + 1, 0.02);
    EXPECT_NEAR(ProbeRun.ResultPoint.X, 20, 0.01 + 1e-9);
    EXPECT_NEAR(ProbeRun.ResultPoint.Y, 30, 0.01 + 1e-9);
    EXPECT_NEAR(ProbeRun.ResultPoint.Z, -10, 1.0L / kZ + 1e-9);
    EXPECT_TRUE(At(9, 30, -8));
    ExpectRestored();
}

// A side start without its own axis measured would go to placeholders: refused.
TEST_F(ProbeCentreCyclesTest, HoleFromASideWithoutItsAxisIsRefused) {
    Mount({Plate()});
    StandAt(9, 30, -8);
    Block(3, 2, false, true, true);
    EXPECT_FALSE(ShowProbeParams(3));
    RunProbeCycle(3);
    EXPECT_TRUE(vectors.empty());
    EXPECT_TRUE(test::Logged("Err:Probe cycle 3 parameters refused"));
}

// Boss origin 3 plans its X points Dia/2 + r beside the start, without D;
// origin 2 its Y points D + Dia/2 + r.
TEST_F(ProbeCentreCyclesTest, BossPlans) {
    StandAt(70, 14, -15);
    Block(4, 3, true, false, true);
    ASSERT_TRUE(ShowProbeParams(4));
    EXPECT_EQ(ProbePanelView.orderLabel, "YXZ");
    EXPECT_EQ(Glob.Probing[4].FirstPoint[0].Y, 14 + 10 + 1);
    EXPECT_EQ(Glob.Probing[4].FirstPoint[0].X, 70 - 10 - 5 - 1);
    StandAt(54, 30, -15);
    Block(4, 2, false, true, false);
    ASSERT_TRUE(ShowProbeParams(4));
    EXPECT_EQ(Glob.Probing[4].FirstPoint[1].X, 54 + 5 + 10 + 1);
}

// Boss from its left at the measuring depth, passing over it: both centres,
// the top, and back at the start along the way it came.
TEST_F(ProbeCentreCyclesTest, BossFromTheLeftOverTheTop) {
    Mount(BossOnPlate());
    StandAt(54, 30, -15);
    Block(4, 2, true, true, true);
    ASSERT_TRUE(ShowProbeParams(4));
    op.Then(MrOk);

    RunProbeCycle(4);

    EXPECT_EQ(Touches(), (std::vector<std::string>{"+X", "-X", "+Y", "-Y", "+X", "-X", "-Z"}));
    EXPECT_NEAR(ProbeRun.ResultPoint.X, 70, 0.01 + 1e-9);
    EXPECT_NEAR(ProbeRun.ResultPoint.Y, 30, 0.01 + 1e-9);
    EXPECT_NEAR(ProbeRun.ResultPoint.Z, -10, 1.0L / kZ + 1e-9);
    EXPECT_TRUE(At(54, 30, -15));
    ExpectRestored();
}

// Passing over the boss in the rapid mode: the travel height, Depth + Height
// above the side level (Z -12 + 5 + 10), lies 3 mm above the top of Z's
// travel. The point moves stop at the top of the travel and the boss is
// passed over all the same.
TEST_F(ProbeCentreCyclesTest, BossRapidPassOverIsHeldInTheTravel) {
    Mount(BossOnPlate());
    StandAt(54, 30, -12);
    Block(4, 2, true, false, true).Height = 10;
    ProbeRun.ProbeTransferMode = 1;
    ASSERT_TRUE(ShowProbeParams(4));
    std::vector<AxisPos4> targets;
    InstallPointMove([&](const AxisPos4& t) {
        targets.push_back(t);
        return PointMoveSequence(t);
    });
    long double highest = -100;
    op.onProcessMessages = [&] { highest = std::max(highest, SimMm().Z); };
    op.Then(MrOk);

    RunProbeCycle(4);

    op.onProcessMessages = nullptr;
    EXPECT_LE(highest, 1e-9) << "above the top of Z's travel";
    for (const AxisPos4& t : targets) EXPECT_LE(t.Z, 1e-9);
    EXPECT_EQ(Touches(), (std::vector<std::string>{"+X", "-X", "-Z"}));
    EXPECT_NEAR(ProbeRun.ResultPoint.X, 70, 0.01 + 1e-9);
    EXPECT_NEAR(ProbeRun.ResultPoint.Z, -10, 1.0L / kZ + 1e-9);
    EXPECT_TRUE(At(54, 30, -12));
}

// Around the boss with Y not measured: before it goes across to the top it
// rises, so no move runs at the measuring depth over the boss.
TEST_F(ProbeCentreCyclesTest, BossAroundWithoutTheSecondAxisRisesBeforeCrossing) {
    Mount(BossOnPlate());
    StandAt(54, 30, -15);
    Block(4, 2, true, false, true).Around = 1;
    ProbeRun.ProbeTransferMode = 1;
    ASSERT_TRUE(ShowProbeParams(4));
    std::vector<AxisPos4> positions;
    op.onProcessMessages = [&] { positions.push_back(SimMm()); };
    op.Then(MrOk);

    RunProbeCycle(4);

    EXPECT_EQ(Touches(), (std::vector<std::string>{"+X", "-X", "-Z"}));
    EXPECT_NEAR(ProbeRun.ResultPoint.Z, -10, 1.0L / kZ + 1e-9);
    // Never inside the boss's circle at the measuring depth (Z -15); the
    // touch on its top stops within a step of the top.
    for (const AxisPos4& p : positions)
        EXPECT_FALSE(std::hypot(p.X - 70, p.Y - 30) < 11 && p.Z < -11) << p.X << " " << p.Y << " " << p.Z;
    EXPECT_TRUE(At(54, 30, -15));
}

// A point move halted while it runs: the hole cycle counts it a collision,
// the boss cycle the operator's stop.
TEST_F(ProbeCentreCyclesTest, FailedPointMoveWithTheStopPending) {
    Mount({Plate()});
    StandAt(21, 32, -15);
    Block(3, 1, true, true, false);
    ASSERT_TRUE(ShowProbeParams(3));
    HaltThePointMoveAfter(2);
    op.Then(MrOk);
    RunProbeCycle(3);
    EXPECT_TRUE(test::Logged("Err:Probe collision"));
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog").size(), 1u);  // message 168 of reaction 1
    EXPECT_FALSE(MoveStopped);
}

TEST_F(ProbeCentreCyclesTest, BossFailedPointMoveWithTheStopPendingIsAStop) {
    Mount(BossOnPlate());
    StandAt(54, 30, -15);
    Block(4, 2, true, true, false);
    ProbeRun.ProbeTransferMode = 1;
    ASSERT_TRUE(ShowProbeParams(4));
    HaltThePointMoveAfter(1);
    RunProbeCycle(4);
    EXPECT_FALSE(test::Logged("Err:Probe collision"));
    EXPECT_TRUE(op.TextsOf("TTolvMsgDialog").empty());  // a stop shows nothing
    EXPECT_FALSE(MoveStopped);
}

// A point move of a cycle that the link gives up on (its block's answers
// and those of the repeat queries come damaged, as many as the exchange asks
// and a few more): the ball touched nothing, so the step ends as failed,
// its cause told by the link, never as a contact during a transfer (which
// the cycle tells with message 168) nor logged as a collision. The boss's
// and the hole's point moves and a rapid transfer leg.
TEST_F(ProbeCentreCyclesTest, APointMoveTheLinkGaveUpOnIsNoContact) {
    struct Case {
        const char* name;
        std::function<int()> step;
    };
    const Case cases[] = {
        {"boss point move", [] { return CentreSteps(4, false).PointMoveBy(centre::X, 5); }},
        {"hole point move", [] { return CentreSteps(3, true).PointMoveBy(centre::X, 5); }},
        {"rapid transfer leg",
         [] {
             ProbeRun.ProbeTransferMode = 1;
             return CycleTransfer(0, CurPosMm.X + 5, "Err:probe collision");
         }},
    };
    Mount({Plate()});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandAt(21, 32, -15);
        Log.SysRing().Clear();
        Halted = MoveStopped = false;
        ProbeRun.ProbeTransferMode = 0;
        // The damaged answers begin at the block: the set-up before it passes.
        link.sim.Inject(sim::Fault{sim::Fault::Garble, 0, {}, "0L"});
        for (int i = 0; i < 2 * Glob.ErrorMaxAtempts + 4; ++i) link.sim.Inject(sim::Fault{sim::Fault::Garble, 0, {}, ""});
        EXPECT_EQ(c.step(), ProbeCycleFailed);
        link.sim.ClearFaults();
        EXPECT_FALSE(test::LoggedWith("ollision"));
        EXPECT_TRUE(Halted);
        Halted = MoveStopped = IntrPending = false;
    }
    ProbeRun.ProbeTransferMode = 0;
}

// The hole from inside it, the link giving up on a command of a point move
// or of the way back (its answer and every repeat query lost or damaged, and
// some after them): the command may have run or not. The cycle ends failed
// with the link's cause, never as a collision (message 168) nor with a new
// reference (message 180); the probe stands, and the program's position is
// the unit's. "0L0,-499" is the point move onto the Y walls' line, "0VN" and
// "0A50" its set-up, "0V4743" and "0L-577" the way back's of X and Y, of X.
TEST_F(ProbeCentreCyclesTest, ACommandOfAPointMoveGivenUpOnEndsTheCycleWhereTheUnitStands) {
    struct Case {
        const char* name;
        bool onlyX;
        const char* line;  // the faulty line's start
        sim::Fault::Kind kind;
        int more;  // answers lost or damaged after its own
    };
    const Case cases[] = {
        {"a point move's block, four more lost", false, "0L0,-499", sim::Fault::Drop, 4},
        {"a point move's block, six more damaged", false, "0L0,-499", sim::Fault::Garble, 6},
        {"a point move's speed mode, four more lost", false, "0VN", sim::Fault::Drop, 4},
        {"a point move's acceleration, six more lost", false, "0A50", sim::Fault::Drop, 6},
        {"the way back's block, four more lost", true, "0L-577", sim::Fault::Drop, 4},
        {"the way back's speed, four more lost", false, "0V4743", sim::Fault::Drop, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::AcceptingOperator accepting;
        OperatorScope scope(accepting);
        ResetIp1();
        Halted = MoveStopped = false;
        auto probe = Mount({Plate()});
        StandAt(21, 32, -15);
        Block(3, 1, true, !c.onlyX, false);
        ASSERT_TRUE(ShowProbeParams(3));
        Log.SysRing().Clear();
        link.sim.Inject(sim::Fault{c.kind, 0, {}, c.line});
        for (int i = 0; i < c.more; ++i) link.sim.Inject(sim::Fault{c.kind, 0, {}, ""});
        ComErrReport = 1;

        RunProbeCycle(3);

        ComErrReport = 0;
        EXPECT_GE(link.sim.Injected().size(), static_cast<size_t>(1 + Glob.ErrorMaxAtempts)) << "the faults met no line";
        link.sim.ClearFaults();
        EXPECT_TRUE(test::Logged("Err:Probe cycle 3 failed"));
        EXPECT_FALSE(test::LoggedWith("ollision"));
        EXPECT_FALSE(test::LoggedWith("not touch"));
        bool told = false;
        for (const std::string& t : accepting.texts) {
            EXPECT_EQ(t.find(Msg(168)), std::string::npos) << t;
            EXPECT_EQ(t.find(Msg(180)), std::string::npos) << t;
            told = told || t.find("Jednotka:") != std::string::npos;
        }
        EXPECT_TRUE(told) << "the link's failure was not told";
        EXPECT_LT(probe->deepestMm, 0.05L) << "the ball went into a wall";
        const AxisSteps4 unit = SimPosition();
        EXPECT_EQ(CurSteps.X, unit.X) << "the program's position is not the unit's";
        EXPECT_EQ(CurSteps.Y, unit.Y);
        EXPECT_EQ(CurSteps.Z, unit.Z);
        EXPECT_TRUE(Ip1PosKnown);
        EXPECT_FALSE(GiveUpLatched());
        EXPECT_TRUE(StillAfter(50)) << "the axes still ran after the cycle";
        Halted = MoveStopped = IntrPending = false;
    }
}

// Eight answers lost from a point move's block on: the link is judged lost,
// so the unit cannot tell where its axes went. The program's position is
// then unknown and logged as such, not the one the move meant to reach; the
// next read that succeeds takes the unit's.
TEST_F(ProbeCentreCyclesTest, APositionThatCannotBeReadBackIsUnknownUntilTheNextRead) {
    test::AcceptingOperator accepting;
    OperatorScope scope(accepting);
    Mount({Plate()});
    StandAt(21, 32, -15);
    Block(3, 1, true, true, false);
    ASSERT_TRUE(ShowProbeParams(3));
    link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "0L0,-499"});
    for (int i = 0; i < 8; ++i) link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, ""});
    ComErrReport = 1;

    RunProbeCycle(3);

    ComErrReport = 0;
    link.sim.ClearFaults();
    EXPECT_TRUE(test::Logged("Err:Probe cycle 3 failed"));
    EXPECT_TRUE(test::Logged("Err:Move position not read back"));
    EXPECT_FALSE(test::LoggedWith("ollision"));
    EXPECT_FALSE(Ip1PosKnown);
    for (const std::string& t : accepting.texts) EXPECT_EQ(t.find(Msg(180)), std::string::npos) << t;
    Halted = MoveStopped = IntrPending = false;
}

// A position left unknown is the unit's at the next read: CurSteps, which
// the next block is reckoned from, included.
TEST_F(ProbeCentreCyclesTest, AnUnknownPositionIsTakenWholeAtTheNextRead) {
    Mount({Plate()});
    StandAt(21, 32, -15);
    const AxisSteps4 unit = SimPosition();
    CurSteps = DestSteps = {1, 2, 3, 4};
    Ip1PosKnown = false;
    ReadPositionIp1();
    EXPECT_TRUE(Ip1PosKnown);
    EXPECT_EQ(CurSteps, unit);
    EXPECT_EQ(DestSteps, unit);
}

}  // namespace
}  // namespace tolvex
