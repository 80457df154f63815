#pragma once
#include <string_view>

#include "job/program/GcodeWords.h"

namespace tolvex {

// The code part of an NC line: the text before its first ";" and before its
// first "(". `commentText`, when given, receives the text after that
// character (empty when the line has no comment).
std::string_view CodePart(std::string_view line, std::string_view* commentText = nullptr);

// What the smoothing, the extents and the preview see in a code part: a
// motion (0 .. 3 for G0 .. G3), a plane (17, 18, 19), a local offset (52),
// or nothing they draw or measure (-1). The code is read from the line's
// first characters, as the dialect puts its command word first.
constexpr int NcNoCode = -1;
int ClassifyNcOtherLine(std::string_view code);
// Most lines start with their G0..G3 word: told here, in place, and any
// other line by the whole classification.
inline int ClassifyNcLine(std::string_view code) {
    if (code.size() >= 2 && code[0] == 'G' && code[1] >= '0' && code[1] <= '3' &&
        (code.size() == 2 || !IsNumberChar(code[2])))
        return code[1] - '0';
    return ClassifyNcOtherLine(code);
}

// A plane line (17, 18, 19) sets ActivePlane, a local-offset line (52) sets
// G52Offset from its axis words; false, and nothing changed, for any
// other kind.
bool ApplyNcModeLine(int kind, std::string_view code);

// An NC line read once for the passes that draw and measure a program:
// its code part and comment (CodePart), its kind (ClassifyNcLine) and, for
// a motion, its axis and centre words (ReadAxisWords), and whether the
// code holds a T, which both passes look for on every line.
struct NcLineRead {
    std::string_view code;
    std::string_view comment;
    int kind = NcNoCode;
    NcAxisWords words;
    bool holdsT = false;
};
// What the writer of a line knows of it, so that it need not be read back:
// its axis and centre words as ReadAxisWords would read them from its code
// part, where that code part ends (at the comment's first character, or
// the line's end), and whether that code part holds a T, and "G64".
struct NcLineKnown {
    NcAxisWords words;
    size_t codeEnd = 0;
    bool holdsT = false;
    bool holdsG64 = false;
};
void ReadNcLine(std::string_view text, NcLineRead& line, const NcLineKnown* known = nullptr);

// The line holds one of the letters X, Y, Z, A.
bool HoldsAxisWord(std::string_view code);

}  // namespace tolvex
