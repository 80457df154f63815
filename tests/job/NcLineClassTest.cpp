#include "job/NcLineClass.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

// The code part ends at the first ";" or "(", whichever comes first; the
// comment text of a "(" comment ends at a ";" after it.
TEST(NcLineClass, CodePartAndCommentText) {
    struct Case {
        const char* line;
        const char* code;
        const char* comment;
    };
    const Case cases[] = {
        {"G1 X1.0", "G1 X1.0", ""},
        {"T2 ;Drill 3", "T2 ", "Drill 3"},
        {"T2 (Drill 3)", "T2 ", "Drill 3)"},
        {"T2 (Drill 3) ;more", "T2 ", "Drill 3) "},
        {"T2 ;Drill (3)", "T2 ", "Drill (3)"},
        {";only", "", "only"},
        {"G0 X1.0 (", "G0 X1.0 ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string_view comment = "unset";
        EXPECT_EQ(CodePart(c.line, &comment), c.code);
        EXPECT_EQ(comment, c.comment);
        EXPECT_EQ(CodePart(c.line), c.code);
    }
}

}  // namespace
}  // namespace tolvex
