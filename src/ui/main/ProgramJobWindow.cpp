/*
 * Connects a running job to the program's main window. Program text goes to the G-code strip,
 * while notes, the tool label and the panels are reached through the operator's Show targets. The
 * queries read shared state, namely the milling set's file name and the job list record.
 */
#include "ui/main/ProgramJobWindow.h"

#include "base/Operator.h"
#include "cam/files/MillSetFile.h"
#include "dialogs/SmallDialogs.h"
#include "ui/main/cycle/MachiningCycle.h"
#include "ui/main/joblist/JobList.h"
#include "ui/main/panel/MainPanelView.h"
#include "ui/main/plasma/PlasmaGrid.h"
#include "ui/main/window/GcodeStrip.h"

namespace tolvex {

void ProgramJobWindow::StripClear() { GcodeViewClear(); }
void ProgramJobWindow::StripNewLine() { GcodeViewNewLine(); }
void ProgramJobWindow::StripWrite(const std::string& text) { GcodeViewWrite(text); }
void ProgramJobWindow::SetNotes(const std::string& text) { Op().Show(NotesTarget, text); }
void ProgramJobWindow::ShowTool(const std::string& text) { Op().Show(ToolLabelTarget, text); }

// The four view updates are sent first and the menu is switched on last.
void ProgramJobWindow::RestoreAfterRun() {
    Op().Show(PanelMillTarget, "");
    Op().Show(PanelSetVisibleTarget, "1");
    Op().Show(RefBodViewTarget, "");
    Op().Show(MinMaxViewTarget, "0");
    MenuOn();
}

std::string ProgramJobWindow::MillingSetName() { return SetFileName; }
// Without the tolvex:: prefix this call, like the one in PresetToLayer, would recurse into the
// member itself.
bool ProgramJobWindow::CheckPlasmaSetPar(int tool) { return tolvex::CheckPlasmaSetPar(tool); }
void ProgramJobWindow::PresetToLayer(int tool) { tolvex::PresetToLayer(tool); }

bool ProgramJobWindow::JobListRunning() { return RJobList.Active; }

bool ProgramJobWindow::JobListFirstToolChange() {
    // Jobs are numbered from 1; a number outside the list answers false instead of indexing past
    // it.
    const int k = RJobList.CurrentJob;
    return k >= 1 && k <= JobListSize && RJobList.Jobs[static_cast<size_t>(k)].FirstTc;
}

ProgramJobWindow& TheProgramJobWindow() {
    static ProgramJobWindow window;
    return window;
}

}  // namespace tolvex
