// The configuration dialog's machine pages: "Vstupy", "Ovládání", "MPG",
// "Vřeteno", "Výstupy", "Mechanika" and "Osa A". The settings each control
// shows are the core's tables (settings/SettingPagesMachine.h); this is
// only where the controls stand.
#include "settings/SettingPagesMachine.h"
#include "gui/settings/builder/ConfigPageBuilder.h"
#include "gui/settings/YarvilConfigDialog.h"

namespace tolvex {
namespace {

// Lays out the machine settings, first the sheets that repeat for three units and then the parts
// that exist once. The repeated controls come from widget tables that are passed to BuildRows with
// the suffix of the unit, so one table serves three sheets. Where a sheet has a grid with columns
// under it, the grid is made first, because the columns take their y from its lower edge. The
// controls are registered in controls_, where other parts of the dialog find them by name.
const char* const kUnitSheets[4][3] = {{"TabSheetInMain", "TabSheetInAux1", "TabSheetInAux2"},
                                       {"TabSheetSpinMain", "TabSheetSpinAux1", "TabSheetSpinAux2"},
                                       {"TabSheetOutsMain", "TabSheetOutsAux1", "TabSheetOutsAux2"},
                                       {"TabSheetMechMain", "TabSheetMechAux1", "TabSheetMechAux2"}};
// The values are the first index into kUnitSheets, so their order must match its rows; the second
// index is the unit.
enum Sheet { Inputs, Spindle, Outputs, Mechanics };

// The names stand here without a unit suffix, which BuildRows receives separately. The list is
// static, so it is built on the first call and then shared by the three units.
const TWidgetRows& SpindleWidgets() {
    static const TWidgetRows rows = {
        {W::Edit, "EditMinOtacky", "Min. otáčky (ot/min)"},
        {W::Edit, "EditMaxOtacky", "Max. otáčky (ot/min)"},
        {W::Edit, "EditSpinStartDefDwell", "Rozběh (s)"},
        {W::Edit, "EditSpinStopDefDwell", "Doběh (s)"},
        {W::Check, "ChboxSpinStartDwellAdapt", "Rozběh podle otáček"},
        {W::Check, "ChboxSpinStopDwellAdapt", "Doběh podle otáček"},
        {W::Combo, "CboxSpinStartDwellType", "Čekání po zapnutí", 220},
        {W::Combo, "CboxSpinStopDwellType", "Čekání po vypnutí", 220},
        {W::Check, "ChBoxInvertRpm", "Invertovat signál otáček"},
        {W::Check, "ChBoxSpindleRamp", "Rampa otáček"},
        {W::Check, "ChBoxIgnoreNCSpinDwell", "Ignorovat prodlevu z NC souboru"},
    };
    return rows;
}

// Holds what the three units have in common; the laser's automatic start belongs to the first unit
// alone and is added in BuildMachinePages.
const TWidgetRows& OutputWidgets() {
    static const TWidgetRows rows = {
        {W::Title, "LabHeadCoolant", "Chlazení"},
        {W::Edit, "EditChlazStartDefDwell", "Prodleva po zapnutí (s)"},
        {W::Combo, "CboxChlazStartDwellType", "Čekání", 220},
        {W::Check, "ChBoxIgnoreNCChlazDwell", "Ignorovat prodlevu z NC souboru"},
        {W::Title, "LabHeadAirBlow", "Ofuk"},
        {W::Edit, "EditAirBlowStartDefDwell", "Prodleva po zapnutí (s)"},
        {W::Combo, "CboxAirblowStartDwellType", "Čekání", 220},
        {W::Check, "ChBoxIgnoreNCAirblowDwell", "Ignorovat prodlevu z NC souboru"},
        {W::Title, "LabHeadLaser", "Laser"},
        {W::Edit, "EditLaserStartDefDwell", "Prodleva po zapnutí (s)"},
        {W::Check, "ChBoxIgnoreNCLaserDwell", "Ignorovat prodlevu z NC souboru"},
    };
    return rows;
}

const TWidgetRows& MechanicsWidgets() {
    static const TWidgetRows rows = {
        {W::Edit, "EditAkcelerace", "Zrychlení (mm/s²)"},
        {W::Edit, "EditAkceleraceG0", "Zrychlení G0 (mm/s²)"},
        {W::Edit, "EditJerk", "Jerk (mm/s³)"},
        {W::Check, "ChBoxUseJerk", "Použít jerk"},
        {W::Edit, "EditMezniUhel", "Mezní úhel"},
        {W::Edit, "EditVmaxR1", "VmaxR1"},
        {W::Edit, "EditDelay", "Delay"},
        {W::Edit, "EditShortVector", "Krátký vektor"},
    };
    return rows;
}

// The order of the entries is the order on the page, so the radio buttons must stay directly
// behind the heading they belong to. The names are matched exactly, including the lower-case o in
// RbtnMpgoff2.
const TWidgetRows& MpgWidgets() {
    static const TWidgetRows rows = {
        {W::Check, "ChBoxUseMpg", "Použít ruční kolečko (MPG)"},
        {W::Heading, "GrBoxMpgUse", "Vypnutí kolečka"},
        {W::Radio, "RbtnMpgOff1", "Poloha OFF přepínače"},
        {W::Radio, "RbtnMpgoff2", "Povolovací tlačítko"},
        {W::Heading, "GrBoxMpgType", "Přepínač os"},
        {W::Radio, "RbtnMpg6", "6 poloh"},
        {W::Radio, "RbtnMpg4", "4 polohy"},
        {W::Skip},
        {W::Edit, "EditMpgMul", "Násobitel kroku"},
        {W::Edit, "EditMpgAcc", "Zrychlení (mm/s²)"},
        {W::Edit, "EditMpgVMax", "Max. rychlost (mm/s)"},
        {W::Edit, "EditMpgTimeOut", "Time-out (ms)"},
        {W::Edit, "EditMpgDefSpindle", "Výchozí otáčky"},
        {W::Edit, "EditMpgOffTime", "Doba v poloze OFF (ms)"},
    };
    return rows;
}

const TWidgetRows& AxisAWidgets() {
    static const TWidgetRows rows = {
        {W::Edit, "EditInAxARefNum", "Vstup reference A"},
        {W::Edit, "EditAxisAAcc", "Zrychlení"},
        {W::Combo, "CboxAxisAType", "Typ osy A", 220},
        {W::Check, "ChBoxRefAfterMasterAxis", "Reference závislé osy po řídicí ose"},
        {W::Edit, "EditMaxTangAngle", "Max. úhel nože"},
        {W::Edit, "EditExtruderPullBackDist", "Zpětný posun extrudéru"},
        {W::Edit, "EditExtruderPullFwdDist", "Dopředný posun extrudéru"},
        {W::Edit, "EditExtruderPullBackVel", "Rychlost zpět (°/s)"},
        {W::Edit, "EditExtruderPullFwdVel", "Rychlost vpřed (°/s)"},
    };
    return rows;
}

// The widths add up to 327. BuildLivePages puts the input lamps to the right of this grid, and on
// the main sheet another column begins at x 390, so wider columns use up the space between them.
const TGridShape kInputGrid{InputGridRows, {22, 40, 65, 65, 55, 40, 40}, 1, 2, false};
// The row count is that of the main unit; BuildMachinePages replaces it for the other two.
const TGridShape kMechGrid{MechGridRowsMain, {20, 80, 70, 60, 40, 60, 50, 50, 85}, 2, 1, true};
const TGridShape kAxisAGrid{AxisAGridRows, {20, 80, 60, 76, 40, 60, 60, 76, 76}, 2, 1, true};

}  // namespace

// Has to run before BuildLivePages, which looks up the input grids made here to place its lamps
// beside them.
void TYarvilConfigDialog::BuildMachinePages() {
    for (int unit = 0; unit < 3; ++unit) {
        const std::string k = UnitSuffix(unit);
        MakeGrid(SubPage(kUnitSheets[Inputs][unit]), InputGridName(unit), kInputGrid, 4, 4, controls_);

        Column spindle(SubPage(kUnitSheets[Spindle][unit]), controls_);
        BuildRows(spindle, SpindleWidgets(), k);

        Column outputs(SubPage(kUnitSheets[Outputs][unit]), controls_);
        BuildRows(outputs, OutputWidgets(), k);
        // Comes after the table so that it ends up below the common rows.
        if (unit == 0) outputs.Check("ChBoxAutoStartLaser", "Zapnout laser na začátku každé dráhy");

        QWidget* mech = SubPage(kUnitSheets[Mechanics][unit]);
        // A copy, because the row count changes with the unit while kMechGrid is shared and
        // constant.
        TGridShape shape = kMechGrid;
        if (unit > 0) shape.rows = MechGridRowsAux;
        QTableWidget* grid = MakeGrid(mech, MechGridName(unit), shape, 4, 4, controls_);
        // The reference side of each axis, under the grid's last column.
        Column origins(mech, controls_, 8, 60, grid->y() + grid->height() + 6);
        // MechAxes() must not return more than four, the number of letters here.
        const char* letters[4] = {"X", "Y", "Z", "A"};
        for (int a = 0; a < MechAxes(unit); ++a)
            origins.Combo(OriginBoxName(unit, a), (std::string("Ref. ") + letters[a]).c_str(), 110);
        // Begins at the same height as the reference lists and to their right, so both columns
        // move down together when the grid has more rows.
        Column edits(mech, controls_, 220, 150, grid->y() + grid->height() + 6);
        BuildRows(edits, MechanicsWidgets(), k);
    }

    // The main input sheet alone gets this column, to the right of its grid and lamps.
    Column intr(SubPage("TabSheetInMain"), controls_, 390, 110);
    BuildRows(intr, {{W::Title, "LabHeadAfterIntr", "Po přerušení"},
                     {W::Check, "ChBoxZvedatVreteno", "Zvednout vřeteno"},
                     {W::Edit, "EditIntrAproachDist", "Přiblížení (mm)", 60},
                     {W::Combo, "CboxIntrRetractToMcs", "Návrat", 80},
                     {W::Edit, "EditIntrRetractWcs", "Výška WCS (mm)", 60}});

    Column control(Page("TabSheetControl"), controls_, 8, 100);
    control.Title("Specilální použití vstupů", "LabHeadSpecialInputs");
    // The names are written out in full because they follow no common pattern: some begin with
    // CBox and others with Cbox, and a lookup needs the exact spelling.
    const struct {
        const char *check, *caption, *number, *unit;
    } fixed[] = {{"ChBoxStart", "Start", "EditNumStart", "CboxStartNumAdr"},
                 {"ChBoxStop", "Stop", "EditNumStop", "CBoxStopNumAdr"},
                 {"ChBoxKey", "Klíč", "EditNumKey", "CBoxKeyNumAdr"},
                 {"ChBoxCover", "Kryt", "EditNumCover", "CboxCoverNumAdr"},
                 {"ChBoxTClamp", "Uvolnění nástroje", "EditNumTClamp", "CBoxTClampNumAdr"},
                 {"ChBoxRunRef", "Start reference", "EditNumRunRef", "CboxRunRefNumAdr"}};
    // The three controls share a line, and NextLine() moves on; without it the next input would be
    // drawn over this one. The offsets leave gaps of 5: the check box ends at 130, the edit runs
    // from 135 to 170 and the list from 175 to 250. Counted from x 8 that reaches 258, just short
    // of the PLC column at 265.
    for (const auto& f : fixed) {
        control.CheckAt(f.check, f.caption, 0, 130);
        control.EditAt(f.number, 135, 35);
        control.ComboAt(f.unit, 175, 75);
        control.NextLine();
    }
    control.Skip();
    BuildRows(control, {{W::Title, "LabHeadOnLine", "On Line změny"},
                        {W::Edit, "EditZmenaPosuvu", "Krok posuvu (%)", 50},
                        {W::Edit, "EditZmenaOtacek", "Krok otáček (%)", 50},
                        {W::Check, "ChBoxOverResetF", "Posuv zpět na 100 %"},
                        {W::Check, "ChBoxOverResetS", "Otáčky zpět na 100 %"}});
    Column plc(Page("TabSheetControl"), controls_, 265, 100, 8);
    plc.Title("Uživatelské PLC vstupy", "LabHeadUsrPlcInputs");
    // The number is part of the four control names and also the caption, so it counts from 1 to
    // 16. The event list begins at 148 and is 170 wide, which takes the row to 265 + 318 = 583.
    for (int i = 1; i <= 16; ++i) {
        const std::string n = std::to_string(i);
        plc.CheckAt(("ChBoxUsrPlc" + n).c_str(), n.c_str(), 0, 40);
        plc.EditAt(("EditNumUsrPlc" + n).c_str(), 42, 30);
        plc.ComboAt(("CBoxUsrPlcNumAdr" + n).c_str(), 75, 70);
        plc.ComboAt(("CBoxUsrPlcEvent" + n).c_str(), 148, 170);
        plc.NextLine();
    }

    Column mpg(Page("TabSheetMpg"), controls_);
    BuildRows(mpg, MpgWidgets());

    QWidget* axisA = Page("TabSheetOsaA");
    // The grid comes first because the column below is placed 8 pixels under its lower edge.
    QTableWidget* gridA = MakeGrid(axisA, "StrGridAxA", kAxisAGrid, 4, 4, controls_);
    Column a(axisA, controls_, 8, 200, gridA->y() + gridA->height() + 8);
    BuildRows(a, AxisAWidgets());
}

}  // namespace tolvex
