#pragma once
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/runstate/ProbeRunState.h"
#include "config/Glob.h"
#include "machine/MoveLink.h"
#include "machine/moves/PointMoveSeam.h"
#include "machine/moves/PositionReadback.h"
#include "machine/PlcSeam.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/sequences/SequenceServices.h"
#include "probe/ProbeMove.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/IoCommands.h"
#include "unitsim/MoveCommands.h"
#include "unitsim/TouchProbe.h"

namespace tolvex::test {

// The probe end to end: the probing move installed in the sequences as the
// program wires it, Ip1 with a touch probe (ball 2 mm, active high unless a
// test says otherwise) and a block on the table from X 100 to 200 mm, Y 100
// to 200 mm, its top 10 mm below Z 0 (Z 200 steps per mm, counted
// downwards by the unit).
class ProbeLinkTest : public MoveLinkTest {
protected:
    static constexpr int64_t kZ = 200;  // steps per mm of Z

    void SetUp() override {
        MoveLinkTest::SetUp();
        saved_ = Glob;
        Glob.Limit[0] = {300, 300, -100, 360};
        Glob.AkceleraceG0[0] = 500;
        Glob.IntrEnableMaskIp1 = 0x0003;
        Glob.InputLevelMaskIp1 = 0xC000;
        Glob.ProbeVMaxXY = 5;
        Glob.ProbeVMaxZ = 5;
        Glob.ProbeVMea1 = 1;
        Glob.ProbeVMea2 = 0.5L;
        Glob.ProbeVSearch = 1;
        Glob.ProbeBallDia = 2;
        Glob.ProbeSafeDist = 2;
        InstallSequenceServices({.probeUntilTouch = ProbeUntilTouch});
        InstallPointMove(PointMoveSequence);
        Log.SetSysLogSize(1000);
        ResetIp1();
        // A stop as fast as the acceleration allows at the measuring speed
        // (1 mm/s at 500 mm/s²): the release is read where the axes stand.
        sim::SetStopRamp(link.sim, '0', 2);
    }
    void TearDown() override {
        InstallSequenceServices({});
        InstallPointMove({});
        InstallPlcEventRunner(nullptr);
        Glob = saved_;
        Halted = false;
        MoveLinkTest::TearDown();
    }

    static sim::Workpiece Block() {
        sim::Workpiece w;
        w.kind = sim::Workpiece::Box;
        w.x0 = 10000, w.x1 = 20000, w.y0 = 10000, w.y1 = 20000;
        w.top = 10 * kZ, w.bottom = 60 * kZ;
        return w;
    }
    // The probe with its ball over the block; its active level as the
    // configuration's level mask says.
    std::shared_ptr<sim::TouchProbeState> Mount(std::vector<sim::Workpiece> pieces = {Block()}) {
        sim::TouchProbe p;
        p.stepsPerMm = {100, 100, static_cast<long double>(kZ)};
        p.ballDiaMm = Glob.ProbeBallDia;
        p.activeLevel = (Glob.InputLevelMaskIp1 & 0x8000) != 0;
        p.pieces = std::move(pieces);
        return sim::MountTouchProbe(link.sim, '0', p);
    }
    // The machine stands at (x, y, z) mm.
    void StandAt(long double x, long double y, long double z) {
        PlaceAt({static_cast<int64_t>(std::lround(x * 100)), static_cast<int64_t>(std::lround(y * 100)),
                 static_cast<int64_t>(std::lround(z * kZ)), 0});
        ReadPositionIp1();
    }
    // Where the unit's axes stand, in mm.
    AxisPos4 SimMm() {
        const AxisSteps4 s = SimPosition();
        return {s.X / 100.0L, s.Y / 100.0L, static_cast<long double>(s.Z) / kZ, s.A / 10.0L};
    }
    // The probe's settings are back: the operator's feed override and Ip1's
    // interrupt masks as configured.
    void ExpectRestored(bool masksWritten = true) {
        EXPECT_EQ(sim::IoOf(link.sim, '0').feedOverride, std::lround(FeedOverride * 100));
        const std::array<int, 4> sw = sim::StateOf(link.sim, '0').sw;
        if (!masksWritten) {
            EXPECT_EQ(sw, (std::array<int, 4>{-1, -1, -1, -1}));
            return;
        }
        EXPECT_EQ(sw[0], Glob.IntrEnableMaskIp1 & 0xFF);
        EXPECT_EQ(sw[1], Glob.IntrEnableMaskIp1 >> 8);
        EXPECT_EQ(sw[2], Glob.InputLevelMaskIp1 & 0xFF);
        EXPECT_EQ(sw[3], Glob.InputLevelMaskIp1 >> 8);
        EXPECT_EQ(ProbeRun.ProbeContact, 0);
    }

private:
    TGlob saved_;
};

}  // namespace tolvex::test
