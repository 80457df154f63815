#pragma once

namespace tolvex {

// The defaults of the configuration record, set at start-up in this order:
// InitStartValues (program entry), InitGlobalCfg, InitParam; then the
// configuration file overrides what it holds. The two initialisers set
// disjoint fields; each keyed default stands in the key table's row.

// What the program entry sets before any window exists: the style name.
void InitStartValues();

// The layers, the SETUP values, a group of machine keys (time-outs, panels,
// input LEDs ...) and the run-time output states. Logs "Sys:Init GlobalCfg".
void InitGlobalCfg();

// Every other keyed default, the unit identities and the fields no key covers.
void InitParam();

}  // namespace tolvex
