// The pass over the pages of the independent Z axis, the precision, the
// sensors, the probe, the tool change and the automatics, and what the
// opening writes into their lists and grids.
#include "config/Glob.h"
#include "lang/ConfigPageTexts.h"
#include "machine/toolchange/ToolChange.h"
#include "settings/SettingPagesTools.h"

namespace tolvex {
namespace {

// State of the running take-back, which the rows' callbacks read through ChangerInPass and
// DryPass. With every flag false no pass is running.
struct TToolPass {
    bool active = false;
    bool changer = false;
    bool dry = false;
};
// A TakeBy callback gets nothing but its control's value, so the pass reaches it through this one
// shared object. A pass started inside another would clear it for the outer one when it ends.
TToolPass Pass;

// Ends the pass's view on every way out of the pass.
struct PassScope {
    // The check box is read before any row is taken, so the rows of all pages judge by the
    // operator's present choice even while the setting still holds the old one. A missing box
    // leaves the setting to decide.
    PassScope(const TConfigControls& controls, bool dry) {
        const auto box = controls.find("ChBoxAutomatChange");
        Pass.changer = box != controls.end() ? box->second.checked : Glob.RVymenaNastroje.AutomatickaVymena != 0;
        Pass.dry = dry;
        Pass.active = true;
    }
    ~PassScope() { Pass = {}; }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;
};

// A selection is a position in the list, so it is dropped when the items change, while refilling
// with equal items keeps it.
void SetItems(TControlValue& c, const std::vector<std::string>& items) {
    if (c.items != items) c.items = items, c.index = -1;
}

void SetRow(TControlValue& grid, int row, int firstCol, const std::vector<std::string>& texts) {
    for (size_t i = 0; i < texts.size(); ++i) SetCell(grid, row, firstCol + static_cast<int>(i), texts[i]);
}

void IndepZItems(TConfigControls& controls) {
    SetItems(controls["CboxIndepZControl"],
             {StrIndepZControl1, StrIndepZControl2, "2 stavový (1 vstup)", "3 stavový (2 vstupy)"});
    SetItems(controls["RGrIndepZMulCmd"], {StrIndepZMulCmd1, StrIndepZMulCmd2});
    // The primary address comes first, which puts COMn at position n: COM3 is item 3.
    std::vector<std::string> ports = {StrIndepZPrimaryAdr};
    for (int n = 1; n <= 8; ++n) ports.push_back("COM" + std::to_string(n));
    SetItems(controls["CboxindepZPort"], ports);
    SetItems(controls["CboxIndepZOkAdr"], {"Ipol 1", "Ipol 2", "Ipol 3", "DIO 1", "DIO 2", "DIO 3", "IndepZ ", "není"});
    SetItems(controls["CboxIndepZCalAdr"], {"Ipol 1", "Ipol 2", "Ipol 3", "DIO 1", "DIO 2", "DIO 3", "IndepZ", "není"});
    TControlValue& grid = controls[IndepZGrid];
    SetRow(grid, 0, 0, {StrIndepZState, StrIndepZFunc, StrIndepZInNum, StrInputsPolarity, StrIndepZUnit});
    const std::string* inputs[] = {&StrIndepZCalOk, &StrIndepZCont, &StrIndepZRef, &StrIndepZAxisUp, &StrIndepZAxisDn};
    for (int r = 1; r <= 5; ++r) SetCell(grid, r, 1, *inputs[r - 1]);
    for (int r = 1; r <= 3; ++r) SetCell(grid, r, 0, "1");
    // The reference, up and down inputs are the unit's own.
    for (int r = 3; r <= 5; ++r) SetCell(grid, r, 4, StrIndepZDesc);
}

void ProbeItems(TConfigControls& controls) {
    // Item 0 of each of these lists is the unspecified choice, so the real choices count from 1.
    const std::vector<std::string> corners = {StrProbeNotSpecSel, StrProbeCornerSel1, StrProbeCornerSel2,
                                              StrProbeCornerSel3, StrProbeCornerSel4};
    const std::vector<std::string> axes = {StrProbeNotSpecSel, StrProbeSelAx1, StrProbeSelAx2, StrProbeSelAx3};
    const std::vector<std::string> origins = {StrProbeNotSpecSel, StrProbePosSel1, StrProbePosSel2,
                                              StrProbePosSel3,    StrProbePosSel4, StrProbePosSel5};
    SetItems(controls["CBoxProbe1Corner"], corners);
    SetItems(controls["CboxProbe2corner"], corners);
    SetItems(controls["CBoxProbe1FirstAxis"], axes);
    SetItems(controls["CboxProbe2FirstAxis"], axes);
    SetItems(controls["CboxProbe3Origin"], origins);
    SetItems(controls["CBoxProbe4origin"], origins);
}

void ChangeItems(TConfigControls& controls) {
    TControlValue& grid = controls[ChangeGrid];
    SetRow(grid, 0, 1, {StrToolPosX, StrToolPosY, StrToolPosZ, StrToolPosA});
    SetCell(grid, 1, 0, StrToolPosPark);
    // Row 0 holds the headings and row 1 the park position, so position p sits in row p + 1:
    // position 64 in row 65, the grid's last.
    for (int p = 1; p <= MagazineSize; ++p) SetCell(grid, p + 1, 0, "Pos." + std::to_string(p));
    std::vector<std::string> sizes;
    // Counting from 0 makes an item's position equal to the size it names.
    for (int n = 0; n <= MagazineSize; ++n) sizes.push_back(std::to_string(n));
    SetItems(controls["CboxMaxToolPos"], sizes);
    TControlValue& tools = controls[ToolNumGrid];
    SetCell(tools, 0, 0, StrAtcToolNumPos1);
    SetCell(tools, 1, 0, StrAtcToolNumPos2);
    for (int p = 1; p <= MagazineSize; ++p) SetCell(tools, 0, p, std::to_string(p));
    SetItems(controls["RGrAtcDynToolPos"], {StrAtcMagPosHandl1, StrAtcMagPosHandl2});
}

}  // namespace

bool ChangerInPass() { return Pass.active ? Pass.changer : Glob.RVymenaNastroje.AutomatickaVymena != 0; }

bool DryPass() { return Pass.dry; }

// Several rows may share one key, as CorrectionUsage does for the values 0 and 1. An unchecked
// button returns Kept, so it cannot overwrite what the checked one stored, whichever row comes
// first. A stored value that no button stands for leaves them all unchecked, and taking back then
// keeps it.
TSettingRow RadioRow(const std::string& control, const std::string& key, int value) {
    TSettingRow row = Row(control, key, Shown::B);
    const FieldRef field = FieldOf(row);
    return row.FillBy([field, value](TControlValue& c) { c.checked = FieldNumber(field) == value; })
        .TakeBy([field, value](const TControlValue& c) {
            return c.checked ? TakeNumber(std::to_string(value), field, AnySign, false) : Taken::Kept;
        });
}

// Belongs before FillToolPages: new items clear the selection, and the dynamic-position row
// selects nothing while its list is empty.
void FillToolPageItems(TConfigControls& controls) {
    IndepZItems(controls);
    SetItems(controls["RGrPathMode"], {StrPathModeExact, StrPathModeSpeed});
    ProbeItems(controls);
    ChangeItems(controls);
}

void FillToolPages(TConfigControls& controls) {
    FillRows(IndepZRows(), controls);
    FillRows(PrecisionRows(), controls);
    FillRows(ToolChangeRows(), controls);
    FillRows(SensorRows(), controls);
    FillSensorInfo(controls);
    FillRows(ProbeRows(), controls);
    FillMagazineGrid(controls);
    FillRows(AutomaticsRows(), controls);
}

// A refused entry does not end the pass; the later steps run with the value its field kept.
void TakeToolPages(const TConfigControls& controls, std::vector<std::string>& refused, bool dry) {
    // Must stand before the first TakeRows and live to the end, since the callbacks ask for the
    // pass's state.
    const PassScope pass(controls, dry);
    // The size the tool-number grid was filled for, before the magazine
    // size comes back with the tool-change page.
    const int shownPositions = Glob.MaxToolPos;
    TakeRows(IndepZRows(), controls, refused, dry);
    if (!dry) AfterIndepZ();
    TakeRows(PrecisionRows(), controls, refused, dry);
    TakeRows(ToolChangeRows(), controls, refused, dry);
    if (!dry) AfterToolChange();
    TakeRows(SensorRows(), controls, refused, dry);
    if (!dry) AfterSensors(controls);
    TakeRows(ProbeRows(), controls, refused, dry);
    if (!dry) CapProbeSpeeds();
    bool magazineChanged = false;
    if (!dry) {
        // With the size raised from 10 to 12, empty cells at 11 and 12 keep their tools, while an
        // empty cell at 5 frees that position. The table is taken before the spindle check and the
        // reference tool's row, which both look tools up in the magazine.
        magazineChanged = TakeMagazineTable(controls, shownPositions);
        // The call stands left of the || so that the spindle is checked even when the table has
        // already changed.
        magazineChanged = EmptySpindleOfLostTool() || magazineChanged;
    }
    TakeRows(AutomaticsRows(), controls, refused, dry);
    // The magazine's table and the spindle live in the magazine's own state
    // files, not in the configuration.
    if (magazineChanged) SaveToolChangeState();
}

}  // namespace tolvex
