#include "stats/StatsFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base/MsgTable.h"
#include "platform/FileOps.h"
#include "platform/Folders.h"
#include "stats/StatsInit.h"
#include "support/LogLines.h"
#include "support/NewProcess.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"

namespace tolvex::test {
namespace {

// The log keeps no lines until the program sizes it; each test starts with
// an empty one so that it reads only its own lines.
class StatsFile : public ::testing::Test {
protected:
    void SetUp() override {
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(100);
    }
};

// A record of small capacities, as the configuration file could set them.
TRstatistic Small(bool samples = true) {
    TRstatistic r;
    r.SpinSmpCnt = 4;
    r.RefSmpCnt = 3;
    r.ProbeSmpCnt = 3;
    r.IndepZSmpCnt = 3;
    r.UseIndepZStat = samples ? 1 : 0;
    InitStatistic(r, 45000.5);
    return r;
}

TRstatistic ReadText(const std::string& text, bool samples = true) {
    TRstatistic r = Small(samples);
    std::vector<std::string> lines;
    SplitLines(text, lines);
    ReadStatisticLines(r, lines);
    return r;
}

// Every kind of field filled, written and read back: the same record, names
// upper-cased, error texts as they were.
TEST_F(StatsFile, RoundTripRestoresEverything) {
    TRstatistic r = Small();
    r.StartCnt = 12;
    r.RunTime = -1.25;
    r.MtcCnt = 3;
    r.PlcStart = 100;
    r.DistX = 3000000000LL;
    r.DistA3 = 9000000000000000000LL;
    r.SpinStart = 4;
    r.SpinTime = -0.5;
    r.Outputs["SpinCCW"].Time = -0.125;
    r.Outputs["Laser2"].Start = 2;
    r.Outputs["DioOut16"] = {5, -0.25, 0};
    r.Outputs["Disab12"].Time = -0.75;
    r.Outputs["ClampAuto"].Start = 1;
    r.RefErrs[1][2] = 6;
    r.RefStats[2].DistSum = {1.5L, 2, 3, 4};
    r.RefStats[0].DistHistory[0] = {1.25L, 8888, 9999, -9999};
    r.RefStats[1].SumHistory[2] = {7, 8, 9, 10};
    r.SpinHist = {12000, -8000, 8888, -9999};
    r.Tools[7] = {7, 3, 1, 2};
    r.ProbeChars[0] = {"Ring 20", 255, 4, 2, 20.5L, 46086.4375, {10.001L, 9.999L, 10, 10.002L}};
    r.IndepZSamples[1] = {1005, -1, 1, 0, -3.5L, 20, 19.5L, 1};
    r.IndepZIndex = 2;
    r.Errors[0] = {45000.25, 5106, "Err:save statistic FAILED ErCode:x;y"};
    const std::string text = StatisticText(r);
    TRstatistic back = ReadText(text);
    EXPECT_EQ(back.ProbeChars[0].Name, "RING 20");
    back.ProbeChars[0].Name = "Ring 20";
    EXPECT_TRUE(StatisticText(back) == text) << "the file read back writes differently";
    EXPECT_EQ(back.DistX, 3000000000LL);
    EXPECT_EQ(back.DistA3, 9000000000000000000LL);
    EXPECT_EQ(back.Outputs["DioOut16"].Start, 5);
    EXPECT_EQ(back.Outputs["SpinCCW"].Time, -0.125);
    EXPECT_EQ(back.ProbeChars[0].Pts.size(), 4u);
    EXPECT_EQ(back.Errors[0].Text, "Err:save statistic FAILED ErCode:x;y");
    EXPECT_EQ(back.IndepZSamples[1].Torchon, 1);
    EXPECT_EQ(back.Tools[7].MeasureCnt, 2);
    EXPECT_NE(text.find("\r\n  Dio1Start=5\r\n"), std::string::npos);
    EXPECT_EQ(text.rfind("Tolvex statistic file\r\nTolvexVer=Tolvex v2.634\r\n[SYSTEM]\r\n  StatsDate=", 0), 0u);
}

// Values the reader takes and refuses, each alone in a small file.
TEST_F(StatsFile, NumbersKeepTheirFieldWhenDamaged) {
    TRstatistic r = ReadText(
        "[SYSTEM]\r\n  MtcCnt=-3\r\n  AtcCnt=7,0\r\n  PlcStart=99999999999\r\n[ENDSYSTEM]\r\n"
        "[OUTPUTS]\r\n  ClampAutoStart=-3\r\n  SpinTime=-1.25\r\n  Dio24Time=abc\r\n[ENDOUTPUTS]\r\n"
        "[REFSTATDATA]\r\n  XDist=1.5;abc;2.5;\r\n  YDist=1.5;2.5\r\n[ENDREFSTATDATA]\r\n"
        "[SPINDLEDATA]\r\n  Spindle=1;2;3;4;5;6;\r\n[ENDSPINDLEDATA]\r\n"
        "[TOOLS]\r\n  T3=4;5\r\n  T65=1;1;1\r\n[ENDTOOLS]\r\n");
    EXPECT_EQ(r.MtcCnt, 0);
    EXPECT_EQ(r.AtcCnt, 7);
    EXPECT_EQ(r.PlcStart, 0) << "a 32-bit count beyond its range keeps its value";
    EXPECT_EQ(r.Outputs["ClampAuto"].Start, -3);
    EXPECT_EQ(r.SpinTime, -1.25);
    EXPECT_EQ(r.Outputs["DioOut39"].Time, 0);
    const auto& x = r.RefStats[0].DistHistory;
    EXPECT_EQ(x[0][0], 1.5L);
    EXPECT_EQ(x[1][0], -9999);
    EXPECT_EQ(x[2][0], 2.5L);
    EXPECT_EQ(x[0][1], 1.5L);
    EXPECT_EQ(x[1][1], -9999) << "a last value without its \";\" is left";
    EXPECT_EQ(r.SpinHist, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(r.Tools[3].UnloadCnt, 4);
    EXPECT_EQ(r.Tools[3].NewToolCnt, 5) << "a tool line with two values keeps both";
}

// A section without its end line ends at the next header; an error line
// that is no entry ends the error section with its message, and the
// sections after it are still read.
TEST_F(StatsFile, DamagedSectionsDoNotSwallowTheNext) {
    ScriptedOperator op;
    op.Then(1, {}, "TTolvMsgDialog");
    OperatorScope scope(op);
    const TRstatistic r = ReadText(
        "[SYSTEM]\r\n  TolvStart=5\r\n"
        "[AXES]\r\n  DistY=12\r\n[ENDAXES]\r\n"
        "[ERRORS]\r\n45000.5;12;first\r\nabc;1;bad\r\n45001;13;lost\r\n[ENDERRORS]\r\n"
        "[TOOLS]\r\n  T1=9;0;0\r\n[ENDTOOLS]\r\n");
    EXPECT_EQ(r.StartCnt, 5);
    EXPECT_EQ(r.DistY, 12);
    EXPECT_EQ(r.Errors[0].Code, 12);
    EXPECT_EQ(r.Errors[1].Time, 0);
    EXPECT_EQ(r.Tools[1].UnloadCnt, 9);
    EXPECT_TRUE(Logged("Err:ErrStats corrupted, bad time (abc)"));
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, Msg(376) + "(abc)");
}

// A probe name or an error text with a line break cannot start a section
// of its own in the written file.
TEST_F(StatsFile, TextsCannotForgeLines) {
    TRstatistic r = Small();
    r.ProbeChars[0].Name = "evil\r\n[SYSTEM]\r\n  TolvStart=999";
    r.Errors[0] = {45000, 1, "x\n[ENDERRORS]\n[SYSTEM]\n  MtcCnt=77"};
    const TRstatistic back = ReadText(StatisticText(r));
    EXPECT_EQ(back.StartCnt, 0);
    EXPECT_EQ(back.MtcCnt, 0);
    EXPECT_EQ(back.ProbeChars[0].Name, "EVIL[SYSTEM]  TOLVSTART=999");
    EXPECT_EQ(back.Errors[0].Text, "x[ENDERRORS][SYSTEM]  MtcCnt=77");
}

// Ten samples in the file fill a ring of three; with sampling off the
// section is skipped.
TEST_F(StatsFile, SamplesFollowTheRingsLength) {
    std::string text = "[INDEPZ]\r\n  IndepZIndex=7\r\n";
    for (int i = 0; i < 10; ++i) text += "  IndepZData" + std::to_string(i) + "=" + std::to_string(100 + i) + ";1;true;false;-1.5;0.0;2.0;true\r\n";
    text += "[ENDINDEPZ]\r\n";
    const TRstatistic r = ReadText(text);
    ASSERT_EQ(r.IndepZSamples.size(), 3u);
    EXPECT_EQ(r.IndepZSamples[2].Time, 102);
    EXPECT_EQ(r.IndepZSamples[2].InCont, 1);
    EXPECT_EQ(r.IndepZSamples[2].Torchon, 1);
    EXPECT_EQ(r.IndepZIndex, 0) << "an index outside the ring starts it again";
    const TRstatistic off = ReadText(text, false);
    EXPECT_EQ(off.IndepZSamples[0].Time, 0);
}

// An unreadable date ends the reading with the line and the cause.
TEST_F(StatsFile, UnreadableDateEndsTheReading) {
    ScriptedOperator op;
    op.Then(1, {}, "TTolvMsgDialog");
    OperatorScope scope(op);
    const TRstatistic r = ReadText(
        "[PROBECHARDATA]\r\n  PChar0Name=A\r\n  PChar0Date=31.02.2026\r\n[ENDPROBECHARDATA]\r\n"
        "[SYSTEM]\r\n  TolvStart=4\r\n[ENDSYSTEM]\r\n");
    EXPECT_EQ(r.ProbeChars[0].Name, "A");
    EXPECT_EQ(r.StartCnt, 0);
    EXPECT_TRUE(Logged("Err:Load Statistic FAILED ErCode:line 3: nečitelné datum (31.02.2026)"));
    EXPECT_EQ(op.questions.at(0).text, Msg(321));
}

// The file through the disk: a missing file, a save and a read, and a save
// that cannot be written, which leaves the previous file whole.
TEST_F(StatsFile, SaveAndReadThroughTheDisk) {
    TempProgDir dir;
    const std::string file = dir.File("Int/Stats-F1");
    TRstatistic r = Small();
    ReadStatistic(r, file);
    EXPECT_TRUE(Logged("Err:load Statistic FAILED (file not found)"));

    r.MtcCnt = 5;
    ASSERT_TRUE(SaveStatistic(r, file));
    EXPECT_TRUE(Logged("Sys:Save Stats OK"));
    const std::string saved = dir.Read("Int/Stats-F1");

    // The capacities read after the initialisation size the arrays first.
    TRstatistic back = Small();
    back.SpinSmpCnt = 6;
    ReadStatistic(back, file);
    EXPECT_EQ(back.MtcCnt, 5);
    EXPECT_EQ(back.SpinHist.size(), 6u);

    ScriptedOperator op;
    op.Then(1, {}, "TTolvMsgDialog");
    OperatorScope scope(op);
    // The temporary file's place is taken by a folder: the write fails.
    ASSERT_EQ(CreateFolder(file + ".tmp/x"), 0);
    r.MtcCnt = 6;
    EXPECT_FALSE(SaveStatistic(r, file));
    EXPECT_TRUE(LoggedWith("Err:save statistic FAILED ErCode:"));
    EXPECT_EQ(dir.Read("Int/Stats-F1"), saved);
    EXPECT_EQ(op.questions.at(0).text, Msg(322));
}

// A file the reader cannot take whole: one message, one log line with the
// cause, the file kept aside under a name of its own, and the saves after it
// leave the ".bak" of the last good file alone. A second damaged file does
// not replace the first one kept aside.
TEST_F(StatsFile, ADamagedFileIsKeptAsideAndTheBackupHeld) {
    TRstatistic good = Small();
    good.MtcCnt = 5;
    good.Tools[2].UnloadCnt = 8;
    good.Errors[0] = {45000.5, 12, "first"};
    good.Errors[1] = {45001.5, 13, "second"};
    good.DistX = 430;
    const std::string text = StatisticText(good);
    const auto with = [&text](const std::string& from, const std::string& to) {
        std::string t = text;
        return t.replace(t.find(from), from.size(), to);
    };
    std::string badErrorLine = text;
    badErrorLine.replace(badErrorLine.find("45001.5;13"), 7, "garbage");
    std::string garbage;
    for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 7919 + 13) % 251 + 1);
    const struct {
        const char* name;
        std::string content;
        std::string logged;  // the cause in the log line
        std::string shown;   // the start of the one message
    } cases[] = {
        {"cut to 40 %", text.substr(0, text.size() * 4 / 10), "chybí koncový řádek sekce [", Msg(321)},
        {"garbage", garbage, "Err:Load Statistic FAILED (v souboru není žádná sekce statistiky)", Msg(321)},
        {"bad error line", badErrorLine, "Err:Load Statistic FAILED (špatný čas chyby (garbage", Msg(376) + "(garbage"},
        // A number the writer never writes: taken, it would be written back
        // overflowed or held, and the operator's count lost from both copies.
        {"a distance beyond every number", with("  DistX=430\r\n", "  DistX=9e999\r\n"),
         ": DistX=9e999 (číslo mimo rozsah))", Msg(321)},
        {"a count that does not read", with("  MtcCnt=5\r\n", "  MtcCnt=12.5abc\r\n"),
         ": MtcCnt=12.5abc (není číslo))", Msg(321)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgDir dir;
        const std::string file = dir.File("Int/Stats-F1");
        ASSERT_TRUE(SaveStatistic(good, file));
        ASSERT_TRUE(SaveStatistic(good, file));
        dir.Write("Int/Stats-F1", c.content);
        ScriptedOperator op;
        op.Then(1, {}, "TTolvMsgDialog").Then(1, {}, "TTolvMsgDialog");
        OperatorScope scope(op);
        TRstatistic r = Small();
        ReadStatistic(r, file);
        ASSERT_EQ(op.questions.size(), 1u);
        EXPECT_EQ(op.questions[0].text.rfind(c.shown, 0), 0u) << op.questions[0].text;
        // The file is named after its head as every damaged file is.
        EXPECT_NE(op.questions[0].text.find("\r\nSoubor: " + file + "\r\nPříčina: "), std::string::npos)
            << op.questions[0].text;
        EXPECT_TRUE(LoggedWith(c.logged));
        EXPECT_TRUE(LoggedWith("kept as " + file + ".damaged"));
        if (std::string(c.name).rfind("a ", 0) == 0) {
            // The damaged value keeps its default and is named; the others are read.
            EXPECT_EQ(r.DistX, c.content.find("9e999") != std::string::npos ? 0 : 430);
            EXPECT_EQ(r.MtcCnt, c.content.find("12.5abc") != std::string::npos ? 0 : 5);
            EXPECT_EQ(r.Tools[2].UnloadCnt, 8);
            EXPECT_NE(op.questions[0].text.find(Msg(550)), std::string::npos) << op.questions[0].text;
        }
        EXPECT_EQ(dir.Read("Int/Stats-F1.damaged"), c.content);

        EXPECT_TRUE(SaveStatistic(r, file));
        EXPECT_TRUE(SaveStatistic(r, file));
        EXPECT_EQ(dir.Read("Int/Stats-F1.bak"), text) << "the last good copy";
        EXPECT_EQ(dir.Read("Int/Stats-F1.damaged"), c.content);

        // Two more starts, each a process of its own, read the file the
        // first one wrote (whole now) and save twice: the backup stays the
        // last good copy while the damaged file lies beside it.
        for (int start = 2; start <= 3; ++start) {
            EXPECT_EQ(InNewProcess([&] {
                          TRstatistic again = Small();
                          ReadStatistic(again, file);
                          return SaveStatistic(again, file) && SaveStatistic(again, file);
                      }),
                      0)
                << start;
            EXPECT_EQ(dir.Read("Int/Stats-F1.bak"), text) << "start " << start;
            EXPECT_EQ(dir.Read("Int/Stats-F1.damaged"), c.content) << "start " << start;
        }

        dir.Write("Int/Stats-F1", "[SYSTEM]\r\n  MtcCnt=1\r\n");
        ReadStatistic(r, file);
        EXPECT_EQ(dir.Read("Int/Stats-F1.damaged"), c.content);
        EXPECT_EQ(dir.Read("Int/Stats-F1.damaged2"), "[SYSTEM]\r\n  MtcCnt=1\r\n");
    }
}

// A whole file read back raises nothing and moves nothing.
TEST_F(StatsFile, AWholeFileIsNotKeptAside) {
    TempProgDir dir;
    const std::string file = dir.File("Int/Stats-F1");
    ASSERT_TRUE(SaveStatistic(Small(), file));
    ScriptedOperator op;
    OperatorScope scope(op);
    TRstatistic r = Small();
    ReadStatistic(r, file);
    EXPECT_TRUE(op.questions.empty());
    EXPECT_TRUE(dir.Exists("Int/Stats-F1"));
    EXPECT_FALSE(dir.Exists("Int/Stats-F1.damaged"));
}

}  // namespace
}  // namespace tolvex::test
