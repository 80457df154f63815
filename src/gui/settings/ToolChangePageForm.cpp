// The page "Výměna": the changer's switches and the positions grid.
#include "settings/SettingPagesTools.h"
#include "gui/settings/builder/ConfigPageBuilder.h"
#include "gui/settings/ToolPagesForm.h"

namespace tolvex {

void BuildToolChangePage(const TWidgetMap& pages, TWidgetMap& controls) {
    QWidget* page = pages.at("TabSheetChange");
    // The column ends left of the positions grid.
    constexpr int kColumnWidth = 236;
    Column c(page, controls, 8, kColumnWidth - 100);
    BuildRows(c, {{W::Check, "ChBoxAutomatChange", "Automatická výměna nástroje"},
                  {W::Check, "ChBoxAllowManTools", "Povolit nástroje mimo zásobník"},
                  {W::Check, "ChBoxShowSpinState", "Zobrazit stav vřetena"},
                  {W::Check, "ChBoxRetractToZero", "Po výměně najet na Z0"}});
    c.Title("Použít osy parkovací polohy", "LabHeadParkAxes")->setFixedWidth(kColumnWidth);
    const char* axes[4] = {"X", "Y", "Z", "A"};
    for (int a = 0; a < 4; ++a) c.CheckAt((std::string("ChBoxUsePark") + axes[a]).c_str(), axes[a], a * 45, 40);
    c.NextLine();
    c.Title("Použít osy polohy výměny", "LabHeadChangeAxes")->setFixedWidth(kColumnWidth);
    for (int a = 0; a < 4; ++a) c.CheckAt((std::string("ChBoxuseTCPos") + axes[a]).c_str(), axes[a], a * 45, 40);
    c.NextLine();

    QTableWidget* grid = MakeGrid(page, ChangeGrid, {ChangeGridRows, {65, 60, 60, 60, 60}, 1, 1, true}, 250, 8, controls);
    // 66 rows do not fit the page: the grid scrolls.
    grid->resize(grid->width() + 20, 420);
}

}  // namespace tolvex
