#pragma once
#include "settings/ConfigControls.h"

namespace tolvex {

// The rules that tie controls of one configuration page to a choice on the
// same page. They change what the dialog shows (Enabled, and the fixed
// sensor's two exclusive boxes), nothing in the records.

// "Automatika": the dynamic check and the measuring after a change only with
// dynamic corrections; the check's limits only with the check ticked and available.
void UpdateAtcCorrControls(TConfigControls& controls);
// Dynamic corrections are measured on the fixed sensor: the choice is open
// only with "Pevný sensor" or "Oba sensory", and without either the static
// corrections are chosen (then UpdateAtcCorrControls follows). Run at every
// page choice and at a click on a sensor choice.
void AtcCorrBySensors(TConfigControls& controls);

// "Sensory": the fixed sensor's button and its automatic measuring exclude
// each other. A click on the button box; a click on the automatic box.
void ChBoxPevnyTlacClick(TConfigControls& controls);
void ChBoxPevnyAutoMeaClick(TConfigControls& controls);
// The opening's share of the rule: the automatic box available only
// without the button, nothing unticked.
void PevnyAutoMeaEnabling(TConfigControls& controls);

// "Zobrazení": the 3D view's settings only with the 3D view.
void SetGLCfgTab(TConfigControls& controls);
// The 3D view's box clicked: the restart notice, then SetGLCfgTab.
void ChBoxUseGLClick(TConfigControls& controls);

// "Nezáv.osa Z", "Rychlosti a logika": calibrating after homing only with
// the calibration before the height control starts.
void IndepZCalAfterRefRule(TConfigControls& controls);

// "Osa A": the knife's largest angle only for a tangential knife (type 4).
void CboxAxisATypeChange(TConfigControls& controls);

// "Vstupy": the WCS height only when the return is not "MCS Z0".
void CboxIntrRetractToMcsChange(TConfigControls& controls);

}  // namespace tolvex
