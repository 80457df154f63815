/*
 * Checks the keys of digital and analogue I/O units, output settings and static corrections,
 * including how damaged values are reported. Lines are read from a fresh set of defaults, so a
 * refused field can be recognised by the default it leaves behind. The linearisation test builds
 * long lines to probe the ends of the point table. The damage test scripts the operator's answer
 * before it reads a file, then looks at the question that was asked. The last test works the other
 * way and inspects the writer's text.
 */
#include <gtest/gtest.h>

#include "config/ReadLines.h"
#include "base/MsgTable.h"
#include "config/records/DioUnits.h"
#include "config/records/OutputSettings.h"
#include "base/ErrorSink.h"
#include "support/ScriptedOperator.h"
#include "config/records/StaticCorrections.h"
#include "config/records/AioUnits.h"

namespace tolvex {
namespace {

class IoUnitKeys : public ::testing::Test {
protected:
    void SetUp() override { test::ResetToDefaults(dir.Path()); }
    test::TempProgDir dir;
};

TEST_F(IoUnitKeys, ReaderRulesOnSingleLines) {
    const test::LineCase cases[] = {
        {"DIo2Intr5=1,0,1,Limit\r\n",
         [] {
             // The middle field is the enable bit: in 1,0,1 it is 0 and the enable mask stays
             // empty, while the outer two set level and setup at bit 5 (0x20). Unit 1 must stay
             // untouched.
             const TDioUnit& d = DioUnits[2];
             return d.LevelMask == 0x20 && d.SetupMask == 0x20 && d.IntrEnableMask == 0 && d.Names[5] == "Limit" &&
                    DioUnits[1].LevelMask == 0;
         }},
        {"DIo1Intr0=0,1,0,Dvere zadni\r\nDIo3IntrTest15=1\r\n",
         [] {
             // Here the fields are 0,1,0, so only the enable bit is set. The name keeps its blank,
             // and test bit 15 gives 0x8000.
             return DioUnits[1].IntrEnableMask == 1 && DioUnits[1].Names[0] == "Dvere zadni" &&
                    DioUnits[3].TestMask == 0x8000;
         }},
        {"DIo1Output7=41\r\nDIo1Output8=42\r\n",
         [] { return DioUnits[1].Outputs[7] == 41 && DioUnits[2].Outputs[0] == 0; }},
        {"Offset7=0.25;-0.1\r\nOffset65=1;1\r\nOffset3=x;2\r\n",
         [] {
             return StaticCorrections[7].Length == 0.25L && StaticCorrections[7].Second == -0.1L &&
                    StaticCorrections[3].Length == 0 && StaticCorrections[3].Second == 2;
         }, "řádek 3: Offset3=x;2 (není číslo)"},
        {"AIO2AnaIn3Name=Tlak vzduchu v hlavním rozvodu\r\nAIO2AnaIn3Units=kPa\r\n",
         [] { return AioUnits[2][3].Name == "Tlak vzduchu v hlavn" && AioUnits[2][3].Units == "kPa"; }},
        {"AIO1AnaIn0Func=12ab\r\nAIO1AnaIn0Hyst=x\r\nAIO1AnaIn0ThOut=5x\r\nAIO1AnaIn0MaxChange=-20\r\n",
         [] {
             // The keys differ in strictness. Func takes the leading digits of 12ab and Hyst turns
             // x into 0 without a complaint, but ThOut refuses 5x, keeps 4 and is the one
             // reported.
             const TAioInput& in = AioUnits[1][0];
             return in.Func == 12 && in.Hyst == 0 && in.ThOut == 4 && in.MaxChange == -20;
         }, "řádek 3: AIO1AnaIn0ThOut=5x (není číslo)"},
        {"AxisDisabSlaveRefInNumZ2=3\r\nAxisDisabDelayA3=0\r\nAxisDisableAlter=-2\r\n",
         [] {
             // Axis keys map to a flat index of four axes per interpolator, X to A as 0 to 3: Z2
             // is 4 * 1 + 2 = 6 and A3 is 4 * 2 + 3 = 11.
             const TOutputSettings& o = OutputSettings;
             return o.AxisDisabSlaveRefInNum[6] == 3 && o.AxisDisabSlaveRefInNum[0] == 255 &&
                    o.AxisDisabDelay[11] == 0 && o.AxisDisabDelay[0] == 10 && o.AxisDisableAlter == 0;
         }, "řádek 3: AxisDisableAlter=-2 (číslo mimo rozsah)"},
    };
    for (const auto& c : cases) test::ReadLineCase(dir, c);
}

// Builds one line of count points whose values run 0 to 49 and then repeat. The last point is
// followed by last instead of ";", so PointsLine(4, "") yields 0;1;2;3 with an open end.
std::string PointsLine(int count, const char* last = ";") {
    std::string line = "AIO3AnaIn7LinPoints=";
    for (int k = 0; k < count; ++k) line += std::to_string(k % 50) + (k + 1 == count ? last : ";");
    return line + "\r\n";
}

TEST_F(IoUnitKeys, LinearisationPointsOfFullShortAndTooLongLines) {
    test::ReadLinesFromDefaults(dir, PointsLine(1001));
    // ASSERT stops at the first wrong entry, which avoids a flood of failures from one shifted
    // table.
    for (int k = 0; k < LinTableSize; ++k) ASSERT_EQ(AioUnits[3][7].LinPoints[k], k % 50) << k;

    // Fields past the table are not stored anywhere.
    test::ReadLinesFromDefaults(dir, PointsLine(1500));
    EXPECT_EQ(AioUnits[3][7].LinPoints[1000], 1000 % 50);
    // The neighbouring input is checked because 499 surplus fields must not spill into it.
    EXPECT_EQ(AioUnits[3][6].LinPoints[1], LinNoPoint);

    // A short line fills its entries; the last field without ";" ends the list.
    test::ReadLinesFromDefaults(dir, PointsLine(4, ""));
    // Of 0;1;2;3 the first three fields are closed by ";" and stored. The 3 is not, so its entry
    // stays at LinNoPoint.
    EXPECT_EQ(AioUnits[3][7].LinPoints[2], 2);
    EXPECT_EQ(AioUnits[3][7].LinPoints[3], LinNoPoint);
    // The final entry holds 0 and not LinNoPoint even though the line never reaches it.
    EXPECT_EQ(AioUnits[3][7].LinPoints[1000], 0);

    // A field that does not read keeps its entry, the later ones still count,
    // the table is rebuilt from the points, and the file is told damaged.
    const test::LineCase damaged{"AIO1AnaIn0LinPoints=1;x;3;\r\n",
                                 [] {
                                     const TAioInput& in = AioUnits[1][0];
                                     // Point 1 has no value, so the rebuilt table fills it from
                                     // its neighbours: halfway between 1 and 3 is 2.
                                     return in.LinPoints[0] == 1 && in.LinPoints[1] == LinNoPoint &&
                                            in.LinPoints[2] == 3 && in.LinTab[1] == 2;
                                 },
                                 "řádek 1: AIO1AnaIn0LinPoints=1;x;3; (není číslo)"};
    test::ReadLineCase(dir, damaged);
}

struct ErrorsSeen : ErrorSink {
    void AddErrorToStats(int code, const std::string& text) override {
        lines.push_back(std::to_string(code) + " " + text);
    }
    std::vector<std::string> lines;
};

// A count that is not whole, negative or no number is none the writer
// writes: each keeps its value, the file is told damaged once with the
// first one's line, and the rest of the file is still read.
TEST_F(IoUnitKeys, ACountThatIsNotWholeNegativeOrNoNumberIsADamagedFileStillReadWhole) {
    // Keys that must still be read stand after the refused ones in both cases. In the second case
    // two values are refused, and the cause quotes the first and counts the other.
    const struct {
        const char* lines;
        const char* cause;
    } cases[] = {
        {"LubricationInterval=2.5\r\nLubricationDuration=4\r\nBaud=9600\r\n",
         "řádek 1: LubricationInterval=2.5 (není celé číslo)"},
        {"LubricationInterval=-3\r\nRotAxisLockDelay=abc\r\nLubricationDuration=4\r\nBaud=9600\r\n",
         "řádek 1: LubricationInterval=-3 (číslo mimo rozsah) a dalších 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        test::ResetToDefaults(dir.Path());
        test::ScriptedOperator op;
        op.Then(1, {}, "TTolvMsgDialog");
        // The scope has to be in place before FileToParam, so that the question raised during the
        // read reaches this operator.
        OperatorScope scope(op);
        // 30 differs from both refused values, so finding it afterwards shows that the old setting
        // was kept.
        OutputSettings.LubricationInterval = 30;
        FileToParam(test::WriteCfg(dir, c.lines));
        test::QuietLog();
        EXPECT_EQ(OutputSettings.LubricationInterval, 30);
        EXPECT_EQ(OutputSettings.RotAxisLockDelay, 0);
        EXPECT_EQ(OutputSettings.LubricationDuration, 4);
        EXPECT_EQ(Glob.Baud, 9600);
        // One question is expected even when two lines are refused. ASSERT guards the access to
        // questions[0] below.
        ASSERT_EQ(op.questions.size(), 1u);
        EXPECT_NE(op.questions[0].text.find(std::string("Příčina: ") + c.cause), std::string::npos)
            << op.questions[0].text;
    }
}

TEST_F(IoUnitKeys, CorrectionsSitBetweenTheirMarkersBeforeEndMachine) {
    // 64 is the highest number written, so this pair must come straight before the closing marker.
    StaticCorrections[64] = {1.5L, -0.25L};
    const std::string text = FormatMachinePart();
    EXPECT_NE(text.find("\r\n[CORRECTIONS]\r\n CORRECTIONS\r\n  Offset1=0;0\r\n"), std::string::npos);
    EXPECT_NE(text.find("  Offset64=1.5;-0.25\r\n ENDCORRECTIONS\r\nENDMACHINE\r\n[YKC33CFG]\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Offset65"), std::string::npos);
    // Outputs of a unit are numbered 0 to 7, so a key with 8 must not appear.
    EXPECT_EQ(text.find("DIo1Output8"), std::string::npos);
}

}  // namespace
}  // namespace tolvex
