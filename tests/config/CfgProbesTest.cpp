/*
 * Checks the probes that pick single settings out of configuration lines, each with its own rule
 * for repeated and absent keys.
 */
#include "config/CfgProbes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvex {
namespace {

using Lines = std::vector<std::string>;

TEST(CfgProbes, MachineType) {
    EXPECT_EQ(MachineTypeOf({"CFGNOTE=x", "MACHINE", "  TypStroje=Yarvil", "  TypStroje=Other"}), "YARVIL");
    EXPECT_EQ(MachineTypeOf({"MACHINE", "  Baud=9600"}), "nenastaven");
    EXPECT_EQ(MachineTypeOf({}), "nenastaven");
}

TEST(CfgProbes, UseCfgManStopsAtTheFirstLine) {
    struct Case {
        Lines lines;
        uint8_t expected;
    };
    // Key and value match in any letter case, but the blank after TRUE in the third case makes it
    // 0.
    const Case cases[] = {
        {{"  UseCfgman=TRUE", "  UseCfgman=FALSE"}, 1},
        {{"  USECFGMAN=true"}, 1},
        {{"  UseCfgMan=TRUE "}, 0},
        {{"  Baud=9600"}, 7},  // no line: the value stays as it was
    };
    for (const auto& c : cases) {
        // 7 is neither result the probe stores, so an untouched value shows.
        uint8_t use = 7;
        TakeUseCfgMan(c.lines, use);
        EXPECT_EQ(use, c.expected) << c.lines.front();
    }
}

TEST(CfgProbes, WindowOptionsLaterLineWins) {
    uint8_t top = 1, full = 0;
    TakeWindowOptions({"  MainOnTop=TRUE", "  MainFullScreen=true", "  MainOnTop=FALSE"}, top, full);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(full, 1);
    // Starting from 1 proves that absent lines clear both options, unlike UseCfgman.
    top = full = 1;
    TakeWindowOptions({}, top, full);
    EXPECT_EQ(top + full, 0);
}

}  // namespace
}  // namespace tolvex
