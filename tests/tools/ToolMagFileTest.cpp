#include "tools/ToolMagFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/MsgTable.h"
#include "base/StartVars.h"
#include "config/ConfigRecords.h"
#include "platform/FileOps.h"
#include "support/LogLines.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

using test::Logged;
using Lines = std::vector<std::string>;

// A magazine state with something in every table, the files kept in a
// fresh configuration folder.
class ToolMagFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        savedCfgPath_ = StartVars.CfgPath;
        StartVars.CfgPath = dir_.Path();
        Log.SetSysLogSize(400);
        Log.SysRing().Clear();
        TRVymenaNastroje& v = Glob.RVymenaNastroje;
        Glob.MaxToolPos = 4;
        v.ToolsInMag[1] = 3;
        v.ToolsInMag[4] = 12;
        v.ToolsMan[2] = -7;
        v.ToolsNotes[3] = "fréza Ø6 [Ref.nást.]";
        v.ToolsNotes[64] = "poslední";
        v.ToolsMaxLive[3] = 1234.5L;
        v.ToolsUsedLive[3] = 0.00001L;  // would be written in exponent form by %g
        v.ToolsWarnLive[3] = 80;
        v.ToolsFeedOvr[5] = 90;
        v.ToolsSpinOvr[6] = 110;
        SpindleTool.AktTool = -7;
        SpindleTool.LastTool = 3;
        SpindleTool.RefTool = 12;
        StaticCorrections[3] = {-1.25L, 0.05L};
        DynamicCorrections[12] = {-101.0625L, 0};
        v.WIndex = 17;
    }
    void TearDown() override {
        StartVars.CfgPath = savedCfgPath_;
        Reset();
    }
    // The records afresh, the log's file policies off as the test programs keep them.
    static void Reset() {
        ResetConfigRecords();
        Glob.ImedSysLogSave = Glob.ImedSysLogFlush = Glob.ImedPlcLogSave = Glob.ImedPlcLogFlush = 0;
    }

    static Lines LinesOf(const std::string& text) {
        Lines lines;
        SplitLines(text, lines);
        return lines;
    }
    static Lines Text() { return LinesOf(ToolMagFileText(Glob, SpindleTool, StaticCorrections, DynamicCorrections)); }
    static bool Read(const Lines& lines, RToolMagStatus& r) { return ReadToolMagLines(lines, "ToolMag1.tmp", Glob.MaxToolPos, r); }
    static void Replace(Lines& lines, const std::string& key, const std::string& line) {
        for (std::string& l : lines)
            if (l.rfind(key, 0) == 0) l = line;
    }

    test::TempProgDir dir_;
    std::string savedCfgPath_;
};

// The state written and read back is the state; a decimal comma in the
// floating lists reads the same.
TEST_F(ToolMagFileTest, WrittenStateReadsBackTheSame) {
    const Lines lines = Text();
    ASSERT_EQ(lines.size(), 11u + 2 * 65 + 1);
    EXPECT_EQ(lines[0], "ToolsUsed=3,0,0,12,");
    EXPECT_EQ(lines[11], "Correction=Static");
    EXPECT_EQ(lines[12 + 2], " T3=-1.25;0.05");
    EXPECT_EQ(lines.back(), "WIndex=17");
    EXPECT_EQ(ToolMagFileText(Glob, SpindleTool, StaticCorrections, DynamicCorrections).substr(0, 21), "ToolsUsed=3,0,0,12,\r\n");

    RToolMagStatus r;
    ASSERT_TRUE(Read(lines, r));
    const auto check = [](const RToolMagStatus& r) {
        EXPECT_EQ(r.ToolsUsed[4], 12);
        EXPECT_EQ(r.ToolsMan[2], -7);
        // The reference marker after some text is the tool manager's own addition.
        EXPECT_EQ(r.Notes[3], "fréza Ø6 ");
        EXPECT_EQ(r.Notes[64], "poslední");
        EXPECT_EQ(r.MaxLive[3], 1234.5L);
        EXPECT_NEAR(static_cast<double>(r.UsedLive[3]), 0.00001, 1e-18);
        EXPECT_EQ(r.WarnLive[3], 80);
        EXPECT_EQ(r.FeedOvr[5], 90);
        EXPECT_EQ(r.FeedOvr[4], 100);
        EXPECT_EQ(r.SpinOvr[6], 110);
        EXPECT_EQ(r.AktTool, -7);
        EXPECT_EQ(r.RefTool, 12);
        EXPECT_EQ(r.WIndex, 17);
        EXPECT_EQ(r.Static[3].Length, -1.25L);
        EXPECT_EQ(r.Static[3].Second, 0.05L);
        EXPECT_EQ(r.Dynamic[12].Length, -101.0625L);
    };
    check(r);

    Lines comma = lines;
    for (std::string& l : comma)
        if (l.rfind("ToolsMaxLive=", 0) == 0 || l.rfind("ToolsUsedLive=", 0) == 0)
            for (char& c : l)
                if (c == '.') c = ',';
    RToolMagStatus rc;
    ASSERT_TRUE(Read(comma, rc));
    check(rc);

    // Applied, the record becomes the running state with the spindle tool's correction.
    Reset();
    ApplyToolMagStatus(r);
    EXPECT_EQ(SpindleTool.AktTool, -7);
    EXPECT_EQ(Glob.RVymenaNastroje.ToolsInMag[4], 12);
    EXPECT_EQ(StaticCorrections[3].Second, 0.05L);
    EXPECT_EQ(SpindleTool.ToolLengthCorr, 0);  // tool 7 has no correction
    r.AktTool = 3;
    ApplyToolMagStatus(r);
    EXPECT_EQ(SpindleTool.ToolLengthCorr, -1.25L + 0.05L);
}

// A spindle a given-up change left unknown is kept in the files, on a line
// of its own written only while it is so: a file of a known spindle is the
// file every earlier version wrote, and one without the line (as they all
// are) reads known. The three files must agree on it, and a line that does
// not read refuses the file rather than unlock the magazine.
TEST_F(ToolMagFileTest, ASpindleLeftUnknownIsKeptOnALineOfItsOwnThatOlderFilesLack) {
    const Lines known = Text();
    for (const std::string& l : known) EXPECT_EQ(l.find("SpindleUnknown"), std::string::npos) << l;
    RToolMagStatus older;
    ASSERT_TRUE(Read(known, older));
    EXPECT_EQ(older.SpindleUnknown, 0);

    SpindleTool.Unknown = 1;
    const Lines unknown = Text();
    ASSERT_EQ(unknown.size(), known.size() + 1);
    EXPECT_EQ(unknown.back(), "SpindleUnknown=1");
    RToolMagStatus r;
    ASSERT_TRUE(Read(unknown, r));
    EXPECT_EQ(r.SpindleUnknown, 1);
    EXPECT_FALSE(CompareToolMagStatus(r, older));

    SpindleTool.Unknown = 0;
    ApplyToolMagStatus(r);
    EXPECT_EQ(SpindleTool.Unknown, 1);
    ApplyToolMagStatus(older);
    EXPECT_EQ(SpindleTool.Unknown, 0);

    const struct {
        const char* line;
        bool valid;
        int unknown;
    } cases[] = {{"SpindleUnknown=0", true, 0}, {"spindleunknown=1", true, 1}, {"SpindleUnknown=x", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Lines lines = known;
        lines.push_back(c.line);
        RToolMagStatus read;
        EXPECT_EQ(Read(lines, read), c.valid);
        EXPECT_EQ(read.SpindleUnknown, c.unknown);
        if (!c.valid) EXPECT_EQ(read.cause, Msg(455) + " 143: x (" + Msg(551) + ")");
    }
    Lines twice = unknown;
    twice.push_back("SpindleUnknown=0");
    RToolMagStatus read;
    EXPECT_FALSE(Read(twice, read));
    EXPECT_EQ(read.SpindleUnknown, 1);
}

TEST_F(ToolMagFileTest, EmptyMagazineWritesAnEmptyListThatReadsValid) {
    Glob.MaxToolPos = 0;
    const Lines lines = Text();
    EXPECT_EQ(lines[0], "ToolsUsed=");
    RToolMagStatus r;
    EXPECT_TRUE(Read(lines, r));
}

// A note holding a separator would shift every note after it.
TEST_F(ToolMagFileTest, NoteSeparatorsAreNotWritten) {
    Glob.RVymenaNastroje.ToolsNotes[1] = "a@b\r\nc";
    RToolMagStatus r;
    ASSERT_TRUE(Read(Text(), r));
    EXPECT_EQ(r.Notes[1], "a b  c");
    EXPECT_EQ(r.Notes[64], "poslední");
}

TEST_F(ToolMagFileTest, MarkersAreRemovedOnlyAfterText) {
    const struct {
        const char* note;
        const char* read;
    } cases[] = {
        {"drill [sonda]", "drill "},
        {"[Sonda]", "[Sonda]"},
        {"[Sonda] x [Sonda]", "[Sonda] x [Sonda]"},
        {"a[Ref.nást.]b[REF.NáST.]", "ab"},
    };
    for (const auto& c : cases) {
        Glob.RVymenaNastroje.ToolsNotes[1] = c.note;
        RToolMagStatus r;
        ASSERT_TRUE(Read(Text(), r));
        EXPECT_EQ(r.Notes[1], c.read) << c.note;
    }
}

// Damaged files: the file is refused, with the line and the cause where an
// item could not be taken, and the reader's "... missing" line for each
// part left incomplete.
TEST_F(ToolMagFileTest, DamagedFilesAreRefusedWithTheirCause) {
    std::string man63 = "ToolsMan=";
    for (int i = 0; i < 63; ++i) man63 += "0,";
    const struct {
        const char* name;
        std::string key;
        std::string line;  // empty: the line is removed
        Lines logged;
    } cases[] = {
        {"63 manual tools", "ToolsMan=", man63,
         {"Err:ToolMag1.tmp corrupted (Tools in man). Readed=63/64", "Err:Manual tools missing"}},
        {"magazine too short", "ToolsUsed=", "ToolsUsed=3,0,0,",
         {"Err:ToolMag1.tmp corrupted (Tools in mag). Readed=3/4", "Err:Used tools missing"}},
        {"negative life", "ToolsMaxLive=", "ToolsMaxLive=-1@" + std::string(63 * 2, '@'),
         {"Err:ToolMag1.tmp line 4: '-1' is no value of 0 or more", "Err:Max live missing"}},
        {"no write index", "WIndex=", "", {"Err:Write index missing"}},
        {"tool not whole", "AktTool=", "AktTool=7.5", {"Err:ToolMag1.tmp line 9: '7.5' is no whole number",
                                                       "Err:Akt tool missing"}},
        {"text in a list", "ToolsWarnLive=", "ToolsWarnLive=x@", {"Err:ToolMag1.tmp line 6: 'x' is no number",
                                                                  "Err:ToolMag1.tmp corupted (Tools warning live). Readed=0/64",
                                                                  "Err:Warn live missing"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log.SysRing().Clear();
        Lines lines = Text();
        if (c.line.empty()) {
            std::erase_if(lines, [&](const std::string& l) { return l.rfind(c.key, 0) == 0; });
        } else {
            Replace(lines, c.key, c.line);
        }
        RToolMagStatus r;
        EXPECT_FALSE(Read(lines, r));
        for (const std::string& line : c.logged) EXPECT_TRUE(Logged(line)) << line;
    }
}

// A whole number that does not read is quoted as the file has it, with what
// is wrong with it: a plus sign or a blank before it is told as such, not
// as a fraction.
TEST_F(ToolMagFileTest, AWholeNumberThatDoesNotReadIsToldAsWritten) {
    const struct {
        const char* line;
        const char* cause;
    } cases[] = {
        {"AktTool=+5", "řádek 9: +5 (znaménko + před číslem, čte se jen minus)"},
        {"AktTool=0x5", "řádek 9: 0x5 (není celé číslo)"},
        {"AktTool= 5", "řádek 9:  5 (hodnota začíná mezerou)"},
        {"AktTool=7.5", "řádek 9: 7.5 (není celé číslo)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Lines lines = Text();
        Replace(lines, "AktTool=", c.line);
        RToolMagStatus r;
        EXPECT_FALSE(Read(lines, r));
        EXPECT_EQ(r.cause, c.cause);
    }
}

TEST_F(ToolMagFileTest, ShortCorrectionBlockTakesItsNext64LinesWhateverTheyHold) {
    Lines lines = Text();
    // T5 of the static block lost: its 64 lines now end in the dynamic head.
    lines.erase(lines.begin() + 12 + 4);
    RToolMagStatus r;
    EXPECT_FALSE(Read(lines, r));
    EXPECT_TRUE(Logged("Err:ToolMag1.tmp corrupted (Static correction). Readed=4/64"));
    EXPECT_TRUE(Logged("Err:Static corr. missing"));
}

// The three files must all be valid and equal; the first differing pair is named.
TEST_F(ToolMagFileTest, ThreeFilesDifferingInOneNote) {
    for (const char* name : ToolMagFileNames) ASSERT_EQ(WriteToolMagFile(name), 0);
    RToolMagStatus f1, f2, f3;
    EXPECT_TRUE(ReadToolMagFiles(f1, f2, f3));
    EXPECT_TRUE(Logged("Sys:Read Toolmag status"));
    const std::string good = dir_.Read("ToolMag1.tmp");
    const struct {
        int odd;
        const char* pair;
    } cases[] = {{1, "(F1 differs from F2)"}, {2, "(F1 differs from F2)"}, {3, "(F1 differs from F3)"}};
    for (const auto& c : cases) {
        Log.SysRing().Clear();
        for (int i = 1; i <= 3; ++i) {
            std::string text = good;
            if (i == c.odd) text.replace(text.find("poslední"), 8, "jiná");
            dir_.Write("ToolMag" + std::to_string(i) + ".tmp", text);
        }
        EXPECT_FALSE(ReadToolMagFiles(f1, f2, f3));
        EXPECT_TRUE(Logged(std::string("Err:Compare ToolMag status files content FAILED ") + c.pair)) << c.odd;
    }
    RemoveFileIfPresent(dir_.File("ToolMag2.tmp"));
    Log.SysRing().Clear();
    EXPECT_FALSE(ReadToolMagFiles(f1, f2, f3));
    EXPECT_TRUE(Logged("Err:Read " + dir_.Path() + "ToolMag2.tmp not found"));
    EXPECT_TRUE(Logged("Err:ToolMag2.tmp is corrupted"));
}

}  // namespace
}  // namespace tolvex
