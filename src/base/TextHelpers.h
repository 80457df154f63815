#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvex {

// Without the leading and/or trailing blanks and control characters (every
// byte up to the space), as the program's texts and files are trimmed.
std::string Trim(const std::string& text);
std::string TrimLeft(const std::string& text);
std::string TrimRight(const std::string& text);

// Cut to a short string of at most `max` characters (UTF-8 sequences stay
// whole): texts count characters, as they did when each was one byte.
std::string CutShort(const std::string& text, size_t max = 255);
// A line or value from a file quoted in a message: any length may stand in a
// damaged file, and a message box holds a few lines; a longer one is cut and
// ends in "...".
constexpr size_t kQuotedChars = 60;
std::string QuotedShort(const std::string& text, size_t max = kQuotedChars);

// a..z to A..Z; every other byte (UTF-8 included) unchanged.
void UpperCaseStr(const std::string& text, std::string& out);
std::string UpperCaseStr(const std::string& text);
// A..Z to a..z; every other byte unchanged.
std::string LowerCaseStr(std::string text);

// Text from outside (a unit's identification) as part of a file name: every
// byte other than a letter, a digit, "-", "_" or "." becomes "_" ("YKC 33"
// gives "YKC_33"), so it can only name a file, never reach into another
// folder, and an identity with a blank still has its files.
std::string FileNamePart(const std::string& part);

// A line read from a file is text: control bytes other than the tab, the
// form feed, the vertical tab and the DOS end-of-file mark are no text's (a
// binary file, the NULs a power cut leaves). Cheap enough for every line of
// a large program.
bool IsTextLine(std::string_view line);

// "true" for 1, "false" for anything else.
void BoolToText(uint8_t flag, std::string& out);
bool IsOne(uint8_t flag);

// The comparison operator a condition text holds: 1 "=", 2 "<", 3 ">",
// 4 "<=", 5 ">=", 6 "<>", 0 none. The two-character operators win over their
// single characters ("a<=b" is 4, not 1 or 2).
int CompareOpKind(const std::string& text);
// The same, with the 1-based position of the operator found (0 when none).
int CompareOpPos(const std::string& text, int& position);

// Smallest 1-based position of "+", "-", "*" or "/"; 0 when none. The
// number reader (ParseNumber) splits its chain of parts with it.
int FindArithOperator(std::string_view text);


}  // namespace tolvex
