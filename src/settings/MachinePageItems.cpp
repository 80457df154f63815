// The lists and grid headings of the machine's pages that the dialog's
// opening writes.
#include "config/Glob.h"
#include "lang/ConfigPageTexts.h"
#include "lang/NamedTexts.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "settings/SettingPagesMachine.h"

namespace tolvex {
namespace {

// The user PLC inputs run the user events 229..292.
constexpr int FirstUserEvent = 229;
// Inclusive: the range holds 64 events (292 - 229 + 1).
constexpr int LastUserEvent = 292;

// A list that differs is replaced and its selection cleared, since the old index could now point
// at another entry. An equal list keeps its selection.
void SetItems(TControlValue& c, const std::vector<std::string>& items) {
    if (c.items != items) c.items = items, c.index = -1;
}

// Writes the texts rightwards from firstCol; cells outside that stretch keep their contents.
void SetRow(TControlValue& grid, int row, int firstCol, const std::vector<std::string>& texts) {
    for (size_t i = 0; i < texts.size(); ++i) SetCell(grid, row, firstCol + static_cast<int>(i), texts[i]);
}

// Row 0 holds the headings, so input i stands in row i + 1: input 0 in row 1.
void InputGridHeadings(TControlValue& grid) {
    SetRow(grid, 0, 0, {StrInputsNum, StrInputsState, StrInputsName, StrInputsPolarity, StrInputsEnabled, "Krit.", "Test"});
    for (int i = 0; i < InputsPerUnit; ++i) SetCell(grid, i + 1, 0, std::to_string(i));
}

// Two heading rows, names above units, begin at column 1 because column 0 holds the axis letters.
// Axis a therefore stands in row a + 2, Z (2) in row 4. `axes` may be at most 4, the number of
// letters.
void MechGridHeadings(TControlValue& grid, bool main, int axes) {
    SetRow(grid, 0, 1, {StrMechGear, main ? StrMechLimit : StrMechRefLim, StrMechVRef, StrMechRefUse, StrMechRefDep, StrMechVss,
                        StrMechVmax, StrMechRefOrigin});
    SetRow(grid, 1, 1, {StrMechGearUnits1, StrMechDistUnits1, StrMechVelUnits1, StrMechRefUseUnits, "mm", "mm/s", "mm/s",
                        StrMechRefOrigUnits});
    const char* letters[4] = {"X", "Y", "Z", "A"};
    for (int a = 0; a < axes; ++a) SetCell(grid, a + 2, 0, letters[a]);
}

// The reference distance in column 5 moves the columns after it one to the right of those in the
// other grids: StrMechRefDep is in column 6 here, in column 5 there.
void AxisAGridHeadings(TControlValue& grid) {
    SetRow(grid, 0, 1, {StrMechGear, StrMechLimit, StrMechVRef, StrMechRefUse, StrMechRefDist, StrMechRefDep, StrMechVss,
                        StrMechVmax});
    SetRow(grid, 1, 1, {StrMechGearUnits2, StrMechDistUnits2, StrMechVelUnits2, StrMechRefUseUnits, StrMechDistUnits2,
                        StrMechDistUnits2, StrMechVelUnits2, StrMechVelUnits2});
    SetCell(grid, 2, 0, "A");
}

}  // namespace

// Has to run before the settings are shown: rows of the forms Shown::X and Shown::S find their
// selection in these lists, and a list replaced later would lose it.
void FillMachinePageItems(TConfigControls& controls) {
    const std::vector<std::string> units = {"Ipol 1", "Ipol 2", "Ipol 3", "DIO 1", "DIO 2", "DIO 3"};
    for (const char* box : {"CboxStartNumAdr", "CBoxStopNumAdr", "CBoxKeyNumAdr", "CboxCoverNumAdr", "CBoxTClampNumAdr",
                            "CboxRunRefNumAdr"})
        SetItems(controls[box], units);
    // Entry 0 means no event. With names loaded, entry n is event 228 + n, so 1 is 229 and 64 is
    // 292; without names entry 0 stands alone.
    std::vector<std::string> events = {StrNoInUsrPlcEvent};
    if (!RPlc.EventNames.empty())
        for (int e = FirstUserEvent; e <= LastUserEvent; ++e) events.push_back(PlcEventName(e));
    for (int i = 1; i <= UsrPlcButtonCount; ++i) {
        SetItems(controls["CBoxUsrPlcNumAdr" + std::to_string(i)], units);
        SetItems(controls["CBoxUsrPlcEvent" + std::to_string(i)], events);
    }
    SetItems(controls["CboxIntrRetractToMcs"], {"MCS Z0", "WCS"});

    const std::vector<std::string> startKinds = {"Čekat po zapnutí", "Do pohybu, bez preruseni",
                                                 "Do pohybu vcetne preruseni"};
    const std::vector<std::string> origins = {StrMechRefOrig1, StrMechRefOrig2};
    // Unit 0 alone gets the main unit's limit heading; MechAxes sets how many origin boxes and
    // axis rows a unit has.
    for (int unit = 0; unit < 3; ++unit) {
        const std::string k = UnitSuffix(unit);
        SetItems(controls["CboxSpinStartDwellType" + k], startKinds);
        SetItems(controls["CboxSpinStopDwellType" + k], {"Čekat po vypnutí", "Do pohybu, bez preruseni"});
        SetItems(controls["CboxChlazStartDwellType" + k], startKinds);
        SetItems(controls["CboxAirblowStartDwellType" + k], startKinds);
        for (int a = 0; a < MechAxes(unit); ++a) SetItems(controls[OriginBoxName(unit, a)], origins);
        InputGridHeadings(controls[InputGridName(unit)]);
        MechGridHeadings(controls[MechGridName(unit)], unit == 0, MechAxes(unit));
    }
    SetItems(controls["CboxAxisAType"],
             {StrAxisAType0, StrAxisAType1, StrAxisAType2, StrAxisAType3, StrAxisAType4, StrAxisAType5, StrAxisAType6,
              "Vyhrazená (pouze z PLC)"});
    AxisAGridHeadings(controls["StrGridAxA"]);
}

}  // namespace tolvex
