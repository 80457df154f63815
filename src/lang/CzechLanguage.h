#pragma once

namespace tolvex {

// Puts the built-in Czech texts into every text table but the named texts
// (which their dialogs own): messages, machine-state names, DIO, analog-input
// and user-panel function names, tool and coolant types. Logs
// "Sys:Init Czech language" first. The start-up runs it once, just before the
// language file may replace some of them.
void InitCzechLanguage();

// The same copies without the log line.
void ResetTextTables();

}  // namespace tolvex
