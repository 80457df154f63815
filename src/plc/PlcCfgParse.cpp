#include <charconv>
#include <cmath>
#include <iterator>
#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "base/Utf8Text.h"
#include "config/KeySplit.h"
#include "plc/PlcCfgFile.h"
#include "plc/PlcText.h"
#include "platform/FileOps.h"
#include "platform/TextDecode.h"

namespace tolvex {
namespace {

std::string Short(const std::string& text) { return PlcShortText(text); }

class LineCursor {
public:
    explicit LineCursor(const std::vector<std::string>& lines) : lines_(lines) {}
    bool Next(std::string& line) {
        if (pos_ >= lines_.size()) return false;
        line = lines_[pos_++];
        last_ = line;
        return true;
    }
    const std::string& Last() const { return last_; }
    const std::vector<std::string>& Lines() const { return lines_; }
    // The line the last Next gave, counted from 1.
    size_t Number() const { return pos_; }
    // Reads up to the line whose key is `key`; false at the end of the file.
    bool SkipTo(const char* key, std::string* value = nullptr);

private:
    const std::vector<std::string>& lines_;
    size_t pos_ = 0;
    std::string last_;
};

void KeyOf(const std::string& line, std::string& key, std::string& value) {
    value.clear();
    SplitKeyValue(UpperCaseStr(line), key, value);
}

std::string KeyOf(const std::string& line) {
    std::string key, value;
    KeyOf(line, key, value);
    return key;
}

bool LineCursor::SkipTo(const char* key, std::string* value) {
    std::string line, k, v;
    while (Next(line)) {
        KeyOf(line, k, v);
        if (k == key) {
            if (value) *value = v;
            return true;
        }
    }
    return false;
}

int32_t EventCountOf(const std::string& value) {
    long double v = 0;
    if (!ParseNumber(value, v, 1, false) || !std::isfinite(v) || v < 0) return 0;
    if (v >= static_cast<long double>(INT32_MAX)) return INT32_MAX;
    return static_cast<int32_t>(TruncFloat(v));
}

PlcCfgFault ReadNames(LineCursor& in, TRPlc& rec) {
    std::string line;
    size_t n = 0;
    while (in.Next(line)) {
        if (KeyOf(line) == "ENDEVENTLIST") return PlcCfgFault::None;
        if (n < rec.EventNames.size()) rec.EventNames[n++] = Short(line.size() > 1 ? line.substr(1) : "");
    }
    return PlcCfgFault::EventListCorrupted;
}

void NoteDamage(PlcValueDamage* damage, size_t line, std::string key, const std::string& text, int cause,
                int event = -1) {
    if (!damage || damage->line != 0 || cause == 0) return;
    *damage = {line, std::move(key), text, cause, event};
}

constexpr int kWrittenTwice = 567;

void NoteTwice(PlcValueDamage* damage, const LineCursor& in, const std::vector<std::string>& lines, std::string key,
               size_t firstLine, std::string used, int event = -1) {
    if (!damage || damage->line != 0) return;
    NoteDamage(damage, in.Number(), std::move(key), in.Last(), kWrittenTwice, event);
    damage->firstLine = firstLine;
    damage->firstText = lines[firstLine - 1];
    damage->used = std::move(used);
}

// The commands whose whole value is one number operand (a number, a
// variable or an expression up to the first blank), read so when the line
// runs.
bool TakesNumberOperand(const std::string& keyword) {
    static const char* const keywords[] = {"SLEEP", "TIMEOUT", "SPEED", "PLC", "PLCUSER", "ENABUSRPLCBTN",
                                           "DISABUSRPLCBTN"};
    return std::any_of(std::begin(keywords), std::end(keywords), [&](const char* k) { return keyword == k; });
}

// Why such a command's value can never run: none at all ("Sleep="), a blank
// where the operand starts ("Sleep= 100": the operand ends at the first
// blank, so it is empty), or digits that are no number ("Sleep=0x10"); 0
// when it may run (a variable or an expression is judged as the line runs).
int NumberOperandDamage(const std::string& value) {
    if (value.empty()) return kPlcNoValue;
    if (value[0] == ' ' || value[0] == '\t') return kPlcBlankFirst;
    const std::string operand = value.substr(0, value.find(' '));
    const char c = operand[0];
    if (!((c >= '0' && c <= '9') || c == '.' || c == ',')) return 0;
    long double v = 0;
    return ParseNumber(operand, v, 0, false) == 1 ? 0 : 515;
}

// A command's value that stands as a number no number holds, or that the
// command cannot read as its number. The messages' texts are shown as
// written, whatever they hold.
void CheckEventLine(const std::string& line, size_t number, size_t event, PlcValueDamage* damage) {
    if (!damage || damage->line != 0) return;
    bool comment = false;
    const std::string command = PlcLineCommand(line, comment);
    const size_t eq = command.find('=');
    if (eq == std::string::npos) return;
    const std::string key = Trim(command.substr(0, eq));
    if (UpperCaseStr(key).rfind("MSG", 0) == 0) return;
    // As the line runs: the keyword before the operator, the value after it
    // as it stands.
    std::string keyword, value;
    SplitKeyValue(UpperCaseStr(command), keyword, value);
    int cause = PlcNumberDamage(command.substr(eq + 1));
    if (cause == 0 && TakesNumberOperand(keyword)) cause = NumberOperandDamage(value);
    NoteDamage(damage, number, key, line, cause, static_cast<int>(event));
}

// The event read before whose block starts with this key (its index), or
// -1. The writer writes the blocks one after another: found again between
// them, a block was written twice.
int EarlierBlock(const std::string& key, const TRPlc& rec, size_t read) {
    for (size_t j = 0; j < read; ++j)
        if (!rec.EventNames[j].empty() && key == UpperCaseStr(rec.EventNames[j])) return static_cast<int>(j);
    return -1;
}

// Empty lines inside a block are dropped: the writer adds one after every
// text, and a text never holds one that runs.
PlcCfgFault ReadBlocks(LineCursor& in, TRPlc& rec, int& failedEvent, PlcValueDamage* damage) {
    std::string line;
    size_t i = 0;
    std::vector<size_t> startLines;
    while (i < rec.EventNames.size() && in.Next(line)) {
        const std::string& name = rec.EventNames[i];
        if (const std::string key = KeyOf(line); key != UpperCaseStr(name)) {
            // Its lines are passed over as before; the first block stays.
            if (const int j = EarlierBlock(key, rec, i); j >= 0)
                NoteTwice(damage, in, in.Lines(), rec.EventNames[static_cast<size_t>(j)],
                          startLines[static_cast<size_t>(j)], {}, j);
            continue;
        }
        startLines.push_back(in.Number());
        const std::string endLine = "End" + name;
        std::string body;
        while (in.Next(line) && line != endLine) {
            CheckEventLine(line, in.Number(), i, damage);
            if (!line.empty()) body += line + "\r\n";
        }
        rec.EventBodies[i++] = std::move(body);
    }
    failedEvent = static_cast<int>(i);
    return in.Last() == std::string("End") + kPlcLastEventName ? PlcCfgFault::None : PlcCfgFault::EventsCorrupted;
}

// The value is taken after the first "=" of the line as written, so that a
// value or a note keeps its case and a comparison sign inside it. A value
// written as a number that no number holds is no value.
PlcCfgFault ReadParams(LineCursor& in, TRPlc& rec, PlcValueDamage* damage) {
    if (!in.SkipTo("PARAMS")) return PlcCfgFault::ParamsCorrupted;
    for (int i = 1; i <= kPlcParams; ++i) rec.ParamValues[i].clear(), rec.ParamNotes[i].clear();
    std::string line;
    int i = 1;
    // Each parameter's key: its first line and the parameter it gave.
    std::unordered_map<std::string, std::pair<size_t, int>> firsts;
    while (in.Next(line)) {
        if (KeyOf(line) == "ENDPARAMS") return PlcCfgFault::None;
        if (i > kPlcParams) continue;
        const size_t eq = line.find('=');
        if (const std::string key = UpperCaseStr(Trim(line.substr(0, eq))); eq != std::string::npos && !key.empty()) {
            if (const auto [at, added] = firsts.try_emplace(key, in.Number(), i); !added) {
                NoteTwice(damage, in, in.Lines(), Trim(line.substr(0, eq)), at->second.first,
                          rec.ParamValues[at->second.second]);
                continue;
            }
        }
        const std::string part = eq == std::string::npos ? std::string() : line.substr(eq + 1);
        const size_t semi = part.find(';');
        const std::string value = semi == std::string::npos ? std::string() : part.substr(0, semi);
        const std::string note = semi == std::string::npos ? part : part.substr(semi + 1);
        rec.ParamValues[i] = Short(value);
        rec.ParamNotes[i] = Short(note);
        // Judged whole: cut first, 5,000 digits would read as 255 of them.
        int cause = PlcNumberDamage(value);
        if (cause == 0 && (rec.ParamValues[i].size() < value.size() || rec.ParamNotes[i].size() < note.size()))
            cause = kPlcTooLong;
        if (cause != 0) {
            NoteDamage(damage, in.Number(), "P" + std::to_string(i), line, cause);
            rec.ParamValues[i].clear();
        }
        ++i;
    }
    return PlcCfgFault::ParamsCorrupted;
}

bool FlagOf(const std::string& field, uint8_t& flag) {
    const std::string f = UpperCaseStr(Trim(field));
    if (f != "TRUE" && f != "FALSE") return false;
    flag = f == "TRUE";
    return true;
}

bool ReadPropLine(const std::string& line, TPlcEventProps& props) {
    std::vector<std::string> fields;
    size_t start = 0;
    const std::string text = Trim(line);
    for (;;) {
        const size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (fields.size() < 4) return false;
    TPlcEventProps p;
    uint8_t* bytes[] = {&p.Retry, &p.Ignore, &p.Quit, &p.CtrlRepeat};
    for (int k = 0; k < 4; ++k)
        if (!FlagOf(fields[static_cast<size_t>(k)], *bytes[k])) return false;
    if (fields.size() > 4) FlagOf(fields[4], p.AlwaysRun);
    props = p;
    return true;
}

PlcCfgFault ReadProps(LineCursor& in, TRPlc& rec) {
    if (!in.SkipTo("EVENTPROPERTIES")) return PlcCfgFault::PropsCorrupted;
    std::string line;
    size_t i = 0;
    while (in.Next(line)) {
        if (KeyOf(line) == "ENDEVENTPROPERTIES") return PlcCfgFault::None;
        if (i >= rec.EventProps.size()) continue;
        if (!ReadPropLine(line, rec.EventProps[i++])) return PlcCfgFault::PropsCorrupted;
    }
    return PlcCfgFault::PropsCorrupted;
}

// The file's text read back as the load reads a file.
PlcCfgFault ReadBack(const TRPlc& rec, TRPlc& again) {
    std::vector<std::string> lines;
    SplitLines(DecodeTextFile(PlcCfgText(rec)), lines);
    int failed = 0;
    return ParsePlcCfg(lines, again, failed);
}

bool SameProps(const TPlcEventProps& a, const TPlcEventProps& b) {
    return a.Retry == b.Retry && a.Ignore == b.Ignore && a.Quit == b.Quit && a.CtrlRepeat == b.CtrlRepeat &&
           a.AlwaysRun == b.AlwaysRun;
}

template <typename T>
const T& At(const std::vector<T>& v, size_t i) {
    static const T none{};
    return i < v.size() ? v[i] : none;
}

// Event i of `again` has the name and text of event i of `rec` as the
// writer keeps them.
bool EventCameBack(const TRPlc& rec, const TRPlc& again, size_t i) {
    return i < again.EventNames.size() && again.EventNames[i] == At(rec.EventNames, i) &&
           again.EventBodies[i] == RunnableText(At(rec.EventBodies, i));
}

}  // namespace

std::string PlcShortText(const std::string& text) {
    constexpr size_t kShortText = 255;
    if (text.size() <= kShortText) return text;
    std::u32string chars = Utf8ToChars(text);
    if (chars.size() > kShortText) chars.resize(kShortText);
    return CharsToUtf8(chars);
}

std::string PlcCfgNotKept(const TRPlc& rec) {
    TRPlc again;
    const PlcCfgFault fault = ReadBack(rec, again);
    const size_t count = static_cast<size_t>(std::max(rec.EventCount, 0));
    auto label = [&](size_t i) { return std::to_string(i) + ") " + At(rec.EventNames, i); };
    for (size_t i = 0; i < count; ++i)
        if (!EventCameBack(rec, again, i)) return label(i);
    // Every event read, but the blocks did not end: the last event's name
    // is not the one the reader ends them with.
    const bool blocksRead = fault == PlcCfgFault::None || fault == PlcCfgFault::ParamsCorrupted ||
                            fault == PlcCfgFault::PropsCorrupted;
    if (!blocksRead || static_cast<size_t>(again.EventCount) != count)
        return count > 0 ? label(count - 1) : std::string("EventList");
    for (int i = 1; i <= kPlcParams; ++i)
        if (again.ParamValues[i] != rec.ParamValues[i] || again.ParamNotes[i] != rec.ParamNotes[i])
            return "P" + std::to_string(i);
    for (size_t i = 0; i < count; ++i)
        if (!SameProps(again.EventProps[i], At(rec.EventProps, i))) return label(i);
    if (fault != PlcCfgFault::None) return "Params";
    return {};
}

bool PlcTextKept(const std::string& name, const std::string& text) {
    TRPlc rec;
    rec.EventNames = {name};
    if (name != kPlcLastEventName) rec.EventNames.push_back(kPlcLastEventName);
    rec.EventCount = static_cast<int32_t>(rec.EventNames.size());
    rec.EventBodies.assign(rec.EventNames.size(), std::string());
    rec.EventBodies[0] = text;
    rec.EventProps.assign(rec.EventNames.size(), TPlcEventProps{});
    return PlcCfgNotKept(rec).empty();
}

bool PlcParamKept(const std::string& value, const std::string& note) {
    TRPlc rec;
    rec.EventNames = {kPlcLastEventName};
    rec.EventCount = 1;
    rec.EventBodies.assign(1, std::string());
    rec.EventProps.assign(1, TPlcEventProps{});
    rec.ParamValues[1] = value;
    rec.ParamNotes[1] = note;
    return PlcCfgNotKept(rec).empty();
}

int PlcNumberDamage(const std::string& value) {
    const std::string t = UpperCaseStr(Trim(value));
    size_t i = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
    const std::string_view body = std::string_view(t).substr(i);
    if (body == "NAN" || body == "INF" || body == "INFINITY") return 515;
    const auto digits = [&] {
        const size_t from = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i - from;
    };
    size_t mantissa = digits();
    if (i < t.size() && t[i] == '.') ++i, mantissa += digits();
    if (mantissa == 0) return 0;
    if (i < t.size() && t[i] == 'E') {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (digits() == 0) return 0;
    }
    if (i != t.size()) return 0;
    // Every value the PLC computes with is held as a double somewhere on its
    // way (a unit's command, a time, a position): beyond that range, or a
    // fraction too small for it, the number is no value of the program's.
    // Read as the text stands (its sign included): the operator reader would
    // take "+12.5" for a sum with nothing before it, which says nothing of
    // its range.
    const size_t from = !t.empty() && t[0] == '+' ? 1 : 0;
    long double v = 0;
    const auto [end, ec] = std::from_chars(t.data() + from, t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return 516;
    const long double magnitude = std::fabs(v);
    if (magnitude > DBL_MAX || (magnitude != 0 && magnitude < DBL_MIN)) return 516;
    if (magnitude == 0 && t.find_first_of("123456789") < t.find('E')) return 516;
    return 0;
}

PlcCfgFault ParsePlcCfg(const std::vector<std::string>& lines, TRPlc& rec, int& failedEvent,
                        PlcValueDamage* damage) {
    if (damage) *damage = {};
    failedEvent = 0;
    rec.EventNames.clear();
    rec.EventBodies.clear();
    rec.EventCount = 0;
    rec.SelectedEvent = -1;
    if (lines.empty()) return PlcCfgFault::NoHeader;
    if (lines[0] != kPlcCfgHeader) {
        // Another version's file is no damage; a file that starts with
        // anything else is no PLC file any more.
        const std::string head = UpperCaseStr(lines[0]);
        const std::string any = UpperCaseStr(kPlcCfgHeader).substr(0, std::string_view(kPlcCfgHeader).rfind(' '));
        return head.compare(0, any.size(), any) == 0 ? PlcCfgFault::NotCompatible : PlcCfgFault::NoHeader;
    }

    LineCursor in(lines);
    std::string line, value;
    in.Next(line);
    if (!in.SkipTo("EVENTLIST", &value)) return PlcCfgFault::NoEventList;
    const int32_t count = EventCountOf(value);
    if (count == 0) return PlcCfgFault::NoEventList;
    // Every event takes at least its name line, so a larger count cannot be
    // the file's and must not size the tables.
    if (static_cast<size_t>(count) > lines.size()) return PlcCfgFault::EventListCorrupted;
    rec.EventCount = count;
    rec.EventNames.assign(static_cast<size_t>(count), std::string());
    rec.EventBodies.assign(static_cast<size_t>(count), std::string());
    rec.EventProps.assign(static_cast<size_t>(count), TPlcEventProps{});

    PlcCfgFault fault = ReadNames(in, rec);
    if (fault == PlcCfgFault::None) fault = ReadBlocks(in, rec, failedEvent, damage);
    if (fault == PlcCfgFault::None) fault = ReadParams(in, rec, damage);
    if (fault == PlcCfgFault::None) fault = ReadProps(in, rec);
    return fault;
}

std::string PlcCfgText(const TRPlc& rec) {
    const std::string nl = "\r\n";
    const size_t count = static_cast<size_t>(std::max(rec.EventCount, 0));
    auto name = [&](size_t i) { return i < rec.EventNames.size() ? rec.EventNames[i] : std::string(); };
    std::string out = std::string(kPlcCfgHeader) + nl;
    out += "EventList=" + std::to_string(count) + nl;
    for (size_t i = 0; i < count; ++i) out += " " + name(i) + nl;
    out += "EndEventList" + nl;
    for (size_t i = 0; i < count; ++i) {
        out += name(i) + nl;
        if (i < rec.EventBodies.size()) out += RunnableText(rec.EventBodies[i]);
        out += nl + "End" + name(i) + nl;
    }
    out += "Params" + nl;
    for (int i = 1; i <= kPlcParams; ++i)
        out += " P" + std::to_string(i) + "=" + rec.ParamValues[i] + ";" + rec.ParamNotes[i] + nl;
    out += "EndParams" + nl;
    out += "EventProperties" + nl;
    auto flag = [](uint8_t b) { return std::string(b ? "TRUE" : "FALSE"); };
    for (size_t i = 0; i < count; ++i) {
        const TPlcEventProps p = i < rec.EventProps.size() ? rec.EventProps[i] : TPlcEventProps{};
        out += " " + flag(p.Retry) + "," + flag(p.Ignore) + "," + flag(p.Quit) + "," + flag(p.CtrlRepeat) + "," +
               flag(p.AlwaysRun) + nl;
    }
    out += "EndEventProperties" + nl;
    return out;
}

}  // namespace tolvex
