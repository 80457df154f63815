#include "cam/ToolLayers.h"

#include <gtest/gtest.h>

#include "cam/CamStartSeam.h"
#include "cam/JobSetValues.h"
#include "config/Glob.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

void FreshSysLog() {
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
}

int PassesInUse(const TRTool& t) {
    int n = 0;
    for (int p = 1; p <= ToolPassCount; ++p) n += PassInUse(t.Passes[static_cast<size_t>(p)]) ? 1 : 0;
    return n;
}

// A fresh layer has a tool of its own size and exactly one pass, 0.2 deep;
// the generator stops at the first empty pass, so the other 254 must be.
TEST(ToolLayers, InitToolGivesEveryLayerOnePassAndItsOwnDiameter) {
    FreshSysLog();
    Glob.RTool[5].Passes[7].Hloubka = 3;  // a pass left over from a loaded set
    InitTool();
    const TRTool& t5 = Glob.RTool[5];
    EXPECT_DOUBLE_EQ(static_cast<double>(t5.SpodniPrumer), 1.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(Glob.RTool[1].SpodniPrumer), 0.2);
    EXPECT_DOUBLE_EQ(static_cast<double>(Glob.RTool[64].SpodniPrumer), 12.8);
    EXPECT_EQ(PassesInUse(t5), 1);
    const RToolPass& first = t5.Passes[1];
    EXPECT_DOUBLE_EQ(static_cast<double>(first.Hloubka), 0.2);
    EXPECT_EQ(first.Zapich, 1);
    EXPECT_EQ(first.Posuv, 5);
    EXPECT_EQ(first.Otacky, 10000);
    for (int p = 2; p <= ToolPassCount; ++p) {
        const RToolPass& pass = t5.Passes[static_cast<size_t>(p)];
        ASSERT_FALSE(PassInUse(pass)) << p;
        ASSERT_EQ(pass.Hloubka, -1) << p;
        ASSERT_EQ(pass.Posuv, 5) << p;
    }
    EXPECT_EQ(t5.JmNastroje, "???");
    EXPECT_EQ(t5.MatNastroje, "Slinutý karbid");
    EXPECT_EQ(t5.Obrob, 1);
    EXPECT_EQ(t5.OfukCount, 1);
    EXPECT_EQ(t5.PocetBritu, 1);
    EXPECT_EQ(t5.Material.N, 8000);
    EXPECT_EQ(t5.Material.ApPercent, 1);
    for (const RToolPlunge& p : t5.Material.Plunges) {
        EXPECT_EQ(p.FeedPercent, 1);
        EXPECT_EQ(p.FeedPct, 20);
        EXPECT_EQ(p.SpiralRad, 30);
        EXPECT_EQ(p.TangAngle, 45);
    }
    EXPECT_TRUE(test::Logged("Sys:Init tools"));
}

TEST(ToolLayers, APassIsInUseAboveMinusOneMillionth) {
    const struct {
        long double depth;
        bool inUse;
    } cases[] = {{-5e-7L, true}, {-1e-6L, false}, {0, true}, {-1, false}, {-2e-6L, false}};
    for (const auto& c : cases) EXPECT_EQ(PassInUse({c.depth, 1, 5, 10000}), c.inUse) << static_cast<double>(c.depth);
}

// The defaults are the layers' only: what the files alone carry and the
// job's set values stay as they were.
TEST(ToolLayers, InitToolLeavesTheSetValuesAndWhatOnlyTheFilesCarry) {
    SetValues.Rychloposuv = 40;
    SetValues.PrejezdNadMat = 3;
    SetValues.VyskaZapichRez = 0.5L;
    SetValues.Poznamka = "sada";
    Glob.RTool[9].LaserTime2 = 1.5L;
    Glob.RTool[9].ChlazPrejezd = 1;
    Glob.RTool[9].ToolTypeIndex = 4;
    Glob.RTool[9].Material.MatName = "Hliník";
    Glob.RTool[9].Material.Plunges[2].RampPercent = 1;
    Glob.RTool[9].Material.Plunges[2].SpiralDownStep = 1;
    Glob.RTool[9].Poznamka = "stará poznámka";
    InitTool();
    const TRTool& t = Glob.RTool[9];
    EXPECT_EQ(t.LaserTime2, 1.5L);
    EXPECT_EQ(t.ChlazPrejezd, 1);
    EXPECT_EQ(t.ToolTypeIndex, 4);
    EXPECT_EQ(t.Material.MatName, "Hliník");
    EXPECT_EQ(t.Material.Plunges[2].RampPercent, 1);
    EXPECT_EQ(t.Material.Plunges[2].SpiralDownStep, 1);
    EXPECT_EQ(t.Poznamka, "");
    EXPECT_EQ(SetValues.Rychloposuv, 40);
    EXPECT_EQ(SetValues.PrejezdNadMat, 3);
    EXPECT_EQ(SetValues.VyskaZapichRez, 0.5L);
    EXPECT_EQ(SetValues.Poznamka, "sada");
}

// The start-up reaches the layers' defaults through its seam, also when no
// one installed the CAM area's start-up services.
TEST(ToolLayers, TheStartUpSeamRunsTheRealDefaults) {
    FreshSysLog();
    InstallCamStartServices({});
    CamStartServices().InitTool();
    EXPECT_EQ(Glob.RTool[3].JmNastroje, "???");
    EXPECT_FALSE(test::Logged("Dbg:InitTool not available (stand-in)"));
}

}  // namespace
}  // namespace tolvex
