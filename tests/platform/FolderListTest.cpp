/*
 * Checks that a folder listing gives bare file names in sorted order, leaves out a subfolder and
 * its contents, and is empty for a missing folder.
 */
#include "platform/FolderList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempProgDir.h"

namespace tolvex {
namespace {

TEST(FolderList, FilesOnlySortedAndNothingForAMissingFolder) {
    test::TempProgDir dir;
    dir.Write("f/b.shp", "");
    dir.Write("f/A.SHP", "");
    dir.Write("f/sub/c.shp", "");
    EXPECT_EQ(ListFolderFiles(dir.File("f")), (std::vector<std::string>{"A.SHP", "b.shp"}));
    EXPECT_TRUE(ListFolderFiles(dir.File("none")).empty());
}

}  // namespace
}  // namespace tolvex
