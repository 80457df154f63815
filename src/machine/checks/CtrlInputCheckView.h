#pragma once
#include <array>
#include <string>

#include "machine/checks/CtrlInputCheck.h"

namespace tolvex {

// What the held-button window (TCtrlInputCheckDialog) decides: its grid's
// headers, the live state of the input it watches, and the log lines of its
// showing, buttons and closing. The form only puts them in place.

constexpr int CtrlInputCheckIntervalMs = 100;

// The five column headers, those of the configuration dialog's input grids.
const std::array<std::string, 5>& CtrlInputGridHeaders();

void CtrlInputCheckOpened();
void CtrlInputCheckClosed();

// The watched input as read now: its level bit (0 or 1) and whether that is
// the unit's active level (the button is still held).
struct CtrlInputLive {
    int bit = 0;
    bool active = false;
};
CtrlInputLive ReadCtrlInputLive(int selector, int input);

// A button of the window: logs the operator's choice and gives the window's
// modal result (CtrlChoicePolarity, CtrlChoiceOff, CtrlChoiceStuck).
int CtrlInputCheckChoose(CtrlInputChoice choice);

}  // namespace tolvex
