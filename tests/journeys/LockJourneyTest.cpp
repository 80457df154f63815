// The machine lock of a job beyond the travel follows the loaded job: a
// long session of dialogs, jogs, windows and refused loads after such a
// job, then a job that fits, which starts.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "Journey.h"
#include "OperatorSteps.h"
#include "gui/mainwindow/MainForm.h"
#include "gui/mainwindow/PanelSet.h"
#include "machine/MachineFlags.h"
#include "machine/sequences/JogSteps.h"
#include "machine/sequences/MotionSequences.h"
#include "platform/Clock.h"
#include "support/LogLines.h"

namespace tolvex::test {
namespace {

// A line to X 500 mm, far beyond the demo machine's X travel (200 mm).
constexpr const char* kBeyond =
    "G21 G90 G17\n"
    "T1 M6\n"
    "G0 X10 Y10 Z0\n"
    "G1 Z-1 F600\n"
    "G1 X500 F1200\n"
    "G0 Z0\n"
    "M30\n";

// A small job inside the travel, with the tool the spindle holds.
constexpr const char* kFits =
    "G21 G90 G17\n"
    "T1 M6\n"
    "G0 X2 Y3 Z5\n"
    "G1 X4 F20\n"
    "G0 Z5\n"
    "M30\n";

class LockJourney : public Journey {
protected:
    // Every message box answered by its OK, its text kept.
    void AnswerEveryMessage() {
        answers->Always("TolvMsgDialog", [this](QWidget* box) {
            auto* text = box->findChild<QLabel*>("LabMsgText");
            if (!Control(box, "SbtnOk")) return false;
            said.push_back(text ? text->text() : QString());
            return ClickSoon(box, "SbtnOk");
        });
    }
    bool Told(const char* words) const {
        for (const QString& s : said)
            if (s.contains(QString::fromUtf8(words))) return true;
        return false;
    }
    // In the reference-point dialog from "MCS": the reference column, to
    // its point, one 10 mm step of +X, then `button`.
    void JogTheWorkZeroThen(const char* button) {
        answers->When("RefBodDialog", [](QWidget* d) { return ClickSoon(d, "SBtnRefBodAktive"); });
        answers->When("RefBodDialog", [](QWidget* d) { return ClickSoon(d, "SbtnNaPolohu"); });
        answers->When("RefBodDialog", [this](QWidget* d) {
            return AxesStand() && !MoveRunning && Control(d, "SbtnXplus") && Control(d, "SbtnXplus")->isEnabled() &&
                   ClickSoon(d, "SBtn10mm");
        });
        answers->When("RefBodDialog", [this](QWidget* d) {
            startX = UnitCounts()[0];
            return ClickSoon(d, "SbtnXplus");
        });
        answers->When("RefBodDialog", [this, button](QWidget* d) {
            return AxesStand() && !MoveRunning && UnitCounts()[0] - startX == 10 * 80 && ClickSoon(d, button);
        });
        ASSERT_TRUE(Press(Window().PanelSet, "SbtnChangeGlob")) << Describe();
        ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("RefBodDialog"); }, 60000)) << Describe();
    }
    int64_t startX = 0;
    std::vector<QString> said;
};

// Seen on the shipped set-up: after a job beyond the travel, the work
// zero's dialog, the configuration, the jog panel, the service dialog, the
// communication statistics and four programs of other systems refused or
// without a move, a job that fits was refused at Start for "Dráhy mimo
// limity" until a restart. The cause box follows each load at once, also
// while the main window is not the active one (the supervision stands then,
// as on a screen without a window manager after every dialog), and Start
// runs the job that fits.
TEST_F(LockJourney, AfterAJobBeyondTheTravelDialogsAndRefusedLoadsAJobThatFitsStarts) {
    ASSERT_TRUE(StartToReady()) << Describe();
    TMainForm& window = Window();
    AnswerEveryMessage();

    // The job beyond the travel: the cause box says so at once.
    ASSERT_TRUE(LoadJob("Načíst 3D", WriteJob("Beyond.nc", kBeyond))) << Describe();
    EXPECT_TRUE(Told("Dráhy mimo limity")) << Describe();
    EXPECT_EQ(LabelText(window.PanelSet, "LbMaxX").trimmed(), "500.000");
    EXPECT_EQ(LabelText(window.PanelSet, "LabIntr"), QString::fromUtf8("Dráhy mimo limity")) << Describe();
    EXPECT_EQ(LabelText(window.PanelSet, "LabWarning"), QString::fromUtf8("Strojní dráhy mimo prostor stroje"));

    // The work zero's dialog with a jog: Cancel, then again with OK.
    JogTheWorkZeroThen("SbtnCancel");
    JogTheWorkZeroThen("SbtnOk");

    // The configuration: every page, a G-code setting changed, OK.
    answers->When("YarvilConfigDialog", [](QWidget* d) {
        if (QApplication::activeModalWidget() != d) return false;
        auto* pages = d->findChild<QTabWidget*>("PageControl");
        for (int i = 0; pages && i < pages->count(); ++i) {
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(i).center());
            auto* inner = pages->widget(i)->findChild<QTabWidget*>();
            for (int j = 0; inner && inner->isEnabled() && j < inner->count(); ++j)
                if (inner->isTabEnabled(j))
                    QTest::mouseClick(inner->tabBar(), Qt::LeftButton, {}, inner->tabBar()->tabRect(j).center());
        }
        auto* laserOn = d->findChild<QLineEdit*>("EditGCLaserOn");
        EXPECT_TRUE(laserOn);
        if (laserOn) {
            laserOn->selectAll();
            QTest::keyClicks(laserOn, "M71");
        }
        return ClickSoon(d, "SbtnOk");
    });
    ASSERT_TRUE(ChooseMenu(window, "Stroj", QString::fromUtf8("Nastavení stroje"))) << Describe();
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("YarvilConfigDialog"); })) << Describe();

    // The jog panel of the reference-point dialog: +X, Esc; the dialog by Cancel.
    AnswerRefPointToJogPanel();
    answers->When("JogDialog", [this](QWidget* d) {
        QWidget* plus = Control(d, "SBtnJogXPlus");
        if (QApplication::activeModalWidget() != d || !plus) return false;
        startX = UnitCounts()[0];
        QTest::mousePress(plus, Qt::LeftButton, {}, plus->rect().center());
        QTest::mouseRelease(plus, Qt::LeftButton, {}, plus->rect().center());
        return true;
    });
    answers->When("JogDialog", [this](QWidget* d) {
        if (!(AxesStand() && !MoveRunning && !JogMoveBusy && UnitCounts()[0] != startX)) return false;
        KeySoon(d, Qt::Key_Escape);
        return true;
    });
    answers->When("RefBodDialog", [](QWidget* d) {
        return !MoveRunning && QApplication::activeModalWidget() == d && ClickSoon(d, "SbtnCancel");
    });
    ASSERT_TRUE(Press(window.PanelSet, "SbtnChangeGlob")) << Describe();
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("RefBodDialog"); }, 60000)) << Describe();

    // Shift+P and Cancel; Shift+C and its close, which leaves the extents
    // panel's coordinates as they were.
    answers->Click("UsePosDialog", "SbtnCancel");
    window.activateWindow();
    PressKey(&window, Qt::Key_P, Qt::ShiftModifier);
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("UsePosDialog"); })) << Describe();
    answers->Click("ComStatDialog", "SbtnClose");
    const QString extentsIn = LabelText(window.PanelSet, "LbLocGlob");
    window.activateWindow();
    PressKey(&window, Qt::Key_C, Qt::ShiftModifier);
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("ComStatDialog"); })) << Describe();
    EXPECT_EQ(LabelText(window.PanelSet, "LbLocGlob"), extentsIn);
    // The supervision has shown the cause meanwhile.
    EXPECT_EQ(LabelText(window.PanelSet, "LabIntr"), QString::fromUtf8("Dráhy mimo limity")) << Describe();

    // Programs of other systems: without a tool word (refused by the
    // shipped first-move check), with an O number the reader passes over
    // (the ignored lines' window), without a move at all.
    const struct {
        const char* text;
        const char* says;
    } others[] = {
        {"G90\nG0 X10 Y10\nG1 X20 F100\nM30\n", "pohyb před prvním výběrem nástroje"},
        {"%\nO1000\nG21 G90\nM3 S1000\nM5\nM30\n%\n", "Program neobsahuje žádný pohyb"},
        {"G90\nG0 Z5\nG0 X1 Y1\nM30\n", "pohyb před prvním výběrem nástroje"},
        {"G21\nM30\n", "Program neobsahuje žádný pohyb"},
    };
    answers->Always("FormIgnore", [](QWidget* w) { return ClickSoon(w, "SbtnOk"); });
    int n = 0;
    for (const auto& other : others) {
        SCOPED_TRACE(other.text);
        said.clear();
        ASSERT_TRUE(LoadJob("Načíst 3D", WriteJob("Other" + std::to_string(++n) + ".nc", other.text))) << Describe();
        ASSERT_TRUE(WaitUntil([this] { return Ready(); }, 10000)) << Describe();
        EXPECT_TRUE(Told(other.says)) << Describe();
    }

    // A job that fits: the box goes with its load, and Start runs it.
    said.clear();
    ASSERT_TRUE(LoadJob("Načíst 3D", WriteJob("Fits.nc", kFits))) << Describe();
    EXPECT_EQ(LabelText(window.PanelSet, "LbMaxX").trimmed(), "4.000");
    EXPECT_EQ(LabelText(window.PanelSet, "LabIntr"), "") << Describe();
    EXPECT_EQ(LabelText(window.PanelSet, "LabWarning"), "") << "the warning goes with the job beyond the travel";
    const PathMark mark = MarkPath();
    ASSERT_TRUE(Press(window.PanelSet, "SbtnCycleStart")) << Describe();
    EXPECT_TRUE(WaitUntil([this] { return Ready(); }, 60000)) << Describe();
    EXPECT_FALSE(Told("aktivní přerušení")) << Describe();
    EXPECT_FALSE(LoggedWith("Err:Interupt active")) << Describe();
    EXPECT_GT(UnitBlocks().size(), mark.blocks) << "the job that fits moved nothing";
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
}

}  // namespace
}  // namespace tolvex::test
