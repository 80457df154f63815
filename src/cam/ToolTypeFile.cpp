#include "cam/ToolTypeFile.h"

#include <cmath>
#include <optional>
#include <unordered_map>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/StoredFile.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "cam/ToolTypes.h"
#include "cam/files/SectionLines.h"
#include "platform/FileOps.h"

namespace tolvex {
namespace {

constexpr const char* kGeoKeys[ToolGeoInputs] = {"DLow", "Radius", "Angle", "Height", "DHi", "EdgeLen", "EdgeCount"};
constexpr const char* kGeoValKeys[ToolGeoInputs] = {"Dlow", "Radius", "Angle", "Height", "DHi", "Edgelen", "EdgeCount"};
constexpr const char* kTechKeys[ToolTechInputs] = {"MaxSpPwr", "MaxSpRev", "N", "Vc", "Fz", "Fn", "Vf", "Ap", "Ae"};
constexpr const char* kClassWords[6] = {"Point", "Open", "Cont", "PockRough", "PockFin", "Surf"};
constexpr const char* kMethodWords[4] = {"Vert", "Tang", "Ramp", "Heli"};

// Walks the file's lines as ReadToolTypeLine reads them: a line without "="
// keeps the value of the line before.
class TypeLineReader {
public:
    explicit TypeLineReader(const std::vector<std::string>& lines) : lines_(lines) {}
    bool More() const { return next_ < lines_.size(); }
    void Next() {
        const std::string& line = lines_[next_++];
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            key_ = UpperCaseStr(Trim(line));
            return;
        }
        key_ = UpperCaseStr(Trim(line.substr(0, eq)));
        value_ = Trim(line.substr(eq + 1));
    }
    const std::string& Key() const { return key_; }
    const std::string& Value() const { return value_; }
    // The line read last, 1-based, and its text.
    size_t Line() const { return next_; }
    const std::string& Text() const { return lines_[next_ - 1]; }
    // Any line's text, 1-based.
    const std::string& TextAt(size_t line) const { return lines_[line - 1]; }

private:
    const std::vector<std::string>& lines_;
    size_t next_ = 0;
    std::string key_;
    std::string value_;
};

void TakePreset(const std::string& value, long double& field) { TakeReal(value, 1, field); }

// What a value of a type block must be to be one the writer writes: a flag
// TRUE or FALSE in any case, a preset a number (a negative one is the
// writer's "no preset"). Anything else is damage, told with its line.
std::optional<ValueFault> FlagFault(const std::string& value) {
    const std::string upper = UpperCaseStr(value);
    if (upper == "TRUE" || upper == "FALSE") return std::nullopt;
    return ValueFault::NotBoolean;
}

std::optional<ValueFault> PresetFault(const std::string& value) {
    long double v = 0;
    if (ParseNumber(value, v, 0, false) != 1) return ValueFault::NoNumber;
    if (!std::isfinite(v)) return ValueFault::OutOfRange;
    return std::nullopt;
}

// The damaged values of one read, with the line each stands on.
struct TypeValueFaults {
    std::vector<TDamagedValue>* values = nullptr;
    void Note(const TypeLineReader& in, const std::string& key, std::optional<ValueFault> fault,
              const std::string& used) const {
        if (!values || !fault) return;
        values->push_back(
            {.line = in.Line(), .text = in.Text(), .key = key, .why = DamagedValueWhy(*fault), .used = used});
    }
    // A key the writer writes once, found again (`first` its first line):
    // refused, the first line's value in force.
    void Twice(const TypeLineReader& in, const std::string& key, size_t first, const std::string& used) const {
        if (values) values->push_back(KeyWrittenTwice(in.Line(), in.Text(), key, used, first, in.TextAt(first)));
    }
};

// The keys of one type block already read: each key's first line and the
// value it gave, as the writer writes it.
struct BlockKeys {
    KeyFirstLines lines;
    std::unordered_map<std::string, std::string> used;
};

// A count or a block's index: a non-negative number truncated; false when
// it does not read or lies beyond any catalogue.
bool TakeTypeNumber(const std::string& value, int64_t& number) {
    long double v = 0;
    if (!TakeReal(value, 1, v)) return false;
    number = v < MaxToolTypes ? TruncFloat(v) : MaxToolTypes;
    return true;
}

// One line of a type block; false when the key is none of the block's. A
// key of the block found again changes nothing.
bool TypeBlockLine(const TypeLineReader& in, TToolType& t, const TypeValueFaults& faults, BlockKeys& keys) {
    const std::string& key = in.Key();
    const std::string& value = in.Value();
    // False when the key was read before in this block (told, not taken).
    auto firstTime = [&](const std::string& name) {
        if (const size_t first = keys.lines.Seen(key, in.Line()); first != 0) {
            faults.Twice(in, name, first, keys.used[key]);
            return false;
        }
        return true;
    };
    if (key == "TYPENAME") {
        if (firstTime("TypeName")) t.TypeName = keys.used[key] = value;
        return true;
    }
    auto flag = [&](const std::string& name, uint8_t& field) {
        if (!firstTime(name)) return;
        field = TrueFlag(value);
        keys.used[key] = field ? "TRUE" : "FALSE";
        faults.Note(in, name, FlagFault(value), keys.used[key]);
    };
    auto preset = [&](const std::string& name, long double& field) {
        if (!firstTime(name)) return;
        TakePreset(value, field);
        keys.used[key] = FloatToTrimStr(field);
        faults.Note(in, name, PresetFault(value), keys.used[key]);
    };
    for (int i = 0; i < ToolGeoInputs; ++i) {
        const std::string ena = std::string("GeoEna") + kGeoKeys[i], val = std::string("GeoVal") + kGeoValKeys[i];
        if (key == UpperCaseStr(ena)) flag(ena, t.GeoEna[i]);
        else if (key == UpperCaseStr(val)) preset(val, t.GeoVal[i]);
        else continue;
        return true;
    }
    for (int i = 0; i < ToolTechInputs; ++i) {
        const std::string ena = std::string("TechEna") + kTechKeys[i], val = std::string("TechVal") + kTechKeys[i];
        if (key == UpperCaseStr(ena)) flag(ena, t.TechEna[i]);
        else if (key == UpperCaseStr(val)) preset(val, t.TechVal[i]);
        else continue;
        return true;
    }
    for (int c = 0; c < 6; ++c) {
        for (int m = 0; m < 4; ++m) {
            const std::string name = std::string("PlunEna") + kClassWords[c] + kMethodWords[m];
            if (key != UpperCaseStr(name)) continue;
            flag(name, PlungeAllowed(t, m, c));
            return true;
        }
    }
    return false;
}

// ParseToolTypeBlock: the block's lines up to "[EndMTType]"; a block whose
// index the catalogue has no entry for, or a type's second block
// (`readPast`, told by the caller), is read past and refused.
void ParseToolTypeBlock(TypeLineReader& in, int64_t index, const TypeValueFaults& faults, bool readPast = false) {
    TToolType scratch;
    const bool known = !readPast && index <= MillTypesCount && static_cast<size_t>(index) < ToolTypes.size();
    if (!known && !readPast)
        Log.AddSysLog("Err:Tool type " + std::to_string(index) + " beyond the catalogue (0.." +
                      std::to_string(static_cast<int64_t>(ToolTypes.size()) - 1) + "), ignored");
    TToolType& t = known ? ToolTypes[static_cast<size_t>(index)] : scratch;
    BlockKeys keys;
    while (in.More() && in.Key() != "[ENDMTTYPE]") {
        in.Next();
        if (in.Key() == "[ENDMTTYPE]") break;
        // A block the catalogue has no room for is refused whole (logged).
        TypeBlockLine(in, t, known ? faults : TypeValueFaults{}, keys);
    }
}

void TakeTypesCount(const std::string& value) {
    int64_t count = 0;
    if (!TakeTypeNumber(value, count)) return;
    if (count >= MaxToolTypes) {
        Log.AddSysLog("Err:Tool types count " + value + " over " + std::to_string(MaxToolTypes - 1) + ", ignored");
        return;
    }
    MillTypesCount = static_cast<int32_t>(count);
}

void Flag(std::string& out, const std::string& key, uint8_t on) {
    AddSectionLine(out, "  " + key + "=" + (on ? "TRUE" : "FALSE"));
}

void Value(std::string& out, const std::string& key, long double v) {
    AddSectionLine(out, "  " + key + "=" + FloatToTrimStr(v));
}

}  // namespace

std::string ReadToolTypeLines(const std::vector<std::string>& lines, std::vector<TDamagedValue>* values) {
    const TypeValueFaults faults{values};
    TypeLineReader in(lines);
    if (!in.More()) return Msg(508);
    // The first line is the file's title, whatever it says.
    in.Next();
    bool ended = false;
    // The count's line and each block's, by its index: found again, the
    // first stays (a second block of a type is read past, as one beyond the
    // catalogue is).
    KeyFirstLines firsts;
    std::string count;
    while (in.More()) {
        in.Next();
        const std::string& key = in.Key();
        if (key == "[ENDTOOLTYPEDEF]") {
            ended = true;
            break;
        }
        if (key == "MILLTYPESCOUNT") {
            if (const size_t first = firsts.Seen(key, in.Line()); first != 0) {
                faults.Twice(in, "MillTypesCount", first, count);
                continue;
            }
            TakeTypesCount(in.Value());
            count = std::to_string(MillTypesCount);
        } else if (key == "[MILLTYPESDEF]") {
            ToolTypes.resize(static_cast<size_t>(MillTypesCount) + 1);
        } else if (key == "[MTTYPE]") {
            int64_t index = 0;
            if (!TakeTypeNumber(in.Value(), index)) continue;
            const size_t first = firsts.Seen(key + "=" + std::to_string(index), in.Line());
            if (first != 0) faults.Twice(in, "[MTType]", first, std::to_string(index));
            ParseToolTypeBlock(in, index, faults, first != 0);
        }
    }
    // The catalogue holds entries 0..MillTypesCount: a count that no
    // "[MillTypesDef]" made room for is brought back to what is there.
    if (static_cast<size_t>(MillTypesCount) >= ToolTypes.size())
        MillTypesCount = static_cast<int32_t>(ToolTypes.size()) - 1;
    return ended ? std::string() : Msg(525) + " " + std::to_string(lines.size());
}

void FileToToolType(const std::string& fileName) {
    const std::string path = ExistingPathNoCase(fileName);
    if (!FileExists(path)) {
        Log.AddSysLog("Err:FAILED, load tool types, file not found (" + fileName + ")");
        return;
    }
    Log.AddSysLog("Sys:Load tool types (" + path + ")");
    std::vector<std::string> lines;
    std::vector<TDamagedValue> values;
    std::string cause;
    if (int error = ReadSectionFile(path, lines); error != 0) {
        Log.AddSysLog("Err:FAILED, load tool types (" + path + ") ErCode:" + SystemErrorText(error));
        cause = SystemErrorMsg(error);
    } else {
        cause = ReadToolTypeLines(lines, &values);
    }
    if (cause.empty() && values.empty()) {
        ForgetDamagedRead(path);
        return;
    }
    if (cause.empty()) {
        // The catalogue is whole: every other value is in force, and the
        // operator learns which of the shop's values were not taken.
        LogDamagedValues(path, values, 0);
        ReportDamagedFile({.path = path,
                           .cause = DamagedValuesCause(values),
                           .keep = KeepBy::Copy,
                           .goesOn = DamagedValuesGoOn(values)});
        return;
    }
    // Half a catalogue would pair a layer's type number with another type:
    // the built-in types stand in whole, and the file stays for the operator.
    SetBuiltInToolTypes();
    ReportDamagedFile({.path = path, .cause = cause, .keep = KeepBy::Copy, .goesOn = Msg(438)});
}

std::string ToolTypeFileText() {
    std::string out;
    AddSectionLine(out, "[Yarvil tool type definition file]");
    AddSectionLine(out, "MillTypesCount=" + std::to_string(MillTypesCount));
    AddSectionLine(out, "[MillTypesDef]");
    for (int32_t i = 0; i <= MillTypesCount && static_cast<size_t>(i) < ToolTypes.size(); ++i) {
        TToolType& t = ToolTypes[static_cast<size_t>(i)];
        AddSectionLine(out, "[MTType]=" + std::to_string(i));
        AddSectionLine(out, "  TypeName=" + OneLineText(t.TypeName));
        AddSectionLine(out, "  JobID=" + std::to_string(t.JobID));
        for (int k = 0; k < ToolGeoInputs; ++k) Flag(out, std::string("GeoEna") + kGeoKeys[k], t.GeoEna[k]);
        for (int k = 0; k < ToolGeoInputs; ++k) Value(out, std::string("GeoVal") + kGeoValKeys[k], t.GeoVal[k]);
        for (int k = 0; k < ToolTechInputs; ++k) Flag(out, std::string("TechEna") + kTechKeys[k], t.TechEna[k]);
        for (int k = 0; k < ToolTechInputs; ++k) {
            // The maximum speed's preset stands apart in the files the program
            // has always written; readers trim it.
            if (k == 1) AddSectionLine(out, "  TechValMaxSpRev=   " + FloatToTrimStr(t.TechVal[k]));
            else Value(out, std::string("TechVal") + kTechKeys[k], t.TechVal[k]);
        }
        for (int c = 0; c < 6; ++c)
            for (int m = 0; m < 4; ++m)
                Flag(out, std::string("PlunEna") + kClassWords[c] + kMethodWords[m], PlungeAllowed(t, m, c));
        AddSectionLine(out, "[EndMTType]");
    }
    AddSectionLine(out, "[EndMillTypesDef]");
    AddSectionLine(out, "[EndToolTypeDef]");
    return out;
}

int ToolTypeToFile(const std::string& fileName) { return ReplaceFileContent(fileName, ToolTypeFileText(), false); }

}  // namespace tolvex
