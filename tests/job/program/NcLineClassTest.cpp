#include "base/runstate/LocalOffset.h"
#include "job/program/NcLineClass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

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
// A line read with what its writer knows (the words, where its comment
// starts, whether its code holds a T) is read as the line alone is: the
// same code part, comment, kind, tool word and words, whichever of ";"
// and "(" opens the comment and whatever follows it.
TEST(NcLineClass, LineReadWithWhatItsWriterKnowsIsReadAsTheLineAlone) {
    const char* const lines[] = {"G1 X1.5 Y-2.0",       "G1 X1.5 Y-2.0 ;side",  "G1 X1.5 ;c(d",     "G1 X1.5 (a;b",
                                 "G1 X1.5  (a) Z9 ;e",  "G0 Z5.0 ;",            "G1 X1.5 (",        "G2 X1.0 Y1.0 I0.5 J0.0",
                                 "T1 G1 X2.0 ;tool",    "G53 X1.0 Y2.0 F100.0", "G1 X1.5 ;T2 (x)",  "G3 X1.0 (T3;T4"};
    for (const char* text : lines) {
        SCOPED_TRACE(text);
        const std::string_view t = text;
        NcLineRead alone;
        ReadNcLine(t, alone);
        NcLineKnown known;
        known.codeEnd = std::min(t.find(';'), t.find('('));
        if (known.codeEnd == std::string_view::npos) known.codeEnd = t.size();
        known.holdsT = t.substr(0, known.codeEnd).find('T') != std::string_view::npos;
        ReadAxisWords(t.substr(0, known.codeEnd), known.words);
        NcLineRead withKnown;
        ReadNcLine(t, withKnown, &known);
        EXPECT_EQ(withKnown.code, alone.code);
        EXPECT_EQ(withKnown.comment, alone.comment);
        EXPECT_EQ(withKnown.kind, alone.kind);
        EXPECT_EQ(withKnown.holdsT, alone.holdsT);
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(withKnown.words.present[k], alone.words.present[k]) << k;
            EXPECT_EQ(withKnown.words.value[k], alone.words.value[k]) << k;
        }
    }
}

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
