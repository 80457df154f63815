#include "job/readers/Fc16Reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "job/GcodeTestSupport.h"
#include "cam/JobSetValues.h"
#include "config/Glob.h"
#include "job/program/GcodeCfg.h"
#include "job/program/NcProgram.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

using Lines = std::vector<std::string>;

const GcodeLoadResult kLoaded{true, 0};

// Programs after a first fully defined move, with the first-move check off.
struct Case {
    const char* name;
    std::string program;
    Lines written;  // after the prefix's line
};

const std::string kPrefix = "G0 X0 Y0 Z0\n";
const std::string kFirst = "G0 X0.0 Y0.0 Z0.0 A0.0";

const std::vector<Case> kCases = {
    {"AssignmentWritesNothingAndFeedsTheWords", "P1=2*5 ;not written\nG1 X P1*2 Y1", {"G1 X20.0 Y1.0"}},
    {"ParameterRightAfterTheLetter", "P1=3\nG1 XP1", {"G1 X3.0"}},
    {"ALetterInsideAWordIsNoWord", "G1 X1 MAX5", {"G1 X1.0"}},
    // A value whose whole part does not fit the parameter's text has none.
    {"OversizedValueHasNoValue", "P1=10^25\nP2=1/3\nG1 X P1 Y P2", {"G1 Y0.333333333333"}},
    {"WordsWithoutBlankAreOneExpression", "G1 X10Y5", {}},
    {"CommentFollowsWithoutBlank", "G1 X10 ;rough", {"G1 X10.0;rough"}},
    {"RepeatedSubprogram",
     "G26 L10 H3\nG0 X99\nRETURN\nN10 G1 X1\nG1 X2\nRETURN",
     {"G1 X1.0", "G1 X2.0", "G1 X1.0", "G1 X2.0", "G1 X1.0", "G1 X2.0", "G0 X99.0"}},
    {"RepetitionZeroTimesSkipsIt", "G26 L10 H0\nG0 X99\nRETURN\nN10 G1 X1\nRETURN", {"G0 X99.0"}},
    {"CallReturnsBehindItself", "CALL SUB\nG0 X9\nM30\nG29 SUB\nG1 X1\nRETURN", {"G1 X1.0", "G0 X9.0"}},
    {"UnknownCallGoesOn", "CALL NONE\nG0 X9", {"G0 X9.0"}},
    {"ReturnAtTopLevelEndsTheProgram", "G0 X1\nRETURN\nG0 X2", {"G0 X1.0"}},
    {"M170CountsAsM17", "G0 X1\nM170\nG0 X2", {"G0 X1.0"}},
    {"LabelSearchTakesTheFirstLineHoldingIt",
     "G25 L1\nG0 X9\nRETURN\nN10 G1 X10\nRETURN\nN1 G1 X1\nRETURN",
     {"G1 X10.0", "G0 X9.0"}},
    {"JumpSkipsLines", "G27 L5\nG0 X1\nN5 G0 X2", {"G0 X2.0"}},
    {"ReferenceAndProbeLinesWriteNothing", "G30 X5\nG31 Z1\nG0 X3", {"G0 X3.0"}},
    {"FullCircleIsTwoHalves",
     "G2 X0 Y0 I5 J0",
     {"G2 X10.0 Y0.0 Z0.0 I5.0 J0.0 K0.0", "G2 X0.0 Y0.0 Z0.0 I5.0 J0.0 K0.0"}},
    {"ArcCentreIsAbsoluteOutsideIncrementalMode", "G2 X10 Y0 I5 J0", {"G2 X10.0 Y0.0 I5.0 J0.0"}},
    // Words FC16 does not know: their coordinates go to the modal move.
    {"NoG92NoLocalOffsetNoRetraction", "G92 A5\nG10\nG52 X1", {"G0 A5.0", "G0 X1.0"}},
    {"M2IsNoProgramEnd", "M2\nG0 X4", {"G0 X4.0"}},
    {"M30EndsTheWriting", "M30\nG0 X4", {}},
    {"ConfiguredLaserWordIsUnknown", "M70\nM8", {"M8"}},
    {"CycleWithoutPositioningCarriesItsComment",
     "G81 X0 Y0 Z-5",
     {"G1 Z-5.0 ;Cyklus G81", "G0 Z0.0 ;Konec cyklu"}},
    {"CycleDepthAndDwellFromParameters",
     "P1=-2\nP2=0.5\nG82 X1 Y1 Z P1 P P2",
     {"G0 X1.0 Y1.0 ;Cyklus G82", "G1 Z-2.0", "G4 X0.5 ;Prodleva", "G0 Z0.0 ;Konec cyklu"}},
    // A plunge of exactly twice the step: the nearest whole count plus one.
    {"PeckCountIsOneMoreThanTheRoundedSteps",
     "G83 X0 Y0 Z-8 Q4",
     {"G1 Z-4.0 ;Cyklus G83", "G0 Z0.0", "G0 Z-3.0", "G1 Z-8.0", "G0 Z0.0", "G0 Z-7.0", "G1 Z-8.0", "G0 Z0.0",
      "G0 ;Konec cyklu"}},
};

class Fc16ReaderTest : public testing::TestWithParam<Case> {};

// Loads an FC16 program through the fixture's folder.
GcodeLoadResult LoadFc16Text(test::GcodeFixture& f, const std::string& text) {
    f.dir.Write("prog.fc", text);
    NcLineList.Clear();
    return LoadFC16(f.dir.File("prog.fc"));
}

TEST_P(Fc16ReaderTest, WritesTheNormalisedLines) {
    const Case& c = GetParam();
    test::GcodeFixture f;
    GcodeCfg.KontrolaPoVymene = false;
    f.WriteCfg();
    const long double savedPlunge = SetValues.VyskaZapichRez;
    SetValues.VyskaZapichRez = 1;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    const GcodeLoadResult result = LoadFc16Text(f, kPrefix + c.program);
    SetValues.VyskaZapichRez = savedPlunge;
    ASSERT_EQ(result, kLoaded);
    Lines expected = {kFirst};
    expected.insert(expected.end(), c.written.begin(), c.written.end());
    EXPECT_EQ(f.Lines(), expected);
    EXPECT_TRUE(op.Done());
}

INSTANTIATE_TEST_SUITE_P(Lines, Fc16ReaderTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Fc16Reader, FirstMoveAfterAToolIsWhole) {
    test::GcodeFixture f;
    GcodeCfg.KontrolaPoVymene = false;
    f.WriteCfg();
    ASSERT_EQ(LoadFc16Text(f, "T1\nP1=2*5\nG1 X P1*2 Y0 Z0"), kLoaded);
    EXPECT_EQ(f.Lines(), (Lines{"T1", "G1 X20.0 Y0.0 Z0.0 A0.0"}));
}

TEST(Fc16Reader, FeedAndSpindleTakeTheToolsOverrides) {
    test::GcodeFixture f;
    f.tools.feedOvr[1] = 50;
    f.tools.spinOvr[1] = 200;
    ASSERT_EQ(LoadFc16Text(f, "T1\nF100\nF100\nS1000"), kLoaded);
    // The repeated F is compared as read, not as written.
    EXPECT_EQ(f.Lines(), (Lines{"T1", "F50.0", "S2000.0"}));
}

TEST(Fc16Reader, FailedAssignmentLeavesTheParameterWithoutValue) {
    test::GcodeFixture f;
    GcodeCfg.KontrolaPoVymene = false;
    f.WriteCfg();
    // The failed expression must not take the 5 of the assignment before it.
    ASSERT_EQ(LoadFc16Text(f, kPrefix + "P2=7\nP1=5\nP2=BAD(\nG1 X P2 Y1\nG1 X P1"), kLoaded);
    EXPECT_EQ(f.Lines(), (Lines{kFirst, "G1 Y1.0", "G1 X5.0"}));
}

TEST(Fc16Reader, StopsAtTheTranslationFailures) {
    struct Check {
        const char* program;
        bool automatic;
        bool firstMoveCheck;
        GcodeLoadResult result;
        std::vector<int> codes;
        Lines messages;
    };
    // One refusal, one message: the line of the file (empty lines counted)
    // and the cause.
    const std::string parse = "Chyba při načítání G-kódu, řádek ";
    const std::vector<Check> checks = {
        {"T65", false, false, {false, 0}, {6006, 6167}, {parse + "1: Nástroj T65 mimo povolený rozsah 1-64"}},
        {"T3", false, false, {false, 0}, {6007, 6167}, {parse + "1: Nástroj T3 je použit jako sonda."}},
        // With automatic change a tool outside the magazine stops the load,
        // and a manual tool does not count.
        {"T2", true, false, {false, 0}, {6002, 6167}, {parse + "1: Nástroj T2 není v zásobníku nástrojů"}},
        {"T1\nG0 X1 Y2", false, true, {false, 1}, {6167},
         {parse + "2: prvnímu pohybu po výběru nástroje chybí Z (T1); kontrolu vypíná nastavení G-kódu „Kontrola "
                  "prvního pohybu po výměně nástroje“"}},
        {"T1\n\n\nG83 X1 Y2 Z-3", false, false, {false, 1}, {6167}, {parse + "4: G83 bez hloubky záběru (Q)"}},
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.program);
        test::GcodeFixture f;
        GcodeCfg.KontrolaPoVymene = c.firstMoveCheck;
        f.WriteCfg();
        f.UseToolChecks(c.automatic);
        test::ScriptedOperator op;
        OperatorScope scope(op);
        for (size_t i = 0; i < c.messages.size(); ++i) op.Then(1, "", "TTolvMsgDialog");
        EXPECT_EQ(LoadFc16Text(f, c.program), c.result);
        EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), c.messages);
        EXPECT_EQ(f.errors.codes, c.codes);
        EXPECT_TRUE(f.Lines().empty());
    }
    test::GcodeFixture f;
    ASSERT_EQ(LoadFc16Text(f, "T1\nG0 X1 Y2 Z3"), kLoaded);
}

// Control flow and parameters that cannot end well stop the load with the
// reader's error, a log line that says why, and a message that names the
// line and the cause.
TEST(Fc16Reader, EndlessOrTooDeepControlFlowStops) {
    struct Check {
        const char* name;
        std::string program;
        Fc16Limits limits;
        std::string cause;
        std::string message;
    };
    std::string tooMany;
    for (int i = 1; i <= 101; ++i) tooMany += "P" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    const std::string stop = "Chyba při načítání G-kódu, řádek ";
    const std::string deep = "volání a opakování vnořena hlouběji než ";
    const std::string why = " (rekurze nebo příliš velký počet opakování)";
    const std::vector<Check> checks = {
        {"JumpToItself", "G0 X1 Y1 Z1\n\nN1 G27 L1", {500, 500, 100}, "Err:FC16 line limit exceeded (500) at line 3",
         stop + "3: skok bez konce, přečteno více než 500 řádků"},
        {"JumpAfterTheEndIsStillFollowed", "M30\nN7 G27 L7", {500, 500, 100},
         "Err:FC16 line limit exceeded (500) at line 2", stop + "2: skok bez konce, přečteno více než 500 řádků"},
        {"CallWithoutEnd", "CALL SUB\nG29 SUB\nCALL SUB", {100000, 100000, 50},
         "Err:FC16 call stack overflow (50) at line 3", stop + "3: " + deep + "50" + why},
        {"RepetitionBeyondTheStack", "G26 L5 H20000\nRETURN\nN5 RETURN", {},
         "Err:FC16 call stack overflow (10000) at line 1", stop + "1: " + deep + "10000" + why},
        {"ParameterTableFull", tooMany, {}, "Err:FC16 too many parameters (P101) at line 101",
         stop + "101: více než 100 parametrů (P101)"},
        // Lines written count too: a cycle of many pecks in a loop.
        {"WrittenLinesCount", "G0 X0 Y0 Z0\nN1 G83 X0 Y0 Z-100 Q0.01\nG27 L1", {1000000, 20000, 100},
         "Err:FC16 line limit exceeded (20000) at line 3", stop + "3: program by zapsal více než 20000 řádků"},
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.name);
        test::GcodeFixture f;
        GcodeCfg.KontrolaPoVymene = false;
        test::ScriptedOperator op;
        OperatorScope scope(op);
        op.Then(1, "", "TTolvMsgDialog");
        std::vector<std::string> source;
        for (size_t b = 0, e; b < c.program.size(); b = e + 1) {
            e = c.program.find('\n', b);
            if (e == std::string::npos) e = c.program.size();
            source.push_back(c.program.substr(b, e - b));
        }
        EXPECT_EQ(TranslateFc16(source, c.limits), (GcodeLoadResult{false, 0}));
        EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), Lines{c.message});
        EXPECT_EQ(f.errors.texts, (Lines{c.cause, "Err:parse NC"}));
        EXPECT_TRUE(f.Lines().empty());
        EXPECT_TRUE(op.Done());
    }
}

// A long program that jumps back to its start: the budgets are the same for
// a file of any length, and the window lives on while it is read.
TEST(Fc16Reader, ALongEndlessProgramStopsAtAFixedBudgetWithTheWindowAlive) {
    test::GcodeFixture f;
    GcodeCfg.KontrolaPoVymene = false;
    std::vector<std::string> source{"N1 G0 X0 Y0 Z0"};
    for (int i = 1; i < 3000; ++i) source.push_back("G1 X" + std::to_string(i));
    source.push_back("G27 L1");
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, "", "TTolvMsgDialog");
    EXPECT_EQ(TranslateFc16(source, {1000000, 50000, 100}), (GcodeLoadResult{false, 0}));
    ASSERT_EQ(f.errors.texts.size(), 2u);
    EXPECT_TRUE(f.errors.texts[0].starts_with("Err:FC16 line limit exceeded (50000) at line "));
    EXPECT_EQ(f.errors.texts[1], "Err:parse NC");
    EXPECT_TRUE(f.Lines().empty());
    EXPECT_GE(op.processCount, 2) << "the window's messages while about 50,000 lines were read";
    EXPECT_TRUE(op.Done());
}

TEST(Fc16Reader, FileFailures) {
    test::GcodeFixture f;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    // A missing file is no error: nothing is read.
    EXPECT_EQ(LoadFC16(f.dir.File("none.fc")), (GcodeLoadResult{false, 0}));
    // A folder exists but cannot be read as a file.
    op.Then(1, "", "TTolvMsgDialog");
    EXPECT_EQ(LoadFC16(f.dir.Path()), (GcodeLoadResult{false, 0}));
    ASSERT_EQ(op.TextsOf("TTolvMsgDialog").size(), 1u);
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog")[0], "Chyba při čtení FC16:" + f.dir.Path());
    EXPECT_EQ(f.errors.codes, std::vector<int>{5134});
    EXPECT_TRUE(op.Done());
}

}  // namespace
}  // namespace tolvex
