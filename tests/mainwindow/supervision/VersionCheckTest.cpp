/*
 * Runs the program-version check against a simulated main unit whose EEPROM holds a one-byte
 * version code. Each case stores a code, runs the check, then compares the byte left in the unit,
 * the log and the text of VerTable.txt. The success cases also count the messages the unit
 * received, and the failure cases look at the box shown to the operator. The fixture fixes the
 * clock and the program folder so that the table's text can be compared exactly.
 */
#include "mainwindow/supervision/VersionCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/MsgTable.h"
#include "comm/HwLink.h"
#include "dialogs/MessageBox.h"
#include "platform/FileOps.h"
#include "platform/WallClock.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

LocalDateTime FixedNow() { return {2026, 3, 7, 9, 5, 4, 0}; }

// The main unit's EEPROM on the simulated link; the version code at FC.
class VersionCheckTest : public test::HwLinkTest {
protected:
    // The address is hex text and must name the byte that Store and Stored use, 0xFC. ProgDir is
    // the link's folder, where Table() looks for the file.
    void SetUp() override {
        HwLinkTest::SetUp();
        Glob.VerAdr = "FC";
        Glob.ProgDir = link.dir.Path();
        SetLocalNowSource(&FixedNow);
    }
    void TearDown() override { SetLocalNowSource(nullptr); }
    void Store(uint8_t code) {
        EditMemory([code](sim::HwMemory& m) { m.eeprom[0xFC] = code; });
    }
    uint8_t Stored() {
        uint8_t v = 0;
        EditMemory([&v](sim::HwMemory& m) { v = m.eeprom[0xFC]; });
        return v;
    }
    // A missing table reads as empty text, so "no line written" needs no separate check.
    std::string Table() { return FileExists(link.dir.File("VerTable.txt")) ? link.dir.Read("VerTable.txt") : ""; }
    test::ScriptedOperator op;
    // Declared after op, which it refers to: members are destroyed in reverse order, so the scope
    // ends first.
    OperatorScope scope{op};
};

TEST_F(VersionCheckTest, StoredCodeDecidesWriteAndTableLine) {
    struct Case {
        const char* name;
        uint8_t stored;
        bool written;
        bool tableLine;
    };
    const Case cases[] = {
        {"this program's code", 0x10, false, false},
        {"erased", 0xFF, true, false},
        {"another program's", 0x07, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveFileIfPresent(link.dir.File("VerTable.txt"));
        Log.SysRing().Clear();
        Store(c.stored);
        link.sim.ClearLog();
        CheckProgramVersionInController();
        EXPECT_EQ(Stored(), 0x10);
        // One message is the read alone; the second is the write.
        EXPECT_EQ(link.sim.Received().size(), c.written ? 2u : 1u);
        EXPECT_EQ(Logged("Sys:Check Ykc-Tolvex ver. OK"), !c.written);
        EXPECT_EQ(Logged("Sys:Check Ykc-Tolvex ver. Write OK(VerAdr=FC VerHex=10)"), c.written);
        EXPECT_EQ(Table(), c.tableLine ? "[07.03.2026 09:05:04] 10=Tolvex v2.634\r\n" : "");
    }
    // The ring is cleared for each case, so this sees only the last one, which must stay the case
    // with 07.
    EXPECT_TRUE(test::LoggedWith("was 07, writing 10"));
}

// Each failure ends the check where it arises: a refused read keeps the
// stored code, a refused write adds no table line, a table that cannot be
// written is told to the operator after the code was written.
TEST_F(VersionCheckTest, FailuresAreLoggedAndEndTheCheck) {
    struct Case {
        const char* name;
        const char* address;  // the unit refuses one that is not two hex digits
        bool writeRefused;
        bool tableBlocked;  // VerTable.txt is a folder
        const char* logged;
        uint8_t storedAfter;
        bool told;
    };
    const Case cases[] = {
        {"read refused", "FCX", false, false, "Err:Read Tolvex ver. from YKC FAILED (VerAdr=FCX VerHex=10)", 0x07,
         false},
        {"table unwritable", "FC", false, true, "Err:VerTable file write FAILED ErCode:", 0x10, true},
        // Last: the unit keeps refusing writes.
        {"write refused", "FC", true, false, "Err:Write Tolvex ver. to YKC FAILED (VerAdr=FC VerHex=10)", 0x07, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log.SysRing().Clear();
        Glob.VerAdr = c.address;
        // Store goes to 0xFC whatever VerAdr says, so the code can be checked even with the
        // address FCX.
        Store(0x07);
        if (c.writeRefused)
            link.sim.Edit([](sim::UnitSim& s) {
                s.Main().On("EW", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
            });
        // A folder of the same name keeps the file from being opened for writing.
        if (c.tableBlocked) std::filesystem::create_directory(link.dir.File("VerTable.txt"));
        if (c.told) op.Then(MrOk, {}, MsgDialogName);
        CheckProgramVersionInController();
        EXPECT_TRUE(test::LoggedWith(c.logged));
        EXPECT_EQ(Stored(), c.storedAfter);
        EXPECT_TRUE(op.Done());
        const auto told = op.TextsOf(MsgDialogName);
        EXPECT_EQ(told, c.told ? std::vector<std::string>{Msg(353)} : std::vector<std::string>{});
        if (!c.tableBlocked) { EXPECT_EQ(Table(), ""); }
        EXPECT_FALSE(Logged("Sys:Check Ykc-Tolvex ver. OK"));
        // op lives through the whole loop; questions kept from this case would count in the next.
        op.questions.clear();
        if (c.tableBlocked) std::filesystem::remove(link.dir.File("VerTable.txt"));
    }
}

TEST_F(VersionCheckTest, NoAddressNoTraffic) {
    Glob.VerAdr.clear();
    link.sim.ClearLog();
    CheckProgramVersionInController();
    EXPECT_TRUE(link.sim.Received().empty());
}

}  // namespace
}  // namespace tolvex
