#include "plc/PlcToolData.h"

#include <gtest/gtest.h>

#include <string>

#include "cam/JobSetValues.h"
#include "cam/ToolLayers.h"
#include "config/Glob.h"
#include "config/records/StaticCorrections.h"
#include "config/records/PlcRecord.h"
#include "plc/PlcVariables.h"
#include "tools/SpindleTool.h"
#include "job/program/LoadedJob.h"
#include "machine/ToolChangeRun.h"

namespace tolvex {
namespace {

// The program's tool data as the PLC's variables reach them: the tool table
// is the tool layers, the rapid speed the job's set values, the tools and
// the magazine those of Glob.
class PlcToolDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallPlcToolData(&TheProgramPlcToolData());
        InitTool();
    }
    void TearDown() override { InstallPlcToolData(nullptr); }

    static std::string Get(const std::string& text) {
        std::string value, name;
        EXPECT_TRUE(GetPlcVariable(text, value, name)) << text << ": " << RPlc.ErrorText;
        return value;
    }
    static void Set(const std::string& target, const std::string& source) {
        std::string name;
        EXPECT_TRUE(SetPlcVariable(target, source, name)) << target << ": " << RPlc.ErrorText;
    }
};

TEST_F(PlcToolDataTest, TheCurrentToolsValuesComeFromItsLayer) {
    SpindleTool.AktTool = 5;
    Glob.RTool[5].JmNastroje = "FREZA 1";
    Glob.RTool[5].HorniPrumer = 6;
    Glob.RTool[5].DelkaBritu = 12;
    Glob.RTool[5].UhelSpicky = 90;
    const struct {
        const char* variable;
        const char* value;
    } cases[] = {
        {"TOOL.NAME", "FREZA 1"},      {"TOOL.DIALOW", "1.0"},   {"TOOL.DIAHIGH", "6.0"},
        {"TOOL.EDGELENGTH", "12.0"}, {"TOOL.EDGEANGLE", "90.0"}, {"TOOL.AKTNUM", "5"},
    };
    for (const auto& c : cases) EXPECT_EQ(Get(c.variable), c.value) << c.variable;
    // A manual tool reads the layer of its number without the sign.
    SpindleTool.AktTool = -5;
    EXPECT_EQ(Get("TOOL.DIALOW"), "1.0");
    SpindleTool.AktTool = 0;
    EXPECT_EQ(Get("TOOL.DIALOW"), "0.0");
}

TEST_F(PlcToolDataTest, WritesGoIntoTheLayerAndTheSetValues) {
    SpindleTool.AktTool = 7;
    Set("TOOL.NAME", "VRTAK 3");
    Set("TOOL.DIALOW", "3");
    Set("TOOL.EDGEANGLE", "118");
    Set("VRAPID", "40");
    EXPECT_EQ(Glob.RTool[7].JmNastroje, "VRTAK 3");
    EXPECT_EQ(Glob.RTool[7].SpodniPrumer, 3);
    EXPECT_EQ(Glob.RTool[7].UhelSpicky, 118);
    EXPECT_EQ(Glob.RTool[7].HorniPrumer, 3);  // not a writable variable: kept
    EXPECT_EQ(Glob.RTool[6].JmNastroje, "???");
    EXPECT_EQ(SetValues.Rychloposuv, 40);
    EXPECT_EQ(Get("VRAPID"), "40.0");
}

// A new current tool brings its static length correction with it.
TEST_F(PlcToolDataTest, ANewCurrentToolTakesItsLengthCorrection) {
    StaticCorrections[4].Length = 2.5L;
    StaticCorrections[4].Second = 0.25L;
    Set("TOOL.AKTNUM", "4");
    EXPECT_EQ(SpindleTool.AktTool, 4);
    EXPECT_EQ(SpindleTool.ToolLengthCorr, 2.75L);
    Set("TOOL.LASTNUM", "9");
    EXPECT_EQ(SpindleTool.LastTool, 9);
    Set("TOOL.TREFNUM", "2");
    EXPECT_EQ(SpindleTool.RefTool, 2);
}

// The magazine's places and its current place are the configuration's and
// the magazine record's.
TEST_F(PlcToolDataTest, MagazineStepsCountTheConfiguredPlaces) {
    Glob.MaxToolPos = 8;
    Glob.RVymenaNastroje.ToolsInMag[2] = 5;
    SpindleTool.AktTool = 5;
    Set("TOOL.LASTPOS", "6");
    EXPECT_EQ(ToolChangeRun.ToolLastPos, 6);
    EXPECT_EQ(MagazineStepsToTool(), 4);  // 2 + 8 − 6
    Glob.MaxToolPos = 1;  // the tool's place is beyond the magazine's places
    EXPECT_EQ(Get("TOOL.AKTPOS"), "0");
}

TEST_F(PlcToolDataTest, SpindleLimitsAndRangesAreTheProgramsOwn) {
    Set("SPIN1.MINRPM", "1000");
    Set("SPIN1.MAXRPM", "24000");
    EXPECT_EQ(Glob.RVreteno[0].MinOtacky, 1000);
    EXPECT_EQ(Glob.RVreteno[0].MaxOtacky, 24000);
    LoadedJob.ExtentsMcsMin = {1, 2, -3, 0};
    LoadedJob.ExtentsWcsMax = {10, 20, 0, 0};
    EXPECT_EQ(Get("MCSMIN.Z"), "-3");
    EXPECT_EQ(Get("WCSMAX.Y"), "20");
}

}  // namespace
}  // namespace tolvex
