/*
 * Checks the cutting calculator, which works on the texts of a tool dialog. A test fills the
 * edits, calls CalcCutConditions with the code of the input that changed, and compares the
 * resulting texts or label colours; RecalcCutConditions instead runs the chain that follows a new
 * diameter. The feed unit comes from the global Glob.FeedUnitmmpm, so each test sets it before
 * calculating.
 */
#include "cam/CutConditions.h"

#include <gtest/gtest.h>

#include <map>

#include "config/Glob.h"

namespace tolvex {
namespace {

// The calculator's edits as a tool of D 6 with two edges shows them.
ToolDialogView Tool(const std::string& d, const std::string& z) {
    ToolDialogView v;
    v[ToolShown::LowerDiameter].text = d;
    v[ToolShown::CornerRadius].text = "0";
    v[ToolShown::TipAngle].text = "180";
    // Left empty on purpose: the label test expects this to be marked as an error while the speeds
    // and feeds are still calculated.
    v[ToolShown::ToolHeight].text = "";
    v[ToolShown::UpperDiameter].text = d;
    // The edge length limits the cut depth: 2.5 is accepted and reformatted, 25.0 is not and keeps
    // its typed form.
    v[ToolShown::EdgeLength].text = "20";
    v[ToolShown::EdgeCount].text = z;
    v[ToolShown::MaxSpindleSpeed].text = "24000";
    v[ToolShown::CutDepthUnit].text = "(mm)";
    v[ToolShown::CutWidthUnit].text = "(mm)";
    return v;
}

TEST(CutConditions, EachInputRecomputesWhatDependsOnIt) {
    struct Case {
        const char* name;
        // 1 means Vf in mm/min, 0 in mm/s. A typed 10 mm/s is 600 mm/min, which at n 1000 gives Fn
        // 0.6 and, with two edges, Fz 0.3.
        int feedUnitmmpm;
        std::map<ToolShown, std::string> typed;
        int changed;
        // Lists just the edits worth checking. They are compared as text, so trailing zeros and
        // rounding matter.
        std::map<ToolShown, std::string> shown;
    };
    // Vc is pi * D * n / 1000, so D 6 at n 10000 gives 188.496. Vf is n * Fz * edges: 10000 * 0.05
    // * 2 = 1000 mm/min, or 16.667 mm/s. In the other direction, Vc 100 at D 10 gives n 3183.099,
    // shown as 3183. Vf uses the unrounded speed and becomes 636.62; the rounded one would give
    // 636.6.
    const Case cases[] = {
        {"n gives Vc and Vf (mm/min)",
         1,
         {{ToolShown::SpindleSpeed, "10000"}, {ToolShown::FeedPerTooth, "0.05"}},
         CcN,
         {{ToolShown::CuttingSpeed, "188.496"}, {ToolShown::FeedRate, "1000"}}},
        {"n gives Vf in mm/s",
         0,
         {{ToolShown::SpindleSpeed, "10000"}, {ToolShown::FeedPerTooth, "0.05"}},
         CcN,
         {{ToolShown::CuttingSpeed, "188.496"}, {ToolShown::FeedRate, "16.667"}}},
        {"Vc gives a whole n, Vf from the exact one",
         1,
         {{ToolShown::LowerDiameter, "10"},
          {ToolShown::SpindleSpeed, "1"},
          {ToolShown::CuttingSpeed, "100"},
          {ToolShown::FeedPerTooth, "0.1"}},
         CcVc,
         {{ToolShown::SpindleSpeed, "3183"}, {ToolShown::FeedRate, "636.62"}}},
        {"Vc without n changes nothing",
         1,
         {{ToolShown::SpindleSpeed, ""}, {ToolShown::CuttingSpeed, "100"}, {ToolShown::FeedRate, "5"}},
         CcVc,
         {{ToolShown::SpindleSpeed, ""}, {ToolShown::FeedRate, "5"}}},
        {"Fz gives Fn and Vf",
         1,
         {{ToolShown::SpindleSpeed, "1000"}, {ToolShown::FeedPerTooth, "0.25"}},
         CcFz,
         {{ToolShown::FeedPerRev, "0.5"}, {ToolShown::FeedRate, "500"}}},
        {"Fn gives Fz and Vf",
         1,
         {{ToolShown::SpindleSpeed, "1000"}, {ToolShown::FeedPerRev, "0.5"}},
         CcFn,
         {{ToolShown::FeedPerTooth, "0.25"}, {ToolShown::FeedRate, "500"}}},
        {"Vf typed in mm/s",
         0,
         {{ToolShown::SpindleSpeed, "1000"}, {ToolShown::FeedRate, "10"}},
         CcVf,
         {{ToolShown::FeedPerRev, "0.6"}, {ToolShown::FeedPerTooth, "0.3"}}},
        {"Ap within the edge is reformatted",
         1,
         {{ToolShown::CutDepth, "2.50000"}},
         CcAp,
         {{ToolShown::CutDepth, "2.5"}}},
        {"Ap beyond the edge stays as typed",
         1,
         {{ToolShown::CutDepth, "25.0"}},
         CcAp,
         {{ToolShown::CutDepth, "25.0"}}},
        {"Ae in per cent of D",
         1,
         {{ToolShown::CutWidth, "50.00"}, {ToolShown::CutWidthUnit, "(%)"}},
         CcAe,
         {{ToolShown::CutWidth, "50"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Glob.FeedUnitmmpm = static_cast<uint8_t>(c.feedUnitmmpm);
        // A new view for each case, so no result carries over; the typed texts then replace these
        // defaults, such as D 10 in the case for Vc.
        ToolDialogView v = Tool("6", "2");
        for (const auto& [edit, text] : c.typed) v[edit].text = text;
        CalcCutConditions(v, c.changed);
        for (const auto& [edit, text] : c.shown) EXPECT_EQ(v.Text(edit), text) << static_cast<int>(edit);
    }
}

TEST(CutConditions, LabelsShowWhatIsNotAcceptable) {
    Glob.FeedUnitmmpm = 1;
    ToolDialogView v = Tool("6", "2");
    v[ToolShown::MaxSpindleSpeed].text = "10000";
    v[ToolShown::SpindleSpeed].text = "12000";
    v[ToolShown::FeedPerTooth].text = "0.05";
    // The depth is not the input reported as changed, yet its label must be marked: the labels are
    // checked for the other edits too.
    v[ToolShown::CutDepth].text = "-1";
    CalcCutConditions(v, CcN);
    // Too fast for the tool: both labels, yet the values still follow n.
    EXPECT_EQ(v[ToolShown::SpindleSpeedLabel].paint, Paint::Err);
    EXPECT_EQ(v[ToolShown::MaxSpindleSpeedLabel].paint, Paint::Err);
    // Calculated from the excessive 12000 and not from the limit of 10000: pi * 6 * 12000 / 1000 =
    // 226.195, and 12000 * 0.05 * 2 = 1200.
    EXPECT_EQ(v.Text(ToolShown::CuttingSpeed), "226.195");
    EXPECT_EQ(v.Text(ToolShown::FeedRate), "1200");
    // The error colour goes to the labels; the edit itself keeps its normal one.
    EXPECT_EQ(v[ToolShown::SpindleSpeed].paint, Paint::EditText);
    EXPECT_EQ(v[ToolShown::CutDepthLabel].paint, Paint::Err);
    EXPECT_EQ(v[ToolShown::LowerDiameterLabel].paint, Paint::Desc);
    EXPECT_EQ(v[ToolShown::ToolHeightLabel].paint, Paint::Err);  // empty
}

TEST(CutConditions, ADisabledEdgeCountStopsEveryFeedStep) {
    Glob.FeedUnitmmpm = 1;
    for (int changed : {CcN, CcVc, CcFz, CcFn, CcVf}) {
        SCOPED_TRACE(changed);
        ToolDialogView v = Tool("6", "2");
        // The text still reads 2, so it is the disabled state that stops the steps, not a missing
        // number.
        v[ToolShown::EdgeCount].enabled = false;
        v[ToolShown::SpindleSpeed].text = "1000";
        // Does not fit n: 1000 at D 6 would give 18.85. A step that ran from n or from Vc would
        // therefore change a text.
        v[ToolShown::CuttingSpeed].text = "50";
        v[ToolShown::FeedPerTooth].text = "0.1";
        v[ToolShown::FeedPerRev].text = "0.2";
        v[ToolShown::FeedRate].text = "200";
        // A copy, because the calculation changes the view in place.
        const ToolDialogView before = v;
        CalcCutConditions(v, changed);
        for (ToolShown e : {ToolShown::SpindleSpeed, ToolShown::CuttingSpeed, ToolShown::FeedPerTooth,
                            ToolShown::FeedPerRev, ToolShown::FeedRate})
            EXPECT_EQ(v.Text(e), before.Text(e)) << static_cast<int>(e);
    }
}

TEST(CutConditions, ChangingTheDiameterChainsThroughTheEdits) {
    Glob.FeedUnitmmpm = 1;
    ToolDialogView v = Tool("10", "2");
    v[ToolShown::SpindleSpeed].text = "10000";
    // This value and the two 9s below are stale on purpose, so the expected results can only come
    // from the recalculation.
    v[ToolShown::CuttingSpeed].text = "1";
    v[ToolShown::FeedPerTooth].text = "0.05";
    v[ToolShown::FeedPerRev].text = "9";
    v[ToolShown::FeedRate].text = "9";
    RecalcCutConditions(v);
    // Vc from n, n back from the rounded Vc, then Fn and Vf from Fz.
    EXPECT_EQ(v.Text(ToolShown::CuttingSpeed), "314.159");
    // Going back from the rounded 314.159 gives about 9999.99, which shows as 10000 again, so the
    // round trip does not shift the speed.
    EXPECT_EQ(v.Text(ToolShown::SpindleSpeed), "10000");
    EXPECT_EQ(v.Text(ToolShown::FeedPerRev), "0.1");
    EXPECT_EQ(v.Text(ToolShown::FeedRate), "1000");
    // Fz is the input of the feed steps and stays as typed: 0.05 * 2 edges gives Fn 0.1, and times
    // 10000 gives Vf 1000.
    EXPECT_EQ(v.Text(ToolShown::FeedPerTooth), "0.05");
}

}  // namespace
}  // namespace tolvex
