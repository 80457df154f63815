/*
 * Evaluates calls of the calculator's built-in functions, from the name lookup the parser uses to
 * the text value of a call node. A table row gives a function its id, result type and argument
 * limits; the parser turns the id into a node kind, and evaluation turns the kind back into the
 * row. One-argument calls evaluate their child directly, while the others collect their values
 * through the calculator's shared argument stack. Values travel as text and are converted where a
 * function needs characters or numbers. Failures go through the calculator's error state, which is
 * why conversions are followed by a test of ErrorFlag.
 */
#include "calc/CalculFunctions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "calc/Calcul.h"
#include "calc/CalculDates.h"
#include "base/DelphiDate.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "base/Utf8Text.h"

namespace tolvex {
namespace {

// The rows must stand in the order of CalcFunctionId, because CalcFunctionOfKind uses the id as an
// index. Names must be in lower case, since the lookup compares them exactly with a lowered name.
// In the last two columns 0 has a special meaning: no argument stack for the minimum, no upper
// limit for the maximum.
constexpr CalcFunction kFunctions[] = {
    {"sin", cfSin, cftNumber, 0, 0},
    {"cos", cfCos, cftNumber, 0, 0},
    {"tg", cfTg, cftNumber, 0, 0},
    {"ctg", cfCtg, cftNumber, 0, 0},
    {"arcsin", cfArcsin, cftNumber, 0, 0},
    {"arccos", cfArccos, cftNumber, 0, 0},
    {"arctg", cfArctg, cftNumber, 0, 0},
    {"arcctg", cfArcctg, cftNumber, 0, 0},
    {"sh", cfSh, cftNumber, 0, 0},
    {"ch", cfCh, cftNumber, 0, 0},
    {"th", cfTh, cftNumber, 0, 0},
    {"cth", cfCth, cftNumber, 0, 0},
    {"exp", cfExp, cftNumber, 0, 0},
    {"ln", cfLn, cftNumber, 0, 0},
    {"sqrt", cfSqrt, cftNumber, 0, 0},
    {"abs", cfAbs, cftNumber, 0, 0},
    {"sign", cfSign, cftNumber, 0, 0},
    {"heaviside", cfHeaviside, cftNumber, 0, 0},
    {"h", cfH, cftNumber, 0, 0},
    {"frac", cfFrac, cftNumber, 0, 0},
    {"trunc", cfTrunc, cftNumber, 0, 0},
    {"not", cfNot, cftNumber, 0, 0},
    {"logic", cfLogic, cftNumber, 0, 0},
    {"numeric", cfNumeric, cftNumber, 0, 0},
    {"length", cfLength, cftNumber, 0, 0},
    {"ascii", cfAscii, cftNumber, 0, 0},
    {"char", cfChar, cftText, 0, 0},
    {"upper", cfUpper, cftText, 0, 0},
    {"lower", cfLower, cftText, 0, 0},
    {"trim", cfTrim, cftText, 0, 0},
    {"trimleft", cfTrimLeft, cftText, 0, 0},
    {"trimright", cfTrimRight, cftText, 0, 0},
    {"string", cfString, cftText, 0, 0},
    {"existvar", cfExistVar, cftNumber, 0, 0},
    {"freevar", cfFreeVar, cftNumber, 0, 0},
    {"eval", cfEval, cftNested, 0, 0},
    {"lastday", cfLastDay, cftNumber, 0, 0},
    {"year", cfYear, cftNumber, 0, 0},
    {"month", cfMonth, cftNumber, 0, 0},
    {"day", cfDay, cftNumber, 0, 0},
    {"hour", cfHour, cftNumber, 0, 0},
    {"minute", cfMinute, cftNumber, 0, 0},
    {"sec", cfSec, cftNumber, 0, 0},
    {"weekday", cfWeekday, cftNumber, 0, 0},
    {"strtostamp", cfStrToStamp, cftNumber, 0, 0},
    {"stamptodatestr", cfStampToDateStr, cftText, 0, 0},
    {"stamptotimestr", cfStampToTimeStr, cftText, 0, 0},
    {"stamptostr", cfStampToStr, cftText, 0, 0},
    {"copy", cfCopy, cftText, 2, 3},
    {"copyto", cfCopyTo, cftText, 2, 3},
    {"pos", cfPos, cftNumber, 2, 2},
    {"delete", cfDelete, cftLeave, 2, 3},
    {"replace", cfReplace, cftText, 3, 5},
    {"insert", cfInsert, cftText, 3, 3},
    {"iff", cfIff, cftText, 3, 3},
    {"numbase", cfNumBase, cftText, 2, 2},
    {"basenum", cfBaseNum, cftNumber, 2, 2},
    {"maxval", cfMaxVal, cftNumber, 1, 0},
    {"minval", cfMinVal, cftNumber, 1, 0},
    {"sumval", cfSumVal, cftNumber, 1, 0},
    {"avgval", cfAvgVal, cftNumber, 1, 0},
};
// Catches a missing or surplus row, but not two rows in the wrong order: those would compile and
// run one function under the other's name.
static_assert(std::size(kFunctions) == cfCount);

// Pushed above the kind of the call, so that the two top entries of the stack together identify
// the call that is collecting arguments.
const char* const kArgMarker = "[!!!]";
// The trigonometric functions take degrees: 30 times this factor is pi/6, so the sine comes out as
// 0.5.
constexpr long double kRadPerDeg = std::numbers::pi_v<long double> / 180;


// Substring by 1-based position as the text functions count it: a start
// below 1 counts as 1, the count is cut at the end of the text.
std::u32string CopyChars(const std::u32string& s, int64_t from, int64_t count) {
    // Only the start moves, the count is not shortened: start -1 and count 2 on "abcd" give "ab".
    if (from < 1) from = 1;
    // Has to come before the cut below, which relies on at least one character being left from the
    // start on.
    if (from > static_cast<int64_t>(s.size()) || count < 1) return {};
    // With "abcd", start 3 and count 10 the rest is 4 - 3 + 1 = 2 characters, so the result is
    // "cd".
    count = std::min<int64_t>(count, static_cast<int64_t>(s.size()) - from + 1);
    return s.substr(static_cast<size_t>(from - 1), static_cast<size_t>(count));
}

// Compares sub with the characters of s from index at on. The caller must make sure that at +
// sub.size() does not pass the end of s, as there is no bounds test in here.
bool SameChars(const std::u32string& s, size_t at, const std::u32string& sub, bool ignoreCase) {
    for (size_t k = 0; k < sub.size(); ++k) {
        char32_t a = s[at + k], b = sub[k];
        if (ignoreCase) a = UpperChar(a), b = UpperChar(b);
        if (a != b) return false;
    }
    return true;
}

// Lives for the evaluation of one node. It holds references to the calculator and the table row
// and owns neither; the results of nested expressions come back through the calculator.
class FunctionCall {
public:
    FunctionCall(TCalcul& calc, CalcNode* node, const CalcFunction& f) : c_(calc), node_(node), f_(f) {}

    // Sets the value type from the table before evaluating the arguments. cftNested and cftLeave
    // are skipped here: eval fills in the type from the nested result, and delete leaves the
    // node's type as it was.
    std::string Run() {
        if (f_.type == cftNumber) node_->ValueType = cvtNumber;
        if (f_.type == cftText) node_->ValueType = cvtText;
        // These functions have exactly one argument expression, so its value is used as it comes,
        // without the trimming that TakeArguments applies.
        if (f_.minArgs == 0) {
            std::string s = c_.EvalNode(node_->Left);
            if (c_.ErrorFlag) return {};
            return Single(s);
        }
        std::vector<std::string> args;
        if (!TakeArguments(args)) return {};
        return Multi(args);
    }

private:
    TCalcul& c_;
    CalcNode* node_;
    const CalcFunction& f_;

    // Sets the error and returns the empty result in one step, so that a case can leave with a
    // single return.
    std::string Fail() {
        c_.SetError("");
        return {};
    }

    std::string Num(long double v) { return c_.NumberText(v); }

    // The call marks its place on the stack with its kind and the marker;
    // each comma of the argument list puts its right side below the mark,
    // and the value of the list (the first argument) goes there last, so the
    // first argument ends up nearest the mark.
    bool TakeArguments(std::vector<std::string>& args) {
        std::vector<std::string>& stack = c_.ArgStack;
        // Everything above this point belongs to this call, whatever the
        // texts of its arguments look like.
        const size_t base = stack.size();
        // The kind goes below the marker; the check after the evaluation looks for both in this
        // order.
        stack.push_back(std::to_string(node_->Kind));
        stack.push_back(kArgMarker);
        std::string first = c_.EvalNode(node_->Left);
        if (c_.ErrorFlag) return false;
        // After the evaluation the mark must be on top again. If a nested call left entries above
        // it or removed it, the arguments can't be told apart and the call fails.
        if (stack.size() < base + 2 || stack.back() != kArgMarker || stack[stack.size() - 2] != std::to_string(node_->Kind)) {
            c_.SetError("");
            return false;
        }
        // The first argument takes its place directly below the mark, and then the mark is
        // dropped. At least one entry above base is therefore left, which Aggregate relies on when
        // it reads v[0].
        stack.insert(stack.end() - 2, first);
        stack.resize(stack.size() - 2);
        // Reading from the top down makes the first argument args[0]. Each value is trimmed, so
        // copy(" ab",1,1) works on "ab" and gives "a".
        for (size_t i = stack.size(); i-- > base;) args.push_back(Trim(stack[i]));
        // Hands the stack back as it was before the call, so that an enclosing call finds its own
        // mark on top.
        stack.resize(base);
        if (f_.maxArgs == 0 && args.empty()) {
            c_.SetError("Error, not enough params");
            return false;
        }
        // Together with the upper limit below this lets Multi read the required arguments by
        // index; only the optional ones need a size test there.
        if (args.size() < f_.minArgs) {
            c_.SetError("Not enough params");
            return false;
        }
        if (f_.maxArgs != 0 && args.size() > f_.maxArgs) {
            c_.SetError("Too many params");
            return false;
        }
        return true;
    }

    // Functions that work on text or on whole numbers return from the switch. The rest fall
    // through to one shared conversion and go on in Numeric.
    std::string Single(const std::string& s) {
        switch (f_.id) {
            // Counts decoded characters, not the bytes of the UTF-8 text.
            case cfLength: return std::to_string(Utf8ToChars(s).size());
            case cfAscii: {
                std::u32string chars = Utf8ToChars(s);
                // An empty text gives an empty result without raising an error.
                return chars.empty() ? std::string() : std::to_string(CharCode(chars[0]));
            }
            case cfChar: {
                int32_t code = c_.TextToInt(s);
                if (c_.ErrorFlag) return {};
                // The remainder keeps the sign: 321 becomes 65 and gives "A", while -1 stays -1
                // and is refused by the next line.
                code %= 256;
                if (code < 0) return Fail();
                return CharsToUtf8(std::u32string(1, static_cast<char32_t>(code)));
            }
            case cfUpper: return UpperUtf8(s);
            case cfLower: return LowerUtf8(s);
            case cfTrim: return Trim(s);
            case cfTrimLeft: return TrimLeft(s);
            case cfTrimRight: return TrimRight(s);
            case cfString: return s;
            case cfExistVar: return c_.FindVariable(s) >= 0 ? "1" : "0";
            case cfFreeVar: {
                int i = c_.FindVariable(s);
                if (i < 0) return "0";
                // Later variables move down by one place, so an index obtained before this call no
                // longer fits them.
                c_.Variables.erase(c_.Variables.begin() + i);
                return "1";
            }
            case cfEval: {
                std::string t = Trim(s);
                // Strips one outer pair of brackets, the form in which the parser stores the
                // expression of an assignment: "[1+2]" is evaluated as "1+2".
                if (t.size() >= 2 && t.front() == '[' && t.back() == ']') t = Trim(t.substr(1, t.size() - 2));
                uint8_t type = cvtUntyped;
                std::string result = c_.EvaluateNested(t, type);
                // The type is known only after the nested evaluation, which is why Run does not
                // set it for this function.
                node_->ValueType = type;
                return result;
            }
            case cfLogic: {
                int32_t n = c_.TextToInt(s);
                if (c_.ErrorFlag) return {};
                // Positive whole numbers count as true: 5 gives "1", while 0 and -3 give "0".
                return n < 1 ? "0" : "1";
            }
            case cfLastDay: return LastDay(s);
            case cfYear: case cfMonth: case cfDay: case cfHour: case cfMinute: case cfSec: case cfWeekday:
            case cfStrToStamp:
                return FromDateText(s);
            default:
                break;
        }
        std::string numberText = s;
        // Accepts numbers as people write them: blanks are dropped and a comma becomes the decimal
        // point, so "1 234,5" is read as 1234.5.
        if (f_.id == cfNumeric) {
            numberText.clear();
            for (char ch : s)
                if (ch != ' ') numberText += ch == ',' ? '.' : ch;
        }
        long double x = c_.TextToNumber(numberText);
        // Keeps a failed conversion from being worked on as if it were a number.
        if (c_.ErrorFlag) return {};
        return Numeric(x);
    }

    // Handles the functions of one number. The caller has already converted the argument and
    // checked for errors.
    std::string Numeric(long double x) {
        switch (f_.id) {
            case cfSin: return Num(std::sin(x * kRadPerDeg));
            case cfCos: return Num(std::cos(x * kRadPerDeg));
            case cfTg: return Num(std::tan(x * kRadPerDeg));
            case cfCtg: {
                // The sine of 180 degrees can miss zero by a rounding error, so the test is for a
                // narrow band and not for equality.
                long double s = std::sin(x * kRadPerDeg);
                // Where the tangent is zero the cotangent has no value.
                if (std::fabs(s) < 1e-8L) return Fail();
                return Num(std::cos(x * kRadPerDeg) / s);
            }
            // Dividing by the factor turns radians back into degrees: the arcsine of 0.5 is 30.
            case cfArcsin: return Num(std::asin(x) / kRadPerDeg);
            case cfArccos: return Num(std::acos(x) / kRadPerDeg);
            case cfArctg: return Num(std::atan(x) / kRadPerDeg);
            case cfArcctg: return Num(std::numbers::pi_v<long double> / 2 - std::atan(x));
            case cfSh: return Num((std::exp(x) - std::exp(-x)) / 2);
            case cfCh: return Num((std::exp(x) + std::exp(-x)) / 2);
            case cfTh: return Num((std::exp(x) - std::exp(-x)) / (std::exp(x) + std::exp(-x)));
            case cfCth: {
                // Twice the hyperbolic sine, which is zero at x = 0, where the quotient has no
                // value.
                long double d = std::exp(x) - std::exp(-x);
                if (std::fabs(d) < 1e-8L) return Fail();
                return Num((std::exp(x) + std::exp(-x)) / d);
            }
            case cfExp: return Num(std::exp(x));
            case cfLn: return Num(std::log(x));
            case cfSqrt: return Num(std::sqrt(x));
            case cfAbs: return Num(std::fabs(x));
            // The band around zero is deliberately not symmetric.
            case cfSign: return x < -1e-7L ? "-1" : (x > 1e-8L ? "1" : "0");
            case cfHeaviside:
            // The step includes zero: 0 gives "1".
            case cfH: return x >= 0 ? "1" : "0";
            // The fraction keeps the sign of the number: -2.75 gives -0.75.
            case cfFrac: return Num(x - std::trunc(x));
            case cfTrunc: return Num(static_cast<long double>(TruncFloat(x)));
            // Everything below 1 counts as false here, so 0.5 and -2 both give "1".
            case cfNot: return x >= 1 ? "0" : "1";
            case cfNumeric: return Num(x);
            case cfStampToDateStr:
            case cfStampToTimeStr:
            case cfStampToStr: {
                std::string text;
                bool ok = f_.id == cfStampToDateStr   ? StampToDateText(x, text)
                          : f_.id == cfStampToTimeStr ? StampToTimeText(x, text)
                                                      : StampToDateTimeText(x, text);
                return ok ? text : Fail();
            }
            default:
                return Fail();
        }
    }

    // Expects a whole date number and not a date text, unlike the functions that go through
    // FromDateText.
    std::string LastDay(const std::string& s) {
        int32_t stamp = c_.TextToInt(s);
        if (c_.ErrorFlag) return {};
        // Stamps up to this limit give "0" without an error; only later ones are decoded.
        if (stamp <= kStampOfYear1) return "0";
        int y = 0, m = 0, d = 0;
        if (!DaysToDate(stamp, y, m, d)) return Fail();
        return std::to_string(DaysInMonth(y, m));
    }

    // Parses the text once for all functions that take a date text; strtostamp returns the stamp
    // itself and the others pick one part of the decoded value.
    std::string FromDateText(const std::string& s) {
        long double stamp = 0;
        if (!DateTimeTextToStamp(s, stamp)) return Fail();
        // Narrowed to 64 bits first, so the digits beyond the precision of a double don't show up
        // in the text.
        if (f_.id == cfStrToStamp) return Num(static_cast<double>(stamp));
        DateTimeParts p;
        if (!DecodeStamp(stamp, p)) return Fail();
        switch (f_.id) {
            case cfYear: return std::to_string(p.year);
            case cfMonth: return std::to_string(p.month);
            case cfDay: return std::to_string(p.day);
            case cfHour: return std::to_string(p.hour);
            case cfMinute: return std::to_string(p.minute);
            case cfSec: return std::to_string(p.second);
            default: {
                // Day 0 was a Saturday; Monday counts 1.
                int64_t days = DateToDays(p.year, p.month, p.day);
                // Day 0 gives (0 + 5) % 7 + 1 = 6, Saturday, and day 2 gives 1, Monday. Adding 7
                // before the second remainder keeps days before day 0 in the range 1..7.
                return std::to_string(((days + 5) % 7 + 7) % 7 + 1);
            }
        }
    }

    // Works on the trimmed arguments in source order, whose number TakeArguments has already
    // checked against the table.
    std::string Multi(const std::vector<std::string>& a) {
        auto argOr = [&](size_t i, const std::string& fallback) { return i < a.size() ? a[i] : fallback; };
        switch (f_.id) {
            case cfCopy: {
                std::u32string s = Utf8ToChars(a[0]);
                int64_t from = c_.TextToInt(a[1]);
                // Without a count the whole length is asked for, and CopyChars cuts it to what
                // follows the start.
                int64_t count = a.size() > 2 ? c_.TextToInt(a[2]) : static_cast<int64_t>(s.size());
                // One check covers both conversions above, so nothing may use their values before
                // this line.
                if (c_.ErrorFlag) return {};
                return CharsToUtf8(CopyChars(s, from, count));
            }
            case cfCopyTo: {
                std::u32string s = Utf8ToChars(a[0]);
                int64_t from = c_.TextToInt(a[1]);
                int64_t to = a.size() > 2 ? c_.TextToInt(a[2]) : static_cast<int64_t>(s.size());
                if (c_.ErrorFlag) return {};
                if (from > static_cast<int64_t>(s.size()) || to < from) return {};
                // The end position is included: from 2 to 4 is a count of 3, so "abcdef" gives
                // "bcd".
                return CharsToUtf8(CopyChars(s, from, to - from + 1));
            }
            case cfPos: {
                std::u32string sub = Utf8ToChars(a[0]), s = Utf8ToChars(a[1]);
                // The text searched for is the first argument. An empty one is handled separately
                // because find would report it at index 0; here it gives 0, the same as not found.
                size_t at = sub.empty() ? std::u32string::npos : s.find(sub);
                return std::to_string(at == std::u32string::npos ? 0 : at + 1);
            }
            case cfDelete: {
                std::u32string s = Utf8ToChars(a[0]);
                int64_t from = c_.TextToInt(a[1]);
                int64_t count = a.size() > 2 ? c_.TextToInt(a[2]) : static_cast<int64_t>(s.size());
                if (c_.ErrorFlag) return {};
                // A start outside the text leaves it unchanged, whereas copy moves a start below 1
                // up to 1.
                if (from >= 1 && from <= static_cast<int64_t>(s.size()) && count > 0)
                    s.erase(static_cast<size_t>(from - 1), static_cast<size_t>(count));
                return CharsToUtf8(s);
            }
            // Both switches default to on: without them all matches are replaced and case is
            // ignored. A value other than 1 turns a switch off.
            case cfReplace: return Replace(a[0], a[1], a[2], c_.TextToInt(argOr(3, "1")) == 1, c_.TextToInt(argOr(4, "1")) == 1);
            case cfInsert: {
                if (a[0].empty()) return a[1];
                std::u32string s = Utf8ToChars(a[0]);
                // The upper bound is one past the last character, which means appending: "abc"
                // with "X" at 9 gives "abcX".
                int64_t at = std::clamp<int64_t>(c_.TextToInt(a[2]), 1, static_cast<int64_t>(s.size()) + 1);
                if (c_.ErrorFlag) return {};
                if (a[0].size() + a[1].size() > kMaxCalcText) return Fail();
                s.insert(static_cast<size_t>(at - 1), Utf8ToChars(a[1]));
                return CharsToUtf8(s);
            }
            case cfIff: {
                int32_t condition = c_.TextToInt(a[0]);
                if (c_.ErrorFlag) return {};
                // Only 1 selects the second argument; 2 selects the third. Both have been
                // evaluated by now, so side effects such as freevar happen in either one.
                return condition == 1 ? a[1] : a[2];
            }
            case cfNumBase: {
                int32_t value = c_.TextToInt(a[0]);
                // A base out of range is moved to the nearest limit: 1 works as 2 and 40 as 16.
                int32_t base = std::clamp<int32_t>(c_.TextToInt(a[1]), 2, 16);
                if (c_.ErrorFlag) return {};
                return IntToBaseText(value, base);
            }
            case cfBaseNum: {
                int32_t base = std::clamp<int32_t>(c_.TextToInt(a[1]), 2, 16);
                if (c_.ErrorFlag) return {};
                int32_t value = BaseTextToInt(a[0], base);
                // Zero and the failure value -1 both give an empty text, without an error.
                return value < 1 ? std::string() : std::to_string(value);
            }
            default:
                return Aggregate(a);
        }
    }

    std::string Replace(const std::string& text, const std::string& oldText, const std::string& newText, bool all,
                        bool ignoreCase) {
        if (c_.ErrorFlag) return {};
        std::u32string s = Utf8ToChars(text), from = Utf8ToChars(oldText), to = Utf8ToChars(newText);
        // An empty search text would match at every place without moving i forward.
        if (from.empty()) return text;
        std::u32string out;
        size_t i = 0;
        bool replaced = false;
        while (i < s.size()) {
            // The length test must stand before SameChars, which reads s without checking its end.
            // Matches are taken from left to right and inserted text is not searched again: "aaa"
            // with "aa" replaced by "b" gives "ba".
            if ((all || !replaced) && i + from.size() <= s.size() && SameChars(s, i, from, ignoreCase)) {
                out += to;
                i += from.size();
                replaced = true;
                // Tested after each replacement, since that is where the result can grow beyond
                // the input.
                if (out.size() > kMaxCalcText) return Fail();
            } else {
                out += s[i++];
            }
        }
        return CharsToUtf8(out);
    }

    // Worked in 64-bit floating values, as stored by the callers that sum
    // machine values.
    std::string Aggregate(const std::vector<std::string>& a) {
        std::vector<double> v;
        for (const std::string& text : a) v.push_back(static_cast<double>(c_.TextToNumber(text)));
        if (c_.ErrorFlag) return {};
        // Starting from the first value and not from 0 keeps lists of negative numbers right: the
        // maximum of -5 and -2 is -2.
        double result = v[0];
        if (f_.id == cfMaxVal) {
            for (double x : v)
                if (x > result) result = x;
        } else if (f_.id == cfMinVal) {
            for (double x : v)
                if (x < result) result = x;
        } else {
            result = 0;
            for (double x : v) result += x;
            // The average is the sum divided by the number of arguments: 1, 2 and 6 give 9 / 3 =
            // 3.
            if (f_.id == cfAvgVal) result /= static_cast<double>(v.size());
        }
        return Num(result);
    }
};

}  // namespace

const CalcFunction* FindCalcFunction(std::string_view lowerName) {
    for (const CalcFunction& f : kFunctions)
        if (lowerName == f.name) return &f;
    return nullptr;
}

const CalcFunction* CalcFunctionOfKind(uint32_t kind) {
    // Both ends are tested before the subtraction, since the kinds are unsigned and a smaller one
    // would wrap around to a huge index.
    if (kind < ckFirstFunction || kind >= static_cast<uint32_t>(ckFirstFunction) + cfCount) return nullptr;
    return &kFunctions[kind - ckFirstFunction];
}

// Finds the table row again from the node's kind, so the node needs no pointer to it. A kind
// outside the function range is an error of the calculation.
std::string EvalCalcFunction(TCalcul& calc, CalcNode* node) {
    const CalcFunction* f = CalcFunctionOfKind(node->Kind);
    if (f == nullptr) {
        calc.SetError("");
        return {};
    }
    return FunctionCall(calc, node, *f).Run();
}

std::string IntToBaseText(int64_t value, int base) {
    static const char digits[] = "0123456789ABCDEF";
    if (base < 2 || base > 16) return {};
    bool negative = value < 0;
    // Negating in unsigned arithmetic also works for the lowest 64-bit value, whose magnitude
    // doesn't fit the signed type.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string out;
    // The loop runs at least once, so 0 gives "0". Each digit goes in front of the earlier ones:
    // 10 in base 2 yields 0, 1, 0, 1 and becomes "1010".
    do {
        out.insert(out.begin(), digits[magnitude % base]);
        magnitude /= base;
    } while (magnitude != 0);
    return negative ? "-" + out : out;
}

int32_t BaseTextToInt(const std::string& text, int base) {
    std::string s = text;
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c -= 32;
    size_t first = s.find_first_not_of('0');
    // An empty text and one made of zeros both end here with 0.
    if (first == std::string::npos) return 0;
    s.erase(0, first);
    int64_t sum = 0, weight = 1;
    for (size_t i = s.size(); i-- > 0;) {
        char c = s[i];
        int digit = 0;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return -1;
        // Leading zeros are gone, so a weight this large always overflows.
        if (weight > std::numeric_limits<int32_t>::max()) return -1;
        // Digits are added from the right: "1F" in base 16 is 15 * 1 + 1 * 16 = 31. The weight is
        // within 32 bits here, so the product fits the 64-bit sum, which is then tested.
        sum += digit * weight;
        if (sum > std::numeric_limits<int32_t>::max()) return -1;
        weight *= base;
    }
    return static_cast<int32_t>(sum);
}

}  // namespace tolvex
