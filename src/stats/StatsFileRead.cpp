/*
 * Reads the statistics file line by line into the caller's record and deals with what turns out to
 * be damaged. ReadStatistic sizes the arrays, loads the lines and runs a StatsReader over them; a
 * damaged result goes to the log and to KeepDamaged. Inside the reader, Line opens and closes
 * sections, Begin prepares the key tables, and the lines between go to a handler for their
 * section. Values are stored in the record as soon as they are read, so a stop halfway leaves the
 * earlier ones in place. Damage is collected in the result, where the first cause found stays.
 */
#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/KeyValueSplit.h"
#include "base/Log.h"
#include "base/StoredFile.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "base/MsgBoxSeam.h"
#include "base/MsgTable.h"
#include "platform/FileOps.h"
#include "stats/StatsFile.h"
#include "stats/StatsFileFormat.h"
#include "stats/StatsInit.h"

namespace tolvex {
namespace {

// A probe characteristic is a ring touched all round; a count beyond this
// is a damaged file, and sizing its points from it could take all memory.
constexpr int32_t kMaxProbePoints = 100000;

// Held as 64-bit values so that they can serve as bounds for ReadInteger and be compared without
// narrowing.
constexpr int64_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

// A number of the file by the sign rule of its field; false when it is none.
bool ReadNumber(const std::string& text, int signRule, long double& value) {
    long double v = 0;
    // On failure `value` is untouched, which lets the callers keep what their field held.
    if (!ParseNumber(text, v, signRule, false) || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// The integer a value holds, within [lo, hi]. A plain integer is taken
// digit for digit, so that 64-bit counts come back exact; anything else
// that reads as a number is truncated.
bool ReadInteger(const std::string& text, int signRule, int64_t lo, int64_t hi, int64_t& out) {
    long double v = 0;
    if (!ReadNumber(text, signRule, v)) return false;
    // ReadNumber has judged the whole text by now; the exact reading looks at the part before the
    // first blank.
    const std::string word = text.substr(0, text.find(' '));
    int64_t exact = 0;
    // std::from_chars accepts a minus but no plus, so a leading plus is stepped over.
    const char* first = word.data() + (!word.empty() && word[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(first, word.data() + word.size(), exact);
    // Both tests are needed. "12.7" stops at the point and is truncated to 12 below; a whole
    // number of 30 digits is consumed to its end but reports an overflow, and ends at the nearer
    // bound.
    if (r.ptr == word.data() + word.size() && r.ec == std::errc()) {
        out = std::clamp(exact, lo, hi);
    } else if (v <= static_cast<long double>(lo)) {
        // The bounds are tested before truncating, so that a value far outside 64 bits is not
        // converted to an integer.
        out = lo;
    } else if (v >= static_cast<long double>(hi)) {
        out = hi;
    } else {
        out = std::clamp(TruncFloat(v), lo, hi);
    }
    return true;
}

// Rounded (half to even) into the 32-bit range.
bool ReadRounded(const std::string& text, int32_t& out) {
    long double v = 0;
    if (!ReadNumber(text, 0, v)) return false;
    // Clamped before the cast, because converting a floating value that does not fit the integer
    // type is undefined. In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    v = std::clamp(v, static_cast<long double>(kMin32), static_cast<long double>(kMax32));
    out = static_cast<int32_t>(std::nearbyint(v));
    return true;
}

void TakeInt32(const std::string& text, int signRule, int32_t& field) {
    int64_t v = 0;
    if (ReadInteger(text, signRule, kMin32, kMax32, v)) field = static_cast<int32_t>(v);
}

void TakeReal(const std::string& text, int signRule, double& field) {
    long double v = 0;
    // A long double can exceed what a double holds; such a value leaves the field as it was.
    if (ReadNumber(text, signRule, v) && std::fabs(v) <= DBL_MAX) field = static_cast<double>(v);
}

void TakeReal(const std::string& text, int signRule, long double& field) {
    long double v = 0;
    if (ReadNumber(text, signRule, v)) field = v;
}

// The pieces of a list value: every piece ended by ";" (a last piece
// without one is left out).
std::vector<std::string> ListPieces(const std::string& value) {
    // "1;2;3" gives "1" and "2", "1;;" gives "1" and an empty piece, and a text without ";" gives
    // none.
    std::vector<std::string> pieces;
    size_t from = 0;
    for (size_t semi = value.find(';'); semi != std::string::npos; semi = value.find(';', from)) {
        pieces.push_back(value.substr(from, semi - from));
        from = semi + 1;
    }
    return pieces;
}

// Every piece between the ";", the last one too.
std::vector<std::string> AllPieces(const std::string& value) {
    // "1;2;3" gives three pieces, "1;2;" gives a third, empty one, and an empty text gives a
    // single empty piece.
    std::vector<std::string> pieces = ListPieces(value);
    const size_t last = value.rfind(';');
    pieces.push_back(last == std::string::npos ? value : value.substr(last + 1));
    return pieces;
}

// Holds the state of reading one file. Read does not reset it, so a new object is made for each
// file. The record is used by reference and must outlive the reader.
class StatsReader {
public:
    // With `quiet` the reader opens no message box; the text is left in the result for the caller
    // to show.
    StatsReader(TRstatistic& r, bool quiet) : r_(r), quiet_(quiet) {}

    TStatsReadResult Read(const std::vector<std::string>& lines) {
        all_ = &lines;
        for (size_t i = 0; i < lines.size() && !failed_; ++i) {
            // Counted from 1, so that 0 can mean "not seen before" in WrittenTwice.
            lineNo_ = i + 1;
            Line(lines[i]);
        }
        // A file ending inside its error section ends it as a bad time would.
        if (!failed_ && inSection_ && section_ == StatsSection::Errors) BadTime("");
        // A file cut short ends inside a section; garbage holds none at all.
        if (!failed_ && inSection_) Damaged(Msg(519) + " [" + std::string(StatsSectionName(section_)) + "]");
        if (!anySection_) Damaged(Msg(520));
        // Comes last because Damaged keeps the first cause: a broken section or missing header is
        // named ahead of single bad numbers.
        if (!values_.empty()) {
            Damaged(DamagedValuesCause(values_));
            result_.values = values_;
        }
        return result_;
    }

private:
    void Line(const std::string& line) {
        line_ = line;
        std::string key, value;
        SplitKeyValue(line, key, value);
        StatsSection header{};
        const bool isHeader = StatsSectionOf(key, header);
        // Outside a section everything but a header is passed over. A handler that gives up clears
        // inSection_ and thereby skips to the next header.
        if (!inSection_) {
            if (isHeader) Begin(header);
            return;
        }
        // Handled before the upper-casing below, so the text of an error entry keeps its case.
        if (section_ == StatsSection::Errors) {
            if (Trim(line) == "[ENDERRORS]") {
                inSection_ = false;
            } else if (isHeader) {
                // The error section lost its end line: the next section is still read.
                BadTime("");
                Damaged(Msg(519) + " [ERRORS]");
                // Must follow BadTime, which clears inSection_; Begin sets it again for the new
                // section.
                Begin(header);
            } else {
                ErrorLine(line);
            }
            return;
        }
        std::string upperKey, upperValue;
        // Keys, end lines and the TRUE flags are compared in capitals, so their case in the file
        // does not matter. Headers were matched above in exact case.
        SplitKeyValue(UpperCaseStr(line), upperKey, upperValue);
        if (upperKey == std::string("[END") + StatsSectionName(section_) + "]") {
            inSection_ = false;
        } else if (isHeader) {
            // A section without its end line does not swallow the next one.
            Damaged(Msg(519) + " [" + std::string(StatsSectionName(section_)) + "]");
            Begin(header);
        } else {
            KeyLine(upperKey, upperValue);
        }
    }

    void Begin(StatsSection s) {
        anySection_ = true;
        section_ = s;
        // When the record does not use the IndepZ statistics, the section counts as found but its
        // lines are skipped.
        inSection_ = s != StatsSection::IndepZ || r_.UseIndepZStat;
        numbers_.clear();
        lists_.clear();
        if (s == StatsSection::Errors) {
            Log.AddSysLog("Sys:Load Stats", 0);
            // A second error section in the same file fills the entries from the first one again.
            errorCount_ = 0;
        }
        // Sections without plain numbers give no entries here. The keys are stored in capitals to
        // match the upper-cased lines, while the entry keeps the written form for reports.
        for (TStatsNumber& n : StatsNumbers(r_, s)) numbers_.emplace(UpperCaseStr(n.key), n);
        if (s == StatsSection::RefStatData)
            for (const TStatsHistoryList& l : StatsHistoryLists(r_)) lists_.emplace(UpperCaseStr(l.key), l);
    }

    void KeyLine(const std::string& key, const std::string& value) {
        switch (section_) {
            case StatsSection::System:
            case StatsSection::Axes:
            case StatsSection::Outputs:
            case StatsSection::Ref:
                // WrittenTwice records the line as well as testing it, so it comes after the
                // lookup: unknown keys are ignored without being recorded or reported.
                if (auto n = numbers_.find(key); n != numbers_.end() && !WrittenTwice(key, n->second.key)) {
                    if (const auto fault = Take(n->second, value))
                        values_.push_back({.line = lineNo_,
                                           .text = line_,
                                           .key = n->second.key,
                                           .why = DamagedValueWhy(*fault),
                                           .used = ValueText(n->second)});
                }
                break;
            case StatsSection::RefStatData:
                if (auto l = lists_.find(key); l != lists_.end() && !WrittenTwice(key, l->second.key))
                    HistoryList(l->second, value);
                break;
            case StatsSection::SpindleData:
                if (key == "SPINDLE") SpindleList(value);
                break;
            case StatsSection::IndepZ: SampleLine(key, value); break;
            case StatsSection::ProbeCharData: ProbeLine(key, value); break;
            case StatsSection::Tools: ToolLine(key, value); break;
            case StatsSection::Errors: break;
        }
    }

    // The writer writes each of a section's keys once: a second line keeps
    // the first one's value.
    bool WrittenTwice(const std::string& key, const std::string& name) {
        // The section is part of the remembered name, so the same key in two sections is no
        // duplicate. A section that appears twice does give duplicates.
        const size_t first = keyLines_.Seen(std::string(StatsSectionName(section_)) + "/" + key, lineNo_);
        if (first == 0) return false;
        // The original line is fetched again so that the report can quote the first value as it
        // stands in the file.
        const std::string& firstLine = (*all_)[first - 1];
        std::string firstKey, used;
        SplitKeyValue(firstLine, firstKey, used);
        values_.push_back(KeyWrittenTwice(lineNo_, line_, name, used, first, firstLine));
        return true;
    }

    // A number the writer never writes (one that does not read, is negative
    // where the field counts, or is beyond what the field holds) keeps the
    // field's value; every other is taken.
    static std::optional<ValueFault> Take(const TStatsNumber& n, const std::string& value) {
        const int sign = n.nonNegative ? 1 : 0;
        long double v = 0;
        // Read without the sign rule, so that the faults can be told apart: for a count, "-3" is
        // out of range and not "no number".
        if (!ParseNumber(value, v, 0, false)) return ValueFault::NoNumber;
        // Written as a negated comparison so that NaN, which fails every comparison, is refused
        // too.
        if (!(std::fabs(v) <= DBL_MAX) || (sign > 0 && v < 0)) return ValueFault::OutOfRange;
        if (auto* p = std::get_if<int32_t*>(&n.field)) {
            // Tested here because TakeInt32 clamps: 3000000000 would otherwise be stored as
            // 2147483647 without a report.
            if (v < kMin32 || v > kMax32) return ValueFault::OutOfRange;
            TakeInt32(value, sign, **p);
        } else if (auto* q = std::get_if<int64_t*>(&n.field)) {
            // A counter the file holds in 32 bits is refused beyond that range even though its
            // field has room for more.
            const int64_t lo = n.counter32 ? kMin32 : kMin64, hi = n.counter32 ? kMax32 : kMax64;
            if (v < static_cast<long double>(lo) || v > static_cast<long double>(hi)) return ValueFault::OutOfRange;
            int64_t i = 0;
            if (ReadInteger(value, sign, lo, hi, i)) **q = i;
        } else if (auto* d = std::get_if<double*>(&n.field)) {
            TakeReal(value, sign, **d);
        } else {
            TakeReal(value, sign, *std::get<long double*>(n.field));
        }
        return std::nullopt;
    }

    // Called after a refused value, it gives what the field still holds, for the report.
    static std::string ValueText(const TStatsNumber& n) {
        if (auto* p = std::get_if<int32_t*>(&n.field)) return std::to_string(**p);
        if (auto* q = std::get_if<int64_t*>(&n.field)) return std::to_string(**q);
        if (auto* d = std::get_if<double*>(&n.field)) return StatsF(**d);
        return StatsF(*std::get<long double*>(n.field));
    }

    static void HistoryList(const TStatsHistoryList& l, const std::string& value) {
        const std::vector<std::string> pieces = ListPieces(value);
        // Pieces go by position: an unreadable one keeps its entry and the next ones stay in their
        // places. Pieces beyond the history are dropped, and entries without a piece keep their
        // value.
        for (size_t i = 0; i < pieces.size() && i < l.history->size(); ++i)
            TakeReal(pieces[i], 0, (*l.history)[i][l.axis]);
    }

    void SpindleList(const std::string& value) {
        const std::vector<std::string> pieces = ListPieces(value);
        for (size_t i = 0; i < pieces.size() && i < r_.SpinHist.size(); ++i) ReadRounded(pieces[i], r_.SpinHist[i]);
    }

    void SampleLine(const std::string& key, const std::string& value) {
        if (key == "INDEPZINDEX") {
            int64_t index = 0;
            if (!ReadInteger(value, 1, 0, kMax64, index)) return;
            // An index beyond the samples in force, as after a change of capacity, starts again at
            // 0.
            r_.IndepZIndex = index < static_cast<int64_t>(r_.IndepZSamples.size()) ? static_cast<int32_t>(index) : 0;
            return;
        }
        const size_t at = key.find("INDEPZDATA");
        if (at == std::string::npos) return;
        int64_t index = 0;
        if (!ReadInteger(key.substr(at + 10), 1, 0, kMax64, index)) return;
        // The first sample beyond the array ends the section; the rest is skipped without being
        // reported as damage.
        if (index >= static_cast<int64_t>(r_.IndepZSamples.size())) {
            inSection_ = false;
            return;
        }
        TIndepZSample& s = r_.IndepZSamples[static_cast<size_t>(index)];
        const std::vector<std::string> fields = ListPieces(value);
        // A line with too few fields is accepted; the missing ones leave the sample as it is.
        auto field = [&](size_t i) -> const std::string* { return i < fields.size() ? &fields[i] : nullptr; };
        if (auto* f = field(0)) {
            int64_t v = 0;
            if (ReadInteger(*f, 0, kMin64, kMax64, v)) s.Time = v;
        }
        if (auto* f = field(1)) TakeInt32(*f, 0, s.Dir);
        if (auto* f = field(2); f && *f == "TRUE") s.InCont = 1;
        if (auto* f = field(3); f && *f == "TRUE") s.InCal = 1;
        if (auto* f = field(4)) TakeReal(*f, 0, s.Pos);
        if (auto* f = field(5)) TakeReal(*f, 0, s.SpeedSet);
        if (auto* f = field(6)) TakeReal(*f, 0, s.SpeedCalc);
        // The torch flag is whatever follows the last ";", so it needs none after it. In
        // "1;0;TRUE;FALSE;0.5;10;9;TRUE" the seven ended pieces fill Time to SpeedCalc and the
        // final TRUE sets Torchon.
        if (!fields.empty() && value.substr(value.rfind(';') + 1) == "TRUE") s.Torchon = 1;
    }

    void ProbeLine(const std::string& key, const std::string& value) {
        static const char* const kSuffixes[] = {"NAME", "COLOR", "DATE", "PTCOUNT", "CALD", "SPREADCNT", "PTS"};
        // The name may start anywhere in the key, and a match that leads nowhere tries the next
        // one. "PCHAR12NAME" gives the digits "12" and sets Name of ProbeChars[12].
        for (size_t at = key.find("PCHAR"); at != std::string::npos; at = key.find("PCHAR", at + 1)) {
            size_t digitsEnd = at + 5;
            while (digitsEnd < key.size() && key[digitsEnd] >= '0' && key[digitsEnd] <= '9') ++digitsEnd;
            const std::string digits = key.substr(at + 5, digitsEnd - at - 5);
            size_t index = 0;
            // At most nine digits keep the index small, and a leading zero is refused so that an
            // entry has one spelling.
            if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) continue;
            std::from_chars(digits.data(), digits.data() + digits.size(), index);
            if (index >= r_.ProbeChars.size()) continue;
            for (const char* suffix : kSuffixes)
                if (key.compare(digitsEnd, std::string(suffix).size(), suffix) == 0) {
                    ProbeField(r_.ProbeChars[index], suffix, value);
                    return;
                }
        }
    }

    void ProbeField(TRProbeChar& p, const std::string& field, const std::string& value) {
        if (field == "NAME") {
            p.Name = value;
            // An empty name ends the entries in use.
            if (value.empty()) inSection_ = false;
        } else if (field == "COLOR") {
            TakeInt32(value, 1, p.Color);
            if (value.empty()) inSection_ = false;
        } else if (field == "DATE") {
            // An unreadable date ends the reading of the whole file through failed_, unlike the
            // other fields, which keep their value.
            if (!ParseStatsDate(value, p.Date)) Fail(Msg(521) + " (" + value + ")");
        } else if (field == "PTCOUNT") {
            int64_t count = 0;
            // A refused count leaves PtCount and Pts both unchanged, so they still belong
            // together.
            if (!ReadInteger(value, 1, 0, kMax32, count) || count > kMaxProbePoints) return;
            p.PtCount = static_cast<int32_t>(count);
            p.Pts.resize(static_cast<size_t>(count), 0);
        } else if (field == "CALD") {
            TakeReal(value, 1, p.CalD);
        } else if (field == "SPREADCNT") {
            TakeInt32(value, 1, p.SpreadCnt);
        } else if (field == "PTS") {
            const std::vector<std::string> pieces = ListPieces(value);
            // The points fill only the room made by the count, so PTCOUNT has to come before PTS
            // in the file. A negative PtCount is raised to 0 first, since as size_t it would
            // become huge.
            const size_t count = std::min(p.Pts.size(), static_cast<size_t>(std::max(p.PtCount, 0)));
            for (size_t i = 0; i < pieces.size() && i < count; ++i) TakeReal(pieces[i], 0, p.Pts[i]);
        }
    }

    void ToolLine(const std::string& key, const std::string& value) {
        if (key.size() < 2 || key.size() > 3 || key[0] != 'T') return;
        const std::string digits = key.substr(1);
        int n = -1;
        const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // Comparing with the number written back refuses other spellings such as "T07", so a tool
        // has a single key.
        if (r.ptr != digits.data() + digits.size() || n < 0 || n >= kToolStatCount || std::to_string(n) != digits) return;
        TToolStat& t = r_.Tools[static_cast<size_t>(n)];
        // The last count has no ";" after it, hence AllPieces: "4;1;7" sets UnloadCnt 4,
        // NewToolCnt 1 and MeasureCnt 7.
        const std::vector<std::string> pieces = AllPieces(value);
        int32_t* fields[] = {&t.UnloadCnt, &t.NewToolCnt, &t.MeasureCnt};
        for (size_t i = 0; i < pieces.size() && i < 3; ++i) ReadRounded(pieces[i], *fields[i]);
    }

    void ErrorLine(const std::string& line) {
        // Reached by the first line beyond the ring's size. The entries read so far stay; the rest
        // of the section is skipped.
        if (errorCount_ >= kErrorRingSize) {
            Log.AddSysLog("Err:ErrStats corrupted, bad number of records", 5240);
            Shown(Msg(375), Msg(522));
            inSection_ = false;
            return;
        }
        // Only the first two ";" divide the line, so the text may contain more: "45000.5;12;a;b"
        // gives time 45000.5, code 12 and text "a;b".
        const size_t first = line.find(';');
        const std::string timeText = line.substr(0, first);
        const std::string rest = first == std::string::npos ? "" : line.substr(first + 1);
        const size_t second = rest.find(';');
        const std::string codeText = rest.substr(0, second);
        double time = 0;
        long double v = 0;
        if (!ReadNumber(timeText, 1, v) || v > DBL_MAX) return BadTime(timeText);
        time = static_cast<double>(v);
        int64_t code = 0;
        if (!ReadInteger(codeText, 1, 0, kMax32, code)) {
            Log.AddSysLog("Err:ErrStats corrupted, bad Err num (" + codeText + ")", 5239);
            Shown(Msg(374) + "(" + codeText + ")", Msg(523) + " (" + codeText + ")");
            inSection_ = false;
            return;
        }
        // The entry is stored and the count moved on only after time and code have both been read,
        // so a bad line leaves no half-filled entry.
        r_.Errors[static_cast<size_t>(errorCount_++)] =
            TRerrStat{time, static_cast<int32_t>(code), second == std::string::npos ? "" : rest.substr(second + 1)};
    }

    // Ends the error section but not the file: reading goes on at the next header. Also called
    // with an empty piece when the section's end line is missing.
    void BadTime(const std::string& piece) {
        Log.AddSysLog("Err:ErrStats corrupted, bad time (" + piece + ")", 5241);
        Shown(Msg(376) + "(" + piece + ")", Msg(524) + " (" + piece + ")");
        inSection_ = false;
    }

    // Unlike BadTime, this stops the loop in Read, so no later line reaches the record.
    void Fail(const std::string& cause) {
        Log.AddSysLog("Err:Load Statistic FAILED ErCode:line " + std::to_string(lineNo_) + ": " + cause, 5105);
        Shown(Msg(321), cause);
        failed_ = true;
    }

    // The first damage found is the one reported; the operator sees one
    // message for the whole file.
    void Damaged(const std::string& cause) {
        if (!result_.damaged) result_.cause = cause;
        result_.damaged = true;
    }

    void Shown(const std::string& text, const std::string& cause) {
        Damaged(cause);
        // The damage is recorded before this test, so a later fault still counts although its
        // message is dropped.
        if (result_.shown || !result_.message.empty()) return;
        result_.message = text;
        // The message is already in the result here, and `shown` stays false so that the caller
        // knows it has yet to be told.
        if (quiet_) return;
        ShowMsg(text, MkError, MbOk);
        result_.shown = true;
    }

    TRstatistic& r_;
    bool quiet_;
    // Also false while the rest of an abandoned or unused section is being skipped.
    bool inSection_ = false;
    bool failed_ = false;
    bool anySection_ = false;
    TStatsReadResult result_;
    StatsSection section_ = StatsSection::System;
    size_t lineNo_ = 0;
    std::string line_;
    std::vector<TDamagedValue> values_;
    KeyFirstLines keyLines_;
    // Borrowed from the caller of Read and used for looking up earlier lines; it is not to be used
    // after Read returns.
    const std::vector<std::string>* all_ = nullptr;
    int errorCount_ = 0;
    // Tables of the current section, keyed in capitals, with pointers into the record; Begin
    // rebuilds them for the next section.
    std::map<std::string, TStatsNumber> numbers_;
    std::map<std::string, TStatsHistoryList> lists_;
};

}  // namespace

TStatsReadResult ReadStatisticLines(TRstatistic& r, const std::vector<std::string>& lines) {
    // Not quiet: the first message about the error section or a date is shown at once.
    return StatsReader(r, false).Read(lines);
}

namespace {

// What could not be read leaves the way of the next save, and its backup,
// the last good copy, is held while the damaged file lies beside it.
void KeepDamaged(const std::string& fileName, const TStatsReadResult& read) {
    // One message for the file: the reader's own first, then the file's name.
    const std::string first = read.message.empty() ? Msg(321) : read.message;
    // The text on how the program goes on lists the damaged numbers if there were some, even when
    // a section was broken too; otherwise the general message is used. `told` passes on whether
    // the reader has already shown its message.
    ReportDamagedFile({.path = fileName,
                       .backup = StatisticBackupName(fileName),
                       .cause = read.cause,
                       .keep = KeepBy::Move,
                       .goesOn = read.values.empty() ? Msg(436) : DamagedValuesGoOn(read.values),
                       .logCode = 5105,
                       .logText = "Err:Load Statistic FAILED",
                       .head = first + "\r\n" + Msg(11) + ": " + fileName,
                       .told = read.shown});
}

}  // namespace

void ReadStatistic(TRstatistic& r, const std::string& fileName) {
    // Comes before reading because the handlers take their limits from the array sizes: pieces and
    // indexes beyond them are dropped.
    if (!SizeStatisticArrays(r)) {
        Log.AddSysLog("Err:Load Statistic FAILED ErCode:" + SystemErrorText(ENOMEM), 5105);
        ShowMsg(Msg(321), MkError, MbOk);
        return;
    }
    if (!FileExists(fileName)) {
        Log.AddSysLog("Err:load Statistic FAILED (file not found)", 5005);
        return;
    }
    std::vector<std::string> lines;
    if (int err = ReadTextLines(fileName, lines, nullptr, kStoredFileMaxBytes); err != 0) {
        Log.AddSysLog("Err:Load Statistic FAILED ErCode:" + SystemErrorText(err), 5105);
        KeepDamaged(fileName, {.damaged = true, .shown = false, .cause = SystemErrorMsg(err)});
        return;
    }
    // Read quietly, so that the operator gets the reader's message and the file's name together
    // from KeepDamaged and not in two boxes.
    if (const TStatsReadResult read = StatsReader(r, true).Read(lines); read.damaged) {
        LogDamagedValues(fileName, read.values, 5105);
        KeepDamaged(fileName, read);
    }
}

}  // namespace tolvex
