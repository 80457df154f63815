// The page "Digital I/O": each unit's input grid and output uses, and the
// sub-page "Nastavení".
#include "gui/settings/builder/ConfigPageBuilder.h"
#include "settings/system/SystemPages.h"
#include "gui/settings/system/SystemPagesForm.h"

namespace tolvex {
namespace {

// Indexed by unit - 1. Each name has to be a key of the pages map, since at() throws for a missing
// one.
const char* const kUnitSheets[3] = {"TabDIO1", "TabDIO2", "TabDIO3"};
// The grid's cells are typed into in place.
const TGridShape kDioGrid{DioGridRows, {22, 40, 65, 65, 65, 65, 40}, 1, 2, true};
// These serve both as captions and as the endings of control names: "X2" gives
// ChBoxIoOnIdleOpenDisabX2, EditIoDelayDisabX2 and EditIoDisabRefInNumX2. The first unit's axes
// carry no number.
const char* const kDisableAxes[12] = {"X", "Y", "Z", "A", "X2", "Y2", "Z2", "A2", "X3", "Y3", "Z3", "A3"};

}  // namespace

// Units count from 1 and their outputs from 0, in the control names as well as in the loops. The
// sheets must already exist in pages when this runs.
void BuildDioPages(const TSystemWidgets& pages, TSystemWidgets& controls) {
    for (int unit = 1; unit <= 3; ++unit) {
        QWidget* sheet = pages.at(kUnitSheets[unit - 1]);
        QTableWidget* grid = MakeGrid(sheet, DioGridName(unit), kDioGrid, 4, 4, controls);
        // All 17 rows and 7 columns in sight: no scroll bars to eat the frame.
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A frame is drawn inside the widget's own size, so its width is added on both sides; a
        // frame of 1 pixel makes the grid 2 wider and 2 higher, and the cells keep their full
        // room.
        grid->resize(grid->width() + 2 * grid->frameWidth(), grid->height() + 2 * grid->frameWidth());
        Column outputs(sheet, controls, 390, 24);
        outputs.Title("Výstupy - použití", ("LabHeadDioOutputs" + std::to_string(unit)).c_str());
        for (int o = 0; o < 8; ++o)
            outputs.Combo(DioOutputBox(unit, o).c_str(), std::to_string(o).c_str(), 160);
    }

    QWidget* cfg = pages.at("TabDIOCfg");
    Column c(cfg, controls, 8, 170);
    BuildRows(c, {{W::Check, "ChBoxIoClampOnIdleOpen", "Upínání v klidu zapnuto"},
                  {W::Edit, "EditIoLubInterval", "Interval mazání (s)", 60},
                  {W::Edit, "EditIoLubDuration", "Doba mazání (s)", 60},
                  {W::Check, "ChBoxIoLubOnIdleOn", "Mazat ve stavu Připraven"},
                  {W::Check, "ChBoxIoLubOnWaitOn", "Mazat ve stavu Čekání"},
                  {W::Check, "ChBoxIoLubOnRunOn", "Mazat ve stavu Běh"},
                  {W::Check, "ChBoxIoRotAxisLockOnIdleOpen", "Brzda osy A v klidu zapnuta"},
                  {W::Edit, "EditIoRotAxisUnlockDelay", "Odbrzdění osy A (ms)", 60},
                  {W::Edit, "EditIoRotAxisLockDelay", "Zabrzdění osy A (ms)", 60},
                  {W::Check, "ChBoxIoSPindleCCWOnIdleOpen", "Reverz vřetene v klidu zapnut"},
                  {W::Combo, "CBoxDioDisabAlter", "Výstup odpojení", 140}});

    // One line per axis: disabled in the idle state, delay, slave reference input.
    Column axes(cfg, controls, 340, 100);
    axes.Title("Odpojení motorů  Zpožd.  Ref.vstup", "LabHeadDioAxes");
    // The three controls of an axis share a line at offsets 0, 70 and 140, and NextLine moves on
    // only after the last of them. The title's words are spaced by hand to stand over these
    // offsets.
    for (const char* a : kDisableAxes) {
        const std::string axis = a;
        axes.CheckAt(("ChBoxIoOnIdleOpenDisab" + axis).c_str(), a, 0, 60);
        axes.EditAt(("EditIoDelayDisab" + axis).c_str(), 70, 60);
        axes.EditAt(("EditIoDisabRefInNum" + axis).c_str(), 140, 60);
        axes.NextLine();
    }
}

}  // namespace tolvex
