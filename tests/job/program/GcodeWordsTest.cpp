/*
 * Checks how single words are read from a G-code line, in two ways that must agree: cutting them
 * out of the text, and taking them from a line split into plain words beforehand. Fixed tables pin
 * down the text reading, the point and arc parsers and which lines count as plain. The last test
 * then uses the text reading as the reference for the plain words, on random lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "job/program/GcodeWords.h"
#include "tools/ToolQueries.h"

namespace tolvex {
namespace {

TEST(GcodeWords, TakingAWordRemovesWhatItRead) {
    struct Case {
        char letter;
        std::string line;
        bool ok;
        // Compared only when the word is read successfully.
        long double value;
        // What stays of the line, also on failure: an absent letter changes nothing, while a
        // letter without a number is still cut, together with the blanks after it.
        std::string rest;
    };
    // In "X1E3 " the number ends at E, so X is 1 and "E3 " stays as a word of its own. In "X1.2.3
    // " the whole run is cut although it does not convert, so no digits are left behind for a
    // later step to read.
    const std::vector<Case> cases = {
        {'X', "G1 X10.5 Y2 ", true, 10.5L, "G1  Y2 "},
        {'X', "G1 X   -3 Y2", true, -3, "G1  Y2"},
        {'Y', "G1 X1 ", false, 0, "G1 X1 "},
        {'X', "G1 X Y2", false, 0, "G1 Y2"},
        // A signed positive number (older CAM output); "+" before "-" is none.
        {'F', "F+100 ", true, 100, " "},
        {'X', "G2 X +.5 I+0.25", true, 0.5L, "G2  I+0.25"},
        {'X', "X+-1 ", false, 0, "+-1 "},
        {'X', "X+ 1 ", false, 0, "+ 1 "},
        {'X', "X1E3 ", true, 1, "E3 "},
        {'X', "X1.2.3 ", false, 0, " "},
        {'N', "N10 G1", true, 10, " G1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string line = c.line;
        long double v = 0;
        const bool ok = TakeWordValue(c.letter, line, v);
        EXPECT_EQ(ok, c.ok);
        if (ok) {
            EXPECT_EQ(v, c.value);
        }
        EXPECT_EQ(line, c.rest);
        // Reading without cutting must succeed for exactly the same lines.
        long double peek = 0;
        EXPECT_EQ(GetWordValue(c.letter, c.line, peek), c.ok);
    }
}

TEST(GcodeWords, PointAndArcLinesKeepAbsentAxesAndCorrectZ) {
    StandInTools tools;
    // Both parts of tool 2's correction are added to a Z that the line names.
    tools.corrections[2] = {3, 2};
    ToolQueriesScope scope(tools);

    // Four different values, so an axis the line does not name can be seen to keep its own.
    AxisPos4 p{1, 2, 3, 4};
    EXPECT_TRUE(ParsePointLine("G1 Y5.0 Z-1.0", 2, p));
    EXPECT_EQ(p.X, 1);
    EXPECT_EQ(p.Y, 5);
    EXPECT_EQ(p.Z, 4);  // -1 + 3 + 2
    EXPECT_EQ(p.A, 4);
    EXPECT_FALSE(ParsePointLine("M5", 2, p));
    // Blanks between letter and number are accepted, and with tool 0, which has no correction
    // here, Z stays -2.
    EXPECT_TRUE(ParsePointLine("G1 X   1.500 Y   0.000 Z  -2.000", 0, p));
    EXPECT_EQ(p.X, 1.5L);
    EXPECT_EQ(p.Z, -2);

    AxisPos4 end{0, 0, 0, 0}, centre{9, 9, 9, 9};
    // No Z word means no correction either: end.Z stays 0 instead of becoming 5. The centre's K
    // does get it, 1 + 3 + 2 = 6, and the missing J leaves centre.Y at 9.
    EXPECT_TRUE(ParseArcLine("G2 X10.0 I5.0 K1.0", end, centre, 2));
    EXPECT_EQ(end.X, 10);
    EXPECT_EQ(end.Z, 0);
    EXPECT_EQ(centre.X, 5);
    EXPECT_EQ(centre.Y, 9);
    EXPECT_EQ(centre.Z, 6);
}

// Lines read as plain words or left to their text: a word glued to
// anything but the next word's letter, a letter with no number right after
// it or twice, a number that does not convert, any other character.
TEST(GcodeWords, PlainWordsAreLinesOfWholeWordsOnly) {
    // A line that is not plain may still hold readable words: "G1 X 5" and "G1 X+5" are refused
    // here, but cutting from the text accepts a blank or a plus there. "X1E3" is plain because it
    // is two whole words.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"G1 X10.5 Y-2 Z.5 ", true}, {"G01X5Y6Z-1", true}, {"  F300 ", true}, {"X1. Y-.5", true},
        {"N10 G1 X5", true},         {"G1 X5 X6", false},  {"G1 X 5", false}, {"G1 X+5", false},
        {"G1 X1.2.3", false},        {"G1 X5-", false},    {"G1 X-", false},  {"G1 X.", false},
        {"G1 X5%", false},           {"G1 X5 #1", false},  {"G1 X", false},   {"X1E3", true},
        {"G1 X5,0", false},          {"   ", false},       {"", false},       {"G1 X1 /", false},
    };
    for (const auto& [line, plain] : cases) {
        SCOPED_TRACE(line);
        PlainWords w;
        EXPECT_EQ(w.Read(line), plain);
    }
}

// Taking words from a plain line's words gives, in any order, what taking
// them from its text gives: the same numbers, and the same text left.
TEST(GcodeWords, PlainWordsTakeWhatTheTextGives) {
    // A fixed seed, so that a failing line can be met again on the next run.
    std::mt19937 random(20260101);
    const std::string letters = "GXYZAIJKFNRE";
    const std::vector<std::string> numbers = {"0", "1", "01", "03", "10.5", "-2", ".5", "-.25", "7.", "123456.789",
                                              "-0", "00012", "0.000001", "99999999999999999999"};
    int plainLines = 0;
    for (int n = 0; n < 3000; ++n) {
        std::string line;
        std::string used;
        const int count = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < count; ++i) {
            const char letter = letters[random() % letters.size()];
            // A second word with the same letter would make the line not plain. The first pass
            // always adds a word, so the line is never empty.
            if (used.find(letter) != std::string::npos) continue;
            used += letter;
            // No blank at all glues the word to the one before it, which is still plain.
            const int blanks = static_cast<int>(random() % 3);
            line.append(static_cast<size_t>(blanks), ' ');
            line += letter;
            line += numbers[random() % numbers.size()];
        }
        line += ' ';
        PlainWords words;
        ASSERT_TRUE(words.Read(line)) << line;
        ++plainLines;
        // Q and B never occur in these lines, and X is asked for a second time when the line has
        // it; both ways must then report the word as absent.
        std::string order = used + "QXB";
        std::shuffle(order.begin(), order.end(), random);
        // Keeps anything from none to all of the letters, so that some words usually stay in the
        // line.
        order.resize(random() % (order.size() + 1));
        std::string text = line;
        for (char letter : order) {
            SCOPED_TRACE(line + " taking " + letter);
            long double fromText = -1, fromWords = -1;
            const bool inText = TakeWordValue(letter, text, fromText);
            EXPECT_EQ(words.Take(letter, fromWords), inText);
            if (inText) {
                EXPECT_EQ(fromWords, fromText);
            }
            EXPECT_EQ(words.Holds(letter), text.find(letter) != std::string::npos);
        }
        std::string cut = line;
        // The words are cut in one go from an untouched copy, yet the result must match the text
        // cut word by word, blanks included.
        words.CutTaken(cut);
        EXPECT_EQ(cut, text) << line;
    }
    EXPECT_EQ(plainLines, 3000);
}

}  // namespace
}  // namespace tolvex
