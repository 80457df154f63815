#pragma once
#include <string>

namespace tolvex {

// The start-up check of the control-panel buttons and switches: each used one
// must sit on a fitted unit that answers, and a button must not be held.

// Results of CheckButtonUnit.
enum CtrlCheckCode : int { CtrlOk = 0, CtrlNoUnit = 1, CtrlNotResponding = 2, CtrlActive = 3, CtrlNoPlcEvent = 4 };

// One input: check number (1 START, 2 STOP, 3 cover test, 4 key switch,
// 5 tool release, 6 run reference, 7..22 user PLC buttons 1..16), input
// number 0..15 and unit selector (0 Ip1, 1 Ip2, 2 Ip3, 3..5 DIO units 1..3).
// A selector outside 0..5 has no unit to ask: no unit.
int CheckButtonUnit(int check, int input, int selector);
// The address character of a button's unit selector; the not-used marker for
// a selector outside 0..5.
char UnitAddress(int selector);

// Checks every used input in order and handles the first failure (message,
// then the function switched off or the operator's choice); true when all pass.
bool CheckCtrlInputs();

// The operator's choices for a held button.
enum CtrlInputChoice : int { CtrlChoiceOff = 2, CtrlChoiceStuck = 5, CtrlChoicePolarity = 6 };
constexpr const char* CtrlInputCheckDialogName = "TCtrlInputCheckDialog";
// Asks TCtrlInputCheckDialog about a held input; its grid row is in the
// question's items (input number, empty, name, level bit, interrupt-enable
// bit), the input number in value and the unit selector in subtype. Without
// a form the function is switched off for this run: a held button left in
// use would start something at once, and the start-up asks until the check
// passes.
int AskCtrlInputCheck(int input, int selector, const std::string& name, int levelBit, int intrBit);

}  // namespace tolvex
