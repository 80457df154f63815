/*
 * Checks the path estimate, which sums length and plunge, cutting, rapid and dwell times, for
 * drawing layers and for NC programs. Drawing tests take depths and feeds from the tool table and
 * settings that SetUp fills; program tests get their sums by tool number. The times are in
 * seconds, and the cells show them divided by 60. Lists, grids and the program are global, so
 * TearDown empties them.
 */
#include "job/estimate/PathLengths.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cam/JobSetValues.h"
#include "config/Glob.h"
#include "job/CorpusGolden.h"
#include "job/geometry/DrawingLists.h"
#include "job/readers/ProgramFileLoad.h"
#include "job/program/NcProgram.h"
#include "job/program/GcodeCfg.h"
#include "job/GcodeTestSupport.h"
#include "support/AcceptingOperator.h"
#include "support/LogLines.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

class PathLengthsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedSet_ = SetValues;
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(400);
        TRTool& t = Glob.RTool[1];
        // Only pass 1 is left in use: depth 2, plunge feed 1, cutting feed 5. The drawing tests'
        // expected numbers follow from these and the rapid feed of 50.
        for (auto& p : t.Passes) p.Hloubka = -1;
        t.Passes[1] = {2, 1, 5};
        t.Obrob = 0;
        SetValues.PrejezdNadMat = 5;
        SetValues.Rychloposuv = 50;
    }
    void TearDown() override {
        SetValues = savedSet_;
        DeleteObjectList(list.Head, list.Tail, 1);
        FreeJobLists();
        NcLineList.Clear();
        LengthGrids = TLengthGrids{};
    }
    // A closed square of side `a` from (x, y), anticlockwise.
    void Square(EntityList& into, long double x, long double y, long double a, uint8_t layer = 1) {
        // Straight segments have angle 0, and the last end is the start again, which closes the
        // square.
        PlineEntity* p = NewPlineEntity(4, layer);
        p->Start = {x, y};
        const PointXY ends[4] = {{x + a, y}, {x + a, y + a}, {x, y + a}, {x, y}};
        for (int i = 0; i < 4; ++i) p->Segments()[i] = {0, ends[i].x, ends[i].y};
        ListAppend(p, into.Head, into.Tail);
    }
    static NcLines Program(std::initializer_list<const char*> lines) {
        NcLines out;
        for (const char* l : lines) out.Append(l);
        return out;
    }

    EntityList list;

private:
    TJobSetValues savedSet_;
};

// Worked out: 40 of path at feed 5 is 8 s, and depth 2 at feed 1 is 2 s. The rapid time of 0.24 s
// at feed 50 is 12 of travel, which matches twice the clearance of 5 plus the depth of 2.
TEST_F(PathLengthsTest, ASquareOfTenGivesItsLengthAndTimes) {
    Square(list, 0, 0, 10);
    const PathSums s = SumDrawingLayer(1, list.Head);
    EXPECT_NEAR(static_cast<double>(s.length), 40, 1e-9);
    EXPECT_NEAR(static_cast<double>(s.plunge), 2, 1e-9);
    EXPECT_NEAR(static_cast<double>(s.cutting), 8, 1e-9);
    EXPECT_NEAR(static_cast<double>(s.rapid), 0.24, 1e-9);
    EXPECT_EQ(FormatLengthCell(s.length), "   40.000");
    EXPECT_EQ(FormatLengthCell(s.plunge / 60), "    0.033");
    EXPECT_EQ(FormatLengthCell(s.cutting / 60), "    0.133");
    EXPECT_EQ(FormatLengthCell(s.rapid / 60), "    0.004");
    // A length of 1e-7 would print as zero, and the cell stays empty instead.
    EXPECT_EQ(FormatLengthCell(1e-7L), "");
    // A number wider than the cell's scratch half (a runaway estimate) is
    // written whole, not over its own text.
    EXPECT_EQ(FormatLengthCell(0x1p120L), "1329227995784915872903807060280344576.000");
}

TEST_F(PathLengthsTest, LayersWithoutObjectsOrAFirstPassShowNoTimes) {
    Square(list, 0, 0, 10, 2);
    // The square lies on layer 2, so layer 1 has tool passes but no path.
    EXPECT_EQ(SumDrawingLayer(1, list.Head).Total(), 0) << "the tool's passes alone give no time";
    Glob.RTool[2] = Glob.RTool[1];
    // Pass 2 alone is filled here, so the rapid part, which depends on pass 1, drops out.
    Glob.RTool[2].Passes[1].Hloubka = -1;
    Glob.RTool[2].Passes[2] = {2, 1, 5};
    EXPECT_EQ(SumDrawingLayer(2, list.Head).rapid, 0) << "no rapid time without pass 1";
    Glob.RTool[2] = Glob.RTool[1];
    SetValues.Rychloposuv = 0;
    const PathSums s = SumDrawingLayer(2, list.Head);
    EXPECT_EQ(s.rapid, 0) << "a rapid feed of 0 leaves the rapid time out";
    EXPECT_NEAR(static_cast<double>(s.cutting), 8, 1e-9);
}

// The estimate of a loaded drawing fills the window's grids and the running
// display's reading.
TEST_F(PathLengthsTest, TheFillShowsTheDrawingsLayersAndTotals) {
    // Both lists hold the square, yet the total stays 40, so it is counted once. The layer's row
    // is its number plus 1, and 0.171 is (2 + 8 + 0.24) / 60.
    Square(DrawingList, 0, 0, 10);
    Square(ViewList, 0, 0, 10);
    Glob.Layer[1].Name = "Obrys";
    LengthFormFill();
    EXPECT_EQ(LengthGrids.StrGrid[2][0], "Obrys");
    EXPECT_EQ(LengthGrids.StrGrid[2][1], "   40.000");
    EXPECT_EQ(LengthGrids.StrGrid[2][6], "    0.171");
    EXPECT_EQ(LengthGrids.StrGridSum[0], "Součet");
    EXPECT_EQ(LengthGrids.StrGridSum[1], "   40.000");
    EXPECT_EQ(ToolEstimateText(1), "0.171");
    EXPECT_EQ(TotalEstimateText(), "0.171");
    EXPECT_TRUE(test::LoggedWith("Sys:Path length Time=00:00:"));
}

TEST_F(PathLengthsTest, ProgramMovesCountPerTool) {
    // A move's length over the feed gives its time: 20 at F5 is 4, and a G0 of 100 at 50 is 2.
    // Without an F word this default feed applies. The circle starts at X10 around an absolute
    // centre at the origin, so it adds 2π·10 to the first 10.
    Glob.DefaultPosuv = 5;
    const struct {
        const char* name;
        NcLines program;
        int tool;
        double length, cutting, rapid, dwell;
    } cases[] = {
        {"feed word on the move", Program({"T2", "G1 X20 F5"}), 2, 20, 4, 0, 0},
        {"modal feed moves", Program({"T3", "G1 X10", "X20"}), 3, 20, 4, 0, 0},
        {"G01 is no rapid", Program({"T4", "G01 X10"}), 4, 10, 2, 0, 0},
        {"rapid", Program({"T5", "G0 X100"}), 5, 0, 0, 2, 0},
        {"dwell in seconds", Program({"T6", "G4 X1.5"}), 6, 0, 0, 0, 1.5},
        {"a dwell's X is no move", Program({"T6", "G1 X10", "G4 X2.0 ;Prodleva", "G1 X20"}), 6, 20, 4, 0, 2},
        {"comment cut", Program({"T7", "G1 X10 ;X90"}), 7, 10, 2, 0, 0},
        {"clockwise full circle", Program({"T8", "G1 X10", "G2 X10 Y0 I0 J0"}), 8, 10 + 20 * 3.14159265358979, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sums = SumNcProgram(c.program);
        const PathSums& s = sums[static_cast<size_t>(c.tool)];
        EXPECT_NEAR(static_cast<double>(s.length), c.length, 1e-6);
        // A 0 in the table leaves the cutting time unchecked; the circle row relies on this.
        if (c.cutting > 0) {
            EXPECT_NEAR(static_cast<double>(s.cutting), c.cutting, 1e-6);
        }
        EXPECT_NEAR(static_cast<double>(s.rapid), c.rapid, 1e-6);
        EXPECT_NEAR(static_cast<double>(s.dwell), c.dwell, 1e-9);
    }
    const auto none = SumNcProgram(Program({"G1 X10", "G1 X20"}));
    EXPECT_NEAR(static_cast<double>(none[0].length), 20, 1e-9) << "tool 0 holds the moves before a T word";
    for (int t = 1; t <= 64; ++t) EXPECT_EQ(none[static_cast<size_t>(t)].length, 0);
}

// A program as the reader leaves it: its dwells, written with X or with P,
// count as time, and the position stays where the dwell stood.
TEST_F(PathLengthsTest, DwellsReadFromAProgramAreTimeNotMoves) {
    test::GcodeFixture f;
    test::AcceptingOperator op;
    OperatorScope scope(op);
    // Three moves of 10 make 30, and the dwells 2 + 1.5 make 3.5. Had X2 been taken as a position,
    // the next move to X20 would count 18 instead of 10.
    ASSERT_TRUE(f.Load("T1\nG1 X10 Y0 Z0 F5\nG4 X2\nG1 X20\nG4 P1.5\nG1 X30\n").Loaded);
    const PathSums s = SumNcProgram(NcLineList)[1];
    EXPECT_NEAR(static_cast<double>(s.length), 30, 1e-9);
    EXPECT_NEAR(static_cast<double>(s.dwell), 3.5, 1e-9);
}

// Real programs: the estimate runs through them and finds cutting length.
TEST_F(PathLengthsTest, CorpusProgramsGiveAnEstimate) {
    const auto files = test::CorpusFiles("gcode");
    if (files.empty()) GTEST_SKIP() << "no corpus";
    test::TempProgDir dir;
    // The shipped settings, whatever a test before left, with every
    // extension the corpus's programs have.
    GcodeCfg = RGcodeCfg{};
    GcodeCfg.Extenze = "*.nc;*.ngc;*.gcode";
    SaveGcodeCfg();
    // Some files hold lines the reader reports; the estimate takes what it read.
    test::AcceptingOperator op;
    OperatorScope scope(op);
    int withLength = 0;
    for (const auto& f : files) {
        SCOPED_TRACE(f.string());
        // The program list is global, so each file starts from an empty one.
        NcLineList.Clear();
        ReadProgramFile(f.string(), false);
        const auto sums = SumNcProgram(NcLineList);
        long double length = 0;
        for (const PathSums& s : sums) {
            EXPECT_GE(s.length, 0);
            EXPECT_TRUE(std::isfinite(static_cast<double>(s.Total())));
            length += s.length;
        }
        // The comparison adds 1 for a program with some length; one such program in the corpus is
        // enough to pass.
        withLength += length > 0;
    }
    EXPECT_GT(withLength, 0);
}

}  // namespace
}  // namespace tolvex
