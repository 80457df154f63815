#include "cam/files/SectionLines.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/FileOps.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

// A section is read from its file without the rest: from its key's line to
// the line that ends it by the readers' own test, or to the file's end.
TEST(SectionLines, ASectionIsReadFromTheFileWithoutTheRest) {
    const std::string content =
        "OBJECTS\r\n  PLINE\r\n  ENDPLINE\r\nENDOBJECTS\r\n camoplist \r\nOpName=a\r\n endcamoplist \r\n"
        "OpName=b\r\nTECH\r\nT1=1,2\r\nENDTECH=\r\nOUTS=1\r\nT2=3\r\n";
    struct Case {
        const char* name;
        bool upper;
        std::vector<std::string> lines;
    } const cases[] = {
        {"CAMOPLIST", true, {" camoplist ", "OpName=a", " endcamoplist "}},
        {"CAMOPLIST", false, {}},  // the key in its own case only
        {"TECH", false, {"TECH", "T1=1,2", "ENDTECH="}},
        {"OUTS", false, {"OUTS=1", "T2=3"}},  // no end: to the file's end
        {"PLUNGES", false, {}},
    };
    test::TempProgDir dir;
    dir.Write("d.ydf", content);
    std::vector<std::string> whole;
    SplitLines(content, whole);
    for (const Case& c : cases) {
        std::vector<std::string> lines{"left over"};
        EXPECT_EQ(ReadFileSection(dir.File("d.ydf"), c.name, c.upper, lines), 0) << c.name;
        EXPECT_EQ(lines, c.lines) << c.name;
        // The section's readers start where SectionStart says, in both.
        const size_t first = SectionStart(whole, c.name, c.upper);
        EXPECT_EQ(SectionStart(lines, c.name, c.upper) == lines.size(), first == whole.size()) << c.name;
    }
    std::vector<std::string> lines;
    EXPECT_EQ(ReadFileSection(dir.File("gone.ydf"), "TECH", false, lines), ENOENT);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace tolvex
