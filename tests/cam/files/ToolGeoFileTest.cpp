/*
 * Round-trips one layer's tool through a key=value text file into a second layer, then feeds the
 * loader hand-written text to pin down what it accepts. Both tests work on the global table
 * Glob.RTool, so each calls InitTool before touching a layer.
 */
#include "cam/files/ToolGeoFile.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Log.h"
#include "cam/ToolLayers.h"
#include "config/Glob.h"
#include "platform/Folders.h"
#include "support/LogLines.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

TEST(ToolGeoFile, GeometryWritesAndReadsBackIntoAnotherLayer) {
    test::TempProgDir dir;
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    InitTool();
    TRTool& t = Glob.RTool[4];
    t.JmNastroje = "V-fréza, 60°";
    t.MatNastroje = "SK";
    t.SpodniPrumer = 0.1L;
    t.Radius = -0.05L;
    t.UhelSpicky = 60;
    t.HorniPrumer = 3.175L;
    // Small enough that general formatting could give 1e-06; the file must hold plain decimals.
    t.DelkaBritu = 0.000001L;
    t.CisloNastroje = 17;
    CreateFolder(dir.File("TOOL"));
    const std::string file = dir.File("TOOL/v60.geo");
    ASSERT_TRUE(SaveToolGeo(file, 4));
    // Compared as a whole, so key order, CRLF line ends and number format are all fixed here.
    EXPECT_EQ(dir.Read("TOOL/v60.geo"),
              "JmNastroje=V-fréza, 60°\r\nMatNastroje=SK\r\nSpodniPrumer=0.1\r\nRadius=-0.05\r\nUhelSpicky=60\r\n"
              "HorniPrumer=3.175\r\nDelkaBritu=0.000001\r\nCisloNastroje=17\r\n");
    // The path differs in case from the saved one and must still find it; the log line checked
    // below carries the saved spelling.
    ASSERT_TRUE(LoadToolGeo(dir.File("tool/V60.GEO"), 9));
    const TRTool& r = Glob.RTool[9];
    EXPECT_EQ(r.JmNastroje, t.JmNastroje);
    // Exact equality: the decimal text must parse back to the same long double.
    EXPECT_EQ(r.Radius, t.Radius);
    EXPECT_EQ(r.HorniPrumer, t.HorniPrumer);
    EXPECT_EQ(r.DelkaBritu, t.DelkaBritu);
    EXPECT_EQ(r.CisloNastroje, 17);
    EXPECT_EQ(r.Passes[1].Hloubka, 0.2L);  // the layer's passes are no part of the tool
    EXPECT_TRUE(test::Logged("Sys:ToolGeo Save=" + file));
    EXPECT_TRUE(test::Logged("Sys:ToolGeo Load=" + file));
}

TEST(ToolGeoFile, ReadingRulesAndAMissingFile) {
    test::TempProgDir dir;
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    InitTool();
    dir.Write("TOOL/a.geo", "JmNastroje= mezera\nSpodniPrumer=-3\nUhelSpicky=30,5\n Radius=1\nCisloNastroje=2.5\n"
                            "Neznamy=1\n");
    // Succeeds despite the refused value and unknown keys, and with bare LF line ends.
    ASSERT_TRUE(LoadToolGeo(dir.File("TOOL/a.geo"), 1));
    const TRTool& r = Glob.RTool[1];
    EXPECT_EQ(r.JmNastroje, " mezera");
    EXPECT_EQ(r.SpodniPrumer, 0.2L);  // negative: refused
    EXPECT_EQ(r.UhelSpicky, 30.5L);
    EXPECT_EQ(r.Radius, 0);           // " Radius" is no key
    EXPECT_EQ(r.CisloNastroje, 2);    // 2.5 rounded half to even
    EXPECT_FALSE(LoadToolGeo(dir.File("TOOL/b.geo"), 1));
    EXPECT_TRUE(test::Logged("Err:ToolGeo file=" + dir.File("TOOL/b.geo") + " not exist"));
    // This file exists, so the layer number alone makes the load fail.
    EXPECT_FALSE(LoadToolGeo(dir.File("TOOL/a.geo"), 65));
}

}  // namespace
}  // namespace tolvex
