#pragma once

namespace tolvex {

// The panel's record, its layouts, the saved machine buttons and the LEDs as
// at start-up, with the state of every room of the main window that keeps
// one (the test main resets them before every test).
void ResetMainPanelState();

}  // namespace tolvex
