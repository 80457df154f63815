// The program's windows as the operator opens and closes them: each shows
// inside the screen and goes by its own button and by Esc.
#include <QApplication>
#include <QListWidget>
#include <QTabWidget>
#include <QSlider>
#include <QTableWidget>
#include <QTest>

#include "Journey.h"
#include "OperatorSteps.h"
#include "support/LogLines.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/sequences/JogSteps.h"
#include "gui/mainwindow/MainForm.h"
#include "gui/mainwindow/PanelSet.h"
#include "unitsim/IoCommands.h"

namespace tolvex::test {
namespace {

class WindowsJourney : public Journey {
protected:
    // An answer for the window `name`: it is inside the screen (noted in
    // `outside` when not), then `close` closes it. A modal window is
    // answered once it has the input (not while a window of its own is up).
    void CheckThenClose(const char* name, std::function<bool(QWidget*)> close) {
        answers->When(name, [this, name, close](QWidget* w) {
            if (w->isModal() && QApplication::activeModalWidget() != w) return false;
            if (!InsideScreen(w)) outside.push_back(name);
            return close(w);
        });
    }
    static std::function<bool(QWidget*)> ByButton(const char* button) {
        return [button](QWidget* w) { return ClickSoon(w, button); };
    }
    static bool ByEsc(QWidget* w) {
        KeySoon(w, Qt::Key_Escape);
        return true;
    }
    // Opens the window by the menu item twice: closed once by `button`, once by Esc.
    void OpenFromMenuAndClose(const char* menu, const char* item, const char* window, const char* button) {
        SCOPED_TRACE(window);
        CheckThenClose(window, ByButton(button));
        ASSERT_TRUE(ChooseMenu(Window(), QString::fromUtf8(menu), QString::fromUtf8(item)));
        ASSERT_TRUE(WaitUntil([&] { return answers->AllGiven() && !Showing(window); })) << Describe();
        CheckThenClose(window, ByEsc);
        ASSERT_TRUE(ChooseMenu(Window(), QString::fromUtf8(menu), QString::fromUtf8(item)));
        ASSERT_TRUE(WaitUntil([&] { return answers->AllGiven() && !Showing(window); })) << Describe();
    }
    void ExpectAllSound() {
        EXPECT_TRUE(outside.empty()) << outside.front();
        EXPECT_TRUE(answers->unexpected.empty()) << Describe();
        // Every text a window was to show found its control.
        EXPECT_TRUE(SysLinesWith("No form shows").empty()) << SysLinesWith("No form shows").front();
        EXPECT_TRUE(WaitUntil([this] { return Ready(); }, 5000)) << Describe();
        for (const char* menu : {"Soubor", "Hladiny", "Nástroje", "Stroj"})
            EXPECT_TRUE(MenuEnabled(Window(), QString::fromUtf8(menu))) << menu;
    }
    std::vector<std::string> outside;
};

// The statistics: every page of the list by a click on its row and by the
// arrow keys; then the job list. Both close by their button and by Esc.
TEST_F(WindowsJourney, StatisticsEveryPageByClickAndByKeysThenTheJobList) {
    ASSERT_TRUE(StartToReady()) << Describe();
    std::vector<int> byClick, byKeys;
    int rows = 0;
    answers->When("StatsDialog", [&](QWidget* w) {
        if (QApplication::activeModalWidget() != w) return false;
        if (!InsideScreen(w)) outside.push_back("StatsDialog");
        auto* list = w->findChild<QListWidget*>("LBoxTabs");
        auto* pages = w->findChild<QTabWidget*>("PageControl");
        if (!list || !pages) return ClickSoon(w, "SbtnOk") || (ByEsc(w), true);
        rows = list->count();
        for (int r = rows - 1; r >= 0; --r) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(r)).center());
            byClick.push_back(pages->currentIndex());
        }
        // From the first row down with the arrow key.
        for (int r = 1; r < rows; ++r) {
            QTest::keyClick(list, Qt::Key_Down);
            byKeys.push_back(pages->currentIndex());
        }
        return ByEsc(w);
    });
    ASSERT_TRUE(ChooseMenu(Window(), "Soubor", "Statistiky"));
    ASSERT_TRUE(WaitUntil([&] { return answers->AllGiven() && !Showing("StatsDialog"); })) << Describe();
    ASSERT_GT(rows, 1);
    std::vector<int> clickWanted, keysWanted;
    for (int r = rows - 1; r >= 0; --r) clickWanted.push_back(r);
    for (int r = 1; r < rows; ++r) keysWanted.push_back(r);
    EXPECT_EQ(byClick, clickWanted);
    EXPECT_EQ(byKeys, keysWanted);
    OpenFromMenuAndClose("Soubor", "Statistiky", "StatsDialog", "SbtnOk");

    OpenFromMenuAndClose("Soubor", "Job list", "JobListdialog", "SbtnCancel");
    ExpectAllSound();
}

// The keys of the main window: the service dialog (Shift+P), the
// communication statistics (Shift+C) and the log viewer (Shift+E, not
// modal: it stays beside the window until its OK). In the service dialog a
// continuous move of Ip1's Z down, slowed on its slider and held for a
// millimetre: the axes stop where the button was let go, far above the end
// of the travel (50 mm).
TEST_F(WindowsJourney, TheServiceDialogTheComStatsAndTheLogViewerByTheirKeys) {
    ASSERT_TRUE(StartToReady()) << Describe();
    const std::array<int64_t, 4> before = UnitCounts();
    bool held = false;
    int64_t atRelease = -1;
    answers->When("UsePosDialog", [](QWidget* d) {
        // The speed slider down to a twentieth (1 mm/s): the move runs long
        // enough that the release comes while it runs, however busy the
        // machine is.
        auto* speed = d->findChild<QSlider*>("TrBarSpeedIp1");
        if (!speed || QApplication::activeModalWidget() != d) return false;
        speed->setValue(5);
        return ClickSoon(d, "SBtnKontIp1");
    });
    answers->When("UsePosDialog", [&held](QWidget* d) {
        QWidget* down = Control(d, "SbtnZminusIp1");
        if (!down || QApplication::activeModalWidget() != d) return false;
        QTest::mousePress(down, Qt::LeftButton, {}, down->rect().center());
        held = true;
        return true;
    });
    answers->When("UsePosDialog", [this, &before, &atRelease](QWidget* d) {
        if (UnitCounts()[2] - before[2] < 80) return false;  // 1 mm at 80 steps per mm
        QWidget* down = Control(d, "SbtnZminusIp1");
        atRelease = UnitCounts()[2] - before[2];
        QTest::mouseRelease(down, Qt::LeftButton, {}, down->rect().center());
        return true;
    });
    answers->When("UsePosDialog", [this](QWidget*) { return !MoveRunning && !JogMoveBusy && AxesStand(); });
    for (const auto& [window, button] : {std::pair{"UsePosDialog", "SbtnCancel"}, std::pair{"ComStatDialog", "SbtnClose"}}) {
        SCOPED_TRACE(window);
        const Qt::Key key = std::string(window) == "UsePosDialog" ? Qt::Key_P : Qt::Key_C;
        for (const bool esc : {false, true}) {
            if (esc)
                CheckThenClose(window, ByEsc);
            else
                CheckThenClose(window, ByButton(button));
            Window().activateWindow();
            PressKey(&Window(), key, Qt::ShiftModifier);
            ASSERT_TRUE(WaitUntil([&] { return answers->AllGiven() && !Showing(window); })) << Describe();
        }
    }
    EXPECT_TRUE(held);
    const int64_t down = UnitCounts()[2] - before[2];
    EXPECT_GE(down, 80);
    // Where the axis stood at the release is read from the unit as the
    // release is given; the axis stands within 5 mm of it (5 s at this
    // speed for the program to halt it), far from the travel's end.
    EXPECT_LT(atRelease, 4000) << "the release came only at the end of the travel";
    EXPECT_LT(down - atRelease, 5 * 80) << "Z went on after the release";
    for (const bool esc : {false, true}) {
        Window().activateWindow();
        PressKey(&Window(), Qt::Key_E, Qt::ShiftModifier);
        ASSERT_TRUE(WaitUntil([] { return Showing("ErrLogDialog") != nullptr; })) << Describe();
        QWidget* viewer = Showing("ErrLogDialog");
        EXPECT_TRUE(InsideScreen(viewer));
        if (esc)
            PressKey(viewer, Qt::Key_Escape);
        else
            ASSERT_TRUE(Press(viewer, "BitBtnOk"));
        EXPECT_TRUE(WaitUntil([] { return !Showing("ErrLogDialog"); }, 5000)) << (esc ? "Esc" : "OK");
    }
    ExpectAllSound();
}

// From the reference-point dialog's measuring column, standing on its
// point: the hand wheel's panel, the jog panel and the drilling panel, each
// closed by Esc; then Cancel. The set-up has a hand wheel for this. The
// hand wheel's panel takes the input over the waiting reference dialog, and,
// the first after the start, opens in machine coordinates: its Z is where
// the units stand, not the work Z (the shipped work zero lies 20 mm lower).
TEST_F(WindowsJourney, TheJogDrillingAndHandWheelPanelsFromTheReferenceDialog) {
    SetCfg("UseMpg", "TRUE");
    ASSERT_TRUE(StartToReady()) << Describe();
    QString mpgZ;
    double unitZ = 1e9;
    answers->When("RefBodDialog", [](QWidget* d) { return ClickSoon(d, "SbtnmereniAktive"); });
    answers->When("RefBodDialog", [](QWidget* d) { return ClickSoon(d, "SbtnNaPolohu"); });
    // The panels open once the dialog has seen its move to the point end.
    const auto moveEnded = [] {
        const std::vector<std::string> moves = SysLinesWith("Usr:MoveToPos");
        return !moves.empty() && moves.back().find("End") != std::string::npos;
    };
    for (const auto& [button, panel] :
         {std::pair{"SbtnMpg", "Mpg"}, std::pair{"SbtnJog", "JogDialog"}, std::pair{"SbtnCoordDrill", "DrillDialog"}}) {
        answers->When("RefBodDialog", [this, moveEnded, button = button](QWidget* d) {
            return moveEnded() && AxesStand() && !MoveRunning && QApplication::activeModalWidget() == d &&
                   ClickSoon(d, button);
        });
        if (std::string(panel) != "Mpg") {
            CheckThenClose(panel, ByEsc);
            continue;
        }
        CheckThenClose(panel, [this, &mpgZ, &unitZ](QWidget* w) {
            // The reference dialog waits modally under the panel: the
            // operator's clicks and its close box reach the panel only if
            // it can be the active window.
            if (QApplication::activeWindow() != w) {
                w->activateWindow();
                return false;
            }
            mpgZ = LabelText(w, "MpgPosZ");
            unitZ = UnitMm()[2];
            return ByEsc(w);
        });
    }
    answers->When("RefBodDialog", [this](QWidget* d) {
        return !MoveRunning && QApplication::activeModalWidget() == d && ClickSoon(d, "SbtnCancel");
    });
    ASSERT_TRUE(Press(Window().PanelSet, "SbtnChangeGlob"));
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("RefBodDialog"); }, 60000)) << Describe();
    for (const char* panel : {"JogDialog", "DrillDialog", "Mpg"}) EXPECT_EQ(answers->Seen(panel), 1) << panel;
    EXPECT_NEAR(mpgZ.toDouble(), unitZ, 0.001) << mpgZ.toStdString();
    ExpectAllSound();
}

// The service dialog's I/O page, by its tab: an input the unit raises shows
// in Ip1's input column at the shipped refresh period, and a click on the
// coolant's row switches the unit's output on and a second one off again.
TEST_F(WindowsJourney, TheServiceDialogsIoPageFollowsTheUnitAndSwitchesAnOutput) {
    ASSERT_TRUE(StartToReady()) << Describe();
    constexpr int kInput = 5;  // no switch of the shipped machine
    const uint8_t outputsBefore = UnitOutputs();
    const auto cell = [](QWidget* d, const char* grid, int row) {
        auto* g = d->findChild<QTableWidget*>(grid);
        const QTableWidgetItem* item = g ? g->item(row, 0) : nullptr;
        return item ? item->text() : QString();
    };
    answers->When("UsePosDialog", [](QWidget* d) {
        auto* pages = d->findChild<QTabWidget*>("PageControl1");
        if (!pages || QApplication::activeModalWidget() != d) return false;
        QTabBar* tabs = pages->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        return pages->currentIndex() == 1;
    });
    bool raised = false;
    answers->When("UsePosDialog", [&](QWidget*) {
        sim::SetInputs(sim, '0', static_cast<uint16_t>(1u << kInput));
        return raised = true;
    });
    QString shown, besideIt;
    answers->When("UsePosDialog", [&](QWidget* d) {
        shown = cell(d, "strGridInIp1", kInput);
        besideIt = cell(d, "strGridInIp1", kInput + 1);
        return shown == "1";
    });
    uint8_t outputsOn = 0;
    answers->When("UsePosDialog", [&](QWidget* d) {
        return ClickCellSoon(d->findChild<QTableWidget*>("StrGridOutIp1"), 2, 1);
    });
    answers->When("UsePosDialog", [&](QWidget* d) {
        if (UnitOutputs() == outputsBefore) return false;
        outputsOn = UnitOutputs();
        return ClickCellSoon(d->findChild<QTableWidget*>("StrGridOutIp1"), 2, 1);
    });
    answers->When("UsePosDialog", [&](QWidget* d) {
        return UnitOutputs() == outputsBefore && ClickSoon(d, "SbtnCancel");
    });
    Window().activateWindow();
    PressKey(&Window(), Qt::Key_P, Qt::ShiftModifier);
    ASSERT_TRUE(WaitUntil([&] { return answers->AllGiven() && !Showing("UsePosDialog"); })) << Describe();
    EXPECT_TRUE(raised);
    EXPECT_EQ(shown, "1");
    EXPECT_EQ(besideIt, "0");
    EXPECT_NE(outputsOn, outputsBefore) << "the coolant's row switched nothing on the unit";
    EXPECT_EQ(UnitOutputs(), outputsBefore);
    sim::SetInputs(sim, '0', 0);
    ExpectAllSound();
}

}  // namespace
}  // namespace tolvex::test
