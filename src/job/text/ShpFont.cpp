/*
 * Turns shape-font text into the per-slot byte arrays that the text layout later runs as drawing
 * codes. LoadFont claims a slot, reads the file and passes its text to ReadShpText, which also
 * serves the built-in font. The reader goes line by line: a line starting with "*" selects the
 * current shape and sizes its buffer, and the lines after it fill that buffer through one running
 * index. The slot is filled in place, so a failure part way leaves the shapes stored before it.
 */
#include "job/text/ShpFont.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "platform/FileNoCase.h"
#include "platform/FileOps.h"

namespace tolvex {
namespace {

// The Czech letters a font may number by their Unicode code, and the byte
// the drawing texts (Windows-1250) hold for them.
constexpr std::pair<long, int> kCzechLetters[] = {
    {0x10D, 0xE8}, {0x10F, 0xEF}, {0x11B, 0xEC}, {0x148, 0xF2}, {0x159, 0xF8}, {0x161, 0x9A},
    {0x165, 0x9D}, {0x16F, 0xF9}, {0x17E, 0x9E}, {0x10C, 0xC8}, {0x10E, 0xCF}, {0x11A, 0xCC},
    {0x147, 0xD2}, {0x158, 0xD8}, {0x160, 0x8A}, {0x164, 0x8D}, {0x16E, 0xD9}, {0x17D, 0x8E},
};

// A declared count must leave room for the 16 bytes of slack in 16 bits.
constexpr long kMaxDeclaredCount = 65535 - 16;

// Compares as unsigned char, since letters above 127 could otherwise count as negative and be
// stripped like blanks. The result still points into the caller's characters.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

// Shape number of a header line: -1 for a shape to skip, -2 when malformed.
int HeaderShape(std::string_view line, long& count) {
    line.remove_prefix(1);
    const size_t c1 = line.find(',');
    if (c1 == std::string_view::npos) return -2;
    std::string_view rest = line.substr(c1 + 1);
    // The name after the count is optional: without a second comma, c2 is npos and the rest of the
    // line is taken as the count.
    const size_t c2 = rest.find(',');
    // The count is checked before the shape number, so a bad count fails the file even for a shape
    // that would be skipped.
    if (!ParseShpNumber(std::string(Trimmed(rest.substr(0, c2))), count) || count < 0 || count > kMaxDeclaredCount) {
        return -2;
    }
    // A header that names no shape number (such as a Unicode font's
    // "*UNIFONT" line) is skipped like a number the texts cannot hold.
    long shape = 0;
    if (!ParseShpNumber(std::string(Trimmed(line.substr(0, c1))), shape) || shape < 0) return -1;
    if (shape <= 255) return static_cast<int>(shape);
    // Example: "*0010D,20,x" gives 0x10D, which is above 255, and is stored as shape 0xE8, the
    // byte a text holds for that letter.
    for (const auto& [unicode, byte] : kCzechLetters) {
        if (unicode == shape) return byte;
    }
    return -1;
}

// Appends the items of one definition line to the shape's bytes.
bool ReadDefinitionLine(std::string_view line, FontSlot& slot, int shape, size_t& used) {
    std::string cleaned;
    // Parentheses only group values for the reader's eye: "(3,-2)" yields the two items 3 and -2.
    for (char c : line) {
        if (c != '(' && c != ')') cleaned += c;
    }
    std::string_view rest = cleaned;
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view item = Trimmed(rest.substr(0, comma));
        // Empty items add no byte, so a blank line or a comma at the end of a line is harmless.
        if (!item.empty()) {
            long value = 0;
            std::vector<int8_t>& bytes = slot.Bytes[shape];
            if (!ParseShpNumber(std::string(item), value) || value < -128 || value > 255 || used >= bytes.size()) {
                return false;
            }
            // Signed and unsigned spellings share one bit pattern: 200 and -56 both store 0xC8.
            // The code that runs the shape decides which way to read it.
            bytes[used++] = static_cast<int8_t>(static_cast<uint8_t>(value & 0xFF));
        }
        if (comma == std::string_view::npos) return true;
        rest.remove_prefix(comma + 1);
    }
}

// The cause goes to the log only; the message box shows just the font name.
void ReportFontFailure(const std::string& name, const std::string& cause) {
    Log.AddSysLog("Err:Font read FAILED (" + name + ") ErCode:" + cause, 5128);
    ShowMsg(Msg(334) + name, MkError, MbOk);
}

}  // namespace

// Leaves value untouched on failure. Examples: "-010" gives -16, "10" gives 10, and "1A" fails
// because hex digits need the leading zero.
bool ParseShpNumber(const std::string& item, long& value) {
    std::string_view s = item;
    const bool negative = !s.empty() && s.front() == '-';
    if (negative) s.remove_prefix(1);
    // Eight characters keep the result within a 32-bit long: the largest are 99999999 and, with
    // its leading zero, 0x0FFFFFFF.
    if (s.empty() || s.size() > 8) return false;
    const bool hex = s.front() == '0';
    long v = 0;
    for (char c : s) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) return false;
        v = v * (hex ? 16 : 10) + digit;
    }
    value = negative ? -v : v;
    return true;
}

bool ReadShpText(const std::string& text, FontSlot& slot) {
    int shape = -1;  // the shape whose definition lines follow; -1 = skipping
    size_t used = 0;
    size_t start = 0;
    bool started = false;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        // Without a final newline this steps past the end of the text, which ends the loop.
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && line.front() == '*') {
            started = true;
            long count = 0;
            shape = HeaderShape(line, count);
            if (shape == -2) return false;
            if (shape >= 0) {
                slot.Count[shape] = static_cast<uint16_t>(count);
                // Replaces any earlier bytes, so the last definition of a repeated shape number
                // wins. Bytes not filled stay 0, which the layout reads as end of shape.
                slot.Bytes[shape].assign(static_cast<size_t>(count) + 16, 0);
                used = 0;
            }
            continue;
        }
        // Lines of a skipped shape are not parsed, so unreadable items there do not fail the file.
        if (!started || shape < 0) continue;
        if (!ReadDefinitionLine(line, slot, shape, used)) return false;
    }
    return true;
}

void LoadFont(const std::string& name) {
    const std::string upper = UpperCaseStr(name);
    int index = FindFontSlot(upper.substr(0, FontNameMax));
    if (index < 0) index = FirstFreeFontSlot();
    if (index < 0) return;
    FontSlot& slot = FontSlots[index];
    // The slot is cleared and named before the file is read, so it stays taken under this name
    // even when reading fails.
    slot.Clear();
    slot.Name = upper.substr(0, FontNameMax);

    const std::string wanted = Glob.ProgDir + "FONT/" + name;
    const std::string found = FindPathNoCase(wanted);
    std::string text;
    // When no file matches in any letter case, the plain path is tried so that the system supplies
    // the error to report.
    const int error = ReadFileContent(found.empty() ? wanted : found, text);
    if (error != 0) {
        ReportFontFailure(name, SystemErrorText(error));
        return;
    }
    if (!ReadShpText(text, slot)) ReportFontFailure(name, "malformed shape definition");
}

}  // namespace tolvex
