// The reference-point dialogs opened from the settings panel's "MCS" and
// "WCS".
#include <QApplication>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <optional>

#include "Journey.h"
#include "OperatorSteps.h"
#include "base/AppState.h"
#include "machine/sequences/MotionSequences.h"
#include "platform/Clock.h"
#include "support/LogLines.h"
#include "gui/mainwindow/MainForm.h"
#include "gui/mainwindow/PanelSet.h"

namespace tolvex::test {
namespace {

class RefPointJourney : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        ASSERT_TRUE(StartToReady()) << Describe();
    }
    // In the dialog: the reference column, "Na polohu" to stand on its
    // point (the jog keys work there), the 10 mm step, one press of +X,
    // then the axes stand 10 mm further. The units standing is not enough:
    // the dialog takes a jog press or OK as an operator's only once it has
    // seen its move end (before, a press is dropped and OK halts the move).
    void JogXBy10mm() {
        answers->When("RefBodDialog", [this](QWidget* dialog) {
            // Every action's caption can be read whole.
            for (const char* caption : {"LbNaPolohu", "LbMereni", "Lbjog", "LbMpg", "LbCoordDrill"})
                if (!TextFits(dialog, caption)) clippedCaptions.push_back(caption);
            return ClickSoon(dialog, "SBtnRefBodAktive");
        });
        answers->When("RefBodDialog", [](QWidget* dialog) { return ClickSoon(dialog, "SbtnNaPolohu"); });
        answers->When("RefBodDialog", [this](QWidget* dialog) {
            return AxesStand() && !MoveRunning && Control(dialog, "SbtnXplus") &&
                   Control(dialog, "SbtnXplus")->isEnabled() && ClickSoon(dialog, "SBtn10mm");
        });
        answers->When("RefBodDialog", [this](QWidget* dialog) {
            startX = UnitCounts()[0];
            return ClickSoon(dialog, "SbtnXplus");
        });
        answers->When("RefBodDialog", [this](QWidget*) {
            return AxesStand() && !MoveRunning && UnitCounts()[0] - startX == 10 * 80;
        });
    }
    void ExpectMenusAndReadyBack() {
        TMainForm& window = Window();
        for (const char* menu : {"Soubor", "Hladiny", "Nástroje", "Stroj"})
            EXPECT_TRUE(MenuEnabled(window, QString::fromUtf8(menu))) << menu;
        EXPECT_TRUE(WaitUntil([this] { return Ready(); }, 5000)) << Describe();
        EXPECT_TRUE(StateLineReadable(window));
    }

    int64_t startX = 0;
    std::vector<std::string> clippedCaptions;
};

// Jog X by 10 mm, take that place as the reference point, OK: the panel
// shows the new point, the menus and Ready are back.
TEST_F(RefPointJourney, JogSetThePointOkAndTheWindowIsBack) {
    TMainForm& window = Window();
    const QString before = LabelText(window.PanelSet, "LbRefBodGlobX");
    JogXBy10mm();
    answers->Click("RefBodDialog", "SbtnOk");
    ASSERT_TRUE(Press(window.PanelSet, "SbtnChangeGlob"));
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven(); }));
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
    EXPECT_EQ(LabelText(window.PanelSet, "LbRefBodGlobX").trimmed().toDouble(), startX / 80.0 + 10) << Describe();
    EXPECT_TRUE(clippedCaptions.empty()) << clippedCaptions.front();
    ExpectMenusAndReadyBack();
}

// Cancel leaves the reference point as it was, and the window as before.
// The main window's grid StringGrid1 goes as the dialog comes (nothing of
// the program shows it: the journey puts it up first).
TEST_F(RefPointJourney, CancelLeavesEverythingAsBefore) {
    TMainForm& window = Window();
    const QString before = LabelText(window.PanelSet, "LbRefBodGlobX");
    window.PanelSet->StringGrid1->show();
    bool gridGone = false;
    answers->When("RefBodDialog", [&](QWidget*) {
        gridGone = !window.PanelSet->StringGrid1->isVisible();
        return true;
    });
    JogXBy10mm();
    answers->Click("RefBodDialog", "SbtnCancel");
    ASSERT_TRUE(Press(window.PanelSet, "SbtnChangeGlob"));
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven(); }));
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
    EXPECT_TRUE(gridGone);
    EXPECT_EQ(LabelText(window.PanelSet, "LbRefBodGlobX"), before);
    ExpectMenusAndReadyBack();
}

// The dialog opens with the measuring column active. A continuous +X held
// and released (the release halts the move) leaves the reference point as
// it was: OK stores the X and Z the panel showed before.
TEST_F(RefPointJourney, AReleasedContinuousJogLeavesTheReferencePoint) {
    TMainForm& window = Window();
    const QString beforeX = LabelText(window.PanelSet, "LbRefBodGlobX");
    const QString beforeZ = LabelText(window.PanelSet, "LbRefBodGlobZ");
    QWidget* held = nullptr;
    answers->When("RefBodDialog", [](QWidget* dialog) { return ClickSoon(dialog, "SBtnKont"); });
    answers->When("RefBodDialog", [this, &held](QWidget* dialog) {
        QWidget* button = Control(dialog, "SbtnXplus");
        if (!AxesStand() || MoveRunning || !button || !button->isEnabled()) return false;
        startX = UnitCounts()[0];
        held = button;
        QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
        return true;
    });
    answers->When("RefBodDialog", [this, &held](QWidget*) {
        if (!MoveRunning || UnitCounts()[0] - startX < 5 * 80) return false;
        QTest::mouseRelease(held, Qt::LeftButton, {}, held->rect().center());
        return true;
    });
    int64_t moved = 0;
    answers->When("RefBodDialog", [this, &moved](QWidget* dialog) {
        if (!AxesStand() || MoveRunning) return false;
        moved = UnitCounts()[0] - startX;
        return ClickSoon(dialog, "SbtnOk");
    });
    ASSERT_TRUE(Press(window.PanelSet, "SbtnChangeGlob"));
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven(); }));
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
    EXPECT_GT(moved, 5 * 80);
    EXPECT_LT(moved, 190 * 80);  // halted, not at the travel's end
    EXPECT_EQ(LabelText(window.PanelSet, "LbRefBodGlobX"), beforeX);
    EXPECT_EQ(LabelText(window.PanelSet, "LbRefBodGlobZ"), beforeZ);
    ExpectMenusAndReadyBack();
}

// On the measuring column's point, the jog panel: "kont", +X held down, and
// the panel closed by its close box while X runs. The button's release goes
// with the window: the close stops the axis, well short of the travel's end,
// and the reference-point dialog is back in charge.
TEST_F(RefPointJourney, ClosingTheJogPanelStopsItsContinuousJog) {
    AnswerRefPointToJogPanel();
    answers->When("JogDialog", [](QWidget* d) { return ClickSoon(d, "SbtnjogStep6"); });
    answers->When("JogDialog", [this](QWidget* d) {
        QWidget* plus = Control(d, "SBtnJogXPlus");
        if (QApplication::activeModalWidget() != d || !plus || MoveRunning) return false;
        startX = UnitCounts()[0];
        QTest::mousePress(plus, Qt::LeftButton, {}, plus->rect().center());
        return true;
    });
    answers->When("JogDialog", [this](QWidget* d) {
        if (!MoveRunning || UnitCounts()[0] - startX < 5 * 80) return false;
        d->close();
        return true;
    });
    int64_t moved = 0;
    int mode = -1;
    answers->When("RefBodDialog", [this, &moved, &mode](QWidget* d) {
        if (Showing("JogDialog") || !AxesStand() || MoveRunning || QApplication::activeModalWidget() != d) return false;
        moved = UnitCounts()[0] - startX;
        mode = UiMode;
        return ClickSoon(d, "SbtnCancel");
    });
    ASSERT_TRUE(Press(Window().PanelSet, "SbtnChangeGlob"));
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("RefBodDialog"); }, 60000)) << Describe();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
    EXPECT_GT(moved, 5 * 80);
    EXPECT_LT(moved, 190 * 80) << "the axis ran on after the panel closed";
    EXPECT_EQ(mode, UiRefPointDialog);
    ExpectMenusAndReadyBack();
}

// "WCS": the local reference point, the data coordinates of the point the
// machine's reference point stands for. The operator clicks the X cell,
// types on the keypad, OK, OK.
class LocalPointJourney : public RefPointJourney {
protected:
    // The offset between the machine and the work coordinates the status bar
    // shows, per axis (MCS less WCS), in mm.
    std::array<double, 3> ShownOffset() {
        const char* const wcs[3] = {"StatbarWCSPosX", "StatbarWCSPosY", "StatbarWCSPosZ"};
        const char* const mcs[3] = {"StatbarMCSPosX", "StatbarMCSPosY", "StatbarMCSPosZ"};
        std::array<double, 3> offset{};
        for (size_t a = 0; a < 3; ++a)
            offset[a] = StatusField(Window(), mcs[a]).trimmed().toDouble() -
                        StatusField(Window(), wcs[a]).trimmed().toDouble();
        return offset;
    }
    // The local dialog's X cell set to `x` on the keypad, then `button`.
    void SetLocalX(const QString& x, const char* button) {
        answers->When("LocalDialog", [this](QWidget* dialog) {
            auto* grid = dialog->findChild<QTableWidget*>("StrGrid");
            if (!grid) return false;
            // All four axes show at once, without scrolling.
            const QRect lastRow = grid->visualItemRect(grid->item(3, 1));
            allAxesShown = grid->viewport()->rect().contains(lastRow) && !grid->verticalScrollBar()->isVisible() &&
                           !grid->horizontalScrollBar()->isVisible();
            return ClickCellSoon(grid, 0, 1);
        });
        answers->When("SetDialog", [x](QWidget* keypad) {
            return TypeInto(keypad, "EditSet", x) && ClickSoon(keypad, "SbtnOk");
        });
        answers->When("LocalDialog", [button](QWidget* dialog) {
            return QApplication::activeModalWidget() == dialog && ClickSoon(dialog, button);
        });
    }
    // A tiny job (the tool its layer needs, a rapid move and a cut) to the
    // work points (2, 3) and (4, 3).
    bool RunTinyJob() {
        const std::string job = WriteJob("tiny.nc", "G90 G17\nT1 M6\nG0 X2 Y3 Z5\nG1 X4 F20\nM30\n");
        if (!LoadJob("Načíst 3D", job)) return false;
        mark = MarkPath();
        return Press(Window().PanelSet, "SbtnCycleStart") && WaitUntil([this] { return Ready(); }, 60000);
    }
    PathMark mark;
    bool allAxesShown = false;
};

// The X cell typed as -5, OK: the panel's local point and the status bar's
// work X follow (the axes stand), and a job then runs 5 mm further in X on
// the units than before.
TEST_F(LocalPointJourney, TypeTheLocalXOkAndAJobRunsAtTheNewOffset) {
    TMainForm& window = Window();
    const std::array<double, 3> before = ShownOffset();
    SetLocalX("-5", "SbtnOk");
    ASSERT_TRUE(Press(window.PanelSet, "SbtnChangeLoc"));
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("LocalDialog"); })) << Describe();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
    EXPECT_TRUE(allAxesShown) << "the local point's grid hides a row behind its scroll bars";
    ExpectMenusAndReadyBack();
    EXPECT_EQ(LabelText(window.PanelSet, "LbRefBodLocX").trimmed().toDouble(), -5);
    const std::array<double, 3> after = ShownOffset();
    EXPECT_NEAR(after[0], before[0] + 5, 0.001);
    EXPECT_NEAR(after[1], before[1], 0.001);
    EXPECT_NEAR(after[2], before[2], 0.001);

    ASSERT_TRUE(RunTinyJob()) << Describe();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
    // The job's points in the units' counts through the offset shown before
    // the change, moved by the typed 5 mm: 80 steps per mm.
    const auto path = PathSince(mark);
    for (const double x : {2.0, 4.0}) {
        const std::array<int64_t, 2> expected{std::llround((x + before[0] + 5) * 80), std::llround((3 + before[1]) * 80)};
        EXPECT_TRUE(std::any_of(path.begin(), path.end(),
                                [&](const auto& p) { return p[0] == expected[0] && p[1] == expected[1]; }))
            << "no block ends at work X " << x << " Y 3, counts " << expected[0] << "," << expected[1];
    }
}

// Cancel after typing: the point, the status bar and the window as before.
TEST_F(LocalPointJourney, CancelLeavesEverythingAsBefore) {
    TMainForm& window = Window();
    const std::array<double, 3> before = ShownOffset();
    const QString panelBefore = LabelText(window.PanelSet, "LbRefBodLocX");
    SetLocalX("-5", "SbtnCancel");
    ASSERT_TRUE(Press(window.PanelSet, "SbtnChangeLoc"));
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("LocalDialog"); })) << Describe();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
    ExpectMenusAndReadyBack();
    EXPECT_EQ(LabelText(window.PanelSet, "LbRefBodLocX"), panelBefore);
    const std::array<double, 3> after = ShownOffset();
    for (size_t a = 0; a < 3; ++a) EXPECT_NEAR(after[a], before[a], 0.001) << a;
}

}  // namespace
}  // namespace tolvex::test
