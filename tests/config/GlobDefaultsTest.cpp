/*
 * Checks the record the start-up initialisers leave behind, before a configuration file is read
 * into it. Each test begins with a reset record whose program folder is a temporary one. Values
 * with a key are looked up in the machine sections and compared as the text the writer gives them;
 * the others are read straight from the shared Glob record.
 */
#include "config/GlobDefaults.h"

#include <gtest/gtest.h>

#include "config/ConfigKeys.h"
#include "config/Glob.h"
#include "config/DefaultRecord.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

class GlobDefaults : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetToDefaults(dir.Path());
    }
    test::TempProgDir dir;
};

// ImedPlcLogSave is expected as 0 because the reset switches the log policies off again after the
// initialisers have run, so this row does not show the default a real start gets.
TEST_F(GlobDefaults, KeysHoldTheirDefaults) {
    struct Expect {
        const char* key;
        const char* text;
    };
    // Spot checks from each initialiser and each value form.
    const Expect expected[] = {
        {"CFGNOTE", "poznámka k nastavení"}, {"CountFullCycles", "TRUE"}, {"FeedUnitmmpm", "FALSE"},
        {"MaxComLogCount", "100000"}, {"ImedPlcLogSave", "0"},      {"GLOSout", "0.01"},        {"MinScreenSizeX", "800"},
        {"MainPanelRefPt", "TRUE"},         {"MainPanelInputLed", "FALSE"}, {"InputLedCfgWidth", "100"},
        {"ComPort", "COM1"},                {"Baud", "115200"},         {"IpAdr", "0"},
        {"Ip2Adr", "N"},                    {"IndepZHgtAdr", "N"},      {"PackLen", "0"},
        {"ErrorMaxAtempts", "3"},           {"VelMaxChange", "5"},      {"IntTimerBtn", "50"},
        {"VmonPort", "COM2"},               {"VmonBaud", "115200"},     {"PmonBaud", "19200"},
        {"PmonTolA", "0.1"},                {"PmonResolutionX", "0.005"},
    };
    for (const auto& e : expected) {
        // Without this flag a key absent from the sections would compare nothing and pass.
        bool found = false;
        for (const CfgSection& s : MachineSections())
            for (const CfgKey& k : s.keys)
                if (k.key == e.key) {
                    EXPECT_EQ(FormatKeyValue(k), e.text) << e.key;
                    found = true;
                }
        EXPECT_TRUE(found) << e.key;
    }
    EXPECT_EQ(Glob.ComTransport, 1);
}

TEST_F(GlobDefaults, SetupValuesLayersAndUnkeyedFields) {
    EXPECT_EQ(Glob.GuiStyle, "dezazaverazir");
    EXPECT_EQ(Glob.OutLimColor, 0x4A4A37);
    EXPECT_EQ(Glob.GridDist, 10);
    EXPECT_EQ(Glob.GLRapidFeedAlpha, 8);
    EXPECT_EQ(Glob.GLNoPathTreshold, 1000000);
    // The data folders stay empty although the reset was given a program folder.
    EXPECT_EQ(Glob.DataDir2D, "");
    EXPECT_EQ(Glob.DataDir3D, "");
    EXPECT_EQ(Glob.DataDirWork, "");
    EXPECT_EQ(Glob.UseRefBodSetJog, 1);
    EXPECT_EQ(Glob.UseRefBodSetSens, 0);

    // Layers are addressed from 1, so 64 and 65 are the entries on either side of the change from
    // T names to Mat.
    EXPECT_EQ(Glob.Layer[1].Name, "T1");
    EXPECT_EQ(Glob.Layer[1].Color, 0x0000FF);
    EXPECT_EQ(Glob.Layer[16].Color, 0xC0C0C0);
    EXPECT_EQ(Glob.Layer[64].Run, 1);
    EXPECT_EQ(Glob.Layer[65].Name, "Mat");
    EXPECT_EQ(Glob.Layer[66].Color, 0x0080FF);
    EXPECT_EQ(Glob.Layer[68].Show, 0);

    EXPECT_EQ(Glob.ControllerId, "00000000");
    EXPECT_EQ(Glob.UnitID, "00000000");
    EXPECT_EQ(Glob.MaxSpeedValueIp3, 500000);
    EXPECT_EQ(Glob.Ykc33[2].Byte4, 3);
}

}  // namespace
}  // namespace tolvex
