// The page "Automatika": the magazine's tool numbers, the corrections and
// the reference tool.
#include "settings/SettingPagesTools.h"
#include "gui/settings/builder/ConfigPageBuilder.h"
#include "gui/settings/ToolPagesForm.h"

namespace tolvex {

// Lays the page out from top to bottom, each block starting where the one above ended, so a row
// added higher up moves the rest down.
void BuildAutomaticsPage(const TWidgetMap& pages, TWidgetMap& controls) {
    QWidget* page = pages.at("TabSheetAutomatika");
    Column top(page, controls, 8, 160);
    BuildRows(top, {{W::Check, "ChBoxAtcMeaAfterTC", "Měřit nástroj po výměně"},
                    {W::Check, "ChBoxAtcReturnFromTC", "Návrat na pozici před výměnou"},
                    {W::Combo, "CboxMaxToolPos", "Počet pozic zásobníku", 60}});
    // The first column is wider than the position columns. With sixty-four of those the grid needs
    // 110 + 64 * 30 = 2030 pixels, against the 575 it is given.
    std::vector<int> widths(ToolNumGridCols, 30);
    widths[0] = 110;
    QTableWidget* grid = MakeGrid(page, ToolNumGrid, {2, widths, 1, 1, true}, 8, top.Y() + 4, controls);
    // Sixty-four positions do not fit the page: the grid scrolls sideways.
    grid->resize(575, grid->height() + 20);

    // Read after the resize, so that the 20 pixels added for the scroll bar are counted.
    const int y = grid->y() + grid->height() + 8;
    Column corr(page, controls, 8, 190, y);
    BuildRows(corr, {{W::Title, "LabHeadLengthCorr", "Korekce délky"},
                     {W::Radio, "RBtnAtcStaticCorr", "Statické (tabulka korekcí)"},
                     {W::Radio, "RbtnAtcDynamicCorr", "Dynamické (měřené na sensoru)"},
                     {W::Edit, "EditMaxCorrErrMinus", "Max. zkrácení (mm)", 70},
                     {W::Edit, "EditMaxCorrErrPlus", "Max. prodloužení (mm)", 70},
                     {W::Edit, "EditDynCheckSafe", "Výška nad sensorem (mm)", 70},
                     {W::Check, "ChBoxAtcDynamicCheck", "Kontrola po použití"}});
    // Taken before Next starts the second column beside this one. The left column has seven
    // entries and the right one four, so the radio group below is placed by the left one's end.
    const int below = corr.Y();
    corr.Next(300, 200);
    corr.Skip(2);
    BuildRows(corr, {{W::Edit, "EditTnumRef", "Referenční nástroj", 60},
                     {W::Edit, "EditWear", "Přednastavené opotřebení (mm)", 60},
                     {W::Check, "ChBoxAtcRefTNumProbe", "Ref. nástroj / sonda neobrábí"},
                     {W::Check, "ChBoxAtcRetryATC", "Opakovat neúspěšnou výměnu"}});
    Column place(page, controls, 8, 190, below + 4);
    place.RadioGroup("RGrAtcDynToolPos", "Pozice nástroje", 2, 560);
}

}  // namespace tolvex
