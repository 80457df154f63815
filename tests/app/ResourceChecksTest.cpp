/*
 * Checks the memory and disk checks by the flag each sets, the line it logs and, for the disk, the
 * returned text, which is empty when there is nothing to show. Each test first sets the flag to
 * the opposite of the value it expects, so a check that left it alone would fail.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "app/ResourceChecks.h"
#include "config/Glob.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

// writeIndex is the next slot to fill, so the newest line is one before it. Adding the size first
// keeps the index from going negative: 0 + 100 - 1 gives slot 99. The ring must not have size 0.
std::string LastSysLine() {
    const LogRing& r = Log.SysRing();
    return r.lines[static_cast<size_t>((r.writeIndex + r.Size() - 1) % r.Size())];
}

class ResourceChecks : public testing::Test {
protected:
    void SetUp() override {
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(100);
    }
};

TEST_F(ResourceChecks, RamIsLoggedInWholeMegabytesAndAlwaysOk) {
    RamOk = false;
    LogRamStatus();
    EXPECT_TRUE(RamOk);
    EXPECT_TRUE(std::regex_search(LastSysLine(), std::regex(R"(\] Sys:RAM total=[1-9]\d* MB, free=\d+ MB$)")))
        << LastSysLine();
}

TEST_F(ResourceChecks, FreeSpaceOfTheProgramFolder) {
    test::TempProgDir dir;
    DiskOk = false;
    EXPECT_EQ(CheckDiskSpace(), "");
    EXPECT_TRUE(DiskOk);
    EXPECT_TRUE(std::regex_search(LastSysLine(), std::regex(R"(\] Sys:HDD \(.*/\) space free=[1-9]\d*$)")))
        << LastSysLine();
}

TEST_F(ResourceChecks, FolderWithoutARootIsNoDrive) {
    // Glob is shared between tests, so the folder is put back at the end; the EXPECT checks do not
    // leave the test early.
    const std::string keep = Glob.ProgDir;
    for (const char* dir : {"", "relative/dir/", "\\\\server\\share\\"}) {
        Glob.ProgDir = dir;
        DiskOk = true;
        EXPECT_EQ(CheckDiskSpace(), "") << dir;
        EXPECT_FALSE(DiskOk) << dir;
        EXPECT_NE(LastSysLine().find("] Err:Drive letter not recognized"), std::string::npos);
    }
    Glob.ProgDir = keep;
}

TEST_F(ResourceChecks, UnaskableFolderGivesTheWarningToShow) {
    const std::string keep = Glob.ProgDir;
    Glob.ProgDir = "/no/such/folder/anywhere/";
    DiskOk = true;
    EXPECT_EQ(CheckDiskSpace(), "Na disku Drive\r\nnení dost místa nebo nelze zapisovat");
    EXPECT_FALSE(DiskOk);
    EXPECT_NE(LastSysLine().find("Err:HDD (/no/such/folder/anywhere/) no free space or Read Only"), std::string::npos);
    Glob.ProgDir = keep;
}

}  // namespace
}  // namespace tolvex
