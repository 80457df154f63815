#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/MessageBox.h"
#include "base/Operator.h"

namespace tolvex {

// Modal results shared by the dialogs: the message box's MrOk, MrYes, MrNo,
// and cancel, which is the same 2 as a box closed by the window.
constexpr int MrCancel = MrClosed;

// The dialogs' questions, asked through the wrappers at the end of this file.
constexpr const char* SetDialogName = "TSetDialog";
constexpr const char* SetTextDialogName = "TSetTextDialog";
constexpr const char* ConfirmDialogName = "TConfirmDialog";
constexpr const char* PasswordDialogName = "TFormHeslo";

// Key codes the dialogs map (the form translates its toolkit's keys to these).
constexpr int KeyEnter = 13;
constexpr int KeyEscape = 27;

// ---- TSetDialog: the numeric keypad ------------------------------------

// The keypad's state while it is open. The first digit or point after
// opening replaces the whole value, so the operator can type a new number
// without clearing the old one first; the sign key does not count as that
// first key.
struct KeypadEntry {
    std::string text;
    uint8_t FirstKeyPending = 0;
};

// Form height: the keypad shows only on a touch panel.
int SetDialogHeight(uint8_t touchPanel);
// Opening: trims the value, arms the first-key rule, logs "Sys:SetDg Open (...)".
void SetDialogShow(KeypadEntry& e);
// A digit or "." key.
void SetDialogKey(KeypadEntry& e, char key);
// "+/-": toggles a leading minus (also on an empty text).
void SetDialogSignSwitch(KeypadEntry& e);
// OK and Cancel log the operator's choice and give the modal result.
int SetDialogOk(const KeypadEntry& e);
int SetDialogCancel();
// Closing: an accepted value is trimmed once more; logs "Sys:SetDg Close".
std::string SetDialogClose(const std::string& text, int result);
// Keys of the form seen first: Enter is OK, Escape Cancel, others 0 (typing).
int SetDialogKeyResult(int key);

// ---- TSetTextDialog: the letter keyboard -------------------------------

// The option lists of modes 1 and 2, in this order in TextEntry::options.
enum TextOption : int { OptPol = 0, OptIntr, OptCrit, OptAlm1, OptAlm2, OptTest, TextOptionCount };
extern const std::array<const char*, TextOptionCount> TextOptionNames;  // CboxPol .. CboxTest
const std::vector<std::string>& PolarityItems();  // CboxPol
const std::vector<std::string>& YesNoItems();     // the other five

// What the caller sets before showing and reads after OK: SetTextMode 0 plain
// text, 1 an input with polarity, interrupt, critical interrupt and test, 2 an
// input with polarity, alarm 1, alarm 2 and test. Options are list indexes.
struct TextEntry {
    uint8_t SetTextMode = 0;
    std::string text;
    std::array<int, TextOptionCount> options{};
};

struct TextModeLayout {
    int editWidth;
    int panelWidth;
    std::array<bool, TextOptionCount> visible;
    std::string displayPicture;
    int formHeight;
    bool keyboardVisible;
    bool backspaceVisible;
};
TextModeLayout SetTextLayout(uint8_t mode, uint8_t touchPanel);

// The letter keyboard's state; ShiftOn outlives a showing. The caret counts
// characters, not bytes.
struct TextKeyboard {
    std::string text;
    int caret = 0;
    uint8_t ShiftOn = 0;
};
// Opening: leading blanks go, the caret stands at the end.
void SetTextShow(TextKeyboard& k);
// A character key: the character (upper case with shift, letters only) is
// appended at the end, the caret goes one place right of where it stood.
void SetTextKey(TextKeyboard& k, char key);
void SetTextBackspace(TextKeyboard& k);
void SetTextToggleShift(TextKeyboard& k);
// The character a key's label shows under the current shift.
char SetTextKeyLabel(const TextKeyboard& k, char key);

// Key pictures. `space` and `backspace` name the wide keys.
std::string KeyDownPicture(bool space);
std::string KeyUpPicture(bool space, bool backspace);
std::string ShiftPicture(uint8_t shiftOn);

int SetTextOk(const std::string& text);
int SetTextCancel();

// ---- TConfirmDialog and TFormHeslo -------------------------------------

void ConfirmShow();
int ConfirmYes();
int ConfirmNo();
void ConfirmClose();
// Blink of the warning frame: each tick swaps red and maroon.
bool ConfirmNextBorderRed(bool red);
// Password box: Enter in the edit 6, the OK button 1.
constexpr int HesloEnterResult = 6;
constexpr int HesloOkResult = 1;

// ---- Asking through the operator seam ----------------------------------

// A number: the answer's text is the value typed, on OK (1).
Answer AskNumber(const std::string& caption, const std::string& value);
// A text (and, in modes 1 and 2, the options): on OK, `entry` takes the answer.
int AskText(const std::string& caption, TextEntry& entry);
// Yes/no under the warning frame: true only for yes (6).
bool AskConfirm(const std::string& question);
// The password as typed; the box checks nothing itself.
Answer AskPassword();

}  // namespace tolvex
