/*
 * Loads short G-code programs through the fixture and compares three results with fixed
 * expectations: the program lines written, the entries listed as ignored, and the axis extents.
 * Each row of one table becomes a test of its own, and a single body runs them all. The scripted
 * operator and the length filter are set up before the load so that they apply to it; the
 * comparisons then look at what the load left behind.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/Operator.h"
#include "dialogs/IgnoredLines.h"
#include "job/GcodeTestSupport.h"
#include "job/geometry/PlineBuilder.h"
#include "job/program/GcodeReader.h"
#include "job/program/ProgramExtents.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

using Lines = std::vector<std::string>;

// Lines whose words only read as they do because the dialect's steps take
// them in their order, each cutting its word out of the line before the
// next one looks: a number after a blank, words glued together, a letter
// without a number, a letter twice, words the steps do not know. What the
// load writes, what it leaves to the ignored lines and the extents it works
// out, after a tool and a first full move.
struct Case {
    // Also the suffix of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    std::string program;
    Lines written;
    // Blanks count here: cutting G1, X5 and Y6 out of "G1 X5 Q7 Y6" leaves Q7 with the blanks on
    // both sides of it.
    Lines ignored;
    std::string extents;
};

// Puts the machine at X0 Y0 Z5, and that point belongs to the expected extents: a case that goes
// down to Z-1 expects Z -1.0000..5.0000.
const std::string kPrefix = "T1\nG0 X0 Y0 Z5\n";

// Some rows need tracing. In "G1 Y X1 5" X1 is cut first, which leaves only blanks between Y and
// 5, so Y reads 5. In the incremental row the arc starts at X2 Y1, so X2 Y0 I1 J0 is written as
// the absolute end X4 Y1 with centre I3 J1; after G20, F10 becomes F254.0 and X1 becomes X25.4. A
// feed given with a motion is written on its own line before it.
const std::vector<Case> kCases = {
    {"LetterReadsTheNumberLeftWhenTheWordBeforeItWent", "G1 Y X1 5",
     {"G1 X1.0 Y5.0"},
     {},
     "X 0.0000..1.0000 Y 0.0000..5.0000 Z 5.0000..5.0000"},
    {"NumberAfterBlanks", "G1 X  5 Y 6",
     {"G1 X5.0 Y6.0"},
     {},
     "X 0.0000..5.0000 Y 0.0000..6.0000 Z 5.0000..5.0000"},
    {"WordsGluedTogether", "G1X5Y6Z-1",
     {"G1 X5.0 Y6.0 Z-1.0"},
     {},
     "X 0.0000..5.0000 Y 0.0000..6.0000 Z -1.0000..5.0000"},
    {"TwoMotionWordsGlued", "G01X5G0Y3",
     {"G1 X5.0 Y3.0"},
     {},
     "X 0.0000..5.0000 Y 0.0000..3.0000 Z 5.0000..5.0000"},
    {"WordsAfterABracketOrSemicolonComment", "G1 X5 (c) Y6\nG1 X7 ; Y8",
     {"G1 X5.0 (c) Y6", "G1 X7.0 ; Y8"},
     {"řádek 3 za komentářem: Y6"},
     "X 0.0000..7.0000 Y 0.0000..0.0000 Z 5.0000..5.0000"},
    {"SignsAndPointsWithoutDigits", "G1 X+5 Y-.5 Z.\nG0X1.Y.5",
     {"G1 X5.0 Y-0.5", "G0 X1.0 Y0.5"},
     {},
     "X 0.0000..5.0000 Y -0.5000..0.5000 Z 5.0000..5.0000"},
    {"LowerCase", "g1 x5 y6\nx7",
     {"G1 X5.0 Y6.0", "G1 X7.0"},
     {},
     "X 0.0000..7.0000 Y 0.0000..6.0000 Z 5.0000..5.0000"},
    {"LetterWithoutANumber", "G1 X Y5\nG1 Y6 A",
     {"G1 Y5.0", "G1 Y6.0"},
     {},
     "X 0.0000..0.0000 Y 0.0000..6.0000 Z 5.0000..5.0000"},
    {"UnknownLetters", "G1 X5 Q7 Y6\nG1 X6 E2",
     {"G1 X5.0 Y6.0", "G1 X6.0"},
     {"  Q7  ", "  E2 "},
     "X 0.0000..6.0000 Y 0.0000..6.0000 Z 5.0000..5.0000"},
    {"LineNumbers", "N10 G1 X5\nN20 X6 F100\nN30",
     {"G1 X5.0", "F100.0", "G1 X6.0"},
     {"N30 "},
     "X 0.0000..6.0000 Y 0.0000..0.0000 Z 5.0000..5.0000"},
    {"LetterTwice", "G1 X5 X6\nG1 Y1 Y2 Y3",
     {"G1 X5.0", "G1 X6.0", "G1 Y1.0", "G1 Y2.0", "G1 Y3.0"},
     {},
     "X 0.0000..6.0000 Y 0.0000..3.0000 Z 5.0000..5.0000"},
    {"NumbersThatDoNotConvert", "G1 X1.2.3 Y4\nG1 X5- Y6\nG1 X1e3",
     {"G1 Y4.0", "G1 Y6.0", "G1 X1.0"},
     {" E3 "},
     "X 0.0000..1.0000 Y 0.0000..6.0000 Z 5.0000..5.0000"},
    {"ModalMovesAndTheirFeeds", "G1 Z-1 F100\nX1 F100\nX2 F200\nF200\nF300",
     {"F100.0", "G1 Z-1.0", "G1 X1.0", "F200.0", "G1 X2.0", "F300.0"},
     {},
     "X 0.0000..2.0000 Y 0.0000..0.0000 Z -1.0000..5.0000"},
    {"LongForms", "G00 X1\nG01 X2\nG02 X4 Y0 I3 J0\nG03 X2 Y0 I3 J0",
     {"G0 X1.0", "G1 X2.0", "G2 X4.0 Y0.0 I3.0 J0.0", "G3 X2.0 Y0.0 I3.0 J0.0"},
     {},
     "X 0.0000..4.0000 Y -0.0000..1.0000 Z 5.0000..5.0000"},
    {"ArcsAndTheirExtraWords", "G0 Z0\nG2 X10 Y0 I5 J0 K3\nG3 X0 Y0 R5 I5\nX10 Y0 I5 J0 F50",
     {"G0 Z0.0", "G2 X10.0 Y0.0 I5.0 J0.0", "G3 X0.0 Y0.0 I5.0 J0.0", "F50.0", "G3 X10.0 Y0.0 I5.0 J0.0"},
     {"     K3 ", "    I5 "},
     "X 0.0000..10.0000 Y -5.0000..5.0000 Z 0.0000..5.0000"},
    {"ArcsInOtherPlanes", "G0 Z0\nG18 G2 X10 Z0 I5 K0 J2\nG19\nG3 Y4 Z0 J2 K0\nG17 G1 X1",
     {"G0 Z0.0", "G18", "G2 X10.0 Z0.0 I5.0 K0.0", "G19", "G3 Y4.0 Z0.0 J2.0 K0.0", "G17", "G1 X1.0"},
     {"      J2 "},
     "X 0.0000..10.0000 Y 0.0000..4.0000 Z -5.0000..5.0000"},
    {"FourthAxisAndSpindle", "G1 X5 Y6 Z-1 A90\nG1 X6 S100\nG0 A-5",
     {"G1 X5.0 Y6.0 Z-1.0 A90.0", "S100.0", "G1 X6.0", "G0 A-5.0"},
     {},
     "X 0.0000..6.0000 Y 0.0000..6.0000 Z -1.0000..5.0000"},
    {"ShortMovesThenAnArc", "G1 X0.01 Y0.02\nG1 X0.02\nG2 X10 Y0 I5 J0",
     {"G1 X0.02 Y0.02 Z5.0", "G2 X10.0 Y0.0 I5.0 J0.0"},
     {},
     "X 0.0000..10.0000 Y 0.0000..4.9800 Z 5.0000..5.0000"},
    {"ShortMovesThenFeeds", "G1 X0.01\nG1 X0.02 F100\nX0.03\nG1 X0.04 Y0.01 F100\nF200\nG0 X1",
     {"F100.0", "G1 X0.04 Y0.01 Z5.0", "F200.0", "G0 X1.0"},
     {},
     "X 0.0000..1.0000 Y 0.0000..0.0100 Z 5.0000..5.0000"},
    {"ShortModalMovesWithAFeed", "G1 X0.01\nX0.02 Y0.01 F200\nX0.03 F200\nG2 X10 Y0 I5 J0 F300",
     {"F200.0", "G1 X0.03 Y0.01 Z5.0", "F300.0", "G2 X10.0 Y0.0 I5.0 J0.0"},
     {},
     "X 0.0000..10.0000 Y 0.0000..4.9700 Z 5.0000..5.0000"},
    {"OtherCharacters", "G1 X5 %\nG1 X6 #1\n/G1 X7",
     {"G1 X5.0", "G1 X6.0", "G1 X7.0"},
     {"  % ", "  #1 ", "/  "},
     "X 0.0000..7.0000 Y 0.0000..0.0000 Z 5.0000..5.0000"},
    {"MotionWordAloneThenAxes", "G1\nX3 Y3\nG0 F500\nZ2",
     {"G1 X3.0 Y3.0", "F500.0", "G0 Z2.0"},
     {},
     "X 0.0000..3.0000 Y 0.0000..3.0000 Z 2.0000..5.0000"},
    {"IncrementalAndInch", "G91\nG1 X1 Y1 F100\nX1\nG2 X2 Y0 I1 J0\nG90\nG20\nG1 X1 Y0 F10\nG3 X0 Y0 I0.5 J0",
     {"G91", "F100.0", "G1 X1.0 Y1.0", "G1 X2.0", "G2 X4.0 Y1.0 I3.0 J1.0", "G90", "F254.0", "G1 X25.4 Y0.0",
      "G3 X0.0 Y0.0 I12.7 J0.0"},
     {},
     "X 0.0000..25.4000 Y -0.0000..12.7000 Z 5.0000..5.0000"},
};

// Turns the extents into one string a case can state as text; the A axis is left out. Rounding to
// four decimals still shows the sign of a tiny negative value or a negative zero, hence the
// -0.0000 in some rows.
std::string Extents() {
    AxisPos4 mn, mx;
    if (!ComputeProgramExtents(true, mn, mx)) return "none";
    char buf[160];
    std::snprintf(buf, sizeof buf, "X %.4Lf..%.4Lf Y %.4Lf..%.4Lf Z %.4Lf..%.4Lf", mn.X, mx.X, mn.Y, mx.Y, mn.Z,
                  mx.Z);
    return buf;
}

class GcodeWordOrderTest : public testing::TestWithParam<Case> {};

TEST_P(GcodeWordOrderTest, ReadsAsTheStepsTakeTheWords) {
    const Case& c = GetParam();
    test::GcodeFixture f;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    // A dialog is scripted just for the cases that leave something to ignore, so the check of
    // op.Done() below fits both kinds of case.
    if (!c.ignored.empty()) op.Then(1, "", "TFormIgnore");
    // Moves shorter than this are left out until a line that is no further
    // move brings the machine to where they end.
    Glob.InputFiltr = 0.045L;
    PlineAreaScope area;
    // Ignored words do not make a load fail: every case expects the same successful result. A
    // failed load ends the test here, before its leftovers are compared.
    ASSERT_EQ(f.Load(kPrefix + c.program), (GcodeLoadResult{true, 0}));
    // The prefix names no A, yet its move is expected with all four axes written out.
    Lines expected = {"T1", "G0 X0.0 Y0.0 Z5.0 A0.0"};
    expected.insert(expected.end(), c.written.begin(), c.written.end());
    EXPECT_EQ(f.Lines(), expected);
    EXPECT_EQ(IgnoredLines(), c.ignored);
    EXPECT_EQ(Extents(), c.extents);
    EXPECT_TRUE(op.Done());
}

// Names each test after its case, so a failure shows the row instead of an index.
INSTANTIATE_TEST_SUITE_P(Lines, GcodeWordOrderTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolvex
