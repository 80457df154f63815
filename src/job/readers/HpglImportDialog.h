#pragma once
#include <string>

#include "config/records/HpglImportSettings.h"

namespace tolvex {

// The HPGL import options dialog (THPInputDialog): where the drawing's local
// 0,0 goes and the plotter steps per mm of X and Y.

// What the form shows: the radio choice and the two scale texts.
struct HpInputFields {
    bool bottomLeft = false;
    std::string xScale;
    std::string yScale;
};

// On show: logs the opening and fills the fields from the settings.
HpInputFields HpInputDialogShow(const THpglImportSettings& settings);
// OK: stores the choice and the scales. MrYes when the dialog closes; 0 when
// a scale is not a number above 0 (logged) and the dialog stays open.
int HpInputDialogOk(const HpInputFields& fields, THpglImportSettings& settings);
int HpInputDialogCancel();

// The main window's question before a load from the menu: true when the
// operator confirmed the options.
bool AskHpglImportOptions();

}  // namespace tolvex
