// Keys of the inputs of the three interpolators, the control-panel buttons,
// the hand wheel, the spindles and the delays of the coolant, air-blow and
// laser outputs.
#include <string>

#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "config/ConfigKeys.h"
#include "config/Glob.h"
#include "config/ValueForms.h"

namespace tolvex {
namespace {

// Builds the sections that bind named keys to fields of Glob, with parameter defaults for nearly
// all of them. AddInputSections is the entry point: it calls a builder for each section and
// appends the results to the caller's list. The input sections pack on/off values into 16-bit
// words per interpolator, which WordsOf finds from a 0-based index; the other sections bind plain
// fields. Readers of those words can only set bits, so the beforeRead hook in InputsMain has to
// zero them before input keys are read. Reading and saving both work on the live Glob, not on a
// copy.
constexpr InitBy P = InitBy::Param;
constexpr size_t InputNameMax = 20;

// Points into Glob for one interpolator and owns nothing, so a write through it changes the live
// settings. Bit n of each word and entry n of the names belong to the same input.
struct IpWords {
    uint16_t* enable;
    uint16_t* level;
    uint16_t* crit;
    uint16_t* test;
    InputNames16* names;
};

// The index counts from 0 while the Glob names count from 1, so ip 1 gives the Ip2 fields. Callers
// must pass 0 to 2, because any other value lands on the main interpolator's words.
IpWords WordsOf(int ip) {
    switch (ip) {
        case 1:
            return {&Glob.IntrEnableMaskIp2, &Glob.InputLevelMaskIp2, &Glob.IntrCritMaskIp2, &Glob.IntrTestMaskIp2,
                    &Glob.InputNamesIp2};
        case 2:
            return {&Glob.IntrEnableMaskIp3, &Glob.InputLevelMaskIp3, &Glob.IntrCritMaskIp3, &Glob.IntrTestMaskIp3,
                    &Glob.InputNamesIp3};
        default:
            return {&Glob.IntrEnableMaskIp1, &Glob.InputLevelMaskIp1, &Glob.IntrCritMaskIp1, &Glob.IntrTestMaskIp1,
                    &Glob.InputNamesIp1};
    }
}


// The value past its first `skip` characters, cut to an input name. Taken
// from the value as written, not from the upper-cased word: the name the
// operator typed ("Limit X") must come back from a save as it was.
std::string NameFrom(const std::string& raw, size_t skip) {
    // TailFromChar counts characters from 1, hence the + 1: with skip 4, "1,0,Limit X" is taken
    // from its fifth character and gives "Limit X".
    return CutShort(TailFromChar(raw, skip + 1), InputNameMax);
}

// "e,l,name": a '1' first sets the enable bit, a '1' third the level bit.
CfgKey IntrKey(const std::string& key, int ip, int n) {
    // Reader and writer have to agree on the layout. For n = 2, "1,0,Limit X" sets bit 2 of the
    // enable word, leaves the level word alone and stores the name; the writer joins the same
    // three parts with commas again. Both lambdas keep only ip and n and look the words up when
    // they run.
    return Custom(
        key,
        [ip, n](const CfgLine& line) {
            IpWords w = WordsOf(ip);
            // A '0' clears nothing here; the bit ends up off only because the masks were zeroed
            // before the read.
            if (CharIsOne(line.word, 1)) SetMaskBit(*w.enable, n);
            if (CharIsOne(line.word, 3)) SetMaskBit(*w.level, n);
            (*w.names)[n] = NameFrom(line.raw, 4);
            return ReadStatus::Taken;
        },
        [ip, n] {
            IpWords w = WordsOf(ip);
            return std::string(MaskBitText(*w.enable, n)) + "," + MaskBitText(*w.level, n) + "," + (*w.names)[n];
        });
}

// Takes a function instead of a mask pointer, so one helper serves both CritWord and TestWord and
// finds the word at each read or save. Only the first character of the value counts, and as in
// IntrKey it can set the bit but not clear it.
CfgKey BitKey(const std::string& key, uint16_t* (*word)(int), int ip, int n) {
    return Custom(
        key,
        [word, ip, n](const CfgLine& line) {
            if (CharIsOne(line.word, 1)) SetMaskBit(*word(ip), n);
            return ReadStatus::Taken;
        },
        [word, ip, n] { return std::string(MaskBitText(*word(ip), n)); });
}

uint16_t* CritWord(int ip) { return WordsOf(ip).crit; }
uint16_t* TestWord(int ip) { return WordsOf(ip).test; }

// Per-input keys of one interpolator: "Intr", "IntrCrit", "IntrTest" for Ip1,
// "Ip2Intr", "Ip2Crit", "Ip2Test" for Ip2 and likewise for Ip3.
void AddInputKeys(CfgSection& s, int ip, const std::string& intr, const std::string& crit, const std::string& test) {
    // Separate loops group the keys by kind instead of by input. The number at the end of a key is
    // also its bit number: "IntrCrit2" stands for bit 2, mask value 4.
    for (int n = 0; n < InputsPerUnit; ++n) s.keys.push_back(IntrKey(intr + std::to_string(n), ip, n));
    for (int n = 0; n < InputsPerUnit; ++n) s.keys.push_back(BitKey(crit + std::to_string(n), CritWord, ip, n));
    for (int n = 0; n < InputsPerUnit; ++n) s.keys.push_back(BitKey(test + std::to_string(n), TestWord, ip, n));
}

CfgSection InputsMain() {
    CfgSection s{"[INPUTS MAIN]"};
    AddInputKeys(s, 0, "Intr", "IntrCrit", "IntrTest");
    auto& k = s.keys;
    k.push_back(Bool("OnIntrUp", Glob.OnIntrUp).Def(1, P));
    k.push_back(Real("IntrAproachDist", Glob.IntrAproachDist).NonNegative().Def(1, P));
    k.push_back(Real("IntrRetractWcs", Glob.IntrRetractWcs).NonNegative().Def(20, P));
    k.push_back(Bool("IntrRetractToMcs", Glob.IntrRetractToMcs).Def(1, P));
    // The reader only sets bits: a file holds exactly the inputs it names.
    s.beforeRead = [] {
        // Covers all three interpolators because the sections from InputsAux have no hook of their
        // own; without it, bits from an earlier read would stay set there. Names are not reset, so
        // an input that the file leaves out keeps the name it had.
        for (int ip = 0; ip < 3; ++ip) {
            IpWords w = WordsOf(ip);
            *w.enable = *w.level = *w.crit = *w.test = 0;
        }
    };
    // The keys from IntrKey and BitKey carry no Def, so their defaults are set here. For the main
    // interpolator crit 7 marks inputs 0 to 2 (1 + 2 + 4), the others mark none, and 0xFFFF turns
    // on all sixteen test bits. Each name starts out equal to its key, for example "Ip2Intr5".
    s.paramDefaults = [] {
        const char* prefix[3] = {"Intr", "Ip2Intr", "Ip3Intr"};
        for (int ip = 0; ip < 3; ++ip) {
            IpWords w = WordsOf(ip);
            *w.enable = *w.level = 0;
            *w.crit = ip == 0 ? 7 : 0;
            *w.test = 0xFFFF;
            for (int n = 0; n < InputsPerUnit; ++n) (*w.names)[n] = prefix[ip] + std::to_string(n);
        }
    };
    return s;
}

CfgSection InputsAux(int ip) {
    // Expects ip 1 or 2. The key prefix is one higher than the number in the title: ip 1 gives
    // "Ip2Intr0" under [INPUTS AUX1].
    const std::string p = "Ip" + std::to_string(ip + 1);
    CfgSection s{ip == 1 ? "[INPUTS AUX1]" : "[INPUTS AUX2]"};
    AddInputKeys(s, ip, p + "Intr", p + "Crit", p + "Test");
    return s;
}

// Makes three keys from one name: "Start" gives InputStart, InStartNum and InStartAdr. The use
// flag gets no default here, while the number gets defNum and the address 0.
void AddButton(std::vector<CfgKey>& k, const char* name, uint8_t& use, uint8_t& num, int32_t& adr, int defNum) {
    const std::string n = name;
    k.push_back(Bool("Input" + n, use));
    k.push_back(Int("In" + n + "Num", num).Def(defNum, P));
    k.push_back(Int("In" + n + "Adr", adr).Def(0, P));
}

CfgSection Controls() {
    CfgSection s{"[CONTROLS]"};
    auto& k = s.keys;
    k.push_back(Real("ZmenaPosuvu", Glob.ZmenaPosuvu).NonNegative().Def(5, P));
    k.push_back(Real("ZmenaOtacek", Glob.ZmenaOtacek).NonNegative().Def(5, P));
    k.push_back(Bool("OverResetF", Glob.OverResetF).Def(1, P));
    k.push_back(Bool("OverResetS", Glob.OverResetS).Def(1, P));
    // The default numbers of these six buttons run from 6 to 11 without a repeat, so no two of
    // them start on the same input; note that Key has 8 and Cover 9.
    AddButton(k, "Start", Glob.InputStart, Glob.InStartNum, Glob.InStartAdr, 6);
    AddButton(k, "Stop", Glob.InputStop, Glob.InStopNum, Glob.InStopAdr, 7);
    AddButton(k, "Cover", Glob.InputCover, Glob.InCoverNum, Glob.InCoverAdr, 9);
    AddButton(k, "Key", Glob.InputKey, Glob.InKeyNum, Glob.InKeyAdr, 8);
    AddButton(k, "TClamp", Glob.InputTClamp, Glob.InTClampNum, Glob.InTClampAdr, 10);
    AddButton(k, "RunRef", Glob.InputRunRef, Glob.InRunRefNum, Glob.InRunRefAdr, 11);
    k.push_back(Int("InAxARefNum", Glob.InAxARefNum).Def(3, P));
    // Key names and array index both count from 1, so element 0 has no key. The default input
    // number is one lower: InUsrPlcNum1 starts at 0.
    for (int n = 1; n <= UsrPlcButtonCount; ++n) {
        const std::string i = std::to_string(n);
        k.push_back(Bool("InputUsrPlc" + i, Glob.InputUsrPlc[n]).Def(0, P));
        k.push_back(RealTrunc("InUsrPlcNum" + i, Glob.InUsrPlcNum[n]).Def(n - 1, P));
        k.push_back(RealTrunc("InUsrPlcAdr" + i, Glob.InUsrPlcAdr[n]).Def(0, P));
        k.push_back(RealTrunc("InUsrPlcEvent" + i, Glob.InUsrPlcEvent[n]).Def(1, P));
    }
    return s;
}

// Reads like any non-negative real but is saved through FloatToTrimStr. The key comes back without
// a default, so that the caller can still chain its own Def.
CfgKey TrimReal(const char* key, long double& field) {
    return Real(key, field).NonNegative().WriteBy([&field] { return FloatToTrimStr(field); });
}

CfgSection HandWheel() {
    CfgSection s{"[MPG]"};
    auto& k = s.keys;
    k.push_back(Bool("UseMpg", Glob.UseMpg).Def(0, P));
    k.push_back(Int("MpgOffType", Glob.MpgOffType).Def(0, P));
    k.push_back(Int("MpgOffTime", Glob.MpgOffTime).Def(500, P));
    k.push_back(Int("MpgCtrlType", Glob.MpgCtrlType).Def(0, P));
    k.push_back(TrimReal("MpgStepMul", Glob.MpgStepMul).Def(1, P));
    k.push_back(TrimReal("MpgAcc", Glob.MpgAcc).Def(200, P));
    k.push_back(TrimReal("MpgVMax", Glob.MpgVMax).Def(50, P));
    k.push_back(Int("MpgTimeout", Glob.MpgTimeout).Def(150, P));
    k.push_back(Int("MpgDefSpin", Glob.MpgDefSpin).Def(100, P));
    return s;
}

CfgSection Spindle(int ip) {
    static const char* titles[3] = {"[SPINDLE MAIN]", "[SPINDLE AUX1]", "[SPINDLE AUX2]"};
    // The suffix is one higher than the number in the title: ip 1 is [SPINDLE AUX1], but its keys
    // end in 2, as in MinOtacky2. The main spindle's keys have no suffix.
    const std::string x = ip == 0 ? "" : std::to_string(ip + 1);
    TRVreteno& v = Glob.RVreteno[ip];
    CfgSection s{titles[ip]};
    auto& k = s.keys;
    k.push_back(Int("MinOtacky" + x, v.MinOtacky).Def(500, P));
    k.push_back(Int("MaxOtacky" + x, v.MaxOtacky).Def(15000, P));
    k.push_back(Bool("TwoRelaysSpindle" + x, v.TwoRelaysSpindle).Def(0, P));
    k.push_back(Bool("InvertRpmSignal" + x, v.InvertRpmSignal).Def(0, P));
    k.push_back(Bool("UseSpindleRamp" + x, v.UseSpindleRamp).Def(0, P));
    k.push_back(RealWhole("SpindleStartDwell" + x, v.SpindleStartDwell).Def(5, P));
    k.push_back(Bool("SpindleStartDwellAdapt" + x, v.SpindleStartDwellAdapt).Def(0, P));
    k.push_back(Int("SpindleStartDwellType" + x, v.SpindleStartDwellType).Def(0, P));
    k.push_back(RealWhole("SpindleStopDwell" + x, v.SpindleStopDwell).Def(5, P));
    k.push_back(Bool("SpindleStopDwellAdapt" + x, v.SpindleStopDwellAdapt).Def(0, P));
    k.push_back(Int("SpindleStopDwellType" + x, v.SpindleStopDwellType).Def(0, P));
    k.push_back(Bool("NCIgnoreSpinDwell" + x, v.NCIgnoreSpinDwell).Def(0, P));
    return s;
}

// Key names are put together as stem, field and suffix: "Coolant" with "2" gives
// CoolantStartDwell2. An empty suffix belongs to the main interpolator.
CfgSection OutputDelay(const char* title, const std::string& stem, const std::string& suffix, TROutputDelay& d) {
    CfgSection s{title};
    auto& k = s.keys;
    k.push_back(RealWhole(stem + "StartDwell" + suffix, d.StartDwell).Def(0, P));
    k.push_back(Int(stem + "StartDwellType" + suffix, d.StartDwellType).Def(0, P));
    k.push_back(Bool(stem + "IgnoreNCDwell" + suffix, d.IgnoreNCDwell).Def(0, P));
    k.push_back(Bool(stem + "AutoStart" + suffix, d.AutoStart).Def(0, P));
    return s;
}

}  // namespace

// Only appends, so sections already in the list stay in front. It adds 17: three of inputs, the
// controls, the hand wheel, three spindles and nine output delays.
void AddInputSections(std::vector<CfgSection>& s) {
    s.push_back(InputsMain());
    s.push_back(InputsAux(1));
    s.push_back(InputsAux(2));
    s.push_back(Controls());
    s.push_back(HandWheel());
    for (int ip = 0; ip < 3; ++ip) s.push_back(Spindle(ip));
    // Rows are interpolators and columns are outputs. The column order must match the three calls
    // in the loop, or a title would head the keys of another output.
    static const char* titles[3][3] = {{"[COOLANT MAIN]", "[AIRBLOW MAIN]", "[LASER MAIN]"},
                                       {"[COOLANT AUX1]", "[AIRBLOW AUX1]", "[LASER AUX1]"},
                                       {"[COOLANT AUX2]", "[AIRBLOW AUX2]", "[LASER AUX2]"}};
    for (int ip = 0; ip < 3; ++ip) {
        const std::string x = ip == 0 ? "" : std::to_string(ip + 1);
        s.push_back(OutputDelay(titles[ip][0], "Coolant", x, Glob.Coolant[ip]));
        s.push_back(OutputDelay(titles[ip][1], "Airblow", x, Glob.Airblow[ip]));
        s.push_back(OutputDelay(titles[ip][2], "Laser", x, Glob.Laser[ip]));
    }
}

}  // namespace tolvex
