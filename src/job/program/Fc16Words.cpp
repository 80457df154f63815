#include "job/program/Fc16Words.h"

#include "job/program/NcNumbers.h"

namespace tolvex {
namespace {

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number the calculator would take as one literal and give back as it
// stands: an optional "-", digits, and a point with digits after it.
bool IsPlainNumber(const std::string& s) {
    size_t i = s.size() > 1 && s[0] == '-' ? 1 : 0;
    const size_t wholeStart = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i == wholeStart) return false;
    if (i < s.size() && s[i] == '.') {
        const size_t fractionStart = ++i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        if (i == fractionStart) return false;
    }
    return i == s.size();
}

// A number's text cut to the slot's length. Digits may go only after the
// point: a value whose whole part does not fit has no text, rather than one
// that reads as a far smaller number.
bool CutValue(const std::string& value, std::string& cut) {
    cut = value;
    if (cut.size() <= Fc16Words::kMaxText) return true;
    long double number;
    if (!ParseNcNumber(cut, number)) {
        cut.resize(Fc16Words::kMaxText);
        return true;
    }
    const size_t point = cut.find('.');
    if (point == std::string::npos || point >= Fc16Words::kMaxText) {
        cut.clear();
        return false;
    }
    cut.resize(Fc16Words::kMaxText);
    if (cut.back() == '.') cut.pop_back();
    return true;
}

}  // namespace

bool Fc16Words::Take(char letter, std::string& line, long double& value) {
    const size_t at = line.find(letter);
    if (at == std::string::npos) return false;
    if (at > 0 && IsLetter(line[at - 1])) return false;
    if (at + 1 < line.size() && IsLetter(line[at + 1]) && line[at + 1] != 'P') return false;
    size_t begin = at + 1;
    while (begin < line.size() && line[begin] == ' ') ++begin;
    size_t end = line.find(' ', begin);
    if (end == std::string::npos) end = line.size();
    const std::string expression = line.substr(begin, end - begin);
    line.erase(at, end - at);
    // Most words are plain numbers: they are their own result.
    if (IsPlainNumber(expression)) return ParseNcNumber(expression, value);
    std::string result;
    return Evaluate(expression, result) && ParseNcNumber(result, value);
}

bool Fc16Words::Evaluate(const std::string& expression, std::string& result) {
    result.clear();
    calc_.Formula = expression;
    return calc_.Evaluate(result) && calc_.ErrorFlag == 0;
}

bool Fc16Words::SetParameter(const std::string& name, const std::string& value) {
    const std::string key = name.substr(0, kMaxText);
    std::string text;
    CutValue(value, text);
    Slot* slot = nullptr;
    for (Slot& s : slots_) {
        if (s.Name == key) {
            slot = &s;
            break;
        }
        if (slot == nullptr && s.Name.empty()) slot = &s;
    }
    if (slot == nullptr) return false;
    slot->Name = key;
    slot->Value = text;
    std::string variables;
    for (const Slot& s : slots_)
        if (!s.Name.empty()) variables += s.Name + "=" + s.Value + "\r\n";
    calc_.SetVariablesText(variables);
    return true;
}

bool Fc16Words::Parameter(const std::string& name, std::string& value) const {
    for (const Slot& s : slots_) {
        if (!s.Name.empty() && s.Name == name) {
            value = s.Value;
            return true;
        }
    }
    return false;
}

}  // namespace tolvex
