#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iostream>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SourceTree.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using test::ReadSource;
using test::SourceRoot;

// Only the owning areas write the settings record (Glob, config/Glob.h).
// The configuration (its reader, defaults and own routines) and the
// configuration dialog (settings) own every field; a setting the operator
// sets in a dialog of another area, or that another area's check fixes, is
// owned by that area too, each group below with its reason. State that
// changes while the program runs has a record of its own and is never
// written here. The rule is src/config/README.md's; this test reads the
// sources and fails on a write from an area the group does not name.
const std::set<std::string> kEveryField = {"config", "settings"};

struct Owners {
    const char* field;  // a field of TGlob, or a field of one of its records ("RVymenaNastroje.PosTool")
    std::set<std::string> areas;
};

const std::vector<Owners> kOwners = {
    // The program's entry: the program folder, the style and the log
    // policies held until the configuration is read, and the options it
    // reads from the file before the rest (the chooser, the window's).
    {"ProgDir", {"app"}},
    {"GuiStyle", {"app"}},
    {"ImedSysLogSave", {"app"}},
    {"ImedSysLogFlush", {"app"}},
    {"ImedPlcLogSave", {"app"}},
    {"ImedPlcLogFlush", {"app"}},
    {"UseCfgMan", {"app"}},
    {"MainOnTop", {"app"}},
    {"MainFullScreen", {"app"}},
    // The whole record handed to a routine that fills it: the local
    // coordinates dialog's OK and the YLP screen's positions file.
    {"", {"dialogs", "mainwindow"}},
    // The layers and their tools: the CAM area's layer and tool dialogs and
    // its files, the drawing's layers as the job's view reads them, the
    // loaded job's layers and tools (the main window, its YLP screen and
    // plasma grid), the PLC's tool data.
    {"Layer", {"cam", "job", "mainwindow"}},
    {"RTool", {"cam", "job", "mainwindow", "plc"}},
    // The general machining parameters' dialog and the milling-set file.
    {"FeedUnitmmpm", {"cam"}},
    {"DefaultPosuv", {"cam"}},
    {"DefaultRPM", {"cam"}},
    {"DefaultProdlevaVretene", {"cam"}},
    // The main window's own switches, set from its menus and panels: the
    // view's marks and its GL check, the input LEDs' set-up, the YLP
    // screen's measuring direction, the G-code step, the plasma panel's
    // presets and torch settings.
    {"GLDrawBufferPos", {"mainwindow"}},
    {"GLDrawScalePos", {"mainwindow"}},
    {"UseGL", {"mainwindow"}},
    {"InputLedCfgCnt", {"mainwindow"}},
    {"InputLedCfgHeight", {"mainwindow"}},
    {"InputLedCfgWidth", {"mainwindow"}},
    {"InLedCfg", {"mainwindow"}},
    {"DirMeas", {"mainwindow"}},
    {"GcodeStep", {"mainwindow"}},
    {"PlasmaPresets", {"mainwindow"}},
    {"Laser", {"mainwindow"}},
    {"IndepZControl", {"mainwindow"}},
    {"IndepZCutHeightEmul", {"mainwindow"}},
    {"IndepZCalRetract", {"mainwindow"}},
    // The reference point: the reference-point dialog, the main window's
    // start and the YLP screen, the interruption's New global Z and the
    // manual tool change's measurement, the key positions, the XY-only
    // machine's and the tool area's cleared Z. The work offsets' table.
    {"RefBodGlob", {"manual", "mainwindow", "machine", "tools"}},
    {"RefBodLoc", {"mainwindow", "machine"}},
    {"RefBodG", {"manual"}},
    // Captured positions and the sensors: the service dialog and the key
    // positions (the YLP screen's too), the reference-point dialog's sensor,
    // the hot-plug reports of a plugged-in sensor (its use, thickness and
    // what it reports of itself), the measurement's count, the PLC's
    // sensor variables.
    {"RSens", {"manual", "machine", "mainwindow", "plc", "comm"}},
    {"RVymenaNastroje.PosTool", {"machine", "mainwindow", "plc"}},
    {"RVymenaNastroje.Park", {"machine", "mainwindow", "plc"}},
    {"RVymenaNastroje.UsePark", {"mainwindow"}},
    // The magazine's state, kept in its own files: the tool manager (its
    // form, grid and actions), the start-up's spindle check, the PLC.
    {"RVymenaNastroje.ToolsInMag", {"tools", "machine", "mainwindow", "plc"}},
    {"RVymenaNastroje.ToolsMan", {"tools", "machine", "mainwindow"}},
    {"RVymenaNastroje.ToolsMaxLive", {"tools", "machine"}},
    {"RVymenaNastroje.ToolsUsedLive", {"tools", "machine"}},
    {"RVymenaNastroje.ToolsWarnLive", {"tools", "machine"}},
    {"RVymenaNastroje.ToolsNotes", {"tools", "machine"}},
    {"RVymenaNastroje.ToolsFeedOvr", {"tools", "machine"}},
    {"RVymenaNastroje.ToolsSpinOvr", {"tools", "machine"}},
    {"RVymenaNastroje.WIndex", {"tools"}},
    // The new-tool dialog: no manual tool beside a full magazine; the tool
    // manager's reference tool and work point.
    {"RVymenaNastroje.AllowManTools", {"tools"}},
    {"ReferenceToolNum", {"machine"}},
    {"ReferenceToolIsProbe", {"machine"}},
    {"WorkPoint", {"tools"}},
    {"WorkPointUse", {"tools"}},
    // The probe's parameter dialogs and cycles.
    {"Probing", {"probe"}},
    // What the units tell of themselves: the main unit's model fixes the
    // jerk, the hand wheel and the speed limits, the identification poll
    // the identity and versions, the spindles' frequency outputs.
    {"UseJerk", {"machine"}},
    {"UseMpg", {"machine"}},
    {"MpgStepMul", {"machine"}},
    {"MinSpeedValue", {"machine"}},
    {"MaxSpeedValue", {"machine"}},
    {"ControllerId", {"comm"}},
    {"ControllerVer", {"machine"}},
    {"RVreteno", {"machine", "plc"}},
    // The hot-plug reports take a unit or accessory that came or went into
    // the settings: the units' addresses, the probe, the start-stop box's
    // buttons and their inputs.
    {"Ip2Adr", {"comm", "plc"}},
    {"Ip3Adr", {"comm", "plc"}},
    {"DIo1Adr", {"comm", "plc"}},
    {"DIo2Adr", {"comm", "plc"}},
    {"DIo3Adr", {"comm", "plc"}},
    {"AIo1Adr", {"comm"}},
    {"AIo2Adr", {"comm"}},
    {"AIo3Adr", {"comm"}},
    {"ProbeUse", {"comm"}},
    {"InputNamesIp1", {"comm"}},
    {"InputLevelMaskIp1", {"comm", "machine", "plc"}},
    {"IntrEnableMaskIp1", {"comm", "plc"}},
    {"IntrTestMaskIp1", {"comm"}},
    {"IntrCritMaskIp1", {"comm"}},
    {"InputStart", {"comm", "machine"}},
    {"InputStop", {"comm", "machine"}},
    {"InStartNum", {"comm", "plc"}},
    {"InStopNum", {"comm", "plc"}},
    {"InStartAdr", {"comm", "plc"}},
    {"InStopAdr", {"comm", "plc"}},
    // A function whose unit is gone or whose input is held at the start is
    // switched off (the start-up's input check, the tool release, the home
    // button), and the input check's levels; the start-up holds the key
    // switch off while the command line's files load.
    {"InputCover", {"machine"}},
    {"InputTClamp", {"machine"}},
    {"InputRunRef", {"machine", "mainwindow"}},
    {"InputKey", {"machine", "mainwindow"}},
    {"InputUsrPlc", {"machine"}},
    {"InputLevelMaskIp2", {"machine", "plc"}},
    {"InputLevelMaskIp3", {"machine", "plc"}},
    // The timing test's position sleep, the position monitor's start, the
    // service dialog's travel and the XY-only machine's Z.
    {"PositionSleep", {"machine"}},
    {"Pmon", {"machine"}},
    {"Limit", {"machine", "tools", "plc"}},
    {"UseRefer", {"machine", "tools", "plc"}},
    // The PLC program's variables and commands: unit addresses, speeds and
    // scales, homing speeds, button inputs and interrupt masks.
    {"CntAdr", {"plc"}},
    {"FrekvAdr", {"plc"}},
    {"Frekv2Adr", {"plc"}},
    {"Frekv3Adr", {"plc"}},
    {"IndepZPosAdr", {"plc"}},
    {"IndepZHgtAdr", {"plc"}},
    {"AxisMaxSpeedIp1", {"plc"}},
    {"AxisMaxSpeedIp2", {"plc"}},
    {"AxisMaxSpeedIp3", {"plc"}},
    {"StepsPerMmIp1", {"plc"}},
    {"StepsPerMmIp2", {"plc"}},
    {"StepsPerMmIp3", {"plc"}},
    {"Vref", {"plc"}},
    {"InKeyNum", {"plc"}},
    {"InKeyAdr", {"plc"}},
    {"InCoverNum", {"plc"}},
    {"InCoverAdr", {"plc"}},
    {"IntrEnableMaskIp2", {"plc"}},
    {"IntrEnableMaskIp3", {"plc"}},
};

// The area of a file under src: its first folder; a form belongs to the area
// its folder under gui/ names, main.cpp to the application.
std::string AreaOf(const std::string& relative) {
    const size_t first = relative.find('/');
    if (first == std::string::npos) return "app";
    const std::string top = relative.substr(0, first);
    if (top != "gui") return top;
    const size_t second = relative.find('/', first + 1);
    return second == std::string::npos ? "app" : relative.substr(first + 1, second - first - 1);
}

bool Ident(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool OneOf(const char* set, char c) { return c != 0 && std::strchr(set, c) != nullptr; }
// The word "return" ends at position end.
bool ReturnEndsAt(const std::string& t, size_t end) { return end >= 5 && t.compare(end - 5, 6, "return") == 0; }
// A statement that is "return" and nothing else yet.
bool BareReturn(const std::string& statement) {
    return statement.rfind("return", 0) == 0 && statement.find_first_not_of(" \t\n", 6) == std::string::npos;
}

// The text with comments and the contents of string and character literals
// blanked, line breaks kept, so that positions keep their line numbers.
std::string Stripped(const std::string& in) {
    std::string out = in;
    size_t i = 0;
    const size_t n = in.size();
    while (i < n) {
        if (in.compare(i, 2, "//") == 0) {
            while (i < n && in[i] != '\n') out[i++] = ' ';
        } else if (in.compare(i, 2, "/*") == 0) {
            while (i < n && in.compare(i, 2, "*/") != 0) {
                if (in[i] != '\n') out[i] = ' ';
                ++i;
            }
            if (i < n) out[i] = out[i + 1] = ' ', i += 2;
        } else if (in[i] == 'R' && i + 1 < n && in[i + 1] == '"' && (i == 0 || !Ident(in[i - 1]))) {
            const size_t open = in.find('(', i);
            const std::string end = ")" + in.substr(i + 2, open - i - 2) + "\"";
            const size_t close = in.find(end, open);
            const size_t stop = close == std::string::npos ? n : close + end.size();
            for (size_t k = i + 2; k + 1 < stop; ++k)
                if (in[k] != '\n') out[k] = ' ';
            i = stop;
        } else if (in[i] == '"' ||
                   (in[i] == '\'' && (i == 0 || !std::isxdigit(static_cast<unsigned char>(in[i - 1]))))) {
            const char q = in[i++];
            while (i < n && in[i] != q && in[i] != '\n') {
                if (in[i] == '\\' && i + 1 < n) out[i++] = ' ';
                out[i++] = ' ';
            }
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

size_t SkipSpace(const std::string& t, size_t i) {
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    return i;
}

// The last non-blank position before i, or npos.
size_t BackSpace(const std::string& t, size_t i) {
    while (i > 0) {
        --i;
        if (!std::isspace(static_cast<unsigned char>(t[i]))) return i;
    }
    return std::string::npos;
}

size_t MatchingClose(const std::string& t, size_t open) {
    const char o = t[open], c = o == '(' ? ')' : o == '[' ? ']' : '}';
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        if (t[i] == o) ++depth;
        if (t[i] == c && --depth == 0) return i;
    }
    return std::string::npos;
}

// A member path after a record's name ("RVymenaNastroje.PosTool" from
// ".RVymenaNastroje.PosTool[t].X"), where it ends, and the member function it
// calls, if any.
struct Path {
    std::string fields;
    size_t end = 0;
    std::string method;
};

Path PathAt(const std::string& t, size_t i) {
    Path p;
    for (;;) {
        size_t k = SkipSpace(t, i);
        if (k < t.size() && t[k] == '[') {
            const size_t close = MatchingClose(t, k);
            if (close == std::string::npos) break;
            i = close + 1;
            continue;
        }
        if (k < t.size() && t[k] == '.' && k + 1 < t.size() && t[k + 1] != '.') {
            size_t s = SkipSpace(t, k + 1), e = s;
            while (e < t.size() && Ident(t[e])) ++e;
            if (e == s) break;
            const std::string name = t.substr(s, e - s);
            if (size_t after = SkipSpace(t, e); after < t.size() && t[after] == '(') {
                p.method = name;
                i = after;
                break;
            }
            p.fields += (p.fields.empty() ? "" : ".") + name;
            i = e;
            continue;
        }
        break;
    }
    p.end = i;
    return p;
}

bool AssignsAt(const std::string& t, size_t i) {
    i = SkipSpace(t, i);
    if (i >= t.size()) return false;
    if (t[i] == '=') return i + 1 >= t.size() || t[i + 1] != '=';
    for (const char* op : {"+=", "-=", "*=", "/=", "%=", "|=", "&=", "^=", "<<=", ">>=", "++", "--"})
        if (t.compare(i, std::char_traits<char>::length(op), op) == 0) return true;
    return false;
}

const std::set<std::string> kMutators = {"push_back", "emplace_back", "clear", "fill",   "assign", "resize",
                                         "erase",     "insert",       "append", "pop_back", "swap", "emplace"};

// The functions a file declares or defines and those of the headers it
// includes, by name: for each declaration whether each parameter is a
// reference to something that is not const.
using Declarations = std::map<std::string, std::vector<std::vector<bool>>>;

std::vector<std::string> SplitArgs(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    int depth = 0;
    for (char c : s) {
        if (c == '(' || c == '<' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == '>' || c == ']' || c == '}') --depth;
        if (c == ',' && depth == 0) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (SkipSpace(cur, 0) < cur.size() || !out.empty()) out.push_back(cur);
    return out;
}

bool IsKeyword(const std::string& w) {
    static const std::set<std::string> k = {"return", "else", "new", "delete", "case", "throw", "goto", "sizeof",
                                            "if", "while", "for", "switch", "catch", "co_return"};
    return k.count(w) > 0;
}

// A parameter's declaration, and whether it is a reference to something
// that is not const: "TRSens& s", "uint8_t&", "int n = 0" ("a + b" is none).
bool ParameterOf(std::string p, bool& nonConstRef) {
    const size_t eq = p.find('=');
    if (eq != std::string::npos) p = p.substr(0, eq);
    std::string words;
    for (char c : p) {
        if (c == '<') break;  // a template's arguments are part of the type
        words += c;
    }
    bool sawRef = false, sawWord = false;
    for (char c : words) {
        if (Ident(c) || c == ':' || std::isspace(static_cast<unsigned char>(c))) sawWord |= Ident(c);
        else if (c == '&' || c == '*') sawRef |= c == '&';
        else if (c != '>') return false;
    }
    if (!sawWord) return false;
    const size_t first = SkipSpace(p, 0);
    nonConstRef = sawRef && p.find("&&") == std::string::npos && p.compare(first, 5, "const") != 0;
    return true;
}

void CollectDeclarations(const std::string& t, Declarations& into) {
    for (size_t open = t.find('('); open != std::string::npos; open = t.find('(', open + 1)) {
        const size_t nameEnd = BackSpace(t, open);
        if (nameEnd == std::string::npos || !Ident(t[nameEnd])) continue;
        size_t nameStart = nameEnd;
        while (nameStart > 0 && Ident(t[nameStart - 1])) --nameStart;
        if (std::isdigit(static_cast<unsigned char>(t[nameStart]))) continue;
        const std::string name = t.substr(nameStart, nameEnd + 1 - nameStart);
        if (IsKeyword(name)) continue;
        // A type before the name: a word that is no keyword, or a "&", "*", ">".
        size_t typeEnd = BackSpace(t, nameStart);
        if (typeEnd == std::string::npos) continue;
        if (t[typeEnd] == '&' || t[typeEnd] == '*') typeEnd = BackSpace(t, typeEnd);
        if (typeEnd == std::string::npos ||
            !(Ident(t[typeEnd]) || t[typeEnd] == '>' || t[typeEnd] == '&' || t[typeEnd] == '*'))
            continue;
        if (Ident(t[typeEnd])) {
            size_t w = typeEnd;
            while (w > 0 && Ident(t[w - 1])) --w;
            if (IsKeyword(t.substr(w, typeEnd + 1 - w))) continue;
        }
        const size_t close = MatchingClose(t, open);
        if (close == std::string::npos) continue;
        size_t after = SkipSpace(t, close + 1);
        for (const char* word : {"const", "noexcept", "override"})
            if (t.compare(after, std::char_traits<char>::length(word), word) == 0)
                after = SkipSpace(t, after + std::char_traits<char>::length(word));
        if (after >= t.size() || (t[after] != ';' && t[after] != '{' && t.compare(after, 2, "->") != 0)) continue;
        std::vector<bool> refs;
        bool declared = true;
        for (const std::string& p : SplitArgs(t.substr(open + 1, close - open - 1))) {
            bool ref = false;
            if (!ParameterOf(p, ref)) {
                declared = false;
                break;
            }
            refs.push_back(ref);
        }
        if (declared) into[name].push_back(refs);
    }
}

struct Write {
    std::string file;
    int line = 0;
    std::string field;
};

int LineOf(const std::string& t, size_t pos) {
    return 1 + static_cast<int>(std::count(t.begin(), t.begin() + static_cast<long>(pos), '\n'));
}

std::string StatementBefore(const std::string& t, size_t pos);
bool ReturnsWritable(const std::string& t, size_t pos, bool braced);

// Whether the expression at [start, end) is an argument of a call that
// writes it: the call is assigned to (an accessor that gives a reference,
// `AxisOf(Glob.Park, a) = v`), or the function takes that argument by a
// reference to something that is not const.
bool PassedToWrite(const std::string& t, size_t start, size_t end, const Declarations& decls) {
    int depth = 0;
    size_t i = start;
    int argIndex = 0;
    while (i > 0) {
        --i;
        const char c = t[i];
        if (c == ')' || c == ']') ++depth;
        else if (c == '(' || c == '[') {
            if (depth == 0) break;
            --depth;
        } else if (depth == 0 && (c == ';' || c == '{' || c == '}')) return false;
        else if (depth == 0 && c == ',') ++argIndex;
    }
    if (t[i] != '(') return false;
    // The argument must be the record's path alone.
    std::string before = t.substr(i + 1, start - i - 1);
    before = before.substr(before.find_last_of(',') == std::string::npos ? 0 : before.find_last_of(',') + 1);
    size_t next = SkipSpace(t, end);
    if (SkipSpace(before, 0) < before.size() || (t[next] != ',' && t[next] != ')')) return false;
    const size_t nameEnd = BackSpace(t, i);
    if (nameEnd == std::string::npos || !Ident(t[nameEnd])) return false;
    size_t nameStart = nameEnd;
    while (nameStart > 0 && Ident(t[nameStart - 1])) --nameStart;
    const std::string fn = t.substr(nameStart, nameEnd + 1 - nameStart);
    if (IsKeyword(fn)) return false;
    const size_t close = MatchingClose(t, i);
    if (close != std::string::npos && AssignsAt(t, close + 1)) return true;
    // An accessor's reference given back by a function that returns one.
    if (close != std::string::npos && BareReturn(StatementBefore(t, nameStart)) && t[SkipSpace(t, close + 1)] == ';' &&
        ReturnsWritable(t, nameStart, false))
        return true;
    auto found = decls.find(fn);
    if (found == decls.end()) return false;
    const size_t args = close == std::string::npos ? 0 : SplitArgs(t.substr(i + 1, close - i - 1)).size();
    bool any = false;
    for (const std::vector<bool>& refs : found->second) {
        if (refs.size() < args || static_cast<size_t>(argIndex) >= refs.size()) continue;
        if (!refs[static_cast<size_t>(argIndex)]) return false;
        any = true;
    }
    return any;
}

// The statement's start before pos: after a ";", a "}" or a block's "{"
// (a "{" after "=", "(", "," or "return" opens an initialiser).
size_t StatementStart(const std::string& t, size_t pos) {
    while (pos > 0) {
        --pos;
        if (t[pos] == ';' || t[pos] == '}') return pos + 1;
        if (t[pos] == '{') {
            const size_t b = BackSpace(t, pos);
            const bool initialiser = b != std::string::npos && (OneOf("=(,{", t[b]) || ReturnEndsAt(t, b));
            if (!initialiser) return pos + 1;
        }
    }
    return 0;
}

// The statement before pos, without a "case ...:" label in front.
std::string StatementBefore(const std::string& t, size_t pos) {
    size_t s = SkipSpace(t, StatementStart(t, pos));
    if (t.compare(s, 5, "case ") == 0 || t.compare(s, 8, "default:") == 0) {
        size_t colon = t.find(':', s);
        while (colon != std::string::npos && colon + 1 < t.size() && (t[colon + 1] == ':' || t[colon - 1] == ':'))
            colon = t.find(':', colon + 2);
        if (colon != std::string::npos && colon < pos) s = SkipSpace(t, colon + 1);
    }
    return t.substr(s, pos - s);
}

// Whether a "return" at pos gives back something through which the record
// may be written: the enclosing lambda or function returns a reference or a
// pointer to something that is not const (or, for a braced value, anything
// that is not const: a record whose members point into Glob).
bool ReturnsWritable(const std::string& t, size_t pos, bool braced) {
    // The innermost lambda with a declared return type whose body holds pos.
    for (size_t arrow = t.rfind("->", pos); arrow != std::string::npos;
         arrow = arrow == 0 ? std::string::npos : t.rfind("->", arrow - 1)) {
        const size_t open = t.find_first_of("{;()", arrow);
        const size_t paren = arrow == 0 ? std::string::npos : BackSpace(t, arrow);
        if (open == std::string::npos || t[open] != '{' || paren == std::string::npos || t[paren] != ')') continue;
        const size_t close = MatchingClose(t, open);
        if (close == std::string::npos || close < pos) continue;
        const std::string type = t.substr(SkipSpace(t, arrow + 2), open - SkipSpace(t, arrow + 2));
        if (!braced && type.find('&') == std::string::npos && type.find('*') == std::string::npos) return false;
        return type.rfind("const", 0) != 0;
    }
    // The function defined at the start of a line before pos.
    size_t line = t.find('\n', pos);
    if (line == std::string::npos) line = t.size();
    while (line != std::string::npos && line > 0) {
        const size_t prev = t.rfind('\n', line - 1);
        const size_t s = prev == std::string::npos ? 0 : prev + 1;
        const std::string text = t.substr(s, line - s);
        const bool header = !text.empty() && (std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_') &&
                            text.find('(') != std::string::npos && text.rfind("namespace", 0) != 0;
        if (header) {
            const std::string type = text.substr(0, text.find('('));
            const bool indirect = type.find('&') != std::string::npos || type.find('*') != std::string::npos;
            return (indirect || braced) && type.rfind("const", 0) != 0 && type.rfind("static const", 0) != 0;
        }
        if (prev == std::string::npos) break;
        line = prev;
    }
    return false;
}

void WritesOf(const std::string& t, const std::string& name, const std::string& prefix, size_t from, size_t to,
              const Declarations& decls, const std::string& file, std::vector<Write>& out) {
    size_t pos = from;
    while ((pos = t.find(name, pos)) != std::string::npos && pos < to) {
        const size_t start = pos;
        pos += name.size();
        if ((start > 0 && (Ident(t[start - 1]) || t[start - 1] == '.' || t[start - 1] == '>' || t[start - 1] == ':')) ||
            (pos < t.size() && Ident(t[pos])))
            continue;
        const Path p = PathAt(t, pos);
        std::string field = prefix;
        if (!p.fields.empty()) field += (field.empty() ? "" : ".") + p.fields;
        const size_t before = BackSpace(t, start);
        bool writes = false;
        if (p.method.empty()) {
            writes = AssignsAt(t, p.end);
            if (before != std::string::npos && before > 0 && OneOf("+-", t[before]) && t[before - 1] == t[before])
                writes = true;
            if (!writes && before != std::string::npos && t[before] == '&' && (before == 0 || t[before - 1] != '&')) {
                // Its address taken, unless by a comparison or for something const.
                const size_t op = BackSpace(t, before);
                const char c = op == std::string::npos ? '(' : t[op];
                const bool unary = OneOf("(,{=?:", c) || ReturnEndsAt(t, op);
                const bool compared = op != std::string::npos && op > 0 && c == '=' && OneOf("=!<>", t[op - 1]);
                if (unary && !compared) {
                    const std::string statement = StatementBefore(t, start);
                    // "return &Glob.X" also after a condition on the same
                    // statement ("if (c) return &Glob.X;").
                    if (statement.rfind("return", 0) == 0 || ReturnEndsAt(t, op))
                        writes = ReturnsWritable(t, start, statement.find('{') != std::string::npos);
                    else writes = statement.rfind("const", 0) != 0 && statement.rfind("static const", 0) != 0;
                }
            }
            if (!writes) writes = PassedToWrite(t, start, p.end, decls);
            if (!writes) {
                // Given back whole by a function that returns a reference.
                const std::string statement = StatementBefore(t, start);
                const size_t next = SkipSpace(t, p.end);
                writes = BareReturn(statement) && next < t.size() && t[next] == ';' && ReturnsWritable(t, start, false);
            }
        } else {
            writes = kMutators.count(p.method) > 0;
        }
        if (writes) out.push_back({file, LineOf(t, start), field});
    }
}

// The writes to Glob in one file: on Glob itself and through the references
// bound to a part of it that are not const.
std::vector<Write> GlobWrites(const std::string& file, const std::string& t, const Declarations& decls) {
    std::vector<Write> out;
    WritesOf(t, "Glob", "", 0, t.size(), decls, file, out);
    // "T& name = Glob...", "auto& name : Glob..." (not const).
    static const std::regex alias(R"((?:static\s+)?(?:for\s*\(\s*)?([\w:]+(?:<[^;{}()]*>)?)\s*&\s*(\w+)\s*[=:]\s*)");
    for (size_t pos = t.find("Glob"); pos != std::string::npos; pos = t.find("Glob", pos + 4)) {
        if ((pos > 0 && Ident(t[pos - 1])) || (pos + 4 < t.size() && Ident(t[pos + 4]))) continue;
        const size_t op = BackSpace(t, pos);
        if (op == std::string::npos || !OneOf("=:", t[op]) || (op > 0 && OneOf("=!<>:&|+-*/", t[op - 1]))) continue;
        std::smatch m;
        const std::string statement = StatementBefore(t, pos);
        if (!std::regex_match(statement, m, alias) || m.str(1) == "const") continue;
        const Path p = PathAt(t, pos + 4);
        // The reference lives to the end of the block it is declared in (a
        // range-for's to the end of the loop's body).
        int depth = 0;
        size_t end = p.end;
        for (; end < t.size(); ++end) {
            if (t[end] == '{') ++depth;
            if (t[end] == '}' && --depth < 0) break;
        }
        WritesOf(t, m.str(2), p.fields, p.end, end, decls, file, out);
    }
    return out;
}

// Every write to Glob under src, with the file relative to src/.
std::vector<Write> SourceWrites() {
    const fs::path src = SourceRoot();
    std::map<std::string, std::string> texts;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            texts[fs::relative(entry.path(), src).generic_string()] = Stripped(ReadSource(entry.path()));
    }
    std::map<std::string, Declarations> own;
    for (const auto& [file, text] : texts) CollectDeclarations(text, own[file]);
    std::map<std::string, std::vector<std::string>> includes;
    for (const auto& [file, text] : texts) {
        std::istringstream lines(ReadSource(src / file));
        std::string line;
        while (std::getline(lines, line)) {
            const size_t q = line.find("#include \"");
            if (q != std::string::npos) includes[file].push_back(line.substr(q + 10, line.find('"', q + 10) - q - 10));
        }
    }
    std::vector<Write> writes;
    for (const auto& [file, text] : texts) {
        if (text.find("Glob") == std::string::npos) continue;
        // The declarations the file sees: its own and those of every header
        // it reaches through its includes.
        Declarations decls;
        std::set<std::string> seen{file};
        std::vector<std::string> open{file};
        while (!open.empty()) {
            const std::string f = open.back();
            open.pop_back();
            for (const auto& [fn, list] : own[f]) decls[fn].insert(decls[fn].end(), list.begin(), list.end());
            for (const std::string& h : includes[f])
                if (texts.count(h) && seen.insert(h).second) open.push_back(h);
        }
        for (Write& w : GlobWrites(file, text, decls)) writes.push_back(w);
    }
    return writes;
}

// The areas that may write a field: the group with the longest matching
// name, beside the configuration and its dialog.
std::set<std::string> OwnersOf(const std::string& field) {
    std::set<std::string> areas = kEveryField;
    const Owners* match = nullptr;
    for (const Owners& o : kOwners) {
        const std::string f = o.field;
        const bool names = field == f || (!f.empty() && field.rfind(f + ".", 0) == 0);
        if (names && (!match || f.size() > std::string(match->field).size())) {
            match = &o;
        }
    }
    if (match) areas.insert(match->areas.begin(), match->areas.end());
    return areas;
}

TEST(SettingsWriters, OnlyTheOwningAreasWriteTheSettingsRecord) {
    const std::vector<Write> writes = SourceWrites();
    // The configuration's reader alone writes hundreds: the scan finds them.
    ASSERT_GT(writes.size(), 100u);
    size_t outside = 0;
    std::set<std::string> areas;
    for (const Write& w : writes) {
        const std::string area = AreaOf(w.file);
        if (area != "config") {
            ++outside;
            areas.insert(area);
        }
        if (!OwnersOf(w.field).count(area))
            ADD_FAILURE() << "src/" << w.file << ":" << w.line << " writes Glob." << w.field << " from " << area
                          << ", which does not own it (tests/layout/SettingsWritersTest.cpp, src/config/README.md)";
    }
    if (std::getenv("TOLVEX_LIST_GLOB_WRITES"))
        for (const Write& w : writes)
            std::cout << AreaOf(w.file) << " src/" << w.file << ":" << w.line << " " << w.field << "\n";
    std::cout << "Glob writes outside config: " << outside << " from " << areas.size() << " areas\n";
}

// Every group names a field of the record.
TEST(SettingsWriters, EveryGroupNamesAFieldOfTheRecord) {
    const std::string glob = Stripped(ReadSource(SourceRoot() / "config/Glob.h"));
    // A member's declaration: its name followed by "=", ";" or "{".
    const auto declared = [&glob](const std::string& name) {
        for (size_t at = glob.find(name); at != std::string::npos; at = glob.find(name, at + 1)) {
            const size_t after = SkipSpace(glob, at + name.size());
            if (at > 0 && !Ident(glob[at - 1]) && after < glob.size() && OneOf("=;{", glob[after])) return true;
        }
        return false;
    };
    for (const Owners& o : kOwners) {
        std::stringstream parts(o.field);
        std::string part;
        while (std::getline(parts, part, '.'))
            EXPECT_TRUE(declared(part)) << o.field;
    }
}

TEST(SettingsWriters, WritesAreFoundHoweverTheyAreMade) {
    const std::string code = Stripped(R"(
void Take(uint8_t& flag);
void Look(const TRSens& s);
long double& AxisOf(AxisPos4& p, int a);
void F(int a) {
    Glob.ComPort = "COM3";                       // 6
    if (Glob.Baud == 9600) Look(Glob.RSens[0]);  // read only
    ++Glob.RSens[1].TryCnt;                      // 8
    Glob.Layer[a].Name.clear();                  // 9
    AxisOf(Glob.RefBodGlob, a) = 1;              // 10
    Take(Glob.UseMpg);                           // 11
    TRVymenaNastroje& r = Glob.RVymenaNastroje;
    r.PosTool[a].X += 1;                         // 13
    const TGlob& g = Glob;
    int b = g.Baud + r.MaxToolPos;
    uint8_t* use = &Glob.InputStart;             // 16
    const AxisPos4* p = &Glob.RefBodLoc;
    auto s = "Glob.ProgDir = x";
    for (auto& l : Glob.Layer) l.Run = 0;        // 19
}
AxisPos4* Stored() { return &Glob.WorkPoint; }   // 21
const AxisPos4* Shown() { return &Glob.Park; }
struct In { uint8_t* use; };
In InputOf() {
    return {&Glob.InputCover};                   // 25
}
long double& ParkAxis(int a) { return AxisOf(Glob.Park, a); }   // 27
bool Same(const AxisPos4* p) { return p == &Glob.Park; }
const AxisFlags4* FlagsOf(int r) {
    if (r == 1) return &Glob.UsePark;
    return nullptr;
}
AxisPos4* PointOf(int r) {
    if (r == 1) return &Glob.RefBodLoc;        // 34
    return nullptr;
}
)");
    Declarations decls;
    CollectDeclarations(code, decls);
    std::vector<std::pair<int, std::string>> found;
    for (const Write& w : GlobWrites("x.cpp", code, decls)) found.push_back({w.line, w.field});
    std::sort(found.begin(), found.end());
    const std::vector<std::pair<int, std::string>> expected = {
        {6, "ComPort"},   {8, "RSens.TryCnt"},  {9, "Layer.Name"},   {10, "RefBodGlob"},
        {11, "UseMpg"},   {13, "RVymenaNastroje.PosTool.X"},           {16, "InputStart"},
        {19, "Layer.Run"}, {21, "WorkPoint"},   {25, "InputCover"},  {27, "Park"},
        {34, "RefBodLoc"},
    };
    EXPECT_EQ(found, expected);
}

TEST(SettingsWriters, AFieldIsOwnedByItsLongestGroup) {
    EXPECT_EQ(OwnersOf("ComPort"), kEveryField);
    EXPECT_TRUE(OwnersOf("RVymenaNastroje.PosTool.X").count("plc"));
    EXPECT_FALSE(OwnersOf("RVymenaNastroje.AutomatickaVymena").count("plc"));
    EXPECT_TRUE(OwnersOf("RSens.Start").count("manual"));
    EXPECT_EQ(AreaOf("gui/tools/ToolMagDialog.cpp"), "tools");
    EXPECT_EQ(AreaOf("gui/kit/FormStyle.cpp"), "kit");
    EXPECT_EQ(AreaOf("main.cpp"), "app");
    EXPECT_EQ(AreaOf("machine/homing/Homing.cpp"), "machine");
}

}  // namespace
}  // namespace tolvex
