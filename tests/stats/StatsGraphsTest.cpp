#include "stats/StatsGraphs.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "stats/StatsInit.h"

namespace tolvex {
namespace {

constexpr int W = 515, H = 145, C = H / 2;

TRstatistic Sized(int refCnt) {
    TRstatistic r;
    r.RefCnt = refCnt;
    SizeStatisticArrays(r);
    return r;
}

// The vertical lines drawn in column x.
std::vector<GraphOp> ColumnLines(const GraphCanvas& c, int x) {
    std::vector<GraphOp> out;
    for (const GraphOp& op : c.ops)
        if (op.kind == GraphOp::Line && op.x1 == x && op.x2 == x) out.push_back(op);
    return out;
}

// The columns the bars of an interval of x cover, by colour.
int ColumnsIn(const GraphCanvas& c, uint32_t colour) {
    int n = 0;
    for (const GraphOp& op : c.ops)
        if (op.kind == GraphOp::Line && op.x1 == op.x2 && op.colour == colour && op.style == PenStyle::Solid) ++n;
    return n;
}

bool HasZeroLine(const GraphCanvas& c, int y) {
    return std::any_of(c.ops.begin(), c.ops.end(), [&](const GraphOp& op) {
        return op.kind == GraphOp::Line && op.style == PenStyle::DashDot && op.y1 == y && op.y2 == y && op.x1 == 15;
    });
}

TEST(HomingGraph, FewHomingsLeaveItBlackWithTheZeroLine) {
    TRstatistic r = Sized(2);
    r.RefStats[0].DistHistory[0] = {0.01L, 0, 0, 0};
    GraphCanvas c(W, H);
    const HomingGraphLabels l = DrawAxisHistory(c, r, r.RefStats[0], 0, 10);
    EXPECT_EQ(c.ops.front().kind, GraphOp::Fill);
    EXPECT_EQ(c.ops.front().colour, gc::Black);
    EXPECT_TRUE(HasZeroLine(c, C));
    EXPECT_EQ(ColumnsIn(c, gc::Green), 0);
    EXPECT_EQ(l.DataRange, "515");
    EXPECT_EQ(l.MaxDist, "0.0000  (mm)");
    EXPECT_EQ(l.MinSum, "0.0000  (mm)");
    EXPECT_EQ(l.RefCnt, "2");
}

// Ten homings over 515 pixels: bars round(515 / 10) = 52 wide, the newest
// at the right edge.
TEST(HomingGraph, TenHomingsDrawBarsFiftyTwoWide) {
    TRstatistic r = Sized(10);
    auto& m = r.RefStats[0];
    for (int i = 0; i < 10; ++i) {
        m.DistHistory[static_cast<size_t>(i)] = {0.02L * (i + 1), 0, 0, 0};
        m.SumHistory[static_cast<size_t>(i)] = {0.1L, 0, 0, 0};
    }
    GraphCanvas c(W, H);
    const HomingGraphLabels l = DrawAxisHistory(c, r, m, 0, 10);
    // Newest entry: x = W - 1, its columns x - 1 .. x - 52.
    for (int x : {W - 2, W - 53}) {
        const auto lines = ColumnLines(c, x);
        ASSERT_EQ(lines.size(), 1u) << x;
        EXPECT_EQ(lines[0].colour, gc::Green);
        EXPECT_EQ(lines[0].y1, C);
    }
    // The next one down starts one bar further left and is taller (larger travel).
    EXPECT_LT(ColumnLines(c, W - 54)[0].y2, ColumnLines(c, W - 2)[0].y2);
    EXPECT_EQ(ColumnsIn(c, gc::Green), 520);
    EXPECT_EQ(l.DataRange, "10");
    EXPECT_EQ(l.MaxDist, "0.2000  (mm)");
    // The largest travel reaches the top line of the graph.
    EXPECT_EQ(ColumnLines(c, W - 2 - 9 * 52)[0].y2, 8);
}

TEST(HomingGraph, FilteredAndFailedEntries) {
    TRstatistic r = Sized(5);
    auto& m = r.RefStats[0];
    m.DistHistory[0] = {0.5L, 0, 0, 0};   // above the filter
    m.DistHistory[1] = {9999, 0, 0, 0};   // failed
    m.DistHistory[2] = {-0.1L, 0, 0, 0};
    m.DistHistory[3] = {-0.2L, 0, 0, 0};
    GraphCanvas c(W, H);
    const HomingGraphLabels l = DrawAxisHistory(c, r, m, 0, 0.3L);
    const int step = 129;  // round(515 / 4)
    // The filtered travel is drawn, beyond the scale that the others set.
    const auto newest = ColumnLines(c, W - 2);
    ASSERT_EQ(newest.size(), 1u);
    EXPECT_LT(newest[0].y2, 8);
    const auto failed = ColumnLines(c, W - 1 - step - 1);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].colour, gc::Maroon);
    EXPECT_EQ(failed[0].y1, 8);
    EXPECT_EQ(failed[0].y2, H - 8);
    // Travels all at or below 0 still have a scale: the largest reaches the bottom line.
    EXPECT_EQ(ColumnLines(c, W - 2 - 3 * step)[0].y2, C + 64);  // trunc(64.5)
    EXPECT_EQ(l.MaxDist, "-0.1000  (mm)");
    EXPECT_EQ(l.MinDist, "-0.2000  (mm)");
    EXPECT_EQ(l.DataRange, "4");
}

TEST(SpindleGraph, ClockwiseOnlyIsOneSidedOneCounterClockwiseMakesItTwoSided) {
    TRstatistic r = Sized(0);
    r.SpinStart = 3;
    r.SpinHist[0] = 12000;
    r.SpinHist[1] = 6000;
    r.SpinHist[2] = 3000;
    GraphCanvas c(W, H);
    SpindleGraphLabels l = DrawSpindleGraph(c, r);
    EXPECT_TRUE(HasZeroLine(c, H - 8));
    auto newest = ColumnLines(c, W - 2);
    ASSERT_EQ(newest.size(), 1u);
    EXPECT_EQ(newest[0].y1, H - 8);
    EXPECT_EQ(newest[0].y2, 8);
    EXPECT_EQ(l.MaxSpeed, "12000");
    EXPECT_EQ(l.MinSpeed, "3000");
    EXPECT_EQ(l.DataRange, "3");

    r.SpinHist[1] = -6000;
    r.SpinCCWStart = 1;
    GraphCanvas c2(W, H);
    l = DrawSpindleGraph(c2, r);
    EXPECT_TRUE(HasZeroLine(c2, C));
    newest = ColumnLines(c2, W - 2);
    EXPECT_EQ(newest[0].y1, C);
    EXPECT_EQ(l.StartCw, "2");
    EXPECT_EQ(l.StartCcw, "1");
    // Columns alternate between the two greens.
    EXPECT_NE(ColumnLines(c2, W - 2)[0].colour, ColumnLines(c2, W - 3)[0].colour);
}

TEST(SpindleGraph, NoGraphBelowThreeStarts) {
    TRstatistic r = Sized(0);
    r.SpinStart = 2;
    r.SpinHist[0] = 1000;
    GraphCanvas c(W, H);
    const SpindleGraphLabels l = DrawSpindleGraph(c, r);
    EXPECT_EQ(ColumnsIn(c, gc::Green), 0);
    EXPECT_EQ(l.DataRange, "0");
    EXPECT_EQ(l.MaxSpeed, "0");
}

TEST(HomingGraph, FilterText) {
    long double f = 10;
    EXPECT_TRUE(RefFilterFromText("0,5", f));
    EXPECT_EQ(f, 0.5L);
    EXPECT_FALSE(RefFilterFromText("0", f));
    EXPECT_FALSE(RefFilterFromText("-1", f));
    EXPECT_FALSE(RefFilterFromText("x", f));
    EXPECT_EQ(f, 0.5L);
}

}  // namespace
}  // namespace tolvex
