/*
 * Supplies the tables that tie the keys of the statistics file to fields of the record, and the
 * conversions between values and their text. StatsNumbers and StatsHistoryLists return keys with
 * pointers into the caller's record, so one table can serve for writing a field and for reading
 * it. Those pointers hold only while the record and its containers stay in place. The tables are
 * built anew on each call and nothing is kept between calls.
 */
#include "stats/StatsFileFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/DelphiDate.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"

namespace tolvex {
namespace {

// Indexed by the value of StatsSection, so the order must be that of the enum; a new section goes
// to the same place in both.
constexpr const char* kSectionNames[] = {"SYSTEM",      "AXES",   "OUTPUTS",       "REF",   "REFSTATDATA",
                                         "SPINDLEDATA", "INDEPZ", "PROBECHARDATA", "TOOLS", "ERRORS"};

std::string TrimZeros(std::string s) {
    // Without a point the zeros at the end count: "100" must stay "100", while "0.2500" becomes
    // "0.25" and "3.000" becomes "3".
    if (s.find('.') == std::string::npos) return s;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Digits from `at`, at most `most` of them; false when there is none.
bool ReadDigits(const std::string& s, size_t& at, size_t most, int& out) {
    size_t count = 0;
    out = 0;
    // Stopping at `most` keeps the number small enough for an int and leaves a surplus digit for
    // the next check: in "123.01.2020" the day takes "12", and the "3" then fails as the expected
    // point.
    while (at < s.size() && count < most && s[at] >= '0' && s[at] <= '9') {
        out = out * 10 + (s[at] - '0');
        ++at;
        ++count;
    }
    return count > 0;
}

bool Expect(const std::string& s, size_t& at, char c) {
    if (at >= s.size() || s[at] != c) return false;
    ++at;
    return true;
}

// The pointer's type selects the alternative of the variant, and by it the reader later knows the
// width and range of the field.
void AddNumber(std::vector<TStatsNumber>& list, std::string key, auto* field, bool nonNegative = true,
               bool counter32 = false) {
    list.push_back({std::move(key), field, nonNegative, counter32});
}

// Indexing Outputs creates a missing entry, and the address of its field is kept while further
// entries are added. Outputs therefore needs a container whose elements do not move on insertion,
// as those of std::map do not.
void AddOutputs(std::vector<TStatsNumber>& list, TRstatistic& r) {
    auto start = [&](const std::string& key, const std::string& entry) {
        // ClampAuto is the one start count here that may be read as negative.
        AddNumber(list, key + "Start", &r.Outputs[entry].Start, entry != "ClampAuto", true);
    };
    auto time = [&](const std::string& key, const std::string& entry) {
        AddNumber(list, key + "Time", &r.Outputs[entry].Time, false);
    };
    // Three starts, then three times, per output of the three interpolators.
    for (const char* name : {"Spin", "Chlaz", "Laser", "Ofuk", "IndepZ", "TClamp", "TCover", "MCover"}) {
        const std::string n = name;
        const std::vector<std::string> units = n == "IndepZ" ? std::vector<std::string>{""}
                                                             : std::vector<std::string>{"", "2", "3"};
        for (const std::string& u : units) {
            // The first spindle's count and time have fields of their own in the record; "Spin2"
            // and "Spin3" are entries of Outputs like the rest.
            if (n + u == "Spin") AddNumber(list, "SpinStart", &r.SpinStart, true);
            else start(n + u, n + u);
        }
        for (const std::string& u : units) {
            if (n + u == "Spin") AddNumber(list, "SpinTime", &r.SpinTime, false);
            else time(n + u, n + u);
        }
    }
    for (const char* name : {"Ready", "Wait", "Bussy", "Lub", "SpinCCW", "BrakeA", "ClampAuto", "M10", "M90", "M92",
                             "M94", "M96", "M98"}) {
        const std::string n = name;
        // The start count has its own field, while the time of SpinCCW is kept in Outputs.
        if (n == "SpinCCW") AddNumber(list, "SpinCCWStart", &r.SpinCCWStart, true);
        else start(n, n);
        time(n, n);
    }
    for (int i = 1; i <= 24; ++i) {
        // Key and entry are numbered differently: "Dio1" stands for DioOut16 and "Dio24" for
        // DioOut39.
        const std::string entry = "DioOut" + std::to_string(i + 15);
        start("Dio" + std::to_string(i), entry);
        time("Dio" + std::to_string(i), entry);
    }
    for (int i = 1; i <= 12; ++i) {
        const std::string entry = "Disab" + std::to_string(i);
        start(entry, entry);
        time(entry, entry);
    }
}

// The position of a letter is the axis index in RefErrs, DistSum and the history entries.
const char kAxisLetters[] = "XYZA";

// Units count from 0, but the first has no number in its keys: 0 gives "", 1 gives "2", 2 gives
// "3".
std::string UnitSuffix(size_t unit) { return unit == 0 ? "" : std::to_string(unit + 1); }

}  // namespace

const char* StatsSectionName(StatsSection s) { return kSectionNames[static_cast<size_t>(s)]; }

bool StatsSectionOf(const std::string& text, StatsSection& s) {
    for (size_t i = 0; i < std::size(kSectionNames); ++i)
        if (text == "[" + std::string(kSectionNames[i]) + "]") {
            s = static_cast<StatsSection>(i);
            return true;
        }
    return false;
}

// Sections without plain number fields give an empty list.
std::vector<TStatsNumber> StatsNumbers(TRstatistic& r, StatsSection s) {
    std::vector<TStatsNumber> list;
    switch (s) {
        case StatsSection::System:
            AddNumber(list, "StatsDate", &r.StatsDate);
            AddNumber(list, "TolvStart", &r.StartCnt, true, true);
            AddNumber(list, "TolvTime", &r.RunTime, false);
            AddNumber(list, "MtcCnt", &r.MtcCnt);
            AddNumber(list, "AtcCnt", &r.AtcCnt);
            AddNumber(list, "RefCnt", &r.RefCnt);
            AddNumber(list, "CyclesStart", &r.CyclesStart);
            AddNumber(list, "Sens1Start", &r.Sens1Start);
            AddNumber(list, "Sens2Start", &r.Sens2Start);
            AddNumber(list, "ProbeStart", &r.ProbeStart, true, true);
            AddNumber(list, "ProbeTouches", &r.ProbeTouches);
            AddNumber(list, "PlcStart", &r.PlcStart, true, true);
            break;
        case StatsSection::Axes: {
            // Ordered unit by unit, with the axes as in kAxisLetters, because the key is computed
            // from the index: 5 gives letter 5 % 4 = 1, "Y", and unit 5 / 4 = 1, "2", so "DistY2".
            int64_t* dist[] = {&r.DistX,  &r.DistY,  &r.DistZ,  &r.DistA,  &r.DistX2, &r.DistY2,
                               &r.DistZ2, &r.DistA2, &r.DistX3, &r.DistY3, &r.DistZ3, &r.DistA3};
            for (size_t i = 0; i < 12; ++i)
                AddNumber(list, std::string("Dist") + kAxisLetters[i % 4] + UnitSuffix(i / 4), dist[i]);
            break;
        }
        case StatsSection::Outputs: AddOutputs(list, r); break;
        case StatsSection::Ref:
            for (size_t u = 0; u < 3; ++u)
                for (size_t a = 0; a < 4; ++a)
                    AddNumber(list, std::string("Errs") + kAxisLetters[a] + UnitSuffix(u), &r.RefErrs[u][a]);
            for (size_t u = 0; u < 3; ++u)
                for (size_t a = 0; a < 4; ++a)
                    AddNumber(list, std::string("DistSum") + kAxisLetters[a] + UnitSuffix(u), &r.RefStats[u].DistSum[a],
                              false);
            break;
        default: break;
    }
    return list;
}

std::vector<TStatsHistoryList> StatsHistoryLists(TRstatistic& r) {
    std::vector<TStatsHistoryList> lists;
    for (size_t u = 0; u < 3; ++u)
        for (const char* kind : {"Dist", "Sum"})
            for (size_t a = 0; a < 4; ++a) {
                TRMeaStat& m = r.RefStats[u];
                const bool sum = std::string(kind) == "Sum";
                // The four axes of a unit share one history vector, and the axis index picks the
                // column. The pointer goes to the vector itself, so resizing the vector does not
                // break it.
                lists.push_back({std::string(1, kAxisLetters[a]) + UnitSuffix(u) + kind,
                                 sum ? &m.SumHistory : &m.DistHistory, a});
            }
    return lists;
}

std::string StatsF(long double v) { return FloatToTrimStr(v); }

std::string StatsF4(long double v) { return Trim(FormatFixed4(v)); }

std::string StatsG(long double v) {
    // Infinity and NaN have no digits that could be read back.
    if (!std::isfinite(v)) return "0";
    char buf[5000];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    std::string s(buf, r.ptr);
    if (s.find('e') == std::string::npos) return s;
    // The readers take a "-" or "+" as an operator, so no exponent.
    const bool tiny = std::fabs(v) < 1;
    // Large values are written as whole numbers and tiny ones with 20 decimals: 0.00001234 first
    // comes as "1.234e-05" and ends as "0.00001234". A value too small for 20 decimals becomes
    // "0", or "-0", which the last line turns into "0".
    r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, tiny ? 20 : 0);
    s = TrimZeros(std::string(buf, r.ptr));
    return s == "-0" || s.empty() ? "0" : s;
}

std::string StatsD(double stamp) {
    DateTimeParts p;
    // A stamp that does not decode is written as the date of stamp 0, so the text is still a date.
    if (!DecodeStamp(stamp, p)) DecodeStamp(0, p);
    std::string text = TwoDigits(p.day) + "." + TwoDigits(p.month) + "." + std::to_string(p.year);
    if (p.hour || p.minute || p.second)
        text += " " + TwoDigits(p.hour) + ":" + TwoDigits(p.minute) + ":" + TwoDigits(p.second);
    return text;
}

bool ParseStatsDate(const std::string& text, double& stamp) {
    const std::string s = Trim(text);
    DateTimeParts p;
    size_t at = 0;
    // One digit is enough for day and month, so "1.2.2024" reads as well as "01.02.2024".
    if (!ReadDigits(s, at, 2, p.day) || !Expect(s, at, '.') || !ReadDigits(s, at, 2, p.month) || !Expect(s, at, '.') ||
        !ReadDigits(s, at, 4, p.year))
        return false;
    // After the date comes either the end or a complete time; a partial time or trailing text
    // refuses the whole.
    if (at < s.size()) {
        if (!Expect(s, at, ' ') || !ReadDigits(s, at, 2, p.hour) || !Expect(s, at, ':') ||
            !ReadDigits(s, at, 2, p.minute) || !Expect(s, at, ':') || !ReadDigits(s, at, 2, p.second) || at != s.size())
            return false;
    }
    // The month is tested before DaysInMonth is asked, so that is called with 1 to 12 only.
    // "29.02.2023" is refused because that February has 28 days. The stamp is left alone on each
    // refusal.
    if (p.year < 1 || p.month < 1 || p.month > 12 || p.day < 1 || p.day > DaysInMonth(p.year, p.month) ||
        p.hour > 23 || p.minute > 59 || p.second > 59)
        return false;
    stamp = static_cast<double>(EncodeStamp(p));
    return true;
}

std::string StatsCleanText(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters; the cast keeps them, and with them the letters beyond ASCII.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F) clean.push_back(c);
    }
    return clean;
}

}  // namespace tolvex
