#pragma once
#include <string>

#include "base/MsgBoxSeam.h"
#include "dialogs/MsgStack.h"

namespace tolvex {

// The message kinds and button bits are the seam's (base/MsgBoxSeam.h).
// Modal results of the box.
enum MsgAnswer : int { MrOk = 1, MrClosed = 2, MrYes = 6, MrNo = 7 };

// The box's question and the display that tells it the shown message changed,
// and the extra warning line.
constexpr const char* MsgDialogName = "TTolvMsgDialog";
// Display::MessageBoxClose tells the shown box to close as if its window
// was closed.
// The box's answer when no form shows it: No when offered, else OK, else Yes.
int MsgSafeResult(int buttons);
// The answer of the default button Return takes (base/MsgBoxSeam.h).
int MsgDefaultResult(int buttons);

// The box's answer when it last closed: 1 OK, 6 yes, 7 no, 2 closed by the window.
extern int MsgResult;
// A hardware picture to show with the next message; cleared when the box closes.
extern std::string HwPicture;
// The waiting messages (MsgHist, MsgTop, MsgClicked).
extern TMsgStack MsgHist;

// What the box shows now; the dialog reads it when it is asked and when the
// core tells it ("TTolvMsgDialog" through Show) that the shown message changed.
struct TMsgView {
    bool open = false;      // the box is showing and waiting
    std::string text;       // prepared for the label
    std::string caption;
    std::string iconFile;   // the dialog logs it (5118) when it does not load
    std::string hwPicture;  // empty when none is to be shown
    int count = 0;          // LabMsgCnt
    int buttons = 0;
    int defaultResult = 1;  // what Return answers (MsgDefaultResult)
    bool warnShown = false;
    std::string warnText;
};
extern TMsgView MsgView;

// The box behind ShowMsg (base/MsgBoxSeam.h): shows a message modally when
// the box is closed (the answer then goes to MsgResult), else on top of the
// shown one, returning at once. Always 0.
int ShowMsgBox(const std::string& text, int kind, int buttons, int subtype);
// The extra warning line; call it before ShowMsg, it stays until the box closes.
void ShowWarn(const std::string& text);

// The operator acknowledged the shown message (a button, or Enter as OK).
// Returns true when the box closes now; false when the message below was
// brought back and the box stays open.
bool MsgAcknowledge();

// Caption and icon file name of a kind (and the information subtype).
std::string MsgCaption(int kind);
std::string MsgIconName(int kind, int subtype);

// Closes the box when it is open (an event run while it waits may end the
// wait); the waiting ShowMsg then returns with MrClosed.
void CloseMsgBox();

}  // namespace tolvex
