// The page "YKC" (the main unit's stepper drivers) and the settings of the
// PLC page's "Nastavení".
#include "gui/settings/builder/ConfigPageBuilder.h"
#include "gui/settings/system/SystemPagesForm.h"

namespace tolvex {

void BuildDriverPage(const TSystemWidgets& pages, TSystemWidgets& controls) {
    // The heading spans the line; the lists stand by their own offsets.
    Column c(pages.at("TabSheetYkc33"), controls, 8, 300);
    c.Title("Osa   Mikrokrok           Proud běh            Proud klid           Reverz", "LabHeadDrivers");
    for (const char* a : {"X", "Y", "Z", "A"}) {
        const std::string axis = a;
        c.ComboAt(("CboxYkc33Microstep" + axis).c_str(), 40, 90);
        c.ComboAt(("CboxYkc33CurRun" + axis).c_str(), 140, 90);
        c.ComboAt(("CboxYkc33CurPd" + axis).c_str(), 240, 90);
        c.CheckAt(("ChBoxYkc33Dir" + axis).c_str(), a, 345, 60);
        c.NextLine();
    }
}

void BuildPlcSettings(QWidget* plcSettings, TSystemWidgets& controls) {
    // The file's name is the PLC page's own edit; the binding reads it too.
    if (QWidget* file = plcSettings->findChild<QWidget*>("EditPlcCfgFile")) controls["EditPlcCfgFile"] = file;
    // Beside the statistics: the move tolerances.
    Column tol(plcSettings, controls, 490, 36, 48);
    for (const char* a : {"X", "Y", "Z", "A"})
        tol.Edit((std::string("EditPlcMoveTol") + a).c_str(), (std::string("Tol. ") + a).c_str(), 42);
    // Below the statistics, two switches a line.
    Column c(plcSettings, controls, 8, 200, 256);
    const std::pair<const char*, const char*> checks[] = {
        {"ChBoxPlcStatBar", "Události ve stavovém řádku"}, {"ChBoxPlcShowError", "Zobrazit chybu"},
        {"ChBoxPlcErrStopProc", "Chyba zastaví PLC"},        {"ChBoxPlcErrStopMach", "Chyba zastaví stroj"},
        {"ChBoxPlcAutoSave", "Ukládat automaticky"},         {"ChBoxAutoRestoreMoveInt", "Obnovit přerušení pohybu"},
        {"ChBoxPlcDebug", "Ladění"},                          {"ChBoxPlcIgnoreConds", "Ignorovat podmínky"},
        {"ChBoxPlcDebugStep", "Po příkazech"}};
    int n = 0;
    for (const auto& [name, caption] : checks) {
        c.CheckAt(name, caption, n % 2 == 0 ? 0 : 240, 235);
        if (++n % 2 == 0) c.NextLine();
    }
}

}  // namespace tolvex
