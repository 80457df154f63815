/*
 * Holds the logic behind the number, text and confirm dialogs apart from any form: the functions
 * work on small state structs, return modal results and log what the operator did. A keypad or
 * keyboard is first opened with its Show function, which tidies the text and sets the starting
 * state that the key functions then change. The Ask functions at the end are the callers' way in:
 * they pack a question, send it through Op() and turn the answer back into values.
 */
#include "dialogs/EntryDialogs.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/Log.h"
#include "base/TextHelpers.h"

namespace tolvex {
namespace {

// The edit counts characters while the text is UTF-8 (Czech names): these
// convert between the two so the caret never lands inside a character.
int CharCount(const std::string& s) {
    // UTF-8 continuation bytes have the form 10xxxxxx; counting the other bytes counts characters,
    // so "ě", two bytes long, adds one.
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Steps over a lead byte and then its continuation bytes for each character. A count past the end
// gives the text's size, and zero or less gives 0.
size_t ByteOffset(const std::string& s, int chars) {
    size_t i = 0;
    for (int n = 0; i < s.size() && n < chars; ++n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

}  // namespace

// ---- TSetDialog --------------------------------------------------------

int SetDialogHeight(uint8_t touchPanel) { return touchPanel ? 443 : 140; }

void SetDialogShow(KeypadEntry& e) {
    e.FirstKeyPending = 1;
    e.text = Trim(e.text);
    Log.AddSysLog("Sys:SetDg Open (" + e.text + ")");
}

void SetDialogKey(KeypadEntry& e, char key) {
    // After opening with "12.5", the key 7 gives "7" and a following 3 gives "73".
    if (e.FirstKeyPending) {
        e.text.clear();
        e.FirstKeyPending = 0;
    }
    e.text += key;
}

// FirstKeyPending stays as it is, so a digit typed straight after the sign on a fresh value
// replaces the whole text, minus included.
void SetDialogSignSwitch(KeypadEntry& e) {
    if (!e.text.empty() && e.text[0] == '-')
        e.text.erase(0, 1);
    else
        e.text.insert(0, 1, '-');
}

int SetDialogOk(const KeypadEntry& e) {
    Log.AddSysLog("Usr:Ok (" + e.text + ")");
    return MrOk;
}

int SetDialogCancel() {
    Log.AddSysLog("Usr:Cancel");
    return MrCancel;
}

// A result other than MrOk hands the text back untouched, blanks included.
std::string SetDialogClose(const std::string& text, int result) {
    Log.AddSysLog("Sys:SetDg Close");
    return result == MrOk ? Trim(text) : text;
}

int SetDialogKeyResult(int key) {
    if (key == KeyEnter) return MrOk;
    if (key == KeyEscape) return MrCancel;
    return 0;
}

// ---- TSetTextDialog ----------------------------------------------------

const std::array<const char*, TextOptionCount> TextOptionNames = {"CboxPol",  "CboxIntr", "CboxCrit",
                                                                  "CboxAlm1", "CboxAlm2", "CboxTest"};

const std::vector<std::string>& PolarityItems() {
    static const std::vector<std::string> items{"NO (Spínací)", "NC (Rozpínací)"};
    return items;
}

const std::vector<std::string>& YesNoItems() {
    static const std::vector<std::string> items{"NE", "ANO"};
    return items;
}

TextModeLayout SetTextLayout(uint8_t mode, uint8_t touchPanel) {
    // The braces set every visible flag to false, so each mode only has to switch on the options
    // it shows.
    TextModeLayout l{};
    if (mode == 1 || mode == 2) {
        l.editWidth = 216;
        l.panelWidth = 232;
        l.displayPicture = "Display230x55.bmp";
        l.visible[OptPol] = l.visible[OptTest] = true;
        if (mode == 1) l.visible[OptIntr] = l.visible[OptCrit] = true;
        if (mode == 2) l.visible[OptAlm1] = l.visible[OptAlm2] = true;
        l.formHeight = touchPanel ? 442 : 140;
    } else {
        // Plain text, and any mode other than 1 or 2, gets the wide edit at full height with no
        // option lists.
        l.editWidth = 695;
        l.panelWidth = 713;
        l.displayPicture = "Display710x55.bmp";
        l.formHeight = 442;
    }
    // Derived from the height: modes 1 and 2 without a touch panel are 140 high and hide the
    // keyboard, while plain text is 442 high and shows it on either kind of panel.
    l.keyboardVisible = l.formHeight > 140;
    l.backspaceVisible = touchPanel != 0;
    return l;
}

void SetTextShow(TextKeyboard& k) {
    // Only leading spaces go; a text of nothing but spaces becomes empty, because
    // find_first_not_of then finds no position.
    size_t b = k.text.find_first_not_of(' ');
    k.text = b == std::string::npos ? std::string() : k.text.substr(b);
    k.caret = CharCount(k.text);
}

void SetTextKey(TextKeyboard& k, char key) {
    int noted = k.caret;
    k.text += SetTextKeyLabel(k, key);
    k.caret = std::min(noted + 1, CharCount(k.text));
}

void SetTextBackspace(TextKeyboard& k) {
    if (k.caret <= 0) return;
    // The byte range of the one character before the caret. In "Dvě" with the caret at 3 it runs
    // from 2 to 4, so both bytes of "ě" go and no broken character is left.
    size_t from = ByteOffset(k.text, k.caret - 1);
    size_t to = ByteOffset(k.text, k.caret);
    k.text.erase(from, to - from);
    --k.caret;
}

void SetTextToggleShift(TextKeyboard& k) { k.ShiftOn = k.ShiftOn ? 0 : 1; }

char SetTextKeyLabel(const TextKeyboard& k, char key) {
    // isalpha, toupper and tolower are undefined for negative values other than EOF, which a plain
    // char can hold for non-ASCII bytes.
    unsigned char c = static_cast<unsigned char>(key);
    if (!std::isalpha(c)) return key;
    return static_cast<char>(k.ShiftOn ? std::toupper(c) : std::tolower(c));
}

std::string KeyDownPicture(bool space) { return space ? "Btn_down270x63.bmp" : "Btn_down63x63.bmp"; }

std::string KeyUpPicture(bool space, bool backspace) {
    if (space) return "Btn270x63.bmp";
    if (backspace) return "BacksBtn88x33.bmp";
    return "Btn63x63.bmp";
}

std::string ShiftPicture(uint8_t shiftOn) { return shiftOn ? "Btn_down133x63.bmp" : "Btn133x63.bmp"; }

int SetTextOk(const std::string& text) {
    Log.AddSysLog("Usr:Ok (" + text + ")");
    return MrOk;
}

int SetTextCancel() {
    Log.AddSysLog("Usr:Cancel");
    return MrCancel;
}

// ---- TConfirmDialog ----------------------------------------------------

void ConfirmShow() { Log.AddSysLog("Sys:ConfirmDg Open"); }

int ConfirmYes() {
    Log.AddSysLog("Usr:Yes");
    return MrYes;
}

// No gives MrCancel, not MrNo; AskConfirm tests only for MrYes, so both count as a refusal.
int ConfirmNo() {
    Log.AddSysLog("Usr:No");
    return MrCancel;
}

void ConfirmClose() { Log.AddSysLog("Sys:ConfirmDg Close"); }

bool ConfirmNextBorderRed(bool red) { return !red; }

// ---- Asking through the seam -------------------------------------------

Answer AskNumber(const std::string& caption, const std::string& value) {
    Question q{SetDialogName, caption};
    q.value = value;
    q.safeResult = MrCancel;
    return Op().Ask(q);
}

int AskText(const std::string& caption, TextEntry& entry) {
    Question q{SetTextDialogName, caption};
    q.safeResult = MrCancel;
    q.subtype = entry.SetTextMode;
    q.value = entry.text;
    // The options travel as decimal texts in TextOption order, and the answer is read back by the
    // same positions.
    for (int v : entry.options) q.items.push_back(std::to_string(v));
    Answer a = Op().Ask(q);
    // Any other result leaves the caller's text and options as they were.
    if (a.result != MrOk) return a.result;
    entry.text = a.text;
    // Options come back only from a form that shows them; otherwise they stay.
    for (size_t i = 0; i < a.items.size() && i < entry.options.size(); ++i) {
        const std::string& t = a.items[i];
        int v = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        // An option changes only if the whole item is a number: "2" is taken, while "" or "2x"
        // keeps the old value.
        if (ec == std::errc() && end == t.data() + t.size()) entry.options[i] = v;
    }
    return a.result;
}

bool AskConfirm(const std::string& question) {
    Question q{ConfirmDialogName, question};
    // The safe answer is no, so only an explicit yes lets the caller go ahead.
    q.safeResult = MrNo;
    return Op().Ask(q).result == MrYes;
}

Answer AskPassword() {
    Question q{PasswordDialogName};
    q.safeResult = MrCancel;
    return Op().Ask(q);
}

}  // namespace tolvex
