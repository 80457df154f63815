#include "cam/ToolsSection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "cam/JobSetValues.h"
#include "cam/ToolLayers.h"
#include "cam/ToolTypes.h"
#include "config/Glob.h"
#include "platform/FileOps.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    SplitLines(text, lines);
    return lines;
}

std::string Written() {
    std::string out;
    WriteToolsSection(out);
    return out;
}

bool HasLine(const std::string& text, const std::string& line) {
    return text.find("\r\n" + line + "\r\n") != std::string::npos;
}

int PassesInUse(const TRTool& t) {
    int n = 0;
    for (int p = 1; p <= ToolPassCount; ++p) n += PassInUse(t.Passes[static_cast<size_t>(p)]);
    return n;
}

class ToolsSectionTest : public testing::Test {
protected:
    void SetUp() override {
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(500);
        InitTool();
        Glob.AxisMaxSpeedIp1 = {100, 100, 50, 20};
    }
    static TRTool& T(int n) { return Glob.RTool[static_cast<size_t>(n)]; }
};

// A fresh program's layer 1: the tool line, its one pass and its angle.
TEST_F(ToolsSectionTest, FreshLayerOneWritesItsDefaults) {
    const std::string out = Written();
    EXPECT_EQ(out.rfind("TOOLS\r\n  PACKED\r\n  VelUnit=mm/s\r\n", 0), 0u);
    EXPECT_TRUE(HasLine(out, "  T1=???,Slinutý karbid,0.2,0.0,45.0,3.0,1.0,,2.0,0.0,0.0,0.0,1,0,0,0,0,1,0,0.0,0.0,0,0,0,0,1"));
    EXPECT_TRUE(HasLine(out, "    T1Pruchod1=0.2,1.0,5.0,10000.0"));
    EXPECT_TRUE(HasLine(out, "    T1Angle=0.0"));
    EXPECT_EQ(out.find("T1Pruchod2="), std::string::npos);
    EXPECT_TRUE(HasLine(out, "    T64Angle=0.0"));
    EXPECT_EQ(out.substr(out.size() - 10), "ENDTOOLS\r\n");
}

// Every field of the packed form, the passes and the set values come back
// as written, over layers that held other values.
TEST_F(ToolsSectionTest, WrittenLayersAndSetValuesReadBack) {
    Glob.FeedUnitmmpm = 1;
    SetValues = {55.5L, 3, 1.5L, 20, "střed", "100x50", 4, "dub", "poznámka"};
    TRTool& t = T(7);
    t.JmNastroje = "a,b";
    t.MatNastroje = "HSS";
    t.SpodniPrumer = 6;
    t.Radius = 0.5L;
    t.UhelSpicky = 90;
    t.HorniPrumer = 6.25L;
    t.DelkaBritu = 12;
    t.Poznamka = "dvě\r\nřádky";
    t.VretTime = 3;
    t.LaserTime = 0.25L;
    t.ChlazTime = 1;
    t.OfukTime = 2;
    t.OfukCount = 5;
    t.Chlaz = 3;
    t.UseLaser = t.UseOfuk = t.ChlazPrejezd = t.UzavreneBezVyjezdu = 1;
    t.VyjezdZapichem = 1;
    t.Obrob = 0;
    t.HloubkaRychloposuvem = 0.5L;
    t.LaserTime2 = 4;
    t.CisloNastroje = 12;
    t.SpareValue = 9;
    t.ToolTypeIndex = 8;
    t.PocetBritu = 4;
    t.Angle = -30;
    t.Passes[1] = {1, -1, 10, 12000};
    t.Passes[2] = {2.5L, 0.5L, 8, 15000};
    t.Passes[255] = {9, 1, 1, 1};
    const std::string out = Written();

    const TRTool written = t;
    InitTool();
    T(7).JmNastroje = "x";
    SetValues = {};
    Glob.FeedUnitmmpm = 0;
    ReadToolsSection(LinesOf(out));

    EXPECT_EQ(Glob.FeedUnitmmpm, 1);
    EXPECT_EQ(SetValues.Rychloposuv, 55.5L);
    EXPECT_EQ(SetValues.PrejezdNadMat, 3);
    EXPECT_EQ(SetValues.VyskaZapichRez, 1.5L);
    EXPECT_EQ(SetValues.PrejezdNadUpin, 20);
    EXPECT_EQ(SetValues.PocatekXY, "střed");
    EXPECT_EQ(SetValues.RozmerPolot, "100x50");
    EXPECT_EQ(SetValues.MatIndex, 0);  // written, never read back
    EXPECT_EQ(SetValues.MatPolot, "dub");
    EXPECT_EQ(SetValues.Poznamka, "poznámka");
    const TRTool& r = T(7);
    EXPECT_EQ(r.JmNastroje, "a.b");
    EXPECT_EQ(r.MatNastroje, "HSS");
    EXPECT_EQ(r.Poznamka, "dvě  řádky");  // one line in the file
    for (auto field : {&TRTool::SpodniPrumer, &TRTool::Radius, &TRTool::UhelSpicky, &TRTool::HorniPrumer,
                       &TRTool::DelkaBritu, &TRTool::VretTime, &TRTool::LaserTime, &TRTool::ChlazTime,
                       &TRTool::OfukTime, &TRTool::HloubkaRychloposuvem, &TRTool::LaserTime2, &TRTool::Angle})
        EXPECT_EQ(r.*field, written.*field);
    for (auto field : {&TRTool::OfukCount, &TRTool::CisloNastroje, &TRTool::SpareValue, &TRTool::ToolTypeIndex,
                       &TRTool::PocetBritu})
        EXPECT_EQ(r.*field, written.*field);
    for (auto field : {&TRTool::Chlaz, &TRTool::UseLaser, &TRTool::UseOfuk, &TRTool::ChlazPrejezd,
                       &TRTool::UzavreneBezVyjezdu, &TRTool::VyjezdZapichem, &TRTool::Obrob})
        EXPECT_EQ(r.*field, written.*field);
    ASSERT_EQ(PassesInUse(r), 3);
    for (int p : {1, 2, 255}) {
        const RToolPass& a = r.Passes[static_cast<size_t>(p)];
        const RToolPass& b = written.Passes[static_cast<size_t>(p)];
        EXPECT_EQ(a.Hloubka, b.Hloubka);
        EXPECT_EQ(a.Posuv, b.Posuv);
        EXPECT_EQ(a.Otacky, b.Otacky);
    }
    EXPECT_EQ(r.Passes[1].Zapich, -1);  // not given: the reset's value stays
    EXPECT_EQ(r.Passes[2].Zapich, 0.5L);
    EXPECT_EQ(T(1).JmNastroje, "???");
    EXPECT_EQ(PassesInUse(T(1)), 1);
}

// Texts of 255 characters, with commas and two-byte letters, make a line far
// beyond 255 characters; it is written whole and its last fields read back.
TEST_F(ToolsSectionTest, LongTextsKeepTheFieldsAfterThem) {
    std::string name;
    for (int i = 0; i < 300; ++i) name += i % 3 == 0 ? "," : "ž";
    T(2).JmNastroje = name;
    T(2).MatNastroje = name;
    T(2).Poznamka = name;
    T(2).PocetBritu = 6;
    T(2).CisloNastroje = 33;
    const std::string out = Written();
    T(2).PocetBritu = 1;
    ReadToolsSection(LinesOf(out));
    std::string expected;
    for (int i = 0; i < 255; ++i) expected += i % 3 == 0 ? "." : "ž";
    EXPECT_EQ(T(2).JmNastroje, expected);
    EXPECT_EQ(T(2).Poznamka, expected);
    EXPECT_EQ(T(2).PocetBritu, 6);
    EXPECT_EQ(T(2).CisloNastroje, 33);
}

// Lines of older or other programs' files.
TEST_F(ToolsSectionTest, ReadingRulesOfTheSection) {
    for (int n : {2, 3}) {
        T(n).PocetBritu = 7;
        T(n).ToolTypeIndex = 2;
    }
    SetValues.Rychloposuv = 40;
    Glob.FeedUnitmmpm = 1;
    ReadToolsSection({
        "SETUP", "ENDSETUP", "TOOLS", "  PACKED", "  VelUnit=mm/s", "  Rychloposuv=500", "  PrejezdNadMat=-3",
        "  MatIndex=9",
        // Short form: everything after the 19th comma is the depth at rapid feed, any sign.
        "  T2=n2,m,1,0,45,3,1,,2,0,0,0,1,0,0,0,0,1,0,-1.5",
        // Once a short line was met, a full line is read short too: its 20th
        // field onwards does not parse, fields 21..26 keep their values.
        "  T3=n3,m,1,0,45,3,1,,2,0,0,0,1,0,0,0,0,1,0,0.0,0.0,0,5,0,0,9",
        "  T4=n4,m,1,0,45,3,1,,2,0,0,0,1,0,0,0,0,2,0", "    T4Pruchod1=2,1,5,10000",
        "  T5=n5,m,1,0,45,3,1,,2,0,0,0,1,0,0,0,0,3,0,3", "    T5Pruchod1=2,1,5,10000",
        "    T6Pruchod3=1,2", "  T6=a,b,-1", "ENDTOOLS", "  T8=after,the,end"});
    EXPECT_EQ(Glob.FeedUnitmmpm, 1);        // "mm/s" leaves the unit as it was
    EXPECT_EQ(SetValues.Rychloposuv, 100);  // 500 is beyond the fastest axis
    EXPECT_EQ(SetValues.PrejezdNadMat, 0);  // negative: refused
    EXPECT_EQ(T(2).JmNastroje, "n2");
    EXPECT_EQ(T(2).HloubkaRychloposuvem, -1.5L);
    EXPECT_EQ(T(2).PocetBritu, 7);
    EXPECT_EQ(T(3).JmNastroje, "n3");
    EXPECT_EQ(T(3).HloubkaRychloposuvem, 0);
    EXPECT_EQ(T(3).CisloNastroje, 0);
    EXPECT_EQ(T(3).PocetBritu, 7);
    EXPECT_EQ(T(3).ToolTypeIndex, 2);
    EXPECT_EQ(T(4).Obrob, 2);                 // pass by pass with a stop before the last
    EXPECT_EQ(T(5).Obrob, 1);                 // 3 is no order: refused
    EXPECT_EQ(T(5).HloubkaRychloposuvem, 0);  // 3 is not above the first pass at 2
    EXPECT_EQ(PassesInUse(T(3)), 0);          // no pass lines: no pass in use
    EXPECT_EQ(PassesInUse(T(4)), 1);
    EXPECT_EQ(T(6).Passes[3].Hloubka, 1);  // a pass line cut short keeps what it gave
    EXPECT_EQ(T(6).Passes[3].Zapich, -1);
    EXPECT_EQ(T(6).Passes[3].Posuv, 0.999L);
    EXPECT_EQ(T(6).JmNastroje, "a");  // the fields up to the missing comma
    EXPECT_EQ(T(6).SpodniPrumer, 1.2L);
    EXPECT_EQ(T(8).JmNastroje, "???");

    Glob.YdfNoRapids = 1;
    ReadToolsSection({"TOOLS", "  Rychloposuv=60", "ENDTOOLS"});
    EXPECT_EQ(SetValues.Rychloposuv, 100);
}

TEST_F(ToolsSectionTest, KeyPerLineFormOfOlderFiles) {
    ReadToolsSection({"TOOLS", "  VelUnit=mm/min", "  T1JmNastroje=válcová", "  T1Radius=-0.5",
                      "  T1SpodniPrumer=-2", "  T1UseLaser=true", "  T1UseOfuk=1", "  T1ChlazPrejezd=TRUE",
                      "  T1VyjezdZapichem=True", "  T1Chlaz=4", "  T1Obrob=0", "  T1OfukCount=2,6",
                      "  T1HloubkaRychloposuvem=-1", "  T1Pruchod2Hloubka=3", "  T1Pruchod2Posuv=7",
                      "  T1Angle=45", "ENDTOOLS"});
    EXPECT_EQ(Glob.FeedUnitmmpm, 1);
    EXPECT_EQ(T(1).JmNastroje, "válcová");
    EXPECT_EQ(T(1).Radius, -0.5L);
    EXPECT_EQ(T(1).SpodniPrumer, 0.2L);
    EXPECT_EQ(T(1).UseLaser, 1);
    EXPECT_EQ(T(1).UseOfuk, 0);  // only "TRUE" is on
    EXPECT_EQ(T(1).ChlazPrejezd, 1);
    EXPECT_EQ(T(1).VyjezdZapichem, 1);
    EXPECT_EQ(T(1).Chlaz, 0);
    EXPECT_EQ(T(1).Obrob, 0);
    EXPECT_EQ(T(1).OfukCount, 3);  // 2.6 rounded
    EXPECT_EQ(T(1).HloubkaRychloposuvem, -1);
    EXPECT_EQ(T(1).Passes[2].Hloubka, 3);
    EXPECT_EQ(T(1).Passes[2].Posuv, 7);
    EXPECT_EQ(T(1).Angle, 0);  // the angle's key belongs to the packed form
    EXPECT_FALSE(PassInUse(T(1).Passes[1]));
}

// A tool type the catalogue does not have is refused with a log line.
TEST_F(ToolsSectionTest, ToolTypeBeyondTheCatalogueIsRefused) {
    ToolTypes.clear();
    InitToolType();
    const std::string prefix = "  T1=a,b,1,0,45,3,1,,2,0,0,0,1,0,0,0,0,1,0,0,0,0,0,0,";
    ReadToolsSection({"TOOLS", "  PACKED", prefix + "8,1", "ENDTOOLS"});
    EXPECT_EQ(T(1).ToolTypeIndex, 8);
    ReadToolsSection({"TOOLS", "  PACKED", prefix + "9,1", "ENDTOOLS"});
    EXPECT_EQ(T(1).ToolTypeIndex, 8);
    EXPECT_TRUE(test::Logged("Err:Tool type 9 of T1 beyond the catalogue, ignored"));
}

}  // namespace
}  // namespace tolvex
