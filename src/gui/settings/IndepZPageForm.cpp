// The page "Nezáv.osa Z": the sub-pages "Základní" and "Rychlosti a logika".
#include "settings/SettingPagesTools.h"
#include "gui/settings/builder/ConfigPageBuilder.h"
#include "gui/settings/ToolPagesForm.h"

namespace tolvex {

// Fills two sub-pages with the settings of an independent axis: the first gets a column of axis
// options, an input grid and two address lists under it, the second a column of speeds followed by
// check boxes and calibration choices. The builder calls share one controls map, and the object
// names given here are the ones the live display looks up. Both sheets must already be in the
// pages map, because at() throws for a missing key.
void BuildIndepZPage(const TWidgetMap& pages, TWidgetMap& controls) {
    QWidget* basic = pages.at("TabSheetNezavZbasic");
    Column axis(basic, controls, 8, 120);
    // Object names are matched letter for letter, so the lower-case i in CboxindepZPort counts.
    // IndepZTestClicked looks up CboxIndepZControl for the mode of the test and falls back to
    // index 0 when the name is not found.
    BuildRows(axis, {{W::Check, "ChBoxIndepZUse", "Použít nezávislou osu Z"},
                     {W::Edit, "EditIndepZLimity", "Limit (mm)", 70},
                     {W::Edit, "EditIndepZKrNaMm", "Kroky na mm", 70},
                     {W::Edit, "EditIndepZInperiod", "Perioda (ms)", 70},
                     {W::Combo, "CboxIndepZControl", "Řízení", 150},
                     {W::Combo, "CboxindepZPort", "Port", 100},
                     {W::Check, "ChBoxIndepZRefAxis", "Referovat osu"},
                     {W::Check, "ChBoxIndepZPark", "Parkovat osu"}});
    // Left of the input grid and the test group.
    axis.RadioGroup("RGrIndepZMulCmd", "Tlačítka", 2, 270);
    // BuildLivePages puts five lamps 13 pixels left of this grid, so with x at 292 they start at
    // 279 and need that strip free.
    QTableWidget* grid =
        MakeGrid(basic, IndepZGrid, {IndepZGridRows, {40, 65, 50, 70, 55}, 1, 2, true}, 292, 8, controls);
    // The units of the calibration and continue inputs (column 4 of the grid's first rows).
    Column units(basic, controls, 292, 110, grid->y() + grid->height() + 8);
    // These lists follow the grid's bottom edge, while BuildLivePages sets the test group at a
    // fixed y of 196 and the same x of 292. More grid rows push the lists towards that group, so
    // its position must change with them.
    BuildRows(units, {{W::Combo, "CboxIndepZCalAdr", "Adresa Kal.OK", 100},
                      {W::Combo, "CboxIndepZOkAdr", "Adresa Pokrač.", 100}});

    Column speeds(pages.at("TabSheetNezavZLogic"), controls, 8, 190);
    BuildRows(speeds, {{W::Edit, "EditIndepZAccTrans", "Zrychlení přejezdů (mm/s²)", 70},
                       {W::Edit, "EditIndepZAccReg", "Zrychlení regulace (mm/s²)", 70},
                       {W::Edit, "EditIndepZVmax", "Max. rychlost (mm/s)", 70},
                       {W::Edit, "EditIndepZVref", "Rychlost reference (mm/s)", 70},
                       {W::Edit, "EditIndepZRegStart", "Rychlost regulace na startu", 70},
                       {W::Edit, "EditIndepZRegMax", "Max. rychlost regulace", 70},
                       {W::Edit, "EditIndepZVmult", "Násobitel rychlosti", 70},
                       {W::Edit, "EditIndepZAnalogValue", "Analogová výška (mV × 10)", 70},
                       {W::Edit, "EditIndepZVcal", "Rychlost kalibrace (mm/s)", 70},
                       {W::Edit, "EditIndepZCalRetract", "Výška propalu po kalibraci", 70},
                       {W::Edit, "EditIndepZRapidHeight", "Min. výška přejezdu (mm)", 70},
                       {W::Edit, "EditIndepZCutHeightEmul", "Výška řezu pro emulaci (mm)", 70}});
    // Both lists go through the same Column, so this call has to stay between them.
    speeds.Next(300, 200);
    BuildRows(speeds, {{W::Check, "ChBoxIndepZContWait", "Čekat na signál Pokračuj"},
                       {W::Check, "ChBoxIndepZCalAfterRef", "Kalibrovat po referenci (laser)"},
                       {W::Check, "ChBoxIndepZUseMult", "Použít násobitel"},
                       {W::Check, "ChBoxIndepZUseRapidHeight", "Použít min. výšku přejezdu"},
                       {W::Check, "ChBoxIndepZSetAnalog", "Výška jako analogová hodnota"},
                       {W::Check, "ChBoxIndepZIntrLimUp", "Zastavit regulaci v 0"},
                       {W::Check, "ChBoxIndepZIntrLimDn", "Zastavit regulaci na limitě"},
                       {W::Title, "LabHeadIndepZCal", "Kalibrace"},
                       {W::Radio, "RbtnCalOnStart", "Při startu"},
                       {W::Radio, "RbtnCalOnTouch", "Při dotyku"}});
}

}  // namespace tolvex
