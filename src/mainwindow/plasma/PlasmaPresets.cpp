#include "mainwindow/plasma/PlasmaPresets.h"

#include <cstdio>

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

bool ApplyPresetLine(const PresetLine& line) {
    // Keys start "PR<slot>": the slot's digits decide, the field follows.
    if (line.key.size() < 3 || line.key.compare(0, 2, "PR") != 0) return false;
    for (int i = 0; i < PlasmaPresetCount; ++i) {
        PlasmaPreset& p = Glob.PlasmaPresets[static_cast<size_t>(i)];
        const std::string pr = "PR" + std::to_string(i);
        for (int f = 0; f < 7; ++f) {
            if (line.key != pr + UpperCaseStr(kFields[f])) continue;
            if (f == 0) {
                p.Name = line.raw.substr(0, 255);
            } else if (f == 6) {
                p.UseTHC = line.number == "TRUE";
            } else {
                long double v = 0;
                if (ParseNumber(line.number, v, 1, false)) *NumberField(p, f) = v;
            }
            return true;
        }
    }
    return false;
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
    if (const int error = ReadTextLines(path, lines, &endsInsideLine); error != 0) {
        Log.AddSysLog("Err:Load plasma presets FAILED ErCode:" + SystemErrorText(error), 5168);
        PresetsDamaged(path, SystemErrorText(error), false);
        return;
    }
    // The writer ends every line: a last line without its end was cut, and
    // its value may be cut short ("Feed=3" of "Feed=35"), so it is not taken.
    const size_t whole = endsInsideLine ? lines.size() - 1 : lines.size();
    PresetLine line;
    int known = 0;
    for (size_t i = 0; i < whole; ++i) {
        if (!IsTextLine(lines[i])) {
            PresetsDamaged(path, Msg(484) + " " + std::to_string(i + 1) + ")", known > 0);
            return;
        }
        ReadPresetLine(lines[i], line);
        known += ApplyPresetLine(line) ? 1 : 0;
    }
    if (endsInsideLine) {
        PresetsDamaged(path, Msg(509) + " " + std::to_string(lines.size()), known > 0);
        return;
    }
    if (known == 0) {
        PresetsDamaged(path, lines.empty() ? Msg(508) : Msg(512), false);
        return;
    }
    ForgetDamagedRead(path);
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
