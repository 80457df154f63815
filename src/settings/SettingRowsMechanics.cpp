// Rows of the pages "Mechanika" and "Osa A", the jerk controls and the
// values derived from the mechanics when they are taken back.
#include <array>
#include <cmath>
#include <limits>

#include "base/Log.h"
#include "base/TextHelpers.h"
#include "config/AxisAType.h"
#include "config/ConfigFile.h"
#include "config/Glob.h"
#include "settings/SettingPagesMachine.h"
#include "settings/UnitPollView.h"
#include "machine/io/UnitCapabilities.h"
#include "base/runstate/AxisARun.h"

namespace tolvex {
namespace {

const char* const kAxes[4] = {"X", "Y", "Z", "A"};

// The homing column: "A" (ano) homes the axis; any other text, "ANO" and an
// empty cell included, does not.
TSettingRow HomedCell(const char* grid, const std::string& key, uint8_t& homed, int row, int col) {
    // The row keeps a reference to the flag, not a copy, so what is passed must outlive the table.
    // The tables are static, and the callers pass fields of Glob.
    return Row(grid, key, Shown::T)
        .Cell(row, col)
        .Message()
        .FillBy([&homed](TControlValue& c) { c.text = homed != 0 ? "A" : "N"; })
        .TakeBy([&homed](const TControlValue& c) {
            // Trimming and upper-casing come first, so " a " homes the axis as "A" does. No text
            // is refused: a mistyped one clears the flag.
            homed = UpperCaseStr(Trim(c.text)) == "A" ? 1 : 0;
            return Taken::Stored;
        });
}

TSettingRow Cell(const char* grid, const std::string& key, int row, int col, int sign = NotNegative) {
    return Row(grid, key, Shown::F).Cell(row, col).Message().Sign(sign);
}

// An axis-origin list: the first item, "Počátek osy", is the origin (1);
// "Limita osy" or no choice the limit (0).
TSettingRow OriginBox(const char* box, const std::string& key, uint8_t& origin) {
    // The list needs its items before it is filled. An empty one gets index -1, and taking that
    // back stores 0 even where the flag was 1.
    return Row(box, key, Shown::X)
        .FillBy([&origin](TControlValue& c) { c.index = c.items.empty() ? -1 : origin != 0 ? 0 : 1; })
        .TakeBy([&origin](const TControlValue& c) {
            origin = c.index == 0 ? 1 : 0;
            return Taken::Stored;
        });
}

// The spelling differs from box to box, so the names are listed whole instead of being put
// together. Ip1 has no list for A here, so the loop over its axes has to end at Z.
const char* const kOriginBoxes[3][4] = {{"CboxRefOrigX", "CboxRefOrigY", "CboxRefOrigZ", nullptr},
                                        {"CboxReforigX2", "CboxReforigY2", "CboxReforigZ2", "CBoxreforigA2"},
                                        {"CboxReforigX3", "CboxReforigY3", "CboxReforigZ3", "CboxReforigA3"}};

// Control names and keys end in the unit's suffix, and the grid cells' keys carry the axis letter
// as well. The order of the cells below fixes nothing on the page: row and column are given with
// each.
TSettingRows MakeMechanicsRows(int unit) {
    const std::string k = UnitSuffix(unit);
    const char* grid = MechGridName(unit);
    const int axes = MechAxes(unit);
    TSettingRows rows;
    for (int a = 0; a < axes; ++a) {
        const std::string x = kAxes[a];
        // X stands in grid row 2, Y in 3, Z in 4 and, for a unit that has it, A in 5.
        const int r = a + 2;
        // Ip1 counts Z downwards from the machine's top; the auxiliary units do not.
        const int limitSign = unit == 0 && a == 2 ? NotPositive : NotNegative;
        rows.push_back(Cell(grid, "KrNaMm" + x + k, r, 1));
        rows.push_back(Cell(grid, "Limit" + x + k, r, 2, limitSign));
        rows.push_back(Cell(grid, "Vref" + x + k, r, 3));
        rows.push_back(HomedCell(grid, "UseRefer" + x + k, Glob.UseRefer[static_cast<size_t>(unit)][static_cast<size_t>(a)], r, 4));
        // Of the grid's numbers only this one takes both signs; the others are held to one side of
        // zero.
        rows.push_back(Cell(grid, "Ref" + x + "Retract" + k, r, 5, AnySign));
        rows.push_back(Cell(grid, "StartStop" + x + k, r, 6));
        rows.push_back(Cell(grid, "Vmax" + x + k, r, 7));
    }
    for (int a = 0; a < axes; ++a)
        rows.push_back(OriginBox(kOriginBoxes[unit][a], "RefOrig" + std::string(kAxes[a]) + k,
                                 Glob.RefOrig[static_cast<size_t>(unit)][static_cast<size_t>(a)]));
    rows.push_back(Row("EditVmaxR1" + k, "VmaxR1" + k, Shown::F).Message());
    rows.push_back(Row("EditAkcelerace" + k, "Akcelerace" + k, Shown::F).Message());
    rows.push_back(Row("EditAkceleraceG0" + k, "AkceleraceG0" + k, Shown::F).Message());
    rows.push_back(Row("EditJerk" + k, "Jerk" + k, Shown::F).Message());
    rows.push_back(Row("ChBoxUseJerk" + k, "UseJerk" + k, Shown::B));
    rows.push_back(Row("EditMezniUhel" + k, "MezniUhel" + k, Shown::F).Message());
    rows.push_back(Row("EditShortVector" + k, "ShortVector" + k, Shown::F).Message());
    rows.push_back(Row("EditDelay" + k, "Delay" + k, Shown::I).Message());
    if (unit == 0) {
        // Ip1's squareness corrections stand on the page "Přesnost".
        rows.push_back(Row("EditRAngleError", "KompenzaceZkoseniXY_mm/m", Shown::F).Message().Sign(AnySign));
        rows.push_back(Row("EditRAngleError2", "KompenzaceZkoseniYX_mm/m", Shown::F).Message().Sign(AnySign));
    }
    return rows;
}

// The A axis's acceleration is kept whole: the entry is cut toward zero.
Taken TakeAxisAAcc(const TControlValue& c) {
    long double v = 0;
    // A text that gives no number to store ends the taking here, with the old acceleration still
    // in Glob.
    const Taken t = ParseEntry(c.text, v, NotNegative, true);
    if (t != Taken::Stored) return t;
    const long double whole = std::trunc(v);
    // The range is tested before the cast, because converting a value beyond int32_t is undefined.
    // 2147483647.5 has already been cut to 2147483647 and passes, while 2147483648 is refused.
    // NotNegative above makes a lower bound needless.
    if (whole > std::numeric_limits<int32_t>::max()) return Taken::Refused;
    Glob.AxisAAcc = static_cast<int32_t>(whole);
    return Taken::Stored;
}

// Vmax held to the speed the unit's largest speed value gives at the axis's
// steps per mm. Without steps there is no such speed: Vmax stays, and a
// Vmax that would need the limit is logged.
void CapVmax(long double& vmax, long double steps, int32_t maxSpeed, const std::string& vmaxKey,
             const std::string& stepsKey) {
    // This also keeps the division below away from zero. A Vmax of 0 is not logged, as it would
    // need no limit.
    if (steps <= 0) {
        if (vmax > 0) Log.AddSysLog("Err:Cfg " + vmaxKey + " not limited, " + stepsKey + " is 0");
        return;
    }
    // With a largest speed value of 50000 and 400 steps per mm the cap is 125: a Vmax of 200
    // becomes 125, one of 100 stays.
    const long double cap = static_cast<long double>(maxSpeed) / steps;
    if (vmax > cap) vmax = cap;
}

}  // namespace

// Gives nullptr for Ip1's A axis (unit 0, axis 3), so a caller going through all four axes must
// test for it. The indexes are not checked: unit is 0 to 2, axis 0 to 3.
const char* OriginBoxName(int unit, int axis) { return kOriginBoxes[unit][axis]; }

const char* MechGridName(int unit) {
    static const char* names[3] = {"StrGridMech", "StrGridMech2", "StrGridMech3"};
    return names[unit];
}

// The tables of all three units are built together at the first call and then kept, so the
// reference stays valid. The unit must be 0 to 2.
const TSettingRows& MechanicsRows(int unit) {
    static const std::array<TSettingRows, 3> rows = {MakeMechanicsRows(0), MakeMechanicsRows(1),
                                                     MakeMechanicsRows(2)};
    return rows[static_cast<size_t>(unit)];
}

// Ip1's A axis has a grid of its own with a single row of values, 2. Columns 5 and 6 hold two
// distances here, so StartStop and Vmax stand one column further right than in MakeMechanicsRows.
const TSettingRows& AxisARows() {
    static const TSettingRows rows = {
        Cell("StrGridAxA", "KrNaStupen", 2, 1),
        Cell("StrGridAxA", "LimitA", 2, 2),
        Cell("StrGridAxA", "VrefA", 2, 3),
        HomedCell("StrGridAxA", "UseReferA", Glob.UseRefer[0][3], 2, 4),
        Cell("StrGridAxA", "RefARetreat", 2, 5, AnySign),
        Cell("StrGridAxA", "RefARetract", 2, 6, AnySign),
        Cell("StrGridAxA", "StartStopA", 2, 7),
        Cell("StrGridAxA", "VmaxA", 2, 8),
        Row("EditInAxARefNum", "InAxARefNum", Shown::I).Message(),
        Row("CboxAxisAType", "AxisAType", Shown::X),
        Row("ChBoxRefAfterMasterAxis", "RefSlaveAfterMasterAxis", Shown::B),
        Row("EditAxisAAcc", "AxisAAcc", Shown::F).Message().TakeBy(TakeAxisAAcc),
        Row("EditMaxTangAngle", "MaxTangAngle", Shown::F).Message(),
        Row("EditExtruderPullBackDist", "ExtruderPullBackDist", Shown::F).Message(),
        Row("EditExtruderPullFwdDist", "ExtruderPullForwardDist", Shown::F).Message(),
        Row("EditExtruderPullBackVel", "ExtruderPullBackVel", Shown::F).Message(),
        Row("EditExtruderPullFwdVel", "ExtruderPullForwardVel", Shown::F).Message(),
    };
    return rows;
}

void FillJerk(TConfigControls& controls, bool ip1Answered) {
    for (int unit = 0; unit < 3; ++unit) {
        const std::string k = UnitSuffix(unit);
        // Changes made here go straight into the control map, as this is a reference.
        TControlValue& use = controls["ChBoxUseJerk" + k];
        use.enabled = false;
        // A silent unit tells nothing of its model: what the record holds
        // stands until it answers again.
        const bool unknown = unit == 0 && !ip1Answered;
        const bool capable = unit == 0 && ip1Answered && UnitFeatures.JerkAvailable != 0;
        // Only Ip1's box can be ticked. When it answered and has no jerk control, the box is
        // cleared whatever Glob holds; when it was silent, the stored choice shows but the jerk
        // edit below stays disabled. The boxes of the other two units are always cleared.
        use.checked = (capable || unknown) && Glob.UseJerk[static_cast<size_t>(unit)] != 0;
        controls["EditJerk" + k].enabled = capable;
    }
}

void DeriveMechanics() {
    DeriveSpeedScales();
    // The speeds and steps are reached through pointers, so CapVmax changes Glob itself.
    const std::array<Axis4*, 3> vmax = {&Glob.AxisMaxSpeedIp1, &Glob.AxisMaxSpeedIp2, &Glob.AxisMaxSpeedIp3};
    const std::array<Axis4*, 3> steps = {&Glob.StepsPerMmIp1, &Glob.StepsPerMmIp2, &Glob.StepsPerMmIp3};
    // These are copies, so they have to be read after DeriveSpeedScales has run; a later change in
    // Glob would not reach the loop.
    const std::array<int32_t, 3> maxSpeed = {Glob.MaxSpeedValue, Glob.MaxSpeedValueIp2, Glob.MaxSpeedValueIp3};
    for (int unit = 0; unit < 3; ++unit) {
        const std::string k = UnitSuffix(unit);
        // Ip1's A axis is held to its limit in DeriveAxisA, which logs it under other key names.
        for (int a = 0; a < MechAxes(unit); ++a) {
            const std::string x = kAxes[a];
            CapVmax((*vmax[static_cast<size_t>(unit)])[static_cast<size_t>(a)],
                    (*steps[static_cast<size_t>(unit)])[static_cast<size_t>(a)], maxSpeed[static_cast<size_t>(unit)],
                    "Vmax" + x + k, "KrNaMm" + x + k);
        }
    }
    // The fastest diagonal move in XY: 300 and 400 give 500, so a default rapid of 600 is lowered
    // to 500. It must follow the loop, since it builds on the limited speeds.
    const long double xy = std::sqrt(Glob.AxisMaxSpeedIp1[0] * Glob.AxisMaxSpeedIp1[0] +
                                     Glob.AxisMaxSpeedIp1[1] * Glob.AxisMaxSpeedIp1[1]);
    if (Glob.DefaultRychloposuv > xy) Glob.DefaultRychloposuv = xy;
}

void DeriveAxisA(const TConfigControls& controls) {
    CapVmax(Glob.AxisMaxSpeedIp1[3], Glob.StepsPerMmIp1[3], Glob.MaxSpeedValue, "VmaxA", "KrNaStupen");
    // The controls are const, so the box is looked up with find, which adds nothing. A missing box
    // counts as a model other than IP41.
    const auto version = controls.find(Ip1VersionBox);
    const bool ip41 = version != controls.end() && version->second.text.find("IP41") != std::string::npos;
    // With an IP41 the flag is left as it stands; otherwise it is set anew from the axis type at
    // each call.
    if (!ip41) AxisARun.Slaved = AxisAFollowsAnother(Glob.AxisAType) ? 1 : 0;
}

}  // namespace tolvex
