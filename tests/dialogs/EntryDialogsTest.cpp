/*
 * Drives the logic of the number keypad, the text keyboard and the confirmation box without any
 * window. The first tests call the show, key and close functions directly on an entry state and
 * compare the text, the caret, the modal result and the log lines. The later ones go through
 * AskNumber, AskConfirm and AskText, where an Operator installed by OperatorScope plays the user.
 * The system log is global, so the fixture resets it before each test.
 */
#include "dialogs/EntryDialogs.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

// The system log's lines without their time stamps, oldest first.
std::vector<std::string> SysLines() {
    std::vector<std::string> out;
    LogRing& r = Log.SysRing();
    for (int i = 0; i < r.Size(); ++i) {
        // Reading starts at writeIndex, the slot to be written next, and wraps round, which puts
        // the oldest line first. Slots not used yet are empty and are skipped.
        const std::string& l = r.lines[(r.writeIndex + i) % r.Size()];
        // Relies on "] " standing between the time stamp and the message.
        if (!l.empty()) out.push_back(l.substr(l.find("] ") + 2));
    }
    return out;
}

class EntryDialogs : public testing::Test {
protected:
    void SetUp() override {
        // Tests that compare the whole of SysLines need a ring free of lines from earlier tests,
        // hence the pass through size 0.
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(100);
    }
};

// Keys: digits and "." as typed, "-" stands for the "+/-" key.
struct KeypadCase {
    const char* name;
    const char* opened;
    const char* keys;
    const char* expected;
};
// The sign key does not count as typing. With "-7" on 12.5 the sign first gives -12.5, then the 7
// still replaces the whole text, minus included. With "45-" on 0 the 4 replaces the 0, the 5 is
// appended and the sign goes in front.
const KeypadCase kKeypadCases[] = {
    {"first digit replaces", "12.5", "3", "3"},
    {"sign then digit still replaces", "12.5", "-7", "7"},
    {"sign only", "12.5", "-", "-12.5"},
    {"sign on empty", "", "-", "-"},
    {"sign twice", "12.5", "--", "12.5"},
    {"sign removes minus", "-4", "-", "4"},
    {"digits after the first append", "12.5", "3.25", "3.25"},
    {"sign after typing keeps the digits", "0", "45-", "-45"},
    {"opening trims", " 4 ", "", "4"},
};

TEST_F(EntryDialogs, KeypadEditing) {
    for (const auto& c : kKeypadCases) {
        KeypadEntry e{c.opened};
        // Has to run before the keys, because opening also trims the text, as the last case shows
        // with no key typed.
        SetDialogShow(e);
        for (const char* k = c.keys; *k; ++k) {
            if (*k == '-')
                SetDialogSignSwitch(e);
            else
                SetDialogKey(e, *k);
        }
        EXPECT_EQ(e.text, c.expected) << c.name;
    }
}

TEST_F(EntryDialogs, KeypadLogsAndResults) {
    KeypadEntry e{"12.5"};
    SetDialogShow(e);
    SetDialogKey(e, '3');
    EXPECT_EQ(SetDialogOk(e), MrOk);
    EXPECT_EQ(SetDialogClose(" 3 ", MrOk), "3");
    // Only OK trims the text. Cancel hands it back exactly as it came in, blanks included.
    EXPECT_EQ(SetDialogClose(" 3 ", MrCancel), " 3 ");
    EXPECT_EQ(SetDialogCancel(), MrCancel);
    // The two close lines come from the two SetDialogClose calls above, so closing is logged the
    // same way after OK and after cancel.
    EXPECT_EQ(SysLines(), (std::vector<std::string>{"Sys:SetDg Open (12.5)", "Usr:Ok (3)", "Sys:SetDg Close",
                                                    "Sys:SetDg Close", "Usr:Cancel"}));
}

TEST_F(EntryDialogs, KeypadHeightAndKeys) {
    EXPECT_EQ(SetDialogHeight(1), 443);
    EXPECT_EQ(SetDialogHeight(0), 140);
    EXPECT_EQ(SetDialogKeyResult(KeyEnter), MrOk);
    EXPECT_EQ(SetDialogKeyResult(KeyEscape), MrCancel);
    EXPECT_EQ(SetDialogKeyResult('5'), 0);
}

TEST_F(EntryDialogs, TextKeyboardShowsTextWithoutLeadingBlanks) {
    TextKeyboard k{"  Input1 "};
    SetTextShow(k);
    EXPECT_EQ(k.text, "Input1 ");
    // The trailing blank stays and counts: six characters and one blank put the caret at the end,
    // 7.
    EXPECT_EQ(k.caret, 7);
}

TEST_F(EntryDialogs, TextKeyboardKeys) {
    struct Case {
        const char* name;
        const char* text;
        int caret;
        uint8_t shift;
        char key;  // '\b' is backspace
        const char* expected;
        int expectedCaret;
    };
    // The caret counts characters, not bytes. "Žluť" is four characters in six bytes, so backspace
    // at caret 4 must take both bytes of the last letter and move the caret by one. A typed letter
    // goes to the end of the text even when the caret stands inside it.
    const Case cases[] = {
        {"letter appends", "ab", 2, 0, 'c', "abc", 3},
        {"shift upper-cases letters", "ab", 2, 1, 'c', "abC", 3},
        {"shift leaves signs", "ab", 2, 1, '!', "ab!", 3},
        {"space", "ab", 2, 0, ' ', "ab ", 3},
        {"caret inside: appended at the end, caret one right", "abc", 1, 0, 'x', "abcx", 2},
        {"backspace before caret", "abc", 2, 0, '\b', "ac", 1},
        {"backspace at start does nothing", "abc", 0, 0, '\b', "abc", 0},
        {"backspace removes a whole accented letter", "Žluť", 4, 0, '\b', "Žlu", 3},
        {"backspace inside accented text", "Žluť", 1, 0, '\b', "luť", 0},
    };
    for (const auto& c : cases) {
        TextKeyboard k{c.text, c.caret, c.shift};
        if (c.key == '\b')
            SetTextBackspace(k);
        else
            SetTextKey(k, c.key);
        EXPECT_EQ(k.text, c.expected) << c.name;
        EXPECT_EQ(k.caret, c.expectedCaret) << c.name;
    }
}

TEST_F(EntryDialogs, ShiftSurvivesTheNextShowing) {
    TextKeyboard k;
    SetTextToggleShift(k);
    // Showing the keyboard prepares the text and the caret but must not touch ShiftOn, which was
    // switched on before the first showing.
    SetTextShow(k);
    EXPECT_EQ(k.ShiftOn, 1);
    EXPECT_EQ(SetTextKeyLabel(k, 'q'), 'Q');
    SetTextToggleShift(k);
    // The label is worked out from the shift state alone, so a key already labelled 'Q' goes back
    // to 'q'.
    EXPECT_EQ(SetTextKeyLabel(k, 'Q'), 'q');
    EXPECT_EQ(ShiftPicture(1), "Btn_down133x63.bmp");
    EXPECT_EQ(ShiftPicture(0), "Btn133x63.bmp");
}

TEST_F(EntryDialogs, TextModeLayouts) {
    struct Case {
        uint8_t mode, touch;
        int editWidth, panelWidth;
        std::array<bool, TextOptionCount> visible;  // pol intr crit alm1 alm2 test
        const char* picture;
        int height;
        bool keyboard, backspace;
    };
    // In these rows the keyboard is visible in mode 0 or with touch, and the form is then 442 high
    // instead of 140. Backspace follows touch alone. The wide edit field goes with mode 0, which
    // shows no options.
    const Case cases[] = {
        {0, 0, 695, 713, {0, 0, 0, 0, 0, 0}, "Display710x55.bmp", 442, true, false},
        {0, 1, 695, 713, {0, 0, 0, 0, 0, 0}, "Display710x55.bmp", 442, true, true},
        {1, 0, 216, 232, {1, 1, 1, 0, 0, 1}, "Display230x55.bmp", 140, false, false},
        {2, 0, 216, 232, {1, 0, 0, 1, 1, 1}, "Display230x55.bmp", 140, false, false},
        {2, 1, 216, 232, {1, 0, 0, 1, 1, 1}, "Display230x55.bmp", 442, true, true},
    };
    for (const auto& c : cases) {
        TextModeLayout l = SetTextLayout(c.mode, c.touch);
        std::string name = "mode " + std::to_string(c.mode) + " touch " + std::to_string(c.touch);
        EXPECT_EQ(l.editWidth, c.editWidth) << name;
        EXPECT_EQ(l.panelWidth, c.panelWidth) << name;
        EXPECT_EQ(l.visible, c.visible) << name;
        EXPECT_EQ(l.displayPicture, c.picture) << name;
        EXPECT_EQ(l.formHeight, c.height) << name;
        EXPECT_EQ(l.keyboardVisible, c.keyboard) << name;
        EXPECT_EQ(l.backspaceVisible, c.backspace) << name;
    }
}

TEST_F(EntryDialogs, KeyPictures) {
    EXPECT_EQ(KeyDownPicture(false), "Btn_down63x63.bmp");
    EXPECT_EQ(KeyDownPicture(true), "Btn_down270x63.bmp");
    EXPECT_EQ(KeyUpPicture(false, false), "Btn63x63.bmp");
    EXPECT_EQ(KeyUpPicture(true, false), "Btn270x63.bmp");
    EXPECT_EQ(KeyUpPicture(false, true), "BacksBtn88x33.bmp");
}

TEST_F(EntryDialogs, ConfirmAnswers) {
    ConfirmShow();
    EXPECT_EQ(ConfirmYes(), MrYes);
    // Callers need only tell yes from everything else, so the exact value of the other answer is
    // left open here.
    EXPECT_NE(ConfirmNo(), MrYes);
    ConfirmClose();
    EXPECT_EQ(SysLines(),
              (std::vector<std::string>{"Sys:ConfirmDg Open", "Usr:Yes", "Usr:No", "Sys:ConfirmDg Close"}));
    EXPECT_TRUE(ConfirmNextBorderRed(false));
    EXPECT_FALSE(ConfirmNextBorderRed(true));
}

TEST_F(EntryDialogs, AskNumberAndConfirmGoThroughTheSeam) {
    test::ScriptedOperator op;
    // Declared after the operator, so the scope ends before the operator it was given is
    // destroyed.
    OperatorScope scope(op);
    // Answers are used up in this order, one for each dialog opened below, and each names the
    // dialog it is meant for.
    op.Then(MrOk, "7.5", "TSetDialog").Then(MrYes, {}, "TConfirmDialog").Then(MrCancel, {}, "TConfirmDialog");
    Answer a = AskNumber("Posuv X", "12.5");
    EXPECT_EQ(a.result, MrOk);
    EXPECT_EQ(a.text, "7.5");
    EXPECT_EQ(op.questions[0].text, "Posuv X");
    EXPECT_EQ(op.questions[0].value, "12.5");
    EXPECT_TRUE(AskConfirm("Smazat?"));
    // The scripted answer is MrCancel, which has to count as a refusal just like a plain no.
    EXPECT_FALSE(AskConfirm("Smazat?"));
}

// Answers the text keyboard with given option indexes, as the form does.
class TextOperator final : public Operator {
public:
    Answer answer;
    // Keeps a copy of the last question, so the test can look at it after AskText has returned.
    Question asked;
    Answer Ask(const Question& q) override {
        asked = q;
        return answer;
    }
    void ProcessMessages() override {}
    void Show(Display, const std::string&) override {}
};

TEST_F(EntryDialogs, AskTextCarriesModeAndOptions) {
    TextOperator op;
    OperatorScope scope(op);
    // Options cross the operator as texts in both directions: the ints 0 and 1 go out as "0" and
    // "1" in the question's items, and the answer's texts are turned back into ints in the entry.
    op.answer = Answer{MrOk, "Start", {"1", "0", "1", "0", "0", "1"}};
    TextEntry e{1, "Vstup", {0, 1, 0, 0, 0, 0}};
    EXPECT_EQ(AskText("Jméno vstupu", e), MrOk);
    EXPECT_EQ(op.asked.dialog, "TSetTextDialog");
    EXPECT_EQ(op.asked.subtype, 1);
    EXPECT_EQ(op.asked.value, "Vstup");
    EXPECT_EQ(op.asked.items, (std::vector<std::string>{"0", "1", "0", "0", "0", "0"}));
    EXPECT_EQ(e.text, "Start");
    EXPECT_EQ(e.options, (std::array<int, TextOptionCount>{1, 0, 1, 0, 0, 1}));

    // Cancel leaves the caller's values.
    op.answer = Answer{MrCancel, "x", {"0", "0", "0", "0", "0", "0"}};
    EXPECT_EQ(AskText("Jméno vstupu", e), MrCancel);
    EXPECT_EQ(e.text, "Start");
    // Still the 1 stored by the first answer. The cancelled answer carried only zeros, so a 0 here
    // would mean that it had been copied.
    EXPECT_EQ(e.options[OptPol], 1);
}

}  // namespace
}  // namespace tolvex
