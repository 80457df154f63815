#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// The message box's call, for every area: the ground floor (the log, the
// number and text-file readers) and the configuration report through it
// without knowing the box. The wiring installs the box (dialogs/MessageBox.h)
// first of all (app/CoreLinks.h). Without a box a message is dropped.

// Message kinds and button bits of the program's message box.
enum MsgKind : int { MkWarning = 0, MkError = 1, MkInfo = 2, MkQuestion = 3, MkConfirm = 4 };
// Return takes the box's default button: OK where it is shown, else No (the
// answer that changes nothing), unless the caller makes Yes the default
// with MbDefaultYes (a question whose yes is the way on, such as starting
// with the last good copy of a damaged file).
enum MsgButtons : int { MbYes = 1, MbNo = 2, MbOk = 4, MbDefaultYes = 8 };

// Shows a message through the installed box (see dialogs/MessageBox.h for
// what the box does with it). Always 0. `subtype` matters for kind 2 only
// (0 information, 1 tool to insert, 2 tool to remove).
int ShowMsg(const std::string& text, int kind, int buttons, int subtype = 0);

using MsgBoxCall = int (*)(const std::string& text, int kind, int buttons, int subtype);
// nullptr takes the box away (messages are dropped).
void InstallMsgBox(MsgBoxCall call);
// How many messages were shown since the program started (never set back):
// an operation tells from it whether it told the operator anything.
uint32_t MsgBoxesShown();

}  // namespace tolvex
