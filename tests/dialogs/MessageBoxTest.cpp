/*
 * Checks the message box together with its stack of waiting messages. ShowMsg opens a box through
 * the Operator. While that box is open, BoxOperator runs the test's whileOpen code, which may call
 * ShowMsg again or acknowledge messages with Click. A nested message is stacked and shown in the
 * same box, and each click brings back the one below until the last closes the box and its answer
 * lands in MsgResult. The stack, view, result and log are global, so the fixture resets the log
 * and result first and expects an empty stack at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Operator.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

bool SysLogHas(const std::string& text) {
    for (const auto& line : Log.SysRing().lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Plays the operator at the open box: `whileOpen` runs while the first
// message waits (timers, nested code, the operator's clicks) and returns the
// box's modal result, as the dialog would.
class BoxOperator final : public Operator {
public:
    std::function<int()> whileOpen;
    std::vector<std::string> refreshed;
    int asked = 0;

    Answer Ask(const Question& q) override {
        EXPECT_EQ(q.dialog, "TTolvMsgDialog");
        // Counts boxes opened, not messages shown. A nested message must not raise it.
        ++asked;
        // A test has to set whileOpen before its first ShowMsg, since calling an empty
        // std::function throws.
        return Answer{whileOpen(), {}};
    }
    void ProcessMessages() override {}
    void Show(Display what, const std::string& text) override {
        if (what == Display::MessageBoxText) refreshed.push_back(text);
    }
};

class MessageBoxTest : public testing::Test {
protected:
    void SetUp() override {
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(200);
        // A value that no test expects, so a result left unwritten shows up.
        MsgResult = -1;
    }
    // MsgHist outlives the test, so a message left here would come up in the next one and shift
    // its counts.
    void TearDown() override { EXPECT_EQ(MsgHist.Top(), 0) << "messages left on the stack"; }

    test::TempProgDir dir;
    BoxOperator op;
    // Members are built in the order they are declared, so op must stand before the scope that
    // takes it.
    OperatorScope scope{op};
};

// Acknowledges the shown message as the dialog does on a click: true when the box closes.
int Click(int result) { return MsgAcknowledge() ? result : -1; }

TEST_F(MessageBoxTest, SecondMessageWhileOpenIsStackedAndBroughtBackAfterOk) {
    op.whileOpen = [] {
        EXPECT_EQ(MsgView.count, 1);
        ShowMsg("druhá", MkWarning, MbOk);  // from a timer while the first waits
        EXPECT_EQ(MsgView.count, 2);
        EXPECT_EQ(MsgView.text, "druhá");
        EXPECT_EQ(MsgView.caption, "Varování");
        EXPECT_EQ(Click(MrOk), -1);  // the first one comes back
        EXPECT_EQ(MsgView.count, 1);
        EXPECT_EQ(MsgView.text, "první");
        EXPECT_EQ(MsgView.caption, "Chyba");
        return Click(MrOk);
    };
    // A leftover from some earlier box, which the answer to this one has to overwrite. ShowMsg
    // itself returns 0, and the answer is read from MsgResult.
    MsgResult = 7;
    EXPECT_EQ(ShowMsg("první", MkError, MbOk), 0);
    EXPECT_EQ(op.asked, 1);
    // The first showing of "první" is missing because it went through Ask. Only changes to the box
    // already open arrive through Show.
    EXPECT_EQ(op.refreshed, (std::vector<std::string>{"druhá", "první"}));
    EXPECT_EQ(MsgResult, MrOk);
    EXPECT_FALSE(MsgView.open);
}

TEST_F(MessageBoxTest, NestedMessageLeavesTheResultAlone) {
    op.whileOpen = [] {
        MsgResult = 6;  // what the caller of the nested message would read
        ShowMsg("druhá", MkInfo, MbOk);
        EXPECT_EQ(MsgResult, 6);
        // The answer to the nested message is lost: the click only uncovers the question, and MrNo
        // from the last click becomes the result.
        EXPECT_EQ(Click(MrYes), -1);
        return Click(MrNo);
    };
    ShowMsg("Pokračovat?", MkQuestion, MbYes | MbNo);
    EXPECT_EQ(MsgResult, MrNo);
}

TEST_F(MessageBoxTest, CloseButtonAnswersTwoAndDropsOnlyTheTop) {
    op.whileOpen = [] {
        ShowMsg("druhá", MkError, MbOk);
        ShowMsg("třetí", MkError, MbOk);
        EXPECT_EQ(MsgHist.Top(), 3);
        return int(MrClosed);  // the window's X: nobody acknowledged
    };
    ShowMsg("první", MkError, MbOk);
    EXPECT_EQ(MsgResult, MrClosed);
    // Closing by the X removes just "třetí". The other two stay on the stack, so the test must
    // clear them with one more message to satisfy TearDown.
    ASSERT_EQ(MsgHist.Top(), 2);
    EXPECT_EQ(MsgHist.Entry(0).text, "první");
    EXPECT_EQ(MsgHist.Entry(1).text, "druhá");
    // The waiting ones come up with the next message.
    op.whileOpen = [] {
        EXPECT_EQ(MsgView.count, 3);
        // The returned -1 can be ignored here, as two messages still wait. Just the third click
        // closes the box.
        Click(MrOk);
        EXPECT_EQ(MsgView.text, "druhá");
        Click(MrOk);
        EXPECT_EQ(MsgView.text, "první");
        return Click(MrOk);
    };
    ShowMsg("nová", MkInfo, MbOk);
    EXPECT_EQ(MsgResult, MrOk);
}

TEST_F(MessageBoxTest, EnterOnAYesNoBoxAnswersOk) {
    op.whileOpen = [] {
        EXPECT_EQ(MsgView.buttons, MbYes | MbNo);
        return Click(MrOk);  // Enter counts as OK whatever buttons are shown
    };
    ShowMsg("Uložit?", MkQuestion, MbYes | MbNo);
    EXPECT_EQ(MsgResult, MrOk);
}

TEST_F(MessageBoxTest, HundredAndFirstMessageDropsTheOldestAndLogsIt) {
    op.whileOpen = [] {
        // With m1 already open these make 101 messages for 100 places, so m1 falls out at the
        // bottom.
        for (int i = 2; i <= 101; ++i) ShowMsg("m" + std::to_string(i), MkInfo, MbOk);
        EXPECT_EQ(MsgHist.Top(), TMsgStack::kCapacity);
        EXPECT_EQ(MsgHist.Entry(0).text, "m2");
        // The first 99 clicks return -1 and the hundredth returns MrOk, which ends the loop.
        int r = -1;
        while (r < 0) r = Click(MrOk);
        return r;
    };
    ShowMsg("m1", MkInfo, MbOk);
    // The parentheses matter: a bare "m1" would also be found in m10 or m100.
    EXPECT_TRUE(SysLogHas("(m1)"));
    EXPECT_EQ(MsgResult, MrOk);
}

struct KindCase {
    int kind;
    int subtype;
    const char* caption;
    const char* icon;
};
// The subtype changes the icon of MkInfo, but a question with subtype 1 keeps its own. An unknown
// kind such as 9 gets the caption "Info" with the error icon.
const KindCase kKinds[] = {
    {MkWarning, 0, "Varování", "IcoMsgWarn.bmp"},   {MkError, 0, "Chyba", "IcoMsgErr.bmp"},
    {MkInfo, 0, "Info", "IcoMsgInfo.bmp"},          {MkInfo, 1, "Info", "IcoMsgToolIn.bmp"},
    {MkInfo, 2, "Info", "IcoMsgToolOut.bmp"},       {MkQuestion, 1, "Dotaz", "IcoMsgQuest.bmp"},
    {MkConfirm, 0, "Info", "IcoMsgOk.bmp"},         {9, 0, "Info", "IcoMsgErr.bmp"},
};

TEST_F(MessageBoxTest, CaptionAndIconByKind) {
    for (const auto& k : kKinds) {
        op.whileOpen = [&k, this] {
            EXPECT_EQ(MsgView.caption, k.caption) << k.kind;
            EXPECT_EQ(MsgView.iconFile, dir.Path() + "Img/Common/" + k.icon) << k.kind;
            return Click(MrOk);
        };
        ShowMsg("x", k.kind, MbOk, k.subtype);
    }
}

TEST_F(MessageBoxTest, HardwarePictureAndWarningLineLastUntilTheBoxCloses) {
    dir.Write("Img/Hw.bmp", "BM");
    HwPicture = dir.File("Img/Hw.bmp");
    // Called before ShowMsg, so opening the box must keep the line. Closing clears both it and
    // HwPicture, and they have to be set again for another message.
    ShowWarn("Pozor");
    op.whileOpen = [this] {
        EXPECT_EQ(MsgView.hwPicture, dir.File("Img/Hw.bmp"));
        EXPECT_TRUE(MsgView.warnShown);
        EXPECT_EQ(MsgView.warnText, "Pozor");
        return Click(MrOk);
    };
    ShowMsg("Vložte nástroj", MkInfo, MbOk, 1);
    EXPECT_EQ(HwPicture, "");
    EXPECT_FALSE(MsgView.warnShown);
    // A picture that does not exist is simply not shown.
    HwPicture = dir.File("Img/None.bmp");
    op.whileOpen = [] {
        EXPECT_EQ(MsgView.hwPicture, "");
        return Click(MrOk);
    };
    ShowMsg("x", MkInfo, MbOk);
}

TEST(MessageBoxPlain, LongRunIsBrokenForTheLabelButTheQuestionKeepsTheText) {
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, {}, "TTolvMsgDialog");
    // 75 characters without a blank give lines of 35, 35 and 5 in the label, while the question
    // passed to the operator stays unbroken.
    const std::string path(75, 'p');
    ShowMsg(path, MkError, MbOk);
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog")[0], path);
    EXPECT_EQ(MsgView.text, path.substr(0, 35) + "\r\n" + path.substr(35, 35) + "\r\n" + path.substr(70));
    // An operator that answers without a click still leaves the stack empty.
    EXPECT_EQ(MsgHist.Top(), 0);
    EXPECT_EQ(MsgResult, 1);
}

}  // namespace
}  // namespace tolvex
