/*
 * Holds the plasma panel's grid texts and the state of its height-control arrow, and reports them
 * to the display. The feed caption is built from the current unit at each call, so PlasmaFormShow
 * has to run again before the header row follows a change of unit.
 */
#include "mainwindow/plasma/PlasmaPanel.h"

#include "base/Operator.h"
#include "config/Glob.h"

namespace tolvex {

PlasmaGridTable PlasmaGrid;
int ThcAxisState = -2;

namespace {

void ShowAxis(int state) {
    // Kept so that the height regulation can skip reporting an arrow that is already shown.
    ThcAxisState = state;
    Op().Show(Display::PlasmaAxis, std::to_string(state));
}

}  // namespace

void ShowAxisUp() { ShowAxis(1); }
void ShowAxisDn() { ShowAxis(-1); }
void ShowAxisOk() { ShowAxis(0); }

std::string PlasmaGridHeader(int col) {
    switch (col) {
        case 0: return "Hladina";
        case 1: return "Výška zápalu (mm)";
        case 2: return "Čas propalu (s)";
        case 3: return std::string("Posuv") + (Glob.FeedUnitmmpm ? " (mm/min)" : " (mm/s)");
        case 4: return "THC";
        case 5: return "Výška řezu (mm)";
        case 6: return "Nastavení";
        default: return {};
    }
}

int PlasmaGridColWidth(int col) {
    static const int widths[PlasmaGridCols] = {55, 110, 90, 90, 40, 85, 110};
    return col >= 0 && col < PlasmaGridCols ? widths[col] : 0;
}

std::string TorchStateText(bool on) { return on ? "Zapnut" : "Vypnut"; }

void PlasmaFormShow() {
    for (int c = 0; c < PlasmaGridCols; ++c) PlasmaGrid[0][static_cast<size_t>(c)] = PlasmaGridHeader(c);
    for (int r = 1; r < PlasmaGridRows; ++r) PlasmaGrid[static_cast<size_t>(r)][0] = "T" + std::to_string(r);
    Op().Show(Display::PlasmaGrid, "");
}

void ResetPlasmaPanel() {
    // This empties the captions and layer labels too; PlasmaFormShow fills them again.
    PlasmaGrid = PlasmaGridTable{};
    ThcAxisState = -2;
}

}  // namespace tolvex
