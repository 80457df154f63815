#pragma once

#include "mainwindow/view/JobMinMax.h"

namespace tolvex {

// The extents display and the two reference-point commands of the main
// window (LabLocGlob and key C, LabChangeLoc and key L, LabChangeGlob and key G).

// The question of the reference-point dialog, which the global command opens.

void SBtnLocGlobClick();
void SBtnChangeLocClick();
void SBtnChangeGlobClick();

}  // namespace tolvex
