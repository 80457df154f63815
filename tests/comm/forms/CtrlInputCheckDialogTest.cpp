/*
 * Checks the window that the start-up check of the control inputs opens when an input is found
 * active. CheckCtrlInputs blocks while the window is modal, so each test first hands WhenModal a
 * callback that acts as the operator, and only then calls the check. The callback stores what it
 * sees in locals, which are compared after the check returns. The outcome is read from Glob, where
 * the window's buttons change the polarity mask or switch the START function off.
 */
#include "gui/comm/CtrlInputCheckDialog.h"

#include <gtest/gtest.h>

#include "dialogs/MessageBox.h"
#include "gui/kit/QtOperator.h"
#include "machine/checks/CtrlInputCheck.h"
#include "machine/IoLink.h"
#include "support/FormTest.h"
#include "unitsim/IoCommands.h"

namespace tolvex {
namespace {

using test::LoggedWith;

// A START button on input 6 of Ip1, active high and held: the start-up's
// check asks the window, which the operator answers with a click.
class CtrlInputCheckDialogForm : public test::IoLinkTest {
protected:
    void SetUp() override {
        IoLinkTest::SetUp();
        saved_ = Glob;
        Glob.InputStart = 1;
        Glob.InStartNum = 6;
        Glob.InStartAdr = 0;
        // With the other input functions off, START is the one input that the check can stop at.
        Glob.InputStop = Glob.InputCover = Glob.InputKey = Glob.InputTClamp = Glob.InputRunRef = 0;
        Glob.InputUsrPlc.fill(0);
        // Bit 6 stands for input 6: 0x0040 is START alone, and 0x0041 also has bit 0 set, which
        // must survive a change of START's polarity.
        Glob.InputLevelMaskIp1 = 0x0041;
        Glob.IntrEnableMaskIp1 = 0x0040;
        Glob.InputNamesIp1[6] = "START";
        sim::SetInputs(link.sim, '0', 0x0040);
        // The check's error box before the window: answered OK.
        GuiOperator().RegisterAsk(MsgDialogName, [](const Question&) { return Answer{MrOk, {}}; });
    }
    void TearDown() override {
        GuiOperator().RegisterAsk(MsgDialogName, nullptr);
        Glob = saved_;
        IoLinkTest::TearDown();
    }
    // An empty cell has no item in a QTableWidget, so null is turned into an empty text.
    QString Cell(int row, int column) const {
        const QTableWidgetItem* item = form.StrGridVstupyCtrl->item(row, column);
        return item ? item->text() : QString();
    }

    TGlob saved_;
    TCtrlInputCheckDialog form;
};

TEST_F(CtrlInputCheckDialogForm, ShowsTheHeldInputLiveAndSwapsItsPolarity) {
    OperatorScope scope(GuiOperator());
    QStringList row, headers;
    QString liveBit;
    bool red = false, timerRan = false;
    test::WhenModal([&] {
        timerRan = form.TimerCtrlInput->isActive();
        // Called directly, so the row is refreshed now, whenever the timer would next fire.
        form.TimerCtrlInputTimer();
        for (int c = 0; c < 5; ++c) {
            headers << Cell(0, c);
            row << Cell(1, c);
        }
        liveBit = Cell(1, 1);
        red = form.LampRed();
        form.BitBtnCtrlInputCheckPolSwap->Click();
    });
    // False even though the operator swapped the polarity: the check reports what it found on this
    // run. The call at the end of the test passes because the new mask makes the high level
    // START's idle one.
    EXPECT_FALSE(CheckCtrlInputs());
    EXPECT_EQ(form.windowTitle(), "Kontrola stavu vstupu");
    EXPECT_EQ(headers, (QStringList{"č.", "Stav", "Jméno", "Polar.", "Pěruš."}));
    EXPECT_EQ(row, (QStringList{"6", "1", "START", "1", "1"}));
    EXPECT_EQ(liveBit, "1");
    EXPECT_TRUE(red);
    EXPECT_TRUE(timerRan);
    EXPECT_FALSE(form.TimerCtrlInput->isActive());
    EXPECT_TRUE(LoggedWith("Sys:CtrlInputCheckDg Open"));
    EXPECT_TRUE(LoggedWith("Usr:Change polarity"));
    EXPECT_TRUE(LoggedWith("Sys:CtrlInputCheckDg Close"));
    // Only START's bit is flipped: 0x0041 ^ 0x0040 = 0x0001.
    EXPECT_EQ(Glob.InputLevelMaskIp1, 0x0001);
    EXPECT_TRUE(CheckCtrlInputs());
}

// Closing the window without a choice has the same effect as "Vypnout": START is switched off.
// Only "Bylo zaseklé" keeps it in use, and none of the three touches the polarity mask.
TEST_F(CtrlInputCheckDialogForm, EachWayOutOfTheWindow) {
    struct Case {
        const char* name;
        std::function<void(TCtrlInputCheckDialog&)> act;
        const char* userLine;  // nullptr: none
        uint8_t startInUse;
    };
    const Case cases[] = {
        {"Vypnout", [](TCtrlInputCheckDialog& f) { f.BitBtnCtrlInputCheckSetOff->Click(); }, "Usr:Func. off", 0},
        {"Bylo zaseklé", [](TCtrlInputCheckDialog& f) { f.BitBtnCtrlInputCheckIgnore->Click(); }, "Usr:Ok/Ignore", 1},
        {"window closed", [](TCtrlInputCheckDialog& f) { f.reject(); }, nullptr, 0},
    };
    OperatorScope scope(GuiOperator());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have switched START off, and the check would then have nothing to
        // ask about.
        Glob.InputStart = 1;
        Log.SysRing().Clear();
        test::WhenModal([&] { c.act(form); });
        EXPECT_FALSE(CheckCtrlInputs());
        EXPECT_EQ(Glob.InputStart, c.startInUse);
        EXPECT_EQ(Glob.InputLevelMaskIp1, 0x0041);
        if (c.userLine) { EXPECT_TRUE(LoggedWith(c.userLine)); }
        EXPECT_FALSE(LoggedWith("Usr:Change polarity"));
        EXPECT_TRUE(LoggedWith("Sys:CtrlInputCheckDg Close"));
    }
}

// A button that was let go while the window is open: its lamp turns green.
TEST_F(CtrlInputCheckDialogForm, ReleasedActiveLowButtonShowsGreen) {
    Glob.InputLevelMaskIp1 = 0x0001;  // START active low
    sim::SetInputs(link.sim, '0', 0x0000);
    OperatorScope scope(GuiOperator());
    QString heldBit, releasedBit;
    // Both start at the opposite of what is expected, so the test fails if the callback never
    // runs.
    bool heldRed = false, releasedRed = true;
    test::WhenModal([&] {
        form.TimerCtrlInputTimer();
        heldBit = Cell(1, 1);
        heldRed = form.LampRed();
        // The input changes while the window is open. For an active low START, level 0 is pressed
        // and red, and level 1 is released and green.
        sim::SetInputs(link.sim, '0', 0x0040);
        form.TimerCtrlInputTimer();
        releasedBit = Cell(1, 1);
        releasedRed = form.LampRed();
        form.BitBtnCtrlInputCheckIgnore->Click();
    });
    EXPECT_FALSE(CheckCtrlInputs());
    EXPECT_EQ(heldBit, "0");
    EXPECT_TRUE(heldRed);
    EXPECT_EQ(releasedBit, "1");
    EXPECT_FALSE(releasedRed);
    EXPECT_TRUE(CheckCtrlInputs());  // released now
}

}  // namespace
}  // namespace tolvex
