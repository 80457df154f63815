/*
 * Checks the dialog's machine pages: inputs and interrupts, override steps, hand wheel, user
 * events and spindles. Each test puts values into the global records, fills the controls from
 * them, edits some and lets EditToParam store them again. The subject is the translation in
 * between: mask bits become grid cells, a radio pair becomes one number, and a list position
 * becomes a stored code. Controls of the three units differ by a suffix in their names, while the
 * records use an index or a field per unit, so several tests also check that a neighbouring unit
 * stayed untouched.
 */
#include <gtest/gtest.h>

#include <set>

#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "lang/NamedTexts.h"
#include "config/records/PlcRecord.h"
#include "support/ScriptedOperator.h"
#include "settings/dialog/ParamEdit.h"
#include "settings/SettingPagesMachine.h"

namespace tolvex {
namespace {

// The items must be there before ParamToEdit selects among them, so a test that changes what a
// list offers has to run both steps again.
TConfigControls Filled() {
    TConfigControls c;
    FillPageItems(c);
    ParamToEdit(c);
    return c;
}

std::vector<const TSettingRows*> MachineTables() {
    std::vector<const TSettingRows*> t = {&InterruptRows(), &ControlInputRows(), &MpgRows(), &OverrideRows(),
                                          &AxisARows()};
    // Spindle, output and mechanics tables exist once per unit, index 0 to 2.
    for (int unit = 0; unit < 3; ++unit) {
        t.push_back(&SpindleRows(unit));
        t.push_back(&OutputRows(unit));
        t.push_back(&MechanicsRows(unit));
    }
    return t;
}

// Every row reaches a setting of the key table, and no control or grid cell
// is bound twice (a radio pair shares its setting, not its control).
TEST(MachineRows, EveryRowNamesAFieldAndEveryControlOrCellOnce) {
    // A grid binds many rows under one control name, so the cell's row and column belong to the
    // key; the name alone would report each second cell as a duplicate.
    std::set<std::tuple<std::string, int, int>> bound;
    for (const TSettingRows* rows : MachineTables())
        for (const TSettingRow& row : *rows) {
            EXPECT_FALSE(std::holds_alternative<std::monostate>(FieldOf(row))) << row.control << " " << row.key;
            EXPECT_TRUE(bound.insert({row.control, row.cellRow, row.cellCol}).second) << row.control;
        }
}

// The grid shows bit i in row i + 1; only an exact "1" sets a bit when it
// goes back, and each grid writes only its own unit's masks and names.
TEST(InputGrids, MaskBitsGoThroughTheGridAndOnlyAnExactOneSetsABit) {
    // Bits 0 and 15, the two ends of the mask: they appear as "1" in grid rows 1 and 16. Column 3
    // holds the level, 4 the enabling, 5 the critical and 6 the test mask.
    Glob.InputLevelMaskIp1 = 0x8001;
    Glob.IntrEnableMaskIp1 = 0x0001;
    Glob.IntrCritMaskIp2 = 0x8000;
    Glob.InputNamesIp1[15] = "Kryt";
    TConfigControls c = Filled();
    const TControlValue& ip1 = c["StrGridVstupy"];
    EXPECT_EQ(CellText(ip1, 1, 3), "1");
    EXPECT_EQ(CellText(ip1, 1, 4), "1");
    EXPECT_EQ(CellText(ip1, 16, 3), "1");
    EXPECT_EQ(CellText(ip1, 16, 4), "0");
    EXPECT_EQ(CellText(ip1, 16, 2), "Kryt");
    // Column 0 numbers the inputs from 0, so row 16 reads 15; row 0 holds the headings.
    EXPECT_EQ(CellText(ip1, 16, 0), "15");
    EXPECT_EQ(CellText(ip1, 0, 4), "Pěruš.");
    EXPECT_EQ(CellText(c["StrGridVstupy2"], 16, 5), "1");

    // Taking back an unedited grid must rebuild the same masks, and unit 2's critical bit must not
    // leak into unit 1.
    ASSERT_TRUE(EditToParam(c).empty());
    EXPECT_EQ(Glob.InputLevelMaskIp1, 0x8001);
    EXPECT_EQ(Glob.IntrEnableMaskIp1, 0x0001);
    EXPECT_EQ(Glob.IntrCritMaskIp2, 0x8000);
    EXPECT_EQ(Glob.IntrCritMaskIp1, 0);

    const struct {
        const char* text;
        bool set;
    } cells[] = {{"1", true}, {" 1", false}, {"01", false}, {"", false}, {"-1", false}};
    for (const auto& cell : cells) {
        // Row 16 of column 6 is bit 15 of the test mask, 0x8000; row 1 of column 3 is bit 0 of the
        // level mask. The text is compared as it stands: neither a blank nor a leading zero is
        // dropped.
        SetCell(c["StrGridVstupy3"], 16, 6, cell.text);
        SetCell(c["StrGridVstupy3"], 1, 3, cell.text);
        SetCell(c["StrGridVstupy3"], 1, 2, "Koncový spínač osy X vlevo");
        ASSERT_TRUE(EditToParam(c).empty());
        EXPECT_EQ(Glob.IntrTestMaskIp3, cell.set ? 0x8000 : 0) << "'" << cell.text << "'";
        EXPECT_EQ(Glob.InputLevelMaskIp3, cell.set ? 0x0001 : 0) << "'" << cell.text << "'";
        // The limit counts characters, not bytes: the accented letters take two bytes each in
        // UTF-8, and the name is still kept up to the X.
        EXPECT_EQ(Glob.InputNamesIp3[0], "Koncový spínač osy X");  // 20 characters
        EXPECT_EQ(Glob.InputLevelMaskIp1, 0x8001);
    }
}

// A dry pass (what OK judges first) leaves the grids' masks as they were.
TEST(InputGrids, TheDryPassChangesNoMask) {
    TConfigControls c = Filled();
    // Row 3 is bit 2, so the real pass below stores 0x0004.
    SetCell(c["StrGridVstupy"], 3, 4, "1");
    EXPECT_TRUE(RefusedEntries(c).empty());
    EXPECT_EQ(Glob.IntrEnableMaskIp1, 0);
    EditToParam(c);
    EXPECT_EQ(Glob.IntrEnableMaskIp1, 0x0004);
}

// The list runs opposite to the stored value: item 0, MCS Z0, stores 1 and item 1, WCS, stores 0.
// The height field is enabled only for WCS.
TEST(InterruptReturn, MachineZeroGreysTheWcsHeightAndTheFirstItemStoresOne) {
    Glob.IntrRetractToMcs = 1;
    TConfigControls c = Filled();
    EXPECT_EQ(SelectedText(c["CboxIntrRetractToMcs"]), "MCS Z0");
    EXPECT_FALSE(c["EditIntrRetractWcs"].enabled);
    Glob.IntrRetractToMcs = 0;
    ParamToEdit(c);
    EXPECT_EQ(SelectedText(c["CboxIntrRetractToMcs"]), "WCS");
    EXPECT_TRUE(c["EditIntrRetractWcs"].enabled);
    for (const auto& [index, stored] : {std::pair{0, 1}, {1, 0}, {-1, 0}}) {
        c["CboxIntrRetractToMcs"].index = index;
        EditToParam(c);
        EXPECT_EQ(Glob.IntrRetractToMcs, stored) << index;
    }
}

// An override step entered beyond 1..10 is held there; a refused one keeps
// the step as it was, unclamped.
TEST(OverrideSteps, AreHeldWithinOneToTenPerCent) {
    const struct {
        const char* text;
        long double stored;
        bool refused;
    } cases[] = {{"0.5", 1, false}, {"15", 10, false}, {"2.5", 2.5L, false}, {"-3", 0.25L, true}, {"x", 0.25L, true}};
    for (const auto& t : cases) {
        // Lies below the lowest step on purpose: if a refused entry still clamped the setting,
        // 0.25 would become 1.
        Glob.ZmenaPosuvu = 0.25L;
        TConfigControls c = Filled();
        c["EditZmenaPosuvu"].text = t.text;
        test::ScriptedOperator op;
        OperatorScope scope(op);
        if (t.refused) op.Then(MrOk, {}, MsgDialogName);
        const std::vector<std::string> refused = EditToParam(c);
        EXPECT_EQ(Glob.ZmenaPosuvu, t.stored) << t.text;
        EXPECT_EQ(refused.size(), t.refused ? 1u : 0u) << t.text;
        // The queued answer must have been used, which proves that the refusal did open its box.
        EXPECT_TRUE(op.Done()) << t.text;
    }
}

// Each radio pair is one setting: any value but 0 checks the second button.
TEST(HandWheel, TheRadioPairsShowAndStoreTheirSetting) {
    Glob.MpgOffType = 2;
    Glob.MpgCtrlType = 0;
    TConfigControls c = Filled();
    EXPECT_FALSE(c["RbtnMpgOff1"].checked);
    EXPECT_TRUE(c["RbtnMpgoff2"].checked);
    EXPECT_TRUE(c["RbtnMpg6"].checked);
    EXPECT_FALSE(c["RbtnMpg4"].checked);
    EditToParam(c);
    // The pair knows only two states, so the stored 2 comes back as 1 after a pass without edits.
    EXPECT_EQ(Glob.MpgOffType, 1);
    EXPECT_EQ(Glob.MpgCtrlType, 0);
    // The controls are plain values here, so checking one button does not release the other; both
    // are set by hand.
    c["RbtnMpg6"].checked = false;
    c["RbtnMpg4"].checked = true;
    EditToParam(c);
    EXPECT_EQ(Glob.MpgCtrlType, 1);
}

// The user inputs' event lists: the no-event entry, then the user events'
// names once the PLC names any; the stored position selects.
TEST(ControlInputs, TheUserEventListsNameTheUserEvents) {
    struct KeepPlc {
        TRPlc saved = RPlc;
        // The destructor puts the PLC record back even when an ASSERT leaves the test early.
        ~KeepPlc() { RPlc = saved; }
    } keep;
    Glob.InUsrPlcEvent[3] = 2;
    TConfigControls c = Filled();
    EXPECT_EQ(c["CBoxUsrPlcEvent3"].items, std::vector<std::string>{StrNoInUsrPlcEvent});
    // The stored position 2 lies beyond the single item, so nothing is selected until the names
    // are there.
    EXPECT_EQ(c["CBoxUsrPlcEvent3"].index, -1);
    RPlc.EventNames.assign(300, {});
    // Name 229 becomes item 1, after the no-event entry, and 230 becomes item 2, which the stored
    // 2 selects. The list then holds that entry and 64 events, 65 items.
    RPlc.EventNames[229] = "Mazání";
    RPlc.EventNames[230] = "Odsávání";
    FillPageItems(c);
    ParamToEdit(c);
    ASSERT_EQ(c["CBoxUsrPlcEvent3"].items.size(), 65u);
    EXPECT_EQ(c["CBoxUsrPlcEvent3"].items[1], "Mazání");
    EXPECT_EQ(SelectedText(c["CBoxUsrPlcEvent3"]), "Odsávání");
    c["CBoxUsrPlcEvent3"].index = 1;
    // Stored as a whole number: 4.5 goes to 4.
    c["EditNumUsrPlc3"].text = "4.5";
    c["CBoxStopNumAdr"].index = 3;
    EditToParam(c);
    EXPECT_EQ(Glob.InUsrPlcEvent[3], 1);
    EXPECT_EQ(Glob.InUsrPlcNum[3], 4);
    EXPECT_EQ(Glob.InStopAdr, 3);
}

// Index 2 of the records belongs to the controls ending in 3, and the first unit's controls have
// no number. Halves go to the even neighbour here too: 12000.5 gives 12000 and 2.5 gives 2.
TEST(Spindles, EachUnitsSubPageHoldsItsOwnSpindle) {
    Glob.RVreteno[2].SpindleStartDwell = 3;
    Glob.RVreteno[2].SpindleStopDwellType = 1;
    TConfigControls c = Filled();
    EXPECT_EQ(c["EditSpinStartDefDwell3"].text, "3");
    EXPECT_EQ(SelectedText(c["CboxSpinStopDwellType3"]), "Do pohybu, bez preruseni");
    c["EditMaxOtacky2"].text = "12000.5";
    c["EditLaserStartDefDwell3"].text = "2.5";
    c["ChBoxAutoStartLaser"].checked = true;
    EXPECT_TRUE(EditToParam(c).empty());
    EXPECT_EQ(Glob.RVreteno[1].MaxOtacky, 12000);
    EXPECT_EQ(Glob.RVreteno[0].MaxOtacky, 0);
    EXPECT_EQ(Glob.Laser[2].StartDwell, 2);
    EXPECT_EQ(Glob.Laser[0].AutoStart, 1);
    // Asked with count, because the map's [] would create the control it looks for.
    EXPECT_EQ(c.count("ChBoxAutoStartLaser2"), 0u);
}

}  // namespace
}  // namespace tolvex
