/*
 * Asks the running system for its program folder, memory and disk space, and checks only what
 * holds on any machine, since the real figures vary.
 */
#include <gtest/gtest.h>

#include "platform/SystemInfo.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

TEST(SystemInfo, ProgramFolderIsAnAbsoluteFolder) {
    const std::string dir = ProgramFolder();
    // Stops here on an empty string, whose front() and back() must not be read.
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.front(), '/');
    EXPECT_EQ(dir.back(), '/');
}

TEST(SystemInfo, MemoryAndDiskAnswers) {
    uint64_t total = 0, available = 0;
    ASSERT_TRUE(PhysicalMemory(total, available));
    EXPECT_GT(total, 0u);
    EXPECT_LE(available, total);

    test::TempProgDir dir;
    uint64_t free = 0;
    EXPECT_TRUE(FreeDiskSpace(dir.Path(), free));
    EXPECT_GT(free, 0u);
    EXPECT_FALSE(FreeDiskSpace("/no/such/folder/", free));
}

}  // namespace
}  // namespace tolvex
