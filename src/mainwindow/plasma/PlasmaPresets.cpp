#include "mainwindow/plasma/PlasmaPresets.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/StoredFile.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "platform/FileOps.h"

namespace tolvex {

namespace {

PlasmaPreset BufferDefaults() {
    PlasmaPreset p;
    p.CutHeight = 3.0L;
    p.UseTHC = true;
    return p;
}

}  // namespace

PlasmaPreset PresetBuffer = BufferDefaults();

namespace {

constexpr const char* kHeader = "Yarvil plasma presets file";
constexpr const char* kFields[7] = {"Name", "Feed", "TorchOnHeight", "TorchOnDwell", "CutHeight", "CutVolts", "UseTHC"};

long double* NumberField(PlasmaPreset& p, int field) {
    switch (field) {
        case 1: return &p.Feed;
        case 2: return &p.TorchOnHeight;
        case 3: return &p.TorchOnDwell;
        case 4: return &p.CutHeight;
        case 5: return &p.CutVolts;
        default: return nullptr;
    }
}

// Tabs, form feeds and the DOS end-of-file mark aside, control bytes are no
// text: a run of NULs is what a power cut leaves where the file's blocks were
// never written.
bool IsTextLine(const std::string& line) {
    for (unsigned char c : line)
        if (c < 0x20 && c != '\t' && c != '\f' && c != '\v' && c != 0x1a) return false;
    return true;
}

// The table is written back at every end of the program: the damaged file is
// kept aside and its last good copy held, so neither is lost to what was read.
void PresetsDamaged(const std::string& path, const std::string& cause, bool partly) {
    ReportDamagedFile({.path = path,
                       .backup = PlasmaPresetsBackupPath(),
                       .cause = cause,
                       .keep = KeepBy::Copy,
                       .goesOn = Msg(partly ? 436 : 435),
                       .logCode = 5168,
                       .head = Msg(383) + ": " + path});
}

std::string TrimLeftBlanks(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

}  // namespace

std::string PlasmaPresetsPath() { return Glob.ProgDir + "Int/PlasmaPresets.ypp"; }
std::string PlasmaPresetsBackupPath() { return PlasmaPresetsPath() + ".bak"; }

std::string PresetNumber(long double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.15Lg", value);
    return text;
}

void InitPresets() {
    Log.AddSysLog("Sys:Init Plasma presets");
    Glob.PlasmaPresets.fill(PlasmaPreset{});
}

std::string FormatPresets() {
    std::string out = std::string(kHeader) + "\r\n";
    for (int i = 0; i < PlasmaPresetCount; ++i) {
        const PlasmaPreset& p = Glob.PlasmaPresets[static_cast<size_t>(i)];
        const std::string pr = "Pr" + std::to_string(i);
        out += pr + "Name=" + p.Name + "\r\n";
        out += pr + "Feed=" + PresetNumber(p.Feed) + "\r\n";
        out += pr + "TorchOnHeight=" + PresetNumber(p.TorchOnHeight) + "\r\n";
        out += pr + "TorchOnDwell=" + PresetNumber(p.TorchOnDwell) + "\r\n";
        out += pr + "CutHeight=" + PresetNumber(p.CutHeight) + "\r\n";
        out += pr + "CutVolts=" + PresetNumber(p.CutVolts) + "\r\n";
        out += pr + "UseTHC=" + (p.UseTHC ? "TRUE" : "FALSE") + "\r\n";
    }
    return out;
}

void PresetsToFile() {
    const std::string path = PlasmaPresetsPath();
    int error = BackupBeforeSave(path, PlasmaPresetsBackupPath());
    if (error == 0) error = ReplaceFileContent(path, FormatPresets(), false);
    if (error != 0) {
        Log.AddSysLog("Err:Presets write FAILED ErCode:" + SystemErrorText(error), 5167);
        ShowMsg(Msg(382), MkError, MbOk);
        return;
    }
    ForgetDamagedRead(path);
}

void ReadPresetLine(const std::string& line, PresetLine& out) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
        out.key = line;
        return;
    }
    out.key = UpperCaseStr(TrimLeftBlanks(line.substr(0, eq)));
    out.raw = line.substr(eq + 1);
    const std::string upper = UpperCaseStr(out.raw);
    out.number = upper.substr(0, upper.find(' '));
}

namespace {

// A value the writer never writes: a number that does not read, one beyond
// every field, or a negative one (a pierce time of -1 aside, which is the
// writer's "not set"); a flag neither TRUE nor FALSE.
std::optional<ValueFault> PresetValueFault(int field, const std::string& number) {
    if (field == 0) return std::nullopt;
    if (field == 6) {
        if (number != "TRUE" && number != "FALSE") return ValueFault::NotBoolean;
        return std::nullopt;
    }
    long double v = 0;
    if (ParseNumber(number, v, 0, false) != 1) return ValueFault::NoNumber;
    if (!(std::fabs(v) <= DBL_MAX)) return ValueFault::OutOfRange;
    if (v < 0 && !(field == 3 && v == -1)) return ValueFault::OutOfRange;
    return std::nullopt;
}

// The slot and field of a key as slot * 7 + field, or -1.
int PresetKeyIndex(const std::string& key) {
    // Keys start "PR<slot>": the slot's digits decide, the field follows.
    if (key.size() < 3 || key.compare(0, 2, "PR") != 0) return -1;
    for (int i = 0; i < PlasmaPresetCount; ++i) {
        const std::string pr = "PR" + std::to_string(i);
        if (key.compare(0, pr.size(), pr) != 0) continue;
        for (int f = 0; f < 7; ++f)
            if (key == pr + UpperCaseStr(kFields[f])) return i * 7 + f;
    }
    return -1;
}

// A field's value as the file writes it.
std::string PresetValueText(PlasmaPreset& p, int field) {
    if (field == 0) return p.Name;
    if (field == 6) return p.UseTHC ? "TRUE" : "FALSE";
    return PresetNumber(*NumberField(p, field));
}

std::string PresetKeyName(int index) { return "Pr" + std::to_string(index / 7) + kFields[index % 7]; }

// Applies one line to the table: -1 when its key matches no field, else the
// key's index. A damaged value leaves its field as it was.
int ApplyLine(const PresetLine& line, std::optional<ValueFault>& fault) {
    fault.reset();
    const int index = PresetKeyIndex(line.key);
    if (index < 0) return -1;
    PlasmaPreset& p = Glob.PlasmaPresets[static_cast<size_t>(index / 7)];
    const int f = index % 7;
    if (f == 0) {
        p.Name = line.raw.substr(0, 255);
    } else if ((fault = PresetValueFault(f, line.number))) {
        return index;
    } else if (f == 6) {
        p.UseTHC = line.number == "TRUE";
    } else {
        long double v = 0;
        if (ParseNumber(line.number, v, 1, false)) *NumberField(p, f) = v;
    }
    return index;
}

}  // namespace

bool ApplyPresetLine(const PresetLine& line) {
    std::optional<ValueFault> fault;
    return ApplyLine(line, fault) >= 0;
}

void FileToPresets() {
    Log.AddSysLog("Sys:Load Plasma presets");
    const std::string path = PlasmaPresetsPath();
    if (!FileExists(path)) {
        Log.AddSysLog("Err:Load Plasma presets FAILED (file: " + path + "not found)", 5117);
        return;
    }
    std::vector<std::string> lines;
    bool endsInsideLine = false;
    if (const int error = ReadTextLines(path, lines, &endsInsideLine, kStoredFileMaxBytes); error != 0) {
        Log.AddSysLog("Err:Load plasma presets FAILED ErCode:" + SystemErrorText(error), 5168);
        PresetsDamaged(path, SystemErrorMsg(error), false);
        return;
    }
    // The writer ends every line: a last line without its end was cut, and
    // its value may be cut short ("Feed=3" of "Feed=35"), so it is not taken.
    const size_t whole = endsInsideLine ? lines.size() - 1 : lines.size();
    PresetLine line;
    int known = 0;
    std::vector<size_t> firstAt(PlasmaPresetCount * 7, 0);  // each key's first line, 1-based
    std::vector<TDamagedValue> values;
    for (size_t i = 0; i < whole; ++i) {
        if (!IsTextLine(lines[i])) {
            PresetsDamaged(path, Msg(484) + " " + std::to_string(i + 1) + ")", known > 0);
            return;
        }
        ReadPresetLine(lines[i], line);
        if (const int at = PresetKeyIndex(line.key); at >= 0 && firstAt[static_cast<size_t>(at)] != 0) {
            ++known;
            const size_t first = firstAt[static_cast<size_t>(at)];
            values.push_back(KeyWrittenTwice(i + 1, lines[i], PresetKeyName(at), {}, first, lines[first - 1]));
            continue;
        }
        std::optional<ValueFault> fault;
        const int index = ApplyLine(line, fault);
        if (index < 0) continue;
        ++known;
        firstAt[static_cast<size_t>(index)] = i + 1;
        if (fault)
            values.push_back(
                {.line = i + 1, .text = lines[i], .key = PresetKeyName(index), .why = DamagedValueWhy(*fault)});
    }
    if (endsInsideLine) {
        PresetsDamaged(path, Msg(509) + " " + std::to_string(lines.size()), known > 0);
        return;
    }
    if (known == 0) {
        PresetsDamaged(path, lines.empty() ? Msg(508) : Msg(512), false);
        return;
    }
    // The writer writes every slot's seven lines, the last slot's last: a
    // file that lacks any was cut at a line's end (or lost lines), and what
    // it lacks keeps its default.
    std::vector<std::string> missing;
    std::vector<TDamagedValue> defaults;
    for (TDamagedValue& v : values) {
        const int index = PresetKeyIndex(UpperCaseStr(v.key));
        v.used = PresetValueText(Glob.PlasmaPresets[static_cast<size_t>(index / 7)], index % 7);
        defaults.push_back(v);
    }
    for (size_t k = 0; k < firstAt.size(); ++k) {
        if (firstAt[k] != 0) continue;
        missing.push_back(PresetKeyName(static_cast<int>(k)));
        defaults.push_back({.key = missing.back(), .used = PresetValueText(Glob.PlasmaPresets[k / 7], k % 7)});
    }
    if (defaults.empty()) {
        ForgetDamagedRead(path);
        return;
    }
    ReadPresetLine(lines.back(), line);
    const bool endsAsWritten = PresetKeyIndex(line.key) == PlasmaPresetCount * 7 - 1;
    LogDamagedValues(path, values, 5168);
    ReportDamagedFile({.path = path,
                       .backup = PlasmaPresetsBackupPath(),
                       .cause = !endsAsWritten     ? CutAtLineEndCause(lines.size(), missing)
                                : !missing.empty() ? MissingLinesCause(missing)
                                                   : DamagedValuesCause(values),
                       .keep = KeepBy::Copy,
                       .goesOn = DamagedValuesGoOn(defaults),
                       .logCode = 5168,
                       .head = Msg(383) + ": " + path});
}

void ClearPresetBuffer() { PresetBuffer = BufferDefaults(); }

bool AddPreset() {
    const std::string name = PresetBuffer.Name;
    if (name.empty()) {
        Log.AddSysLog("Err:Name is not set", 6206);
        ShowMsg(Msg(386), MkError, MbOk);
        ClearPresetBuffer();
        return false;
    }
    for (const PlasmaPreset& p : Glob.PlasmaPresets) {
        if (p.Name != name) continue;
        Log.AddSysLog("Err:Name already exist (" + name + ")", 6205);
        ShowMsg(Msg(385) + ":" + name, MkError, MbOk);
        ClearPresetBuffer();
        return false;
    }
    for (PlasmaPreset& p : Glob.PlasmaPresets) {
        if (!p.Name.empty()) continue;
        p = PresetBuffer;
        // Stored as the file keeps it (a feed typed in mm/min is a sixtieth
        // of it), so that the next start reads back the very value.
        for (long double* v : {&p.Feed, &p.TorchOnHeight, &p.TorchOnDwell, &p.CutHeight, &p.CutVolts})
            if (long double filed = 0; ParseNumber(PresetNumber(*v), filed, 0, false) == 1) *v = filed;
        return true;
    }
    // A full table used to drop the preset without a word.
    Log.AddSysLog("Err:Presets table full (" + name + ")");
    ShowMsg(Msg(490), MkError, MbOk);
    return false;
}

void RemovePreset() {
    auto& t = Glob.PlasmaPresets;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].Name.empty() || t[i].Name != PresetBuffer.Name) continue;
        for (size_t j = i; j + 1 < t.size(); ++j) t[j] = t[j + 1];
        t.back() = PlasmaPreset{};
        return;
    }
}

std::vector<std::string> PresetNames() {
    std::vector<std::string> names;
    for (const PlasmaPreset& p : Glob.PlasmaPresets) {
        if (p.Name.empty()) break;
        names.push_back(p.Name);
    }
    return names;
}

}  // namespace tolvex
