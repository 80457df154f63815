#include "machine/checks/CtrlInputCheck.h"

#include <gtest/gtest.h>

#include "support/LogLines.h"
#include "dialogs/MessageBox.h"
#include "base/MsgTable.h"
#include "machine/IoLink.h"
#include "unitsim/HwCommands.h"

namespace tolvex {
namespace {

using test::LoggedWith;

// The control inputs on the simulated machine: Ip1 at '0', Ip2 at '1', DIO
// units at '4' and '5'; Ip3 and the third DIO unit are not fitted.
class CtrlInputCheckTest : public test::IoLinkTest {
protected:
    void SetUp() override {
        IoLinkTest::SetUp();
        saved_ = Glob;
        Glob.InputStart = Glob.InputStop = Glob.InputCover = Glob.InputKey = Glob.InputTClamp = Glob.InputRunRef = 0;
        Glob.InputUsrPlc.fill(0);
        Glob.InputLevelMaskIp1 = 0;
        Glob.IntrEnableMaskIp1 = 0;
    }
    void TearDown() override {
        Glob = saved_;
        IoLinkTest::TearDown();
    }


    TGlob saved_;
};

TEST_F(CtrlInputCheckTest, ButtonUnitCodes) {
    sim::SetInputs(link.sim, '0', 0x0008);  // input 3 high on Ip1
    sim::SetInputs(link.sim, '4', 0x0000);
    Glob.InputLevelMaskIp1 = 0x0018;        // inputs 3 and 4 active high
    DioUnits[1].LevelMask = 0x0001;         // input 0 active high: idle low
    struct Case {
        const char* name;
        int check, input, selector, code;
    } cases[] = {
        {"held on Ip1", 1, 3, 0, CtrlActive},
        {"idle on Ip1", 1, 4, 0, CtrlOk},
        {"cover switch is never held", 3, 3, 0, CtrlOk},
        {"key switch is never held", 4, 3, 0, CtrlOk},
        {"idle on DIO1", 2, 0, 3, CtrlOk},
        {"active low idle on DIO1", 2, 1, 3, CtrlActive},
        {"Ip3 not fitted", 1, 0, 2, CtrlNoUnit},
        {"DIO3 not fitted", 5, 0, 5, CtrlNoUnit},
        {"selector beyond the units", 6, 0, 7, CtrlNoUnit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckButtonUnit(c.check, c.input, c.selector), c.code);
    }
}

TEST_F(CtrlInputCheckTest, SilentUnitIsNotRespondingAndItsFunctionIsSwitchedOff) {
    sim::UnplugUnit(link.sim, '5');
    Glob.InputStop = 1;
    Glob.InStopNum = 2;
    Glob.InStopAdr = 4;  // DIO2
    EXPECT_EQ(CheckButtonUnit(2, 2, 4), CtrlNotResponding);
    op.Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(CheckCtrlInputs());
    EXPECT_TRUE(LoggedWith("Err:Check Ctrl (btn STOP) FAILED, unit not responding"));
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_NE(op.questions[0].text.find(Msg(235)), std::string::npos);
    EXPECT_EQ(Glob.InputStop, 0);
    EXPECT_TRUE(CheckCtrlInputs());
    EXPECT_TRUE(LoggedWith("Sys:Check Ctrl inputs OK"));
    EXPECT_TRUE(op.Done());
}

// A held START: the operator swaps the input's polarity and the next check passes.
TEST_F(CtrlInputCheckTest, HeldStartSwapsPolarityOnRequest) {
    Glob.InputStart = 1;
    Glob.InStartNum = 6;
    Glob.InStartAdr = 0;
    Glob.InputLevelMaskIp1 = 0x0041;
    Glob.IntrEnableMaskIp1 = 0x0040;
    Glob.InputNamesIp1[6] = "START";
    sim::SetInputs(link.sim, '0', 0x0040);
    op.Then(MrOk, {}, MsgDialogName).Then(CtrlChoicePolarity, {}, CtrlInputCheckDialogName);
    EXPECT_FALSE(CheckCtrlInputs());
    EXPECT_TRUE(LoggedWith("Err:Check Ctrl (btn START) FAILED, input active"));
    EXPECT_TRUE(LoggedWith("Sys:Check Ctrl polarity swap"));
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_EQ(op.questions[0].text.find(Msg(243)), 0u);
    const Question& asked = op.questions[1];
    EXPECT_EQ(asked.items, (std::vector<std::string>{"6", "", "START", "1", "1"}));
    EXPECT_EQ(asked.subtype, 0);
    // Without a form a held button is switched off rather than left to start something.
    EXPECT_EQ(asked.safeResult, CtrlChoiceOff);
    EXPECT_EQ(Glob.InputLevelMaskIp1, 0x0001);
    EXPECT_EQ(Glob.InputStart, 1);
    EXPECT_TRUE(CheckCtrlInputs());
    EXPECT_TRUE(op.Done());
}

// "Stuck" changes nothing, so a button still held fails again at once;
// "switch off" clears the use flag.
TEST_F(CtrlInputCheckTest, StuckButtonFailsAgainUntilSwitchedOff) {
    Glob.InputTClamp = 1;
    Glob.InTClampNum = 1;
    Glob.InTClampAdr = 1;  // Ip2
    Glob.InputLevelMaskIp2 = 0x0000;  // active low; the input reads low
    sim::SetInputs(link.sim, '1', 0x0000);
    op.Then(MrOk).Then(CtrlChoiceStuck, {}, CtrlInputCheckDialogName);
    EXPECT_FALSE(CheckCtrlInputs());
    EXPECT_TRUE(LoggedWith("Sys:Check Ctrl btn was stuck/ignored"));
    EXPECT_EQ(Glob.InputTClamp, 1);
    EXPECT_EQ(Glob.InputLevelMaskIp2, 0);
    op.Then(MrOk).Then(CtrlChoiceOff, {}, CtrlInputCheckDialogName);
    EXPECT_FALSE(CheckCtrlInputs());
    EXPECT_TRUE(LoggedWith("Sys:Check Ctrl set function off"));
    EXPECT_EQ(Glob.InputTClamp, 0);
    EXPECT_TRUE(CheckCtrlInputs());
    EXPECT_TRUE(op.Done());
}

// A user button whose unit answers still fails without a PLC event, and is
// switched off; the first failing check in order is the one reported.
TEST_F(CtrlInputCheckTest, UserButtonWithoutEventIsSwitchedOff) {
    Glob.InputUsrPlc[3] = 1;
    Glob.InUsrPlcNum[3] = 2;
    Glob.InUsrPlcAdr[3] = 0;
    Glob.InUsrPlcEvent[3] = 0;
    Glob.InputUsrPlc[5] = 1;
    Glob.InUsrPlcAdr[5] = 2;  // Ip3, not fitted
    Glob.InputLevelMaskIp1 = 0x0004;
    sim::SetInputs(link.sim, '0', 0x0000);
    op.Then(MrOk, {}, MsgDialogName).Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(CheckCtrlInputs());
    EXPECT_TRUE(LoggedWith("Err:Check Ctrl (btn UsrPlc3) FAILED, no PLC event set"));
    EXPECT_EQ(op.questions.at(0).text.find(Msg(250) + "3 " + Msg(252)), 0u);
    EXPECT_EQ(Glob.InputUsrPlc[3], 0);
    EXPECT_FALSE(CheckCtrlInputs());
    EXPECT_TRUE(LoggedWith("Err:Check Ctrl (btn UsrPlc5) FAILED, no unit"));
    EXPECT_EQ(Glob.InputUsrPlc[5], 0);
    EXPECT_TRUE(CheckCtrlInputs());
    EXPECT_TRUE(op.Done());
}


}  // namespace
}  // namespace tolvex
