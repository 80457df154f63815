// The page "Přesnost".
#include "gui/settings/builder/ConfigPageBuilder.h"
#include "gui/settings/ToolPagesForm.h"

namespace tolvex {

// The page has to be registered as TabSheetPresnost beforehand: at() throws std::out_of_range for
// an unknown name, so BuildPages makes every page before it calls the builders. One Column carries
// the position through the first rows, the radio group and the second rows, so the order of these
// calls is the order on the page.
void BuildPrecisionPage(const TWidgetMap& pages, TWidgetMap& controls) {
    Column c(pages.at("TabSheetPresnost"), controls, 8, 190);
    BuildRows(c, {{W::Edit, "EditRAngleError", "Kolmost XY (mm/m)", 80},
                  {W::Edit, "EditRAngleError2", "Kolmost YX (mm/m)", 80},
                  {W::Edit, "EditFiltr", "Filtr vstupu", 80},
                  {W::Edit, "EditOSin", "OSin", 80},
                  {W::Edit, "EditOSout", "OSout", 80}});
    // Narrower than a page's groups: the chord calculator stands to the right.
    c.RadioGroup("RGrPathMode", "Režim dráhy", 2, 318);
    BuildRows(c, {{W::Edit, "EditMaxPathError", "Max. odchylka (mm)", 80},
                  {W::Edit, "EditMinPathSpeed", "Min. rychlost dráhy (mm/s)", 80},
                  {W::Check, "ChBoxChamferAll", "Zaoblit všechny rohy, i nad mezním úhlem"},
                  {W::Edit, "EditChamferPass", "Průchody zaoblení", 80}});
}

}  // namespace tolvex
