/*
 * Builds small folder trees and asks for their paths in other spellings; the lookup must answer
 * with the spelling on disk, or with an empty string when a part is missing.
 */
#include "platform/FileNoCase.h"

#include <gtest/gtest.h>

#include "support/TempProgDir.h"

namespace tolvex {
namespace {

TEST(FindPathNoCase, FindsFilesAndFoldersInAnyCase) {
    test::TempProgDir dir;
    dir.Write("Img/Dark.ysf", "");
    dir.Write("Data/Jobs/a.nc", "");
    const std::string root = dir.Path();
    struct Case {
        std::string asked;
        std::string found;
    };
    // Backslashes come back as slashes, and a folder asked for with a trailing slash keeps it.
    const Case cases[] = {
        {root + "IMG/DARK.YSF", root + "Img/Dark.ysf"},
        {root + "img/dark.ysf", root + "Img/Dark.ysf"},
        {root + "DATA/JOBS/", root + "Data/Jobs/"},
        {root + "data\\jobs\\A.NC", root + "Data/Jobs/a.nc"},
        {root + "Img/Light.ysf", ""},
        {root + "Nothing/Dark.ysf", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FindPathNoCase(c.asked), c.found) << c.asked;
}

TEST(FindPathNoCase, ExactSpellingWins) {
    test::TempProgDir dir;
    dir.Write("Img/style.ysf", "");
    dir.Write("Img/STYLE.ysf", "");
    EXPECT_EQ(FindPathNoCase(dir.Path() + "Img/STYLE.ysf"), dir.Path() + "Img/STYLE.ysf");
    // Neither file matches exactly; the one expected comes first in byte order, 'S' (0x53) before
    // 's' (0x73).
    EXPECT_EQ(FindPathNoCase(dir.Path() + "Img/Style.ysf"), dir.Path() + "Img/STYLE.ysf");
}

}  // namespace
}  // namespace tolvex
