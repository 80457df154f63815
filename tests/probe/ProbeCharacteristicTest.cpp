#include "probe/ProbeCharacteristic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/MessageBox.h"
#include "machine/MachineFlags.h"
#include "platform/FileOps.h"
#include "machine/PlcSeam.h"
#include "probe/ProbeLink.h"
#include "stats/StatsRecord.h"
#include "support/LogLines.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

using Lines = std::vector<std::string>;

// A standard ring of 20 mm (a hole through a plate) with its centre at
// (50, 50); the probe stands at its centre 5 mm below the plate's top.
class ProbeCharacteristicTest : public test::ProbeLinkTest {
protected:
    void SetUp() override {
        ProbeLinkTest::SetUp();
        std::filesystem::create_directories(dir.Path() + "Int");
        Glob.ControllerId = "12AB";
        Rstatistic.ProbeChars.assign(4, {});
    }
    static sim::Workpiece Ring() {
        sim::Workpiece w;
        w.kind = sim::Workpiece::Hole;
        w.x0 = 0, w.x1 = 10000, w.y0 = 0, w.y1 = 10000;
        w.top = 0, w.bottom = 40 * kZ;
        w.cx = 5000, w.cy = 5000, w.radiusMm = 10, w.holeBottom = w.bottom;
        return w;
    }
    Lines Monitor() {
        Lines lines;
        EXPECT_EQ(ReadFileLines(dir.File("Int/ProbeMon-12AB.txt"), lines), 0);
        return lines;
    }
    const AxisPos4 centre{50, 50, -5, 0};
    test::TempProgDir dir;
};

TEST_F(ProbeCharacteristicTest, EightPointsOnTheRing) {
    Mount({Ring()});
    StandAt(50, 50, -5);
    Rstatistic.ProbeChars[1].Pts = {1, 2, 3};

    ASSERT_TRUE(MeasureProbeCharacteristic(1, "Sonda A", centre, 8, 20, 0xFF00));

    const TRProbeChar& c = Rstatistic.ProbeChars[1];
    EXPECT_EQ(c.Name, "Sonda A");
    EXPECT_EQ(c.PtCount, 8);
    EXPECT_EQ(c.CalD, 20);
    EXPECT_EQ(c.Color, 0xFF00);
    EXPECT_GT(c.Date, 0);
    ASSERT_EQ(c.Pts.size(), 8u);
    // The ring's radius within the motor's step on both axes.
    for (const long double d : c.Pts) EXPECT_NEAR(d, 10, 0.015);
    const Lines lines = Monitor();
    ASSERT_EQ(lines.size(), 4u + 8u + 2u);
    EXPECT_EQ(lines[0], "BasePoint= x=50 y=50");
    EXPECT_EQ((Lines{lines[1], lines[2], lines[3]}), (Lines{"OBJECTS", "  POINT", "    Layer=T1"}));
    EXPECT_EQ(lines[4], "    Start x=59.99 y=50");  // along +X, released a motor step inside
    EXPECT_EQ((Lines{lines[12], lines[13]}), (Lines{"  ENDPOINT", "  ENDOBJECTS"}));
    EXPECT_NEAR(SimMm().X, 50, 1e-9);
    ExpectRestored();
}

// The operator halts the third of four touches. The file keeps the two
// touches made; the entry is free again.
TEST_F(ProbeCharacteristicTest, AFailedTouchEndsTheFileAndFreesTheEntry) {
    Mount({Ring()});
    StandAt(50, 50, -5);
    InstallPlcEventRunner([](int event) {
        if (event == 102 && Rstatistic.ProbeTouches == 2) HaltRequest = true;
        return true;
    });

    EXPECT_FALSE(MeasureProbeCharacteristic(0, "Sonda B", centre, 4, 20, 1));
    MoveStopped = false;

    const Lines lines = Monitor();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[5].rfind("    Start x=", 0), 0u);
    EXPECT_TRUE(Rstatistic.ProbeChars[0].Name.empty());
    EXPECT_TRUE(Rstatistic.ProbeChars[0].Pts.empty());
    EXPECT_EQ(Rstatistic.ProbeTouches, 2);
}

// Refused before anything moves: no point, an entry beyond the record, a
// monitor file that cannot be written.
TEST_F(ProbeCharacteristicTest, RefusedWithoutAMove) {
    Mount({Ring()});
    StandAt(50, 50, -5);
    EXPECT_FALSE(MeasureProbeCharacteristic(0, "n", centre, 0, 20, 1));
    EXPECT_FALSE(MeasureProbeCharacteristic(4, "n", centre, 4, 20, 1));
    std::filesystem::remove_all(dir.Path() + "Int");
    EXPECT_FALSE(MeasureProbeCharacteristic(0, "n", centre, 4, 20, 1));
    EXPECT_TRUE(test::LoggedWith("Err:Probe monitor file not written"));
    EXPECT_TRUE(Rstatistic.ProbeChars[0].Name.empty());
    EXPECT_EQ(Rstatistic.ProbeTouches, 0);
}

}  // namespace
}  // namespace tolvex
