#pragma once
#include <string>

namespace tolvex {

// Message kinds and button bits of the program's message box.
enum MsgKind : int { MkWarning = 0, MkError = 1, MkInfo = 2, MkQuestion = 3, MkConfirm = 4 };
enum MsgButtons : int { MbYes = 1, MbNo = 2, MbOk = 4 };

// The box's answer when it last closed: 1 OK, 6 yes, 7 no, 2 closed by the window.
extern int MsgResult;
// A hardware picture to show with the next message; cleared when the box closes.
extern std::string HwPicture;

// Shows a message through the operator seam (the form "TTolvMsgDialog");
// always returns 0, the answer is in MsgResult. `subtype` matters for kind 2
// only (0 information, 1 tool to insert, 2 tool to remove).
int ShowMsg(const std::string& text, int kind, int buttons, int subtype = 0);
// The extra warning line of the next message.
void ShowWarn(const std::string& text);

}  // namespace tolvex
