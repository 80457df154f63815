// Keys of the axes and homing of the three interpolators, the A axis, the
// independent Z axis unit and the path precision, and the values derived
// from them once the whole file was read.
#include <algorithm>
#include <string>

#include "config/ConfigFile.h"
#include "config/AxisAType.h"
#include "config/ConfigKeys.h"
#include "config/Glob.h"
#include "base/runstate/AxisARun.h"

namespace tolvex {
namespace {

// Builds the sections for axis mechanics, homing, the A axis, the independent Z unit and
// precision, and computes the values that follow from them. AddMechanicsSections is the entry
// point; its builders bind keys to Glob fields with their defaults and, where one applies, a sign
// limit. Values that depend on other settings are not keys: afterRead hooks work out the speed
// scales and lowest feeds, the slaved flag of the A axis and the Z unit's interrupt masks. Code
// that changes the settings behind them in another way has to bring them up to date itself.
constexpr InitBy G = InitBy::GlobalCfg;
constexpr InitBy P = InitBy::Param;
// The position of a letter is the axis index used in the per-axis arrays: 0 to 2 for X, Y and Z, 3
// for A. Reordering the letters would bind keys to the wrong axis.
const char* const kAxes[4] = {"X", "Y", "Z", "A"};

// Returns a reference so that the keys bind to Glob itself. Index 0 is Ip1, 1 is Ip2 and any other
// value is Ip3.
Axis4& StepsOf(int ip) { return ip == 0 ? Glob.StepsPerMmIp1 : ip == 1 ? Glob.StepsPerMmIp2 : Glob.StepsPerMmIp3; }
Axis4& MaxSpeedOf(int ip) {
    return ip == 0 ? Glob.AxisMaxSpeedIp1 : ip == 1 ? Glob.AxisMaxSpeedIp2 : Glob.AxisMaxSpeedIp3;
}

CfgSection Mech(int ip) {
    static const char* titles[3] = {"[MECH.MAIN]", "[MECH.AUX1]", "[MECH.AUX2]"};
    // The main interpolator's keys have no suffix, the others end in 2 and 3: KrNaMmX, KrNaMmX2,
    // KrNaMmX3.
    const std::string x = ip == 0 ? "" : std::to_string(ip + 1);
    CfgSection s{titles[ip]};
    auto& k = s.keys;
    Axis4& steps = StepsOf(ip);
    // Stops before A because its key differs: KrNaStupen with default 10 on the main interpolator,
    // KrNaMmA2 and KrNaMmA3 with default 80 on the others. All of them are stored in steps[3].
    for (int a = 0; a < 3; ++a)
        k.push_back(Real("KrNaMm" + std::string(kAxes[a]) + x, steps[a]).NonNegative().Def(80, P));
    // Only the main interpolator has the two Kompenzace keys, which accept either sign, and a
    // limit for Z that must not be positive. The other two take non-negative limits on all four
    // axes, Z included, with 0 as the default.
    if (ip == 0) {
        k.push_back(Real("KrNaStupen", steps[3]).NonNegative().Def(10, P));
        k.push_back(Real("KompenzaceZkoseniXY_mm/m", Glob.KompenzaceZkoseniXY).Def(0, P));
        k.push_back(Real("KompenzaceZkoseniYX_mm/m", Glob.KompenzaceZkoseniYX).Def(0, P));
        k.push_back(Real("LimitX", Glob.Limit[0][0]).NonNegative().Def(200, P));
        k.push_back(Real("LimitY", Glob.Limit[0][1]).NonNegative().Def(180, P));
        // Z is counted downwards from the machine's top.
        k.push_back(Real("LimitZ", Glob.Limit[0][2]).NonPositive().Def(-50, P));
        k.push_back(Real("LimitA", Glob.Limit[0][3]).NonNegative().Def(360, P));
    } else {
        k.push_back(Real("KrNaMmA" + x, steps[3]).NonNegative().Def(80, P));
        for (int a = 0; a < 4; ++a)
            k.push_back(Real("Limit" + std::string(kAxes[a]) + x, Glob.Limit[ip][a]).NonNegative().Def(0, P));
    }
    Axis4& vmax = MaxSpeedOf(ip);
    // Only A of the main interpolator starts at 10; the other eleven speeds start at 20.
    for (int a = 0; a < 4; ++a)
        k.push_back(
            Real("Vmax" + std::string(kAxes[a]) + x, vmax[a]).NonNegative().Def(a == 3 && ip == 0 ? 10 : 20, P));
    k.push_back(Real("Akcelerace" + x, Glob.Akcelerace[ip]).NonNegative().Def(200, P));
    k.push_back(Real("AkceleraceG0" + x, Glob.AkceleraceG0[ip]).NonNegative().Def(200, P));
    k.push_back(Real("Jerk" + x, Glob.Jerk[ip]).NonNegative().Def(2000, P));
    k.push_back(Bool("UseJerk" + x, Glob.UseJerk[ip]).Def(0, P));
    k.push_back(Real("MezniUhel" + x, Glob.MezniUhel[ip]).NonNegative().Def(44, P));
    for (int a = 0; a < 4; ++a)
        k.push_back(Real("StartStop" + std::string(kAxes[a]) + x, Glob.StartStop[ip][a]).NonNegative().Def(5, P));
    k.push_back(Real("VmaxR1" + x, Glob.VmaxR1[ip]).NonNegative().Def(5, P));
    k.push_back(IntAsReal("Delay" + x, Glob.Delay[ip]).Def(5, P));
    k.push_back(Real("ShortVector" + x, Glob.ShortVector[ip]).NonNegative().Def(0.1L, P));
    return s;
}

CfgSection Ref(int ip) {
    static const char* titles[3] = {"[REF.MAIN]", "[REF.AUX1]", "[REF.AUX2]"};
    const std::string x = ip == 0 ? "" : std::to_string(ip + 1);
    CfgSection s{titles[ip]};
    auto& k = s.keys;
    // By default only X, Y and Z of the main interpolator are homed; its A and all axes of the
    // other two start with the flag at 0.
    for (int a = 0; a < 4; ++a)
        k.push_back(
            Bool("UseRefer" + std::string(kAxes[a]) + x, Glob.UseRefer[ip][a]).Def(ip == 0 && a < 3 ? 1 : 0, P));
    for (int a = 0; a < 4; ++a)
        k.push_back(Real("Vref" + std::string(kAxes[a]) + x, Glob.Vref[ip][a])
                        .NonNegative()
                        .Def(a == 3 && ip == 0 ? 5 : 10, P));
    // Retreat and Retract have no sign limit, so both directions can be entered, whereas
    // OverTravel must not be negative.
    for (int a = 0; a < 4; ++a)
        k.push_back(Real("Ref" + std::string(kAxes[a]) + "Retreat" + x, Glob.RefRetreat[ip][a]).Def(5, P));
    for (int a = 0; a < 4; ++a)
        k.push_back(Real("Ref" + std::string(kAxes[a]) + "Retract" + x, Glob.RefRetract[ip][a]).Def(0, P));
    for (int a = 0; a < 4; ++a)
        k.push_back(
            Real("Ref" + std::string(kAxes[a]) + "OverTravel" + x, Glob.RefOverTravel[ip][a]).NonNegative().Def(10, P));
    // The main interpolator stops before A, whose flag is set by the paramDefaults hook below. The
    // other two have all four keys, RefOrigA2 and RefOrigA3 among them.
    for (int a = 0; a < (ip == 0 ? 3 : 4); ++a)
        k.push_back(Bool("RefOrig" + std::string(kAxes[a]) + x, Glob.RefOrig[ip][a]).Def(1, P));
    // A of the main interpolator has no key of its own and is always homed to its origin.
    if (ip == 0) s.paramDefaults = [] { Glob.RefOrig[0][3] = 1; };
    return s;
}

CfgSection AxisA() {
    CfgSection s{"[AXISA]"};
    auto& k = s.keys;
    k.push_back(Int("AxisAType", Glob.AxisAType).Def(AxisAOwn, P));
    k.push_back(RealTrunc("AxisAAcc", Glob.AxisAAcc).Def(1000, P));
    k.push_back(Real("ExtruderPullBackDist", Glob.ExtruderPullBackDist).NonNegative().Def(2, P));
    k.push_back(Real("ExtruderPullBackVel", Glob.ExtruderPullBackVel).NonNegative().Def(5, P));
    k.push_back(Real("ExtruderPullForwardVel", Glob.ExtruderPullForwardVel).NonNegative().Def(5, P));
    k.push_back(Real("MaxTangAngle", Glob.MaxTangAngle).NonNegative().Def(10, P));
    k.push_back(Bool("RefSlaveAfterMasterAxis", Glob.RefSlaveAfterMasterAxis).Def(0, P));
    k.push_back(Bool("XYOnlyMachine", Glob.XYOnlyMachine).Def(0, P));
    k.push_back(Bool("AssistGasMode", Glob.AssistGasMode).Def(0, P));
    // Written last of the section: the executor pushes the extruder forward by
    // it and the dialog edits it, so it must survive a save; older files
    // without it still read (it keeps its value).
    k.push_back(Real("ExtruderPullForwardDist", Glob.ExtruderPullForwardDist).NonNegative());
    // Slaved is run state and not a key, so it is worked out again from the type after a read.
    // Without this it would still describe the type that was set before the file was loaded.
    s.afterRead = [] { AxisARun.Slaved = AxisAFollowsAnother(Glob.AxisAType); };
    return s;
}

// Adds one input to both masks and leaves the bits already there. With num 2 and pol 1 both masks
// gain the value 4; with any other pol only enable does.
void SetInputBits(int num, uint8_t pol, uint16_t& enable, uint16_t& level) {
    // The masks have 16 bits, so only inputs 0 to 15 have a place in them. A higher number leaves
    // both masks unchanged, which keeps that input out of the interrupts.
    if (num > 15) return;
    enable = static_cast<uint16_t>(enable | (1u << num));
    if (pol == 1) level = static_cast<uint16_t>(level | (1u << num));
}

CfgSection IndepZ() {
    CfgSection s{"[INDEPAXISZ]"};
    auto& k = s.keys;
    k.push_back(Bool("IndepZUse", Glob.IndepZUse).Def(0, P));
    k.push_back(Int("IndepZPort", Glob.IndepZPort).Def(0, P));
    k.push_back(Real("IndepZAccTrans", Glob.IndepZAccTrans).NonNegative().Def(200, P));
    k.push_back(Real("IndepZAccReg", Glob.IndepZAccReg).NonNegative().Def(400, P));
    k.push_back(Real("IndepZVMax", Glob.IndepZVMax).NonNegative().Def(50, P));
    k.push_back(Real("IndepZVRef", Glob.IndepZVRef).NonNegative().Def(10, P));
    k.push_back(Real("IndepZVCal", Glob.IndepZVCal).NonNegative().Def(15, P));
    k.push_back(Real("IndepZRegStart", Glob.IndepZRegStart).NonNegative().Def(15, P));
    k.push_back(Real("IndepZRegMax", Glob.IndepZRegMax).NonNegative().Def(30, P));
    k.push_back(Real("IndepZVMult", Glob.IndepZVMult).NonNegative().Def(1.1L, P));
    k.push_back(Bool("IndepZUseMult", Glob.IndepZUseMult).Def(0, P));
    k.push_back(Real("IndepZLimit", Glob.IndepZLimit).NonNegative().Def(100, P));
    k.push_back(Real("IndepZKrNaMm", Glob.IndepZKrNaMm).NonNegative().Def(400, P));
    k.push_back(RealRound("IndepZInPeriod", Glob.IndepZInPeriod).Def(10, P));
    k.push_back(Int("IndepZControl", Glob.IndepZControl).Def(0, P));
    k.push_back(Int("IndepZMulCmd", Glob.IndepZMulCmd).Def(0, P));
    k.push_back(Bool("IndepZOKWait", Glob.IndepZOKWait).Def(0, P));
    k.push_back(Bool("IndepZRefAxis", Glob.IndepZRefAxis).Def(0, P));
    k.push_back(Bool("IndepZPark", Glob.IndepZPark).Def(0, P));
    k.push_back(Bool("IndepZCalAfterRef", Glob.IndepZCalAfterRef).Def(0, P));
    // The defaults put OK and reference both on input 0, up on 1, down on 2 and calibration on 3,
    // all with polarity 0. RebuildIndepZMasks turns them into enable mask 7 and level mask 0.
    k.push_back(Int("IndepZInOkNum", Glob.IndepZInOkNum).Def(0, P));
    k.push_back(Int("IndepZInUpNum", Glob.IndepZInUpNum).Def(1, P));
    k.push_back(Int("IndepZInDnNum", Glob.IndepZInDnNum).Def(2, P));
    k.push_back(Int("IndepZInRefNum", Glob.IndepZInRefNum).Def(0, P));
    k.push_back(Int("IndepZInCalNum", Glob.IndepZInCalNum).Def(3, P));
    k.push_back(Int("IndepZInOkPol", Glob.IndepZInOkPol).Def(0, P));
    k.push_back(Int("IndepZInUpPol", Glob.IndepZInUpPol).Def(0, P));
    k.push_back(Int("IndepZInDnPol", Glob.IndepZInDnPol).Def(0, P));
    k.push_back(Int("IndepZInRefPol", Glob.IndepZInRefPol).Def(0, P));
    k.push_back(Int("IndepZInCalPol", Glob.IndepZInCalPol).Def(0, P));
    k.push_back(Int("IndepZInOkAdr", Glob.IndepZInOkAdr).Def(0, P));
    k.push_back(Int("IndepZInCalAdr", Glob.IndepZInCalAdr).Def(0, P));
    k.push_back(Bool("IndepZSetAnalog", Glob.IndepZSetAnalog).Def(0, P));
    k.push_back(Int("IndepZAnalogValue", Glob.IndepZAnalogValue).Def(500, P));
    k.push_back(Bool("IndepZIntrLimUp", Glob.IndepZIntrLimUp).Def(0, P));
    k.push_back(Bool("IndepZIntrLimDn", Glob.IndepZIntrLimDn).Def(0, P));
    k.push_back(Int("IndepZCalType", Glob.IndepZCalType).Def(0, P));
    k.push_back(IntAsReal("IndepZCalRetract", Glob.IndepZCalRetract).Def(15, P));
    k.push_back(Bool("IndepZUseRapidHeight", Glob.IndepZUseRapidHeight).Def(0, P));
    k.push_back(Real("IndepZRapidHeight", Glob.IndepZRapidHeight).NonNegative().Def(15, P));
    k.push_back(Real("IndepZCutHeightEmul", Glob.IndepZCutHeightEmul).NonNegative().Def(5, P));
    // The last two keys are marked NotWritten: a file that has them can still be read, but a save
    // leaves them out.
    k.push_back(Int("IndepZStartPulse", Glob.IndepZStartPulse).Def(0, P).NotWritten());
    k.push_back(Int("IndepZStartDelay", Glob.IndepZStartDelay).Def(0, P).NotWritten());
    // The masks need the number and the polarity of each input, which are separate keys, so they
    // can be built only after the whole section has been read.
    s.afterRead = RebuildIndepZMasks;
    return s;
}

CfgSection Precision() {
    CfgSection s{"[PRECISION]"};
    auto& k = s.keys;
    k.push_back(Real("OSin", Glob.OSin).NonNegative().Def(0.01L, P));
    k.push_back(Real("OSout", Glob.OSout).NonNegative().Def(0.01L, P));
    // From here on the defaults belong to G, while OSin and OSout above belong to P. One section
    // thus serves two kinds of initialisation, and a new key has to name the right one.
    k.push_back(Int("SpeedMode", Glob.SpeedMode).Def(0, G));
    k.push_back(Int("PathMode", Glob.PathMode).Def(0, G));
    k.push_back(Real("MaxPathError", Glob.MaxPathError).NonNegative().Def(0.01L, G));
    k.push_back(Real("MinPathSpeed", Glob.MinPathSpeed).NonNegative().Def(5, G));
    k.push_back(Bool("ChamferAll", Glob.ChamferAll).Def(0, G));
    k.push_back(Int("ChamferPass", Glob.ChamferPass).Def(1, G));
    return s;
}

// Looks only at the first count axes, so 3 leaves A out: for 80, 80, 400, 10 it gives 80 with
// count 3 and 10 with count 4.
long double MinOf(const Axis4& v, int count) { return *std::min_element(v.begin(), v.begin() + count); }

// A speed scale of zero (steps per mm all zero) leaves the lowest feed at zero
// instead of an infinite one.
long double Divided(long double value, long double by) { return by > 0 ? value / by : 0; }

}  // namespace

// The unit's interrupt masks follow its up, down, OK and reference inputs;
// the calibration input is read on demand and raises no interrupt.
void RebuildIndepZMasks() {
    // Starting from zero drops the bit of an input whose number has changed. The masks are
    // collected in locals, so Glob receives only finished values.
    uint16_t enable = 0, level = 0;
    // Two functions may share an input. The bits are combined with OR, so the shared level bit is
    // set as soon as one of the two polarities is 1, whatever the order of these calls.
    SetInputBits(Glob.IndepZInUpNum, Glob.IndepZInUpPol, enable, level);
    SetInputBits(Glob.IndepZInDnNum, Glob.IndepZInDnPol, enable, level);
    SetInputBits(Glob.IndepZInOkNum, Glob.IndepZInOkPol, enable, level);
    SetInputBits(Glob.IndepZInRefNum, Glob.IndepZInRefPol, enable, level);
    Glob.IndepZIntrEnableMask = enable;
    Glob.IndepZInputLevelMask = level;
}

// The lowest feeds divide by the scales, so the scales have to be computed first. The three
// MinSpeedValue fields are only read here and must already hold their values. For example, a
// MinSpeedValue of 40 with a scale of 80 gives a lowest feed of 0.5.
void DeriveSpeedScales() {
    // The main interpolator counts X, Y and Z only. With the default steps of 80, 80, 80 and 10
    // the scale is 80; counting A as well would make it 10 and the lowest feed eight times as
    // high. One counted axis at zero steps is enough to make the scale, and with it the feed,
    // zero.
    Glob.SpeedScaleIp1 = MinOf(Glob.StepsPerMmIp1, 3);
    Glob.SpeedScaleIp2 = MinOf(Glob.StepsPerMmIp2, 4);
    Glob.SpeedScaleIp3 = MinOf(Glob.StepsPerMmIp3, 4);
    Glob.MinFeedIp1 = Divided(Glob.MinSpeedValue, Glob.SpeedScaleIp1);
    Glob.MinFeedIp2 = Divided(Glob.MinSpeedValueIp2, Glob.SpeedScaleIp2);
    Glob.MinFeedIp3 = Divided(Glob.MinSpeedValueIp3, Glob.SpeedScaleIp3);
}

void AddMechanicsSections(std::vector<CfgSection>& s) {
    // Each interpolator's mechanics section is followed directly by its homing section, so the two
    // kinds alternate in the list.
    for (int ip = 0; ip < 3; ++ip) {
        CfgSection mech = Mech(ip);
        // One hook is enough, because DeriveSpeedScales handles all three interpolators. It relies
        // on running after the whole file was read, as the steps of the other two come in later
        // sections. It must be set before mech is moved into the list.
        if (ip == 0) mech.afterRead = DeriveSpeedScales;
        s.push_back(std::move(mech));
        s.push_back(Ref(ip));
    }
    s.push_back(AxisA());
    s.push_back(IndepZ());
    s.push_back(Precision());
}

}  // namespace tolvex
