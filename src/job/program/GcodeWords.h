#pragma once
#include <string>
#include <string_view>

#include "base/AxisTypes.h"

namespace tolvex {

// Address words of G-code and of the NC dialect. A word is the first
// occurrence of its letter, any blanks after it, an optional "+" and the
// longest run of "-", "." and digits; an exponent is not part of the number.

// Removes the word from the line (the letter and its blanks also when no
// number follows) and converts it; false when the letter is absent or its
// number does not convert (value then 0, or unchanged when absent).
bool TakeWordValue(char letter, std::string& line, long double& value);
// The same without changing the line.
bool GetWordValue(char letter, std::string_view line, long double& value);

// Overwrites the axes X, Y, Z, A that the line holds; Z gets the static length
// correction of `tool` when it is 1 or more. True when any axis was present.
bool ParsePointLine(std::string_view line, int tool, AxisPos4& point);
// Reads X, Y, Z, A into the end and I, J, K into the centre (X, Y, Z); Z and K
// get the tool's length correction. True when any of the words was present.
bool ParseArcLine(std::string_view line, AxisPos4& end, AxisPos4& centre, int tool);

// The first word of each of the letters X, Y, Z, A, I, J, K (index 0 .. 6)
// of a line, read in one walk: `present` as GetWordValue tells it.
struct NcAxisWords {
    bool present[7] = {};
    long double value[7] = {};
};
void ReadAxisWords(std::string_view line, NcAxisWords& words);
// ParsePointLine and ParseArcLine of a line whose words were read.
bool TakePointWords(const NcAxisWords& words, int tool, AxisPos4& point);
bool TakeArcWords(const NcAxisWords& words, AxisPos4& end, AxisPos4& centre, int tool);

// The length correction of a tool: the sum of its static correction entry.
long double ToolLengthCorrection(int tool);

}  // namespace tolvex
