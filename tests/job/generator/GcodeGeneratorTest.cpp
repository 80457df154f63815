/*
 * Checks the G-code written for drawing layers, from the header to the last word of a pass. The
 * fixture puts objects on layers and gives access to each layer's tool; a test then runs the
 * generator through Generate or Body and compares the lines, the log or the tool-check state. Two
 * tests call the emitters directly with a GenContext. A refused job shows a message box, so its
 * answer is queued before the run.
 */
#include "job/generator/GcodeGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/AppState.h"
#include "base/DelphiDate.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "job/generator/GcodeEmitters.h"
#include "job/generator/GeneratorFixture.h"
#include "job/program/NcProgram.h"
#include "job/readers/DrawingFileState.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

using test::Count;

class GcodeGenerator : public testing::Test {
protected:
    test::GeneratorFixture fx;
};

TEST_F(GcodeGenerator, HeaderToolLinesAndFirstPassOfAnObjectFirstLayer) {
    test::GeneratorFixture::Point(10, 20, 2);
    TRTool& t = fx.Tool(2);
    t.Obrob = 0;
    t.VretTime = 2;
    // Only layer 2 is run, so T2 is the one tool listed in the header.
    for (int n = 1; n <= ToolLayerCount; ++n) Glob.Layer[static_cast<size_t>(n)].Run = n == 2;
    const std::vector<std::string> want = {
        "N1 ;Tolvex v2.634",
        "N2 ;Datum " + ShortDateText(),
        "N3 ;Cas 09:26:53",
        "N4 ;Zdrojovy soubor vykres.ydf",
        "N5 ;GlobalniRovina XY",
        "N6 ;Pouzite nastroje",
        "N7 ;T2 = Fréza 2",
        "N8 G90",
        "N9 T2;Fréza 2",
        "N10 ;Pruchod 1/1",
        "N11 S12000.0",
        "N12 M3",
        "N13 G4 X2.0",
    };
    fx.Generate();
    ASSERT_GE(fx.numbered.size(), want.size());
    // Only the start is compared; the machining of the point follows it.
    EXPECT_EQ(std::vector<std::string>(fx.numbered.begin(), fx.numbered.begin() + static_cast<long>(want.size())), want);
    EXPECT_EQ(ShortDateText(), "14.03.2026");
    EXPECT_TRUE(test::LoggedWith("Sys:Gen 2Dto3D  Time="));
}

TEST_F(GcodeGenerator, PassesInUseEndAtTheFirstEmptyOne) {
    test::GeneratorFixture::Point(0, 0, 1);
    TRTool& t = fx.Tool(1);
    t.Passes[2] = {2, 2, 10, 12000};
    t.Passes[4] = {4, 2, 10, 12000};  // after the empty pass 3: never machined
    // Pass 3 stays empty, so the count shown is 2 and the depth of 4 is not reached. With one
    // object both machining orders give the same counts.
    for (int order : {0, 1}) {
        SCOPED_TRACE(order);
        t.Obrob = static_cast<uint8_t>(order);
        const auto body = fx.Body();
        EXPECT_EQ(Count(body, ";Pruchod 1/2"), 1);
        EXPECT_EQ(Count(body, ";Pruchod 2/2"), 1);
        EXPECT_EQ(Count(body, "G1 Z-2.0"), 1);
        EXPECT_EQ(Count(body, "G1 Z-4.0"), 0);
    }
}

TEST_F(GcodeGenerator, StopBeforeTheLastPassAndOneSpindleWordPerSpeed) {
    test::GeneratorFixture::Point(0, 0, 1);
    TRTool& t = fx.Tool(1);
    t.Obrob = 2;
    t.Passes[2] = {2, 2, 10, 12000};
    // Speed 0 gives M5 in this pass, unless AllOneToolMnuChecked is set, as below.
    t.Passes[3] = {3, 2, 10, 0};
    const auto body = fx.Body();
    const auto at = [&](const std::string& s) { return std::find(body.begin(), body.end(), s) - body.begin(); };
    // M0 must come directly after the last pass's comment, before any of its moves.
    EXPECT_EQ(at("M0"), at(";Pruchod 3/3") + 1);
    EXPECT_EQ(Count(body, "S12000.0"), 1) << "the same speed in the second pass";
    EXPECT_EQ(Count(body, "M5"), 1) << "speed 0 in the third";

    AllOneToolMnuChecked = true;
    EXPECT_EQ(Count(fx.Body(), "M5"), 0);
    AllOneToolMnuChecked = false;
}

TEST_F(GcodeGenerator, ToolLinesFollowTheToolNumbers) {
    test::GeneratorFixture::Point(0, 0, 1);
    test::GeneratorFixture::Point(5, 5, 2);
    // Two layers sharing tool number 4 need one T4 line. With number 0 the layer's own number is
    // used, giving T1 and T2.
    fx.Tool(1).CisloNastroje = fx.Tool(2).CisloNastroje = 4;
    auto body = fx.Body();
    EXPECT_EQ(std::count_if(body.begin(), body.end(), [](const std::string& l) { return l.rfind("T4;", 0) == 0; }), 1);

    fx.Tool(1).CisloNastroje = fx.Tool(2).CisloNastroje = 0;
    body = fx.Body();
    EXPECT_EQ(Count(body, "T1;Fréza 1"), 1);
    EXPECT_EQ(Count(body, "T2;Fréza 2"), 1);
    EXPECT_EQ(Count(body, "M5"), 1) << "the spindle stops before the second tool";
}

TEST_F(GcodeGenerator, NoUsedLayerWritesTheHeaderAndG90Only) {
    test::GeneratorFixture::Point(0, 0, 1);
    Glob.Layer[1].Run = 0;
    const auto lines = fx.Generate();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "G90");
    // Six header lines, with no tool listed, and G90 make 7.
    EXPECT_EQ(lines.size(), 7u);
    EXPECT_TRUE(test::LoggedWith("Sys:Gen 2Dto3D"));
}

TEST_F(GcodeGenerator, ALayerWithoutPassesEndsTheRunAsABadTool) {
    test::GeneratorFixture::Point(0, 0, 1);
    test::GeneratorFixture::Point(0, 0, 2);
    fx.Tool(2).Passes[1].Hloubka = -1;  // its tool distance cannot be told
    fx.op.Then(MrOk, {}, MsgDialogName);
    const auto body = fx.Body();
    // Layer 1 is written before layer 2 is found bad, so the output stops part way and the closing
    // log line is missing.
    EXPECT_EQ(Count(body, "T1;Fréza 1"), 1);
    EXPECT_EQ(Count(body, "T2;Fréza 2"), 0);
    EXPECT_EQ(fx.gcode.errors.codes, std::vector<int>{6010});
    EXPECT_FALSE(JobToolsOk);
    EXPECT_EQ(ToolCheckLayer, 2);
    EXPECT_FALSE(test::LoggedWith("Sys:Gen 2Dto3D"));
}

TEST_F(GcodeGenerator, AnUnknownMachiningOrderIsRefused) {
    test::GeneratorFixture::Point(0, 0, 3);
    fx.Tool(3).Obrob = 7;
    fx.op.Then(MrOk, {}, MsgDialogName);
    const auto body = fx.Body();
    // Unlike a missing first pass on a later layer, this is found before any machining is written.
    EXPECT_TRUE(body.empty());
    EXPECT_FALSE(JobToolsOk);
    EXPECT_EQ(ToolCheckLayer, 3);
    ASSERT_EQ(fx.op.questions.size(), 1u);
    EXPECT_EQ(fx.op.questions[0].text, "Špatně definovaný nástroj T3 nebo upínka");
}

// The first pass is approached at rapid feed down to the layer's depth at
// rapid feed: one at or below the pass's own depth would run the rapid into
// the material the pass is to cut, so the layer is refused as a badly
// defined tool, in either machining order, and the message names the two
// depths (the operator screen's table and the tool dialog take such a
// depth, and a change of the passes may make one).
TEST_F(GcodeGenerator, ADepthAtRapidFeedNotAboveTheFirstPassIsRefused) {
    struct Case {
        long double rapidDepth, firstPass;
        int obrob;
        bool refused;
        const char* approach;  // the first pass's rapid approach when run; the cause when refused
    };
    // A rapid depth equal to or greater than the first pass is refused, but 0 passes even against
    // a first pass of 0. The approach height is 1.0 less the rapid depth: 1.0 - 0.5 gives Z0.5,
    // and 0 gives Z1.0.
    const Case cases[] = {
        {3, 1, 1, true, "3.0 mm není menší než hloubka 1. průchodu (1.0 mm)"},
        {1, 1, 0, true, "1.0 mm není menší než hloubka 1. průchodu (1.0 mm)"},
        {3, 1.5L, 0, true, "3.0 mm není menší než hloubka 1. průchodu (1.5 mm)"},
        {0.5L, 1, 1, false, "G0 X0.0 Y0.0 Z0.5"},
        {0, 0, 1, false, "G0 X0.0 Y0.0 Z1.0"},
        {0.5L, 1, 0, false, "G0 X0.0 Y0.0 Z0.5"},
    };
    test::GeneratorFixture::Point(0, 0, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<double>(c.rapidDepth)) + " " + std::to_string(c.obrob));
        // A refused case leaves these changed, so they are reset for the next one.
        JobToolsOk = true;
        ToolCheckLayer = 0;
        fx.op.questions.clear();
        TRTool& t = fx.Tool(3);
        t.HloubkaRychloposuvem = c.rapidDepth;
        t.Passes[1].Hloubka = c.firstPass;
        t.Obrob = static_cast<uint8_t>(c.obrob);
        if (c.refused) fx.op.Then(MrOk, {}, MsgDialogName);
        const auto body = fx.Body();
        if (c.refused) {
            EXPECT_TRUE(body.empty());
            EXPECT_FALSE(JobToolsOk);
            EXPECT_EQ(ToolCheckLayer, 3);
            ASSERT_EQ(fx.op.questions.size(), 1u);
            EXPECT_EQ(fx.op.questions[0].text,
                      std::string("Špatně definovaný nástroj T3 nebo upínka\r\nHloubka rychloposuvem ") + c.approach);
            EXPECT_TRUE(test::LoggedWith("Err:Depth at rapid feed "));
        } else {
            EXPECT_TRUE(fx.op.questions.empty());
            EXPECT_EQ(Count(body, c.approach), 1);
            // A rapid move must not go below the first pass: with a pass of 1 the lowest Z allowed
            // is -1. stold reads from the last Z and stops at a blank.
            for (const std::string& l : body)
                if (l.rfind("G0 ", 0) == 0 && l.find(" Z") != std::string::npos) {
                    EXPECT_GE(std::stold(l.substr(l.rfind('Z') + 1)), -c.firstPass) << l;
                }
        }
    }
    // Every queued answer was used, so each refusal did ask.
    EXPECT_TRUE(fx.op.Done());
}

TEST_F(GcodeGenerator, FeedsStayWithinTheFastestAxisAndTheToolOverride) {
    GenContext g;
    // The feed of 500 is cut to 100, the largest axis limit; 12.5 stays.
    Glob.AxisMaxSpeedIp1 = {100, 40, 20, 10};
    EmitFeed(g, false, 500);
    EmitFeed(g, true, 12.5);
    Glob.RVymenaNastroje.AutomatickaVymena = 1;
    // An override of 150 turns 80 into 120, which is then cut to 100 again.
    Glob.RVymenaNastroje.ToolsFeedOvr[3] = 150;
    g.CurrentTool = 3;
    EmitFeed(g, false, 80);
    EXPECT_EQ(fx.gcode.Lines(), (std::vector<std::string>{"N1 F100.0 ;posuv", "N2 F12.5 ;zapich", "N3 F100.0 ;posuv"}));
}

TEST_F(GcodeGenerator, ArcWordsByPlane) {
    GenContext g;
    const AxisPos4 s{10, 0, -1, 0}, e{0, 10, -1, 0};
    EmitArc(g, s, e, std::numbers::pi_v<long double> / 2);
    EmitArc(g, e, s, -std::numbers::pi_v<long double> / 2);
    ActivePlane = 2;  // the same quarter in X and Z
    EmitArc(g, {10, 3, 0, 0}, {0, 3, 10, 0}, std::numbers::pi_v<long double> / 2);
    EXPECT_EQ(fx.gcode.Lines(), (std::vector<std::string>{"N1 G3 X0.0 Y10.0 Z-1.0 I0.0 J0.0",
                                                          "N2 G2 X10.0 Y0.0 Z-1.0 I0.0 J0.0",
                                                          // counter-clockwise in (X, Z) is G2 seen from +Y
                                                          "N3 G2 X0.0 Z10.0 Y3.0 I0.0 K0.0"}));
    // The current position follows the arc's end.
    EXPECT_EQ(NcCurPos.Z, 10);
}

TEST_F(GcodeGenerator, XYOnlyMachineWritesEveryZAsZero) {
    Glob.XYOnlyMachine = 1;
    test::GeneratorFixture::Pline({0, 0}, {{0, 10, 0}, {std::numbers::pi_v<long double> / 2, 0, 10}}, 1);
    test::GeneratorFixture::Point(3, 3, 1);
    const auto body = fx.Body();
    int zWords = 0;
    for (const std::string& l : body) {
        const size_t z = l.find('Z');
        if (z == std::string::npos) continue;
        ++zWords;
        EXPECT_EQ(l.substr(z, 4), "Z0.0") << l;
        // Four characters alone would also match Z0.05, so the next must be a blank or the line's
        // end.
        EXPECT_TRUE(z + 4 == l.size() || l[z + 4] == ' ') << l;
    }
    // Guards against a body with no Z words, in which the loop would check nothing.
    EXPECT_GE(zWords, 8);
    EXPECT_EQ(std::count_if(body.begin(), body.end(), [](const std::string& l) { return l.rfind("G3 ", 0) == 0; }), 1);
}

TEST_F(GcodeGenerator, CoolantLaserAndAirBlowWords) {
    test::GeneratorFixture::Point(1, 2, 1);
    TRTool& t = fx.Tool(1);
    t.Chlaz = 3;
    t.ChlazTime = 1.5;
    t.UseLaser = 1;
    t.LaserTime = 0.25;
    t.UseOfuk = 1;
    t.OfukCount = 2;
    t.OfukTime = 0.5;
    const auto body = fx.Body();
    // The laser fires at depth, between M70 and M71, and the coolant goes off before the lift. Two
    // blows follow above the work, each M13, dwell, M14; a dwell separates them, but none follows
    // the last.
    const std::vector<std::string> want = {
        "T1;Fréza 1", ";Pruchod 1/1", "S12000.0", "M3", "G0 X1.0 Y2.0 Z10.0 A0.0", "G0 X1.0 Y2.0 Z1.0",
        "M8", "G4 X1.5", "F2.0 ;zapich", "G1 Z-1.0", "M70 ;zapnout laser", "G4 X0.25", "M71 ;vypnout laser", "M9",
        "G0 Z5.0", "M13 ;zapnout ofuk", "G4 X0.5", "M14 ;vypnout ofuk", "G4 X0.5", "M13 ;zapnout ofuk", "G4 X0.5",
        "M14 ;vypnout ofuk"};
    EXPECT_EQ(body, want);
}

TEST_F(GcodeGenerator, TheTraverseNeverRisesAboveMachineZero) {
    test::GeneratorFixture::Point(1, 2, 1);
    Glob.RefBodGlob.Z = -4;  // machine Z 0 is 4 above the work's zero
    const auto body = fx.Body();
    // The traverse height of Z10.0 seen in the coolant test is lowered to 4, since 0 - (-4) = 4.
    EXPECT_EQ(Count(body, "G0 X1.0 Y2.0 Z4.0 A0.0"), 1);
}

}  // namespace
}  // namespace tolvex
