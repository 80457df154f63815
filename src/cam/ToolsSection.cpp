/*
 * Writes and reads the TOOLS section, moving the job's set values and the tool layers between text
 * lines and the globals SetValues and Glob.RTool. Reading resets part of each layer, then offers a
 * line with a value to the set values first and, when its key is "T" and a layer number, to the
 * packed or the key-per-line reader. Writing produces the packed form alone. The field order in
 * PackedToolFields and the numbers in PackedField must stay in step. The tool catalogue has to be
 * loaded before reading, since type indexes are checked against it.
 */
#include "cam/ToolsSection.h"

#include <algorithm>
#include <iterator>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "cam/JobSetValues.h"
#include "cam/ToolTypes.h"
#include "cam/files/SectionLines.h"
#include "config/Glob.h"
#include "config/ValueForms.h"

namespace tolvex {
namespace {

constexpr int kShortFormFields = 19;  // older tool lines end with HloubkaRychloposuvem after these

std::string F(long double v) { return FloatToTrimStr(v); }
std::string I(int64_t v) { return std::to_string(v); }

// "Tn" + suffix: the layer n (1..64, no leading zero) and what follows it.
bool SplitToolKey(const std::string& key, int& n, std::string& suffix) {
    // "T64Angle" gives 64 and "Angle", while "T07" and "T65" are refused. A key such as "TOOLS"
    // fails at its second character, so ordinary words starting with T are not taken for layers.
    if (key.size() < 2 || key[0] != 'T' || key[1] < '1' || key[1] > '9') return false;
    size_t i = 1;
    n = 0;
    while (i < key.size() && i < 4 && key[i] >= '0' && key[i] <= '9') n = n * 10 + (key[i++] - '0');
    if (n < 1 || n > ToolLayerCount || (i < key.size() && key[i] >= '0' && key[i] <= '9')) return false;
    suffix = key.substr(i);
    return true;
}

// "Pruchod" + p + rest: the pass p (1..255, no leading zero).
bool SplitPassKey(const std::string& suffix, int& p, std::string& rest) {
    static const std::string kPass = "Pruchod";
    if (suffix.compare(0, kPass.size(), kPass) != 0) return false;
    size_t i = kPass.size();
    if (i >= suffix.size() || suffix[i] < '1' || suffix[i] > '9') return false;
    // The loop ends once p is above ToolPassCount, so a long run of digits cannot overflow it:
    // "Pruchod25600" stops at 256 and is refused. "Pruchod12Posuv" gives 12 and leaves "Posuv" in
    // rest.
    p = 0;
    while (i < suffix.size() && suffix[i] >= '0' && suffix[i] <= '9' && p <= ToolPassCount) p = p * 10 + (suffix[i++] - '0');
    if (p < 1 || p > ToolPassCount) return false;
    rest = suffix.substr(i);
    return true;
}

// The layer's tool type, refused when the catalogue has no such entry.
void TakeToolType(const std::string& text, int n, TRTool& t) {
    // Read into a local first, so a refused index leaves the layer with the type it had.
    int32_t index = 0;
    if (!TakeRounded(text, 1, index)) return;
    // The catalogue's size and MillTypesCount are separate globals, so the index must satisfy
    // both. With the built-in types, 8 is accepted and 9 is logged and ignored.
    if (!ToolTypeAt(index) || index > MillTypesCount) {
        Log.AddSysLog("Err:Tool type " + std::to_string(index) + " of T" + std::to_string(n) +
                      " beyond the catalogue, ignored");
        return;
    }
    t.ToolTypeIndex = index;
}

// Field numbers count from 1 in the order PackedToolFields writes them; changing one side alone
// would put values into the wrong members. A number that does not parse or breaks its range leaves
// the member as it was, so one bad field does not spoil its neighbours. The layer number n serves
// only the log line of a refused tool type.
void PackedField(int field, const std::string& f, int n, TRTool& t) {
    switch (field) {
        case 1: t.JmNastroje = CutShort(f); break;
        case 2: t.MatNastroje = CutShort(f); break;
        case 3: TakeReal(f, 1, t.SpodniPrumer); break;
        case 4: TakeReal(f, 1, t.Radius); break;
        case 5: TakeReal(f, 1, t.UhelSpicky); break;
        case 6: TakeReal(f, 1, t.HorniPrumer); break;
        case 7: TakeReal(f, 1, t.DelkaBritu); break;
        case 8: t.Poznamka = CutShort(f); break;
        case 9: TakeReal(f, 1, t.VretTime); break;
        case 10: TakeReal(f, 1, t.LaserTime); break;
        case 11: TakeReal(f, 1, t.ChlazTime); break;
        case 12: TakeReal(f, 1, t.OfukTime); break;
        case 13: TakeRounded(f, 1, t.OfukCount); break;
        case 14: TakeIntIn(f, 0, 3, t.Chlaz); break;
        case 15: TakeLowByteFlag(f, t.UseLaser); break;
        case 16: TakeLowByteFlag(f, t.UseOfuk); break;
        case 17: TakeIntIn(f, 0, 3, t.VyjezdZapichem); break;
        case 18: TakeIntIn(f, 0, 2, t.Obrob); break;
        case 19: TakeLowByteFlag(f, t.ChlazPrejezd); break;
        case 20: TakeReal(f, 1, t.HloubkaRychloposuvem); break;
        case 21: TakeReal(f, 1, t.LaserTime2); break;
        case 22: TakeLowByteFlag(f, t.UzavreneBezVyjezdu); break;
        case 23: TakeRounded(f, 1, t.CisloNastroje); break;
        case 24: TakeRounded(f, 1, t.SpareValue); break;
        case 25: TakeToolType(f, n, t); break;
        case 26: TakeRounded(f, 1, t.PocetBritu); break;
        default: break;
    }
}

// A packed tool line field by field; a missing comma ends it, keeping the
// fields read. A line that ends after field 19 is the short form, and so is
// every later line of the section once one was met.
void PackedToolLine(const std::string& value, int n, TRTool& t, bool& shortForm) {
    size_t from = 0;
    // Hands out the text up to the next comma and steps past it. Without a further comma it
    // returns false and leaves `from` in place, which is why the last field of a line is taken by
    // substr(from) instead.
    auto next = [&](std::string& field) {
        const size_t at = value.find(',', from);
        if (at == std::string::npos) return false;
        field = value.substr(from, at - from);
        from = at + 1;
        return true;
    };
    std::string f;
    for (int field = 1; field <= kShortFormFields; ++field) {
        if (!next(f)) return;
        PackedField(field, f, n, t);
    }
    // Nineteen commas have been passed here. A line of 20 fields has none left and is the short
    // form; a line of 26 fields has six more. The flag belongs to the caller, so it carries over
    // to the layers that follow.
    if (!shortForm && value.find(',', from) == std::string::npos) shortForm = true;
    if (shortForm) {
        TakeReal(value.substr(from), 0, t.HloubkaRychloposuvem);
        return;
    }
    // Fields 20 to 25 each end with a comma; field 26 is whatever remains after the last one.
    for (int field = kShortFormFields + 1; field < 26; ++field) {
        if (!next(f)) return;
        PackedField(field, f, n, t);
    }
    PackedField(26, value.substr(from), n, t);
}

// "Hloubka,Zapich,Posuv,Otacky"; a missing comma ends it. True when all
// three commas were there.
bool PackedPassLine(const std::string& value, RToolPass& pass) {
    long double* fields[] = {&pass.Hloubka, &pass.Zapich, &pass.Posuv};
    size_t from = 0;
    for (long double* field : fields) {
        const size_t at = value.find(',', from);
        if (at == std::string::npos) return false;
        // A value that does not parse keeps what the reset gave it and does not stop the line;
        // only a missing comma does, and the values before it are already stored by then.
        TakeReal(value.substr(from, at - from), 1, *field);
        from = at + 1;
    }
    TakeReal(value.substr(from), 1, pass.Otacky);
    return true;
}

// A depth reached at rapid feed that is not above the first pass would
// plunge into the material at rapid feed: it is read as 0 (no rapid
// approach), and the operator is told, as the generator would tell it.
void CheckDepthAtRapid(int n, TRTool& t, std::vector<std::string>& told) {
    // Smaller depths lie higher: with a first pass at 2, a rapid depth of 1 is kept, while 2 or 3
    // falls through to be cleared.
    if (t.HloubkaRychloposuvem < t.Passes[1].Hloubka) return;
    // 0 is no rapid approach at all: nothing is lost.
    if (t.HloubkaRychloposuvem <= 0) {
        t.HloubkaRychloposuvem = 0;
        return;
    }
    const std::string note = "T" + I(n) + ": " + Msg(445) + " " + F(t.HloubkaRychloposuvem) + " mm " + Msg(446) +
                             " (" + F(t.Passes[1].Hloubka) + " mm)";
    Log.AddSysLog("Err:Depth at rapid feed " + F(t.HloubkaRychloposuvem) + " not above pass 1 (" +
                  F(t.Passes[1].Hloubka) + ") T" + I(n) + ", read as 0");
    // Once the depth is 0, later pass lines of the layer either return early or take the silent
    // branch above, so the operator gets one text per layer rather than one per pass.
    told.push_back(note);
    t.HloubkaRychloposuvem = 0;
}

void PackedLine(int n, const std::string& suffix, const std::string& value, TRTool& t, bool& shortForm,
                std::vector<std::string>& told) {
    // The suffix decides what the value is: nothing means the tool line itself, "Angle" the angle,
    // "Pruchod" with a number a pass. Any other suffix is ignored.
    if (suffix.empty()) {
        PackedToolLine(value, n, t, shortForm);
        return;
    }
    if (suffix == "Angle") {
        TakeReal(value, 0, t.Angle);
        return;
    }
    int p = 0;
    std::string rest;
    if (!SplitPassKey(suffix, p, rest) || !rest.empty()) return;
    // The check runs after a complete line of any pass, but compares with pass 1. It needs the
    // depth from the tool line in place, so the layer's "Tn" line has to come before its pass
    // lines, as WriteToolsSection puts them.
    if (PackedPassLine(value, t.Passes[static_cast<size_t>(p)])) CheckDepthAtRapid(n, t, told);
}

// Handles sections without a PACKED line, where each value has its own key, such as "T3Radius" or
// "T3Pruchod1Posuv". The real members are found through a table of member pointers, the others by
// the chain below it, and pass keys come last. Unknown keys are ignored, and CheckDepthAtRapid is
// not applied to this form.
void KeyPerLine(const std::string& suffix, const std::string& value, TRTool& t) {
    struct RealKey {
        const char* key;
        long double TRTool::*field;
        int signRule;
    };
    // The last number in an entry is the sign rule for TakeReal: 1 takes only non-negative values,
    // 0 takes either sign.
    static const RealKey reals[] = {
        {"SpodniPrumer", &TRTool::SpodniPrumer, 1}, {"UhelSpicky", &TRTool::UhelSpicky, 1},
        {"HorniPrumer", &TRTool::HorniPrumer, 1},   {"DelkaBritu", &TRTool::DelkaBritu, 1},
        {"VretTime", &TRTool::VretTime, 1},         {"LaserTime", &TRTool::LaserTime, 1},
        {"ChlazTime", &TRTool::ChlazTime, 1},       {"OfukTime", &TRTool::OfukTime, 1},
        {"Radius", &TRTool::Radius, 0},             {"HloubkaRychloposuvem", &TRTool::HloubkaRychloposuvem, 0},
    };
    for (const RealKey& r : reals) {
        if (suffix != r.key) continue;
        TakeReal(value, r.signRule, t.*r.field);
        return;
    }
    const std::string upper = UpperCaseStr(value);
    if (suffix == "JmNastroje") t.JmNastroje = CutShort(value);
    else if (suffix == "MatNastroje") t.MatNastroje = CutShort(value);
    else if (suffix == "Poznamka") t.Poznamka = CutShort(value);
    else if (suffix == "OfukCount") TakeRounded(value, 1, t.OfukCount);
    else if (suffix == "Chlaz") TakeIntIn(value, 0, 3, t.Chlaz);
    else if (suffix == "UseLaser") t.UseLaser = TrueFlag(value);
    else if (suffix == "UseOfuk") t.UseOfuk = TrueFlag(value);
    else if (suffix == "ChlazPrejezd") t.ChlazPrejezd = TrueFlag(value);
    else if (suffix == "Obrob") TakeIntIn(value, 0, 2, t.Obrob);
    else if (suffix == "VyjezdZapichem") {
        // Here the value may be a word or a number. TrueFlag would not do, because it would turn
        // the numbers 1 to 3 into 0.
        if (upper == "FALSE") t.VyjezdZapichem = 0;
        else if (upper == "TRUE") t.VyjezdZapichem = 1;
        else TakeIntIn(value, 0, 3, t.VyjezdZapichem);
    } else {
        int p = 0;
        std::string rest;
        if (!SplitPassKey(suffix, p, rest)) return;
        RToolPass& pass = t.Passes[static_cast<size_t>(p)];
        if (rest == "Hloubka") TakeReal(value, 1, pass.Hloubka);
        else if (rest == "Zapich") TakeReal(value, 1, pass.Zapich);
        else if (rest == "Posuv") TakeReal(value, 1, pass.Posuv);
        else if (rest == "Otacky") TakeReal(value, 1, pass.Otacky);
    }
}

// The header's set values; false when the key is none of them.
bool SetValueLine(const std::string& key, const std::string& value) {
    TJobSetValues& s = SetValues;
    if (key == "VelUnit") {
        if (value == "mm/min") Glob.FeedUnitmmpm = 1;
    } else if (key == "Rychloposuv") {
        // With YdfNoRapids set, the key still counts as recognised, but the rapid feed in force is
        // kept.
        if (!Glob.YdfNoRapids) TakeReal(value, 1, s.Rychloposuv);
    } else if (key == "PrejezdNadMat") {
        TakeReal(value, 1, s.PrejezdNadMat);
    } else if (key == "VyskaZapichRez") {
        TakeReal(value, 1, s.VyskaZapichRez);
    } else if (key == "PrejezdNadUpin") {
        TakeReal(value, 1, s.PrejezdNadUpin);
    } else if (key == "PocatekXY") {
        s.PocatekXY = CutShort(value);
    } else if (key == "RozmerPolot") {
        s.RozmerPolot = CutShort(value);
    } else if (key == "MatPolot") {
        s.MatPolot = CutShort(value);
    } else if (key == "Poznamka") {
        s.Poznamka = CutShort(value);
    } else {
        return false;
    }
    return true;
}

// No rapid feed beyond what the fastest axis of the main unit can do.
void ClampRapidFeed() {
    const Axis4& v = Glob.AxisMaxSpeedIp1;
    // The largest of the axis limits decides: with limits 300, 500, 200 and 100, a rapid feed of
    // 800 becomes 500 and one of 400 stays.
    const long double fastest = *std::max_element(v.begin(), v.end());
    if (SetValues.Rychloposuv > fastest) SetValues.Rychloposuv = fastest;
}

// The writer leaves out passes that are not in use, and short tool lines carry no CisloNastroje.
// Without this reset, such values of the job loaded before would survive into the new one. Layers
// and passes are counted from 1, so entry 0 of both arrays is left alone.
void ResetLayersForLoad() {
    for (int n = 1; n <= ToolLayerCount; ++n) {
        TRTool& t = Glob.RTool[static_cast<size_t>(n)];
        t.CisloNastroje = 0;
        t.HloubkaRychloposuvem = 0;
        t.Angle = 0;
        for (int p = 1; p <= ToolPassCount; ++p) t.Passes[static_cast<size_t>(p)] = {-1, -1, 0.999L, 9999};
    }
}

}  // namespace

std::string CommaToDot(const std::string& text) {
    // The replacement is not undone on reading: a note "a,b" comes back as "a.b".
    std::string s = text;
    std::replace(s.begin(), s.end(), ',', '.');
    return s;
}

std::string PackedToolFields(int n) {
    const TRTool& t = Glob.RTool[static_cast<size_t>(n)];
    // Texts lose their line breaks and commas before joining. A comma left in a note would shift
    // each later field by one when the line is read back.
    auto text = [](const std::string& s) { return CommaToDot(OneLineText(s)); };
    // The position in this list is the field number of PackedField: the first entry is field 1,
    // ToolTypeIndex is 25 and PocetBritu is 26. The short-form test depends on the length too, so
    // a new field belongs at the end, with the reader extended to match.
    const std::string fields[] = {
        text(t.JmNastroje), text(t.MatNastroje), F(t.SpodniPrumer), F(t.Radius), F(t.UhelSpicky),
        F(t.HorniPrumer), F(t.DelkaBritu), text(t.Poznamka), F(t.VretTime), F(t.LaserTime), F(t.ChlazTime),
        F(t.OfukTime), I(t.OfukCount), I(t.Chlaz), I(t.UseLaser), I(t.UseOfuk), I(t.VyjezdZapichem),
        I(t.Obrob), I(t.ChlazPrejezd), F(t.HloubkaRychloposuvem), F(t.LaserTime2), I(t.UzavreneBezVyjezdu),
        I(t.CisloNastroje), I(t.SpareValue), I(t.ToolTypeIndex), I(t.PocetBritu),
    };
    std::string line = fields[0];
    for (size_t i = 1; i < std::size(fields); ++i) line += "," + fields[i];
    return line;
}

void WriteToolsSection(std::string& out) {
    const TJobSetValues& s = SetValues;
    AddSectionLine(out, "TOOLS");
    // Has to stand before the first layer line, because the reader treats lines as key-per-line
    // until it has met this word.
    AddSectionLine(out, "  PACKED");
    if (Glob.FeedUnitmmpm == 0) AddSectionLine(out, "  VelUnit=mm/s");
    if (Glob.FeedUnitmmpm == 1) AddSectionLine(out, "  VelUnit=mm/min");
    AddSectionLine(out, "  Rychloposuv=" + FormatCfgReal(s.Rychloposuv));
    AddSectionLine(out, "  PrejezdNadMat=" + FormatCfgReal(s.PrejezdNadMat));
    AddSectionLine(out, "  VyskaZapichRez=" + FormatCfgReal(s.VyskaZapichRez));
    AddSectionLine(out, "  PrejezdNadUpin=" + FormatCfgReal(s.PrejezdNadUpin));
    AddSectionLine(out, "  PocatekXY=" + OneLineText(s.PocatekXY));
    AddSectionLine(out, "  RozmerPolot=" + OneLineText(s.RozmerPolot));
    AddSectionLine(out, "  MatIndex=" + I(s.MatIndex));
    AddSectionLine(out, "  MatPolot=" + OneLineText(s.MatPolot));
    AddSectionLine(out, "  Poznamka=" + OneLineText(s.Poznamka));
    for (int n = 1; n <= ToolLayerCount; ++n) {
        const TRTool& t = Glob.RTool[static_cast<size_t>(n)];
        const std::string tn = "T" + I(n);
        // The whole line, however long its texts make it: a line cut at 255
        // characters would lose its last fields on reading.
        AddSectionLine(out, "  " + tn + "=" + PackedToolFields(n));
        for (int p = 1; p <= ToolPassCount; ++p) {
            const RToolPass& pass = t.Passes[static_cast<size_t>(p)];
            // A pass left out here comes back with the reset values of ResetLayersForLoad.
            if (!PassInUse(pass)) continue;
            AddSectionLine(out, "    " + tn + "Pruchod" + I(p) + "=" + F(pass.Hloubka) + "," + F(pass.Zapich) + "," +
                                    F(pass.Posuv) + "," + F(pass.Otacky));
        }
        AddSectionLine(out, "    " + tn + "Angle=" + F(t.Angle));
    }
    AddSectionLine(out, "ENDTOOLS");
}

std::vector<std::string> ReadToolsSection(const std::vector<std::string>& lines) {
    // Done before the section is looked for, so lines without a TOOLS section still clear the
    // passes and the other reset members, and the result is then empty.
    ResetLayersForLoad();
    std::vector<std::string> told;
    bool packed = false;
    bool shortForm = false;
    for (size_t i = SectionStart(lines, "TOOLS"); i < lines.size(); ++i) {
        const SectionLine line = SplitSectionLine(lines[i]);
        if (line.key == "ENDTOOLS") break;
        // The form can change only from key-per-line to packed, and then holds to the end of the
        // section. Layer keys are offered to SetValueLine as well, which returns false for them
        // and changes nothing.
        if (line.key == "PACKED") packed = true;
        else if (line.hasValue) SetValueLine(line.key, line.value);
        // Runs for each line before ENDTOOLS, not just after Rychloposuv, so a feed already in
        // force is limited even when the section gives none.
        ClampRapidFeed();
        int n = 0;
        std::string suffix;
        if (!line.hasValue || !SplitToolKey(line.key, n, suffix)) continue;
        TRTool& t = Glob.RTool[static_cast<size_t>(n)];
        if (packed) PackedLine(n, suffix, line.value, t, shortForm, told);
        else KeyPerLine(suffix, line.value, t);
    }
    return told;
}

}  // namespace tolvex
