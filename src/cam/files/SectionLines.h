#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tolvex {

// What the tool and CAM sections of the drawing, set and geometry files have
// in common: how a line splits, how a section is found, how fields are taken.

// A line split at its first "=": the key without its leading blanks, the
// rest untrimmed. A line without "=" gives the trimmed line and no value.
struct SectionLine {
    std::string key;
    std::string value;
    bool hasValue = false;
};
SectionLine SplitSectionLine(const std::string& line);

// The lines of a file, UTF-8 or Windows-1250, CR LF or bare LF; 0 or the
// system's error number.
int ReadSectionFile(const std::string& fileName, std::vector<std::string>& lines);

// The lines of a file's section as the section readers take them: from the
// line whose key is `name` (as SectionStart finds it; that line first) to
// the first line whose key is "END" + name (compared in upper case when
// `upper`), or to the file's end; none when the section is missing. Read a
// line at a time: a drawing file, large by its objects, is not held for its
// small sections. 0 or the system's error number.
int ReadFileSection(const std::string& fileName, const std::string& name, bool upper,
                    std::vector<std::string>& lines);

// The file named, or a file whose path differs only in letter case (names
// written by older programs on another system); the name itself when none.
std::string ExistingPathNoCase(const std::string& fileName);

// The index of the first line after the one whose key is `name` (compared in
// upper case when `upper`); lines.size() when the section is missing.
size_t SectionStart(const std::vector<std::string>& lines, const std::string& name, bool upper = false);

// The value cut at every `separator`; an empty value gives one empty field.
std::vector<std::string> SplitFields(const std::string& value, char separator);

// Field takers: each stores only a value that parses and keeps its range
// rule, and otherwise leaves the field as it was. signRule as ParseNumber's:
// > 0 non-negative, 0 any sign.
bool TakeReal(const std::string& text, int signRule, long double& field);
// A real rounded (half to even) or truncated towards zero into an integer.
bool TakeRounded(const std::string& text, int signRule, int32_t& field);
bool TakeTruncated(const std::string& text, int signRule, int32_t& field);
bool TakeTruncatedByte(const std::string& text, int signRule, uint8_t& field);
// A decimal integer stored when it lies in lo..hi.
bool TakeIntIn(const std::string& text, int lo, int hi, uint8_t& field);
// A decimal integer: 1 when its low byte is not 0, else 0.
bool TakeLowByteFlag(const std::string& text, uint8_t& field);
// A decimal integer: 1 when greater than 0, else 0.
bool TakePositiveFlag(const std::string& text, uint8_t& field);
// "TRUE" in any case is on, anything else off.
uint8_t TrueFlag(const std::string& text);

// A text as one field of a line: at most 255 characters, and no line break,
// which would end the line in the file and lose what follows.
std::string OneLineText(const std::string& text);

// Appends the line with CR LF.
void AddSectionLine(std::string& out, const std::string& text);

}  // namespace tolvex
