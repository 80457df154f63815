#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "base/AxisTypes.h"
#include "job/program/NcNumbers.h"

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

// The words of a line that holds nothing but words whose letter (A..Z) is
// directly followed by a number run that converts, blanks between them, and
// no letter twice. Cutting a word out of such a line leaves every other word
// as it was, so each number is read once here and a word is taken from here
// as TakeWordValue would take it from the line the words taken so far left.
class PlainWords {
public:
    // False when the line is not of that kind (or holds no word).
    bool Read(std::string_view line);
    // The letters of the words not yet taken, bit 0 for A.
    uint32_t Letters() const { return letters_; }
    bool Holds(char letter) const { return (letters_ & Bit(letter)) != 0; }
    // TakeWordValue of the letter.
    bool Take(char letter, long double& value) {
        const long double* taken = Take(letter);
        if (taken) CopyValue(value, *taken);
        return taken != nullptr;
    }
    // The same, the value where it was read to (null when the letter is not
    // there): used right away, a value moved first would be loaded from
    // where it had only just been stored, which stalls the processor.
    const long double* Take(char letter) {
        const uint32_t bit = Bit(letter);
        if ((letters_ & bit) == 0) return nullptr;
        letters_ &= ~bit;
        return &value_[letter - 'A'];
    }
    // The text AppendTrimNumber writes for the value of a word read, taken
    // since or not, when the word's number holds it (ParseNumberRun's
    // `writtenEnd`); empty otherwise.
    std::string_view WrittenNumber(char letter) const {
        if ((written_ & Bit(letter)) == 0) return {};
        const int k = letter - 'A';
        return line_.substr(begin_[k] + 1, writtenEnd_[k] - begin_[k] - 1);
    }
    // The text of a word not yet taken (its letter and number), empty for
    // one taken or absent.
    std::string_view Text(char letter) const {
        if (!Holds(letter)) return {};
        const int k = letter - 'A';
        return line_.substr(begin_[k], end_[k] - begin_[k]);
    }
    // Makes `line`, the line read, what the words taken leave of it.
    void CutTaken(std::string& line) const {
        // Usually every word went: the blanks are what is left.
        if (letters_ == 0)
            line.assign(line_.size() - wordChars_, ' ');
        else if (letters_ != read_)
            CutSome(line);
    }
    // Whether a word's number run is longer than MaxIntegerDigits: it may
    // be beyond what reads (FindUnreadableNumber).
    bool LongRun() const { return longRun_; }
    static constexpr uint32_t Bit(char c) { return c >= 'A' && c <= 'Z' ? 1u << (c - 'A') : 0; }

private:
    void CutSome(std::string& line) const;

    std::string_view line_;
    uint32_t read_ = 0;
    uint32_t letters_ = 0;
    uint32_t written_ = 0;  // the letters whose number holds its written text
    bool longRun_ = false;
    size_t wordChars_ = 0;
    // Only the entries of the letters read are set.
    uint32_t begin_[26];
    uint32_t end_[26];
    uint32_t writtenEnd_[26];
    long double value_[26];
};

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
// An axis (index 0 .. 3) as TakePointWords with no tool leaves it: the
// word's value, else `current`, where that value stands.
inline const long double& AxisAfterWords(const NcAxisWords& w, int k, const long double& current) {
    return w.present[k] ? w.value[k] : current;
}
// The length correction of a tool: the sum of its static correction entry.
long double ToolLengthCorrection(int tool);

// ParsePointLine and ParseArcLine of a line whose words were read. The
// preview and the extents take every move's point this way: in place.
inline bool TakePointWords(const NcAxisWords& w, int tool, AxisPos4& point) {
    if (w.present[0]) CopyValue(point.X, w.value[0]);
    if (w.present[1]) CopyValue(point.Y, w.value[1]);
    if (w.present[2]) {
        if (tool >= 1)
            point.Z = w.value[2] + ToolLengthCorrection(tool);
        else
            CopyValue(point.Z, w.value[2]);
    }
    if (w.present[3]) CopyValue(point.A, w.value[3]);
    return w.present[0] || w.present[1] || w.present[2] || w.present[3];
}
bool TakeArcWords(const NcAxisWords& words, AxisPos4& end, AxisPos4& centre, int tool);

}  // namespace tolvex
