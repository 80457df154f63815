// Rows of the pages "Vstupy", "Ovládání" and "MPG".
#include <algorithm>

#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "settings/SettingPagesMachine.h"

namespace tolvex {
namespace {

// Longest input name that is kept. TakeInputGrid shortens a longer one from the grid and does not
// refuse it.
constexpr size_t InputNameMax = 20;

// Points at the four bit words and the names of one unit inside the configuration. Filling and
// taking both go through it, so they can't disagree about which word belongs to which column. It
// owns nothing.
struct InputWords {
    uint16_t* level;
    uint16_t* enable;
    uint16_t* crit;
    uint16_t* test;
    InputNames16* names;
};

// Units are counted from 0 here but from 1 in the field names: unit 0 is Ip1, unit 1 is Ip2 and
// unit 2 is Ip3. The default branch serves unit 0.
InputWords WordsOf(int unit) {
    TGlob& g = Glob;
    switch (unit) {
        case 1: return {&g.InputLevelMaskIp2, &g.IntrEnableMaskIp2, &g.IntrCritMaskIp2, &g.IntrTestMaskIp2, &g.InputNamesIp2};
        case 2: return {&g.InputLevelMaskIp3, &g.IntrEnableMaskIp3, &g.IntrCritMaskIp3, &g.IntrTestMaskIp3, &g.InputNamesIp3};
        default: return {&g.InputLevelMaskIp1, &g.IntrEnableMaskIp1, &g.IntrCritMaskIp1, &g.IntrTestMaskIp1, &g.InputNamesIp1};
    }
}

// Shows one bit as the text TakeInputGrid expects back. For the word 5, bits 0 and 2 give "1" and
// bit 1 gives "0".
const char* BitText(uint16_t word, int bit) { return (word >> bit) & 1u ? "1" : "0"; }

TSettingRow Number(const std::string& control, const std::string& key, Shown shown) {
    return Row(control, key, shown).Message();
}

// An override step: a refused entry keeps the step unclamped, any other is
// held within 1..10 per cent.
Taken TakeOverrideStep(const TControlValue& c, long double& step) {
    long double v = 0;
    const Taken t = ParseEntry(c.text, v, NotNegative, true);
    // An entry of "25" is stored as 10, "0.5" as 1, and "3.5" stays as it is. The limits are
    // written as long double because std::clamp needs its three arguments to be of one type.
    if (t == Taken::Stored) step = std::clamp(v, 1.0L, 10.0L);
    return t;
}

}  // namespace

// The first unit has no number in its names: unit 0 gives an empty text, unit 1 gives "2" and unit
// 2 gives "3".
std::string UnitSuffix(int unit) { return unit == 0 ? std::string() : std::to_string(unit + 1); }

// The unit is used directly as an array index, so it must be 0, 1 or 2.
const char* InputGridName(int unit) {
    static const char* names[3] = {"StrGridVstupy", "StrGridVstupy2", "StrGridVstupy3"};
    return names[unit];
}

// Writes the grids of all three units from the configuration. The columns must match those read by
// TakeInputGrid: 2 is the name, 3 the level, 4 the enabling, 5 the critical flag and 6 the test
// flag.
void FillInputGrids(TConfigControls& controls) {
    for (int unit = 0; unit < 3; ++unit) {
        // Indexing the map creates a grid that isn't there yet. Taking uses find instead and so
        // adds nothing.
        TControlValue& grid = controls[InputGridName(unit)];
        const InputWords w = WordsOf(unit);
        for (int i = 0; i < InputsPerUnit; ++i) {
            const int r = i + 1;
            // This column is a placeholder; TakeInputGrid doesn't read it.
            SetCell(grid, r, 1, "-");
            SetCell(grid, r, 2, (*w.names)[static_cast<size_t>(i)]);
            SetCell(grid, r, 3, BitText(*w.level, i));
            SetCell(grid, r, 4, BitText(*w.enable, i));
            SetCell(grid, r, 5, BitText(*w.crit, i));
            SetCell(grid, r, 6, BitText(*w.test, i));
        }
    }
}

void TakeInputGrid(int unit, const TConfigControls& controls) {
    const auto it = controls.find(InputGridName(unit));
    // Without its grid a unit keeps its words and names; going on would have cleared them.
    if (it == controls.end()) return;
    const TControlValue& grid = it->second;
    const InputWords w = WordsOf(unit);
    // The words are put together from zero and stored after the loop, so a bit whose cell isn't
    // "1" ends up cleared whatever it was before. The names, by contrast, are written one by one
    // inside the loop.
    uint16_t level = 0, enable = 0, crit = 0, test = 0;
    for (int i = 0; i < InputsPerUnit; ++i) {
        const int r = i + 1;
        const auto bit = static_cast<uint16_t>(1u << i);
        // Only an exact "1" sets a bit: " 1", "01" or an empty cell clear it.
        if (CellText(grid, r, 3) == "1") level |= bit;
        if (CellText(grid, r, 4) == "1") enable |= bit;
        if (CellText(grid, r, 5) == "1") crit |= bit;
        if (CellText(grid, r, 6) == "1") test |= bit;
        (*w.names)[static_cast<size_t>(i)] = CutShort(CellText(grid, r, 2), InputNameMax);
    }
    *w.level = level, *w.enable = enable, *w.crit = crit, *w.test = test;
}

// In the return box the position and the stored value run opposite ways: a non-zero setting
// selects position 0 and zero selects position 1. The box must have its items before the rows are
// filled, since an empty list gives -1, no selection.
const TSettingRows& InterruptRows() {
    static const TSettingRows rows = {
        Row("ChBoxZvedatVreteno", "OnIntrUp", Shown::B),
        Row("EditIntrAproachDist", "IntrAproachDist", Shown::F),
        Row("EditIntrRetractWcs", "IntrRetractWcs", Shown::F),
        // The first item, "MCS Z0", is the machine's Z0; any other choice the WCS height.
        Row("CboxIntrRetractToMcs", "IntrRetractToMcs", Shown::X)
            .FillBy([](TControlValue& c) { c.index = c.items.empty() ? -1 : Glob.IntrRetractToMcs != 0 ? 0 : 1; })
            .TakeBy([](const TControlValue& c) {
                Glob.IntrRetractToMcs = c.index == 0 ? 1 : 0;
                return Taken::Stored;
            }),
    };
    return rows;
}

void FillInterruptReturn(TConfigControls& controls) {
    FillRows(InterruptRows(), controls);
    // The WCS height matters only when the return does not go to the machine's Z0, so its box is
    // open just for the setting 0. The state is taken from the configuration, not from the choice
    // currently shown in the box.
    controls["EditIntrRetractWcs"].enabled = Glob.IntrRetractToMcs == 0;
}

// Each of the six fixed functions gets three rows: use, input number and unit. The user buttons
// follow with a fourth row for the event.
const TSettingRows& ControlInputRows() {
    static const TSettingRows rows = [] {
        TSettingRows r;
        struct Fixed {
            const char *check, *number, *unit, *key;
        };
        const Fixed fixed[] = {{"ChBoxStart", "EditNumStart", "CboxStartNumAdr", "Start"},
                               {"ChBoxStop", "EditNumStop", "CBoxStopNumAdr", "Stop"},
                               {"ChBoxKey", "EditNumKey", "CBoxKeyNumAdr", "Key"},
                               {"ChBoxCover", "EditNumCover", "CboxCoverNumAdr", "Cover"},
                               {"ChBoxTClamp", "EditNumTClamp", "CBoxTClampNumAdr", "TClamp"},
                               {"ChBoxRunRef", "EditNumRunRef", "CboxRunRefNumAdr", "RunRef"}};
        for (const Fixed& f : fixed) {
            // One stem yields three keys: "Start" gives "InputStart", "InStartNum" and
            // "InStartAdr". It has to be a std::string, as two plain character pointers can't be
            // joined with a plus.
            const std::string key = f.key;
            r.push_back(Row(f.check, "Input" + key, Shown::B));
            r.push_back(Number(f.number, "In" + key + "Num", Shown::I));
            r.push_back(Row(f.unit, "In" + key + "Adr", Shown::X));
        }
        // The user buttons have a loop of their own because their number stands at the end of the
        // key, as in "InUsrPlcNum1", and because it starts at 1.
        for (int i = 1; i <= UsrPlcButtonCount; ++i) {
            const std::string n = std::to_string(i);
            r.push_back(Row("ChBoxUsrPlc" + n, "InputUsrPlc" + n, Shown::B));
            r.push_back(Number("EditNumUsrPlc" + n, "InUsrPlcNum" + n, Shown::I));
            r.push_back(Row("CBoxUsrPlcNumAdr" + n, "InUsrPlcAdr" + n, Shown::X));
            r.push_back(Row("CBoxUsrPlcEvent" + n, "InUsrPlcEvent" + n, Shown::X));
        }
        return r;
    }();
    return rows;
}

// In each radio pair the first button does the writing and the second returns Kept, so the second
// can't overwrite the choice. The second shows as checked for any non-zero value, so exactly one
// button of a pair is checked after filling.
const TSettingRows& MpgRows() {
    static const TSettingRows rows = {
        Row("ChBoxUseMpg", "UseMpg", Shown::B),
        // Each pair of radio buttons is one setting: the first button is 0.
        Row("RbtnMpgOff1", "MpgOffType", Shown::B)
            .FillBy([](TControlValue& c) { c.checked = Glob.MpgOffType == 0; })
            .TakeBy([](const TControlValue& c) {
                Glob.MpgOffType = c.checked ? 0 : 1;
                return Taken::Stored;
            }),
        Row("RbtnMpgoff2", "MpgOffType", Shown::B)
            .FillBy([](TControlValue& c) { c.checked = Glob.MpgOffType != 0; })
            .TakeBy([](const TControlValue&) { return Taken::Kept; }),
        Row("RbtnMpg6", "MpgCtrlType", Shown::B)
            .FillBy([](TControlValue& c) { c.checked = Glob.MpgCtrlType == 0; })
            .TakeBy([](const TControlValue& c) {
                Glob.MpgCtrlType = c.checked ? 0 : 1;
                return Taken::Stored;
            }),
        Row("RbtnMpg4", "MpgCtrlType", Shown::B)
            .FillBy([](TControlValue& c) { c.checked = Glob.MpgCtrlType != 0; })
            .TakeBy([](const TControlValue&) { return Taken::Kept; }),
        Number("EditMpgMul", "MpgStepMul", Shown::M),
        Number("EditMpgAcc", "MpgAcc", Shown::M),
        Number("EditMpgVMax", "MpgVMax", Shown::M),
        Number("EditMpgTimeOut", "MpgTimeout", Shown::I),
        Number("EditMpgDefSpindle", "MpgDefSpin", Shown::I),
        Number("EditMpgOffTime", "MpgOffTime", Shown::I),
    };
    return rows;
}

// Both steps share TakeOverrideStep, and each lambda only hands over the field to be written. The
// parsing and the limits of 1 to 10 are thus the same for feed and spindle.
const TSettingRows& OverrideRows() {
    static const TSettingRows rows = {
        Number("EditZmenaPosuvu", "ZmenaPosuvu", Shown::F).TakeBy([](const TControlValue& c) {
            return TakeOverrideStep(c, Glob.ZmenaPosuvu);
        }),
        Number("EditZmenaOtacek", "ZmenaOtacek", Shown::F).TakeBy([](const TControlValue& c) {
            return TakeOverrideStep(c, Glob.ZmenaOtacek);
        }),
        Row("ChBoxOverResetF", "OverResetF", Shown::B),
        Row("ChBoxOverResetS", "OverResetS", Shown::B),
    };
    return rows;
}

}  // namespace tolvex
