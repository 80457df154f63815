/*
 * Checks the text file that keeps HwList between runs: its exact format, which lines are accepted
 * on reading, and what happens when it cannot be read or written. WriteHwList and LoadHwList both
 * find the file through Glob.ControllerId, which forms its name in the Int folder. Tests clear the
 * list between writing and loading, so that what they then see can only come from the file.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/Operator.h"
#include "comm/units/HwList.h"
#include "comm/units/HwListFile.h"
#include "config/Glob.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

class HwListFile : public ::testing::Test {
protected:
    // HwList, Glob and the log are global, so each test starts with an empty list, a known
    // controller id and an empty log. Writing .keep makes sure the Int folder is there for the
    // list file.
    void SetUp() override {
        Glob.ControllerId = "10000001";
        dir.Write("Int/.keep", "");
        Log.SetSysLogSize(200);
        Log.SysRing().Clear();
        for (RDetectHWItem& e : HwList) e = RDetectHWItem{};
    }
    // Searches the log for a message, ignoring what stands before the first "] " of a line. With
    // prefixOnly the line may go on after the text, which suits messages that end in a system
    // error code.
    static bool Logged(const std::string& text, bool prefixOnly = false) {
        for (const std::string& line : Log.SysRing().InOrder()) {
            const std::string t = line.substr(line.find("] ") + 2);
            if (prefixOnly ? t.rfind(text, 0) == 0 : t == text) return true;
        }
        return false;
    }
    test::TempProgDir dir;
};

TEST_F(HwListFile, WrittenInItsFormatAndReadBack) {
    HwList[0] = {'0', "YKC Ip171 x19 v2.1", 0};
    HwList[4] = {'4', " Io24  v1.3 ", 6};
    WriteHwList();
    // Every entry gets a line, also an empty one, which is written with type 255 and no identity.
    // The leading, double and trailing spaces of entry 4 must come through unchanged.
    const std::string expected =
        "Yarvil Tolvex HW list file\r\n"
        "Adr0Type0=YKC Ip171 x19 v2.1\r\nAdr1Type255=\r\nAdr2Type255=\r\nAdr3Type255=\r\n"
        "Adr4Type6= Io24  v1.3 \r\nAdr5Type255=\r\nAdr6Type255=\r\nAdr7Type255=\r\nAdr8Type255=\r\n"
        "Adr9Type255=\r\nAdr10Type255=\r\n";
    EXPECT_EQ(dir.Read("Int/HwList-10000001"), expected);
    for (RDetectHWItem& e : HwList) e = RDetectHWItem{};
    LoadHwList();
    EXPECT_TRUE(Logged("Sys:Load HWlist"));
    EXPECT_EQ(HwList[0].identity, "YKC Ip171 x19 v2.1");
    EXPECT_EQ(HwList[4].address, '4');
    EXPECT_EQ(HwList[4].identity, " Io24  v1.3 ");
    EXPECT_EQ(HwList[4].type, 6);
    EXPECT_EQ(HwList[1].address, 'N');
}

TEST_F(HwListFile, EntryLinesInAnyCaseAreTakenEverythingElsePassedOver) {
    struct Case {
        const char* line;
        int entry;  // -1: nothing taken
        int type;
        const char* identity;
    };
    // Only the first equals sign separates, so x=y stays whole. Type 13 is taken and 14 is not;
    // 255 marks an empty entry. Spaces may precede Adr but not stand inside the key.
    const Case cases[] = {
        {"adr3type2=Ana27 Mixed Case", 3, 2, "Ana27 Mixed Case"},
        {"  ADR5TYPE13=x=y", 5, 13, "x=y"},
        {"Adr3Type255=Io24", -1, 0, ""},
        {"Adr12Type1=Io24", -1, 0, ""},
        {"Adr10Type0=Ip21", -1, 0, ""},  // the empty entry stays empty
        {"Adr3Type14=Io24", -1, 0, ""},
        {"Adr3 Type2=Io24", -1, 0, ""},
        {"Yarvil Tolvex HW list file", -1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        for (RDetectHWItem& e : HwList) e = RDetectHWItem{};
        ParseHwListLines({c.line});
        // The whole list is checked, so a line that lands in the wrong entry is noticed. An
        // expected entry of -1 matches no index and requires every entry to stay empty.
        for (int i = 0; i < HwListSize; ++i) {
            if (i == c.entry) {
                EXPECT_EQ(HwList[i].address, static_cast<char>('0' + i));
                EXPECT_EQ(HwList[i].type, c.type);
                EXPECT_EQ(HwList[i].identity, c.identity);
            } else {
                EXPECT_EQ(HwList[i].address, 'N');
                EXPECT_EQ(HwList[i].type, 255);
            }
        }
    }
}

TEST_F(HwListFile, AMissingFileIsLoggedOnlyAndChangesNothing) {
    // An entry filled beforehand shows that a failed load does not clear the list first.
    HwList[2] = {'2', "kept", 1};
    LoadHwList();
    EXPECT_TRUE(Logged("Err:Load HWlist FAILED (file:" + dir.Path() + "Int/HwList-10000001 not found"));
    EXPECT_EQ(HwList[2].identity, "kept");
}

TEST_F(HwListFile, AnIdentityIsMadeFitForAFileNameAndStaysInsideInt) {
    // Slashes and the space become underscores while the dots stay. The result is a single file
    // name without separators, so the leading dots cannot lead out of Int.
    Glob.ControllerId = "../../etc/x y";
    HwList[2] = {'2', "Ip21", 1};
    WriteHwList();
    EXPECT_EQ(HwListPath(), dir.Path() + "Int/HwList-.._.._etc_x_y");
    EXPECT_TRUE(dir.Exists("Int/HwList-.._.._etc_x_y"));
    HwList[2] = RDetectHWItem{};
    LoadHwList();
    EXPECT_EQ(HwList[2].identity, "Ip21");
}

TEST_F(HwListFile, AFailedWriteIsLoggedAndShown) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, {}, "TTolvMsgDialog");
    Glob.ControllerId = "missing-folder";
    // The program folder is pointed at a directory that was not created, so opening the file for
    // writing fails.
    Glob.ProgDir = dir.Path() + "nowhere/";
    WriteHwList();
    EXPECT_TRUE(Logged("Err:Write HW List FAILED (" + dir.Path() + "nowhere/Int/HwList-missing-folder) ErCode:", true));
    EXPECT_TRUE(op.Done());
}

}  // namespace
}  // namespace tolvex
