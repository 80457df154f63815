#include "ui/main/ProgramJobWindow.h"

#include "cam/files/MillSetFile.h"
#include "ui/main/plasma/PlasmaGrid.h"

namespace tolvex {

std::string ProgramJobWindow::MillingSetName() { return SetFileName; }
bool ProgramJobWindow::CheckPlasmaSetPar(int tool) { return tolvex::CheckPlasmaSetPar(tool); }
void ProgramJobWindow::PresetToLayer(int tool) { tolvex::PresetToLayer(tool); }

ProgramJobWindow& TheProgramJobWindow() {
    static ProgramJobWindow window;
    return window;
}

}  // namespace tolvex
