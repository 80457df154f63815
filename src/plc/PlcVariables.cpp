/*
 * Reads and writes machine values by the names PLC lines use. A text is cut to 255 characters and
 * narrowed to a token; the lookup then tries a numbered tool position, next a table of named
 * variables and last a parameter word, and the first hit decides. The table is built once and
 * holds closures that reach Glob or PlcTools() when called, so a read gives the value of that
 * moment. A failed lookup or write returns false with the reason in RPlc.ErrorText.
 */
#include "plc/PlcVariables.h"

#include <cctype>
#include <cstdio>
#include <functional>
#include <vector>

#include "base/AxisHelpers.h"
#include "base/Numbers.h"
#include "config/Glob.h"
#include "config/records/PlcRecord.h"
#include "plc/PlcToolData.h"

namespace tolvex {
namespace {

// The position of a letter is the axis index handed to AxisOf: X is 0, A is 3. Variable names are
// built from this string and TposWord searches it, so both follow a change here.
constexpr const char* kAxes = "XYZA";
constexpr size_t kShortString = 255;

enum class Form { Full, Trim, Int, Char, Text };

// One named value: how it reads (empty when write-only) and how it writes
// (empty when read-only). A reader or writer that cannot reach its value
// answers false with ErrorText set.
struct PlcVar {
    // Matched as a substring of the token, not as a whole word. A name that contained another
    // entry's name would have to stand ahead of it in the table.
    std::string name;
    std::function<bool(std::string& out)> read;
    std::function<bool(long double value, const std::string& source)> write;
};

// Forms without a case of their own come out as trimmed floats.
std::string Formatted(Form form, long double v) {
    switch (form) {
    case Form::Full:
        return PlcFullFloat(v);
    case Form::Int:
        return std::to_string(TruncFloat(v));
    default:
        return FloatToTrimStr(v);
    }
}

// A value kept as a long double field.
PlcVar Real(const std::string& name, Form form, std::function<long double&()> field, bool writable) {
    // The field is a function returning a reference, called at each access, so reader and writer
    // share the live storage and nothing is cached. Without `writable` the writer stays empty,
    // which SetPlcVariable treats as no match.
    PlcVar v{name, [form, field](std::string& out) {
                 out = Formatted(form, field());
                 return true;
             },
             {}};
    if (writable)
        v.write = [field](long double value, const std::string&) {
            field() = value;
            return true;
        };
    return v;
}

// An integer field: reads as a trimmed float or an integer, writes truncated.
template <typename T>
PlcVar Whole(const std::string& name, Form form, std::function<T&()> field, bool writable) {
    PlcVar v{name, [form, field](std::string& out) {
                 out = Formatted(form, static_cast<long double>(field()));
                 return true;
             },
             {}};
    if (writable)
        v.write = [field](long double value, const std::string&) {
            field() = static_cast<T>(TruncFloat(value));
            return true;
        };
    return v;
}

// A value reached through the tool-data interface: reads as a trimmed float;
// without a setter it is read-only.
PlcVar Served(const std::string& name, std::function<long double()> get,
              std::function<void(long double)> set = {}) {
    PlcVar v{name, [get](std::string& out) {
                 out = FloatToTrimStr(get());
                 return true;
             },
             {}};
    if (set)
        v.write = [set](long double value, const std::string&) {
            set(value);
            return true;
        };
    return v;
}

// The reader keeps a reference to the character, so `adr` must outlive the table; a temporary
// would leave it dangling.
PlcVar Unit(const std::string& name, const char& adr) {
    return {name, [&adr](std::string& out) {
                out = std::string(1, adr);
                return true;
            },
            {}};
}

void AddAxes(std::vector<PlcVar>& t, const std::string& prefix, Form form,
             const std::function<long double&(int axis)>& field, bool writable) {
    // Each closure copies `field` and `a`, since the argument and the loop counter are gone by the
    // time the table is read. The prefix LIMIT2 yields LIMIT2.X to LIMIT2.A.
    for (int a = 0; a < 4; ++a)
        t.push_back(Real(prefix + "." + kAxes[a], form, [field, a]() -> long double& { return field(a); }, writable));
}

// The magazine place of the current (last) tool, for TPOSAKT and TPOSLAST:
// 0 with ErrorText set when the tool has none to offer. A positive tool that
// stands in no place is refused like a place number out of range, so that
// it never reaches the positions table.
int ToolPlace(bool last, const std::string& name) {
    const int tool = last ? PlcTools().LastTool() : PlcTools().AktTool();
    if (tool == 0) {
        RPlc.ErrorText = last ? " LastTnum=0" : " AktTnum=0";
        return 0;
    }
    if (tool < 0) {
        RPlc.ErrorText = " No pos for man tool";
        return 0;
    }
    const int place = ToolMagazinePlace(tool);
    // ToolMagazinePlace gives 0 for a tool in no place, so the error text is set together with the
    // 0 that the callers test.
    if (place < 1 || place > MagazineSize) RPlc.ErrorText = name + " out of range 1-64";
    return place;
}

void AddToolPositions(std::vector<PlcVar>& t, const std::string& prefix, bool last) {
    for (int a = 0; a < 4; ++a) {
        const std::string name = prefix + "." + kAxes[a];
        t.push_back({name,
                     [last, name, a](std::string& out) {
                         // Worked out anew at each access, because the tool and the magazine's
                         // contents may change after the table is built.
                         const int place = ToolPlace(last, name);
                         if (place == 0) return false;
                         out = PlcFullFloat(AxisOf(Glob.RVymenaNastroje.PosTool[static_cast<size_t>(place)], a));
                         return true;
                     },
                     [last, name, a](long double value, const std::string&) {
                         const int place = ToolPlace(last, name);
                         if (place == 0) return false;
                         AxisOf(Glob.RVymenaNastroje.PosTool[static_cast<size_t>(place)], a) = value;
                         return true;
                     }});
    }
}

// The current tool's table entry, changed by `edit`; a manual tool (negative
// number) has its entry under its own number.
void EditAktTool(const std::function<void(TPlcToolEntry&)>& edit) {
    const int tool = PlcTools().AktTool();
    const int n = tool < 0 ? -tool : tool;
    // Tool() returns a copy, so the edited entry has to be stored back, and reading it first keeps
    // the other fields. For tool 0 the entry is empty and SetTool ignores the number, so nothing
    // is stored.
    TPlcToolEntry e = PlcTools().Tool(n);
    edit(e);
    PlcTools().SetTool(n, e);
}

// A value of the current tool's table entry.
PlcVar ToolValue(const std::string& name, long double TPlcToolEntry::*field, bool writable) {
    // The member pointer picks the field, so one reader serves the diameters, the edge length and
    // the angle. Without a current tool the value is zero; tool -5 reads entry 5.
    PlcVar v{name, [field](std::string& out) {
                 const int tool = PlcTools().AktTool();
                 out = FloatToTrimStr(tool == 0 ? 0 : PlcTools().Tool(tool < 0 ? -tool : tool).*field);
                 return true;
             },
             {}};
    if (writable)
        v.write = [field](long double value, const std::string&) {
            EditAktTool([&](TPlcToolEntry& e) { e.*field = value; });
            return true;
        };
    return v;
}

// An empty `get` makes the value write-only and an empty `set` read-only, because the lookups skip
// entries whose function is empty.
PlcVar IntValue(const std::string& name, std::function<int()> get, std::function<void(int)> set) {
    PlcVar v{name, {}, {}};
    if (get)
        v.read = [get](std::string& out) {
            out = std::to_string(get());
            return true;
        };
    if (set)
        v.write = [set](long double value, const std::string&) {
            set(static_cast<int>(TruncFloat(value)));
            return true;
        };
    return v;
}

void AddSensor(std::vector<PlcVar>& t, int n) {
    // Sensors are counted from 0 here but named from 1: n = 0 gives SENSOR1.
    const std::string p = "SENSOR" + std::to_string(n + 1);
    // The closures capture this reference by reference, which binds them to the element in Glob
    // and not to the local name. They stay valid after the return as long as RSens keeps its
    // elements in place.
    TRSens& s = Glob.RSens[static_cast<size_t>(n)];
    AddAxes(t, p, Form::Trim, [&s](int a) -> long double& { return AxisOf(s.Start, a); }, true);
    t.push_back(Real(p + ".VEL", Form::Trim, [&s]() -> long double& { return s.Vsens; }, true));
    t.push_back(Real(p + ".HEIGHT", Form::Trim, [&s]() -> long double& { return s.Thick; }, true));
    t.push_back(Real(p + ".LIMIT", Form::Trim, [&s]() -> long double& { return s.MeaLim; }, false));
}

void AddSpindle(std::vector<PlcVar>& t) {
    using Rpm = PlcToolData::Rpm;
    // Makes a writer bound to one speed. The read side stays empty, so reading SPIN1.MINRPM passes
    // the table; its P follows an S and starts no parameter either, which ends in the
    // unknown-param error.
    const auto set = [](Rpm which) {
        return [which](long double value, const std::string&) {
            PlcTools().SetSpindleRpm(which, static_cast<int32_t>(TruncFloat(value)));
            return true;
        };
    };
    t.push_back({"SPIN1.MINRPM", {}, set(Rpm::Min)});
    t.push_back({"SPIN1.MAXRPM", {}, set(Rpm::Max)});
    t.push_back({"SPIN1.AKTRPM", {}, set(Rpm::Akt)});
}

void AddMechanics(std::vector<PlcVar>& t) {
    const std::string ips[] = {"", "2", "3"};
    // Index 0 goes by the bare name LIMIT and is writable; LIMIT2 and LIMIT3 are read-only.
    for (int ip = 0; ip < 3; ++ip)
        AddAxes(t, "LIMIT" + ips[ip], Form::Full,
                [ip](int a) -> long double& { return Glob.Limit[static_cast<size_t>(ip)][static_cast<size_t>(a)]; },
                ip == 0);
    // These are functions rather than values, so a PlcToolData installed after the table was built
    // is still the one asked.
    const std::function<AxisPos4()> ranges[] = {[] { return PlcTools().McsMin(); }, [] { return PlcTools().McsMax(); },
                                                [] { return PlcTools().WcsMin(); }, [] { return PlcTools().WcsMax(); }};
    const char* rangeNames[] = {"MCSMIN", "MCSMAX", "WCSMIN", "WCSMAX"};
    for (int r = 0; r < 4; ++r)
        for (int a = 0; a < 4; ++a) {
            const auto get = ranges[r];
            t.push_back({std::string(rangeNames[r]) + "." + kAxes[a],
                         [get, a](std::string& out) {
                             AxisPos4 p = get();
                             out = PlcFullFloat(AxisOf(p, a));
                             return true;
                         },
                         {}});
        }
}

void AddUnits(std::vector<PlcVar>& t) {
    const std::pair<const char*, const char*> units[] = {
        {"IPADR", &Glob.IpAdr},       {"IP2ADR", &Glob.Ip2Adr},     {"IP3ADR", &Glob.Ip3Adr},
        {"CNTADR", &Glob.CntAdr},     {"FREQADR", &Glob.FrekvAdr},  {"FREQ2ADR", &Glob.Frekv2Adr},
        {"FREQ3ADR", &Glob.Frekv3Adr}, {"DIO1ADR", &Glob.DIo1Adr},  {"DIO2ADR", &Glob.DIo2Adr},
        {"DIO3ADR", &Glob.DIo3Adr},   {"INDEPZPOSADR", &Glob.IndepZPosAdr}, {"INDEPZHGTADR", &Glob.IndepZHgtAdr}};
    // The reference binds to the Glob character behind the pointer, so the reader does not depend
    // on the local array.
    for (const auto& [name, adr] : units) t.push_back(Unit(name, *adr));
}

void AddSpeeds(std::vector<PlcVar>& t) {
    Axis4* vmax[] = {&Glob.AxisMaxSpeedIp1, &Glob.AxisMaxSpeedIp2, &Glob.AxisMaxSpeedIp3};
    Axis4* gear[] = {&Glob.StepsPerMmIp1, &Glob.StepsPerMmIp2, &Glob.StepsPerMmIp3};
    const std::string ips[] = {"", "2", "3"};
    // `add` is used only while this function runs, so it may hold `t` and `ips` by reference. The
    // stored closures take `table` by copy, and with it the pointer arrays.
    const auto add = [&t, &ips](const std::string& prefix, const std::function<Axis4&(int ip)>& table) {
        for (int ip = 0; ip < 3; ++ip)
            AddAxes(t, prefix + ips[ip], Form::Trim,
                    [table, ip](int a) -> long double& { return table(ip)[static_cast<size_t>(a)]; }, ip == 0);
    };
    add("VMAX", [vmax](int ip) -> Axis4& { return *vmax[ip]; });
    add("VREF", [](int ip) -> Axis4& { return Glob.Vref[static_cast<size_t>(ip)]; });
    add("GEAR", [gear](int ip) -> Axis4& { return *gear[ip]; });
}

void AddTools(std::vector<PlcVar>& t) {
    t.push_back({"TOOL.NAME",
                 [](std::string& out) {
                     out = PlcToolName();
                     return true;
                 },
                 [](long double, const std::string& source) {
                     // The source text itself becomes the name, cut to 255 characters; the number
                     // argument is ignored.
                     EditAktTool([&](TPlcToolEntry& e) { e.Name = source.substr(0, kShortString); });
                     return true;
                 }});
    t.push_back(ToolValue("TOOL.DIALOW", &TPlcToolEntry::DiaLow, true));
    t.push_back(ToolValue("TOOL.DIAHIGH", &TPlcToolEntry::DiaHigh, false));
    t.push_back(ToolValue("TOOL.EDGELENGTH", &TPlcToolEntry::EdgeLength, true));
    t.push_back(ToolValue("TOOL.EDGEANGLE", &TPlcToolEntry::EdgeAngle, true));
    // With the program's tool data a write also renews the tool length correction, so it does more
    // than store a number.
    t.push_back(IntValue("TOOL.AKTNUM", PlcToolAktNum, [](int v) { PlcTools().SetAktTool(v); }));
    // Writing the place of a tool means: the magazine now holds the current
    // tool there.
    t.push_back(IntValue("TOOL.AKTPOS", PlcToolAktPos, [](int v) {
        // The range check protects the array index; a place outside it is ignored without an error
        // text.
        if (v >= 1 && v <= MagazineSize) Glob.RVymenaNastroje.ToolsInMag[static_cast<size_t>(v)] = PlcTools().AktTool();
    }));
    t.push_back(IntValue("TOOL.TREFNUM", {}, [](int v) { PlcTools().SetRefTool(v); }));
    t.push_back(IntValue("TOOL.LASTNUM", PlcToolLastNum, [](int v) { PlcTools().SetLastTool(v); }));
    // The two directions use different data: a read finds the last tool in the magazine's
    // contents, while a write sets the place the magazine stands at, from which
    // MagazineStepsToTool counts.
    t.push_back(IntValue("TOOL.LASTPOS", PlcToolLastPos, [](int v) { PlcTools().SetMagazinePlace(v); }));
}

void AddPanelInputs(std::vector<PlcVar>& t) {
    t.push_back(Served(
        "VRAPID", [] { return PlcTools().RapidSpeed(); }, [](long double v) { PlcTools().SetRapidSpeed(v); }));
    using U8 = std::function<uint8_t&()>;
    using I32 = std::function<int32_t&()>;
    t.push_back(Whole<uint8_t>("CTRLSTOPNUM", Form::Trim, U8([]() -> uint8_t& { return Glob.InStopNum; }), true));
    t.push_back(Whole<uint8_t>("CTRLSTARTNUM", Form::Trim, U8([]() -> uint8_t& { return Glob.InStartNum; }), true));
    t.push_back(Whole<uint8_t>("CTRLKEYNUM", Form::Trim, U8([]() -> uint8_t& { return Glob.InKeyNum; }), true));
    t.push_back(Whole<uint8_t>("CTRLCOVERNUM", Form::Trim, U8([]() -> uint8_t& { return Glob.InCoverNum; }), true));
    t.push_back(Served(
        "CTRLTOOLBTNNUM", [] { return PlcTools().ToolButtonNum(); },
        [](long double v) { PlcTools().SetToolButtonNum(static_cast<int>(TruncFloat(v))); }));
    t.push_back(Whole<int32_t>("CTRLSTOPADR", Form::Trim, I32([]() -> int32_t& { return Glob.InStopAdr; }), true));
    t.push_back(Whole<int32_t>("CTRLSTARTADR", Form::Trim, I32([]() -> int32_t& { return Glob.InStartAdr; }), true));
    t.push_back(Whole<int32_t>("CTRLKEYADR", Form::Trim, I32([]() -> int32_t& { return Glob.InKeyAdr; }), true));
    t.push_back(Whole<int32_t>("CTRLCOVERADR", Form::Trim, I32([]() -> int32_t& { return Glob.InCoverAdr; }), true));
    t.push_back(Served("CTRLTOOLBTNADR", [] { return PlcTools().ToolButtonAdr(); }));
}

// The names after TPOS n, in the order they are tested: the first one a
// text contains wins.
const std::vector<PlcVar>& Variables() {
    // Built on first use and constant afterwards. The order of the calls below is the search order
    // for reading and for writing.
    static const std::vector<PlcVar> table = [] {
        std::vector<PlcVar> t;
        AddAxes(t, "PARKPOS", Form::Full, [](int a) -> long double& { return AxisOf(Glob.RVymenaNastroje.Park, a); },
                true);
        AddToolPositions(t, "TPOSAKT", false);
        AddToolPositions(t, "TPOSLAST", true);
        AddMechanics(t);
        AddUnits(t);
        AddSpeeds(t);
        AddTools(t);
        AddSensor(t, 0);
        AddSensor(t, 1);
        AddSpindle(t);
        AddPanelInputs(t);
        return t;
    }();
    return table;
}

// A "TPOS" n "." axis word is cut out of a longer text up to its blank.
std::string VariableToken(const std::string& text) {
    const size_t pos = text.find("TPOS");
    if (pos == std::string::npos || pos + 5 >= text.size()) return text;
    // The second character after TPOS tells a numbered position from a name: in TPOS5.X it is the
    // dot, in TPOS12.X the 2, but in TPOSAKT.X the K, which keeps the whole text. GO TPOS12.X F5
    // yields TPOS12.X.
    const char c = text[pos + 5];
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-' && c != '.') return text;
    const size_t blank = text.find(' ', pos);
    return text.substr(pos, blank == std::string::npos ? std::string::npos : blank - pos);
}

// None lets the search go on to the table; Failed ends it, so a bad place number is not tried
// under another name.
enum class Match { None, Found, Failed };

// TPOS n "." axis: the place number and axis, or None when the token holds
// no such word.
Match TposWord(const std::string& token, int& place, int& axis, std::string& name) {
    const size_t pos = token.find("TPOS");
    if (pos == std::string::npos || token.size() < pos + 6) return Match::None;
    const char letter = token.back();
    const char* a = std::char_traits<char>::find(kAxes, 4, letter);
    long double n = 0;
    // Takes what stands between TPOS and the last two characters, meant for the dot and the axis
    // letter: TPOS12.X has 8 characters, so 8 - 0 - 6 = 2 are taken, the 12. TPOSAKT.X leaves AKT,
    // which is no number, and so falls to the table.
    if (!a || !ParseNumber(token.substr(pos + 4, token.size() - pos - 6), n, 0, false)) return Match::None;
    name = token.substr(pos);
    // The range is tested before TruncFloat, which thus sees only values from 1 to MagazineSize.
    // 2.5 passes the range and is refused as not whole.
    if (n < 1 || n > MagazineSize || n != static_cast<long double>(TruncFloat(n))) {
        RPlc.ErrorText = token + " out of range 1-64";
        return Match::Failed;
    }
    place = static_cast<int>(n);
    axis = static_cast<int>(a - kAxes);
    return Match::Found;
}

// The dot counts as part of a word, so a P right after it starts no parameter.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

// "P" n or "P[" n "]" as a word of its own: a P inside another word
// ("SPEED", "PLC") names no parameter. Returns the word's start, or npos;
// `word` is the word as written, `number` its number text.
size_t ParamWord(const std::string& text, std::string& word, std::string& number) {
    const auto isNumberChar = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-'; };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != 'P' || (i > 0 && IsWordChar(text[i - 1]))) continue;
        const bool bracket = i + 1 < text.size() && text[i + 1] == '[';
        const size_t start = i + (bracket ? 2 : 1);
        size_t end = start;
        while (end < text.size() && isNumberChar(text[end])) ++end;
        // Without a number or a closing bracket this P is skipped and the search goes on.
        // P[TOOL.AKTNUM] is therefore no parameter word, while P[12] gives the number 12 and the
        // word P[12].
        if (end == start || (bracket && (end >= text.size() || text[end] != ']'))) continue;
        number = text.substr(start, end - start);
        word = text.substr(i, end - i + (bracket ? 1 : 0));
        return i;
    }
    return std::string::npos;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The parameter number, 1..64; 0 with ErrorText set.
int ParamNumber(const std::string& numberText) {
    long double n = 0;
    if (!ParseNumber(numberText, n, 0, false) || n < 1 || n > kPlcParams ||
        n != static_cast<long double>(TruncFloat(n))) {
        RPlc.ErrorText = "Param number out of range (1-64)";
        return 0;
    }
    return static_cast<int>(n);
}

// P[k]: the value found is the number of the parameter to read.
void Indirect(const std::string& token, std::string& value) {
    if (token.find("P[") == std::string::npos || token.find(']') == std::string::npos) return;
    // `value` goes in as a number and comes out as the parameter's text: for P[TOOL.AKTNUM] with
    // tool 7 it enters as 7 and leaves as ParamValues[7].
    long double k = 0;
    const bool number = ParseNumber(value, k, 0, false) != 0;
    if (number && k >= 1 && k <= kPlcParams && k == static_cast<long double>(TruncFloat(k))) {
        value = RPlc.ParamValues[static_cast<size_t>(k)];
        RPlc.ErrorText.clear();
        return;
    }
    RPlc.ErrorText = token + " param num (" + (number ? PlcFullFloat(k) : value) + ") out of range (1-64)";
}

bool Lookup(const std::string& text, const std::string& token, std::string& value, std::string& name) {
    TRPlc& p = RPlc;
    // Computed on request and not part of the table, so it can be read but not written by this
    // name. Each read also adds the system log lines of MagazineStepsToTool.
    if (token.find("MAGPULSETOPOS") != std::string::npos) {
        value = std::to_string(MagazineStepsToTool());
        name = "MAGPULSETOPOS";
        return true;
    }
    int place = 0, axis = 0;
    switch (TposWord(token, place, axis, name)) {
    case Match::Failed:
        value = text;
        return false;
    case Match::Found:
        value = PlcFullFloat(AxisOf(Glob.RVymenaNastroje.PosTool[static_cast<size_t>(place)], axis));
        return true;
    case Match::None:
        break;
    }
    for (const PlcVar& v : Variables()) {
        // Write-only entries are passed over, so a later entry or a parameter may still match.
        if (!v.read || token.find(v.name) == std::string::npos) continue;
        name = v.name;
        return v.read(value);
    }
    std::string word, number;
    if (ParamWord(token, word, number) != std::string::npos) {
        // Drops an earlier message, so that the error text afterwards speaks of this parameter
        // alone.
        p.ErrorText.clear();
        const int n = ParamNumber(number);
        if (n == 0) {
            value = text;
            return false;
        }
        value = p.ParamValues[static_cast<size_t>(n)];
        name = word;
        return true;
    }
    p.ErrorText = "Unknown param " + Quoted(text);
    value = text;
    return false;
}

}  // namespace

std::string PlcFullFloat(long double value) {
    char buf[64];
    // The g format drops trailing zeros and changes to an exponent for large values: 12.50 prints
    // as 12.5, 1e15 as 1e+15. With 15 digits the text fits the 64 characters.
    std::snprintf(buf, sizeof buf, "%.15Lg", value);
    return buf;
}

bool PlcParseNumber(const std::string& text, long double& value, const std::string& token) {
    if (ParseNumber(text, value, 0, false)) return true;
    RPlc.ErrorText = token + " is not a number";
    return false;
}

bool GetPlcVariable(const std::string& text, std::string& value, std::string& name) {
    const std::string t = text.substr(0, kShortString);
    const std::string token = VariableToken(t);
    name.clear();
    // Leaves before the bracket step, which could replace or clear the error text just set.
    if (!Lookup(t, token, value, name)) return false;
    // "P[" n "]" is a parameter of its own; brackets around a variable
    // make it the number of the parameter to read.
    if (name.rfind("P[", 0) != 0) Indirect(token, value);
    return true;
}

bool SetPlcVariable(const std::string& target, const std::string& source, std::string& name) {
    TRPlc& p = RPlc;
    const std::string token = VariableToken(target.substr(0, kShortString));
    name.clear();
    // An indirect target would write whatever the bracket names; only a
    // parameter number in brackets is offered.
    std::string word, number;
    // The first parameter word must itself be bracketed: P[5] passes, P[TOOL.AKTNUM] is refused,
    // and so is a plain P3 ahead of a bracket. ParamWord runs here only when P[ occurs, hence the
    // second call further down.
    if (token.find("P[") != std::string::npos &&
        (ParamWord(token, word, number) == std::string::npos || word.rfind("P[", 0) != 0)) {
        p.ErrorText = "Unknown param " + Quoted(target);
        name = target;
        return false;
    }
    long double value = 0;
    int place = 0, axis = 0;
    switch (TposWord(token, place, axis, name)) {
    case Match::Failed:
        return false;
    case Match::Found:
        // Parsed before anything is stored, so a source that is no number leaves the position as
        // it was.
        if (!PlcParseNumber(source, value, token)) return false;
        AxisOf(Glob.RVymenaNastroje.PosTool[static_cast<size_t>(place)], axis) = value;
        return true;
    case Match::None:
        break;
    }
    for (const PlcVar& v : Variables()) {
        // Read-only entries are passed over; a write to LIMIT2.X finds no other match and ends in
        // the unknown-param error.
        if (!v.write || token.find(v.name) == std::string::npos) continue;
        name = v.name;
        // TOOL.NAME takes text, so it alone skips the number test and hands its writer a value of
        // 0.
        if (v.name != "TOOL.NAME" && !PlcParseNumber(source, value, token)) return false;
        return v.write(value, source);
    }
    if (ParamWord(token, word, number) != std::string::npos) {
        const int n = ParamNumber(number);
        if (n == 0) return false;
        // Stored as text with no number test; a read of the parameter returns it the same way.
        p.ParamValues[static_cast<size_t>(n)] = source;
        name = word;
        return true;
    }
    p.ErrorText = "Unknown param " + Quoted(target);
    name = target;
    return false;
}

}  // namespace tolvex
