/*
 * Splits lines into keys and values, finds a section between its name and its END line, and turns
 * field texts into checked numbers and flags. ReadFileSection gathers a section's lines; a reader
 * then finds the start again with SectionStart, splits each line with SplitSectionLine and gives
 * the values to the takers. IsSectionHead and SplitSectionLine must treat blanks and "=" alike, or
 * they would disagree on what a key is. No state is kept between calls.
 */
#include "cam/files/SectionLines.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "config/ValueForms.h"
#include "platform/FileNoCase.h"
#include "platform/FileOps.h"

namespace tolvex {
namespace {

// A real that fits the integer field; a larger one would wrap.
bool FitsInt32(long double v) {
    return std::isfinite(v) && v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

}  // namespace

SectionLine SplitSectionLine(const std::string& line) {
    SectionLine out;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
        out.key = Trim(line);
        return out;
    }
    // Blanks before the "=" stay in the key, so "VelUnit =mm/min" has the key "VelUnit " and does
    // not match "VelUnit".
    out.key = TrimLeft(line.substr(0, eq));
    out.value = line.substr(eq + 1);
    out.hasValue = true;
    return out;
}

int ReadSectionFile(const std::string& fileName, std::vector<std::string>& lines) {
    lines.clear();
    return ReadTextLines(fileName, lines, nullptr, kStoredFileMaxBytes);
}

std::string ExistingPathNoCase(const std::string& fileName) {
    // An exact match wins, so the search by letter case runs only when the name as given does not
    // exist.
    if (FileExists(fileName)) return fileName;
    const std::string found = FindPathNoCase(fileName);
    return found.empty() ? fileName : found;
}

namespace {

// The line's key is `name`. The key is compared where it stands: a drawing
// file may hold a line of any length, which copies would hold several times over.
bool IsSectionHead(std::string_view key, const std::string& name, bool upper) {
    const size_t eq = key.find('=');
    if (eq != std::string_view::npos) key = key.substr(0, eq);
    while (!key.empty() && static_cast<unsigned char>(key.front()) <= ' ') key.remove_prefix(1);
    if (eq == std::string_view::npos)
        while (!key.empty() && static_cast<unsigned char>(key.back()) <= ' ') key.remove_suffix(1);
    if (key.size() != name.size()) return false;
    for (size_t k = 0; k < key.size(); ++k) {
        char c = key[k];
        // Only the line's key is raised, and only its ASCII letters, so with `upper` the caller
        // must pass `name` in capitals.
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != name[k]) return false;
    }
    return true;
}

}  // namespace

size_t SectionStart(const std::vector<std::string>& lines, const std::string& name, bool upper) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (IsSectionHead(lines[i], name, upper)) return i + 1;
    return lines.size();
}

int ReadFileSection(const std::string& fileName, const std::string& name, bool upper,
                    std::vector<std::string>& lines) {
    lines.clear();
    TextFileLines file;
    if (int error = file.Open(fileName); error != 0) return error;
    const std::string end = "END" + name;
    bool inside = false;
    for (std::string line; file.Next(line);) {
        if (!inside && !IsSectionHead(line, name, upper)) continue;
        inside = true;
        lines.push_back(line);
        // The readers stop at this line by the same test.
        const std::string key = SplitSectionLine(line).key;
        if ((upper ? UpperCaseStr(key) : key) == end) break;
    }
    // Lines gathered before a read error stay in `lines`, so the caller has to check the result
    // before using them.
    return file.Error();
}

std::vector<std::string> SplitFields(const std::string& value, char separator) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (;;) {
        const size_t at = value.find(separator, from);
        if (at == std::string::npos) break;
        fields.push_back(value.substr(from, at - from));
        from = at + 1;
    }
    // What follows the last separator is a field even when empty: "a,,b" gives three fields and
    // "a," gives two.
    fields.push_back(value.substr(from));
    return fields;
}

bool TakeReal(const std::string& text, int signRule, long double& field) {
    long double v = 0;
    // Parsed into a local, so `field` changes only on success; infinities and NaN are refused even
    // if they parse.
    if (ParseNumber(text, v, signRule, false) != 1 || !std::isfinite(v)) return false;
    field = v;
    return true;
}

bool TakeRounded(const std::string& text, int signRule, int32_t& field) {
    long double v = 0;
    if (!TakeReal(text, signRule, v)) return false;
    v = std::nearbyint(v);
    // The range is tested after rounding, since rounding can carry a value over the limit:
    // 2147483647.5 becomes 2147483648 and is refused.
    if (!FitsInt32(v)) return false;
    field = static_cast<int32_t>(v);
    return true;
}

bool TakeTruncated(const std::string& text, int signRule, int32_t& field) {
    long double v = 0;
    if (!TakeReal(text, signRule, v) || !FitsInt32(std::trunc(v))) return false;
    const int64_t t = TruncFloat(v);
    if (t < std::numeric_limits<int32_t>::min() || t > std::numeric_limits<int32_t>::max()) return false;
    field = static_cast<int32_t>(t);
    return true;
}

bool TakeTruncatedByte(const std::string& text, int signRule, uint8_t& field) {
    int32_t v = 0;
    // The test sees the truncated value, so 255.9 is stored as 255 and 256 is refused.
    if (!TakeTruncated(text, signRule, v) || v < 0 || v > 255) return false;
    field = static_cast<uint8_t>(v);
    return true;
}

bool TakeIntIn(const std::string& text, int lo, int hi, uint8_t& field) {
    int32_t v = 0;
    if (!ParseCfgInt(text, v) || v < lo || v > hi) return false;
    field = static_cast<uint8_t>(v);
    return true;
}

bool TakeLowByteFlag(const std::string& text, uint8_t& field) {
    int32_t v = 0;
    if (!ParseCfgInt(text, v)) return false;
    // Only the low byte counts: 256 gives 0, 257 gives 1, and -1, whose low byte is 255, gives 1.
    field = (v & 0xFF) != 0 ? 1 : 0;
    return true;
}

bool TakePositiveFlag(const std::string& text, uint8_t& field) {
    int32_t v = 0;
    if (!ParseCfgInt(text, v)) return false;
    // Unlike TakeLowByteFlag, this gives 1 for 256 and 0 for -1.
    field = v > 0 ? 1 : 0;
    return true;
}

uint8_t TrueFlag(const std::string& text) { return UpperCaseStr(text) == "TRUE" ? 1 : 0; }

std::string OneLineText(const std::string& text) {
    std::string s = CutShort(text);
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

void AddSectionLine(std::string& out, const std::string& text) {
    out += text;
    out += "\r\n";
}

}  // namespace tolvex
