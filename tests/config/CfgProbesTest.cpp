#include "config/CfgProbes.h"

#include <gtest/gtest.h>

#include "support/TempProgDir.h"

namespace tolvex {
namespace {

TEST(CfgProbes, MachineType) {
    test::TempProgDir dir;
    std::string type;
    dir.Write("a.cfg", "CFGNOTE=x\r\nMACHINE\r\n  TypStroje=Yarvil\r\n  TypStroje=Other\r\n");
    EXPECT_EQ(ReadMachineType(dir.File("a.cfg"), type), 0);
    EXPECT_EQ(type, "YARVIL");
    dir.Write("b.cfg", "MACHINE\n  Baud=9600\n");
    EXPECT_EQ(ReadMachineType(dir.File("b.cfg"), type), 0);
    EXPECT_EQ(type, "nenastaven");
    EXPECT_NE(ReadMachineType(dir.File("none.cfg"), type), 0);
    EXPECT_EQ(type, "nenastaven");
}

TEST(CfgProbes, UseCfgManStopsAtTheFirstLine) {
    struct Case {
        const char* text;
        uint8_t expected;
    };
    const Case cases[] = {
        {"  UseCfgman=TRUE\r\n  UseCfgman=FALSE\r\n", 1},
        {"  USECFGMAN=true\r\n", 1},
        {"  UseCfgMan=TRUE \r\n", 0},
        {"  Baud=9600\r\n", 7},   // no line: the value stays as it was
    };
    test::TempProgDir dir;
    for (const auto& c : cases) {
        dir.Write("c.cfg", c.text);
        uint8_t use = 7;
        EXPECT_EQ(ReadUseCfgMan(dir.File("c.cfg"), use), 0);
        EXPECT_EQ(use, c.expected) << c.text;
    }
}

TEST(CfgProbes, WindowOptionsLaterLineWins) {
    test::TempProgDir dir;
    dir.Write("w.cfg", "  MainOnTop=TRUE\r\n  MainFullScreen=true\r\n  MainOnTop=FALSE\r\n");
    uint8_t top = 1, full = 0;
    EXPECT_EQ(ReadWindowOptions(dir.File("w.cfg"), top, full), 0);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(full, 1);
    top = full = 1;
    EXPECT_NE(ReadWindowOptions(dir.File("none.cfg"), top, full), 0);
    EXPECT_EQ(top + full, 0);
}

}  // namespace
}  // namespace tolvex
