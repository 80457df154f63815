/*
 * Puts messages to the operator; ShowMsg overwrites MsgResult each time, so callers must read the
 * answer before the next message.
 */
#include "app/MessageBox.h"

#include "app/Operator.h"

namespace tolvex {

int MsgResult = 0;
std::string HwPicture;

int ShowMsg(const std::string& text, int kind, int buttons, int subtype) {
    Question q{"TTolvMsgDialog", text, kind, buttons, subtype};
    if (!HwPicture.empty()) q.items.push_back(HwPicture);
    MsgResult = Op().Ask(q).result;
    return 0;
}

void ShowWarn(const std::string& text) { Op().Show("LabMsgWarn", text); }

}  // namespace tolvex
