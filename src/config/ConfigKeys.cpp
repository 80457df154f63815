/*
 * Describes each configuration key as a row that ties a name and a form to the address of a field,
 * and reads, writes, defaults and clamps values through that row. A line goes from the key map to
 * ReadKeyValue, which uses the row's own reader or the one for its form and stores a value that
 * passes the checks. FormatKeyValue goes the other way and also supplies the value shown in a
 * damage report. The section list and both key maps are built once, and the maps point into the
 * rows, so the rows must stay where they are.
 */
#include "config/ConfigKeys.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/StoredFile.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "config/ValueForms.h"

namespace tolvex {
namespace {

CfgKey Row(std::string key, Form form, FieldRef field) {
    CfgKey k;
    k.key = std::move(key);
    k.form = form;
    k.field = field;
    return k;
}

// Stores a number into whatever field the row names (bytes take the low byte).
void StoreNumber(const FieldRef& f, long double v) {
    // The store is chosen by the pointer type the row holds; a text or character field matches no
    // branch and stays as it is.
    std::visit(
        [v](auto a) {
            using P = decltype(a);
            // Going through int64 first keeps the cast defined for negative numbers: -1 is stored
            // as 255, and 300 as 44.
            if constexpr (std::is_same_v<P, uint8_t*>) {
                *a = static_cast<uint8_t>(static_cast<int64_t>(v) & 0xFF);
            } else if constexpr (std::is_same_v<P, int32_t*> || std::is_same_v<P, int64_t*>) {
                *a = static_cast<std::remove_pointer_t<P>>(v);
            } else if constexpr (std::is_same_v<P, long double*>) {
                *a = v;
            }
        },
        f);
}

long double LoadNumber(const FieldRef& f) {
    return std::visit(
        [](auto a) -> long double {
            using P = decltype(a);
            if constexpr (std::is_same_v<P, uint8_t*> || std::is_same_v<P, int32_t*> ||
                          std::is_same_v<P, int64_t*> || std::is_same_v<P, long double*>) {
                return static_cast<long double>(*a);
            } else {
                // A field that holds no number counts as 0.
                return 0;
            }
        },
        f);
}

std::string WholeText(const FieldRef& f) {
    if (auto p = std::get_if<uint8_t*>(&f)) return std::to_string(static_cast<unsigned>(**p));
    if (auto p = std::get_if<int32_t*>(&f)) return std::to_string(**p);
    if (auto p = std::get_if<int64_t*>(&f)) return std::to_string(**p);
    if (auto p = std::get_if<long double*>(&f)) return FormatCfgReal(**p);
    return {};
}

bool InList(const CfgKey& k, int64_t v) {
    // An empty list puts no limit on the value.
    return k.oneOf.empty() || std::find(k.oneOf.begin(), k.oneOf.end(), v) != k.oneOf.end();
}

ReadStatus Store(const CfgKey& k, long double v) {
    StoreNumber(k.field, v);
    return ReadStatus::Taken;
}

bool FitsField(const FieldRef& f, long double v) {
    if (std::holds_alternative<long double*>(f)) return true;
    // The upper bound is strict because 2^63 itself is one more than an int64 can hold, while
    // -2^63 still fits.
    if (std::holds_alternative<int64_t*>(f)) return v >= -0x1p63L && v < 0x1p63L;
    return v >= INT32_MIN && v <= INT32_MAX;
}

// A row with sign 0 has no rule, and a value of 0 passes either sign.
bool SignBroken(const CfgKey& k, long double v) { return (k.sign > 0 && v < 0) || (k.sign < 0 && v > 0); }

// A number of any sign that some field of the program can hold.
ReadStatus ReadReal(const std::string& w, long double& v) {
    if (ParseNumber(w, v, 0, false) != 1) return ReadStatus::NoNumber;
    // Written as a negated test so that a NaN, which compares false with everything, is refused
    // along with the infinities.
    if (!(std::fabs(v) <= DBL_MAX)) return ReadStatus::NotFinite;
    return ReadStatus::Taken;
}

// Every check comes before the store, so a refused value leaves the field with what it held,
// normally its default. The caller gets the reason as the status.
ReadStatus ReadByForm(const CfgKey& k, const CfgLine& line) {
    const std::string& w = line.word;
    long double v = 0;
    switch (k.form) {
        case Form::Bool:
            if (w != "TRUE" && w != "FALSE") return ReadStatus::NotBoolean;
            return Store(k, w == "TRUE" ? 1 : 0);
        case Form::Int:
        case Form::IntAsReal: {
            int32_t i = 0;
            // The parser just says no; NumberFault reads the word again to find out why, and with
            // wholeDue set it never answers Taken.
            if (!ParseCfgInt(w, i)) return NumberFault(w, true);
            if (!InList(k, i)) return ReadStatus::NotAllowed;
            if (SignBroken(k, i)) return ReadStatus::OutOfRange;
            return Store(k, i);
        }
        case Form::Int64: {
            int64_t i = 0;
            if (!ParseCfgInt64(w, i)) return NumberFault(w, true);
            if (!InList(k, i)) return ReadStatus::NotAllowed;
            // Stored directly rather than through StoreNumber, so no digit is lost where long
            // double is no wider than double.
            if (auto p = std::get_if<int64_t*>(&k.field)) **p = i;
            return ReadStatus::Taken;
        }
        case Form::Real:
            if (ReadStatus r = ReadReal(w, v); r != ReadStatus::Taken) return r;
            if (SignBroken(k, v)) return ReadStatus::OutOfRange;
            return Store(k, v);
        case Form::RealWhole:
        case Form::RealTrunc:
        case Form::RealRound:
            if (ReadStatus r = ReadReal(w, v); r != ReadStatus::Taken) return r;
            // Tested before the fraction goes, or -0.3 would become 0 and pass.
            if (v < 0) return ReadStatus::OutOfRange;
            if (k.form == Form::RealWhole) return StoreWholeNumber(k, static_cast<long double>(LeadingDigits(w)));
            // 2.7 gives 2 by RealTrunc and 3 by RealRound. nearbyint follows the rounding mode, by
            // default ties to even, so 2.5 gives 2.
            return StoreWholeNumber(k, k.form == Form::RealTrunc ? std::trunc(v) : std::nearbyint(v));
        case Form::Text:
            // Text that CutShort would shorten is reported as damage instead of being stored in
            // part; a Word below is cut and taken.
            if (CutShort(line.raw).size() < line.raw.size()) return ReadStatus::TooLong;
            if (auto p = std::get_if<std::string*>(&k.field)) **p = line.raw;
            return ReadStatus::Taken;
        case Form::Word:
            if (k.acceptWord && !k.acceptWord(w)) return ReadStatus::NotAllowed;
            if (auto p = std::get_if<std::string*>(&k.field)) **p = CutShort(w);
            return ReadStatus::Taken;
        case Form::Char: {
            // The field holds one byte: a character of several would be cut
            // into a byte that is no text at all.
            if (w.empty()) return ReadStatus::Refused;
            if (static_cast<unsigned char>(w[0]) >= 0x80) return ReadStatus::NotAllowed;
            if (k.acceptChar && !k.acceptChar(w[0])) return ReadStatus::NotAllowed;
            if (auto p = std::get_if<char*>(&k.field)) **p = w[0];
            return ReadStatus::Taken;
        }
        case Form::Custom:
            // Reached when a Custom row has no reader, since ReadKeyValue calls the row's own
            // reader first.
            break;
    }
    return ReadStatus::Refused;
}

}  // namespace

// These builders keep the address of the field, not its value, so the field must outlive the row.
CfgKey Bool(std::string key, uint8_t& field) { return Row(std::move(key), Form::Bool, &field); }
CfgKey Int(std::string key, int32_t& field) { return Row(std::move(key), Form::Int, &field); }
CfgKey Int(std::string key, uint8_t& field) { return Row(std::move(key), Form::Int, &field); }
CfgKey Int64(std::string key, int64_t& field) { return Row(std::move(key), Form::Int64, &field); }
CfgKey Real(std::string key, long double& field) { return Row(std::move(key), Form::Real, &field); }
CfgKey RealWhole(std::string key, long double& field) { return Row(std::move(key), Form::RealWhole, &field); }
CfgKey RealWhole(std::string key, int32_t& field) { return Row(std::move(key), Form::RealWhole, &field); }
CfgKey RealWhole(std::string key, uint8_t& field) { return Row(std::move(key), Form::RealWhole, &field); }
CfgKey IntAsReal(std::string key, int32_t& field) { return Row(std::move(key), Form::IntAsReal, &field); }
CfgKey IntAsReal(std::string key, long double& field) { return Row(std::move(key), Form::IntAsReal, &field); }
CfgKey RealTrunc(std::string key, int32_t& field) { return Row(std::move(key), Form::RealTrunc, &field); }
CfgKey RealTrunc(std::string key, uint8_t& field) { return Row(std::move(key), Form::RealTrunc, &field); }
CfgKey RealRound(std::string key, int32_t& field) { return Row(std::move(key), Form::RealRound, &field); }
CfgKey Text(std::string key, std::string& field) { return Row(std::move(key), Form::Text, &field); }
CfgKey Word(std::string key, std::string& field) { return Row(std::move(key), Form::Word, &field); }
CfgKey Char(std::string key, char& field) { return Row(std::move(key), Form::Char, &field); }
// The row has no field of its own: the two functions do the storing and the formatting, and the
// reader's status decides whether afterTaken runs.
CfgKey Custom(std::string key, std::function<ReadStatus(const CfgLine&)> read, std::function<std::string()> write) {
    CfgKey k = Row(std::move(key), Form::Custom, {});
    k.read = std::move(read);
    k.write = std::move(write);
    return k;
}

ReadStatus StoreWholeNumber(const CfgKey& k, long double v) {
    // The range is tested before the cast, because converting a floating value that does not fit
    // an integer type is undefined.
    if (!FitsField(k.field, v)) return ReadStatus::OutOfRange;
    return Store(k, v);
}

// Refused means the row did not want the value, which is no fault of the file and is not reported.
bool IsValueDamage(ReadStatus r) { return r != ReadStatus::Taken && r != ReadStatus::Refused; }

ReadStatus NumberFault(const std::string& word, bool wholeDue) {
    long double v = 0;
    if (ReadStatus r = ReadReal(word, v); r != ReadStatus::Taken) return r;
    if (!wholeDue) return ReadStatus::Taken;
    // For a whole number due, 3000000000 is whole but above 2147483647, so OutOfRange; 12.5
    // differs from its truncation, so NotWhole.
    return v == std::trunc(v) && (v < INT32_MIN || v > INT32_MAX) ? ReadStatus::OutOfRange : ReadStatus::NotWhole;
}

// Builds the report entry for a value that was not stored, so the field still holds the value in
// use and FormatKeyValue can show it. Without a line the cause is the general text for the fault.
TDamagedValue DamagedKeyValue(const CfgKey& k, size_t lineNo, const std::string& text, ReadStatus why,
                              const CfgLine* line) {
    ValueFault fault = ValueFault::NoNumber;
    switch (why) {
        case ReadStatus::NotWhole: fault = ValueFault::NotWhole; break;
        case ReadStatus::OutOfRange:
        case ReadStatus::NotFinite: fault = ValueFault::OutOfRange; break;
        case ReadStatus::NotBoolean: fault = ValueFault::NotBoolean; break;
        case ReadStatus::NotAllowed: fault = ValueFault::NotAllowed; break;
        default: break;
    }
    std::string cause = why == ReadStatus::NotItsForm && k.damaged && line ? Msg(k.damaged(*line)) : DamagedValueWhy(fault);
    if (why == ReadStatus::TooLong) cause = Msg(558);
    // A blank or a plus before the number, or no value, says more than
    // "no number" (the sign rule of the row is its own: OutOfRange).
    if ((why == ReadStatus::NoNumber || why == ReadStatus::NotWhole) && line) cause = NumberTextWhy(line->raw, cause);
    return {.line = lineNo, .text = text, .key = k.key, .why = cause, .used = FormatKeyValue(k)};
}

std::string FormatKeyValue(const CfgKey& k) {
    // The row's own writer goes before its form, as its own reader does in ReadKeyValue.
    if (k.write) return k.write();
    switch (k.form) {
        case Form::Bool:
            return LoadNumber(k.field) != 0 ? "TRUE" : "FALSE";
        case Form::Text:
        case Form::Word:
            // Cut here as well, because the reader refuses text longer than CutShort leaves.
            if (auto p = std::get_if<std::string*>(&k.field)) return CutShort(**p);
            return {};
        case Form::Char:
            // A zero character is written as an empty value, not as a zero byte in the file.
            if (auto p = std::get_if<char*>(&k.field)) return **p ? std::string(1, **p) : std::string();
            return {};
        case Form::IntAsReal:
            // A field that holds a fraction while the program runs (a plasma
            // row's pierce height) is written as the whole number its reader
            // takes: a fraction there would read as damage at the next start.
            if (auto p = std::get_if<long double*>(&k.field)) return std::to_string(TruncFloat(**p));
            return WholeText(k.field);
        default:
            return WholeText(k.field);
    }
}

// A row can be closed for reading by its readable test. afterTaken runs once the value is in the
// field, so it can work from the new value, and a refused or damaged value does not trigger it.
ReadStatus ReadKeyValue(const CfgKey& k, const CfgLine& line) {
    if (k.readable && !k.readable()) return ReadStatus::Refused;
    ReadStatus r = k.read ? k.read(line) : ReadByForm(k, line);
    if (r == ReadStatus::Taken && k.afterTaken) k.afterTaken();
    return r;
}

void ApplyDefault(const CfgKey& k, InitBy by) {
    // Defaults are set in separate steps; a row belonging to another step is left alone.
    if (k.init != by) return;
    const std::string text = k.defDynamic ? k.defDynamic() : k.defText;
    if (auto p = std::get_if<std::string*>(&k.field)) {
        **p = text;
    } else if (auto c = std::get_if<char*>(&k.field)) {
        **c = text.empty() ? '\0' : text[0];
    } else if (auto i = std::get_if<int64_t*>(&k.field)) {
        **i = static_cast<int64_t>(k.defNumber);
    } else {
        StoreNumber(k.field, k.defNumber);
    }
}

// Clamps to lo..hi, both ends allowed: with bounds 1 and 3, a 7 becomes 3 and a 2 is not written
// at all. The file reader calls this after every line, so the next line already meets the clamped
// value.
void HoldKey(const CfgKey& k) {
    if (!k.hold) return;
    const long double v = LoadNumber(k.field);
    if (v < k.lo) StoreNumber(k.field, k.lo);
    if (v > k.hi) StoreNumber(k.field, k.hi);
}

// The order of the calls is the order in which FormatMachinePart writes the sections. The list is
// built on the first call and must not change afterwards, as other tables keep pointers to its
// rows.
const std::vector<CfgSection>& MachineSections() {
    static const std::vector<CfgSection> sections = [] {
        std::vector<CfgSection> s;
        AddHeaderSections(s);
        AddInputSections(s);
        AddMechanicsSections(s);
        AddToolSections(s);
        AddIoUnitSections(s);   // ends with ENDMACHINE
        AddAfterEndSections(s);
        return s;
    }();
    return sections;
}

bool CharIsOne(const std::string& word, size_t position) {
    const size_t at = CharOffset(word, position);
    // CharOffset turns a character position into a byte offset, which differ once a character
    // takes several bytes; a word too short counts as not one.
    return at != std::string::npos && word[at] == '1';
}

// For word 5, binary 101, n of 0, 1 and 2 gives "1", "0" and "1".
const char* MaskBitText(uint16_t word, int n) { return (word >> n) & 1 ? "1" : "0"; }

// Bits are added and never cleared, so a mask being rebuilt has to start from 0. A bit from 16 to
// 31 is lost in the cast and changes nothing.
void SetMaskBit(uint16_t& word, int n) { word = static_cast<uint16_t>(word | (1u << n)); }

namespace {

// "-12.5": the writer's own form, which a file holds by the ten thousand (the
// analog tables). ParseNumber gives the same value for it: a leading "-" is
// worked as 0 minus the rest, so "-0" is 0.
bool PlainDecimal(const std::string& t, long double& value) {
    size_t i = t.size() > 0 && t[0] == '-' ? 1 : 0;
    // Start is 1 exactly when there is a minus, which the last step uses to apply the sign.
    const size_t start = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    if (i == start) return false;
    if (i < t.size() && t[i] == '.') {
        const size_t fraction = ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        if (i == fraction) return false;
    }
    // A blank, a plus, an exponent or anything else left over sends the text to ParseNumber
    // instead.
    if (i != t.size()) return false;
    long double x = 0;
    // Reads from behind the minus and ignores the locale, so the point is always the decimal sign.
    // For "-12.5" it reads 12.5 and the next step makes it -12.5.
    auto r = std::from_chars(t.data() + start, t.data() + t.size(), x);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
    value = start == 1 ? 0 - x : x;
    return true;
}

}  // namespace

// Tries the quick form first and falls back to ParseNumber. The sign rule is repeated for the
// quick form, since ParseNumber applies it itself. The caller's value changes on success alone.
bool ParseListReal(const std::string& text, long double& value, int sign) {
    long double v = 0;
    if (PlainDecimal(text, v)) {
        if ((sign > 0 && v < 0) || (sign < 0 && v > 0)) return false;
    } else if (ParseNumber(text, v, sign, false) != 1) {
        return false;
    }
    value = v;
    return true;
}

ReadStatus ReadListField(const std::string& text, long double& value) {
    long double v = 0;
    if (!ParseListReal(text, v)) {
        const ReadStatus r = NumberFault(text, false);
        // NumberFault may find a number where the list parser did not; Taken would then pass off a
        // failed read as a success, so it becomes NoNumber.
        return r == ReadStatus::Taken ? ReadStatus::NoNumber : r;
    }
    if (!(std::fabs(v) <= DBL_MAX)) return ReadStatus::NotFinite;
    value = v;
    return ReadStatus::Taken;
}

// Maps an upper-cased key to all the rows it feeds, so one line can fill several fields, in row
// order. Rows of the machine part enter when readHere is set, SETUP rows when it is not.
const std::unordered_map<std::string, std::vector<const CfgKey*>>& MachineReaderKeys() {
    static const auto keys = [] {
        std::unordered_map<std::string, std::vector<const CfgKey*>> m;
        for (const CfgSection& s : MachineSections())
            for (const CfgKey& k : s.keys)
                if (k.readHere) m[UpperCaseStr(k.key)].push_back(&k);
        // The SETUP block's writer puts these there, but only this reader reads them.
        for (const CfgKey& k : SetupKeys())
            if (!k.readHere) m[UpperCaseStr(k.key)].push_back(&k);
        return m;
    }();
    return keys;
}

// Finds a row by name in any case, whether or not the machine reader reads it, and gives null for
// an unknown key.
const CfgKey* FindCfgKey(const std::string& key) {
    static const auto keys = [] {
        std::unordered_map<std::string, const CfgKey*> m;
        // emplace keeps the entry already there, so of several rows with one key the first is
        // found, and a machine row goes before a SETUP row.
        for (const CfgSection& s : MachineSections())
            for (const CfgKey& k : s.keys) m.emplace(UpperCaseStr(k.key), &k);
        for (const CfgKey& k : SetupKeys()) m.emplace(UpperCaseStr(k.key), &k);
        return m;
    }();
    const auto it = keys.find(UpperCaseStr(key));
    return it == keys.end() ? nullptr : it->second;
}

}  // namespace tolvex
