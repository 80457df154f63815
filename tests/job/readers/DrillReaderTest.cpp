#include "job/readers/DrillReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "job/DrawingReadFixture.h"
#include "job/YdfTestSupport.h"
#include "support/LogLines.h"
#include "support/CorpusFile.h"

namespace tolvex {
namespace {

using test::DrawingReadFixture;

struct Hit {
    long double x, y;
    int layer;
};

std::vector<Hit> Hits() {
    std::vector<Hit> out;
    for (EntityRecord* r : DrawingReadFixture::Drawing()) {
        if (r->Kind != EkPoint) continue;
        const auto* p = static_cast<const PointEntity*>(r);
        out.push_back({p->P.x, p->P.y, p->Layer});
    }
    return out;
}

bool Load(DrawingReadFixture& fx, const std::string& content, AxisPos4& mn, AxisPos4& mx) {
    fx.dir.Write("in.drl", content);
    return LoadDRL(fx.dir.File("in.drl"), mn, mx);
}

TEST(DrillReader, WithoutTheHeaderEndThereAreNoHits) {
    DrawingReadFixture fx;
    AxisPos4 mn{1, 1, 7, 8}, mx{2, 2, 9, 10};
    fx.op.Then(1, "Chyba při čtení DRL:" + fx.dir.File("in.drl") + " - soubor nemá konec hlavičky (%)",
               "TTolvMsgDialog");
    EXPECT_FALSE(Load(fx, "M48\r\nT1C0.8\r\nM71\r\nX100Y200\r\n", mn, mx));
    EXPECT_TRUE(fx.op.Done());
    EXPECT_TRUE(Hits().empty());
    EXPECT_EQ(mn.X, 9999);
    EXPECT_EQ(mn.Y, 9999);
    EXPECT_EQ(mx.X, -9999);
    EXPECT_EQ(mx.Y, -9999);
    // Z and A are the caller's.
    EXPECT_EQ(mn.Z, 7);
    EXPECT_EQ(mx.A, 10);
}

// A coordinate that does not read as a number (not a number, infinite, or
// more digits before its point than any position has) refuses the file at
// its line: the hole would land anywhere.
TEST(DrillReader, ACoordinateThatDoesNotReadRefusesTheFile) {
    const std::string many(400, '0');
    const std::string noNumber = "číslo, které se nedá přečíst (NaN, nekonečno, přes 15 číslic): ";
    const std::string tooLarge = "číslo příliš velké pro své pole: ";
    const std::string tooSmall = "číslo příliš malé pro své pole: ";
    const std::string exponent = "číslo s exponentem, tyto soubory píší čísla jen číslicemi a tečkou: ";
    struct Case {
        std::string line;
        std::string shown;  // the line as the message gives it
        std::string cause;  // the true cause of the word
    };
    const std::vector<Case> cases = {
        {"X1" + many + "Y100", "X1" + std::string(38, '0') + "...", tooLarge},
        {"XnanY100", "XNANY100", noNumber},
        {"X100Y-inf", "X100Y-INF", noNumber},
        {"X1234567890123456Y1", "X1234567890123456Y1", tooLarge},
        {"R3X1" + many, "R3X1" + std::string(36, '0') + "...", tooLarge},
        // Characters that are no digits in a coordinate would leave it read
        // as the digits before them: X1e400 as 0.01 mm.
        {"X1e400Y10", "X1E400Y10", tooLarge},
        {"X1e-400Y10", "X1E-400Y10", tooSmall},
        {"X1e5Y10", "X1E5Y10", exponent},
        {"X100Y2.5E-3", "X100Y2.5E-3", exponent},
        {"X1,5Y10", "X1,5Y10", noNumber},
        {"X100Y1/2", "X100Y1/2", noNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        DrawingReadFixture fx;
        fx.op.Then(1, "", "TTolvMsgDialog");
        AxisPos4 mn, mx;
        EXPECT_FALSE(Load(fx, "M48\nMETRIC\n%\nT1\nX100Y100\n" + c.line + "\nX200Y200\n", mn, mx));
        EXPECT_EQ(fx.op.TextsOf("TTolvMsgDialog"),
                  std::vector<std::string>{"Chyba při čtení DRL:" + fx.dir.File("in.drl") + " - " + c.cause + c.shown +
                                           ", řádek 6"});
    }
    DrawingReadFixture fx;
    AxisPos4 mn, mx;
    EXPECT_TRUE(Load(fx, "M48\nMETRIC\n%\nT1\n; max info\nX123456789012345Y100\nX100 Y200 ;hole\n", mn, mx));
    EXPECT_TRUE(fx.op.Done());
}

// A file that drills nothing says so and reports the failed load, instead
// of loading as a silent empty drawing.
TEST(DrillReader, AFileWithoutHolesSaysSo) {
    for (const char* file : {"M48\r\nMETRIC\r\n%\r\nT1\r\nM30\r\n", "%\r\nG93X0Y0\r\n", ""}) {
        SCOPED_TRACE(file);
        DrawingReadFixture fx;
        const bool header = std::string(file).find('%') != std::string::npos;
        fx.op.Then(1, "Chyba při čtení DRL:" + fx.dir.File("in.drl") + " - " +
                          (header ? "soubor neobsahuje žádný otvor" : "soubor nemá konec hlavičky (%)"),
                   "TTolvMsgDialog");
        AxisPos4 mn, mx;
        EXPECT_FALSE(Load(fx, file, mn, mx));
        EXPECT_TRUE(fx.op.Done());
        EXPECT_TRUE(Hits().empty());
        EXPECT_TRUE(test::LoggedWith(header ? "Err:DRL no holes in (" : "Err:DRL no header end (%) in ("));
    }
}

// What the header declares decides how the digits are read: units, which
// zeros are left out (LZ keeps the leading ones, so the digits count from
// the left; TZ from the right), the digit format, and a decimal point
// always means the number itself. Checked by hand, in millimetres.
TEST(DrillReader, TheHeaderDecidesHowCoordinatesRead) {
    struct Case {
        const char* name;
        const char* header;
        const char* hit;
        long double x, y;
    } const cases[] = {
        {"MetricLeadingZerosDefault3.3", "METRIC,LZ", "X039751Y+01778", 39.751L, 17.78L},
        {"MetricLeadingZerosWithFormat", "METRIC,LZ,000.000", "X+039751Y+017780", 39.751L, 17.78L},
        {"MetricFileFormatComment", "METRIC,LZ\r\n;FILE_FORMAT=4:3", "X002365Y00159755", 23.65L, 15.9755L},
        {"MetricTrailingZerosWithFormat", "METRIC,TZ,000.000", "X-1000Y39751", -1, 39.751L},
        {"InchLeadingZeros", "INCH,LZ", "X-001Y03", -2.54L, 76.2L},
        {"InchTrailingZeros", "INCH,TZ", "X-1000Y30000", -2.54L, 76.2L},
        {"InchFormatComment", "INCH\r\n; FORMAT={3:3/ absolute / inch / suppress trailing zeros}", "X001Y0015",
         25.4L, 38.1L},
        {"DecimalPointsAreTheNumbers", "FMAT,2\r\nMETRIC", "X109.22Y-161.1", 109.22L, -161.1L},
        {"DecimalInchPoints", "INCH", "X2.0872Y+.5", 2.0872L * 25.4L, 12.7L},
        {"MetricAloneKeepsHundredths", "METRIC", "X12345Y-200", 123.45L, -2},
        // The format comment of several board tools: leading zeros left out,
        // so the last three digits are the fraction.
        {"ColonFormatCommentLeading", "; Format : 3.3 / Absolute / MM / Leading", "X12345Y-200", 12.345L, -0.2L},
        {"ColonFormatCommentTrailing", "; Format : 2.4 / Absolute / INCH / Trailing", "X01Y0015", 25.4L, 3.81L},
        {"ColonFormatCommentAfterM71", ";Format: 3.3 / Absolute / MM / Leading\r\nM71", "X1000Y200000", 1, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingReadFixture fx;
        AxisPos4 mn, mx;
        EXPECT_TRUE(Load(fx, std::string("M48\r\n") + c.header + "\r\nT1C0.8\r\n%\r\nT1\r\n" + c.hit + "\r\nM30\r\n",
                         mn, mx));
        const auto h = Hits();
        ASSERT_EQ(h.size(), 1u);
        EXPECT_NEAR(h[0].x, c.x, 1e-12);
        EXPECT_NEAR(h[0].y, c.y, 1e-12);
    }
}

// G93 sets where the coordinates count from; it is no hole. A "+" sign is
// read as one also in a file that declares nothing.
TEST(DrillReader, ZeroSetIsNoHole) {
    DrawingReadFixture fx;
    AxisPos4 mn, mx;
    EXPECT_TRUE(Load(fx, "M48\r\n%\r\nM71\r\nG93X+1000Y-500\r\nT1\r\nX+100Y0\r\nY+200\r\n", mn, mx));
    const auto h = Hits();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].x, 11);
    EXPECT_EQ(h[0].y, -5);
    EXPECT_EQ(h[1].x, 11);
    EXPECT_EQ(h[1].y, -3);
    EXPECT_EQ(mn.X, 11);
    EXPECT_EQ(mn.Y, -5);
}

TEST(DrillReader, ToolLinesChooseTheLayer) {
    struct Case {
        const char* tool;
        int layer;
    } const cases[] = {
        {"T05", 5}, {"T12", 12}, {"T13", 16}, {"T1C0.800", 16}, {"T0", 16}, {"T", 16}, {"T268", 12}, {"t3", 3},
    };
    for (const Case& c : cases) {
        DrawingReadFixture fx;
        AxisPos4 mn, mx;
        EXPECT_TRUE(Load(fx, std::string("%\r\nM71\r\n") + c.tool + "\r\nX1Y1\r\n", mn, mx));
        const auto hits = Hits();
        ASSERT_EQ(hits.size(), 1u) << c.tool;
        EXPECT_EQ(hits[0].layer, c.layer) << c.tool;
    }
}

// "R<n>" drills the last hole's pattern on: n more holes, each moved by the
// X and Y that follow (the file's digit format; a word left out moves
// nothing), the last one the position the next line goes on from. Checked
// by hand: INCH,TZ reads X1000 as 0.1 in = 2.54 mm, Y-1500 as -3.81 mm.
TEST(DrillReader, RepeatCodesDrillEveryHoleOfThePattern) {
    DrawingReadFixture fx;
    AxisPos4 mn, mx;
    EXPECT_TRUE(Load(fx, "M48\r\nINCH,TZ\r\n%\r\nT1\r\nX10000Y10000\r\nR3X1000\r\nY0\r\nR2X-1000Y-1500\r\nX0\r\nM30\r\n",
                     mn, mx));
    EXPECT_TRUE(fx.op.questions.empty());
    const auto h = Hits();
    const long double expected[][2] = {{25.4L, 25.4L},  {27.94L, 25.4L}, {30.48L, 25.4L}, {33.02L, 25.4L},
                                       {33.02L, 0},     {30.48L, -3.81L}, {27.94L, -7.62L}, {0, -7.62L}};
    ASSERT_EQ(h.size(), std::size(expected));
    for (size_t i = 0; i < h.size(); ++i) {
        EXPECT_NEAR(h[i].x, expected[i][0], 1e-12) << i;
        EXPECT_NEAR(h[i].y, expected[i][1], 1e-12) << i;
        EXPECT_EQ(h[i].layer, 1);
    }
    EXPECT_NEAR(mn.Y, -7.62L, 1e-12);
    EXPECT_NEAR(mx.X, 33.02L, 1e-12);
}

// What the drawing cannot hold as the file means it is drilled nowhere
// else and told: a routed slot drills its start only, a repeat without a
// count or a step drills nothing; each is logged with its line, and the
// operator is told the count once.
TEST(DrillReader, SlotsAndBadRepeatsAreToldWithTheirLines) {
    DrawingReadFixture fx;
    fx.op.Then(1, {}, "TTolvMsgDialog");
    AxisPos4 mn, mx;
    EXPECT_TRUE(Load(fx,
                     "M48\r\nMETRIC\r\n%\r\nT2\r\nX1.0Y2.0G85X3.0Y2.0\r\nG05\r\nR0X1.0\r\nR3\r\n"
                     "R99999999X1.0\r\nX5.0Y5.0\r\nM30\r\n",
                     mn, mx));
    EXPECT_TRUE(fx.op.Done());
    EXPECT_EQ(fx.op.TextsOf("TTolvMsgDialog"),
              std::vector<std::string>{"Výkres nebyl načten celý, vynechané nebo zkrácené objekty: 4"});
    const auto h = Hits();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].x, 1);
    EXPECT_EQ(h[0].y, 2);
    EXPECT_EQ(h[1].x, 5);
    EXPECT_EQ(h[1].y, 5);
    const std::string file = fx.dir.File("in.drl");
    EXPECT_TRUE(test::Logged("Err:DRL slot G85 drilled as one hole at its start (line 5) in (" + file + ")"));
    for (int line : {7, 8, 9})
        EXPECT_TRUE(test::Logged("Err:DRL repeat not read (line " + std::to_string(line) + ") in (" + file + ")"))
            << line;
}

TEST(DrillReader, MetricHitsAreHundredthsAndCarryOver) {
    DrawingReadFixture fx;
    AxisPos4 mn, mx;
    EXPECT_TRUE(Load(fx,
                     "M48\r\nMETRIC\r\n%\r\nM71\r\nX100Y100\r\nT2\r\n\r\nX12345Y-200\r\nY300\r\n\r\nX400\r\nT3\r\n"
                     "M30\r\n",
                     mn, mx));
    const auto h = Hits();
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(h[0].layer, 68);  // before the first tool line
    EXPECT_EQ(h[0].x, 1);
    EXPECT_EQ(h[1].x, 123.45L);
    EXPECT_EQ(h[1].y, -2);
    EXPECT_EQ(h[1].layer, 2);
    EXPECT_EQ(h[2].x, 123.45L);  // a line with only Y keeps X
    EXPECT_EQ(h[2].y, 3);
    EXPECT_EQ(h[3].x, 4);
    EXPECT_EQ(h[3].y, 3);
    EXPECT_EQ(mn.X, 1);
    EXPECT_EQ(mn.Y, -2);
    EXPECT_EQ(mx.X, 123.45L);
    EXPECT_EQ(mx.Y, 3);
}

// A word past the 255th character of its line still counts: cut there, the
// hit would keep the Y of the one before.
TEST(DrillReader, AWordFarIntoALongLineIsRead) {
    DrawingReadFixture fx;
    AxisPos4 mn, mx;
    EXPECT_TRUE(Load(fx, "%\r\nM71\r\nX100Y100\r\nX300" + std::string(260, ' ') + "Y500\r\n", mn, mx));
    const auto h = Hits();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[1].x, 3);
    EXPECT_EQ(h[1].y, 5);
}

TEST(DrillReader, InchHitsBecomeMillimetresOnce) {
    DrawingReadFixture fx;
    AxisPos4 mn, mx;
    EXPECT_TRUE(Load(fx, "%\r\nT1\r\nX10000Y20000\r\nT2\r\nY5000\r\nM71\r\nX100\r\nM72\r\nY10000\r\n", mn, mx));
    const auto h = Hits();
    ASSERT_EQ(h.size(), 4u);
    EXPECT_NEAR(h[0].x, 25.4L, 1e-12);
    EXPECT_NEAR(h[0].y, 50.8L, 1e-12);
    EXPECT_NEAR(h[1].x, 25.4L, 1e-12);  // carried over, not divided again
    EXPECT_NEAR(h[1].y, 12.7L, 1e-12);
    EXPECT_NEAR(h[2].x, 1, 1e-12);  // metric
    EXPECT_NEAR(h[3].x, 1, 1e-12);
    EXPECT_NEAR(h[3].y, 25.4L, 1e-12);
}

TEST(DrillReader, LineEndsAndLetterCaseDoNotMatter) {
    const std::vector<std::string> files = {
        "m48\r\n%\r\nm71\r\nt1\r\nx100y200\r\nY300\r\nX-5y1",
        "M48\n%\nM71\nT1\nX100Y200\nY300\nX-5Y1\n",
        "M48\n%\nM71\nT1\nX100Y200\nY300\nX-5Y1",
        "  M48\t\r\n % \r\nM71\r\nT1   \r\n X100Y200\r\nY300\r\nX-5Y1\r\n",
    };
    for (const std::string& f : files) {
        DrawingReadFixture fx;
        AxisPos4 mn, mx;
        EXPECT_TRUE(Load(fx, f, mn, mx));
        const auto h = Hits();
        ASSERT_EQ(h.size(), 3u) << f;
        EXPECT_EQ(h[1].x, 1);
        EXPECT_EQ(h[1].y, 3);
        EXPECT_EQ(h[2].x, -0.05L);
        EXPECT_EQ(h[2].y, 0.01L);
        EXPECT_EQ(h[2].layer, 1);
    }
}

// Bytes that no text holds: the file is refused at the first such line, and
// the load reports the failure.
TEST(DrillReader, ABinaryFileIsRefusedAndTheLoadFails) {
    DrawingReadFixture fx;
    fx.op.Then(1, "Chyba při čtení DRL:" + fx.dir.File("in.drl") + " - soubor není textový (řádek 2)",
               "TTolvMsgDialog");
    AxisPos4 mn, mx;
    EXPECT_FALSE(Load(fx, std::string("M48\r\n\x7f" "ELF\x02\x01\x01\0\0%\r\n%\r\nX100Y100\r\n", 30), mn, mx));
    EXPECT_TRUE(fx.op.Done());
    EXPECT_TRUE(Hits().empty());
    EXPECT_TRUE(test::LoggedWith("Err:DRL not a text file ("));
}

TEST(DrillReader, MissingFileSaysSo) {
    DrawingReadFixture fx;
    const std::string name = fx.dir.File("none.drl");
    fx.op.Then(1, "Soubor: " + name + " Neexistuje", "TTolvMsgDialog");
    AxisPos4 mn, mx;
    EXPECT_FALSE(LoadDRL(name, mn, mx));
    EXPECT_TRUE(test::LoggedWith("Err:DRL file read FAILED (" + name + ") ErCode:"));
    EXPECT_EQ(mn.X, 9999);
}

TEST(DrillReader, UnreadableFileIsAReadFailure) {
    DrawingReadFixture fx;
    const std::string name = fx.dir.Path();  // a folder opens but does not read
    fx.op.Then(1, "Chyba při čtení DRL:" + name, "TTolvMsgDialog");
    AxisPos4 mn, mx;
    EXPECT_FALSE(LoadDRL(name, mn, mx));
}

// Checked by hand: the header says INCH with trailing zeros kept, so the
// inch format's 2.4 digits give X-001000 = −0.1 in, Y030000 = 3 in and
// X01000Y30000 = 0.1 in, 3 in; tool 13 is beyond the 12 layers of tools.
TEST(DrillReader, CorpusInchFileLandsWhereItsHeaderPutsTheHoles) {
    const std::string file = test::CorpusFile("drill/gerbv_test-drill-trailing-zero-1.drl");
    if (file.empty()) GTEST_SKIP() << "TOLVEX_CORPUS is not set or holds no such drill file";
    DrawingReadFixture fx;
    AxisPos4 mn, mx;
    EXPECT_TRUE(LoadDRL(file, mn, mx));
    const auto h = Hits();
    ASSERT_EQ(h.size(), 3u);
    const long double expected[3][2] = {{-2.54L, 76.2L}, {0, 76.2L}, {2.54L, 76.2L}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(h[i].x, expected[i][0], 1e-12) << i;
        EXPECT_NEAR(h[i].y, expected[i][1], 1e-12) << i;
        EXPECT_EQ(h[i].layer, 16);
    }
}

}  // namespace
}  // namespace tolvex
