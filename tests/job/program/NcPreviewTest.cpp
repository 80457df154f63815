/*
 * Runs short NC programs through the preview builder and checks what it leaves in two places: the
 * polyline entities in ViewList and the calls made to the view's path sink. A test hands its lines
 * to Build, which appends them to NcLineList and runs BuildNcPreview with a recording sink
 * installed; the test then reads Polylines() and paths.calls. Program, drawing and settings are
 * globals, so the fixture clears or restores them around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "config/Glob.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/NcPreview.h"
#include "job/program/NcProgram.h"
#include "job/geometry/PlineBuilder.h"
#include "job/view/ViewPaths.h"
#include "job/ViewState.h"

namespace tolvex {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

// The view's path arrays as calls, one text per call.
class RecordedPaths final : public ViewPathSink {
public:
    // Clears and resets are recorded as well, so a test that compares the whole list also fails on
    // an unexpected one.
    void ClearPaths() override { calls.push_back("clear"); }
    void ResetView(int) override { calls.push_back("reset"); }
    void BeginLayer(int layer) override { calls.push_back("layer " + std::to_string(layer)); }
    void AddRapid(const AxisPos4& to) override { calls.push_back("rapid " + Point(to)); }
    void AddFeed(const AxisPos4& to) override { calls.push_back("feed " + Point(to)); }
    void AddArc(const AxisPos4& s, const AxisPos4& c, const AxisPos4& e, bool cw) override {
        calls.push_back("arc " + Point(s) + " " + Point(c) + " " + Point(e) + (cw ? " cw" : " ccw"));
    }
    // The previous and current point leave no text, so the expected call lists say nothing about
    // them.
    void SetPrevPoint(const AxisPos4&) override {}
    void SetCurPoint(const AxisPos4&) override {}

    // %g keeps six significant digits, so a centre at 3.316624790355 is recorded as 3.31662. The A
    // axis is left out.
    static std::string Point(const AxisPos4& p) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g,%g,%g", static_cast<double>(p.X), static_cast<double>(p.Y),
                      static_cast<double>(p.Z));
        return buf;
    }
    std::vector<std::string> calls;
};

class NcPreviewTest : public testing::Test {
protected:
    void SetUp() override {
        saved_ = Glob;
        Glob.UseGL = 1;
        // Set before each test, which also undoes the 1 that NoPathFlagKeepsTheViewEmpty leaves
        // behind.
        ViewState.GLNoPath = 0;
        NcLineList.Clear();
    }
    void TearDown() override {
        NcLineList.Clear();
        FreeJobLists();
        Glob = saved_;
    }
    // Appends to whatever NcLineList already holds, so a test can fill the list itself and pass no
    // lines. The sink is installed only until this returns.
    void Build(std::initializer_list<const char*> lines) {
        for (const char* l : lines) NcLineList.Append(l);
        PlineAreaScope area;
        ViewPathSinkScope scope(paths);
        BuildNcPreview();
    }
    // The pointers are ViewList's own records, in list order; they must not be used after TearDown
    // frees the lists.
    std::vector<const Path3DEntity*> Polylines() const {
        std::vector<const Path3DEntity*> out;
        for (EntityRecord* r = ViewList.Head; r; r = r->Next)
            if (r->Kind == EkPath3D) out.push_back(static_cast<const Path3DEntity*>(r));
        return out;
    }
    RecordedPaths paths;

private:
    TGlob saved_;
};

TEST_F(NcPreviewTest, PolylinePerFeedRunOnTheToolLayer) {
    Build({"T3 ;Drill 3", "G0 X0.0 Y0.0 Z5.0 A0.0", "G1 Z-1.0", "G1 X10.0", "G1 X10.0", "G0 Z5.0", "G1 Y4.0"});
    const auto pl = Polylines();
    ASSERT_EQ(pl.size(), 2u);
    EXPECT_EQ(pl[0]->Layer, 3);
    EXPECT_EQ(pl[0]->SegmentCount(), 2);  // the repeated point adds no vertex
    EXPECT_EQ(pl[0]->StartZ, 5);
    EXPECT_EQ(pl[0]->Segments()[1].x, 10);
    EXPECT_EQ(pl[1]->StartZ, 5);
    EXPECT_EQ(Glob.RTool[3].JmNastroje, "Drill 3");
    EXPECT_EQ(Glob.Layer[3].Run, 1);
    EXPECT_EQ(Glob.Layer[3].Use, 1);
    EXPECT_EQ(Glob.Layer[1].Use, 0);
    // The sink still gets the repeated feed to X10 that the polyline drops.
    EXPECT_EQ(paths.calls, (std::vector<std::string>{"layer 3", "rapid 0,0,5", "feed 0,0,-1", "feed 10,0,-1",
                                                     "feed 10,0,-1", "rapid 10,0,5", "feed 10,4,5"}));
}

TEST_F(NcPreviewTest, FullCircleIsTwoHalfSweeps) {
    Build({"G0 X0.0 Y0.0 Z0.0", "G2 X0.0 Y0.0 I5.0 J0.0"});
    const auto pl = Polylines();
    ASSERT_EQ(pl.size(), 1u);
    ASSERT_EQ(pl[0]->SegmentCount(), 2);
    // A negative angle turns clockwise. Around the centre (5,0) the first half ends opposite the
    // start at X10, the second back at X0.
    EXPECT_NEAR(static_cast<double>(pl[0]->Segments()[0].angle), static_cast<double>(-kPi), 1e-12);
    EXPECT_NEAR(static_cast<double>(pl[0]->Segments()[0].x), 10, 1e-12);
    EXPECT_NEAR(static_cast<double>(pl[0]->Segments()[1].angle), static_cast<double>(-kPi), 1e-12);
    EXPECT_NEAR(static_cast<double>(pl[0]->Segments()[1].x), 0, 1e-12);
    // The sink gets the circle whole, in one call with equal start and end.
    EXPECT_EQ(paths.calls.back(), "arc 0,0,0 5,0,0 0,0,0 cw");
}

// A full helix in XZ: its middle lies opposite the start in (X, Z), with Y
// half way up.
TEST_F(NcPreviewTest, FullHelixInXZIsSplitAtItsMiddle) {
    Build({"G0 X0.0 Y0.0 Z0.0", "G18", "G2 X0.0 Y4.0 Z0.0 I5.0 K0.0"});
    const auto pl = Polylines();
    ASSERT_EQ(pl.size(), 1u);
    ASSERT_EQ(pl[0]->SegmentCount(), 2);
    const PathSegment3D& mid = pl[0]->Segments()[0];
    EXPECT_NEAR(static_cast<double>(mid.x), 10, 1e-12);
    EXPECT_NEAR(static_cast<double>(mid.y), 2, 1e-12);
    EXPECT_NEAR(static_cast<double>(mid.z), 0, 1e-12);
    EXPECT_NEAR(static_cast<double>(pl[0]->Segments()[1].x), 0, 1e-12);
    EXPECT_NEAR(static_cast<double>(pl[0]->Segments()[1].y), 4, 1e-12);
}

// G18 G2 X10 Z0 R6 from the origin as the reader writes it: G2 in XZ turns
// counter-clockwise in (X, Z), the 113° arc under the chord.
TEST_F(NcPreviewTest, ArcInXZTurnsAsTheReaderFoundItsCentre) {
    // Half the chord is 5 and the radius 6, so the centre lies at Z = sqrt(36 - 25) = 3.3166 and
    // the sweep is 2 asin(5/6), positive although the word is G2.
    Build({"G0 X0.0 Y0.0 Z0.0", "G18", "G2 X10.0 Z0.0 I5.0 K3.316624790355"});
    const auto pl = Polylines();
    ASSERT_EQ(pl.size(), 1u);
    ASSERT_EQ(pl[0]->SegmentCount(), 1);
    EXPECT_NEAR(static_cast<double>(pl[0]->Segments()[0].angle), 2 * std::asin(5.0 / 6.0), 1e-9);
    EXPECT_EQ(paths.calls.back(), "arc 0,0,0 5,0,3.31662 10,0,0 ccw");
}

TEST_F(NcPreviewTest, LayerOutOfRangeKeepsTheLayer) {
    // T65 leaves the layer at 1. T2 starts a new polyline even with no rapid between the feeds.
    Build({"T65", "G0 X0.0 Y0.0 Z0.0", "G1 X1.0", "T2", "G1 X2.0"});
    const auto pl = Polylines();
    ASSERT_EQ(pl.size(), 2u);
    EXPECT_EQ(pl[0]->Layer, 1);
    EXPECT_EQ(pl[1]->Layer, 2);
    // Drawing on layer 1 does not mark it used when no accepted tool line chose it.
    EXPECT_EQ(Glob.Layer[1].Use, 0);
}

TEST_F(NcPreviewTest, NoPathFlagKeepsTheViewEmpty) {
    ViewState.GLNoPath = 1;
    Build({"T1", "G0 X0.0 Y0.0 Z0.0", "G1 X1.0", "G3 X2.0 Y1.0 I1.0 J1.0"});
    EXPECT_TRUE(paths.calls.empty());
    // The flag silences only the sink: the line and the arc still form one polyline.
    EXPECT_EQ(Polylines().size(), 1u);
}

// The preview holds its points in doubles: far from the origin they still
// show the program's micrometres, and a move shorter than the vertex
// tolerance there adds no vertex, as in the program's own numbers.
TEST_F(NcPreviewTest, FarPointsKeepTheProgramsDigits) {
    Build({"G0 X0.0 Y0.0 Z0.0", "G1 X98765.4321 Y-12345.6789 Z-0.0001", "G1 X98765.4321005",
           "G3 X98775.4321 Y-12355.6789 I98775.4321 J-12345.6789"});
    const auto pl = Polylines();
    ASSERT_EQ(pl.size(), 1u);
    ASSERT_EQ(pl[0]->SegmentCount(), 2);
    const PathSegment3D& line = pl[0]->Segments()[0];
    EXPECT_NEAR(line.x, 98765.4321, 1e-9);
    EXPECT_NEAR(line.y, -12345.6789, 1e-9);
    EXPECT_NEAR(line.z, -0.0001, 1e-12);
    EXPECT_NEAR(pl[0]->Segments()[1].x, 98775.4321, 1e-9);
    EXPECT_NEAR(pl[0]->Segments()[1].angle, std::numbers::pi / 2, 1e-9);
}

TEST_F(NcPreviewTest, LongFeedRunsAreSplit) {
    NcLineList.Append("G0 X0.0 Y0.0 Z0.0");
    for (int i = 1; i <= 40000; ++i) NcLineList.Append("G1 X" + std::to_string(i) + ".0");
    // The lines are already in the list, so this only runs the build.
    Build({});
    const auto pl = Polylines();
    ASSERT_EQ(pl.size(), 2u);
    // Each feed moves by 1 and adds one segment, so the sum shows that none is lost or doubled at
    // the split.
    EXPECT_EQ(pl[0]->SegmentCount() + pl[1]->SegmentCount(), 40000);
    // The second starts where the first ended.
    EXPECT_EQ(pl[1]->StartX, pl[0]->Segments()[pl[0]->SegmentCount() - 1].x);
}

}  // namespace
}  // namespace tolvex
