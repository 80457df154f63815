#pragma once

namespace tolvex {

// Applying a plasma row to a layer sets the torch's pierce time and the
// height control's settings for the cut, but these are configuration
// values too: the configuration keeps the operator's own values, not the
// last row applied. The first application keeps them; the shut-down puts
// them back before it saves the configuration.
void KeepPlasmaConfig();
void RestorePlasmaConfig();
void ResetPlasmaConfigKeep();

}  // namespace tolvex
