/*
 * Checks the text form of the three per-layer sections TECH, PLUNGES and OUTS, both as written
 * from the layers and as read back into them. The writers append to one string and take their
 * values from the global layers in Glob, which the readers then change in place. Expected results
 * therefore depend on the reset that runs before each test, because a refused or absent field
 * shows up as the reset's value still standing.
 */
#include "cam/files/ToolDataSections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "cam/ToolLayers.h"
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

// The layer number is the index itself, so "T9=" in the text and M(9) are the same layer. The
// reference reaches the live global data that the writers and readers use.
TMaterial& M(int n) { return Glob.RTool[static_cast<size_t>(n)].Material; }

class ToolDataSectionsTest : public testing::Test {
protected:
    // Layers and log outlive a test, so without this, values set by an earlier one would show up
    // in the next.
    void SetUp() override {
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(500);
        InitTool();
    }
};

TEST_F(ToolDataSectionsTest, FreshLayerLines) {
    std::string out;
    WriteTechSection(out);
    WritePlungesSection(out);
    WriteOutsSection(out);
    // Some of these strings span the end of one section and the start of the next, which also pins
    // that nothing stands between them. In PLUNGES the first number is the object class, so a
    // layer's lines run from class 0 to class 4.
    for (const char* line : {"TECH\r\n  T1=1000,8000,0,8000,100.0,0.01,0.01,25.0,10.0,1,1\r\n",
                             "\r\nENDTECH\r\nPLUNGES\r\nobj,typ,Ftim,Fpct,FPB,RA,RL,RPB,SP,SR,SRPB,SDS,SL,TA,TR,TIN,TOU,"
                             "TCN,TRPB\r\n  T1=0,0,1.0,20.0,1,5.0,5.0,0,1.0,5.0,30.0,1,0,0,45.0,5.0,0,0,0,1\r\n",
                             "\r\n  T64=4,0,1.0,20.0,1,5.0,5.0,0,1.0,5.0,30.0,1,0,0,45.0,5.0,0,0,0,1\r\nENDPLUNGES\r\n",
                             "OUTS\r\n  T1=0,0.0,0,0.0,0,0,0,0.0\r\n", "\r\n  T64=0,0.0,0,0.0,0,0,0,0.0\r\nENDOUTS\r\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line;
    EXPECT_EQ(out.find("  T1=5,"), std::string::npos);  // surfaces are not saved
}

TEST_F(ToolDataSectionsTest, WrittenValuesReadBack) {
    TMaterial& m = M(9);
    // Each TECH and OUTS value set here differs from the reset's, so a field the reader missed
    // would fail its comparison.
    m.MAXPWR = 2200;
    m.MaxN = 24000;
    m.Method = 2;
    m.N = 18000;
    m.Vc = 314.5L;
    m.Fz = 0.025L;
    m.Fn = 0.05L;
    m.Ae = 1.5L;
    m.Ap = 3;
    m.Aepercent = 0;
    m.ApPercent = 0;
    RToolPlunge& p = m.Plunges[3];
    p = {3, 2.5L, 40, 0, 7, 12, 1, 0.8L, 55, 15, 0, 1, 1, 30, 2, 1, 1, 1, 0};
    m.LaserUse = 1;
    m.LaserTime = 0.5L;
    m.CoolantType = 3;
    m.CoolantTime = 2;
    m.CoolantRapid = 1;
    m.OfukUse = 1;
    m.OfukCount = 4;
    m.OfukTime = 1.25L;
    // A copy by value, since m refers to the layer that InitTool resets before the reading.
    const TMaterial written = m;
    std::string out;
    WriteTechSection(out);
    WritePlungesSection(out);
    WriteOutsSection(out);
    InitTool();
    // Each reader gets the lines of all three sections and has to pick out its own.
    const std::vector<std::string> lines = LinesOf(out);
    ReadTechSection(lines);
    ReadPlungesSection(lines);
    ReadOutsSection(lines);

    const TMaterial& r = M(9);
    EXPECT_EQ(r.MAXPWR, 2200);
    EXPECT_EQ(r.MaxN, 24000);
    EXPECT_EQ(r.Method, 2);
    EXPECT_EQ(r.N, 18000);
    // Fields are grouped by type because a braced list of member pointers deduces only one type.
    for (auto f : {&TMaterial::Vc, &TMaterial::Fz, &TMaterial::Fn, &TMaterial::Ae, &TMaterial::Ap,
                   &TMaterial::LaserTime, &TMaterial::CoolantTime, &TMaterial::OfukTime})
        EXPECT_EQ(r.*f, written.*f);
    for (auto f : {&TMaterial::Aepercent, &TMaterial::ApPercent, &TMaterial::LaserUse, &TMaterial::CoolantType,
                   &TMaterial::CoolantRapid, &TMaterial::OfukUse})
        EXPECT_EQ(r.*f, written.*f);
    EXPECT_EQ(r.OfukCount, 4);
    const RToolPlunge& q = r.Plunges[3];
    for (auto f : {&RToolPlunge::FeedTime, &RToolPlunge::FeedPct, &RToolPlunge::RampAngle, &RToolPlunge::RampLength,
                   &RToolPlunge::SpiralPitch, &RToolPlunge::SpiralRad, &RToolPlunge::SpiralAngle,
                   &RToolPlunge::TangAngle, &RToolPlunge::TangRad})
        EXPECT_EQ(q.*f, p.*f);
    for (auto f : {&RToolPlunge::Method, &RToolPlunge::FeedPercent, &RToolPlunge::RampPercent,
                   &RToolPlunge::SpiralRadPercent, &RToolPlunge::SpiralLeft, &RToolPlunge::SpiralDownStep,
                   &RToolPlunge::TangEntry, &RToolPlunge::TangExit, &RToolPlunge::TangCenter,
                   &RToolPlunge::TangRadPercent})
        EXPECT_EQ(q.*f, p.*f);
}

// Lines of other files: a surface line is read, a class beyond the table is
// refused with a log line, values out of their range keep the field.
TEST_F(ToolDataSectionsTest, ReadingRules) {
    ReadPlungesSection({"PLUNGES", "obj,typ,Ftim", "  T2=5,2,3.5", "  T2=6,3,9", "  T2=-1,3,9", "  T65=0,3",
                        "ENDPLUNGES"});
    EXPECT_EQ(M(2).Plunges[5].Method, 2);
    EXPECT_EQ(M(2).Plunges[5].FeedTime, 3.5L);
    EXPECT_EQ(M(2).Plunges[5].FeedPct, 20);  // the line ended: the rest stays
    EXPECT_TRUE(test::Logged("Err:Load tool plunges, T2 object class 6 beyond the table, ignored"));
    // Neither class 6 nor class -1 may land in another row: both lines carry method 3, which would
    // show here.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(M(2).Plunges[static_cast<size_t>(k)].Method, 0) << k;

    // Negative numbers in the first and fifth fields leave the reset's 1000 and 100, while
    // fractions lose their decimals: 7.5 gives 7.
    ReadTechSection({"TECH", "  T3=-5,1e3,9.9,7.5,-1,0.1,0.2,0.3,0.4,5,-2", "ENDTECH"});
    EXPECT_EQ(M(3).MAXPWR, 1000);
    EXPECT_EQ(M(3).Method, 9);  // truncated
    EXPECT_EQ(M(3).N, 7);
    EXPECT_EQ(M(3).Vc, 100);
    EXPECT_EQ(M(3).Fz, 0.1L);
    // Flags are not refused for their size or sign: 5 becomes 1, and -2 turns the reset's 1 into
    // 0.
    EXPECT_EQ(M(3).Aepercent, 1);
    EXPECT_EQ(M(3).ApPercent, 0);

    // The count 2.9 is cut to 2 here, not rounded up, and the T5 line, ending after its third
    // field, still delivers that field.
    ReadOutsSection({"OUTS", "  T4=3,1.5,4,2,0,1,2.9,0.5", "  T5=1,1,2", "ENDOUTS"});
    EXPECT_EQ(M(4).LaserUse, 1);
    EXPECT_EQ(M(4).LaserTime, 1.5L);
    EXPECT_EQ(M(4).CoolantType, 0);  // 4 is no coolant
    EXPECT_EQ(M(4).OfukUse, 1);
    EXPECT_EQ(M(4).OfukCount, 2);
    EXPECT_EQ(M(5).CoolantType, 2);
}

}  // namespace
}  // namespace tolvex
