#pragma once

namespace tolvex {

// The start-up that follows the main window's first showing. For now it
// reads the configuration named by the run parameters, connects the link,
// loads the PLC file and ends the start-up state (UiMode idle), so that the program is usable
// against the units; the whole sequence grows here, step by numbered step.
// Without a configuration file only the start-up state ends.
void RunStartupSequence();

}  // namespace tolvex
