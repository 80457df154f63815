/*
 * Checks the texts and drawings that the statistics pages make from a statistics record, without
 * opening a window. Tests that need a record get a fresh one from Sized, fill in the few fields
 * they are about, and pass it to a page function. What comes back is compared as rows, list items,
 * label texts or the drawing operations a canvas recorded. Nothing is shared between tests, and
 * only the deletion test has the code under test change its record.
 */
#include "stats/StatsPages.h"

#include <gtest/gtest.h>

#include "base/DelphiDate.h"
#include "base/Numbers.h"
#include "stats/StatsInit.h"
#include "stats/StatsPlots.h"

namespace tolvex {
namespace {

TRstatistic Sized() {
    // The probe sample count has to be set before the arrays are sized, because ProbeChars gets
    // its length from it: 6 here, which the deletion test relies on.
    TRstatistic r;
    r.ProbeSmpCnt = 6;
    SizeStatisticArrays(r);
    for (int n = 0; n < kToolStatCount; ++n) r.Tools[static_cast<size_t>(n)].Tool = n;
    return r;
}

// Builds a probe characteristic with a calibration diameter of 20, so a point of 10 lies exactly
// on the nominal radius. A spread above 0 belongs on the "/S0" entry and gives the number of
// entries in its series.
TRProbeChar Char(const std::string& name, std::vector<long double> pts, int spread = 0) {
    TRProbeChar p;
    p.Name = name;
    // The count is taken before the move, which may leave pts empty.
    p.PtCount = static_cast<int32_t>(pts.size());
    p.Pts = std::move(pts);
    p.CalD = 20;
    p.SpreadCnt = spread;
    return p;
}

// T3 and T5 tie at 4 and keep their number order. T1 leads the tools with no unloads, so tool 0,
// which Sized also numbers, has no row.
TEST(StatsTools, SortedByChangesMostUnloadsFirstTiesInToolOrder) {
    TRstatistic r = Sized();
    r.Tools[7].UnloadCnt = 9;
    r.Tools[3].UnloadCnt = 4;
    r.Tools[5].UnloadCnt = 4;
    r.Tools[2].MeasureCnt = 1;
    auto rows = ToolUseRows(r, ToolOrder::Changes);
    ASSERT_EQ(rows.size(), 64u);
    EXPECT_EQ(rows[0][0], "T7");
    EXPECT_EQ(rows[0][1], "9");
    EXPECT_EQ(rows[1][0], "T3");
    EXPECT_EQ(rows[2][0], "T5");
    EXPECT_EQ(rows[3][0], "T1");
    rows = ToolUseRows(r, ToolOrder::Measurement);
    EXPECT_EQ(rows[0][0], "T2");
    EXPECT_EQ(ToolUseRows(r, ToolOrder::Number)[63][0], "T64");
}

// A spread series is listed once under its common name; a name with "/S"
// but no "/S0" is not listed.
TEST(StatsProbe, ListAndDelete) {
    TRstatistic r = Sized();
    r.ProbeChars[0] = Char("Ring", {10, 10, 10, 10});
    r.ProbeChars[1] = Char("Kal /S0", {10, 10.01L, 10, 10}, 3);
    r.ProbeChars[2] = Char("Kal /S1", {10, 10, 10, 9.99L});
    r.ProbeChars[3] = Char("Kal /S2", {10, 10, 10, 10});
    r.ProbeChars[4] = Char("Last", {10, 10, 10, 10});
    // An item's entry is its index in ProbeChars, not its row in the list: "Last" is the third
    // item but entry 4.
    auto items = ProbeListItems(r);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "Ring");
    EXPECT_EQ(items[1].text, "Kal");
    EXPECT_EQ(items[1].entry, 1);
    EXPECT_EQ(items[2].text, "Last");
    EXPECT_EQ(items[2].entry, 4);

    // The series goes as a whole; the last place does not keep a copy of "Last".
    DeleteProbeChar(r, 1);
    // Three entries go, so "Last" moves from 4 to 1, and the freed places are blanked while the
    // array keeps its length of 6.
    ASSERT_EQ(r.ProbeChars.size(), 6u);
    EXPECT_EQ(r.ProbeChars[1].Name, "Last");
    EXPECT_TRUE(r.ProbeChars[4].Name.empty());
    EXPECT_TRUE(r.ProbeChars[5].Name.empty());
    items = ProbeListItems(r);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].text, "Last");
}

// Only the series' own upper-case "/S" marks a series: a name the operator
// wrote with "/s" is listed as it stands, not hidden.
TEST(StatsProbe, ALowerCaseSlashSIsNoSeries) {
    TRstatistic r = Sized();
    r.ProbeChars[0] = Char("Sonda a/s1", {10, 10, 10, 10});
    r.ProbeChars[1] = Char("Kroužek /s0", {10, 10, 10, 10});
    r.ProbeChars[2] = Char("Kal /S0", {10, 10, 10, 10}, 2);
    r.ProbeChars[3] = Char("Kal /S1", {10, 10, 10, 10});
    const auto items = ProbeListItems(r);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "Sonda a/s1");
    EXPECT_EQ(items[1].text, "Kroužek /s0");
    EXPECT_EQ(items[2].text, "Kal");
    EXPECT_EQ(items[2].entry, 2);
}

TEST(StatsProbe, PlotScaleStaysPositiveWhateverTheZoom) {
    TRstatistic r = Sized();
    r.ProbeChars[0] = Char("Ring", {10.01L, 10, 9.99L, 10});
    const std::vector<int> checked{0};
    // The points deviate from the radius of 10 by 0.01, 0, -0.01 and 0. Ten steps inwards must
    // still leave the scale, 0.01 plus the offset, above 0.004.
    long double offset = 0;
    for (int i = 0; i < 10; ++i) offset = ProbeZoomStep(r, checked, offset, true);
    EXPECT_GT(0.01L + offset, 0.004L);
    GraphCanvas c(kProbePlotSize, kProbePlotSize);
    const ProbePlotLabels l = DrawProbeCharPlot(c, r, checked, offset);
    EXPECT_EQ(l.MaxErr, "   0.0100 mm");
    EXPECT_EQ(l.MinErr, "  -0.0100 mm");
    // The deviation of 0.01 at full zoom-out (offset 0) reaches the fifth ring.
    GraphCanvas c0(kProbePlotSize, kProbePlotSize);
    DrawProbeCharPlot(c0, r, checked, 0);
    const GraphOp& curve = c0.ops.back();
    ASSERT_EQ(curve.kind, GraphOp::Polyline);
    // Four points give five vertices, as the curve returns to its first point to close.
    ASSERT_EQ(curve.points.size(), 5u);
    EXPECT_EQ(curve.points[0], (std::pair<int, int>{210 + 105 + 90, 210}));
    EXPECT_EQ(curve.points[4], curve.points[0]);
}

TEST(StatsIndepZ, ZoomButtons) {
    int divisor = 5;
    // Four steps take the divisor from 5 to 1, where a further zoom in changes nothing and the
    // button is disabled.
    for (int i = 0; i < 4; ++i) divisor = IndepZoomIn(divisor);
    EXPECT_EQ(divisor, 1);
    EXPECT_FALSE(IndepZoomInEnabled(divisor));
    EXPECT_EQ(IndepZoomIn(divisor), 1);
    divisor = IndepZoomOut(divisor);
    EXPECT_TRUE(IndepZoomInEnabled(divisor));
}

TEST(StatsIndepZ, OffShowsOnlyBlackImages) {
    TRstatistic r = Sized();
    r.UseIndepZStat = 0;
    const IndepZGraphs g = DrawIndepZGraphs(r, {}, 5, 300);
    EXPECT_TRUE(g.statsOff);
    for (const GraphCanvas& c : g.images) {
        ASSERT_EQ(c.ops.size(), 1u);
        EXPECT_EQ(c.ops[0].kind, GraphOp::Fill);
    }
}

TEST(StatsIndepZ, TracesAdvanceByThePeriodOverTheDivisor) {
    TRstatistic r = Sized();
    r.UseIndepZStat = 1;
    // Four samples with the torch off, off, on, on: one rise, and three segments joining them.
    for (int i = 0; i < 4; ++i) {
        TIndepZSample& s = r.IndepZSamples[static_cast<size_t>(i)];
        s.Time = 100 + i;
        s.Torchon = i >= 2 ? 1 : 0;
        s.Dir = 1;
    }
    r.IndepZIndex = 4;
    // The period 50 over the divisor 5 gives 10 pixels a sample, hence a width of 10 * 4 - 1 = 39.
    const IndepZGraphs g = DrawIndepZGraphs(r, {50, -40, 100, 10}, 5, 300);
    EXPECT_EQ(g.width, 10 * 4 - 1);
    // The torch trace: segments 10 px wide after the first sample, one rise.
    int rises = 0, segments = 0;
    for (const GraphOp& op : g.images[0].ops) {
        if (op.kind != GraphOp::Line || op.colour != gc::Yellow) continue;
        if (op.x1 == op.x2) ++rises;
        if (op.y1 == op.y2) {
            ++segments;
            EXPECT_EQ(op.x2 - op.x1, 10);
        }
    }
    EXPECT_EQ(rises, 1);
    EXPECT_EQ(segments, 3);
    EXPECT_EQ(g.PosLim, "-40.000 mm");
    EXPECT_EQ(g.SpdSetMin, "10 mm/s");
}

// Once the ring has wrapped the list shows every entry, oldest first.
TEST(StatsErrors, AWrappedRingIsListedByTime) {
    TRstatistic r = Sized();
    // By time the order is places 1, 499, 0, which differs from the order of the indexes. The
    // "Err:" marks are dropped from the text in either letter case, also in the middle of it.
    r.Errors[499] = {45000.5, 7, "Err:late"};
    r.Errors[0] = {45001.25, 8, "Err:later ERR:x"};
    r.Errors[1] = {44999, 6, "early"};
    const auto rows = ErrorListRows(r);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][1], "6");
    EXPECT_EQ(rows[1][2], "late");
    EXPECT_EQ(rows[2][2], "later x");
    EXPECT_EQ(rows[2][0], "16.03.2023 06:00:00");
}

// An accumulated time shows the whole seconds it holds, as a clock does:
// rounded to the millisecond first, so a third of a day is 08:00:00.
TEST(StatsPages, TimesShowWholeSeconds) {
    // 3661.9994 rounds to 3661.999 and shows second 1, while 3661.9996 rounds to 3662.000 and
    // shows second 2. The last case would round up to a full day, but stays at 23:59:59 instead of
    // wrapping to zero.
    const struct {
        double seconds;
        const char* shown;
    } cases[] = {
        {10.6, "00:00:10"},         {-10.6, "00:00:10"},       {28800, "08:00:00"},
        {3661.9994, "01:01:01"},    {3661.9996, "01:01:02"},   {86399.9999, "23:59:59"},
    };
    for (const auto& c : cases) EXPECT_EQ(StatsTimeText(c.seconds / 86400), c.shown) << c.seconds;
    EXPECT_EQ(StatsTimeText(1.0 / 3), "08:00:00");
}

TEST(StatsPages, TimesAndLabels) {
    // Times are in days: the sign and the whole days are dropped, so -1.5 leaves half a day.
    EXPECT_EQ(StatsTimeText(-1.5), "12:00:00");
    EXPECT_EQ(StatsTimeText(0.25), "06:00:00");
    TRstatistic r = Sized();
    r.Outputs["Chlaz2"] = {4, -0.5, 0};
    r.Outputs["DioOut16"] = {2, 0, 0};
    r.SpinStart = 5;
    r.DistX2 = 1234567;
    const StatsLabels l = StatsPageLabels(r, 45000);
    EXPECT_EQ(l.at("LbChlaz2Start"), "4");
    EXPECT_EQ(l.at("LbChlaz2Time"), "12:00:00");
    EXPECT_EQ(l.at("LbDIo1Start"), "2");
    EXPECT_EQ(l.at("LbSpindleStart"), "5");
    EXPECT_EQ(l.at("LbDistX2"), "1234567");
    // The kilometre label is the distance divided by a million.
    EXPECT_EQ(l.at("LbDistX2km"), FloatToTrimStr(1.234567L));
}

}  // namespace
}  // namespace tolvex
