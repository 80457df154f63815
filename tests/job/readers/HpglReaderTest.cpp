#include "job/readers/HpglReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "base/MsgTable.h"
#include "job/DrawingReadFixture.h"
#include "job/YdfTestSupport.h"
#include "platform/FileOps.h"
#include "support/CorpusFile.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

using test::DrawingReadFixture;

constexpr long double kPi = std::numbers::pi_v<long double>;

const PlineEntity* PlineAt(size_t i) {
    const auto d = DrawingReadFixture::Drawing();
    if (i >= d.size() || d[i]->Kind != EkPline) return nullptr;
    return static_cast<const PlineEntity*>(d[i]);
}

// Every vertex of the drawing's polylines lies within the extents read.
void ExpectVerticesInside(const AxisPos4& mn, const AxisPos4& mx) {
    for (EntityRecord* r : DrawingReadFixture::Drawing()) {
        if (r->Kind != EkPline) continue;
        const auto* p = static_cast<const PlineEntity*>(r);
        for (int i = 0; i < p->SegmentCount(); ++i) {
            EXPECT_GE(p->Segments()[i].x, mn.X);
            EXPECT_LE(p->Segments()[i].x, mx.X);
            EXPECT_GE(p->Segments()[i].y, mn.Y);
            EXPECT_LE(p->Segments()[i].y, mx.Y);
        }
    }
}

TEST(HpglReader, XFollowedByACommandLetterIsDroppedAndTheCommandRuns) {
    DrawingReadFixture fx;
    AxisPos4 mn, mx;
    EXPECT_TRUE(ReadHpgl("IN;PA0,0;PD10,0,10PU20,20;PD;PU;", mn, mx));
    const auto d = fx.Drawing();
    ASSERT_EQ(d.size(), 2u);
    const PlineEntity* p = PlineAt(0);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->SegmentCount(), 1);
    EXPECT_EQ(p->Segments()[0].x, 10);
    EXPECT_EQ(p->Segments()[0].y, 0);
    // PU moved the pen to 20,20 without drawing; the next PD starts there.
    ASSERT_EQ(d[1]->Kind, EkPoint);
    EXPECT_EQ(static_cast<const PointEntity*>(d[1])->P.x, 20);
    EXPECT_EQ(mx.X, 20);
}

TEST(HpglReader, PenDownWithoutCoordinatesThenPenUpAddsAPoint) {
    DrawingReadFixture fx;
    AxisPos4 mn, mx;
    EXPECT_TRUE(ReadHpgl("IN;PA5,6;PD;PU;", mn, mx));
    const auto d = fx.Drawing();
    ASSERT_EQ(d.size(), 1u);
    ASSERT_EQ(d[0]->Kind, EkPoint);
    EXPECT_EQ(static_cast<const PointEntity*>(d[0])->P.x, 5);
    EXPECT_EQ(static_cast<const PointEntity*>(d[0])->P.y, 6);
    EXPECT_EQ(d[0]->Layer, 64);
    EXPECT_EQ(mn.X, 5);
    EXPECT_EQ(mx.Y, 6);
}

TEST(HpglReader, PenNumbersBecomeLayers) {
    struct Case {
        const char* pen;
        int layer;
    } const cases[] = {
        {"SP0;", 64}, {"SP65;", 64}, {"SP3;", 3}, {"SP64;", 64}, {"SP257;", 1}, {"SP;", 7}, {"SP-1;", 64},
    };
    for (const Case& c : cases) {
        DrawingReadFixture fx;
        AxisPos4 mn, mx;
        ReadHpgl(std::string("SP7;") + c.pen + "PD;PU;", mn, mx);
        ASSERT_EQ(fx.Drawing().size(), 1u) << c.pen;
        EXPECT_EQ(fx.Drawing()[0]->Layer, c.layer) << c.pen;
    }
}

TEST(HpglReader, PenChangeEndsTheStroke) {
    DrawingReadFixture fx;
    AxisPos4 mn, mx;
    ReadHpgl("SP1;PD0,0,5,0;SP2;PD5,5;PU;", mn, mx);
    const auto d = fx.Drawing();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]->Layer, 1);
    EXPECT_EQ(d[1]->Layer, 2);
}

TEST(HpglReader, ArcOfMoreThanHalfATurnIsSplitInTwo) {
    DrawingReadFixture fx;
    AxisPos4 mn, mx;
    EXPECT_TRUE(ReadHpgl("IN;PA10,0;PD;AA0,0,270;PU;", mn, mx));
    const PlineEntity* p = PlineAt(0);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->SegmentCount(), 2);
    EXPECT_NEAR(p->Segments()[0].angle, 3 * kPi / 4, 1e-12);
    EXPECT_NEAR(p->Segments()[1].angle, 3 * kPi / 4, 1e-12);
    EXPECT_NEAR(p->Segments()[0].x, -10 / std::sqrt(2.0L), 1e-9);
    EXPECT_NEAR(p->Segments()[0].y, 10 / std::sqrt(2.0L), 1e-9);
    EXPECT_NEAR(p->Segments()[1].x, 0, 1e-9);
    EXPECT_NEAR(p->Segments()[1].y, -10, 1e-9);
    // Three quarters of the circle reach every side of it.
    EXPECT_NEAR(mn.X, -10, 1e-9);
    EXPECT_NEAR(mn.Y, -10, 1e-9);
    EXPECT_NEAR(mx.X, 10, 1e-9);
    EXPECT_NEAR(mx.Y, 10, 1e-9);
}

TEST(HpglReader, RelativeArcAndMovesFollowThePen) {
    DrawingReadFixture fx;
    AxisPos4 mn, mx;
    EXPECT_TRUE(ReadHpgl("PA0,0;PR10,0;PD;AR0,5,-180;PR10,-10;PA30,0;PU;", mn, mx));
    const PlineEntity* p = PlineAt(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Start.x, 10);
    ASSERT_EQ(p->SegmentCount(), 3);
    // Clockwise half turn about 10,5 from 10,0 to 10,10, through 5,5.
    EXPECT_NEAR(p->Segments()[0].angle, -kPi, 1e-12);
    EXPECT_NEAR(p->Segments()[0].x, 10, 1e-9);
    EXPECT_NEAR(p->Segments()[0].y, 10, 1e-9);
    // AR leaves relative mode on, PA turns absolute mode on.
    EXPECT_NEAR(p->Segments()[1].x, 20, 1e-9);
    EXPECT_NEAR(p->Segments()[1].y, 0, 1e-9);
    EXPECT_EQ(p->Segments()[2].x, 30);
    EXPECT_NEAR(mn.X, 5, 1e-9);
    EXPECT_NEAR(mx.Y, 10, 1e-9);
    EXPECT_EQ(mx.X, 30);
}

TEST(HpglReader, ArcOfNoAngleIsAStraightStepInTheExtents) {
    DrawingReadFixture fx;
    AxisPos4 mn, mx;
    // About a far centre the rounding leaves the end a little off the start.
    EXPECT_TRUE(ReadHpgl("PA0,0;PD;AA111111111111111107,2,0;PU;", mn, mx));
    ExpectVerticesInside(mn, mx);
    EXPECT_LT(mx.X - mn.X, 1);
}

// The box of an arc about a far centre comes from a centre and a radius so
// large that their rounding can leave it short of the arc's own ends.
TEST(HpglReader, ArcAboutAFarCentreStaysInsideTheExtents) {
    for (const long double filter : {0.0L, 0.01L}) {
        for (const char* file : {"AA1,11,112;PD;AA1152011111105553,111,520;PU;",
                                 "PA5.3,24.4;PD;AA1152011111105553,111,360;PU;",
                                 "PA5.3,24.4;PD;AA111116111111105553,2,-90;PU;"}) {
            SCOPED_TRACE(std::string(file) + " filter " + std::to_string(static_cast<double>(filter)));
            DrawingReadFixture fx;
            Glob.InputFiltr = filter;
            AxisPos4 mn, mx;
            EXPECT_TRUE(ReadHpgl(file, mn, mx));
            ExpectVerticesInside(mn, mx);
        }
    }
}

TEST(HpglReader, UnequalAxisScalesRefuseArcs) {
    DrawingReadFixture fx;
    HpglImportSettings.InHpglX = 40;
    HpglImportSettings.InHpglY = 20;
    fx.op.Then(1, {}, "TTolvMsgDialog");
    AxisPos4 mn, mx;
    EXPECT_FALSE(ReadHpgl("PA0,0;\r\nPD40,20;\r\nAA0,0,90;PD80,80;", mn, mx));
    // The refusal names the line where the read stopped.
    ASSERT_EQ(fx.op.questions.size(), 1u);
    EXPECT_EQ(fx.op.questions[0].text, Msg(22) + ", " + Msg(455) + " 3");
    EXPECT_TRUE(test::Logged("Err:Hpgl Arc axis ratio (line 3)"));
    // The stroke read before stays, ended where the pen was.
    const PlineEntity* p = PlineAt(0);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->SegmentCount(), 1);
    EXPECT_EQ(p->Segments()[0].x, 1);
    EXPECT_EQ(p->Segments()[0].y, 1);
    EXPECT_EQ(mx.X, 1);
}

TEST(HpglReader, ScaledUserUnitsLandOnTheInputPoints) {
    DrawingReadFixture fx;
    HpglImportSettings.InHpglX = HpglImportSettings.InHpglY = 40;
    AxisPos4 mn, mx;
    EXPECT_TRUE(ReadHpgl("IN;IP0,0,4000,2000;SC-100,100,-50,50;PA-100,-50;PD100,50,0,0;PU;", mn, mx));
    const PlineEntity* p = PlineAt(0);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->Start.x, 0, 1e-12);
    EXPECT_NEAR(p->Start.y, 0, 1e-12);
    ASSERT_EQ(p->SegmentCount(), 2);
    EXPECT_NEAR(p->Segments()[0].x, 100, 1e-12);  // 4000 steps at 40 per mm
    EXPECT_NEAR(p->Segments()[0].y, 50, 1e-12);
    EXPECT_NEAR(p->Segments()[1].x, 50, 1e-12);
    EXPECT_NEAR(p->Segments()[1].y, 25, 1e-12);
}

// Without IP the input points are the plotter's defaults after IN (P1 at
// 250,596, P2 at 10250,7796 plotter units), so a scale maps onto a real area
// instead of one point; IN gives them back after an IP.
TEST(HpglReader, ScaleWithoutInputPointsUsesThePlotterDefaults) {
    for (const char* start : {"IN;", "IN;IP0,0,4000,4000;IN;"}) {
        SCOPED_TRACE(start);
        DrawingReadFixture fx;
        HpglImportSettings.InHpglX = HpglImportSettings.InHpglY = 40;
        AxisPos4 mn, mx;
        EXPECT_TRUE(ReadHpgl(std::string(start) + "SC0,100,0,100;PA0,0;PD100,100,50,0;PU;", mn, mx));
        const PlineEntity* p = PlineAt(0);
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->Start.x, 6.25L, 1e-12);
        EXPECT_NEAR(p->Start.y, 14.9L, 1e-12);
        ASSERT_EQ(p->SegmentCount(), 2);
        EXPECT_NEAR(p->Segments()[0].x, 256.25L, 1e-12);
        EXPECT_NEAR(p->Segments()[0].y, 194.9L, 1e-12);
        EXPECT_NEAR(p->Segments()[1].x, 131.25L, 1e-12);
        EXPECT_NEAR(p->Segments()[1].y, 14.9L, 1e-12);
    }
}

// Label text is text up to its terminator (ETX, or the one DT sets; DT alone
// gives ETX back), never commands: a plot that labels its axes keeps its
// strokes and is not refused.
TEST(HpglReader, LabelTextIsSkipped) {
    const char* const plots[] = {
        "IN;PA0,0;PD;LBPD 7,7\x03PA4,0;PU;",
        "IN;PA0,0;PD;LBPD1,\x03PA4,0;PU;",
        "IN;DT#;PA0,0;PD;LBPD 7,7#PA4,0;PU;",
        "IN;DT#,1;PA0,0;PD;LBPD 7,7#;PA4,0;PU;",
        "IN;DT#;DT;PA0,0;PD;LBPD 7,7#\x03PA4,0;PU;",
        "IN;PA0,0;PD4,0;LBPD 9,9",
        "IN;PA+0,+0;PD;PR+4,-0;PU;",
    };
    for (const char* plot : plots) {
        SCOPED_TRACE(plot);
        DrawingReadFixture fx;
        AxisPos4 mn, mx;
        EXPECT_TRUE(ReadHpgl(plot, mn, mx));
        ASSERT_EQ(fx.Drawing().size(), 1u);
        const PlineEntity* p = PlineAt(0);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->SegmentCount(), 1);
        EXPECT_EQ(p->Segments()[0].x, 4);
        EXPECT_EQ(p->Segments()[0].y, 0);
        EXPECT_EQ(mx.X, 4);
        EXPECT_EQ(mx.Y, 0);
    }
}

TEST(HpglReader, ScaleWithoutAUsableRangeActsAsInitialize) {
    for (const char* sc : {"SC5,5,0,100;", "SC0,100,7,7;", "SC;", "SC1,2,3;"}) {
        DrawingReadFixture fx;
        HpglImportSettings.InHpglX = HpglImportSettings.InHpglY = 40;
        AxisPos4 mn, mx;
        EXPECT_TRUE(ReadHpgl(std::string("IP0,0,4000,4000;SC0,10,0,10;") + sc + "PA40,40;PD80,80;PU;", mn, mx));
        const PlineEntity* p = PlineAt(0);
        ASSERT_NE(p, nullptr) << sc;
        EXPECT_EQ(p->Start.x, 1) << sc;
        EXPECT_EQ(p->Segments()[0].x, 2) << sc;
        EXPECT_TRUE(std::isfinite(mx.Y)) << sc;
    }
}

// A number that does not read stops the read at its line, and the message
// says why: the file ends where the number should stand (a file cut short),
// a command stands in its place, or its text is no number.
TEST(HpglReader, MalformedPairsStopTheReadAsABadFile) {
    const struct {
        const char* text;
        const char* told;
    } cases[] = {
        {"PA0,0;PD10,;", "řádek 1: soubor končí, kde má stát číslo"},
        {"PA0,0;\nPD10,20,30", "řádek 2: soubor končí, kde má stát číslo"},
        {"PD10,PU;", "řádek 1: číslo chybí, místo něj stojí příkaz"},
        {"PA0,0;AA10,PU;", "řádek 1: číslo chybí, místo něj stojí příkaz"},
        {"PD1-2,3;", "řádek 1: číslo, které nelze přečíst: 1-2"},
        {"PD1,-;", "řádek 1: číslo, které nelze přečíst: -"},
        {"PD5,5;\nPA1.2.3,4;", "řádek 2: číslo, které nelze přečíst: 1.2.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DrawingReadFixture fx;
        fx.op.Then(1, "", "TTolvMsgDialog");
        AxisPos4 mn, mx;
        EXPECT_FALSE(ReadHpgl(c.text, mn, mx));
        EXPECT_TRUE(test::LoggedWith("Err:Hpgl Bad file"));
        EXPECT_EQ(fx.op.TextsOf("TTolvMsgDialog"), std::vector<std::string>{std::string("Špatný HPGL soubor, ") + c.told});
        EXPECT_TRUE(fx.op.Done());
    }
}

// A real plot cut inside a coordinate pair, as a copy that stopped short
// leaves it: refused with the cause, not only the line.
TEST(HpglReader, ACorpusPlotCutInsideAPairSaysTheFileEnds) {
    const std::string file = test::CorpusFile("hpgl/gcodeplot_star.plt");
    if (file.empty()) GTEST_SKIP() << "TOLVEX_CORPUS is not set";
    std::string plot;
    ASSERT_EQ(ReadFileContent(file, plot), 0);
    const size_t pair = plot.find("PD3115,");
    ASSERT_NE(pair, std::string::npos);
    DrawingReadFixture fx;
    fx.dir.Write("cut.plt", plot.substr(0, pair + 7));
    fx.op.Then(1, "", "TTolvMsgDialog");
    AxisPos4 mn, mx;
    EXPECT_FALSE(LoadHPGL(fx.dir.File("cut.plt"), mn, mx));
    EXPECT_EQ(fx.op.TextsOf("TTolvMsgDialog"),
              std::vector<std::string>{"Špatný HPGL soubor, řádek 1: soubor končí, kde má stát číslo"});
    EXPECT_TRUE(test::Logged("Err:Hpgl Bad file (line 1): the file ends where a number should stand"));
}

// A number longer than the reader's number text would be read cut, as
// another number: the file is refused at its line.
TEST(HpglReader, ANumberLongerThanItsTextIsRefusedAtItsLine) {
    struct Case {
        std::string text;
        int line;  // 0: reads
        std::string shown = {};  // the number's head the message shows
    };
    const std::vector<Case> cases = {
        {"IN;SP1;\nPU0,0;\nPD1" + std::string(400, '0') + ",5;PU;", 3, "1" + std::string(19, '0')},
        {"IN;SP1;PU0,0;\nPD10,10,-123456789012345678901,1;PU;", 2, "-1234567890123456789"},
        {"IN;SP1;PU0,0;PD10,10,-1234567890123456789,1;PU;", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        DrawingReadFixture fx;
        AxisPos4 mn, mx;
        if (c.line == 0) {
            EXPECT_TRUE(ReadHpgl(c.text, mn, mx));
            EXPECT_TRUE(fx.op.Done());
            continue;
        }
        fx.op.Then(1, "", "TTolvMsgDialog");
        EXPECT_FALSE(ReadHpgl(c.text, mn, mx));
        EXPECT_EQ(fx.op.TextsOf("TTolvMsgDialog"),
                  std::vector<std::string>{"Špatný HPGL soubor, řádek " + std::to_string(c.line) +
                                           ": číslo, které nelze přečíst: " + c.shown + "..."});
    }
}

TEST(HpglReader, TextAfterTheLastListIsNotAnError) {
    DrawingReadFixture fx;
    AxisPos4 mn, mx;
    EXPECT_TRUE(ReadHpgl(std::string("PU;PA1,1;PD;PA2,2;\r\n\r\n\0", 23), mn, mx));
    EXPECT_EQ(fx.Drawing().size(), 1u);  // finished at the end of the file
}

TEST(HpglReader, ExtentsWithoutPenDownStayAtTheirStart) {
    DrawingReadFixture fx;
    AxisPos4 mn, mx;
    EXPECT_TRUE(ReadHpgl("IN;PU100,100;PA5,5;PR1,1;LBtext\x03;", mn, mx));
    EXPECT_TRUE(fx.Drawing().empty());
    EXPECT_EQ(mn.X, 1000000);
    EXPECT_EQ(mn.Y, 1000000);
    EXPECT_EQ(mn.Z, -1000000);
    EXPECT_EQ(mx.X, -1000000);
    EXPECT_EQ(mx.Z, 1000000);
}

TEST(HpglReader, FilteredLastSegmentStillEndsAtThePen) {
    DrawingReadFixture fx;
    Glob.InputFiltr = 0.5L;
    AxisPos4 mn, mx;
    EXPECT_TRUE(ReadHpgl("PA0,0;PD10,0,10.2,0;PU;", mn, mx));
    const PlineEntity* p = PlineAt(0);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->SegmentCount(), 1);
    EXPECT_EQ(p->Segments()[0].x, 10.2L);
    EXPECT_EQ(mx.X, 10.2L);
}

TEST(HpglReader, MovesTooShortToDrawStillWidenTheExtents) {
    DrawingReadFixture fx;
    Glob.InputFiltr = 0.01L;
    AxisPos4 mn, mx;
    // Each step lies within the drawing tolerance of the one before.
    EXPECT_TRUE(ReadHpgl("PA0,0;PD0.0000009,0,0.0000018,0,0.0000027,0;PU;", mn, mx));
    const auto d = fx.Drawing();
    ASSERT_EQ(d.size(), 1u);
    ASSERT_EQ(d[0]->Kind, EkPoint);
    EXPECT_EQ(static_cast<const PointEntity*>(d[0])->P.x, 0.0000027L);
    EXPECT_EQ(mx.X, 0.0000027L);
}

// A scale never set (0, the configuration's default) reads the plot at the
// plotters' unit of 0.025 mm on that axis, and says so in the log.
TEST(HpglReader, AnUnsetScaleReadsAtThePlottersUnit) {
    DrawingReadFixture fx;
    HpglImportSettings.InHpglX = 0;
    HpglImportSettings.InHpglY = 20;
    AxisPos4 mn, mx;
    EXPECT_TRUE(ReadHpgl("PU0,0;PD400,400;PU;", mn, mx));
    EXPECT_TRUE(fx.op.questions.empty());
    ASSERT_EQ(fx.Drawing().size(), 1u);
    EXPECT_EQ(mx.X, 10);
    EXPECT_EQ(mx.Y, 20);
    EXPECT_TRUE(test::Logged("Sys:Hpgl scale not set, 40 steps/mm used"));
}

TEST(HpglReader, UnreadableFileIsReported) {
    DrawingReadFixture fx;
    const std::string name = fx.dir.File("none.plt");
    fx.op.Then(1, "Chyba při čtení HPGL:" + name, "TTolvMsgDialog");
    AxisPos4 mn, mx;
    EXPECT_FALSE(LoadHPGL(name, mn, mx));
    EXPECT_TRUE(test::LoggedWith("Err:HPGL file read FAILED (" + name + ") ErCode:"));
    EXPECT_EQ(mn.X, 1000000);
}

TEST(HpglReader, LoadsAFile) {
    DrawingReadFixture fx;
    fx.dir.Write("a.plt", "IN;SP2;PU0,0;PD100,0,100,100;PU;");
    AxisPos4 mn, mx;
    EXPECT_TRUE(LoadHPGL(fx.dir.File("a.plt"), mn, mx));
    ASSERT_NE(PlineAt(0), nullptr);
    EXPECT_EQ(PlineAt(0)->Layer, 2);
    EXPECT_EQ(mx.Y, 100);
}

// A plot of labels and fills only would load as an empty drawing: it is
// refused with a message, and the load fails. One with fills says so: the
// reader draws no fill, and "no pen stroke" alone would not say why.
TEST(HpglReader, APlotWithoutStrokesIsRefused) {
    const struct {
        const char* plot;
        const char* told;
    } cases[] = {
        {"IN;SP1;PU10,10;LBlabel\x03;", "soubor neobsahuje žádný tah perem"},
        {"IN;PA0,0;", "soubor neobsahuje žádný tah perem"},
        {"", "soubor neobsahuje žádný tah perem"},
        {"IN;SP1;PU10,10;LBlabel\x03;RA100,100;", "soubor obsahuje jen výplně (RA, RR, WG, FP), ty se nenačítají"},
        {"IN;SP1;PA10,10;RR50,20;WG30,0,90;FP;", "soubor obsahuje jen výplně (RA, RR, WG, FP), ty se nenačítají"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plot);
        DrawingReadFixture fx;
        fx.dir.Write("a.plt", c.plot);
        const std::string name = fx.dir.File("a.plt");
        fx.op.Then(1, "", "TTolvMsgDialog");
        AxisPos4 mn, mx;
        EXPECT_FALSE(LoadHPGL(name, mn, mx));
        EXPECT_TRUE(fx.op.Done());
        EXPECT_EQ(fx.op.TextsOf("TTolvMsgDialog"),
                  std::vector<std::string>{"Chyba při čtení HPGL:" + name + " - " + c.told});
        EXPECT_TRUE(fx.Drawing().empty());
        EXPECT_TRUE(test::LoggedWith("Err:HPGL no strokes"));
    }
}

// Bytes of no text (a copy garbled part way, a binary file named .plt) stop
// the read at their line with that cause: a coordinate they cut short is not
// drawn, and what follows them is not read as commands. What a plot file
// holds of its own (labels with control characters, ETX, ESC instructions,
// the end-of-file mark, NULs padding it anywhere) reads as before.
TEST(HpglReader, BytesOfNoTextStopTheReadAtTheirLine) {
    std::string binary("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x02\0>\0", 20);
    for (int i = 0; i < 3000; ++i) binary += static_cast<char>((i * 7919 + 13) % 256);
    const struct {
        const char* name;
        std::string plot;
        int line;  // 0: the plot reads
    } cases[] = {
        {"binary after a coordinate", "IN;SP1;PU0,0;\r\nPD2000,3" + binary, 2},
        {"binary between commands", "IN;SP1;PU0,0;PD400,0;\r\nPU;\r\n" + binary.substr(4) + "PD10,10;PU;", 3},
        {"binary then text", "IN;SP1;PU0,0;PD400,0;PU;\n\x02\x01PA400,400;PD0,400;PU;", 2},
        {"a binary file", binary, 1},
        {"plot's own bytes", "IN;SP1;DT\x03;PU0,0;LBa\x08\x0e\x0f\x01b\x03\x1b.(;PD400,0;PU;\x1a" + std::string(3, '\0'), 0},
        // A plotter drops NULs wherever a spooler's blocks put them.
        {"NULs before IN and between commands",
         std::string(512, '\0') + "IN;SP1;" + std::string(7, '\0') + "PU0,0;\r\n" + std::string(2, '\0') +
             "PD400,0;PU;",
         0},
        {"NULs inside a number", "IN;SP1;PU0,0;PD4" + std::string(3, '\0') + "00,0;PU;", 0},
        {"NULs then binary", "IN;SP1;PU0,0;PD400,0;PU;\n" + std::string(4, '\0') + "\x02PA400,400;PD0,400;PU;", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingReadFixture fx;
        HpglImportSettings.InHpglX = HpglImportSettings.InHpglY = 40;
        fx.dir.Write("a.plt", c.plot);
        AxisPos4 mn, mx;
        if (c.line == 0) {
            EXPECT_TRUE(LoadHPGL(fx.dir.File("a.plt"), mn, mx));
            EXPECT_EQ(mx.X, 10);
            EXPECT_TRUE(fx.op.Done());
            continue;
        }
        fx.op.Then(1, "", "TTolvMsgDialog");
        EXPECT_FALSE(LoadHPGL(fx.dir.File("a.plt"), mn, mx));
        EXPECT_EQ(fx.op.TextsOf("TTolvMsgDialog"),
                  std::vector<std::string>{"Špatný HPGL soubor - soubor není textový (řádek " + std::to_string(c.line) +
                                           ")"});
        EXPECT_TRUE(test::Logged("Err:Hpgl Bad file (line " + std::to_string(c.line) + "): not a text file"));
        // Nothing drawn from where the bytes begin.
        for (EntityRecord* r : fx.Drawing()) {
            if (r->Kind != EkPline) continue;
            const auto* p = static_cast<const PlineEntity*>(r);
            for (int i = 0; i < p->SegmentCount(); ++i) {
                EXPECT_TRUE(p->Segments()[i].y == 0) << p->Segments()[i].x << ", " << p->Segments()[i].y;
            }
        }
    }
}

// The drawing as text, to compare two reads of one plot.
std::string DrawingText(const AxisPos4& mn, const AxisPos4& mx) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.9Lg %.9Lg %.9Lg %.9Lg\n", mn.X, mn.Y, mx.X, mx.Y);
    std::string text = buf;
    for (EntityRecord* r : DrawingReadFixture::Drawing()) {
        text += std::to_string(r->Kind) + "/" + std::to_string(r->Layer);
        if (r->Kind != EkPline) continue;
        const auto* p = static_cast<const PlineEntity*>(r);
        std::snprintf(buf, sizeof buf, " %.9Lg,%.9Lg", static_cast<long double>(p->Start.x),
                      static_cast<long double>(p->Start.y));
        text += buf;
        for (int i = 0; i < p->SegmentCount(); ++i) {
            const PlineSegment& s = p->Segments()[i];
            std::snprintf(buf, sizeof buf, " %.9Lg:%.9Lg,%.9Lg", static_cast<long double>(s.angle),
                          static_cast<long double>(s.x), static_cast<long double>(s.y));
            text += buf;
        }
        text += "\n";
    }
    return text;
}

// A plot file is read a piece at a time: whatever stands across the end of a
// piece (a number, a NUL inside it, a line end, bytes of no text, the end of
// the file, a stroke's start) reads as the same text read whole, and a stop
// names the same line.
TEST(HpglReader, AFileReadInPiecesReadsAsItsWholeText) {
    struct Case {
        const char* name;
        std::string tail;  // after `lines` lines of a label that fills the first piece
        std::string told;  // the message, "%" for the tail's first line; empty: reads
        std::string logged = {};
    };
    const std::string stroke = [] {
        std::string s = "PD";
        for (int i = 1; i <= 40000; ++i) s += (i > 1 ? "," : "") + std::to_string(i) + ",0";
        return s + ";PU;";
    }();
    const std::vector<Case> cases = {
        {"reads", "PU0,0;PD12345,-678,+4" + std::string(1, '\0') + "5,9;\r\nPA100,100;PD200,200;SP3;PD;PU;\n", ""},
        {"a number that does not read", "PD5,5;\nPA1.2.3,4;", "Špatný HPGL soubor, řádek %+1: číslo, které nelze přečíst: 1.2.3"},
        {"a number over its text", "PD1" + std::string(30, '0') + ",5;",
         "Špatný HPGL soubor, řádek %: číslo, které nelze přečíst: 1" + std::string(19, '0') + "..."},
        {"bytes of no text", "PD10,10;\n\x02PA4,4;", "Špatný HPGL soubor - soubor není textový (řádek %+1)"},
        {"the end inside a pair", "PD10,", "Špatný HPGL soubor, řádek %: soubor končí, kde má stát číslo"},
        {"a stroke longer than a polyline", stroke, "", "Sys:HPGL stroke (line %) longer than one polyline holds"},
    };
    const auto lineOf = [](std::string text, int first) {
        for (const auto& [mark, add] : {std::pair{"%+1", 1}, std::pair{"%", 0}})
            if (const size_t at = text.find(mark); at != std::string::npos)
                text.replace(at, std::string(mark).size(), std::to_string(first + add));
        return text;
    };
    for (const Case& c : cases) {
        for (int shift = -24; shift <= 2; ++shift) {
            SCOPED_TRACE(std::string(c.name) + ", shift " + std::to_string(shift));
            // A label of lines up to the end of the first piece, `shift` from it.
            const size_t labelEnd = kHpglPieceBytes + shift - 2;
            std::string plot = "IN;SP1;LB";
            while (plot.size() + 64 <= labelEnd) plot += std::string(63, 'x') + "\n";
            plot += std::string(labelEnd - plot.size(), 'x') + "\x03\n";
            const int first = 2 + static_cast<int>(std::count(plot.begin(), plot.end(), '\n')) - 1;
            plot += c.tail;
            std::string whole, pieces;
            for (std::string* read : {&whole, &pieces}) {
                DrawingReadFixture fx;
                if (!c.told.empty()) fx.op.Then(1, "", "TTolvMsgDialog");
                AxisPos4 mn, mx;
                bool ok;
                if (read == &whole) {
                    ok = ReadHpgl(plot, mn, mx);
                } else {
                    fx.dir.Write("a.plt", plot);
                    ok = LoadHPGL(fx.dir.File("a.plt"), mn, mx);
                }
                EXPECT_EQ(ok, c.told.empty());
                EXPECT_TRUE(fx.op.Done());
                if (!c.told.empty())
                    EXPECT_EQ(fx.op.TextsOf("TTolvMsgDialog"), std::vector<std::string>{lineOf(c.told, first)});
                if (!c.logged.empty()) EXPECT_TRUE(test::LoggedWith(lineOf(c.logged, first)));
                *read = DrawingText(mn, mx);
            }
            EXPECT_EQ(pieces, whole);
        }
    }
}

// A stroke longer than the builder's area goes on as further polylines from
// where the last one ended: every segment of the file is in the drawing.
TEST(HpglReader, AStrokeLongerThanTheAreaGoesOnAsNewPolylines) {
    struct Case {
        const char* name;
        bool arcs;
        int segments;  // with arcs: pairs of quarter turns
    } const cases[] = {{"40,000 straight segments", false, 40000}, {"40,000 arcs", true, 20000}};
    for (const Case& c : cases) {
        DrawingReadFixture fx;
        std::string file = "IN;SP2;\nPA0,0;PD";
        if (c.arcs) {
            file += ";";
            // Two quarter turns about a centre one step ahead end two steps on.
            for (int i = 0; i < c.segments; ++i) file += "AA" + std::to_string(2 * i + 1) + ",0,-90;AA" +
                                                          std::to_string(2 * i + 1) + ",0,-90;";
        } else {
            for (int i = 1; i <= c.segments; ++i) file += (i > 1 ? "," : "") + std::to_string(i) + ",0";
        }
        file += ";PU;";
        AxisPos4 mn, mx;
        ASSERT_TRUE(ReadHpgl(file, mn, mx)) << c.name;
        const auto d = fx.Drawing();
        const int expected = c.arcs ? 2 * c.segments : c.segments;
        int total = 0;
        AxisPos4 last{0, 0, 0, 0};
        for (EntityRecord* r : d) {
            ASSERT_EQ(r->Kind, EkPline) << c.name;
            EXPECT_EQ(r->Layer, 2) << c.name;
            const auto* p = static_cast<const PlineEntity*>(r);
            EXPECT_NEAR(p->Start.x, last.X, 1e-9) << c.name;
            EXPECT_NEAR(p->Start.y, last.Y, 1e-9) << c.name;
            total += p->SegmentCount();
            last = {p->Segments()[p->SegmentCount() - 1].x, p->Segments()[p->SegmentCount() - 1].y, 0, 0};
        }
        EXPECT_GT(d.size(), 1u) << c.name;
        EXPECT_EQ(total, expected) << c.name;
        EXPECT_NEAR(last.X, c.arcs ? 2 * c.segments : c.segments, 1e-6) << c.name;
        EXPECT_TRUE(test::LoggedWith("Sys:HPGL stroke (line 2) longer than one polyline holds")) << c.name;
    }
}

}  // namespace
}  // namespace tolvex
