#include "cam/CamFileSections.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Log.h"
#include "cam/CamOps.h"

namespace tolvex {
namespace {

TEST(CamFileSections, TheStandInClearsTheTableAndWritesNoSection) {
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    int marker = 0;
    TOpList.Count = 3;
    AddOpParent(reinterpret_cast<EntityRecord*>(&marker), 1);
    CamSections().InitOps();
    EXPECT_EQ(TOpList.Count, 0);
    EXPECT_TRUE(TOpList.Ops[1].Parents.empty());
    bool logged = false;
    for (const auto& line : Log.SysRing().lines) logged = logged || line.find("Sys:Init CamOps") != std::string::npos;
    EXPECT_TRUE(logged);
    std::string out;
    EXPECT_TRUE(CamSections().SaveMillSet(out) && CamSections().SaveCamOps(out) && CamSections().SaveToolOuts(out));
    EXPECT_TRUE(out.empty());
}

TEST(CamFileSections, AnInstalledSectionsObjectIsUsedUntilRemoved) {
    struct Counting final : CamFileSections {
        int inits = 0;
        void InitOps() override { ++inits; }
    } counting;
    InstallCamSections(&counting);
    CamSections().InitOps();
    InstallCamSections(nullptr);
    CamSections().InitOps();
    EXPECT_EQ(counting.inits, 1);
}

// The CAM area's own object empties the table as the operations' InitOps
// does (depth not set) and keeps the stand-in's writers.
TEST(CamFileSections, TheCamAreasObjectRunsTheRealInitOps) {
    TOpList.Count = 2;
    TOpList.Ops[0].OpDepth = 3;
    InstallCamSections(&TheCamSections());
    CamSections().InitOps();
    std::string out;
    EXPECT_TRUE(CamSections().SaveCamOps(out));
    InstallCamSections(nullptr);
    EXPECT_EQ(TOpList.Count, 0);
    EXPECT_EQ(TOpList.Ops[0].OpDepth, -1);
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace tolvex
