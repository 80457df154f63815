// Automatic tool change on the demo machine, whose magazine has no places:
// the demo job's tools are refused and lock the machine; the operator
// either switches automatic tool change off again, or allows tools outside
// the magazine and adds the job's tools with the tool manager's
// "Nový nástroj". Each way the lock follows what was set.
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <string>
#include <vector>

#include "Journey.h"
#include "OperatorSteps.h"
#include "gui/mainwindow/MainForm.h"
#include "machine/sequences/SequenceScope.h"
#include "mainwindow/common/MachineLock.h"
#include "tools/JobTools.h"

namespace tolvex::test {
namespace {

// The lock's cause for a tool the job names and the machine does not have.
constexpr int kMissingTool = 9;

class ToolChangeSettingJourney : public Journey {
protected:
    // The demo job loaded with automatic tool change on: its tools are told
    // missing and the machine is locked for it.
    void LoadTheDemoJobWithAutomaticToolChange() {
        SetCfg("AutomatickaVymena", "TRUE");
        ASSERT_TRUE(StartToReady()) << Describe();
        answers->Always("TolvMsgDialog", OkToEveryMessage(said));
        ASSERT_TRUE(LoadJob("Načíst 3D", ProgFile("demo/flange.nc"))) << Describe();
        ASSERT_TRUE(WaitUntil([] { return LockCauseShown == kMissingTool && InterruptBox.visible; })) << Describe();
        EXPECT_FALSE(said.empty()) << "the load tells the missing tool";
    }
    // The settings dialog unlocked with the machine builder's password; on
    // the page of the check box `name` (a click on each tab up to it) the
    // box set to `ticked`, OK.
    void SetInTheSettings(const char* name, bool ticked) {
        answers->When("YarvilConfigDialog", [](QWidget* d) {
            return QApplication::activeModalWidget() == d && ClickSoon(d, "BtnLock");
        });
        answers->When("FormHeslo", [](QWidget* box) { return TypeInto(box, "Edit", "tolvex") && ClickSoon(box, "BitBtnOK"); });
        bool set = false;
        answers->When("YarvilConfigDialog", [name, ticked, &set](QWidget* d) {
            if (QApplication::activeModalWidget() != d) return false;
            auto* box = d->findChild<QAbstractButton*>(name);
            if (!box || !box->isEnabled()) return false;
            std::vector<std::pair<QTabWidget*, int>> tabs;
            for (QWidget* p = box; p; p = p->parentWidget())
                if (auto* t = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                    if (t->indexOf(p) >= 0) tabs.emplace_back(t, t->indexOf(p));
            for (auto it = tabs.rbegin(); it != tabs.rend(); ++it)
                QTest::mouseClick(it->first->tabBar(), Qt::LeftButton, {},
                                  it->first->tabBar()->tabRect(it->second).center());
            if (box->isChecked() != ticked) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            set = box->isChecked() == ticked;
            return ClickSoon(d, "SbtnOk");
        });
        ASSERT_TRUE(ChooseMenu(Window(), "Stroj", QString::fromUtf8("Nastavení stroje"))) << Describe();
        ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("YarvilConfigDialog"); })) << Describe();
        EXPECT_TRUE(set) << name;
    }
    // The manager's "Nový nástroj" as the screen shows it, and whether it
    // is enabled; `then` answers the manager.
    void InTheToolManager(std::function<bool(QWidget*)> then) {
        answers->When("ToolMagDialog", [then](QWidget* w) { return QApplication::activeModalWidget() == w && then(w); });
        ASSERT_TRUE(ChooseMenu(Window(), QString::fromUtf8("Nástroje"), QString::fromUtf8("Správce nástrojů")))
            << Describe();
    }
    // "Nový nástroj" pressed in the manager, the tool's number typed on the
    // keypad, the new-tool window's OK: a tool changed by hand.
    void AnswerNewTool(int tool) {
        answers->When("SetDialog", [tool](QWidget* keypad) {
            auto* edit = keypad->findChild<QLineEdit*>("EditSet");
            if (edit) edit->selectAll();
            return TypeInto(keypad, "EditSet", QString::number(tool)) && ClickSoon(keypad, "SbtnOk");
        });
        answers->Click("NewToolDialog", "SbtnOk");
    }
    static bool Unlocked() { return MachineLockCause() == 0 && LockCauseShown == 0 && !InterruptBox.visible; }

    std::vector<std::string> said;
};

// Switched off again with OK, automatic tool change no longer holds the
// loaded job: the lock's box goes and the machine may work it.
TEST_F(ToolChangeSettingJourney, AutomaticToolChangeSwitchedOffFreesTheLoadedJob) {
    LoadTheDemoJobWithAutomaticToolChange();
    SetInTheSettings("ChBoxAutomatChange", false);
    EXPECT_TRUE(WaitUntil([] { return Unlocked(); })) << Describe();
    EXPECT_TRUE(WaitUntil([this] { return Ready(); })) << Describe();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
}

// With no place in the magazine "Nový nástroj" is off, and looks it. Tools
// outside the magazine allowed, it is on; the job's T1 and T2 added with it
// as tools changed by hand free the job, automatic tool change still on.
TEST_F(ToolChangeSettingJourney, TheJobsToolsAddedAsToolsOutsideTheMagazineFreeTheJob) {
    LoadTheDemoJobWithAutomaticToolChange();
    bool onAtFirst = true;
    QImage off;
    InTheToolManager([&](QWidget* w) {
        QWidget* button = w->findChild<QWidget*>("SbtnNewTool");
        if (!button || !button->isVisible()) return false;
        onAtFirst = button->isEnabled();
        off = ScreenWhere(button);
        return ClickSoon(w, "SbtnOk");
    });
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("ToolMagDialog"); })) << Describe();
    EXPECT_FALSE(onAtFirst);

    SetInTheSettings("ChBoxAllowManTools", true);
    EXPECT_EQ(LockCauseShown, kMissingTool) << "T1 and T2 are still not there";

    bool onNow = false;
    QImage on;
    InTheToolManager([&](QWidget* w) {
        QWidget* button = w->findChild<QWidget*>("SbtnNewTool");
        if (!button || !button->isVisible()) return false;
        onNow = button->isEnabled();
        on = ScreenWhere(button);
        return ClickSoon(w, "SbtnNewTool");
    });
    AnswerNewTool(1);
    answers->When("ToolMagDialog", [](QWidget* w) {
        return QApplication::activeModalWidget() == w && IsManualTool(1) && ClickSoon(w, "SbtnNewTool");
    });
    AnswerNewTool(2);
    answers->When("ToolMagDialog", [](QWidget* w) {
        return QApplication::activeModalWidget() == w && IsManualTool(2) && ClickSoon(w, "SbtnOk");
    });
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("ToolMagDialog"); },
                          Answers::kMachineWaitMs))
        << Describe();
    EXPECT_TRUE(onNow);
    // The same key off and on: the screen tells them apart.
    EXPECT_GT(PixelsUnlike(off, on), off.width() * off.height() / 10) << "a disabled key that looks enabled";
    EXPECT_TRUE(WaitUntil([] { return Unlocked(); })) << Describe();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
}

}  // namespace
}  // namespace tolvex::test
