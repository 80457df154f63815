/*
 * Shows message boxes through Op(), with the messages stacked in MsgHist and the displayed state
 * in MsgView. ShowMsgBox pushes each message; the call that opens the box waits for the answer,
 * stores it in MsgResult and cleans up, while a call made when the box is already open only
 * changes the shown text. MsgAcknowledge takes off the answered message and brings up the one
 * beneath.
 */
#include "dialogs/MessageBox.h"

#include "base/Log.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "platform/FileOps.h"

namespace tolvex {

int MsgResult = 0;
std::string HwPicture;
TMsgStack MsgHist;
TMsgView MsgView;

namespace {

// What every close of the box does, whichever way it closed.
void MsgClosed() {
    MsgView.open = false;
    MsgView.warnShown = false;
    MsgView.warnText.clear();
    HwPicture.clear();
    // A click has already popped its message in MsgAcknowledge; popping again here would lose the
    // one beneath.
    if (!MsgHist.clicked && MsgHist.Top() > 0) MsgHist.Pop();
}

}  // namespace

std::string MsgCaption(int kind) {
    switch (kind) {
        case MkWarning: return "Varování";
        case MkError: return "Chyba";
        case MkQuestion: return "Dotaz";
        default: return "Info";
    }
}

std::string MsgIconName(int kind, int subtype) {
    switch (kind) {
        case MkWarning: return "IcoMsgWarn.bmp";
        case MkInfo:
            if (subtype == 1) return "IcoMsgToolIn.bmp";
            if (subtype == 2) return "IcoMsgToolOut.bmp";
            return "IcoMsgInfo.bmp";
        case MkQuestion: return "IcoMsgQuest.bmp";
        case MkConfirm: return "IcoMsgOk.bmp";
        default: return "IcoMsgErr.bmp";
    }
}

int ShowMsgBox(const std::string& text, int kind, int buttons, int subtype) {
    MsgHist.clicked = false;
    // Copied into the view now, because closing the box clears HwPicture; a name with no file
    // behind it shows no picture.
    MsgView.hwPicture = FileExists(HwPicture) ? HwPicture : std::string();
    MsgView.text = PrepareMsgText(text);

    RMsgHist dropped;
    if (!MsgHist.Push({text, static_cast<uint16_t>(buttons), static_cast<uint8_t>(kind)}, &dropped))
        Log.AddSysLog("Sys:MsgBox full, oldest message dropped (" + dropped.text + ")");

    MsgView.caption = MsgCaption(kind);
    MsgView.count = MsgHist.Top();
    MsgView.iconFile = Glob.ProgDir + "Img/Common/" + MsgIconName(kind, subtype);
    MsgView.buttons = buttons & (MbYes | MbNo | MbOk);
    MsgView.defaultResult = MsgDefaultResult(buttons);

    if (MsgView.open) {
        // The box already waits for an answer: the new message goes on top and
        // the caller goes on without one.
        Op().Show(Display::MessageBoxText, MsgView.text);
        return 0;
    }
    // Set before asking, so that a message raised while the box waits takes the branch above
    // instead of opening a second box.
    MsgView.open = true;
    Question q{MsgDialogName, text, kind, buttons, subtype};
    q.safeResult = MsgSafeResult(buttons);
    if (!MsgView.hwPicture.empty()) q.items.push_back(MsgView.hwPicture);
    MsgResult = Op().Ask(q).result;
    MsgClosed();
    // The return value is 0 on both paths; the operator's choice is in MsgResult.
    return 0;
}

void ShowWarn(const std::string& text) {
    MsgView.warnShown = true;
    MsgView.warnText = text;
    Op().Show(Display::MessageBoxWarning, text);
}

// No comes before OK and OK before Yes, so a box with Yes and No is answered No; with no known
// button the result is MrOk.
int MsgSafeResult(int buttons) {
    if (buttons & MbNo) return MrNo;
    if (buttons & MbOk) return MrOk;
    return buttons & MbYes ? MrYes : MrOk;
}

// Unlike the safe result, OK wins over No here, and Yes comes first only if MbDefaultYes is set
// and the box has a Yes button.
int MsgDefaultResult(int buttons) {
    if ((buttons & MbDefaultYes) && (buttons & MbYes)) return MrYes;
    if (buttons & MbOk) return MrOk;
    if (buttons & MbNo) return MrNo;
    return buttons & MbYes ? MrYes : MrOk;
}

bool MsgAcknowledge() {
    // Set before anything else, so that MsgClosed knows this message is already off the stack.
    MsgHist.clicked = true;
    MsgHist.Pop();
    // True means the stack is empty; false means an older message has been shown again with its
    // own kind and buttons, but with subtype 0, since the stack keeps no subtype.
    if (MsgHist.Top() <= 0) return true;
    RMsgHist next = MsgHist.Pop();
    ShowMsg(next.text, next.kind, next.buttons, 0);
    return false;
}

void CloseMsgBox() {
    if (MsgView.open) Op().Show(Display::MessageBoxClose, "");
}

}  // namespace tolvex
