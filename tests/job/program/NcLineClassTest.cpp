#include "base/runstate/LocalOffset.h"
#include "job/program/NcLineClass.h"

#include <gtest/gtest.h>

#include "config/Glob.h"
#include "job/geometry/Geometry4.h"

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

// Plane and local-offset lines change the walk's state; motions leave it to
// their caller.
TEST(NcLineClass, ModeLinesSetThePlaneAndTheLocalOffset) {
    struct Case {
        const char* code;
        bool applied;
        uint8_t plane;
        long double offsetX;
    };
    const Case cases[] = {
        {"G17", true, 1, 0},
        {"G18", true, 2, 0},
        {"G19", true, 3, 0},
        {"G52 X100.0 Y0.0 Z0.0 A0.0", true, 0, 100},
        {"G1 X5.0", false, 0, 0},
    };
    const AxisPos4 savedOffset = G52Offset;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ActivePlane = 0;
        G52Offset = AxisPos4{};
        EXPECT_EQ(ApplyNcModeLine(ClassifyNcLine(c.code), c.code), c.applied);
        EXPECT_EQ(ActivePlane, c.plane);
        EXPECT_EQ(G52Offset.X, c.offsetX);
    }
    ActivePlane = 1;
    G52Offset = savedOffset;
}

}  // namespace
}  // namespace tolvex
