#include "ui/main/ProgramJobWindow.h"

#include "cam/files/MillSetFile.h"

namespace tolvex {

std::string ProgramJobWindow::MillingSetName() { return SetFileName; }

ProgramJobWindow& TheProgramJobWindow() {
    static ProgramJobWindow window;
    return window;
}

}  // namespace tolvex
