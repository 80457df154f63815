#pragma once

namespace tolvex {

class TYarvilConfigDialog;

// The analog page's set-up buttons LabCfgAIO1In0 .. LabCfgAIO3In7 of the
// configuration dialog, found by name wherever the page puts them: a click
// opens the set-up of that input and then fills the dialog again from the
// records. Buttons bound before are left as they are.
void BindAnaInSetupButtons(TYarvilConfigDialog* dialog);

// One button's click: the set-up of analog input `input` of unit `unit`.
void SbtnCfgAIO1In0Click(TYarvilConfigDialog* dialog, int unit, int input);

}  // namespace tolvex
