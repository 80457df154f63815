/*
 * Cuts language file lines into keys and values and holds the rules the section appliers share for
 * section names, numbered keys and closing blanks.
 */
#include "lang/LanguageLines.h"

#include <cstring>

#include "base/TextHelpers.h"

namespace tolvex {

LangLine ReadLangLine(const std::string& line) {
    // The cut comes first, so a ";" beyond it starts no comment. "ok = Yes ; x" gives the key OK
    // and the value " Yes".
    std::string text = CutShort(line, 255);
    if (const size_t comment = text.find(';'); comment != std::string::npos) text.erase(comment);
    text = Trim(text);
    LangLine out;
    const size_t eq = text.find('=');
    if (eq == std::string::npos) {
        out.key = text;
        return out;
    }
    out.key = UpperCaseStr(Trim(text.substr(0, eq)));
    out.value = text.substr(eq + 1);
    return out;
}

std::string ReplacementText(const std::string& replaced, const std::string& value) {
    if (replaced.empty() || replaced.back() != ' ' || (!value.empty() && value.back() == ' ')) return value;
    return value + ' ';
}

bool IsSectionKey(const std::string& key) { return key.size() >= 2 && key.front() == '[' && key.back() == ']'; }

int NumberedKey(const std::string& key, const char* prefix, int first, int last) {
    const size_t p = std::strlen(prefix);
    if (key.size() <= p || key.compare(0, p, prefix) != 0) return -1;
    const std::string digits = key.substr(p);
    // Longer than any table number: also keeps the conversion from overflowing.
    if (digits.size() > 4) return -1;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    // Writing the number back refuses leading zeros: for MSG074 the digits give 74, which differs
    // from 074, so the result is -1.
    if (std::to_string(n) != digits || n < first || n > last) return -1;
    return n;
}

}  // namespace tolvex
