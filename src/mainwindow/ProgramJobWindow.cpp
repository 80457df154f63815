/*
 * Connects a running job to the main window by passing each JobWindow call on to the strip,
 * display, job list, plasma or YLP code that does the work. The class holds no data of its own, so
 * answers come from shared state at the moment of the call.
 */
#include "mainwindow/ProgramJobWindow.h"

#include "base/Operator.h"
#include "config/Glob.h"
#include "mainwindow/view/JobMinMax.h"
#include "cam/MillSetFile.h"
#include "dialogs/SmallDialogs.h"
#include "mainwindow/cycle/MachiningCycle.h"
#include "mainwindow/joblist/JobList.h"
#include "mainwindow/panel/MainPanelView.h"
#include "mainwindow/plasma/PlasmaGrid.h"
#include "mainwindow/window/GcodeStrip.h"
#include "mainwindow/ylp/YlpScreen.h"
#include "mainwindow/ylp/YlpTables.h"

namespace tolvex {

void ProgramJobWindow::StripClear() { GcodeViewClear(); }
void ProgramJobWindow::StripNewLine() { GcodeViewNewLine(); }
void ProgramJobWindow::StripWrite(const std::string& text) { GcodeViewWrite(text); }
void ProgramJobWindow::SetNotes(const std::string& text) { Op().Show(Display::Notes, text); }
void ProgramJobWindow::ShowTool(const std::string& text) { Op().Show(Display::ToolLabel, text); }

void ProgramJobWindow::RestoreAfterRun() {
    Op().Show(Display::PanelMill, "");
    Op().Show(Display::PanelSetVisible, "1");
    Op().Show(Display::RefPointView, "");
    ShowExtentsView();
    MenuOn();
}

std::string ProgramJobWindow::MillingSetName() { return SetFileName; }

void ProgramJobWindow::SetYlpCell(int column, int row, const std::string& text) { YlpSetLayerCell(column, row, text); }
void ProgramJobWindow::SetYlpToolColour(int32_t colour) { YlpSetToolColour(colour); }

// A layer runs from the screen when the drawing uses it and its run flag is
// set, as the tool table's last column shows it.
YlpLayerRow ProgramJobWindow::YlpLayer(int layer) {
    // Layers count from 1; outside the range the caller gets a default row instead of a read past
    // the tables.
    if (layer < 1 || layer > ToolLayerCount) return {};
    // The used-layer marks are refreshed for layer 1 only, so a pass over the rows must start
    // there or it shows old marks.
    if (layer == 1) MarkUsedLayers();
    const auto n = static_cast<size_t>(layer);
    const LastPass last = FindLastPass(layer);
    const RToolPass& first = Glob.RTool[n].Passes[1];
    // The row mixes two passes: Hloubka and the number come from the last pass, Posuv, Zapich and
    // Otacky from pass 1.
    return {Ylp.UsedLayers[n] && Glob.Layer[n].Run != 0, last.pass.Hloubka, first.Posuv, first.Zapich, last.number,
            first.Otacky};
}
// The tolvex:: prefix reaches the free function; without it the method would call itself
// endlessly.
bool ProgramJobWindow::CheckPlasmaSetPar(int tool) { return tolvex::CheckPlasmaSetPar(tool); }
void ProgramJobWindow::PresetToLayer(int tool) { tolvex::PresetToLayer(tool); }

bool ProgramJobWindow::JobListRunning() { return RJobList.Active; }

bool ProgramJobWindow::JobListFirstToolChange() {
    const int k = RJobList.CurrentJob;
    // The range test comes first, so a CurrentJob of 0 gives false without touching the list.
    return k >= 1 && k <= JobListSize && RJobList.Jobs[static_cast<size_t>(k)].FirstTc;
}

ProgramJobWindow& TheProgramJobWindow() {
    static ProgramJobWindow window;
    return window;
}

}  // namespace tolvex
