// Rows of the page "Nezáv.osa Z": the sub-pages "Základní" (with the input
// grid) and "Rychlosti a logika".
#include <cmath>

#include "base/MsgTable.h"
#include "config/ConfigFile.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "machine/MachineStartSeam.h"
#include "settings/SettingPagesTools.h"

namespace tolvex {
namespace {

// Adds Message() to a typed number. Real numbers are the default because they prevail on these
// pages; whole numbers name their Shown explicitly.
TSettingRow Number(const char* control, const char* key, Shown shown = Shown::F) {
    return Row(control, key, shown).Message();
}

// The limit is kept as a whole distance: the entry is rounded and its sign dropped.
Taken TakeLimit(const TControlValue& c) {
    long double v = 0;
    // AnySign lets a negative entry through, which the other two parsers here do not; the sign is
    // removed below. For example "-12.6" is rounded to -13 and stored as 13.
    const Taken t = ParseEntry(c.text, v, AnySign, true);
    // The field is written only after a successful parse. In the other cases the old limit stays
    // and the parser's result is passed on unchanged.
    if (t == Taken::Stored) Glob.IndepZLimit = std::fabs(std::nearbyint(v));
    return t;
}

// Only whole steps per millimetre are kept: "160.4" is stored as 160. A negative entry is turned
// down by the parser and leaves the old value in place.
Taken TakeStepsPerMm(const TControlValue& c) {
    long double v = 0;
    const Taken t = ParseEntry(c.text, v, NotNegative, true);
    if (t == Taken::Stored) Glob.IndepZKrNaMm = std::nearbyint(v);
    return t;
}

// An input number beyond the unit's 16 inputs could stand in no mask: it is
// refused like any number the field cannot hold.
Taken TakeInputNumber(const TControlValue& c, uint8_t& number) {
    long double v = 0;
    const Taken t = ParseEntry(c.text, v, NotNegative, true);
    if (t != Taken::Stored) return t;
    // Rounding comes before the range test, so it is the rounded number that counts. With 16 as
    // the limit, "16.4" becomes 16 and is accepted, while "16.6" becomes 17 and is refused.
    const long double whole = std::nearbyint(v);
    if (whole > IndepZInputMax) {
        // The parser has already accepted the text as a number, so this refusal has to be reported
        // here, with the entry quoted as it was typed. The field keeps its former number.
        ShowMsg(Msg(74) + c.text, MkError, MbOk);
        return Taken::Refused;
    }
    number = static_cast<uint8_t>(whole);
    return Taken::Stored;
}

// Describes one line of the input grid: the key of the input's number, the key of its level, and
// the configuration byte that takes the number.
struct GridInput {
    const char* number;
    const char* level;
    uint8_t& field;
};

// Builds the rows in the order of the page: basic values, input grid, speeds and logic, check
// boxes, and last the two calibration buttons, which share one key.
TSettingRows MakeRows() {
    TSettingRows rows = {
        Number("EditIndepZLimity", "IndepZLimit").TakeBy(TakeLimit),
        Number("EditIndepZKrNaMm", "IndepZKrNaMm").TakeBy(TakeStepsPerMm),
        Number("EditIndepZInperiod", "IndepZInPeriod", Shown::I),
        Row("RGrIndepZMulCmd", "IndepZMulCmd", Shown::X),
        Row("CboxIndepZControl", "IndepZControl", Shown::X),
        Row("ChBoxIndepZRefAxis", "IndepZRefAxis", Shown::B),
        Row("ChBoxIndepZPark", "IndepZPark", Shown::B),
        Row("ChBoxIndepZUse", "IndepZUse", Shown::B),
        Row("CboxindepZPort", "IndepZPort", Shown::X),
        Row("CboxIndepZOkAdr", "IndepZInOkAdr", Shown::X),
        Row("CboxIndepZCalAdr", "IndepZInCalAdr", Shown::X),
    };
    const GridInput inputs[] = {{"IndepZInCalNum", "IndepZInCalPol", Glob.IndepZInCalNum},
                                {"IndepZInOkNum", "IndepZInOkPol", Glob.IndepZInOkNum},
                                {"IndepZInRefNum", "IndepZInRefPol", Glob.IndepZInRefNum},
                                {"IndepZInUpNum", "IndepZInUpPol", Glob.IndepZInUpNum},
                                {"IndepZInDnNum", "IndepZInDnPol", Glob.IndepZInDnNum}};
    int r = 1;
    for (const GridInput& in : inputs) {
        // The lambda below outlives this loop and the local table, so it must not hold on to the
        // table's entry. This reference is bound to the configuration's own byte, which is still
        // there when the entry is taken later.
        uint8_t& number = in.field;
        rows.push_back(Row(IndepZGrid, in.number, Shown::I).Cell(r, 2).Message().TakeBy([&number](const TControlValue& c) {
            return TakeInputNumber(c, number);
        }));
        // Number and level share a grid line, in columns 2 and 3. The level has no taking step of
        // its own; the range test applies to the number only.
        rows.push_back(Row(IndepZGrid, in.level, Shown::I).Cell(r, 3).Message());
        ++r;
    }
    const struct {
        const char *control, *key;
        Shown shown;
    } logic[] = {{"EditIndepZAccTrans", "IndepZAccTrans", Shown::F},
                 {"EditIndepZAccReg", "IndepZAccReg", Shown::F},
                 {"EditIndepZVmax", "IndepZVMax", Shown::F},
                 {"EditIndepZVref", "IndepZVRef", Shown::F},
                 {"EditIndepZRegStart", "IndepZRegStart", Shown::F},
                 {"EditIndepZRegMax", "IndepZRegMax", Shown::F},
                 {"EditIndepZVmult", "IndepZVMult", Shown::F},
                 {"EditIndepZAnalogValue", "IndepZAnalogValue", Shown::I},
                 {"EditIndepZVcal", "IndepZVCal", Shown::F},
                 {"EditIndepZCalRetract", "IndepZCalRetract", Shown::F},
                 {"EditIndepZRapidHeight", "IndepZRapidHeight", Shown::F},
                 {"EditIndepZCutHeightEmul", "IndepZCutHeightEmul", Shown::F}};
    // These rows go through Number, so each has Message(); the check boxes further down are made
    // with Row and have none.
    for (const auto& l : logic) rows.push_back(Number(l.control, l.key, l.shown));
    // Whole millimetres in the configuration; the field holds a fraction
    // only for a plasma row's pierce height.
    for (TSettingRow& row : rows)
        if (row.key == "IndepZCalRetract") row.Whole();
    const struct {
        const char *control, *key;
    } checks[] = {{"ChBoxIndepZContWait", "IndepZOKWait"},      {"ChBoxIndepZCalAfterRef", "IndepZCalAfterRef"},
                  {"ChBoxIndepZUseMult", "IndepZUseMult"},      {"ChBoxIndepZUseRapidHeight", "IndepZUseRapidHeight"},
                  {"ChBoxIndepZSetAnalog", "IndepZSetAnalog"},  {"ChBoxIndepZIntrLimUp", "IndepZIntrLimUp"},
                  {"ChBoxIndepZIntrLimDn", "IndepZIntrLimDn"}};
    for (const auto& ch : checks) rows.push_back(Row(ch.control, ch.key, Shown::B));
    // Calibration at the start (0) or at the touch (1): each button shows its
    // own value; taking back, anything but the first button is the touch.
    rows.push_back(Row("RbtnCalOnStart", "IndepZCalType", Shown::B)
                       .FillBy([](TControlValue& c) { c.checked = Glob.IndepZCalType == 0; })
                       .TakeBy([](const TControlValue& c) {
                           Glob.IndepZCalType = c.checked ? 0 : 1;
                           return Taken::Stored;
                       }));
    // Both buttons stand for one field, so only the first one writes it. This one answers Kept and
    // changes nothing, which makes the order in which the two are taken irrelevant. A stored value
    // other than 0 or 1 shows neither button as checked.
    rows.push_back(Row("RbtnCalOnTouch", "IndepZCalType", Shown::B)
                       .FillBy([](TControlValue& c) { c.checked = Glob.IndepZCalType == 1; })
                       .TakeBy([](const TControlValue&) { return Taken::Kept; }));
    return rows;
}

}  // namespace

const TSettingRows& IndepZRows() {
    static const TSettingRows rows = MakeRows();
    return rows;
}

// Belongs after the page's entries have been stored, so that the masks are rebuilt with the new
// input numbers and levels. The rebuild runs for each kind of machine; the measured Z is cleared
// only on one that has just X and Y.
void AfterIndepZ() {
    if (Glob.XYOnlyMachine) MachineStartServices().ClearMeasuredZ();
    RebuildIndepZMasks();
}

}  // namespace tolvex
