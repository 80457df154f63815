#include "job/readers/NcpReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "job/GcodeTestSupport.h"
#include "config/Glob.h"
#include "job/geometry/Geometry4.h"
#include "job/program/NcProgram.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

using Lines = std::vector<std::string>;

// Lines translated one after the other from a fresh state, with a vector
// filter (mm); what each line wrote, line by line.
struct Case {
    const char* name;
    long double filter;
    Lines input;
    std::vector<Lines> written;
};

const std::vector<Case> kCases = {
    {"FirstMoveWritesAllAxes", 0.5, {"MOVEABS X1000 Y2000 Z0"}, {{"G1 X1.0 Y2.0 Z0.0"}}},
    {"LaterMovesWriteTheChangedAxes",
     0.5,
     {"MOVEABS X1000 Y2000 Z0", "MOVEABS X1000 Y3000", "MOVEABS X1000 Y3000"},
     {{"G1 X1.0 Y2.0 Z0.0"}, {"G1 Y3.0"}, {}}},
    {"ShortMoveIsFlushedBeforeTheNextCommand",
     0.05,
     {"MOVEABS X1000 Y3000 Z0", "MOVEREL X10", "SPINDLE OFF"},
     {{"G1 X1.0 Y3.0 Z0.0"}, {}, {"G1 X1.01 Y3.0 Z0.0", "M5"}}},
    // The filter measures from where the machine was sent: short relative
    // moves add up until they pass it.
    {"ShortRelativeMovesAddUp",
     0.05,
     {"MOVEABS X0 Y0 Z0", "MOVEREL X20", "MOVEREL X20", "MOVEREL X20", "MOVEREL Y10000"},
     {{"G1 X0.0 Y0.0 Z0.0"}, {}, {}, {"G1 X0.06"}, {"G1 Y10.0"}}},
    {"RapidsToWhereTheProgramIsWriteNothing",
     0.5,
     {"FASTABS X1000 Y0 Z0", "FASTABS X1000", "FASTREL X0 Y0 Z0", "FASTREL Z500"},
     {{"G0 X1.0 Y0.0 Z0.0"}, {}, {}, {"G0 Z0.5"}}},
    {"RelativeArcs",
     0.5,
     {"CWREL X2000 Y0 I1000 J0", "CCWREL X-2000 Y0 I-1000 J0"},
     {{"G2 X2.0 Y0.0 I1.0 J0.0"}, {"G3 X0.0 Y0.0 I1.0 J0.0"}}},
    {"AbsoluteArc", 0.5, {"CCWABS X2000 Y0 I1000 J0"}, {{"G3 X2.0 Y0.0 I1.0 J0.0"}}},
    {"SignedCounts", 0.5, {"MOVEABS X+1000 Y+2000 Z+0", "CCWABS X+2000 Y+0 I+1000 J0"},
     {{"G1 X1.0 Y2.0 Z0.0"}, {"G3 X2.0 Y0.0 I1.0 J0.0"}}},
    // In XZ and YZ the file's I and J are the plane's two centre axes; the
    // program names them as the plane does.
    {"ArcsInXZ",
     0.5,
     {"PLANE XZ", "CWREL X2000 Z0 I1000 J0", "CWABS X0 Z0 I1000 J500"},
     {{"G18"}, {"G2 X2.0 Z0.0 I1.0 K0.0"}, {"G2 X0.0 Z0.0 I1.0 K0.5"}}},
    {"ArcInYZ", 0.5, {"PLANE YZ", "CCWREL Y2000 Z0 I1000 J0"}, {{"G19"}, {"G3 Y2.0 Z0.0 J1.0 K0.0"}}},
    {"FullCircleIsTwoHalves",
     0.5,
     {"CWREL I1000 J0"},
     {{"G2 X2.0 Y0.0 I1.0 J0.0", "G2 X0.0 Y0.0 I1.0 J0.0"}}},
    {"FullHelixTurnRisesHalfwayInItsFirstHalf",
     0.5,
     {"PLANE YZ", "CWREL X1000 I0 J1000"},
     {{"G19"}, {"G2 X0.5 Y0.0 Z2.0 J0.0 K1.0", "G2 X1.0 Y0.0 Z0.0 J0.0 K1.0"}}},
    {"Feed", 0.5, {"VEL 5000", "VEL", "VEL x"}, {{"F5.0"}, {}, {}}},
    // The executor ends a move's line at its move: a move's feed goes before
    // it, on a line of its own, also when the filter leaves the move out
    // (the move it was short of runs at the feed before, then the new one).
    {"AMovesFeedGoesBeforeIt",
     0.5,
     {"MOVEABS X0 Y0 Z0", "MOVEABS X5000 VEL 2000 ;cut", "MOVEREL X10 VEL 500", "CWREL X2000 Y0 I1000 J0 VEL 300",
      "FASTABS Z5000 VEL 100", "VEL 400 ;alone"},
     {{"G1 X0.0 Y0.0 Z0.0"},
      {"F2.0", "G1 X5.0;cut"},
      {"F0.5"},
      {"G1 X5.01 Y0.0 Z0.0", "F0.3", "G2 X7.01 Y0.0 I6.01 J0.0"},
      {"F0.1", "G0 Z5.0"},
      {"F0.4;alone"}}},
    {"Tools", 0.5, {"GETTOOL 3", "GETTOOL 65", "GETTOOL -1", "GETTOOL 2.5"}, {{"T3"}, {}, {}, {}}},
    {"Spindle",
     0.5,
     {"SPINDLE CW RPM 12000 ;mine", "SPINDLE CCW RPM 800", "SPINDLE CW RPM fast"},
     {{"M3 S12000;vreteno CW"}, {"M4 S800;vreteno CCW"}, {}}},
    {"OutputWords", 0.5, {"SPINDLE OFF", "COOLANT ON", "COOLANT OFF"}, {{"M5"}, {"M8"}, {"M9"}}},
    {"ProgramEndIsAComment", 0.5, {"progend ;x", "IMF_PBL 1"}, {{";PROGEND "}, {";IMF_PBL 1"}}},
    {"Comments",
     0.5,
     {";text", "MOVEABS X0 Y0 Z0", "MOVEABS X1000 ;a", "WHATEVER"},
     {{";text"}, {"G1 X0.0 Y0.0 Z0.0"}, {"G1 X1.0;a"}, {}}},
};

class NcpReaderTest : public testing::TestWithParam<Case> {};

TEST_P(NcpReaderTest, TranslatesLineByLine) {
    const Case& c = GetParam();
    test::GcodeFixture f;
    Glob.InputFiltr = c.filter;
    ActivePlane = 1;
    NcpReaderState st;
    ASSERT_EQ(c.input.size(), c.written.size());
    for (size_t i = 0; i < c.input.size(); ++i) {
        SCOPED_TRACE(c.input[i]);
        NcLineList.Clear();
        TranslateNcpLine(c.input[i], st);
        EXPECT_EQ(f.Lines(), c.written[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, NcpReaderTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NcpReader, LoadStartsAbsoluteInXY) {
    test::GcodeFixture f;
    f.dir.Write("one.ncp", "MOVEABS X1000 Y2000 Z0");
    LoadNCP(f.dir.File("one.ncp"));
    EXPECT_EQ(f.Lines(), (Lines{"G90 ;absolutni polohovani", "G17 ;defaultne rovina XY", "G1 X1.0 Y2.0 Z0.0"}));

    NcLineList.Clear();
    ActivePlane = 2;
    f.dir.Write("prog.ncp", "MOVEABS X1000 Y2000 Z0\r\n\r\nPROGEND\r\nPLANE YZ\r\n");
    LoadNCP(f.dir.File("prog.ncp"));
    EXPECT_EQ(f.Lines(), (Lines{"G90 ;absolutni polohovani", "G17 ;defaultne rovina XY", "G1 X1.0 Y2.0 Z0.0",
                                ";PROGEND", "G19"}));
    EXPECT_EQ(ActivePlane, 3);
}

TEST(NcpReader, UnreadableFileIsReported) {
    test::GcodeFixture f;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, "", "TTolvMsgDialog");
    const std::string name = f.dir.File("none.ncp");
    LoadNCP(name);
    EXPECT_TRUE(f.Lines().empty());
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), Lines{"Chyba při čtení NCP:" + name});
    EXPECT_EQ(f.errors.texts, Lines{"Err:NCP file read FAILED (" + name + " ErCode:"});
    EXPECT_EQ(f.errors.codes, std::vector<int>{5131});
    EXPECT_TRUE(op.Done());
}

// A file that is no NCP program's text (an empty file, a binary file named
// .ncp, a copy garbled part way) is refused with its cause and line, as the
// other readers refuse it, and leaves no program: it does not load as a
// program of its two opening lines, or of whatever its bytes spell.
TEST(NcpReader, AFileThatIsNoTextIsRefusedWithItsCause) {
    std::string binary("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x02\0>\0", 20);
    for (int i = 0; i < 4000; ++i) binary += static_cast<char>((i * 7919 + 13) % 256);
    const struct {
        const char* name;
        std::string file;
        std::string told;
        std::string logged;
    } cases[] = {
        {"empty", "", "prázdný soubor", "empty file"},
        {"binary", binary, "soubor není textový (řádek 1)", "not a text file, line 1"},
        {"garbled part way", "MOVEABS X1000 Y2000 Z0\r\nFASTABS X5000\x01\x02 Y9\r\nMOVEABS X0 Y0 Z0\r\n",
         "soubor není textový (řádek 2)", "not a text file, line 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::GcodeFixture f;
        test::ScriptedOperator op;
        OperatorScope scope(op);
        op.Then(1, "", "TTolvMsgDialog");
        f.dir.Write("part.ncp", c.file);
        const std::string name = f.dir.File("part.ncp");
        const bool loaded = LoadNCP(name);
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(f.Lines().empty());
        EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), Lines{"Chyba při čtení NCP:" + name + " - " + c.told});
        EXPECT_EQ(f.errors.texts, Lines{"Err:NCP " + c.logged + " (" + name + ")"});
        EXPECT_TRUE(op.Done());
    }
}

}  // namespace
}  // namespace tolvex
