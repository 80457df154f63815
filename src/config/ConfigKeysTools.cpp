// Keys of the tool change, the tool-length sensors, the probe with its
// probing sets, the reference point and work offsets, the job defaults, the
// HPGL import and the tool magazine.
#include <cfloat>
#include <cmath>
#include <string>

#include "base/AxisHelpers.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "config/ConfigKeys.h"
#include "config/Glob.h"
#include "config/ValueForms.h"
#include "config/records/HpglImportSettings.h"

namespace tolvex {
namespace {

constexpr InitBy G = InitBy::GlobalCfg;
constexpr InitBy P = InitBy::Param;
const char* const kAxes[4] = {"X", "Y", "Z", "A"};

uint8_t& FlagOf(AxisFlags4& f, int a) { return a == 0 ? f.X : a == 1 ? f.Y : a == 2 ? f.Z : f.A; }

// With an automatic tool changer the tool-change and fixed-sensor positions
// may lie anywhere; without one X, Y (and A) are >= 0 and Z <= 0. The switch
// counts as it stands when the line is read (its key comes first), so a
// position across the sign is the program's own file after the switch went
// off: refused, no damage. A value that is no number at all was damaged in
// the file: kept at 0 in silence, the changer would travel to the machine's
// zero instead of the magazine place.
CfgKey ChangerSigned(std::string key, long double& field, int axis) {
    return Real(std::move(key), field).ReadBy([&field, axis](const CfgLine& line) {
        long double v = 0;
        if (ParseNumber(line.word, v, 0, false) != 1) return ReadStatus::NoNumber;
        if (!(std::fabs(v) <= DBL_MAX)) return ReadStatus::NotFinite;
        const int sign = Glob.RVymenaNastroje.AutomatickaVymena ? 0 : (axis == 2 ? -1 : 1);
        return ParseListReal(line.word, field, sign) ? ReadStatus::Taken : ReadStatus::Refused;
    });
}

// A list of tool numbers: runs of digits, "-" and "." are the items, any
// other character separates them; each item is rounded into the next slot.
ReadStatus ReadToolList(const std::string& raw, std::array<int32_t, MagazineSize + 1>& slots) {
    int slot = 1;
    size_t i = 0;
    while (i < raw.size() && slot <= MagazineSize) {
        auto isNumberChar = [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; };
        if (!isNumberChar(raw[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < raw.size() && isNumberChar(raw[end])) ++end;
        long double v = 0;
        if (ParseListReal(raw.substr(i, end - i), v) && std::fabs(v) < 2147483647.0L)
            slots[slot] = static_cast<int32_t>(std::nearbyint(v));
        ++slot;
        i = end;
    }
    return ReadStatus::Taken;
}

CfgSection ToolChange() {
    CfgSection s{"[TOOLCHANGE]"};
    auto& k = s.keys;
    TRVymenaNastroje& t = Glob.RVymenaNastroje;
    k.push_back(Bool("AutomatickaVymena", t.AutomatickaVymena).Def(0, P));
    k.push_back(Bool("AllowManTools", t.AllowManTools).Def(0, P));
    k.push_back(Bool("ShowSpinState", t.ShowSpinState).Def(0, P));
    k.push_back(Bool("MeaAfterTC", t.MeaAfterTC).Def(0, P));
    k.push_back(Bool("RetractToZero", t.RetractToZero).Def(0, P));
    for (int a = 0; a < 4; ++a) k.push_back(Bool(std::string("UsePark") + kAxes[a], FlagOf(t.UsePark, a)).Def(1, P));
    for (int a = 0; a < 4; ++a) k.push_back(Bool(std::string("UseTCPos") + kAxes[a], FlagOf(t.UseTCPos, a)).Def(1, P));
    k.push_back(Real("ParkX", t.Park.X).NonNegative().Def(0, P));
    k.push_back(Real("ParkY", t.Park.Y).NonNegative().Def(0, P));
    k.push_back(Real("ParkZ", t.Park.Z).NonPositive().Def(0, P));
    k.push_back(Real("ParkA", t.Park.A).NonNegative().Def(0, P));
    for (int n = 1; n <= MagazineSize; ++n)
        for (int a = 0; a < 4; ++a)
            k.push_back(ChangerSigned("PosTool" + std::to_string(n) + kAxes[a], AxisOf(t.PosTool[n], a), a).Def(0, P));
    // The magazine's own files keep its state; these lists are only taken in.
    k.push_back(Custom(
                    "ToolsInMag", [](const CfgLine& l) { return ReadToolList(l.raw, Glob.RVymenaNastroje.ToolsInMag); },
                    nullptr)
                    .NotWritten());
    k.push_back(
        Custom(
            "ToolsMan", [](const CfgLine& l) { return ReadToolList(l.raw, Glob.RVymenaNastroje.ToolsMan); }, nullptr)
            .NotWritten());
    return s;
}

CfgSection ToolSensors() {
    CfgSection s{"[TOOLSENSORS]"};
    auto& k = s.keys;
    TRSens& m = Glob.RSens[SensMovable];
    k.push_back(Bool("PohybSensUse", m.Use).Def(0, P));
    k.push_back(Real("PohybSensThick", m.Thick).NonNegative().Def(18, P));
    k.push_back(Real("PohybSensMeaLim", m.MeaLim).NonNegative().Def(0, P));
    k.push_back(Real("PohybSensStartX", m.Start.X).NonNegative().Def(0, P));
    k.push_back(Real("PohybSensStartY", m.Start.Y).NonNegative().Def(0, P));
    k.push_back(Real("PohybSensStartZ", m.Start.Z).NonPositive().Def(0, P));
    k.push_back(Real("PohybSensStartA", m.Start.A).Def(0, P));
    for (int a = 0; a < 4; ++a)
        k.push_back(Bool(std::string("PohybSensUse") + kAxes[a], FlagOf(m.UseAxis, a)).Def(a < 3 ? 1 : 0, P));
    k.push_back(Real("PohybSensVsens", m.Vsens).NonNegative().Def(10, P));
    k.push_back(Bool("PohybSensTlac", m.Tlac).Def(1, P));
    k.push_back(Bool("PohybSensAuto", m.Auto).Def(0, P));

    TRSens& f = Glob.RSens[SensFixed];
    k.push_back(Bool("PevnySensUse", f.Use).Def(0, P));
    k.push_back(Real("PevnySensMeaLim", f.MeaLim).NonNegative().Def(0, P));
    for (int a = 0; a < 3; ++a)
        k.push_back(ChangerSigned(std::string("PevnySensStart") + kAxes[a], AxisOf(f.Start, a), a).Def(0, P));
    k.push_back(Real("PevnySensStartA", f.Start.A).Def(0, P));
    for (int a = 0; a < 4; ++a)
        k.push_back(Bool(std::string("PevnySensUse") + kAxes[a], FlagOf(f.UseAxis, a)).Def(a < 3 ? 1 : 0, P));
    k.push_back(Real("PevnySensVsens", f.Vsens).NonNegative().Def(10, P));
    k.push_back(Bool("PevnySensTlac", f.Tlac).Def(1, P));
    k.push_back(Bool("PevnySensAuto", f.Auto).Def(0, P));
    k.push_back(Bool("PevnySensWarn", f.Warn).Def(0, P));
    k.push_back(Bool("PevnySensInToolMag", f.InToolMag).Def(0, P));
    k.push_back(Real("PevnySensMaxErr", f.MaxErr).NonNegative().Def(0.01L, P));
    k.push_back(RealWhole("PevnySensTryCnt", f.TryCnt).Def(3, P));
    k.push_back(RealWhole("PevnySensMeaCnt", f.MeaCnt).Def(1, P));
    k.push_back(Real("PevnySensMaxSpread", f.MaxSpread).NonNegative().Def(0.01L, P));
    k.push_back(Real("PevnySensNextMeaHeight", f.NextMeaHeight).NonNegative().Def(3, P));
    return s;
}

// "x;y;z;a": each field by itself; one that does not evaluate keeps its
// coordinate, and the file is told damaged (a planned touch point is where
// the probe travels).
CfgKey PointKey(std::string key, AxisPos4& p) {
    return Custom(
        std::move(key),
        [&p](const CfgLine& line) {
            ReadStatus first = ReadStatus::Taken;
            size_t from = 0;
            for (int a = 0; a < 4; ++a) {
                const size_t semi = line.word.find(';', from);
                const ReadStatus r = ReadListField(
                    line.word.substr(from, semi == std::string::npos ? semi : semi - from), AxisOf(p, a));
                if (first == ReadStatus::Taken) first = r;
                if (semi == std::string::npos) break;
                from = semi + 1;
            }
            return first;
        },
        [&p] {
            return FormatCfgReal(p.X) + ";" + FormatCfgReal(p.Y) + ";" + FormatCfgReal(p.Z) + ";" + FormatCfgReal(p.A);
        });
}

// A real of any sign cut toward zero into a byte (the dialogs' choice indices).
CfgKey TruncByte(std::string key, uint8_t& field) {
    return Int(std::move(key), field).ReadBy([&field](const CfgLine& line) {
        long double v = 0;
        if (const ReadStatus r = ReadListField(line.word, v); r != ReadStatus::Taken) return r;
        if (std::fabs(v) > 1e18L) return ReadStatus::OutOfRange;
        field = static_cast<uint8_t>(static_cast<int64_t>(std::trunc(v)) & 0xFF);
        return ReadStatus::Taken;
    });
}

CfgSection Probe() {
    CfgSection s{"[PROBE]"};
    auto& k = s.keys;
    k.push_back(Int("ProbeUse", Glob.ProbeUse).Def(0, P));
    k.push_back(Bool("ProbeWireless", Glob.ProbeWireless).Def(0, P));
    k.push_back(Bool("ProbeExact", Glob.ProbeExact).Def(0, P));
    k.push_back(Bool("ProbeProhibitSpindleStart", Glob.ProbeProhibitSpindleStart).Def(0, P));
    k.push_back(Real("ProbeoverTravelXY", Glob.ProbeOverTravelXY).NonNegative().Def(2, P));
    k.push_back(Real("ProbeOverTravelZ", Glob.ProbeOverTravelZ).NonNegative().Def(2, P));
    k.push_back(Real("ProbeVMaxXY", Glob.ProbeVMaxXY).NonNegative().Def(5, P));
    k.push_back(Real("ProbeVMaxZ", Glob.ProbeVMaxZ).NonNegative().Def(5, P));
    k.push_back(Real("ProbeVMea1", Glob.ProbeVMea1).NonNegative().Def(1, P));
    k.push_back(Real("ProbeVMea2", Glob.ProbeVMea2).NonNegative().Def(0.5L, P));
    k.push_back(Real("ProbeVSearch", Glob.ProbeVSearch).NonNegative().Def(1, P));
    k.push_back(Real("ProbeBallDia", Glob.ProbeBallDia).NonNegative().Def(3, P));
    k.push_back(Real("ProbeSafeDist", Glob.ProbeSafeDist).NonNegative().Def(2, P));
    k.push_back(Int("ProbeIntrUsr", Glob.ProbeIntrUsr).Def(0, P));
    k.push_back(Int("ProbeIntrNoTouch", Glob.ProbeIntrNoTouch).Def(0, P));
    k.push_back(Int("ProbeIntrCollision", Glob.ProbeIntrCollision).Def(0, P));
    for (int n = 1; n <= ProbingSetCount; ++n) {
        TRProbingSet& p = Glob.Probing[n];
        const std::string stem = "Probing" + std::to_string(n);
        k.push_back(Real(stem + "Dist", p.Dist).Def(0, P));
        k.push_back(Real(stem + "Depth", p.Depth).Def(0, P));
        k.push_back(Real(stem + "Dia", p.Dia).Def(0, P));
        k.push_back(Real(stem + "Height", p.Height).Def(0, P));
        k.push_back(Bool(stem + "MeaX", p.MeaX).Def(0, P));
        k.push_back(Bool(stem + "MeaY", p.MeaY).Def(0, P));
        k.push_back(Bool(stem + "MeaZ", p.MeaZ).Def(0, P));
        k.push_back(Bool(stem + "Around", p.Around).Def(0, P));
        k.push_back(TruncByte(stem + "Origin", p.Origin).Def(0, P));
        k.push_back(TruncByte(stem + "FirstAxis", p.FirstAxis).Def(0, P));
        for (int m = 1; m <= 4; ++m) {
            k.push_back(PointKey(stem + "FirstPoint" + std::to_string(m), p.FirstPoint[m - 1]));
            k.push_back(PointKey(stem + "SecondPoint" + std::to_string(m), p.SecondPoint[m - 1]));
        }
        k.push_back(Bool(stem + "MeaA", p.MeaA).Def(0, P).NotWritten());
    }
    s.paramDefaults = [] {
        for (TRProbingSet& p : Glob.Probing) p.FirstPoint = p.SecondPoint = {};
    };
    return s;
}

// A work offset is captured by the program and written as a plain number:
// one that does not read, or that is beyond what a coordinate holds (a
// number a thousand digits long when written back), was damaged in the file.
// Taken as 0, or as nothing, it would move the work zero without a word.
CfgKey Offset(std::string key, long double& field, int sign = 0) {
    CfgKey k = Real(std::move(key), field).ReadBy([&field, sign](const CfgLine& line) {
        long double v = 0;
        if (ParseNumber(line.word, v, 0, false) != 1) return ReadStatus::NoNumber;
        if (!(std::fabs(v) <= DBL_MAX)) return ReadStatus::NotFinite;
        // Captured from the machine's position, a point a hair across its
        // sign is the program's own: refused by the rule, but no damage.
        if (ParseNumber(line.word, v, sign, false) != 1) return ReadStatus::Refused;
        field = v;
        return ReadStatus::Taken;
    });
    k.sign = sign;
    return k.Def(0, P);
}

CfgSection WorkOffsets() {
    CfgSection s{"[WORKOFFSETS]"};
    auto& k = s.keys;
    k.push_back(Offset("RefBodGlobX", Glob.RefBodGlob.X, 1));
    k.push_back(Offset("RefBodGlobY", Glob.RefBodGlob.Y, 1));
    k.push_back(Offset("RefBodGlobZ", Glob.RefBodGlob.Z, -1));
    k.push_back(Offset("RefBodGlobA", Glob.RefBodGlob.A));
    for (int a = 0; a < 4; ++a) k.push_back(Offset(std::string("RefBodLoc") + kAxes[a], AxisOf(Glob.RefBodLoc, a)));
    for (int e = 0; e < WorkOffsetCount; ++e) {
        // Entry e is G(54 + e div 10).(e mod 10); the stem carries e itself.
        const std::string stem = "RefBodG" + std::to_string(54 + e / 10) + std::to_string(e);
        TRWorkOffset& w = Glob.RefBodG[e];
        k.push_back(Text(stem + "Note", w.Note).Def("", P));
        for (int a = 0; a < 4; ++a) k.push_back(Offset(stem + kAxes[a], AxisOf(w.Pos, a)));
    }
    return s;
}

CfgSection GeneralPar() {
    CfgSection s{"[GENERALPAR]"};
    auto& k = s.keys;
    k.push_back(Real("DefaultRPM", Glob.DefaultRPM).NonNegative());
    k.push_back(Real("DefaultPosuv", Glob.DefaultPosuv).NonNegative());
    k.push_back(Real("DefaultRychloposuv", Glob.DefaultRychloposuv).NonNegative().Def(5, G));
    k.push_back(Real("DefaultPrejezdNadMat", Glob.DefaultPrejezdNadMat).NonNegative().Def(1, G));
    k.push_back(Real("DefaultPrejezdNadUpin", Glob.DefaultPrejezdNadUpin).NonNegative().Def(10, G));
    k.push_back(Real("DefaultProdlevaVretene", Glob.DefaultProdlevaVretene).NonNegative().Def(4, G));
    k.push_back(Real("VzdalenostPriblizeni", Glob.VzdalenostPriblizeni).NonNegative().Def(0.5L, G));
    return s;
}

CfgSection HpglInput() {
    CfgSection s{"[HPGLINPUT]"};
    auto& k = s.keys;
    k.push_back(Real("InHpglX", HpglImportSettings.InHpglX).NonNegative());
    k.push_back(Real("InHpglY", HpglImportSettings.InHpglY).NonNegative());
    k.push_back(Bool("InHpglBottomLeft", HpglImportSettings.InHpglBottomLeft));
    return s;
}

CfgKey EepromAddress(const char* key, std::string& field, const char* def) {
    return Word(key, field)
        .ReadBy([&field](const CfgLine& line) {
            field = CutShort(line.word, 4);
            return ReadStatus::Taken;
        })
        .Def(def, P);
}

CfgSection Automatics() {
    CfgSection s{"[AUTOMATICS]"};
    auto& k = s.keys;
    k.push_back(EepromAddress("AtcTnumAdr", Glob.AtcTnumAdr, "FF"));
    k.push_back(EepromAddress("AtcWIndexAdr", Glob.AtcWIndexAdr, "FE"));
    k.push_back(Bool("ReturnFromToolChange", Glob.ReturnFromToolChange).Def(1, P));
    k.push_back(Bool("RefBeforeToolChange", Glob.RefBeforeToolChange).Def(0, P));
    k.push_back(Int("CorrectionUsage", Glob.CorrectionUsage).NonNegative().Def(0, P));
    k.push_back(Bool("DynamicCorrectionCheck", Glob.DynamicCorrectionCheck).Def(0, P));
    k.push_back(Real("DynamicCheckSafeDistance", Glob.DynamicCheckSafeDistance).NonNegative().Def(10, P));
    k.push_back(Real("MaxCorrErrNegative", Glob.MaxCorrErrNegative).NonNegative().Def(0, P));
    k.push_back(Real("MaxCorrErrPozitive", Glob.MaxCorrErrPozitive).NonNegative().Def(0, P));
    k.push_back(Int("MaxToolPos", Glob.MaxToolPos).Def(0, P));
    k.push_back(Bool("DynamicToolPos", Glob.DynamicToolPos).Def(0, P));
    for (int a = 0; a < 3; ++a)
        k.push_back(Real(std::string("WorkPoint") + kAxes[a], AxisOf(Glob.WorkPoint, a)).NonNegative().Def(0, P));
    for (int a = 0; a < 3; ++a)
        k.push_back(Bool(std::string("WorkPointUse") + kAxes[a], FlagOf(Glob.WorkPointUse, a)).Def(0, P));
    k.push_back(Int("ReferenceToolNum", Glob.ReferenceToolNum).Def(0, P));
    k.push_back(Bool("ReferenceToolIsProbe", Glob.ReferenceToolIsProbe).Def(0, P));
    k.push_back(Bool("AllowAtcRetry", Glob.AllowAtcRetry).Def(0, P));
    k.push_back(Int("StatusRdWrDwell", Glob.StatusRdWrDwell).Def(5, P));
    k.push_back(Int("StatusRdTry", Glob.StatusRdTry).Def(3, P));
    k.push_back(Int("StatusRdWrTry", Glob.StatusRdWrTry).Def(3, P));
    k.push_back(Real("PresetWear", Glob.PresetWear).Def(0, P));
    return s;
}

}  // namespace

void AddToolSections(std::vector<CfgSection>& s) {
    s.push_back(ToolChange());
    s.push_back(ToolSensors());
    s.push_back(Probe());
    s.push_back(WorkOffsets());
    s.push_back(GeneralPar());
    s.push_back(HpglInput());
    s.push_back(Automatics());
}

}  // namespace tolvex
