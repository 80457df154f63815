#include "calc/Calcul.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "calc/CalculFunctions.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "base/Utf8Text.h"
#include "platform/WallClock.h"

namespace tolvex {
namespace {

// Deep enough for any formula a person writes, shallow enough that the
// recursion stays far from the stack limit, sanitizers included.
constexpr int kMaxNesting = 1000;
int nesting = 0;

const char* const kGeneric = "invalid formule";

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool SameNameIgnoringCase(const std::string& a, size_t aLen, const std::string& b) {
    if (aLen != b.size()) return false;
    for (size_t i = 0; i < aLen; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x -= 32;
        if (y >= 'a' && y <= 'z') y -= 32;
        if (x != y) return false;
    }
    return true;
}

// Syntax of a decimal real: sign, digits with an optional fraction (one side
// may be empty, not both), optional exponent with at least one digit.
bool IsDecimalReal(const std::string& s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

}  // namespace

CalcNestingGuard::CalcNestingGuard() : ok(++nesting <= kMaxNesting) {}
CalcNestingGuard::~CalcNestingGuard() { --nesting; }

// ---- conversions ----

long double TCalcul::TextToNumber(const std::string& text) {
    std::string s = Trim(text);
    for (char& c : s)
        if (c == ',') c = '.';
    if (IsDecimalReal(s)) {
        const char* first = s.data() + (s[0] == '+' ? 1 : 0);
        long double value = 0;
        auto r = std::from_chars(first, s.data() + s.size(), value, std::chars_format::general);
        if (r.ec == std::errc() && r.ptr == s.data() + s.size()) return value;
        // Too small to be held is zero; too large is no number.
        if (r.ec == std::errc::result_out_of_range) {
            size_t e = s.find_first_of("eE");
            if (e != std::string::npos && e + 1 < s.size() && s[e + 1] == '-') return 0;
        }
    }
    SetError("Error, convert to numeric value:" + text);
    return 0;
}

int32_t TCalcul::TextToInt(const std::string& text) {
    if (ErrorFlag) return 0;
    long double v = TextToNumber(text);
    // A value meant as whole but computed a hair below it still counts as whole.
    if (v > 0) v += 1e-7L;
    else if (v < 0) v -= 1e-7L;
    int64_t whole = TruncFloat(v);
    // Beyond 32 bits the value is held at the limit rather than wrapped to a
    // number of the other sign.
    if (whole > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (whole < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(whole);
}

void TCalcul::NumberToText(long double value, std::string& text) {
    // An infinity or a value that is no number comes only from a failed
    // operation (overflow, logarithm of a negative number ...).
    if (!std::isfinite(value)) {
        SetError("");
        text.clear();
        return;
    }
    char buf[std::numeric_limits<long double>::max_exponent10 + 64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 12);
    if (r.ec != std::errc()) {
        SetError("");
        text.clear();
        return;
    }
    std::string s(buf, r.ptr);
    size_t dot = s.find('.');
    if (dot != std::string::npos) {
        size_t end = s.size();
        while (end > dot + 2 && s[end - 1] == '0') --end;
        s.resize(end);
        if (s.size() == dot + 2 && s[dot + 1] == '0') s.resize(dot);
    }
    // A value that rounds to zero is written without its sign.
    if (s == "-0") s = "0";
    text = s;
}

std::string TCalcul::NumberText(long double value) {
    std::string text;
    NumberToText(value, text);
    return text;
}

bool TCalcul::IsQuoted(const std::string& text) {
    std::string t = Trim(text);
    return !t.empty() && t.front() == '"' && t.back() == '"';
}

void TCalcul::SetError(const std::string& message) {
    if (ErrorFlag) return;
    ErrorText = message.empty() ? kGeneric : message;
    ErrorFlag = 1;
}

// ---- variables ----

void TCalcul::SetVariablesText(const std::string& text) {
    Variables.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            Variables.push_back(text.substr(start));
            break;
        }
        Variables.push_back(text.substr(start, end - start));
        if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
}

void TCalcul::GetVariablesText(std::string& text) const {
    text.clear();
    for (const std::string& line : Variables) text += line + "\r\n";
}

int TCalcul::FindVariable(const std::string& name) const {
    for (size_t i = 0; i < Variables.size(); ++i) {
        size_t eq = Variables[i].find('=');
        if (eq != std::string::npos && SameNameIgnoringCase(Variables[i], eq, name)) return static_cast<int>(i);
    }
    return -1;
}

void TCalcul::StoreVariable(const std::string& name, const std::string& value) {
    int i = FindVariable(name);
    if (i >= 0) Variables[i] = name + "=" + value;
    else Variables.push_back(name + "=" + value);
}

void TCalcul::SetClockVariables() {
    LocalDateTime now = LocalNow();
    char date[32], time[32];
    std::snprintf(date, sizeof date, "%04d/%02d/%02d", now.year, now.month, now.day);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d.%03d", now.hour, now.minute, now.second, now.ms);
    StoreVariable("date", std::string("\"") + date + "\"");
    StoreVariable("now", std::string("\"") + date + " " + time + "\"");
    StoreVariable("time", std::string("\"") + time + "\"");
}

// The pending lines of a formula that failed before its assignments were
// worked out: left in place, the next assignment to that name would find the
// old line first and store the old formula's expression instead of its own.
void TCalcul::DropPendingAssignments() {
    std::erase_if(Variables, [](const std::string& line) { return line.rfind("@@", 0) == 0; });
}

std::string TCalcul::EvaluateNested(const std::string& text, uint8_t& type, std::string* error) {
    TCalcul nested;
    // Pending assignment lines belong to this formula; a nested one that saw
    // them would take this calculator's assignment for its own of that name.
    for (const std::string& line : Variables)
        if (line.rfind("@@", 0) != 0) nested.Variables.push_back(line);
    nested.Formula = text;
    std::string result;
    const bool ok = nested.Evaluate(result);
    type = nested.ResultType;
    if (error != nullptr) *error = ok ? std::string() : nested.ErrorText.empty() ? std::string(kGeneric) : nested.ErrorText;
    return result;
}

// ---- evaluation ----

bool TCalcul::Evaluate(std::string& result) {
    try {
        ArgStack.clear();
        ResultType = Formula.find('"') == std::string::npos ? cvtNumber : cvtText;
        while (!Formula.empty() && (IsBlankOrControl(Formula.back()) || Formula.back() == ';')) Formula.pop_back();
        Parse(WrapArguments(Formula), true);
        std::string value;
        if (Root == nullptr) SetError("Invalid formula (..)");
        else value = EvalNode(Root);
        if (ErrorFlag) {
            DropPendingAssignments();
            return false;
        }
        ResultType = Root->ValueType;
        if (ResultType == cvtText && !IsQuoted(value)) value = "\"" + value + "\"";
        result = value;
        return true;
    } catch (...) {
        // Only an allocation can throw here; the formula failed like any other.
        SetError("");
        DropPendingAssignments();
        return false;
    }
}

std::string TCalcul::EvalNode(CalcNode* node) {
    if (ErrorFlag) return {};
    CalcNestingGuard guard;
    if (!guard.ok || node == nullptr) {
        SetError("");
        return {};
    }
    switch (node->Kind) {
        case ckNumber:
        case ckText:
            return node->Text;
        case ckName:
            if (node->Text.rfind("@@", 0) == 0) return EvalAssignment(node);
            return EvalName(node);
        case ckSequence:
            EvalNode(node->Left);
            return EvalNode(node->Right);
        case ckComma: {
            std::string right = EvalNode(node->Right);
            if (ErrorFlag) return {};
            // A comma outside a call with several arguments has no stack.
            if (ArgStack.size() < 2) {
                SetError("");
                return {};
            }
            ArgStack.insert(ArgStack.end() - 2, right);
            return EvalNode(node->Left);
        }
        case ckLike:
        case ckWildcard: {
            std::string text = EvalNode(node->Left);
            std::string pattern = EvalNode(node->Right);
            if (ErrorFlag) return {};
            if (node->Kind == ckLike) {
                for (char& c : pattern) {
                    if (c == '%') c = '*';
                    else if (c == '_') c = '?';
                }
            }
            return WildcardMatch(text, pattern) ? "1" : "0";
        }
        case ckConcat: {
            node->ValueType = cvtText;
            std::string left = EvalNode(node->Left);
            std::string right = EvalNode(node->Right);
            if (ErrorFlag) return {};
            if (left.size() + right.size() > kMaxCalcText) {
                SetError("");
                return {};
            }
            return left + right;
        }
        default:
            break;
    }
    if (node->Kind >= ckFirstFunction) return EvalCalcFunction(*this, node);
    node->ValueType = cvtNumber;
    return EvalOperator(node);
}

std::string TCalcul::EvalOperator(CalcNode* node) {
    switch (node->Kind) {
        case ckPlus:
        case ckMinus:
        case ckTimes: {
            long double a = TextToNumber(EvalNode(node->Left));
            long double b = TextToNumber(EvalNode(node->Right));
            if (ErrorFlag) return {};
            if (node->Kind == ckPlus) return NumberText(a + b);
            if (node->Kind == ckMinus) return NumberText(a - b);
            return NumberText(a * b);
        }
        case ckDivide: {
            long double b = TextToNumber(EvalNode(node->Right));
            long double a = TextToNumber(EvalNode(node->Left));
            if (ErrorFlag) return {};
            // A quotient of a (near) zero divisor would be a wrong number
            // taken further as if it were right: the formula fails instead.
            if (std::fabs(b) < 1e-8L) {
                SetError("");
                return {};
            }
            return NumberText(a / b);
        }
        case ckNegate: {
            long double a = TextToNumber(EvalNode(node->Left));
            if (ErrorFlag) return {};
            return NumberText(-a);
        }
        case ckPower: {
            long double base = TextToNumber(EvalNode(node->Left));
            long double exponent = TextToNumber(EvalNode(node->Right));
            if (ErrorFlag) return {};
            if (exponent == 0) return "1";
            return NumberText(std::pow(base, exponent));
        }
        case ckDiv: {
            int64_t b = TextToInt(EvalNode(node->Right));
            int64_t a = TextToInt(EvalNode(node->Left));
            if (ErrorFlag) return {};
            if (b == 0) {
                SetError("");
                return {};
            }
            return std::to_string(a / b);
        }
        case ckMod: {
            int64_t a = TextToInt(EvalNode(node->Left));
            int64_t b = TextToInt(EvalNode(node->Right));
            if (ErrorFlag) return {};
            if (b == 0) {
                SetError("");
                return {};
            }
            return std::to_string(a % b);
        }
        case ckAnd: {
            long double a = TextToNumber(EvalNode(node->Left));
            if (ErrorFlag) return {};
            if (a < 1) return "0";
            long double b = TextToNumber(EvalNode(node->Right));
            if (ErrorFlag) return {};
            return b >= 1 ? "1" : "0";
        }
        case ckOr: {
            long double a = TextToNumber(EvalNode(node->Left));
            if (ErrorFlag) return {};
            if (a >= 1) return "1";
            long double b = TextToNumber(EvalNode(node->Right));
            if (ErrorFlag) return {};
            return b >= 1 ? "1" : "0";
        }
        case ckEqual:
        case ckNotEqual: {
            std::string a = EvalNode(node->Left);
            std::string b = EvalNode(node->Right);
            if (ErrorFlag) return {};
            return (a == b) == (node->Kind == ckEqual) ? "1" : "0";
        }
        case ckLess:
        case ckLessEqual:
        case ckGreater:
        case ckGreaterEqual:
            return EvalCompare(node);
        default:
            // A name standing where an operator belongs.
            SetError("");
            return {};
    }
}

std::string TCalcul::EvalCompare(CalcNode* node) {
    std::string left = EvalNode(node->Left);
    std::string right = EvalNode(node->Right);
    if (ErrorFlag) return {};
    int order = 0;
    double a = static_cast<double>(TextToNumber(left));
    double b = static_cast<double>(TextToNumber(right));
    if (ErrorFlag) {
        // Not both numbers: the texts are compared instead, and the failed
        // conversion is no error. The texts already evaluated are used, so
        // that a side effect in an operand does not happen twice.
        ErrorFlag = 0;
        ErrorText.clear();
        int c = std::strcoll(left.c_str(), right.c_str());
        order = c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else {
        order = a < b ? -1 : (a > b ? 1 : 0);
    }
    bool result = false;
    switch (node->Kind) {
        case ckLess: result = order < 0; break;
        case ckLessEqual: result = order <= 0; break;
        case ckGreater: result = order > 0; break;
        default: result = order >= 0; break;
    }
    return result ? "1" : "0";
}

std::string TCalcul::EvalName(CalcNode* node) {
    if (node->Text.empty()) {
        SetError("");
        return {};
    }
    int i = FindVariable(node->Text);
    if (i < 0) {
        SetError("Unknown variable:" + node->Text);
        return {};
    }
    const std::string& line = Variables[i];
    std::string value = TrimLeft(line.substr(line.find('=') + 1));
    if (!value.empty() && value.front() == '"') {
        value.erase(0, 1);
        if (!value.empty() && value.back() == '"') value.pop_back();
        node->ValueType = cvtText;
    } else {
        node->ValueType = value.empty() ? cvtText : cvtNumber;
    }
    return value;
}

std::string TCalcul::EvalAssignment(CalcNode* node) {
    int i = FindVariable(node->Text);
    if (i < 0) {
        SetError("");
        return {};
    }
    std::string expression = Variables[i].substr(Variables[i].find('=') + 1);
    expression = Trim(expression);
    if (!expression.empty() && expression.front() == '[') expression.erase(0, 1);
    if (!expression.empty() && expression.back() == ']') expression.pop_back();
    expression = Trim(expression);

    uint8_t type = cvtUntyped;
    std::string error;
    std::string value = EvaluateNested(expression, type, &error);
    node->ValueType = type;
    Variables.erase(Variables.begin() + i);
    // A failed assignment fails the formula and keeps the variable's last
    // value: an empty one would be taken further as if it were right.
    if (!error.empty()) {
        SetError(error);
        return {};
    }
    StoreVariable(node->Text.substr(2), value);
    return value;
}

// ---- pattern matching ----

bool WildcardMatch(const std::string& textUtf8, const std::string& patternUtf8) {
    const std::u32string text = Utf8ToChars(textUtf8);
    const std::u32string pattern = Utf8ToChars(patternUtf8);
    size_t t = 0, p = 0;
    // Where to go on after a mismatch: the pattern after the last "*" and the
    // text just past the last place its next literal character was found.
    bool starSeen = false;
    size_t starP = 0, starT = 0;
    bool afterStar = false;
    while (true) {
        if (afterStar) {
            if (p == pattern.size()) return true;
            char32_t c = pattern[p];
            if (c == '*') {
                starP = ++p;
                starT = t;
                continue;
            }
            if (c == '?') {
                if (t == text.size()) return false;
                ++t, ++p;
                continue;
            }
            while (t < text.size() && text[t] != c) ++t;
            if (t == text.size()) return false;
            ++t, ++p;
            starT = t;
            afterStar = false;
            continue;
        }
        if (p == pattern.size()) {
            if (t == text.size()) return true;
            if (!starSeen) return false;
            p = starP, t = starT, afterStar = true;
            continue;
        }
        char32_t c = pattern[p];
        if (c == '*') {
            starSeen = true;
            starP = ++p;
            starT = t;
            afterStar = true;
            continue;
        }
        if (t == text.size()) return false;
        if (c == '?' || c == text[t]) {
            ++t, ++p;
            continue;
        }
        if (!starSeen) return false;
        p = starP, t = starT, afterStar = true;
    }
}

}  // namespace tolvex
