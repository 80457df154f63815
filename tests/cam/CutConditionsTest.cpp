#include "cam/CutConditions.h"

#include <gtest/gtest.h>

#include "config/Glob.h"

namespace tolvex {
namespace {

// The calculator's edits as a tool of D 6 with two edges shows them.
ToolDialogView Tool(const std::string& d, const std::string& z) {
    ToolDialogView v;
    v["EditToolDSpodni"].text = d;
    v["EditToolR"].text = "0";
    v["EditToolU"].text = "180";
    v["EditToolV"].text = "";
    v["EditToolDHorni"].text = d;
    v["EditToolBrit"].text = "20";
    v["EditToolPocetBritu"].text = z;
    v["EditToolMaxSpindleSpeed"].text = "24000";
    v["LabToolApUnits"].text = "(mm)";
    v["LabToolAeUnits"].text = "(mm)";
    return v;
}

TEST(CutConditions, EachInputRecomputesWhatDependsOnIt) {
    struct Case {
        const char* name;
        int feedUnitmmpm;
        std::map<std::string, std::string> typed;
        int changed;
        std::map<std::string, std::string> shown;
    };
    const Case cases[] = {
        {"n gives Vc and Vf (mm/min)", 1, {{"EditToolN", "10000"}, {"EditToolFz", "0.05"}}, CcN,
         {{"EditToolVC", "188.496"}, {"EditToolVf", "1000"}}},
        {"n gives Vf in mm/s", 0, {{"EditToolN", "10000"}, {"EditToolFz", "0.05"}}, CcN,
         {{"EditToolVC", "188.496"}, {"EditToolVf", "16.667"}}},
        {"Vc gives a whole n, Vf from the exact one", 1,
         {{"EditToolDSpodni", "10"}, {"EditToolN", "1"}, {"EditToolVC", "100"}, {"EditToolFz", "0.1"}}, CcVc,
         {{"EditToolN", "3183"}, {"EditToolVf", "636.62"}}},
        {"Vc without n changes nothing", 1, {{"EditToolN", ""}, {"EditToolVC", "100"}, {"EditToolVf", "5"}}, CcVc,
         {{"EditToolN", ""}, {"EditToolVf", "5"}}},
        {"Fz gives Fn and Vf", 1, {{"EditToolN", "1000"}, {"EditToolFz", "0.25"}}, CcFz,
         {{"EditToolFn", "0.5"}, {"EditToolVf", "500"}}},
        {"Fn gives Fz and Vf", 1, {{"EditToolN", "1000"}, {"EditToolFn", "0.5"}}, CcFn,
         {{"EditToolFz", "0.25"}, {"EditToolVf", "500"}}},
        {"Vf typed in mm/s", 0, {{"EditToolN", "1000"}, {"EditToolVf", "10"}}, CcVf,
         {{"EditToolFn", "0.6"}, {"EditToolFz", "0.3"}}},
        {"Ap within the edge is reformatted", 1, {{"EditToolAp", "2.50000"}}, CcAp, {{"EditToolAp", "2.5"}}},
        {"Ap beyond the edge stays as typed", 1, {{"EditToolAp", "25.0"}}, CcAp, {{"EditToolAp", "25.0"}}},
        {"Ae in per cent of D", 1, {{"EditToolAe", "50.00"}, {"LabToolAeUnits", "(%)"}}, CcAe, {{"EditToolAe", "50"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Glob.FeedUnitmmpm = static_cast<uint8_t>(c.feedUnitmmpm);
        ToolDialogView v = Tool("6", "2");
        for (const auto& [edit, text] : c.typed) v[edit].text = text;
        CalcCutConditions(v, c.changed);
        for (const auto& [edit, text] : c.shown) EXPECT_EQ(v.Text(edit), text) << edit;
    }
}

TEST(CutConditions, LabelsShowWhatIsNotAcceptable) {
    Glob.FeedUnitmmpm = 1;
    ToolDialogView v = Tool("6", "2");
    v["EditToolMaxSpindleSpeed"].text = "10000";
    v["EditToolN"].text = "12000";
    v["EditToolFz"].text = "0.05";
    v["EditToolAp"].text = "-1";
    CalcCutConditions(v, CcN);
    // Too fast for the tool: both labels, yet the values still follow n.
    EXPECT_EQ(v["LabToolN"].paint, Paint::Err);
    EXPECT_EQ(v["LabToolMaxSpindleSpeed"].paint, Paint::Err);
    EXPECT_EQ(v.Text("EditToolVC"), "226.195");
    EXPECT_EQ(v.Text("EditToolVf"), "1200");
    EXPECT_EQ(v["EditToolN"].paint, Paint::EditText);
    EXPECT_EQ(v["LabToolAp"].paint, Paint::Err);
    EXPECT_EQ(v["LabToolDSpodni"].paint, Paint::Desc);
    EXPECT_EQ(v["LabToolV"].paint, Paint::Err);  // empty
}

TEST(CutConditions, ADisabledEdgeCountStopsEveryFeedStep) {
    Glob.FeedUnitmmpm = 1;
    for (int changed : {CcN, CcVc, CcFz, CcFn, CcVf}) {
        SCOPED_TRACE(changed);
        ToolDialogView v = Tool("6", "2");
        v["EditToolPocetBritu"].enabled = false;
        v["EditToolN"].text = "1000";
        v["EditToolVC"].text = "50";
        v["EditToolFz"].text = "0.1";
        v["EditToolFn"].text = "0.2";
        v["EditToolVf"].text = "200";
        const ToolDialogView before = v;
        CalcCutConditions(v, changed);
        for (const char* e : {"EditToolN", "EditToolVC", "EditToolFz", "EditToolFn", "EditToolVf"})
            EXPECT_EQ(v.Text(e), before.controls.at(e).text) << e;
    }
}

TEST(CutConditions, ChangingTheDiameterChainsThroughTheEdits) {
    Glob.FeedUnitmmpm = 1;
    ToolDialogView v = Tool("10", "2");
    v["EditToolN"].text = "10000";
    v["EditToolVC"].text = "1";
    v["EditToolFz"].text = "0.05";
    v["EditToolFn"].text = "9";
    v["EditToolVf"].text = "9";
    RecalcCutConditions(v);
    // Vc from n, n back from the rounded Vc, then Fn and Vf from Fz.
    EXPECT_EQ(v.Text("EditToolVC"), "314.159");
    EXPECT_EQ(v.Text("EditToolN"), "10000");
    EXPECT_EQ(v.Text("EditToolFn"), "0.1");
    EXPECT_EQ(v.Text("EditToolVf"), "1000");
    EXPECT_EQ(v.Text("EditToolFz"), "0.05");
}

}  // namespace
}  // namespace tolvex
