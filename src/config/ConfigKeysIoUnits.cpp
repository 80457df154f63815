// Keys of the digital and analog I/O units and of the static tool
// corrections; the machine part of the file ends after them.
#include <cstdint>
#include <string>

#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "config/ConfigKeys.h"
#include "config/Glob.h"
#include "config/ValueForms.h"
#include "config/records/DioUnits.h"
#include "config/records/OutputSettings.h"
#include "config/records/StaticCorrections.h"
#include "config/records/AioUnits.h"

namespace tolvex {
namespace {

constexpr InitBy P = InitBy::Param;
constexpr size_t TextMax = 20;


// "l,e,t,name": active level, interrupt enable and the third mask.
CfgKey DioIntrKey(int u, int i) {
    return Custom(
        "DIo" + std::to_string(u) + "Intr" + std::to_string(i),
        [u, i](const CfgLine& line) {
            TDioUnit& d = DioUnits[u];
            if (CharIsOne(line.word, 1)) SetMaskBit(d.LevelMask, i);
            if (CharIsOne(line.word, 3)) SetMaskBit(d.IntrEnableMask, i);
            if (CharIsOne(line.word, 5)) SetMaskBit(d.SetupMask, i);
            // As written, like the interpolators' input names.
            d.Names[i] = CutShort(TailFromChar(line.raw, 7), TextMax);
            return ReadStatus::Taken;
        },
        [u, i] {
            const TDioUnit& d = DioUnits[u];
            return std::string(MaskBitText(d.LevelMask, i)) + "," + MaskBitText(d.IntrEnableMask, i) + "," +
                   MaskBitText(d.SetupMask, i) + "," + d.Names[i];
        });
}

CfgKey DioTestKey(int u, int i) {
    return Custom(
        "DIo" + std::to_string(u) + "IntrTest" + std::to_string(i),
        [u, i](const CfgLine& line) {
            if (CharIsOne(line.word, 1)) SetMaskBit(DioUnits[u].TestMask, i);
            return ReadStatus::Taken;
        },
        [u, i] { return std::string(MaskBitText(DioUnits[u].TestMask, i)); });
}

// A whole number >= 0. Anything else the writer never writes: a negative
// value, no number or one that is not whole was damaged in the file, and the
// reader tells it with its line (where a bare number error box named neither
// the file nor the key).
CfgKey StrictCount(std::string key, int32_t& field) {
    return Int(std::move(key), field).ReadBy([&field](const CfgLine& line) {
        if (const ReadStatus r = NumberFault(line.word, false); r != ReadStatus::Taken) return r;
        long double v = 0;
        if (ParseNumber(line.word, v, 1, false) != 1) return ReadStatus::OutOfRange;
        int32_t i = 0;
        if (!ParseCfgInt(line.word, i)) return NumberFault(line.word, true);
        field = i;
        return ReadStatus::Taken;
    });
}

const char* const kDisableAxes[DisableAxisCount] = {"X", "Y", "Z", "A", "X2", "Y2", "Z2", "A2", "X3", "Y3", "Z3", "A3"};

CfgSection DigitalIo() {
    CfgSection s{"[D.I/O]"};
    auto& k = s.keys;
    for (int u = 1; u <= 3; ++u) {
        for (int i = 0; i < 16; ++i) k.push_back(DioIntrKey(u, i));
        for (int i = 0; i < 16; ++i) k.push_back(DioTestKey(u, i));
    }
    for (int u = 1; u <= 3; ++u)
        for (int o = 0; o < 8; ++o)
            k.push_back(StrictCount("DIo" + std::to_string(u) + "Output" + std::to_string(o), DioUnits[u].Outputs[o])
                            .Def(0, P));
    TOutputSettings& o = OutputSettings;
    k.push_back(Bool("ClampOnIdleOpen", o.ClampOnIdleOpen).Def(1, P));
    k.push_back(StrictCount("LubricationInterval", o.LubricationInterval).Def(0, P));
    k.push_back(StrictCount("LubricationDuration", o.LubricationDuration).Def(0, P));
    k.push_back(Bool("LubricationOnIdle", o.LubricationOnIdle).Def(0, P));
    k.push_back(Bool("LubricationOnWait", o.LubricationOnWait).Def(0, P));
    k.push_back(Bool("LubricationOnRun", o.LubricationOnRun).Def(0, P));
    k.push_back(Bool("RotAxisLockOnIdleOpen", o.RotAxisLockOnIdleOpen).Def(0, P));
    k.push_back(StrictCount("RotAxisLockDelay", o.RotAxisLockDelay).Def(0, P));
    k.push_back(StrictCount("RotAxisUnlockDelay", o.RotAxisUnlockDelay).Def(0, P));
    k.push_back(Bool("SpindleCCWOnIdleOpen", o.SpindleCCWOnIdleOpen).Def(1, P));
    k.push_back(Int("AxisDisableAlter", o.AxisDisableAlter).NonNegative().Def(0, P));
    for (int a = 0; a < DisableAxisCount; ++a)
        k.push_back(Bool(std::string("AxisDisabOnIdleOpen") + kDisableAxes[a], o.AxisDisabOnIdleOpen[a]).Def(0, P));
    for (int a = 0; a < DisableAxisCount; ++a)
        k.push_back(StrictCount(std::string("AxisDisabDelay") + kDisableAxes[a], o.AxisDisabDelay[a]).Def(10, P));
    for (int a = 0; a < DisableAxisCount; ++a)
        k.push_back(StrictCount(std::string("AxisDisabSlaveRefInNum") + kDisableAxes[a], o.AxisDisabSlaveRefInNum[a])
                        .Def(255, P));
    // The reader only sets bits: a file holds exactly the inputs it names.
    s.beforeRead = [] {
        for (TDioUnit& d : DioUnits) d.LevelMask = d.IntrEnableMask = d.SetupMask = d.TestMask = 0;
    };
    s.paramDefaults = [] {
        for (TDioUnit& d : DioUnits) {
            d.LevelMask = d.IntrEnableMask = d.SetupMask = d.TestMask = 0;
            for (int i = 0; i < 16; ++i) d.Names[i] = "Intr" + std::to_string(i);
        }
    };
    return s;
}

CfgKey AioText(std::string key, std::string& field) {
    return Text(std::move(key), field).ReadBy([&field](const CfgLine& line) {
        field = CutShort(line.raw, TextMax);
        return ReadStatus::Taken;
    });
}

// Taken even when the conversion fails part-way: the leading digits count,
// unless they leave the 32-bit range (a byte field takes the low byte).
template <typename T>
CfgKey AioLeading(std::string key, T& field) {
    return Int(std::move(key), field).ReadBy([&field](const CfgLine& line) {
        const int64_t v = LeadingDigits(line.word);
        if (v < INT32_MIN || v > INT32_MAX) return ReadStatus::OutOfRange;
        field = static_cast<T>(static_cast<uint32_t>(v));
        return ReadStatus::Taken;
    });
}

// 1001 reals each followed by ";"; an invalid field keeps its entry but still
// counts, and a field without ";" after it ends the list. The writer never
// writes a field that does not read, so one is told as damage: a set point
// left at its old value bends the input's whole characteristic.
CfgKey LinPointsKey(std::string key, std::array<long double, LinTableSize>& points) {
    return Custom(
        std::move(key),
        [&points](const CfgLine& line) {
            const std::string& w = line.word;
            ReadStatus first = ReadStatus::Taken;
            size_t from = 0;
            for (int k = 0; k < LinTableSize; ++k) {
                const size_t semi = w.find(';', from);
                if (semi == std::string::npos) break;
                const ReadStatus r = ReadListField(w.substr(from, semi - from), points[k]);
                if (first == ReadStatus::Taken) first = r;
                from = semi + 1;
            }
            return first;
        },
        [&points] {
            std::string out;
            out.reserve(LinTableSize * 8);
            for (long double v : points) {
                out += FormatCfgReal(v);
                out += ';';
            }
            return out;
        });
}

CfgSection AnalogIo() {
    CfgSection s{"[A.I/O]"};
    auto& k = s.keys;
    for (int u = 1; u <= 3; ++u) {
        for (int i = 0; i < AioInputCount; ++i) {
            TAioInput& in = AioUnits[u][i];
            const std::string stem = "AIO" + std::to_string(u) + "AnaIn" + std::to_string(i);
            k.push_back(
                AioText(stem + "Name", in.Name).Def("AIO" + std::to_string(u) + " AnaIn" + std::to_string(i), P));
            k.push_back(AioText(stem + "Units", in.Units).Def("V", P));
            k.push_back(AioLeading(stem + "Func", in.Func).Def(0, P));
            k.push_back(AioLeading(stem + "Hyst", in.Hyst).Def(0, P));
            k.push_back(AioLeading(stem + "MaxChange", in.MaxChange).Def(1000, P));
            k.push_back(Real(stem + "ThHi", in.ThHi).Def(0, P));
            k.push_back(Real(stem + "ThLo", in.ThLo).Def(0, P));
            k.push_back(Bool(stem + "ThWin", in.ThWin).Def(1, P));
            k.push_back(Int(stem + "ThOut", in.ThOut).Def(4, P));
            k.push_back(Int(stem + "ThSel", in.ThSel).Def(0, P));
            k.push_back(Bool(stem + "Test", in.Test).Def(0, P));
        }
        for (int i = 0; i < AioInputCount; ++i)
            k.push_back(LinPointsKey("AIO" + std::to_string(u) + "AnaIn" + std::to_string(i) + "LinPoints",
                                     AioUnits[u][i].LinPoints));
    }
    s.paramDefaults = [] {
        for (int u = 1; u <= 3; ++u)
            for (TAioInput& in : AioUnits[u]) {
                in.LinPoints.fill(LinNoPoint);
                in.LinPoints.front() = in.LinPoints.back() = 0;
            }
    };
    s.afterRead = [] {
        for (int u = 1; u <= 3; ++u)
            for (int i = 0; i < AioInputCount; ++i) AnaInLinPointsToTab(u, i);
    };
    return s;
}

CfgKey OffsetKey(int n) {
    TStaticCorrection& c = StaticCorrections[n];
    return Custom(
        "Offset" + std::to_string(n),
        [&c](const CfgLine& line) {
            // A part that does not read keeps its value and is told: a length
            // correction silently 0 would cut at the wrong depth.
            const size_t semi = line.word.find(';');
            ReadStatus first = ReadListField(line.word.substr(0, semi), c.Length);
            if (semi != std::string::npos) {
                const ReadStatus r = ReadListField(line.word.substr(semi + 1), c.Second);
                if (first == ReadStatus::Taken) first = r;
            }
            return first;
        },
        [&c] { return FormatCfgReal(c.Length) + ";" + FormatCfgReal(c.Second); });
}

CfgSection Corrections() {
    CfgSection s{"[CORRECTIONS]"};
    s.head = {" CORRECTIONS"};
    for (int n = 1; n <= 64; ++n) s.keys.push_back(OffsetKey(n));
    s.tail = {" ENDCORRECTIONS"};
    s.blankAfter = false;
    s.paramDefaults = [] { StaticCorrections = {}; };
    return s;
}

}  // namespace

void AddIoUnitSections(std::vector<CfgSection>& s) {
    s.push_back(DigitalIo());
    s.push_back(AnalogIo());
    s.push_back(Corrections());
    CfgSection end{"ENDMACHINE"};
    end.blankAfter = false;
    s.push_back(std::move(end));
}

}  // namespace tolvex
