#include "job/program/GcodeCfg.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Log.h"
#include "base/StoredFile.h"
#include "dialogs/MessageBox.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "config/ValueForms.h"
#include "job/program/NcLines.h"
#include "base/MsgTable.h"
#include "platform/FileOps.h"

namespace tolvex {

RGcodeCfg GcodeCfg;

namespace {

constexpr const char* kFileName = "Gcode.gcfg";

std::string FilePath() { return Glob.ProgDir + kFileName; }

// One line of the file split into key and value: the key is everything
// before the first "=", the value starts two characters after it (behind the
// opening apostrophe) and ends before the next apostrophe. A line without "="
// is all key and keeps the value of the line before.
// The line is taken whole: a word of 255 characters, with its key, quotes and
// comment, is longer than 255 bytes, and cut there it would lose its closing
// apostrophe and come back empty.
void ReadGcfgLine(std::string_view line, std::string& key, std::string& value) {
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
        key.assign(line);
        return;
    }
    key.assign(line.substr(0, eq));
    value.clear();
    // The character after "=" is passed over whole, whatever it is: half of
    // a UTF-8 sequence would make the value, and the file written from it,
    // invalid text.
    size_t from = eq + 2;
    while (from < line.size() && (static_cast<unsigned char>(line[from]) & 0xC0) == 0x80) ++from;
    if (from > line.size()) return;
    const size_t close = line.find('\'', from);
    if (close != std::string_view::npos) value.assign(line.substr(from, close - from));
}

void TakeEntry(const std::string& key, const std::string& value, RGcodeCfg& cfg) {
    // The words hold what the settings page takes: 255 characters.
    if (key == "NasobitelSouradnic") TakeGcfgMultiplier(value, cfg.NasobitelSouradnic);
    else if (key == "NasobitelRychlosti") TakeGcfgMultiplier(value, cfg.NasobitelRychlosti);
    else if (key == "NasobitelOtacek") TakeGcfgMultiplier(value, cfg.NasobitelOtacek);
    else if (key == "NasobitelProdlev") TakeGcfgMultiplier(value, cfg.NasobitelProdlev);
    else if (key == "Extenze") cfg.Extenze = CutShort(value);
    else if (key == "LaserOn") cfg.LaserOn = CutShort(value);
    else if (key == "LaserOff") cfg.LaserOff = CutShort(value);
    else if (key == "OfukOn") cfg.OfukOn = CutShort(value);
    else if (key == "OfukOff") cfg.OfukOff = CutShort(value);
    else if (key == "KontrolaPoVymene") cfg.KontrolaPoVymene = UpperCaseStr(value) == "TRUE";
}

bool IsMultiplierKey(const std::string& key) {
    return key == "NasobitelSouradnic" || key == "NasobitelRychlosti" || key == "NasobitelOtacek" ||
           key == "NasobitelProdlev";
}

// The value in force of a multiplier key.
long double MultiplierOf(const RGcodeCfg& cfg, const std::string& key) {
    if (key == "NasobitelSouradnic") return cfg.NasobitelSouradnic;
    if (key == "NasobitelRychlosti") return cfg.NasobitelRychlosti;
    if (key == "NasobitelOtacek") return cfg.NasobitelOtacek;
    return cfg.NasobitelProdlev;
}

// What was told last of the file's multipliers of 0. The readers read the
// file at every load and every generated program: the operator is told once
// while the file says the same, each further read logs it.
std::string toldZeroMultipliers;

// The multipliers whose last line in the file the program refuses (0, or
// moves below a step) keep the value in force (the default, or what a line
// before gave).
struct RefusedMultiplier {
    std::string key;
    std::string text;  // as the file gives it
};
void TellZeroMultipliers(const std::string& path, const std::vector<RefusedMultiplier>& refused,
                         const RGcodeCfg& cfg) {
    std::string zero, belowStep;
    for (const RefusedMultiplier& r : refused) {
        const std::string value = r.key + "='" + GcfgNumberText(MultiplierOf(cfg, r.key)) + "'";
        Log.AddSysLog("Err:Gcode.gcfg " + r.key + "='" + (IsZeroGcfgMultiplier(r.text) ? "0" : r.text) +
                      "' refused, " + value + " in force");
        if (IsZeroGcfgMultiplier(r.text))
            zero += (zero.empty() ? "" : ", ") + value;
        else
            belowStep = path + ": " + RefusedMultiplierText(value);
    }
    std::string text = zero.empty() ? "" : path + ": " + Msg(441) + " " + zero;
    if (!belowStep.empty()) text += (text.empty() ? "" : "\r\n") + belowStep;
    if (!text.empty() && text != toldZeroMultipliers) ShowMsg(text, MkError, MbOk);
    toldZeroMultipliers = text;
}

constexpr const char* kKeys[] = {"NasobitelSouradnic", "NasobitelRychlosti", "NasobitelOtacek", "NasobitelProdlev",
                                  "Extenze", "LaserOn", "LaserOff", "OfukOn", "OfukOff", "KontrolaPoVymene"};

bool IsGcfgKey(const std::string& key) {
    for (const char* k : kKeys)
        if (key == k) return true;
    return false;
}

// A key's value in force as the file holds it.
std::string ValueText(const RGcodeCfg& cfg, const std::string& key) {
    if (IsMultiplierKey(key)) return GcfgNumberText(MultiplierOf(cfg, key));
    if (key == "Extenze") return cfg.Extenze;
    if (key == "LaserOn") return cfg.LaserOn;
    if (key == "LaserOff") return cfg.LaserOff;
    if (key == "OfukOn") return cfg.OfukOn;
    if (key == "OfukOff") return cfg.OfukOff;
    return cfg.KontrolaPoVymene ? "TRUE" : "FALSE";
}

// A value the writer never writes: the file was damaged there. A multiplier
// of 0, or one that takes moves below a step, reads all the same: it is
// refused and told of its own (IsRefusedGcfgMultiplier).
std::optional<ValueFault> ValueFaultOf(const std::string& key, const std::string& value) {
    if (key == "KontrolaPoVymene") {
        const std::string flag = UpperCaseStr(value);
        if (flag != "TRUE" && flag != "FALSE") return ValueFault::NotBoolean;
        return std::nullopt;
    }
    if (!IsMultiplierKey(key)) return std::nullopt;
    long double v = 0;
    if (ParseNumber(value, v, 0, false) != 1) return ValueFault::NoNumber;
    if (!(std::fabs(v) <= DBL_MAX)) return ValueFault::OutOfRange;
    if (value.find_first_of("eE") != std::string::npos) return ValueFault::NotAllowed;
    if (v < 0) return ValueFault::OutOfRange;
    if (IsRefusedGcfgMultiplier(key, value)) return std::nullopt;
    long double taken = 0;
    if (!TakeGcfgMultiplier(value, taken)) return ValueFault::OutOfRange;
    return std::nullopt;
}

// The defaults as the file would hold them, for the operator to see what
// stands in for a damaged file.
std::string DefaultsText() {
    const RGcodeCfg d;
    return "Extenze='" + d.Extenze + "', LaserOn='" + d.LaserOn + "', LaserOff='" + d.LaserOff + "', OfukOn='" +
           d.OfukOn + "', OfukOff='" + d.OfukOff + "', Nasobitel...='1', KontrolaPoVymene='TRUE'";
}

// A damaged file leaves every setting at its default. The G-code reader reads
// the file again at every load: the operator is told once in the run, the
// later loads log it.
void Damaged(const std::string& path, const std::string& cause) {
    GcodeCfg = RGcodeCfg{};
    ReportDamagedFile({.path = path,
                       .backup = path + ".bak",
                       .cause = cause,
                       .keep = KeepBy::Copy,
                       .goesOn = Msg(435) + ": " + DefaultsText(),
                       .logCode = 5130,
                       .head = Msg(336) + ": " + path,
                       .told = ReadDamagedThisRun(path)});
}

void ReadFailed(int error) {
    Log.AddSysLog("Err:Gcode.gcfg read FAILED ErCode:" + SystemErrorText(error), 5130);
}

void WriteFailed(int error) {
    Log.AddSysLog("Err:Gcode.gcfg write FAILED ErCode:" + SystemErrorText(error), 5166);
    ShowMsg(Msg(377), MkError, MbOk);
}

const std::string kRule(76, '=');

std::vector<std::string> GcodeCfgFileLines(const RGcodeCfg& cfg) {
    auto entry = [](const char* key, const std::string& value, const char* comment) {
        return std::string(key) + "='" + value + "'" + comment;
    };
    return {
        "  Gcode.gcfg",
        "  Promena=hodnota               typy,moznosti,jednotky",
        kRule,
        entry("NasobitelSouradnic", GcfgNumberText(cfg.NasobitelSouradnic),
              "     realne cislo ruzne od 0 (1 znamena milimetry)"),
        entry("NasobitelRychlosti", GcfgNumberText(cfg.NasobitelRychlosti),
              "     realne cislo ruzne od 0 (1 znamena mm/s)"),
        entry("NasobitelOtacek", GcfgNumberText(cfg.NasobitelOtacek), "     realne cislo ruzne od 0 (1 znamena ot/min)"),
        entry("NasobitelProdlev", GcfgNumberText(cfg.NasobitelProdlev),
              "     realne cislo ruzne od 0 (1 znamena sekundy)"),
        entry("Extenze", cfg.Extenze, "       typy souboru s Gkody"),
        entry("LaserOn", cfg.LaserOn, "                  M kod pro zapnuti laseru"),
        entry("LaserOff", cfg.LaserOff, "                  M kod pro vypnuti laseru"),
        entry("OfukOn", cfg.OfukOn, "                  M kod pro zapnuti ofuku"),
        entry("OfukOff", cfg.OfukOff, "                  M kod pro vypnuti ofuku"),
        entry("KontrolaPoVymene", cfg.KontrolaPoVymene ? "TRUE" : "FALSE", ""),
        kRule,
        "  Hodnotu zapisujte mezi 2 apostrofy.",
        "  Retezec znaku muze byt i prazdny, pak se nepouzije. Pokud na nepouzitem",
        "  retezci zavisi jeste neco jineho, je to uvedeno.",
        "  Cislo musi nejake vzdy byt.",
        "  Mala versus velka pismena jsou akceptovana, a promitnou se do",
        "  vystupniho souboru.",
    };
}

// The file's last line, blanks aside, is the writer's last.
bool EndsWithClosingLine(const std::vector<std::string>& lines) {
    static const std::string closing = GcodeCfgFileLines(RGcodeCfg{}).back();
    for (size_t i = lines.size(); i > 0; --i) {
        const std::string line = TrimRight(lines[i - 1]);
        if (!line.empty()) return line == closing;
    }
    return false;
}

}  // namespace

std::string GcfgNumberText(long double value) {
    // Plain decimal digits (never an exponent, which the number reader of the
    // file would refuse), as few as still read back to the same value.
    char buf[5000];
    auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (result.ec != std::errc()) return "1";
    return std::string(buf, result.ptr);
}

bool TakeGcfgMultiplier(const std::string& text, long double& field) {
    if (text.find_first_of("eE") != std::string::npos) return false;
    long double v = 0;
    if (ParseNumber(text, v, 1, false) != 1) return false;
    // The longest number line: NasobitelSouradnic='...'
    constexpr size_t kRoom = NcLineMaxLength - std::string_view("NasobitelSouradnic=''").size();
    if (GcfgNumberText(v).size() > kRoom || v == 0) return false;
    field = v;
    return true;
}

long double SmallestCoordMultiplier() { return Glob.SpeedScaleIp1 > 0 ? 1 / Glob.SpeedScaleIp1 : 0; }

bool IsRefusedGcfgMultiplier(const std::string& key, const std::string& text) {
    if (IsZeroGcfgMultiplier(text)) return true;
    if (key != "NasobitelSouradnic" || text.find_first_of("eE") != std::string::npos) return false;
    long double v = 0;
    return ParseNumber(text, v, 1, false) == 1 && v < SmallestCoordMultiplier();
}

std::string RefusedMultiplierText(const std::string& inForce) {
    return Msg(554) + " " + inForce + " (" + Msg(555) + " " + GcfgNumberText(SmallestCoordMultiplier()) + ")";
}

bool IsZeroGcfgMultiplier(const std::string& text) {
    long double v = 1;
    return text.find_first_of("eE") == std::string::npos && ParseNumber(text, v, 1, false) == 1 && v == 0;
}

bool LoadGcodeCfg() {
    GcodeCfg = RGcodeCfg{};
    const std::string path = FilePath();
    if (!FileExists(path)) {
        Log.AddSysLog("Err:Gcode.Gcfg not found", 5007);
        ShowMsg(Msg(23), MkError, MbOk);
        return false;
    }
    Log.AddSysLog("Sys:Load Gcode.gcfg");
    std::vector<std::string> lines;
    bool endsInsideLine = false;
    if (int error = ReadTextLines(path, lines, &endsInsideLine, kStoredFileMaxBytes); error != 0) {
        ReadFailed(error);
        Damaged(path, SystemErrorMsg(error));
        return false;
    }
    std::string key, value;
    int known = 0;
    std::vector<RefusedMultiplier> refused;
    std::vector<std::string> seen;
    std::vector<TDamagedValue> values;
    KeyFirstLines firstLines;
    for (size_t i = 0; i < lines.size(); ++i) {
        ReadGcfgLine(lines[i], key, value);
        if (!IsGcfgKey(key)) continue;
        ++known;
        if (const size_t first = firstLines.Seen(key, i + 1); first != 0) {
            std::string firstKey, firstValue;
            ReadGcfgLine(lines[first - 1], firstKey, firstValue);
            values.push_back(KeyWrittenTwice(i + 1, key + "='" + value + "'", key, {}, first,
                                             firstKey + "='" + firstValue + "'"));
            continue;
        }
        if (std::find(seen.begin(), seen.end(), key) == seen.end()) seen.push_back(key);
        // A file cut inside a value would give an empty word (an empty file
        // mask refuses every program): the whole file is refused instead. A
        // line without "=" is the file's own way to repeat the value before.
        const size_t eq = lines[i].find('=');
        if (eq != std::string::npos && lines[i].find('\'', eq + 2) == std::string::npos) {
            Damaged(path, key + ": " + Msg(510) + " " + std::to_string(i + 1));
            return false;
        }
        if (const auto fault = ValueFaultOf(key, value)) {
            // The line without its comment: the key and the value as the file gives them.
            values.push_back({.line = i + 1, .text = key + "='" + value + "'", .key = key, .why = DamagedValueWhy(*fault)});
            continue;
        }
        if (IsMultiplierKey(key)) {
            std::erase_if(refused, [&](const RefusedMultiplier& r) { return r.key == key; });
            if (IsRefusedGcfgMultiplier(key, value)) {
                refused.push_back({key, value});
                continue;
            }
        }
        TakeEntry(key, value, GcodeCfg);
    }
    if (known == 0) {
        Damaged(path, lines.empty() ? Msg(508) : Msg(511));
        return false;
    }
    // The writer ends every line: a file cut inside its last line has lost
    // what followed it, whole lines whose values would give way to defaults
    // at the next save.
    if (endsInsideLine) {
        Damaged(path, Msg(509) + " " + std::to_string(lines.size()));
        return false;
    }
    TellZeroMultipliers(path, refused, GcodeCfg);
    // The writer writes every key and its help to the last line: a file that
    // lacks any was cut at a line's end, and its values keep what it gave.
    std::vector<std::string> missing;
    for (const char* k : kKeys)
        if (std::find(seen.begin(), seen.end(), k) == seen.end()) missing.push_back(k);
    const bool cut = !missing.empty() || !EndsWithClosingLine(lines);
    if (!cut && values.empty()) {
        ForgetDamagedRead(path);
        return true;
    }
    for (TDamagedValue& v : values) v.used = "'" + ValueText(GcodeCfg, v.key) + "'";
    std::vector<TDamagedValue> defaults = values;
    for (const std::string& k : missing) defaults.push_back({.key = k, .used = "'" + ValueText(GcodeCfg, k) + "'"});
    LogDamagedValues(path, values, 5130);
    ReportDamagedFile({.path = path,
                       .backup = path + ".bak",
                       .cause = !EndsWithClosingLine(lines) ? CutAtLineEndCause(lines.size(), missing)
                                : !missing.empty()           ? MissingLinesCause(missing)
                                                             : DamagedValuesCause(values),
                       .keep = KeepBy::Copy,
                       .goesOn = defaults.empty() ? Msg(436) : DamagedValuesGoOn(defaults),
                       .logCode = 5130,
                       .head = Msg(336) + ": " + path,
                       .told = ReadDamagedThisRun(path)});
    return false;
}

std::string GcfgBackupName() { return FilePath() + ".bak"; }

bool SaveGcodeCfg() {
    std::string content;
    for (const std::string& line : GcodeCfgFileLines(GcodeCfg)) content += line + "\n";
    int error = BackupBeforeSave(FilePath(), GcfgBackupName());
    if (error == 0) error = ReplaceFileContent(FilePath(), content, false);
    if (error != 0) {
        WriteFailed(error);
        return false;
    }
    ForgetDamagedRead(FilePath());
    return true;
}

}  // namespace tolvex
