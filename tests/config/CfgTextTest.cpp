/*
 * Checks that a configuration file is split into lines, and that a failed read gives a nonzero
 * error and no lines.
 */
#include "config/CfgText.h"

#include <gtest/gtest.h>

#include "support/TempProgDir.h"

namespace tolvex {
namespace {

TEST(CfgText, ReadsTheLinesOrTellsTheSystemError) {
    test::TempProgDir dir;
    // Mixes CR LF, a bare LF and an unterminated last line.
    dir.Write("a.cfg", "CFGNOTE=x\r\nMACHINE\n  TypStroje=Yarvil");
    const TCfgText text = ReadCfgText(dir.File("a.cfg"));
    EXPECT_EQ(text.error, 0);
    EXPECT_EQ(text.lines, (std::vector<std::string>{"CFGNOTE=x", "MACHINE", "  TypStroje=Yarvil"}));
    const TCfgText none = ReadCfgText(dir.File("none.cfg"));
    EXPECT_NE(none.error, 0);
    EXPECT_TRUE(none.lines.empty());
}

}  // namespace
}  // namespace tolvex
