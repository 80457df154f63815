/*
 * Turns the material data of the tool layers into text sections and back. The Write functions
 * append comma-joined lines taken straight from Glob.RTool; the Read functions go through
 * ForEachLayerLine, which hands each line with a valid layer number, split into fields, to a
 * lambda that stores them in the same records. Fields are known by position alone, so a Write
 * function and its Read counterpart must change together. Reading works in place, so whatever a
 * line leaves out keeps its earlier value.
 */
#include "cam/files/ToolDataSections.h"

#include <functional>

#include "base/Log.h"
#include "base/Numbers.h"
#include "cam/files/SectionLines.h"
#include "config/Glob.h"

namespace tolvex {
namespace {

// This bounds writing only. The reader checks against PlungeClassCount, the size of the table, so
// a line for class 5 is still taken.
constexpr int kSavedPlungeClasses = 5;  // surfaces (class 5) are not saved

std::string F(long double v) { return FloatToTrimStr(v); }
std::string I(int64_t v) { return std::to_string(v); }

// The flag, rather than a test for an empty result, decides on the comma: an empty first field
// followed by "a" must give ",a", or the later fields would move up one position.
std::string Join(std::initializer_list<std::string> fields) {
    std::string s;
    bool first = true;
    for (const std::string& f : fields) {
        if (!first) s += ',';
        s += f;
        first = false;
    }
    return s;
}

// Layer numbers index RTool directly, with no shift by one. The range is not checked here: callers
// pass 1..ToolLayerCount. The result is a reference, so assignments reach Glob.
TMaterial& MaterialOf(int n) { return Glob.RTool[static_cast<size_t>(n)].Material; }

// The layer n of a key "Tn" (1..64, no leading zero); 0 when it is none.
int LayerOfKey(const std::string& key) {
    // At most three characters keeps n to two digits. "T64" gives 6 * 10 + 4 = 64, while "T07"
    // fails on its leading zero and "T100" on its length.
    if (key.size() < 2 || key.size() > 3 || key[0] != 'T' || key[1] < '1' || key[1] > '9') return 0;
    int n = 0;
    for (size_t i = 1; i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') return 0;
        n = n * 10 + (key[i] - '0');
    }
    return n <= ToolLayerCount ? n : 0;
}

// Every "Tn=" line of the section, with its comma-separated fields.
void ForEachLayerLine(const std::vector<std::string>& lines, const std::string& name,
                      const std::function<void(int, const std::vector<std::string>&)>& take) {
    const std::string end = "END" + name;
    // Without an END line the section runs to the end of the lines. A layer named twice is taken
    // twice, so the later line wins for the fields it gives.
    for (size_t i = SectionStart(lines, name); i < lines.size(); ++i) {
        const SectionLine line = SplitSectionLine(lines[i]);
        if (line.key == end) break;
        const int n = line.hasValue ? LayerOfKey(line.key) : 0;
        if (n > 0) take(n, SplitFields(line.value, ','));
    }
}

// The field at `index` when the line has it.
const std::string* At(const std::vector<std::string>& f, size_t index) {
    // The pointer refers into f and is valid only as long as that vector; nullptr stands for a
    // field the line is too short to have.
    return index < f.size() ? &f[index] : nullptr;
}

// This and the three helpers below leave the target as it was when the field is missing, which
// lets a short line update just its leading fields.
void Real(const std::vector<std::string>& f, size_t i, long double& field) {
    if (const std::string* s = At(f, i)) TakeReal(*s, 1, field);
}
void Truncated(const std::vector<std::string>& f, size_t i, int32_t& field) {
    if (const std::string* s = At(f, i)) TakeTruncated(*s, 1, field);
}
void TruncatedByte(const std::vector<std::string>& f, size_t i, uint8_t& field) {
    if (const std::string* s = At(f, i)) TakeTruncatedByte(*s, 1, field);
}
void Positive(const std::vector<std::string>& f, size_t i, uint8_t& field) {
    if (const std::string* s = At(f, i)) TakePositiveFlag(*s, field);
}

// Field 0 is the object class, already used by the caller to choose p, so the settings start at 1
// and end at 19, in the order WritePlungesSection joins them.
void TakePlunge(const std::vector<std::string>& f, RToolPlunge& p) {
    TruncatedByte(f, 1, p.Method);
    Real(f, 2, p.FeedTime);
    Real(f, 3, p.FeedPct);
    Positive(f, 4, p.FeedPercent);
    Real(f, 5, p.RampAngle);
    Real(f, 6, p.RampLength);
    Positive(f, 7, p.RampPercent);
    Real(f, 8, p.SpiralPitch);
    Real(f, 9, p.SpiralAngle);
    Real(f, 10, p.SpiralRad);
    Positive(f, 11, p.SpiralRadPercent);
    Positive(f, 12, p.SpiralDownStep);
    Positive(f, 13, p.SpiralLeft);
    Real(f, 14, p.TangAngle);
    Real(f, 15, p.TangRad);
    Positive(f, 16, p.TangEntry);
    Positive(f, 17, p.TangExit);
    Positive(f, 18, p.TangCenter);
    Positive(f, 19, p.TangRadPercent);
}

}  // namespace

void WriteTechSection(std::string& out) {
    AddSectionLine(out, "TECH");
    for (int n = 1; n <= ToolLayerCount; ++n) {
        const TMaterial& m = MaterialOf(n);
        AddSectionLine(out, "  T" + I(n) + "=" +
                                Join({I(m.MAXPWR), I(m.MaxN), I(m.Method), I(m.N), F(m.Vc), F(m.Fz), F(m.Fn),
                                      F(m.Ae), F(m.Ap), I(m.Aepercent), I(m.ApPercent)}));
    }
    AddSectionLine(out, "ENDTECH");
}

void WritePlungesSection(std::string& out) {
    AddSectionLine(out, "PLUNGES");
    // This line yields no layer number, so ForEachLayerLine passes over it when the section is
    // read back.
    AddSectionLine(out, "obj,typ,Ftim,Fpct,FPB,RA,RL,RPB,SP,SR,SRPB,SDS,SL,TA,TR,TIN,TOU,TCN,TRPB");
    for (int n = 1; n <= ToolLayerCount; ++n) {
        for (int k = 0; k < kSavedPlungeClasses; ++k) {
            // Layer and class together pick the record, so each layer gives five lines that share
            // the key "Tn" and differ in their first field.
            const RToolPlunge& p = MaterialOf(n).Plunges[static_cast<size_t>(k)];
            AddSectionLine(out, "  T" + I(n) + "=" +
                                    Join({I(k), I(p.Method), F(p.FeedTime), F(p.FeedPct), I(p.FeedPercent),
                                          F(p.RampAngle), F(p.RampLength), I(p.RampPercent), F(p.SpiralPitch),
                                          F(p.SpiralAngle), F(p.SpiralRad), I(p.SpiralRadPercent),
                                          I(p.SpiralDownStep), I(p.SpiralLeft), F(p.TangAngle), F(p.TangRad),
                                          I(p.TangEntry), I(p.TangExit), I(p.TangCenter), I(p.TangRadPercent)}));
        }
    }
    AddSectionLine(out, "ENDPLUNGES");
}

void WriteOutsSection(std::string& out) {
    AddSectionLine(out, "OUTS");
    for (int n = 1; n <= ToolLayerCount; ++n) {
        const TMaterial& m = MaterialOf(n);
        AddSectionLine(out, "  T" + I(n) + "=" +
                                Join({I(m.LaserUse), F(m.LaserTime), I(m.CoolantType), F(m.CoolantTime),
                                      I(m.CoolantRapid), I(m.OfukUse), I(m.OfukCount), F(m.OfukTime)}));
    }
    AddSectionLine(out, "ENDOUTS");
}

void ReadTechSection(const std::vector<std::string>& lines) {
    ForEachLayerLine(lines, "TECH", [](int n, const std::vector<std::string>& f) {
        TMaterial& m = MaterialOf(n);
        Truncated(f, 0, m.MAXPWR);
        Truncated(f, 1, m.MaxN);
        TruncatedByte(f, 2, m.Method);
        Truncated(f, 3, m.N);
        Real(f, 4, m.Vc);
        Real(f, 5, m.Fz);
        Real(f, 6, m.Fn);
        Real(f, 7, m.Ae);
        Real(f, 8, m.Ap);
        Positive(f, 9, m.Aepercent);
        Positive(f, 10, m.ApPercent);
    });
}

void ReadPlungesSection(const std::vector<std::string>& lines) {
    ForEachLayerLine(lines, "PLUNGES", [](int n, const std::vector<std::string>& f) {
        int32_t k = 0;
        // Without a readable class there is no record to store into, so the whole line is dropped.
        if (!TakeTruncated(f[0], 1, k)) return;
        if (k >= PlungeClassCount) {
            Log.AddSysLog("Err:Load tool plunges, T" + std::to_string(n) + " object class " + std::to_string(k) +
                          " beyond the table, ignored");
            return;
        }
        TakePlunge(f, MaterialOf(n).Plunges[static_cast<size_t>(k)]);
    });
}

void ReadOutsSection(const std::vector<std::string>& lines) {
    ForEachLayerLine(lines, "OUTS", [](int n, const std::vector<std::string>& f) {
        TMaterial& m = MaterialOf(n);
        Positive(f, 0, m.LaserUse);
        Real(f, 1, m.LaserTime);
        if (const std::string* s = At(f, 2)) {
            // The value is parsed into a local first, so that a number above 3, such as 4, leaves
            // the layer's coolant type unchanged instead of overwriting it.
            uint8_t type = 0;
            if (TakeTruncatedByte(*s, 1, type) && type <= 3) m.CoolantType = type;
        }
        Real(f, 3, m.CoolantTime);
        Positive(f, 4, m.CoolantRapid);
        Positive(f, 5, m.OfukUse);
        Truncated(f, 6, m.OfukCount);
        Real(f, 7, m.OfukTime);
    });
}

}  // namespace tolvex
