/*
 * Checks how a line is reduced to its command and how an event text is rewritten for the file.
 */
#include "plc/PlcText.h"

#include <gtest/gtest.h>

namespace tolvex::test {
namespace {

TEST(PlcTextTest, LineCommand) {
    struct Case {
        const char* line;
        const char* command;
        bool comment;
    };
    const Case cases[] = {
        {"  SLEEP=5 ; wait\t", "SLEEP=5", true},
        {";only a note", "", true},
        {" \t ", "", false},
        {"Msg=a;b", "Msg=a", true},
        {"\x01" "ADR=0\x02", "ADR=0", false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected flag, so a call that leaves it unset fails.
        bool comment = !c.comment;
        EXPECT_EQ(PlcLineCommand(c.line, comment), c.command) << c.line;
        EXPECT_EQ(comment, c.comment) << c.line;
    }
}

// What the file can hold without changing which lines run.
TEST(PlcTextTest, RunnableText) {
    struct Case {
        const char* body;
        const char* written;
    };
    // A blank line ends an event and a last line without CR LF does not run, so such lines and
    // those after them are written as comments. Blank lines at the very end are dropped.
    const Case cases[] = {
        {"", ""},
        {"A\r\nB\r\n", "A\r\nB\r\n"},
        {"A\r\n;note\r\nB\r\n", "A\r\n;note\r\nB\r\n"},
        {"A\r\nB", "A\r\n;B\r\n"},
        {"A\r\n\r\nB\r\n", "A\r\n;\r\n;B\r\n"},
        {"A\r\n  \r\nB\r\n\r\n\r\n", "A\r\n;  \r\n;B\r\n"},
        {"A\r\n\r\n", "A\r\n"},
        {"\r\nA\r\n", ";\r\n;A\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunnableText(c.body), c.written) << c.body;
}

}  // namespace
}  // namespace tolvex::test
